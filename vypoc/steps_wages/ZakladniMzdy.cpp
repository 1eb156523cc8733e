// Basic wages of the month and substitute work.
#include <algorithm>
#include "core/statutory/statutory_values.h"
#include <array>

#include "kontroly/files/Kalendar.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_outputs/steps_outputs.h"
#include "vypoc/steps_wages/steps_wages.h"
#include "vypoc/steps_wages/wage_common.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {
namespace {

using namespace wages;

// The five overtime counters in the order in which a reduction eats them.
std::array<std::int32_t*, 5> Prescasy(TVetaMPolozek& mp) {
  // The pointers lead into mp itself, so writing through them changes the record, and they are
  // valid only as long as mp lives.
  return {&mp.PRESCAS1(), &mp.PRESCAS2(), &mp.PRESCAS3(), &mp.SVATEKPRESC1(), &mp.SVATEKPRESC2()};
}

// The sum is widened to 64 bits before the additions, so five large counters cannot overflow;
// callers narrow it with To32.
std::int64_t SoucetPrescasu(const TVetaMPolozek& mp) {
  return std::int64_t{mp.PRESCAS1()} + mp.PRESCAS2() + mp.PRESCAS3() + mp.SVATEKPRESC1() + mp.SVATEKPRESC2();
}

// The shared state of ZAKLADNI_MZDY and its nested routines.
struct TZakladniMzdy {
  TRunContext& ctx;
  // ZAKLADNI_MZDY fills this from the five counters and lowers it for a shorter agreed time before
  // a wage routine reads it.
  std::int32_t prescas = 0;  // the month's overtime hours

  [[nodiscard]] kontroly::TKmenVeta Mz() { return ctx.Mz(); }
  // PRESCASSAZBA is read here as an amount to take off the wage; the callers use it so only under
  // variant SnizeniMzdyMistoPevnehoPrescasu.
  [[nodiscard]] std::int32_t Snizeni() { return Mz().i16(kmen::PRESCASSAZBA); }

  // The wage goes to the apprentice's reward or to the named item.
  void Zauctuj(std::int32_t mzda, std::int32_t& polozka) {
    if (Mz().u8(kmen::PRACPOMER) == kPracPomer::Zak) Add(ctx.MP.ODMENAUCNU(), mzda);
    else Add(polozka, mzda);
  }

  void ZakladProPrescas() {
    Add(ctx.MP.ZAKLMZDPRESC(), HodinySazba(std::int64_t{prescas} + ctx.MP.HODPRONAHRVOLNO(), ctx.MZDAZAHOD));
  }

  // Variant 24: overtime beyond the yearly limit is paid as a reward.
  void PrescasNadLimitJakoOdmena() {
    // ZakladProPrescas must have run first. It booked x, so adding y - x leaves y of it in the
    // overtime base, and the same difference goes to ODMENA1. The sum of the two items stays the
    // same.
    if (!Modifikace(ctx, kModifikace::PrescasNadLimitJakoOdmena)) return;
    const std::int32_t x = HodinySazba(std::int64_t{prescas} + ctx.MP.HODPRONAHRVOLNO(), ctx.MZDAZAHOD);
    const std::int32_t y = HodinySazba(std::int64_t{prescas} - ctx.HODPRESCSNIZ, ctx.MZDAZAHOD);
    Add(ctx.MP.ZAKLMZDPRESC(), std::int64_t{y} - x);
    const std::int32_t rozdil = To32(std::int64_t{x} - y);
    Add(ctx.MP.ODMENA1(), rozdil);
    NAPOCETPRUMERUZPDLEOBDOBI(ctx, 43, 0, rozdil);
  }

  // Variant 32 on the monthly wage (also category 4 under a monthly system).
  void SnizeniMesicniMzdy() {
    if (!Modifikace(ctx, kModifikace::SnizeniMzdyMistoPevnehoPrescasu)) return;
    const std::int32_t snizeni = Snizeni();
    TVetaMPolozek& mp = ctx.MP;
    // The wage never drops below zero through this reduction. With a wage of 500 and a reduction
    // of 800 the result is 0 and the clerk gets a message; with equal amounts the else branch
    // reaches 0 without one.
    if (mp.MESMZD() < snizeni) {
      ZAPIS_INSTRUKCE(ctx, "Měsíční mzda je menší než požadované snížení", "Měsíční mzda", Cislo(mp.MESMZD(), 6),
                      "Požadované snížení", Cislo(snizeni, 6));
      // Cleared only after the message, which prints the wage as it was before the reduction.
      mp.MESMZD() = 0;
    } else {
      Add(mp.MESMZD(), -std::int64_t{snizeni});
    }
  }

  void CASOVA_MZDA() {
    TVetaMPolozek& mp = ctx.MP;
    // In this category the shift hours are derived from the total, and this has to precede the
    // next line, which pays them.
    if (Mz().u8(kmen::KATZPRAC) == kKatZprac::BezRozvrhu4) mp.HODSMENA() = To32(std::int64_t{mp.HODCELKEM()} - prescas);
    Zauctuj(HodinySazba(std::int64_t{mp.HODSMENA()} + mp.HODNADZKRUVAZEK(), ctx.MZDAZAHOD), mp.CASMZD());
    ZakladProPrescas();
    PrescasNadLimitJakoOdmena();
    if (Modifikace(ctx, kModifikace::SnizeniMzdyMistoPevnehoPrescasu)) {
      const std::int32_t snizeni = Snizeni();
      // Both parts are compared together, so the overtime base must already be booked. With a time
      // wage of 10000, an overtime base of 2000 and a reduction of 1500, CASMZD becomes 10500 and
      // the base 0.
      if (std::int64_t{mp.CASMZD()} + mp.ZAKLMZDPRESC() < snizeni) {
        ZAPIS_INSTRUKCE(ctx, "Časová mzda je menší než požadované snížení", "Časová mzda", Cislo(mp.CASMZD(), 6),
                        "Požadované snížení", Cislo(snizeni, 6));
        mp.CASMZD() = 0;
      } else {
        mp.CASMZD() = To32(std::int64_t{mp.CASMZD()} + mp.ZAKLMZDPRESC() - snizeni);
      }
      // The overtime base is now inside the time wage (or was cleared with
      // it); keeping it as well would pay it twice.
      mp.ZAKLMZDPRESC() = 0;
    }
  }

  void ZPRACOVANI_MESICNI_MZDY() {
    TVetaMPolozek& mp = ctx.MP;
    std::int32_t mzda = 0;
    if (mp.ZFPDPLNY() > 0) {
      // A month worked exactly to the fund pays the agreed wage itself, free of the rounding that
      // hours times an hourly rate would bring. Any hours above the agreed time send the whole
      // month to the hourly branch.
      if (mp.HODSMENA() == mp.ZFPDPLNY() && mp.HODNADZKRUVAZEK() == 0) {
        mzda = ctx.ZAKLADNIMZDA;
      } else {
        mzda = HodinySazba(std::int64_t{mp.HODSMENA()} + mp.HODNADZKRUVAZEK(), ctx.MZDAZAHOD);
      }
    } else if (ctx.ZAKLADNIMZDA != 0) {
      // Without a working-time fund the month's wage cannot be apportioned.
      ZAPIS_INSTRUKCE(ctx, "POZOR !!! Nulový fond pracovní doby - měsíční mzda nebyla vypočtena", "Měsíční mzda",
                      Cislo(ctx.ZAKLADNIMZDA, 6));
    }
    // The holiday part moves from the monthly wage to ZAKLMZDOSTAT, which leaves the total
    // unchanged. It must happen before Zauctuj, because that call books whatever mzda then holds.
    if (Modifikace(ctx, kModifikace::SvatekMesicniMzdyJakoOstatni) && Mz().u8(kmen::MZDSOUST) == 0 && ctx.HODSVMESMZD > 0) {
      const std::int32_t x = HodinySazba(ctx.HODSVMESMZD, ctx.MZDAZAHOD);
      mzda = To32(std::int64_t{mzda} - x);
      Add(mp.ZAKLMZDOSTAT(), x);
    }
    Zauctuj(mzda, mp.MESMZD());
    ZakladProPrescas();
    PrescasNadLimitJakoOdmena();
    SnizeniMesicniMzdy();
  }

  void ZAKLADNI_MZDY_KAT_4() {
    TVetaMPolozek& mp = ctx.MP;
    // HODCELKEM includes the overtime hours, so they are paid at the basic rate here and
    // ZakladProPrescas is not called; calling it would pay that base twice.
    const std::int32_t mzda = HodinySazba(mp.HODCELKEM(), ctx.MZDAZAHOD);
    mp.HODSMENA() = To32(std::int64_t{mp.HODCELKEM()} - SoucetPrescasu(mp));
    Zauctuj(mzda, mp.MESMZD());
    SnizeniMesicniMzdy();
  }

  void ZPRACOVANI_HRUBYCH_MEZD();
};

// Takes the month's wages from the gross wage records: adds up the items by wage kind, derives
// hours and days from them, and finally applies the wage reduction. ZAKLADNI_MZDY calls it only
// when HRMZDYEXISTUJI is set.
void TZakladniMzdy::ZPRACOVANI_HRUBYCH_MEZD() {
  TVetaMPolozek& mp = ctx.MP;
  kontroly::TKmenVeta mz = Mz();
  const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  const bool var1 = Modifikace(ctx, kModifikace::HodinyZRozvrhu);
  const std::uint8_t kat = mz.u8(kmen::KATZPRAC);
  const std::uint8_t soust = mz.u8(kmen::MZDSOUST);
  // The new rule for holidays worked in production applies from May 2026 on.
  const bool od_kvetna_2026 = core::statutory::law_in_force(core::statutory::LawChange::kHolidayWorkRules, rok, mes);

  // The flag stays up for the whole routine and is dropped on its last line, so an early return
  // added in between would leave it set.
  ctx.VYPOCETHRUBYCHMEZD = true;
  std::int64_t odprac_hod = 0;
  std::int64_t odprac_dny = 0;
  std::int64_t hod_nahrad = 0;

  const std::uint16_t hlavicka_pos = ctx.IDX_POS() > 0 ? ctx.Entry().HFPOS : 0;
  kontroly::TVetaHrubychMezd hlavicka;
  // Position 0 means there is no header. That, a missing file and a failed read all lead to the
  // else branch below, which only writes a message.
  const bool ma_hlavicku =
      hlavicka_pos != 0 && ctx.files.DAZUD && ctx.files.DAZUD->TryReadRecord(hlavicka_pos, hlavicka);

  if (ma_hlavicku) {
    ctx.VYROBALESY = hlavicka.u8(payrolldata::dazud::PRACLIST) != 0;
    // The items lie directly behind their header: a header at 100 with three items is followed by
    // records 101 to 103.
    for (int i = 1; i <= hlavicka.u16(payrolldata::dazud::POCETVET); ++i) {
      kontroly::TVetaHrubychMezd d;
      ctx.files.DAZUD->ReadRecord(hlavicka_pos + i, d);
      const int k = d.u8(payrolldata::dazud::DRUHMZDY);
      const std::int32_t kc = d.i32(payrolldata::dazud::KCS);
      const std::int32_t hod = d.i32(payrolldata::dazud::HOD);
      Add(mp.M(k), kc);
      // Kinds 50 to 57 and 93 mark the month as having compensation, but 56 and 57 add no hours to
      // hod_nahrad. Kind 57 adds its hours to DOVCERPANIHOD instead.
      if ((k >= 50 && k <= 57) || k == 93) {
        ctx.NAHRADAPL = true;
        if (k <= 55 || k == 93) hod_nahrad += hod;
        if (k == 57) AddMz(ctx, kmen::DOVCERPANIHOD, hod);
      }
      const bool prumerna = (k >= 30 && k <= 40) || (k >= 43 && k <= 64) || (k >= 67 && k <= 70) ||
                            (k >= 74 && k <= 76) || k == 79 || k == 90 || k == 93;
      if (prumerna && DoPrumeru(ctx, k)) {
        // These three kinds take one route or the other; doing both would count the amount twice.
        if (Modifikace(ctx, kModifikace::PremieDoPrumeruPoObdobich) && (k == 32 || k == 33 || k == 35)) {
          NAPOCETPRUMERUZPDLEOBDOBI(ctx, static_cast<std::uint8_t>(k), k == 32 ? 6 : k == 33 ? 9 : 12, kc);
        } else {
          AddMz(ctx, kmen::HRUBAMZDACTVRTLETI, kc);
        }
      }
      // Kinds 41 and 42 lie outside the prumerna ranges, so DoPrumeru is not asked about them.
      if (k == 41 || k == 42) NAPOCETPRUMERUZPDLEOBDOBI(ctx, static_cast<std::uint8_t>(k), 12, kc);
      if ((k >= 10 && k <= 16) || k == 60 || k == 61) {
        odprac_hod += hod;
        if (k == 12) Add(mp.HODUKOL(), hod);
        if (!ctx.VYROBALESY) odprac_dny += d.i32(payrolldata::dazud::DNYSTR);
        // Under this variant DRUHPRACE is read as a number of days and is added on top of DNYSTR
        // where that counts.
        if (Modifikace(ctx, kModifikace::DnyZDruhuPrace)) odprac_dny += d.u8(payrolldata::dazud::DRUHPRACE);
      }
      if (k == 20 && hod > 0) {
        Add(ctx.SVATEKHM, hod);
        if (ctx.VYROBALESY && od_kvetna_2026) {
          Add(ctx.PD.POCETODPRDNU(), 1);
          if (ctx.PD.SVATEKPLAC() > 0) --ctx.PD.SVATEKPLAC();
          if (ctx.KD.SVATEKPLAC() > 0) --ctx.KD.SVATEKPLAC();
          // One item takes away at most a fifth of the weekly agreed time. With SKUTUVAZEK 4000
          // and 1000 hours entered, the paid holiday drops by 800, and never below zero.
          const std::int32_t ubytek = std::min(hod, R(mz.i16(kmen::SKUTUVAZEK) / 5.0));
          mp.SVATEKPLAC() = std::max<std::int32_t>(0, To32(std::int64_t{mp.SVATEKPLAC()} - ubytek));
        }
      }
      if (k == 21) Add(ctx.PRESCASHM, hod);
      if (k == 40) Add(mp.HODPOHOTOVOST(), hod);
      if (k == 22) Add(ctx.HODSONEHM, hod);
      if (k == 28) Add(ctx.HODNOCHM, hod);
      if (k == 26) Add(ctx.HODDRUHESMENYHM, hod);
      // Only negative amounts of these kinds are collected as corrections; kinds 15 and 21, for
      // example, stay out.
      const bool oprava = (k >= 10 && k <= 14) || (k >= 16 && k <= 20) || (k >= 22 && k <= 48) ||
                          (k >= 58 && k <= 61) || k == 93;
      if (kc < 0 && oprava) Add(ctx.OPRAVYMINMES, kc);
    }

    std::int64_t hod_smena = 0;
    if (kat < 9) {
      if (Modifikace(ctx, kModifikace::SobotaNedeleJakoPrescas)) {
        hod_smena = odprac_hod - ctx.HODSONEHM;
      } else {
        // HODNADZKRUVAZEK was taken out of the overtime counters by ZAKLADNI_MZDY, so subtracting
        // it beside them removes no hour twice.
        hod_smena = odprac_hod - ctx.PRESCASHM - mp.PRESCAS1() - mp.PRESCAS2() - mp.PRESCAS3() -
                    mp.HODNADZKRUVAZEK() - mp.SVATEKPRESC1() - mp.SVATEKPRESC2() - mp.HODPRONAHRVOLNO();
      }
    }
    if (soust == 1 || NahrSvatekMesMzda(ctx) == 1) hod_smena -= ctx.SVATEKHM;

    if (kat == kKatZprac::SRozvrhem2 && !var1) {
      // This only reports a difference and must run before HODSMENA is overwritten below. Tickets
      // of 15000 plus a holiday of 800 agree with a schedule of 16800 less 1000 of absence, so
      // nothing is written.
      if (!JeDohoda(mz.u8(kmen::PRACPOMER)) && hod_smena + ctx.HODSVMESMZD != mp.HODSMENA() - hod_nahrad) {
        ZAPIS_INSTRUKCE(ctx, "Nesouhlasí odprac.hodiny ve směně z PL s odprac.hod.ve směně z rozvrhu",
                        "Odprac.hod z prac.lístku:", Setiny(hod_smena + ctx.HODSVMESMZD, 6),
                        "Hod z rozvrhu snížené o odch:", Setiny(std::int64_t{mp.HODSMENA()} - hod_nahrad, 6));
      }
      // For production tickets under the new rule the loop has already lowered SVATEKPLAC item by
      // item; subtracting SVATEKHM again would take the same hours twice.
      if (!ctx.VYROBALESY || !od_kvetna_2026) {
        mp.SVATEKPLAC() = std::max<std::int32_t>(0, To32(std::int64_t{mp.SVATEKPLAC()} - ctx.SVATEKHM));
      }
    }

    if (!var1) {
      if (Modifikace(ctx, kModifikace::HodinySmenyBezNahrad)) {
        mp.HODSMENA() = To32(std::int64_t{mp.HODSMENA()} - hod_nahrad);
      } else {
        mp.HODSMENA() = To32(hod_smena + ctx.HODSVMESMZD);
      }
      if (MesicniMzda(soust) && NahrSvatekMesMzda(ctx) == 0) {
        // HODSMENA above still used the full value, while HODCELKEM below and the holiday pay in
        // ZAKLADNI_MZDY use the lowered one. A holiday of 800 with 300 worked leaves 500.
        ctx.HODSVMESMZD = std::max<std::int32_t>(0, To32(std::int64_t{ctx.HODSVMESMZD} - ctx.SVATEKHM));
      }
      mp.HODCELKEM() = To32(odprac_hod + ctx.HODSVMESMZD);
      if (!ctx.VYROBALESY) {
        if (mz.u16(kmen::HODNSTRAVENKY) != 0) {
          // The vouchers follow the days worked by the work tickets alone.
          const std::int16_t dny = ctx.PD.POCETODPRDNU();
          // The day count is swapped just for this call and put back, because the schedule's count
          // must survive when the tickets give no days.
          ctx.PD.POCETODPRDNU() = To16(odprac_dny);
          SRAZKAZASTRAVENKY(ctx);
          ctx.PD.POCETODPRDNU() = dny;
        }
        // Holiday and leave days join only after the voucher step, so they earn no vouchers.
        odprac_dny += ctx.PLACENYSVATEKMESMZDA + ctx.DNYNAHRVOLNA;
      }
      // Zero ticket days keep the schedule's count, raised to 0 if negative. Negative ticket days
      // are stored as they are, and the check below reports them.
      if (odprac_dny != 0) {
        ctx.PD.POCETODPRDNU() = To16(odprac_dny);
      } else if (ctx.PD.POCETODPRDNU() < 0) {
        ctx.PD.POCETODPRDNU() = 0;
      }
      if (!ctx.VYROBALESY && ctx.PD.POCETODPRDNU() < 0) {
        ZAPIS_INSTRUKCE(ctx, "POZOR !!! Odpracované dny z hrubých mezd jsou záporné");
      }
    }
  } else if (mp.HODCELKEM() > 0) {
    ZAPIS_INSTRUKCE(ctx, "Chybí vstupní údaje z hrubých mezd");
  }

  if (Modifikace(ctx, kModifikace::SnizeniMzdyMistoPevnehoPrescasu)) {
    const std::int32_t snizeni = Snizeni();
    const std::int64_t mzdy = std::int64_t{mp.CASMZD()} + mp.UKOLMZD();
    if (mzdy < snizeni) {
      ZAPIS_INSTRUKCE(ctx, "Časová a úkolová mzda je menší než požadované snížení", "Časová a úkolová mzda",
                      Cislo(To32(mzdy), 6), "Požadované snížení", Cislo(snizeni, 6), "Příští měsíc zvyšte o ",
                      Cislo(To32(snizeni - mzdy), 6));
      mp.CASMZD() = 0;
      mp.UKOLMZD() = 0;
    } else {
      // Both names are references into the record. A time wage of 3000, a piece wage of 4000 and a
      // reduction of 5000 bring the larger to -1000, which passes to the smaller: 2000 and 0
      // remain. The check above keeps the smaller from going negative.
      std::int32_t& vetsi = mp.CASMZD() >= mp.UKOLMZD() ? mp.CASMZD() : mp.UKOLMZD();
      std::int32_t& mensi = &vetsi == &mp.CASMZD() ? mp.UKOLMZD() : mp.CASMZD();
      Add(vetsi, -std::int64_t{snizeni});
      if (vetsi < 0) {
        Add(mensi, vetsi);
        vetsi = 0;
      }
    }
  }
  ctx.VYPOCETHRUBYCHMEZD = false;
}

}  // namespace

void ZAKLADNI_MZDY(TRunContext& ctx) {
  TVetaMPolozek& mp = ctx.MP;
  kontroly::TKmenVeta mz = ctx.Mz();
  TZakladniMzdy z{ctx};
  const std::uint8_t soust = mz.u8(kmen::MZDSOUST);
  const std::uint8_t kat = mz.u8(kmen::KATZPRAC);

  // The gross wage routine adds to these two item by item, so they have to start at zero.
  ctx.PRESCASHM = 0;
  ctx.HODNOCHM = 0;
  // Taken before the shorter-time step below, which may cut the holiday overtime counters; the
  // supplement hours keep the full count.
  ctx.HODSVATEKPRIPL =
      To32(std::int64_t{mp.SVATEKSMENA()} + mp.SVATEKPRESC1() + mp.SVATEKPRESC2() - ctx.HODSVATEKNAHRVOL);
  z.prescas = To32(SoucetPrescasu(mp));

  // A paid holiday inside the monthly wage counts as worked time.
  if (MesicniMzda(soust) && NahrSvatekMesMzda(ctx) == 0) {
    Add(mp.HODCELKEM(), mp.SVATEKPLAC());
    Add(mp.HODSMENA(), mp.SVATEKPLAC());
    Add(ctx.PD.POCETODPRDNU(), ctx.PD.SVATEKPLAC());
    if (kat == kKatZprac::SRozvrhem1 || ctx.PR.ch(mzparam::NAHRADASVATEK) == 'A') {
      ctx.HODSVMESMZD = mp.SVATEKPLAC();
      // The target is one byte, so the day count is held within 0 to 255 before the cast.
      ctx.PLACENYSVATEKMESMZDA = static_cast<std::uint8_t>(std::clamp<int>(ctx.PD.SVATEKPLAC(), 0, 255));
    }
    // Cleared only after the copies above. Leaving the hours here would let the holiday
    // compensation pay them beside the monthly wage.
    mp.SVATEKPLAC() = 0;
    ctx.KD.SVATEKPLAC() = 0;
    ctx.PD.SVATEKPLAC() = 0;
  }

  // Work beyond a shorter agreed time is not overtime up to the statutory day.
  const std::int16_t zakon = mz.i16(kmen::ZAKONUVAZEK);
  const std::int16_t skut = mz.i16(kmen::SKUTUVAZEK);
  if (SRozvrhem(kat) && skut < zakon) {
    const double pomreal = (zakon - skut) / 5.0 *
                           (std::int64_t{ctx.PD.POCETODPRDNU()} + ctx.PD.NAHRPRACE() - ctx.ODPRDNYPRESCAS);
    const std::int32_t povoleno = R(pomreal);
    // The allowance is the daily shortfall times the days. Weekly times of 4000 and 3000 over 20
    // days give 200 * 20 = 4000, so overtime of 5000 splits into 4000 above the agreed time and
    // 1000 overtime.
    if (z.prescas > 0 && povoleno < z.prescas) {
      z.prescas -= povoleno;
      mp.HODNADZKRUVAZEK() = povoleno;
      std::int64_t zbyva = povoleno;
      for (std::int32_t* c : Prescasy(mp)) {
        if (zbyva <= 0) break;
        // A counter smaller than the rest is emptied and the remainder passes on. Taking 4000 from
        // 3000 and 2000 leaves 0 and 1000, so the counters still add up to prescas.
        const std::int64_t nove = std::int64_t{*c} - zbyva;
        *c = nove < 0 ? 0 : To32(nove);
        zbyva = nove < 0 ? -nove : 0;
      }
    } else {
      // The allowance covers all the overtime, so none remains and every hour becomes time above
      // the agreed one.
      for (std::int32_t* c : Prescasy(mp)) *c = 0;
      mp.HODNADZKRUVAZEK() = z.prescas;
      z.prescas = 0;
    }
  }

  if (Modifikace(ctx, kModifikace::PrescasNadLimitJakoOdmena)) {
    ctx.HODPRESCSNIZ = 0;
    const double tydny = kontroly::POCETTYDNUTRVANIPP(mz.u8(kmen::NASTUPD), mz.u8(kmen::NASTUPM), mz.u16(kmen::NASTUPR),
                                                      mz.u8(kmen::VYSTUPD), mz.u8(kmen::VYSTUPM),
                                                      mz.u16(kmen::VYSTUPR), ctx.PR.u16(mzparam::ROKZPRAC));
    const std::int32_t limit = R(tydny * 800.0);
    const std::int64_t rok = std::int64_t{mz.i32(kmen::HODPRESCROK)} + z.prescas;
    // Only this month's overtime can be reduced. For 52 weeks the limit is 41600: 41000 earlier
    // plus 1000 now exceeds it by 400, while 42000 earlier would give 1400, cut to 1000.
    if (rok > limit) ctx.HODPRESCSNIZ = To32(std::min<std::int64_t>(rok - limit, z.prescas));
  }

  if (MesicniMzda(soust)) {
    if (kat == kKatZprac::SRozvrhem1) {
      z.ZPRACOVANI_MESICNI_MZDY();
    } else if (SHrubymiMzdami(kat)) {
      if (ctx.HRMZDYEXISTUJI) z.ZPRACOVANI_HRUBYCH_MEZD();
      // The holiday inside the monthly wage is paid even when there are no gross wage records, and
      // after the routine above, which may have lowered its hours.
      Add(mp.MESMZD(), HodinySazba(ctx.HODSVMESMZD, ctx.MZDAZAHOD));
    } else if (kat == kKatZprac::BezRozvrhu4) {
      z.ZAKLADNI_MZDY_KAT_4();
    }
  } else if (soust == 1) {
    if (kat == kKatZprac::SRozvrhem1 || kat == kKatZprac::BezRozvrhu4) z.CASOVA_MZDA();
    else if (SHrubymiMzdami(kat) && ctx.HRMZDYEXISTUJI) z.ZPRACOVANI_HRUBYCH_MEZD();
  }

  if (mp.HODCELKEM() < 0) {
    ZAPIS_INSTRUKCE(ctx, "POZOR !!! Zaměstnanec má zřejmě chybně zadanou neodpracovanou dobu ",
                    "Odpracované hodiny celkem", Setiny(mp.HODCELKEM(), 6));
  }
}

// Has to follow ZAKLADNI_MZDY: the hours and days added at the end would otherwise enter the basic
// wage too. Repeating the call would add everything again.
void NAHRADNI_PRACE(TRunContext& ctx) {
  TVetaMPolozek& mp = ctx.MP;
  if (ctx.PD.NAHRPRACE() == 0 && mp.NAHRPRACE() == 0) return;
  // Hours and rates are both in hundredths, hence the 10000. Of 800 hours with 300 at a tariff of
  // 20000 plus 1000, this part pays 630; the other 500 at an average of 30000 pay 1500.
  if (ctx.HODNAHRPRACETARIFEM > 0) {
    Add(mp.MZDNAHRPRACE(), R((std::int64_t{ctx.MZDAZAHOD} + ctx.OSOHODHOD) *
                             static_cast<double>(ctx.HODNAHRPRACETARIFEM) / 10000.0));
  }
  const std::int32_t prumer = ctx.Mz().i32(kmen::PRUMZP);
  Add(mp.MZDNAHRPRACE(),
      R(static_cast<double>(std::int64_t{mp.NAHRPRACE()} - ctx.HODNAHRPRACETARIFEM) * prumer / 10000.0));
  Add(ctx.PD.POCETODPRDNU(), ctx.PD.NAHRPRACE());
  Add(mp.HODSMENA(), mp.NAHRPRACE());
  Add(mp.HODCELKEM(), mp.NAHRPRACE());
}

}  // namespace pel::vypoc
