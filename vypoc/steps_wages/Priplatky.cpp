// Supplements of the month.
#include <algorithm>
#include "core/statutory/statutory_values.h"
#include <array>
#include <numeric>

#include "vypoc/context/TRunContext.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_levies/steps_levies.h"
#include "vypoc/steps_outputs/steps_outputs.h"
#include "kontroly/base/U_MZPFLB.h"
#include "vypoc/constants/minimalni_mzda.h"
#include "vypoc/steps_wages/steps_wages.h"
#include "vypoc/steps_wages/wage_common.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {
namespace {

using namespace wages;

constexpr const char* kPrescasBezSazby =
    "Upozornění! V parametrech firmy chybí sazba příplatku za práci přesčas, příplatek nebyl vypočten";

// The pointers lead into the record itself, so writing through them changes the month's counters.
// Their order here is the order in which OdectiZPrescasu empties them.
std::array<std::int32_t*, 5> Prescasy(TVetaMPolozek& mp) {
  return {&mp.PRESCAS1(), &mp.PRESCAS2(), &mp.PRESCAS3(), &mp.SVATEKPRESC1(), &mp.SVATEKPRESC2()};
}

// Hours taken off the overtime counters in order, a deficit carried to the next.
void OdectiZPrescasu(TVetaMPolozek& mp, std::int64_t hodiny) {
  for (std::int32_t* c : Prescasy(mp)) {
    if (hodiny <= 0) break;
    // Taking 400 from counters of 300 and 500 empties the first, carries 100 over and leaves 400
    // in the second. What remains after the fifth counter is dropped, so no counter is pushed
    // below zero.
    const std::int64_t nove = std::int64_t{*c} - hodiny;
    *c = nove < 0 ? 0 : To32(nove);
    hodiny = nove < 0 ? -nove : 0;
  }
}

// A supplement with a crown rate (hundredths of a crown an hour) and a
// percentage of a base: the higher of the two when both are set.
std::int32_t Sazbou(std::int64_t hod, std::int64_t kc, std::int64_t proc, std::int64_t zaklad) {
  if (kc != 0 && proc == 0) return HodinySazba(hod, kc);
  if (kc == 0 && proc != 0) return Procentem(hod, zaklad, proc);
  if (kc == 0 && proc == 0) return 0;
  // The percentage is turned into an hourly rate to be comparable: a base of 20000 at 10 % is
  // 2000, so a crown rate of 1800 loses and 2000 wins, as a tie goes to the crown rate.
  if (kc >= R(static_cast<double>(zaklad) * static_cast<double>(proc) / 100.0)) return HodinySazba(hod, kc);
  return Procentem(hod, zaklad, proc);
}

int Pr(const TRunContext& ctx, const params::ParamField& field) { return ctx.PR.num(field); }

// Groups the supplement steps of one employee around the shared context. VYPOCET_PRIPLATKU must
// set prumer before calling the steps, because they take it as the base of their percentages and
// the default is 0.
struct TPriplatky {
  TRunContext& ctx;
  std::int32_t prumer = 0;  // the average hourly earnings, the base of percentages

  [[nodiscard]] kontroly::TKmenVeta Mz() { return ctx.Mz(); }

  void NulovyFond(const std::string& co, std::int32_t sazba) {
    ZAPIS_INSTRUKCE(ctx, "POZOR !!! Nulový fond pracovní doby - " + co + " nebyl vypočten", "Sazba",
                    Cislo(sazba, 6));
  }

  // rate × part / whole; a whole of 0 or less gives 0 with a warning.
  std::int32_t Podilem(std::int32_t sazba, std::int64_t cast, std::int64_t celek, int druh) {
    if (celek <= 0) {
      NulovyFond("příplatek na MP" + Cislo(druh, 2), sazba);
      return 0;
    }
    return R(static_cast<double>(sazba) * static_cast<double>(cast) / static_cast<double>(celek));
  }

  void PRIPLATKY_ZADANE_VE_VETE_PRACOVNIKA(int radek);
  void PRIPLATEK_ZA_PRESCASOVOU_PRACI();
  void PRIPLATEK_SO_NE();
  void PRIPLATEK_ZA_SMENY();
  void ODMENA_ZA_POHOTOVOST();
  void PRIPLATEK_ZA_ZTIZ_PROSTREDI();
  void OSOBNI_OHODNOCENI();
};

// Handles one supplement row of the master record. The rate type decides how the amount is
// counted, and the item code then decides where it is booked, whether it also feeds a deduction,
// and whether it enters the quarterly gross wage.
void TPriplatky::PRIPLATKY_ZADANE_VE_VETE_PRACOVNIKA(int radek) {
  namespace pp = master::pp_row;
  kontroly::TKmenVeta mz = Mz();
  TVetaMPolozek& mp = ctx.MP;
  const int druh = mz.u8(master::Member(kmen::PP, radek, pp::DRUH));
  const int typ = mz.u8(master::Member(kmen::PP, radek, pp::TYPSAZ));
  std::int32_t sazba = mz.i32(master::Member(kmen::PP, radek, pp::SAZBA));
  const std::uint8_t kat = mz.u8(kmen::KATZPRAC);
  const std::uint8_t soust = mz.u8(kmen::MZDSOUST);
  const bool uvazek_typ = typ == 2 || typ == 4 || typ == 7 || typ == 9 || typ == 10 || typ == 12 || typ == 15 ||
                          typ == 16;
  // The rate of these types is recalculated for shortened working time before the switch, so the
  // branches below, including those that pay the full rate, already work with the adjusted value.
  if (uvazek_typ && SRozvrhem(kat) && (soust == 2 || soust == 3)) sazba = SAZBAZKRUVAZ(ctx, sazba);

  const std::int64_t prac_dny = ctx.PD.ZFPDSKUTECNY();
  const std::int64_t odprac_dny = ctx.PD.POCETODPRDNU();
  // Missed days drive the stepped types below. With 21 working days and 18 worked it is 3; more
  // days worked than scheduled count as 0 missed, not as a negative number.
  const std::int64_t zameskano = std::max<std::int64_t>(0, prac_dny - odprac_dny);
  const std::int32_t fond = mp.ZFPDPLNY();
  // Adds up the hours of the listed absence kinds; both ends of a range are included, so {1, 6}
  // takes six kinds. dny_druhu does the same with days.
  auto hodiny_druhu = [&](std::initializer_list<std::pair<int, int>> rozsahy) {
    std::int64_t h = 0;
    for (auto [od, po] : rozsahy)
      for (int k = od; k <= po; ++k) h += mp.H(k);
    return h;
  };
  auto dny_druhu = [&](std::initializer_list<std::pair<int, int>> rozsahy) {
    std::int64_t d = 0;
    for (auto [od, po] : rozsahy)
      for (int k = od; k <= po; ++k) d += ctx.KD.K(k);
    return d;
  };
  // Shared by types 1 and 4: type 1 has an hourly rate, type 4 a full-month amount paid by the
  // share of hours in the full fund.
  auto dle_hodin = [&](std::int64_t hodiny) -> std::int32_t {
    if (typ == 1) return HodinySazba(hodiny, sazba);
    return Podilem(sazba, hodiny, fond, druh);
  };

  std::int32_t castka = 0;
  switch (typ) {
    case 1:
    case 4:
      castka = dle_hodin(mp.HODCELKEM());
      // The part earned by overtime above the limit is moved, not lost. If all hours give 5000 and
      // the reduced hours 4600, then 400 goes to ODMENA1 and to the averages under item 43, and
      // 4600 stays in this item. HODCELKEM still holds the full hours here, since the driver
      // lowers it only at its end.
      if (Modifikace(ctx, kModifikace::PrescasNadLimitJakoOdmena) && ctx.HODPRESCSNIZ > 0) {
        const std::int32_t snizena = dle_hodin(std::int64_t{mp.HODCELKEM()} - ctx.HODPRESCSNIZ);
        const std::int32_t rozdil = To32(std::int64_t{castka} - snizena);
        Add(mp.ODMENA1(), rozdil);
        NAPOCETPRUMERUZPDLEOBDOBI(ctx, 43, 0, rozdil);
        castka = snizena;
      }
      break;
    case 2:
      if (Modifikace(ctx, kModifikace::PremieBezPrescasu) && druh == 72) {
        // Takes a fifth of SKUTUVAZEK off the shift hours for each unit of CESTAAVOLNO: 4000 and 2
        // units remove 1600.
        const double hod = mp.HODSMENA() - mz.i16(kmen::SKUTUVAZEK) / 5.0 * ctx.PD.CESTAAVOLNO();
        castka = fond > 0 ? R(hod * sazba / fond) : (NulovyFond("příplatek na MP72", sazba), 0);
      } else {
        castka = Podilem(sazba, mp.HODSMENA(), fond, druh);
      }
      break;
    case 3:
      castka = sazba;
      if (Modifikace(ctx, kModifikace::PrispevkyDoLimitu180Dnu)) {
        const std::int64_t nemoc_dny = std::int64_t{ctx.PD.NEMOC()} + ctx.PD.URAZNEPRAC();
        const std::int64_t nemoc_kd = std::int64_t{ctx.KD.NEMOC()} + ctx.KD.URAZNEPRAC();
        // The contribution stops only when sickness and injury fill every working day of the month
        // and the days so far plus this month's calendar days exceed 180. A total of exactly 180
        // is still paid.
        if ((druh == 88 || druh == 89) && nemoc_dny >= prac_dny && mz.i16(kmen::KDNYNEMOC) + nemoc_kd > 180) {
          castka = 0;
        }
        if (druh == 72 && odprac_dny <= 0) castka = 0;
      }
      break;
    case 5:
      // Up to 10 missed days leave the full rate, 11 to 15 leave half, and 16 or more leave
      // nothing.
      castka = zameskano <= 10 ? sazba : zameskano <= 15 ? R(sazba / 2.0) : 0;
      break;
    case 6:
      // The rate is in hundredths for a day worked: 5000 over 20 days gives 1000.
      castka = R(static_cast<double>(sazba) * static_cast<double>(odprac_dny) / 100.0);
      break;
    case 7:
      // Five missed days are tolerated; from the sixth the whole amount is cut by hours, not just
      // the part beyond the fifth day.
      castka = zameskano <= 5 ? sazba : Podilem(sazba, mp.HODSMENA(), fond, druh);
      break;
    case 8: {
      std::int64_t dny = odprac_dny - ctx.OTCOVSKACELODENNI;
      // The variant starts again from the days worked, so the deduction of OTCOVSKACELODENNI above
      // does not apply under it.
      if (Modifikace(ctx, kModifikace::PriplatekVcetneSvatku)) dny = odprac_dny + ctx.PD.SVATEKPLAC() - ctx.KL.u8(payrolldata::rozpd::DNYSVATEK);
      castka = R(static_cast<double>(sazba) * static_cast<double>(dny) / 100.0);
      break;
    }
    case 9: {
      const std::int64_t hod = std::int64_t{mp.HODSMENA()} + mp.SVATEKPLAC();
      // Zero hours return at once, so a month with nothing to pay does not raise the zero-fund
      // warning of Podilem.
      castka = hod == 0 ? 0 : Podilem(sazba, hod, fond, druh);
      break;
    }
    case 10:
      // The steps close at 4, 9, 14 and 20 missed days, paying 100, 75, 50, 25 and finally 0
      // percent of the rate.
      castka = zameskano <= 4    ? sazba
               : zameskano <= 9  ? R(sazba * 0.75)
               : zameskano <= 14 ? R(sazba * 0.5)
               : zameskano <= 20 ? R(sazba * 0.25)
                                 : 0;
      break;
    case 12:
      castka = odprac_dny < prac_dny ? Podilem(sazba, odprac_dny, prac_dny, druh) : sazba;
      break;
    case 15:
    case 16: {
      // Types 15 and 16 share one calculation and differ only in the absence kinds that reduce the
      // amount; type 16 takes the wider set.
      const std::int64_t absence = typ == 15 ? hodiny_druhu({{1, 6}}) : hodiny_druhu({{1, 6}, {9, 12}, {14, 21}});
      const std::int64_t absence_dny = typ == 15 ? dny_druhu({{1, 6}}) : dny_druhu({{1, 6}, {9, 12}, {14, 21}});
      bool kratit = absence > 0 || mp.ZFPDSKUTECNY() < fond;
      // Under the variant an absence of up to 14 days costs nothing, but from day 15 the reduction
      // counts all the absence hours. Without the variant a single hour is enough to reduce.
      if (Modifikace(ctx, kModifikace::KraceniPriplatkuNad14Dnu)) kratit = kratit && absence_dny > 14;
      // An actual fund of 160 hours less 40 of absence, against a full fund of 160, turns a rate
      // of 1000 into 750.
      castka = kratit ? Podilem(sazba, std::int64_t{mp.ZFPDSKUTECNY()} - absence, fond, druh) : sazba;
      break;
    }
    case 17:
      castka = mp.NEMOC() > 0 || mp.URAZNEPRAC() > 0 ? 0 : sazba;
      break;
    case 18:
      // Both conditions must hold for the amount to be lost: more than 13 days in KDNYNEMOC, and
      // absence of kinds 1 to 6 that fills the whole actual fund.
      castka = mz.i16(kmen::KDNYNEMOC) > 13 && hodiny_druhu({{1, 6}}) == mp.ZFPDSKUTECNY() ? 0 : sazba;
      break;
    case 19: {
      std::int64_t odprac = mp.HODCELKEM();
      // These holiday hours sit inside the total hours of a monthly wage, so they are taken out
      // before asking whether anything was worked. A month made up only of them pays nothing.
      if (MesicniMzda(soust) && NahrSvatekMesMzda(ctx) == 0) odprac -= ctx.HODSVMESMZD;
      castka = odprac <= 0 ? 0 : sazba;
      break;
    }
    case 20:
      // This type pays no money; it only raises a flag in the context. VYPOCET_PRIPLATKU skips
      // rows with a zero rate, so the row needs a nonzero rate to have this effect.
      ctx.PRISPRIZIKKAT3 = true;
      castka = 0;
      break;
    default:
      castka = 0;
      break;
  }

  if (druh < 97) Add(mp.M(druh), castka);
  else if (druh == 98) Add(mp.BENEFITYZDR(), castka);
  else if (druh == 99) Add(mp.PRISPPDP(), castka);
  // These sums collect the part of the contributions that comes from rows marked as 2024
  // contracts. ZDANITELNA_CAST_PRISPEVKU later reads them to split the tax-free amount, so it has
  // to run after the supplements.
  if (mz.u8(kmen::PP_SMLOD2024, radek) != 0) {
    if (druh == 84) Add(ctx.M84OD2024, castka);
    if (druh == 85) Add(ctx.M85OD2024, castka);
    if (druh == 88) Add(ctx.M88OD2024, castka);
  }
  // An employer contribution must also reach the deduction that sends it on, so the item is paired
  // with its deduction kind here. The pairs match those in kPrispevky: 88 goes with 74 and 89 with
  // 24.
  switch (druh) {
    case 84: ZAPISPRISPEVEKDOZUSTATKUSRAZKY(ctx, 75, castka); break;
    case 85: ZAPISPRISPEVEKDOZUSTATKUSRAZKY(ctx, 17, castka); break;
    case 87: ZAPISPRISPEVEKDOZUSTATKUSRAZKY(ctx, 15, castka); break;
    case 88: ZAPISPRISPEVEKDOZUSTATKUSRAZKY(ctx, 74, castka); break;
    case 89: ZAPISPRISPEVEKDOZUSTATKUSRAZKY(ctx, 24, castka); break;
    case 99: ZAPISPRISPEVEKDOZUSTATKUSRAZKY(ctx, 76, castka); break;
    default: break;
  }
  // The check on the ranges comes before DoPrumeru, so items 50 to 57 and those above 90 stay out
  // of the quarterly gross wage here whatever that function answers.
  if (((druh >= 30 && druh <= 49) || (druh >= 58 && druh <= 90)) && DoPrumeru(ctx, druh)) {
    AddMz(ctx, kmen::HRUBAMZDACTVRTLETI, castka);
  }
}

// Prices the overtime counters at the company's percentages of the average earnings. Under the
// over-limit variant it prices them twice, before and after lowering the counters, and moves the
// difference to ODMENA1.
void TPriplatky::PRIPLATEK_ZA_PRESCASOVOU_PRACI() {
  TVetaMPolozek& mp = ctx.MP;
  struct TVysledek {
    std::int64_t presc = 0;
    std::int64_t vedeni = 0;
  };
  // Reads the counters anew at every call, which is what allows the comparison before and after
  // OdectiZPrescasu. The unpaid holiday hours are taken off inside, so they earn nothing in either
  // pass.
  auto spocti = [&]() {
    TVysledek v;
    v.presc = std::int64_t{Procentem(mp.PRESCAS1(), prumer, Pr(ctx, mzparam::PRESCASSAZ1))} +
              Procentem(mp.PRESCAS3(), prumer, Pr(ctx, mzparam::PRESCASSAZ3)) +
              Procentem(std::int64_t{mp.SVATEKPRESC1()} - ctx.HODSVATPRESC1NEPL, prumer, Pr(ctx, mzparam::PRESCASSVATEK1)) +
              Procentem(std::int64_t{mp.SVATEKPRESC2()} - ctx.HODSVATPRESC2NEPL, prumer, Pr(ctx, mzparam::PRESCASSVATEK2));
    const std::int32_t druhy = Procentem(mp.PRESCAS2(), prumer, Pr(ctx, mzparam::PRESCASSAZ2));
    // Only the second overtime kind changes its target: under this variant it is kept apart for
    // PRIPVEDENI, otherwise it joins the common sum.
    if (Modifikace(ctx, kModifikace::OsobniOhodnoceniVeMzde)) v.vedeni = druhy;
    else v.presc += druhy;
    return v;
  };
  // Overtime hours whose rate the company left empty get no premium: the
  // law asks for one unless time off was agreed, so the clerk is told.
  const auto bez = [&](std::int64_t hodiny, const params::ParamField& sazba) -> std::int64_t {
    // A negative difference is cut to 0 so that it cannot hide unpriced hours of another counter
    // in the sum.
    return Pr(ctx, sazba) == 0 ? std::max<std::int64_t>(0, hodiny) : 0;
  };
  // Counted before the over-limit hours are removed, so the warning names the hours as they were
  // entered. The sum is in hundredths: 250 is shown as 2.50.
  const std::int64_t bez_sazby =
      bez(mp.PRESCAS1(), mzparam::PRESCASSAZ1) + bez(mp.PRESCAS2(), mzparam::PRESCASSAZ2) +
      bez(mp.PRESCAS3(), mzparam::PRESCASSAZ3) +
      bez(std::int64_t{mp.SVATEKPRESC1()} - ctx.HODSVATPRESC1NEPL, mzparam::PRESCASSVATEK1) +
      bez(std::int64_t{mp.SVATEKPRESC2()} - ctx.HODSVATPRESC2NEPL, mzparam::PRESCASSVATEK2);
  if (bez_sazby > 0)
    ZAPIS_INSTRUKCE(ctx, std::string(kPrescasBezSazby), "Hodiny přesčas", kontroly::RS(bez_sazby / 100.0, 6, 2));
  TVysledek v = spocti();
  if (Modifikace(ctx, kModifikace::PrescasNadLimitJakoOdmena) && ctx.HODPRESCSNIZ > 0) {
    // This changes the record for good: later steps see the lowered counters. The premium lost by
    // it is paid through ODMENA1, which keeps the total the same.
    OdectiZPrescasu(mp, ctx.HODPRESCSNIZ);
    const TVysledek snizeny = spocti();
    const std::int32_t rozdil = To32(v.presc + v.vedeni - snizeny.presc - snizeny.vedeni);
    Add(mp.ODMENA1(), rozdil);
    NAPOCETPRUMERUZPDLEOBDOBI(ctx, 43, 0, rozdil);
    v = snizeny;
  }
  Add(mp.PRIPPRESC(), v.presc);
  Add(mp.PRIPVEDENI(), v.vedeni);
}

void TPriplatky::PRIPLATEK_SO_NE() {
  TVetaMPolozek& mp = ctx.MP;
  // The variant swaps only the base of the percentage; the crown rates of both weekend kinds are
  // unaffected.
  const std::int32_t zaklad = Modifikace(ctx, kModifikace::SobotaNedeleZHodinoveMzdy) ? ctx.MZDAZAHOD : prumer;
  // SO_NE_TYP1 and SO_NE_TYP2.
  Add(mp.PRIPSOBNED(), Sazbou(mp.HODSONE1(), Pr(ctx, mzparam::ZVYHSONEKCS1), Pr(ctx, mzparam::ZVYHSONE1), zaklad));
  Add(mp.PRIPSOBNED(), Sazbou(mp.HODSONE2(), Pr(ctx, mzparam::ZVYHSONEKCS2), Pr(ctx, mzparam::ZVYHSONE2), zaklad));
}

// The shift supplements share one item and simply add up, while night work has its own. The second
// shift knows a crown rate only, so it does not go through Sazbou.
void TPriplatky::PRIPLATEK_ZA_SMENY() {
  TVetaMPolozek& mp = ctx.MP;
  Add(mp.PRIPREZIMY(), HodinySazba(mp.HOD2SMENA(), Pr(ctx, mzparam::SAZBA2SMENA)));
  Add(mp.PRIPREZIMY(), Sazbou(mp.HOD3SMENA(), Pr(ctx, mzparam::SAZBA3SMENA), Pr(ctx, mzparam::SAZBA3SMENAPROC), prumer));
  Add(mp.PRIPREZIMY(), Sazbou(mp.HOD4SMENA(), Pr(ctx, mzparam::SAZBA4SMENA), Pr(ctx, mzparam::SAZBA4SMENAPROC), prumer));
  // A split shift is paid per shift: the count takes the place of the hours.
  Add(mp.PRIPREZIMY(),
      Sazbou(std::int64_t{ctx.PD.DELENASMENA()} * 100, Pr(ctx, mzparam::SAZBADELENASMKC), Pr(ctx, mzparam::SAZBADELENASMPROC), prumer));
  Add(mp.PRIPNOC(), Sazbou(mp.HODNOC(), Pr(ctx, mzparam::SAZBANOC), Pr(ctx, mzparam::SAZBANOCPROC), prumer));
}

void TPriplatky::ODMENA_ZA_POHOTOVOST() {
  auto cast = [&](std::int32_t hod, int proc) {
    std::int32_t c = Procentem(hod, prumer, proc);
    // The floor is 25 crowns an hour with hours in hundredths: 800 means 8 hours and at least 200.
    // Since cast runs once for each kind of standby, a high result of one does not make up for a
    // low one of the other.
    if (Modifikace(ctx, kModifikace::PohotovostAlespon25Kc)) c = std::max(c, R(hod / 100.0 * 25.0));
    return c;
  };
  Add(ctx.MP.ODMPOHOTOVOST(), std::int64_t{cast(ctx.HODPOHOT40_I, Pr(ctx, mzparam::POHOTPROC40_I))} +
                                  cast(ctx.HODPOHOT40_II, Pr(ctx, mzparam::POHOTPROC40_II)));
}

void TPriplatky::PRIPLATEK_ZA_ZTIZ_PROSTREDI() {
  TVetaMPolozek& mp = ctx.MP;
  const std::int32_t hod = mp.HODZTIZPROSTRED();
  const std::int32_t kc = Pr(ctx, mzparam::SAZBAZTIZPROSTKC);
  const std::int32_t proc = Pr(ctx, mzparam::SAZBAZTIZPROSTPROC);
  if (kc == 0 && proc == 0) {
    ZAPIS_INSTRUKCE(ctx, "POZOR !!! Sazba příplatku za ztížené prostředí není zadana v Parametrech výpočtu",
                    "Příplatek není vypočten", "");
    return;
  }
  const int uvazek = Mz().i16(kmen::ZAKONUVAZEK);
  const int typorg = ctx.PR.u8(mzparam::TYPORGANIZACE);
  // Both conditions are needed: the law must already be in force in the processed month and the
  // organisation type must be 1 to 3. Everyone else is counted in the first branch below.
  const bool verejny = core::statutory::law_in_force(core::statutory::LawChange::kHolidayWorkRules,
                                                     ctx.PR.u16(mzparam::ROKZPRAC), ctx.PR.u8(mzparam::MESZPRAC)) &&
                       typorg >= 1 && typorg <= 3;
  std::int32_t castka = 0;
  if (!verejny) {
    if (kc != 0) {
      std::int32_t sazba = kc;
      // A shorter statutory week raises the hourly rate by the ratio to 4000: a rate of 1000 at
      // 3750 becomes 1066.67 before RoundUp. Other weekly hours keep the rate as entered.
      if (uvazek == 3500 || uvazek == 3750 || uvazek == 3875) sazba = kontroly::RoundUp(kc * 4000.0 / uvazek);
      castka = HodinySazba(hod, sazba);
    } else {
      castka = Procentem(hod, MinimalniMzdaHodinova(ctx, RadekTabMM(uvazek)), proc);
    }
  } else if (kc != 0) {
    castka = HodinySazba(hod, kc);
  } else {
    // The day count is a divisor below, so 0 ends the step with a message before anything is
    // booked.
    const int dny = ctx.PR.u8(mzparam::MESPOCPRACDNI);
    if (dny <= 0) {
      ZAPIS_INSTRUKCE(ctx, "POZOR !!! Nulový počet pracovních dnů měsíce - příplatek za ztížené prostředí nebyl vypočten",
                      "Příplatek není vypočten", "");
      return;
    }
    // Turns the monthly tariff into hundredths of a crown an hour, at 8 hours a day: 21000 over 21
    // days is 125 crowns, so 12500.
    const std::int32_t sazba = kontroly::RoundUp(static_cast<double>(ctx.TABZARMZD(1).SAZBA_MES) / (dny * 8.0) * 100.0);
    castka = Procentem(hod, sazba, proc);
  }
  Add(mp.PRIPPROSTREDI(), castka);
}

void TPriplatky::OSOBNI_OHODNOCENI() {
  if (Modifikace(ctx, kModifikace::OsobniOhodnoceniVeMzde)) return;
  kontroly::TKmenVeta mz = Mz();
  TVetaMPolozek& mp = ctx.MP;
  const std::uint8_t soust = mz.u8(kmen::MZDSOUST);
  const std::uint8_t kat = mz.u8(kmen::KATZPRAC);
  const bool mod_4_12 = Modifikace(ctx, kModifikace::OsobniOhodnoceniZeVsechHodin) || Modifikace(ctx, kModifikace::OsobniOhodnoceniZeVsechHodin2);

  // The hourly amount with the handling of variants 24 and 44.
  auto za_hodiny = [&](std::int32_t sazba) -> std::int32_t {
    const std::int32_t spocteno = HodinySazba(mp.HODCELKEM(), sazba);
    if (Modifikace(ctx, kModifikace::PrescasNadLimitJakoOdmena)) {
      const std::int32_t ponechano = HodinySazba(std::int64_t{mp.HODCELKEM()} - ctx.HODPRESCSNIZ, sazba);
      if (ponechano < spocteno) {
        const std::int32_t rozdil = spocteno - ponechano;
        Add(mp.ODMENA1(), rozdil);
        NAPOCETPRUMERUZPDLEOBDOBI(ctx, 43, 0, rozdil);
      }
      return ponechano;
    }
    if (Modifikace(ctx, kModifikace::OsobniOhodnoceniZeSmeny)) {
      const std::int32_t ponechano = HodinySazba(mp.HODSMENA(), sazba);
      // Only shift hours keep the personal bonus here; what the other hours earned is added to
      // ZAKLMZDPRESC, so the sum paid does not change.
      Add(mp.ZAKLMZDPRESC(), std::int64_t{spocteno} - ponechano);
      return ponechano;
    }
    return spocteno;
  };

  std::int32_t castka = 0;
  if (MesicniMzda(soust)) {
    std::int32_t mesicni = mz.i32(kmen::OSOHOD);
    if (SRozvrhem(kat) && (soust == 2 || soust == 3)) mesicni = SAZBAZKRUVAZ(ctx, mesicni);
    // A full month pays the agreed monthly amount itself. Going through an hourly rate could miss
    // it by rounding, and za_hodiny would also move part of it to other items.
    if (mp.HODCELKEM() == mp.ZFPDPLNY()) {
      castka = mesicni;
    } else if (mp.ZFPDPLNY() > 0) {
      // An incomplete month is paid by hours, and the category picks which: one pair uses the
      // total hours through za_hodiny, the other only HODSVMESMZD unless mod_4_12 widens it to all
      // hours. A zero fund leaves 0.
      if (kat == kKatZprac::SRozvrhem1 || kat == kKatZprac::BezRozvrhu4) castka = za_hodiny(ctx.OSOHODHOD);
      else if (kat == kKatZprac::SRozvrhem2 || kat == kKatZprac::BezRozvrhu3)
        castka = HodinySazba(mod_4_12 ? mp.HODCELKEM() : ctx.HODSVMESMZD, ctx.OSOHODHOD);
    }
  } else if (soust == 1) {
    const std::int32_t hodinova = mz.i32(kmen::OSOHOD);
    if (kat == kKatZprac::SRozvrhem1 || kat == kKatZprac::BezRozvrhu4) castka = za_hodiny(hodinova);
    else if ((kat == kKatZprac::SRozvrhem2 || kat == kKatZprac::BezRozvrhu3) && mod_4_12)
      castka = HodinySazba(mp.HODCELKEM(), hodinova);
  }
  Add(mp.OSOHOD(), castka);
}

}  // namespace

// Runs the supplements in an order that matters: the hour counters must stay as entered while the
// steps read them. The hours held back in the context are added afterwards, and the total is
// lowered last.
void VYPOCET_PRIPLATKU(TRunContext& ctx) {
  TPriplatky p{ctx};
  kontroly::TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  p.prumer = mz.i32(kmen::PRUMZP);

  for (int radek = 1; radek <= 5; ++radek) {
    if (mz.i32(master::Member(kmen::PP, radek, master::pp_row::SAZBA)) != 0) p.PRIPLATKY_ZADANE_VE_VETE_PRACOVNIKA(radek);
  }

  const std::int16_t pevny = mz.i16(kmen::PRESCASSAZBA);
  const std::uint8_t kat = mz.u8(kmen::KATZPRAC);
  // A fixed overtime amount takes the place of the calculated premium, so the two conditions here
  // and below keep an employee from getting both. The variant turns the fixed amount off and
  // returns to the calculation.
  if (pevny > 0 && !Modifikace(ctx, kModifikace::SnizeniMzdyMistoPevnehoPrescasu) && SRozvrhem(kat)) Add(mp.PRIPPRESC(), pevny);

  if (!JeDohoda(mz.u8(kmen::PRACPOMER)) && (pevny == 0 || Modifikace(ctx, kModifikace::SnizeniMzdyMistoPevnehoPrescasu))) p.PRIPLATEK_ZA_PRESCASOVOU_PRACI();
  p.PRIPLATEK_SO_NE();
  p.PRIPLATEK_ZA_SMENY();
  if (mp.HODSUPL() > 0) Add(mp.PRIPVALOR(), Procentem(mp.HODSUPL(), p.prumer, 200));
  if (mp.HODPOHOTOVOST() > 0) p.ODMENA_ZA_POHOTOVOST();
  if (mp.HODZTIZPROSTRED() > 0) p.PRIPLATEK_ZA_ZTIZ_PROSTREDI();

  // These hours join the counters only after the overtime, weekend and shift steps, so they show
  // in the record without earning those supplements. Moving them up would pay them.
  Add(mp.PRESCAS1(), ctx.PRESCASHM);
  if (Modifikace(ctx, kModifikace::SobotaNedeleJakoPrescas)) Add(mp.PRESCAS3(), ctx.HODSONEHM);
  else Add(mp.HODSONE2(), ctx.HODSONEHM);

  if (mz.u8(kmen::PRACPOMER) != kPracPomer::Zak) p.OSOBNI_OHODNOCENI();

  if (ctx.HODSVATEKPRIPL > 0) Add(mp.PRIPSVATEK(), Procentem(ctx.HODSVATEKPRIPL, p.prumer, ctx.PR.num(mzparam::PRIPLSVATEK)));

  // As with the overtime above, these hours are added too late to be priced by PRIPLATEK_ZA_SMENY.
  Add(mp.SVATEKSMENA(), ctx.SVATEKHM);
  Add(mp.HODNOC(), ctx.HODNOCHM);
  Add(mp.HOD2SMENA(), ctx.HODDRUHESMENYHM);

  // Must stay last: the row types 1 and 4 and the personal bonus subtract HODPRESCSNIZ from
  // HODCELKEM themselves, so lowering it earlier would take the same hours off twice.
  if (Modifikace(ctx, kModifikace::PrescasNadLimitJakoOdmena) && ctx.HODPRESCSNIZ > 0) Add(mp.HODCELKEM(), -std::int64_t{ctx.HODPRESCSNIZ});
}

}  // namespace pel::vypoc
