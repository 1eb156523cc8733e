// The month's schedule and fund, and the six variants of an employee's
// computation by category: each runs the month's items and then the wage,
// compensation, bonus, sickness, insurance and tax steps in a fixed order,
// since later steps read what the earlier ones put into the working records.
#include <algorithm>
#include "core/dates/S_DATE.h"
#include "core/statutory/statutory_values.h"

#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/files/Kalendar.h"
#include "records/calendar/RocKal.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/employee/EmployeeSetup.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_inputs/steps_inputs.h"
#include "vypoc/steps_levies/levies_common.h"
#include "vypoc/steps_levies/steps_levies.h"
#include "vypoc/steps_sick/steps_sick.h"
#include "vypoc/steps_outputs/steps_outputs.h"
#include "vypoc/steps_wages/steps_wages.h"
#include "kontroly/files/KmenVeta.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {
namespace {

using namespace levies;
using kontroly::ROUNDORIG;
namespace pp_row = master::pp_row;


// Steps take their item number from ctx.K, not from an argument, so K must be set before each
// call. Numbering starts at 1. Afterwards K stays on the last item, and with no items it keeps its
// earlier value.
void ProKazdouPolozku(TRunContext& ctx, void (*step)(TRunContext&)) {
  for (int k = 1; k <= ctx.POCET_POLOZEK(); ++k) {
    ctx.K = static_cast<std::uint8_t>(k);
    step(ctx);
  }
}

// The standard schedule from the annual calendar with h hundredths a day;
// agreements see public holidays as ordinary days.
void StandardniRozvrh(TRunContext& ctx, const TKmenVeta& mz, double hodin_denne) {
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  ctx.KL.Clear();
  kontroly::NAPLNKALENDARTYPU(ctx.KL, hodin_denne, *ctx.RKAL, mes);
  if (kontroly::JeDohoda(mz.u8(kmen::PRACPOMER))) {
    const int dni = ctx.RKAL->DaysInMonth(mes);
    for (int d = 1; d <= dni; ++d) {
      // Indicator 3 marks a holiday. Resetting it to 0 lets the later steps that test for 0, such
      // as the night shift marking, take the day as ordinary.
      if (ctx.KL.u8(payrolldata::rozpd::DEN_IND, d) == 3) ctx.KL.set(payrolldata::rozpd::DEN_IND, d, 0);
    }
  }
}

// Step 1.1 (and the reload of 2.12): the employee's schedule of the month.
void NactiRozvrh(TRunContext& ctx, const TKmenVeta& mz) {
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  // The calendar number is read from the index entry only when there is a current position.
  // Without one it is 0, which leads to the standard schedule below.
  const std::uint8_t kalend = ctx.MZDYNDX.IDX_POS() > 0 ? ctx.Entry().KALEND : 0;
  if (kalend != 0 && ctx.files.ROZPD) {
    kontroly::PRECTIDATA_Z_KALENDARE(ctx.KL, *ctx.files.ROZPD, ctx.KL_IDX, kalend, mz.u8(kmen::KALENDAR),
                                     mz.i32(kmen::ID_ZAM), *ctx.RKAL, mes);
  } else {
    // The weekly time becomes a daily one: 4000 / 500.0 = 8.0. This uses the employee's actual
    // time, while employees without a schedule get the statutory time.
    StandardniRozvrh(ctx, mz, mz.i16(kmen::SKUTUVAZEK) / 500.0);
  }
}

bool VMesici(int rok, int mes, int r, int m) { return r == rok && m == mes; }

// PRACOVNIDNY: working days of the month inside the employment.
int PracovniDny(TRunContext& ctx) {
  // RKAL is used here without a check and KL must already hold the month, so call this only after
  // the schedule is loaded. Days with indicator 4 are left out.
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  int n = 0;
  const int dni = ctx.RKAL->DaysInMonth(mes);
  for (int d = 1; d <= dni; ++d) {
    const char kind = ctx.RKAL->DayKind(mes, d);
    if ((kind == 'S' || kind == 'P') && ctx.KL.u8(payrolldata::rozpd::DEN_IND, d) != 4) ++n;
  }
  return n;
}

// The rates from the wage form, with the forms that count as monthly.
void SazbyZeMzdy(TRunContext& ctx, const TKmenVeta& mz, bool forma3_mesicni, bool test_fondu) {
  // Monthly forms are divided by the full month fund, form 1 is taken over as an hourly rate, and
  // other forms leave the rates untouched. ZFPDPLNY must therefore be set before this call.
  const int forma = mz.u8(kmen::MZDSOUST);
  const std::int32_t zaklad = mz.i32(kmen::MZDZAKLAD);
  const std::int32_t osohod = mz.i32(kmen::OSOHOD);
  const std::int32_t fond = ctx.MP.ZFPDPLNY();
  if (forma == 0 || forma == 2 || (forma == 3 && forma3_mesicni)) {
    // A month fund of 0 (statutory weekly time 0) gives no hourly rate
    // instead of a division by zero.
    if (fond > 0) {
      // For example, a base of 30000 and a fund of 16800 give 30000 / 16800 * 10000, about 17857.
      ctx.MZDAZAHOD = ROUNDORIG(static_cast<double>(zaklad) / fond * 10000.0);
      ctx.OSOHODHOD = ROUNDORIG(static_cast<double>(osohod) / fond * 10000.0);
    } else if (!test_fondu) {
      // With test_fondu set, a zero fund passes without this message. ZAKLADNIMZDA is filled
      // either way, as it does not depend on the fund.
      ZAPIS_INSTRUKCE(ctx, "POZOR! Nulový fond pracovní doby - hodinová sazba z měsíční mzdy je 0");
    }
    ctx.ZAKLADNIMZDA = zaklad;
  } else if (forma == 1) {
    ctx.MZDAZAHOD = zaklad;
    ctx.OSOHODHOD = osohod;
  }
}

// The sickness and tax tail of every variant.
void NemocADane(TRunContext& ctx) {
  // Participation in insurance is settled first. The two item passes are separate loops, so the
  // first has gone through all items before the second starts.
  ZJISTENIUCASTINEMOCENSKEHOPOJISTENI(ctx);
  ProKazdouPolozku(ctx, PRACOVNI_NESCHOPNOST_JMHZ);
  ProKazdouPolozku(ctx, VYPOCET_PRACOVNI_NESCHOPNOSTI);
  if (ctx.DATKONMINULE < 32) NULOVANI_HODNOT_PRO_VYPOCET_NP(ctx);
  // Value 4 skips both insurance and tax. Otherwise the insurance deduction runs before the tax.
  if (ctx.Mz().u8(kmen::UPLATNENISLEVY) != 4) {
    SRAZKAPOJISTNEHO(ctx);
    ZDANENI_MZDY(ctx);
  }
}

// Variant 27: an entered gross wage keeps only what exceeds the computed one.
void ZadanaHrubaMzda(TRunContext& ctx) {
  // Must run after the steps that fill items 10 to 29, because their sum is compared with the
  // entered gross wage in PREM_NAKL.
  TVetaMPolozek& mp = ctx.MP;
  if (ctx.PR.u8(mzparam::MODIFIKACEVYPOCTU) != kModifikace::ZadanaHrubaMzda || mp.PREM_NAKL() == 0) return;
  std::int32_t s = 0;
  for (int k = 10; k <= 29; ++k) Add(s, mp.M(k), "hrubá mzda");
  // Entered 30000 and computed 25000 leave 5000 in PREM_NAKL and pass -25000 to the averages.
  // Equal amounts leave 0 without a message.
  if (s <= mp.PREM_NAKL()) {
    mp.PREM_NAKL() -= s;
    NAPOCETPRUMERUZPDLEOBDOBI(ctx, 30, 0, -s);
  } else {
    ZAPIS_INSTRUKCE(ctx, "Zadaná hrubá mzda je menší než vypočtená základní mzda a příplatky", "Zadaná hrubá mzda:",
                    kontroly::LS(mp.PREM_NAKL(), 6), "Vypočtená základní mzda:", kontroly::LS(s, 6));
    // The amount has to be passed on before PREM_NAKL is zeroed on the next line. With 30000
    // entered and 32000 computed, the averages get -30000, not -32000.
    NAPOCETPRUMERUZPDLEOBDOBI(ctx, 30, 0, -mp.PREM_NAKL());
    mp.PREM_NAKL() = 0;
  }
}

// Maps the kind of a contribution to the code of the deduction it is paid into. Callers use the
// result 0 as the test that a kind is not such a contribution.
std::uint8_t KodSrazkyPrispevku(std::uint8_t druh) {
  switch (druh) {
    case 87: return 15;
    case 88: return 74;
    case 89: return 24;
    case 85: return 17;
    case 84: return 75;
    default: return 0;
  }
}

// Acts only in a month flagged as the exit month. The reason codes in the conditions do not
// overlap, so at most one of the payments runs. ODCHODNE is the one that agreements can get too.
void OdstupneAOdchodne(TRunContext& ctx, const TKmenVeta& mz) {
  if (mz.u8(kmen::VYSTMES) != 1) return;
  const int duvod = mz.u8(kmen::DUVVYSTUPU);
  const bool dohoda = kontroly::JeDohoda(mz.u8(kmen::PRACPOMER));
  if ((duvod == 3 || duvod == 5) && !dohoda) ODSTUPNE(ctx);
  if (duvod == 10 || duvod == 30) ODCHODNE(ctx);
  if ((duvod == 17 || duvod == 22) && !dohoda) ODSTUPNE12(ctx);
  // Reason 6 leads to ODSTUPNE12 only if the law change is in force in the processed month, so
  // recomputing an older month keeps the older rule.
  if (duvod == 6 && !dohoda &&
      core::statutory::law_in_force(core::statutory::LawChange::kSeveranceOfTwelveMonths, ctx.PR.u16(mzparam::ROKZPRAC),
                                    ctx.PR.u8(mzparam::MESZPRAC)))
    ODSTUPNE12(ctx);
}

bool Prispevek88_89(const TKmenVeta& mz) {
  const int a = mz.u8(kmen::PREMCASKOD);
  const int b = mz.u8(kmen::PREMCASKODII);
  return a == 88 || a == 89 || b == 88 || b == 89;
}

// Variant 64 has its own rule for the contributions 88 and 89; every other
// variant takes them as a percentage of the insured income.
void Prispevky88_89(TRunContext& ctx, int modif, const TKmenVeta& mz) {
  if (modif == kModifikace::Prispevek88_89Zovarid) {
    // Under this variant an employee with neither kind 88 nor 89 gets nothing here; there is no
    // fall back to the percentage.
    if (Prispevek88_89(mz)) PRISPEVEK88_89_ZOVARID(ctx);
  } else {
    PRISPEVEK88_89_PROCENTEM(ctx);
  }
}

}  // namespace

// Loads the month into KL, derives day counts and funds from it, and then adds to the quarter and
// year funds. The additions accumulate, so a second run for the same month would count it twice.
void ZPRACOVANI_VETY_PRACOVNIKA_ROZVRH_PRACOVNI_DOBY(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  const int kat = mz.u8(kmen::KATZPRAC);
  // Leaves before anything is changed, so the code below can rely on a calendar and on a month
  // from 1 to 12.
  if (!ctx.RKAL || mes < 1 || mes > 12) return;
  const int dni = ctx.RKAL->DaysInMonth(mes);
  const bool nastup_ted = VMesici(rok, mes, mz.u16(kmen::NASTUPR), mz.u8(kmen::NASTUPM));
  const std::int32_t zakon = mz.i16(kmen::ZAKONUVAZEK);

  if (SRozvrhem(kat)) {
    NactiRozvrh(ctx, mz);
    // Night shifts.
    for (const kontroly::TVetaMesp& item : ctx.MVT) {
      // Both tests together let through only code 35. Code 1035, for instance, has the same last
      // three digits but fails the first test.
      if (item.u16(payrolldata::mesp::KOD) / 1000 != 0 || item.u16(payrolldata::mesp::KOD) % 1000 != 35) continue;
      // The range is clipped to the month, so a start of 0 begins on day 1 and an end of 40 stops
      // on the last day.
      for (int d = std::max<int>(1, item.u8(payrolldata::mesp::DENZAC)); d <= std::min<int>(dni, item.u8(payrolldata::mesp::DENKON)); ++d) {
        // Only days with hours and indicator 0 become night shifts (5). Holidays (3) and days
        // outside the employment (4) keep their marks.
        if (ctx.KL.i16(payrolldata::rozpd::DEN_HOD, d) != 0 && ctx.KL.u8(payrolldata::rozpd::DEN_IND, d) == 0) ctx.KL.set(payrolldata::rozpd::DEN_IND, d, 5);
      }
    }
    // The totals are counted after the day marks are final, and the counts below are read from
    // them.
    kontroly::NAPOCETHODNOTVKALENDARI(ctx.KL, *ctx.RKAL, mes);
    // In a month of entry or exit only the days inside the employment count. With a statutory time
    // of 4000, 10 such days give 8000, while a full month of 21 working days gives 16800.
    if (mz.u8(kmen::VYSTMES) == 1 || nastup_ted) {
      ctx.MP.STANOVENYFONDPD() = ROUNDORIG(static_cast<double>(PracovniDny(ctx)) * zakon / 5.0);
    } else {
      ctx.MP.STANOVENYFONDPD() = ROUNDORIG(zakon / 5.0 * ctx.PR.u8(mzparam::MESPOCPRACDNI));
    }
    ctx.KD.ZFPDSKUTECNY() = ctx.KL.u8(payrolldata::rozpd::DNYKALEND);
    ctx.PD.ZFPDSKUTECNY() = ctx.KL.u8(payrolldata::rozpd::DNYPRAC);
    ctx.VD.Clear();
    ctx.VD.set(doch::ID_ZAM, mz.i32(kmen::ID_ZAM));
    for (int d = 1; d <= dni; ++d) {
      ctx.VD.set(doch::ODPRACHOD, d, ctx.KL.i16(payrolldata::rozpd::DEN_HOD, d));
      ctx.VD.set(doch::SMENA, d, ctx.KL.u8(payrolldata::rozpd::DEN_SMENA, d));
      ctx.VD.set(doch::IND, d, ctx.KL.u8(payrolldata::rozpd::DEN_IND, d));
      // Shift hours go to the leave record only for days with indicator 0. For other days the
      // value already in that record stays.
      if (ctx.KL.u8(payrolldata::rozpd::DEN_IND, d) == 0) ctx.Dov().set(payrolldata::dovol::HODSMENA, mes, d, ctx.KL.i16(payrolldata::rozpd::DEN_HOD, d));
    }
  } else if (BezRozvrhu(kat)) {
    kontroly::NAPLNKALENDARTYPU(ctx.KL, zakon / 500.0, *ctx.RKAL, mes);
    kontroly::NAPOCETHODNOTVKALENDARI(ctx.KL, *ctx.RKAL, mes);
    ctx.KD.ZFPDSKUTECNY() = ctx.KL.u8(payrolldata::rozpd::DNYKALEND);
    ctx.PD.ZFPDSKUTECNY() = ctx.KL.u8(payrolldata::rozpd::DNYPRAC);
    // The full fund is taken before days outside the employment are removed below, so it stays
    // that of the whole month.
    ctx.MP.ZFPDPLNY() = ctx.KL.i32(payrolldata::rozpd::HODZFPDPLNY);
    // Takes one day out of the totals already counted and marks it 4. Each call subtracts again,
    // so a day must not be passed twice. A holiday of 800 hundredths lowers both the actual fund
    // and the holiday hours by 800. The old indicator is tested before it is overwritten.
    auto mimo = [&](int d) {
      ctx.KD.ZFPDSKUTECNY() -= 1;
      const std::int16_t h = ctx.KL.i16(payrolldata::rozpd::DEN_HOD, d);
      if (h > 0) {
        ctx.PD.ZFPDSKUTECNY() -= 1;
        ctx.KL.set(payrolldata::rozpd::HODZFPDSKUT, ctx.KL.i32(payrolldata::rozpd::HODZFPDSKUT) - h);
        if (ctx.KL.u8(payrolldata::rozpd::DEN_IND, d) == 3) {
          ctx.KL.set(payrolldata::rozpd::DNYSVATEK, static_cast<std::uint8_t>(ctx.KL.u8(payrolldata::rozpd::DNYSVATEK) - 1));
          ctx.KL.set(payrolldata::rozpd::HODSVATEK, ctx.KL.i32(payrolldata::rozpd::HODSVATEK) - h);
        }
      }
      ctx.KL.set(payrolldata::rozpd::DEN_IND, d, 4);
    };
    if (nastup_ted && mz.u8(kmen::NASTUPD) > 1) {
      // The entry day itself belongs to the employment: entry on the 10th removes days 1 to 9.
      for (int d = 1; d < std::min<int>(mz.u8(kmen::NASTUPD), dni + 1); ++d) mimo(d);
    }
    if (VMesici(rok, mes, mz.u16(kmen::VYSTUPR), mz.u8(kmen::VYSTUPM)) && mz.u8(kmen::VYSTUPD) >= 1) {
      // The exit day already counts as outside: exit on the 20th removes the 20th and all later
      // days.
      for (int d = mz.u8(kmen::VYSTUPD); d <= ctx.PR.u8(mzparam::MESPOCDNI) && d <= dni; ++d) mimo(d);
    }
  } else {
    return;
  }

  if (ctx.KL.i32(payrolldata::rozpd::HODZFPDSKUT) > 0) {
    // Hourly paid employees, and others when the month's parameter is 1, have holiday hours left
    // out of the quarter fund: 16800 with 800 of holidays adds 16000. The yearly fund below takes
    // the full 16800.
    const bool bez_svatku = mz.u8(kmen::MZDSOUST) == 1 ||
                            ctx.PR.num(mzparam::Element(mzparam::NAHRSVATEKMESMZDA, mes)) == 1;
    AddMz(mz, kmen::FONDPD_Q,
          bez_svatku ? std::int64_t{ctx.KL.i32(payrolldata::rozpd::HODZFPDSKUT)} - ctx.KL.i32(payrolldata::rozpd::HODSVATEK) : ctx.KL.i32(payrolldata::rozpd::HODZFPDSKUT));
  }
  AddMz(mz, kmen::FONDHODROK, ctx.KL.i32(payrolldata::rozpd::HODZFPDSKUT));

  if (VMesici(rok, mes, mz.u16(kmen::VSTUPR), mz.u8(kmen::VSTUPM))) {
    // Counts the calendar days before the VSTUP date. With VSTUP on the 10th the result is 9, or 5
    // if NASTUP was on the 5th of the same month.
    ctx.KD.KDPREDVSTUPEM() = static_cast<std::int16_t>(
        nastup_ted ? mz.u8(kmen::VSTUPD) - mz.u8(kmen::NASTUPD) : mz.u8(kmen::VSTUPD) - 1);
  }
  const int vstup_ym = core::MonthOrdinal(mz.u16(kmen::VSTUPR), mz.u8(kmen::VSTUPM));
  // When VSTUP lies in a later month, the whole month counts, or the part from NASTUP on: in a
  // 30-day month with NASTUP on the 5th it is 26. Month ordinals keep the comparison right across
  // a year end.
  if (vstup_ym > core::MonthOrdinal(rok, mes)) {
    ctx.KD.KDPREDVSTUPEM() =
        static_cast<std::int16_t>(nastup_ted ? ctx.PR.u8(mzparam::MESPOCDNI) - mz.u8(kmen::NASTUPD) + 1 : ctx.PR.u8(mzparam::MESPOCDNI));
  }
}

// Needs the schedule step to have run, since hours and day counts come from KL. The working status
// in ctx.PRACSTAV is tested after the items are processed and picks between the wage branch and
// the branch for fixed contributions only.
void ZPRACOVANI_VETY_PRACOVNIKA_S_ROZVRHEM_PRACOVNI_DOBY(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  const int pp = mz.u8(kmen::PRACPOMER);
  const int spec = mz.u8(kmen::SPECPRACPOM);
  const int kat = mz.u8(kmen::KATZPRAC);
  const int modif = ctx.PR.u8(mzparam::MODIFIKACEVYPOCTU);
  const bool bez_kalendare = mz.u8(kmen::KALENDARIN) == 0 && kontroly::JeDohoda(pp);

  // Agreements without a calendar take day counts and funds straight from KL instead of
  // ZAKLADNI_CASOVE_INFORMACE. Form 3 is not treated as monthly here.
  if (bez_kalendare && kat == kKatZprac::SRozvrhem1) {
    if (mz.u8(kmen::PRACSTAV) < 10) {
      ctx.KD.ZFPDSKUTECNY() = ctx.KL.u8(payrolldata::rozpd::DNYKALEND);
      ctx.PD.ZFPDSKUTECNY() = ctx.KL.u8(payrolldata::rozpd::DNYPRAC);
      mp.ZFPDPLNY() = ctx.KL.i32(payrolldata::rozpd::HODZFPDPLNY);
      mp.ZFPDSKUTECNY() = ctx.KL.i32(payrolldata::rozpd::HODZFPDSKUT);
    }
    SazbyZeMzdy(ctx, mz, false, true);
  } else {
    ZAKLADNI_CASOVE_INFORMACE(ctx);
  }
  ProKazdouPolozku(ctx, ZPRACOVANI_MESICNICH_VSTUPU);
  // An agreement without a calendar gets its worked time computed only when ODCHYLKA1036 is set.
  // The flag is read after the items have been processed.
  if (!(bez_kalendare && !ctx.ODCHYLKA1036)) VYPOCET_ODPRACOVANE_DOBY(ctx);

  if (ctx.PRACSTAV == 0 || ctx.PRACSTAV == 1) {
    // Category SRozvrhem1 has its meal vouchers deducted here; SRozvrhem2 waits until the worked
    // days are adjusted near the end of this branch.
    if (kat == kKatZprac::SRozvrhem1) SRAZKAZASTRAVENKY(ctx);
    ZAKLADNI_MZDY(ctx);
    if (pp == kPracPomer::Dpp) {
      AddMz(mz, kmen::DOHODYODPRHOD, mp.HODCELKEM());
      AddMz(mz, kmen::AKTDOHODAODPRHOD, mp.HODCELKEM());
      Add(ctx.ODPRHODDOHODY, mp.HODCELKEM(), "ODPRHODDOHODY");
    } else if (pp == kPracPomer::DppZemedelska) {
      Add(ctx.ODPRHODDOHODY, mp.HODCELKEM(), "ODPRHODDOHODY");
      AddMz(mz, kmen::DOHODYODPRHODZEM, ctx.ODPRHODDOHODY);
      AddMz(mz, kmen::AKTDOHODAODPRHOD, ctx.ODPRHODDOHODY);
    }
    // A negative count of worked days is raised to 0 before supplements and bonuses are computed.
    if (ctx.PD.POCETODPRDNU() < 0) ctx.PD.POCETODPRDNU() = 0;
    VYPOCET_PRIPLATKU(ctx);
    PREMIE_MESICNI(ctx);
    if (modif != kModifikace::RenumeraceAPrispevky) NAHRADNI_PRACE(ctx);
    PREMIEZAOBDOBI(ctx);
    if (kat == kKatZprac::SRozvrhem2 && ctx.PR.ch(mzparam::DOPLATEKDOTARIFU) == 'A') (void)VYPOCETDOPLATKUDOTARIFU(ctx);
    const int typorg = ctx.PR.u8(mzparam::TYPORGANIZACE);
    const bool pomer = ZakladniPomer(pp, spec);
    const int trida = mz.u8(kmen::TARIFTRIDA);
    // In organisation types 1 to 3 the tariff class decides: above 0 the guaranteed wage applies,
    // at 0 the minimum wage. Types 0 and 4 use the minimum wage regardless of class. The top-ups
    // follow the wages, supplements and bonuses.
    if (typorg >= 1 && typorg <= 3 && pomer && trida > 0) DOPLATEK_DO_ZARUCENE_MZDY(ctx);
    if (kontroly::JeDohoda(pp)) DOPLATEK_DO_MINIMALNI_MZDY(ctx);
    if (typorg >= 1 && typorg <= 3 && pomer && trida == 0) DOPLATEK_DO_MINIMALNI_MZDY(ctx);
    if ((typorg == 0 || typorg == 4) && pomer) DOPLATEK_DO_MINIMALNI_MZDY(ctx);
    if (kontroly::JeDohoda(pp)) {
      // K carries the number of a wage compensation here, not an item number. Agreements get only
      // number 14, others the fixed list below.
      ctx.K = 14;
      VYPOCET_NAHRAD_MEZD(ctx);
    } else {
      for (int k : {7, 8, 9, 10, 11, 13, 14, 20, 37, 38}) {
        ctx.K = static_cast<std::uint8_t>(k);
        VYPOCET_NAHRAD_MEZD(ctx);
      }
    }
    const std::int32_t typsick = ctx.PR.num(mzparam::TYPSICKDAYS);
    // Value 10 falls between the two ranges and gives no compensation, just like 0 and values
    // above 19.
    if (((typsick >= 1 && typsick <= 9) || (typsick >= 11 && typsick <= 19)) && mp.HODSICKDAYS() > 0) {
      VYPOCET_NAHRADY_SICKDAYS(ctx);
    }
    if (ctx.PR.num(mzparam::TYPFREEDAYS) > 0 && mp.HODFREEDAYS() > 0) VYPOCET_NAHRADY_FREEDAYS(ctx);
    if (ctx.NAHRADAPL) NAHRADY_Z_PRAC_LISTKU(ctx);
    if (kat == kKatZprac::SRozvrhem2) {
      // The days are reduced before the meal voucher deduction that follows.
      if (ctx.NAHRADAPL && ctx.VYROBALESY) ctx.PD.POCETODPRDNU() -= ctx.PD.NEODPRZHMZDY();
      SRAZKAZASTRAVENKY(ctx);
    }
    if (mp.HODCELKEM() == 0) ctx.PD.POCETODPRDNU() = 0;
  } else {
    PREMIEZAOBDOBI(ctx);
    for (int i = 1; i <= 5; ++i) {
      const std::uint8_t druh = mz.u8(master::Member(kmen::PP, i, pp_row::DRUH));
      // Only rows with rate type 3 pass; their rate is added directly as an amount.
      if (KodSrazkyPrispevku(druh) == 0 || mz.u8(master::Member(kmen::PP, i, pp_row::TYPSAZ)) != 3) continue;
      std::int32_t a = mz.i32(master::Member(kmen::PP, i, pp_row::SAZBA));
      const core::TYPDATUM konrd = mz.date(kmen::KONRD);
      // The contribution drops to 0 once the day count less one exceeds 180: a count of 181 still
      // pays, 182 does not. The zero is still passed on to the deduction balance below.
      if (modif == kModifikace::PrispevkyDoLimitu180Dnu && mz.u8(kmen::PRACSTAV) == 2 && ctx.PR.u16(mzparam::ROKZPRAC) - 1 <= konrd.ROK &&
          kontroly::DNY_OD_DO(konrd.ROK, konrd.MES, konrd.DEN, ctx.PR.u16(mzparam::ROKZPRAC), ctx.PR.u8(mzparam::MESZPRAC),
                              ctx.KD.ZFPDSKUTECNY()) - 1 > 180) {
        a = 0;
        ZAPIS_INSTRUKCE(ctx, "POZOR !!! Neplacené volno přesáhlo 180 dnů, příspěvek M89 (M88) nevyplacen");
      }
      Add(mp.M(druh), a, "příspěvek");
      ZAPISPRISPEVEKDOZUSTATKUSRAZKY(ctx, KodSrazkyPrispevku(druh), a);
    }
    if (modif == kModifikace::PrispevkyDoLimitu180Dnu) {
      for (int i = 1; i <= 5; ++i) {
        const std::uint8_t druh = mz.u8(master::Member(kmen::PP, i, pp_row::DRUH));
        // These kinds have no deduction code, so the loop above has skipped them and nothing is
        // added twice.
        if ((druh == 63 || druh == 95 || druh == 96) && mz.u8(master::Member(kmen::PP, i, pp_row::TYPSAZ)) == 3) {
          Add(mp.M(druh), mz.i32(master::Member(kmen::PP, i, pp_row::SAZBA)), "položka");
        }
      }
    }
    if (kat == kKatZprac::SRozvrhem2) MZDOVE_POLOZKY_MIMO_PRAC_STAV(ctx);
  }
  // Placed after both branches, when items 10 to 29 have received their basic wages and
  // supplements.
  ZadanaHrubaMzda(ctx);
  // Limited to SRozvrhem1, because SRozvrhem2 may have run the same step in the branch above.
  if (modif == kModifikace::PolozkyMimoPracStav && kat == kKatZprac::SRozvrhem1) MZDOVE_POLOZKY_MIMO_PRAC_STAV(ctx);
  VYPOCET_DOVOLENE(ctx);
  if (mz.i16(kmen::KCSBYT) > 0 || mz.i16(kmen::KCSPALIVO) > 0) NATURALIE(ctx);
  if (JeDpp(pp) && (mz.u8(kmen::VYSTMES) == 1 || ctx.PR.u8(mzparam::MESZPRAC) == 12)) VYPOCETTYDENNIHOUVAZKUDPP(ctx);
  OdstupneAOdchodne(ctx, mz);
  // Repeats the check of the schedule step, since loading the schedule uses RKAL without testing
  // it. The totals must be counted again because the days have been reloaded.
  if (ctx.RKAL && ctx.PR.u8(mzparam::MESZPRAC) >= 1 && ctx.PR.u8(mzparam::MESZPRAC) <= 12) {
    NactiRozvrh(ctx, mz);
    kontroly::NAPOCETHODNOTVKALENDARI(ctx.KL, *ctx.RKAL, ctx.PR.u8(mzparam::MESZPRAC));
  }
  Prispevky88_89(ctx, modif, mz);
  NemocADane(ctx);
  OPRAVYODPRACDOBY(ctx);
  NAPOCET_ODPRACOVANE_DOBY_A_MEZD_PRO_PRUMERNE_VYDELKY(ctx);
}

// Unlike the scheduled variant, this one does not reload KL, and it runs NAHRADNI_PRACE before the
// monthly bonuses instead of after them.
void ZPRACOVANI_VETY_PRACOVNIKA_BEZ_ROZVRHU_PRACOVNI_DOBY(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  const int pp = mz.u8(kmen::PRACPOMER);
  const int spec = mz.u8(kmen::SPECPRACPOM);
  const int kat = mz.u8(kmen::KATZPRAC);
  const int modif = ctx.PR.u8(mzparam::MODIFIKACEVYPOCTU);
  const int stav = mz.u8(kmen::PRACSTAV);

  if (stav >= 10 || ctx.VYSTUPPRVNIHO) {
    ctx.JEPOJISTEN = false;
    ctx.JEPOJISTENZP = false;
  }
  if (stav < 10) {
    SazbyZeMzdy(ctx, mz, true, false);
    // The personal evaluation is merged into the base, replacing the rates just computed: 30000 +
    // 5000 over a fund of 16800 gives about 20833. OSOHODHOD is then cleared so that it is not
    // counted a second time.
    if (modif == kModifikace::OsobniOhodnoceniVeMzde) {
      const std::int32_t zaklad = mz.i32(kmen::MZDZAKLAD);
      const std::int32_t osohod = mz.i32(kmen::OSOHOD);
      const int forma = mz.u8(kmen::MZDSOUST);
      if (forma == 1) {
        ctx.MZDAZAHOD = Checked(std::int64_t{zaklad} + osohod, "MZDAZAHOD");
      } else if (forma == 0 || forma == 2 || forma == 3) {
        if (mp.ZFPDPLNY() > 0) ctx.MZDAZAHOD = ROUNDORIG(static_cast<double>(zaklad + osohod) / mp.ZFPDPLNY() * 10000.0);
        ctx.ZAKLADNIMZDA = Checked(std::int64_t{zaklad} + osohod, "ZAKLADNIMZDA");
      }
      ctx.OSOHODHOD = 0;
    }
  }
  ProKazdouPolozku(ctx, ZPRACOVANI_MESICNICH_VSTUPU);
  // Status 10 stops after the items, so neither leave nor the insurance and tax steps run.
  if (stav == 10) return;
  if (ctx.PRACSTAV == 0 || ctx.PRACSTAV == 1) {
    SRAZKAZASTRAVENKY(ctx);
    ZAKLADNI_MZDY(ctx);
    if (ctx.PD.POCETODPRDNU() < 0) ctx.PD.POCETODPRDNU() = 0;
    VYPOCET_PRIPLATKU(ctx);
    if (modif != kModifikace::RenumeraceAPrispevky) NAHRADNI_PRACE(ctx);
    PREMIE_MESICNI(ctx);
    PREMIEZAOBDOBI(ctx);
    const int typorg = ctx.PR.u8(mzparam::TYPORGANIZACE);
    // Both top-ups can apply to one employee here: the guaranteed wage first, then the minimum
    // wage.
    if (typorg >= 1 && typorg <= 3 && (pp == kPracPomer::PracovniPomer || pp == kPracPomer::Spolecnik) &&
        (spec == 0 || spec == 3) && mz.u8(kmen::TARIFTRIDA) > 0) {
      DOPLATEK_DO_ZARUCENE_MZDY(ctx);
    }
    if ((pp == kPracPomer::PracovniPomer || pp == kPracPomer::Spolecnik) && (spec == 0 || spec == 2 || spec == 3)) {
      DOPLATEK_DO_MINIMALNI_MZDY(ctx);
    }
    if (kontroly::JeDohoda(pp)) DOPLATEK_DO_MINIMALNI_MZDY(ctx);
    if (ctx.NAHRADAPL) NAHRADY_Z_PRAC_LISTKU(ctx);
    if (mp.HODCELKEM() == 0) ctx.PD.POCETODPRDNU() = 0;
  } else {
    PREMIEZAOBDOBI(ctx);
    if (ctx.PRACSTAV < 10) {
      for (int i = 1; i <= 5; ++i) {
        const std::uint8_t druh = mz.u8(master::Member(kmen::PP, i, pp_row::DRUH));
        // Kind 76 is paid as an item but has no deduction code, so the balance is written only for
        // the other kinds.
        if ((druh != 76 && KodSrazkyPrispevku(druh) == 0) ||
            mz.u8(master::Member(kmen::PP, i, pp_row::TYPSAZ)) != 3) {
          continue;
        }
        const std::int32_t sazba = mz.i32(master::Member(kmen::PP, i, pp_row::SAZBA));
        Add(mp.M(druh), sazba, "položka");
        if (KodSrazkyPrispevku(druh) != 0) ZAPISPRISPEVEKDOZUSTATKUSRAZKY(ctx, KodSrazkyPrispevku(druh), sazba);
      }
    }
    MZDOVE_POLOZKY_MIMO_PRAC_STAV(ctx);
  }
  ZadanaHrubaMzda(ctx);
  if (modif == kModifikace::PolozkyMimoPracStav && kat == kKatZprac::BezRozvrhu4) MZDOVE_POLOZKY_MIMO_PRAC_STAV(ctx);
  if (ctx.PRACSTAV < 10 || ctx.VYSTUPPRVNIHO) VYPOCET_DOVOLENE(ctx);
  Prispevky88_89(ctx, modif, mz);
  NemocADane(ctx);
  OPRAVYODPRACDOBY(ctx);
  NAPOCET_ODPRACOVANE_DOBY_A_MEZD_PRO_PRUMERNE_VYDELKY(ctx);
}

// Insurance flags are cleared before the items are processed. Status 10 ends the computation
// there; otherwise fixed amounts and bonuses are added before the insurance and tax steps.
void ZPRACOVANI_VETY_PRACOVNIKA_JE_MIMO_PRACOVNI_POMER(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  const int kat = mz.u8(kmen::KATZPRAC);
  const int modif = ctx.PR.u8(mzparam::MODIFIKACEVYPOCTU);
  ctx.JEPOJISTEN = false;
  ctx.JEPOJISTENZP = false;
  ProKazdouPolozku(ctx, ZPRACOVANI_MESICNICH_VSTUPU);
  if (mz.u8(kmen::PRACSTAV) == 10) return;
  if (SHrubymiMzdami(kat)) MZDOVE_POLOZKY_MIMO_PRAC_STAV(ctx);
  if (modif == kModifikace::PolozkyMimoPracStav && (kat == kKatZprac::SRozvrhem1 || kat == kKatZprac::BezRozvrhu4)) MZDOVE_POLOZKY_MIMO_PRAC_STAV(ctx);
  for (int i = 1; i <= 5; ++i) {
    if (mz.u8(master::Member(kmen::PP, i, pp_row::DRUH)) == 76 &&
        mz.u8(master::Member(kmen::PP, i, pp_row::TYPSAZ)) == 3) {
      Add(mp.NAHRZTRATAVYD(), mz.i32(master::Member(kmen::PP, i, pp_row::SAZBA)), "NAHRZTRATAVYD");
    }
  }
  PREMIEZAOBDOBI(ctx);
  // Paid only while the count of months already paid is below the parameter. With a limit of 6 and
  // 5 months paid, this payment raises the count to 6 and the next month gets none.
  if (mz.u8(kmen::PRACSTAV) == 24 &&
      mz.u8(kmen::POCMESVYPKONKDOLOZKY) < ctx.PR.num(mzparam::POCMESKONKDOLOZKY)) {
    for (int i = 1; i <= 5; ++i) {
      if (mz.u8(master::Member(kmen::PP, i, pp_row::DRUH)) == 82 &&
          mz.u8(master::Member(kmen::PP, i, pp_row::TYPSAZ)) == 3) {
        Add(mp.KONKURDOL(), mz.i32(master::Member(kmen::PP, i, pp_row::SAZBA)), "KONKURDOL");
        AddMz(mz, kmen::POCMESVYPKONKDOLOZKY, 1);
      }
    }
  }
  NemocADane(ctx);
}

// Goes from the items straight to insurance and tax, without wages, leave or incapacity steps.
void ZPRACOVANI_VETY_PRACOVNIKA_PRONAJEM_ZAMESTNANCE(TRunContext& ctx) {
  ctx.JEPOJISTEN = false;
  ctx.JEPOJISTENZP = false;
  ProKazdouPolozku(ctx, ZPRACOVANI_MESICNICH_VSTUPU);
  ZJISTENIUCASTINEMOCENSKEHOPOJISTENI(ctx);
  if (ctx.Mz().u8(kmen::UPLATNENISLEVY) != 4) {
    SRAZKAPOJISTNEHO(ctx);
    ZDANENI_MZDY(ctx);
  }
}

void ZPRACOVANI_VETY_PRACOVNIKA_HROMADNE_BRIGADY(TRunContext& ctx) {
  TVetaMPolozek& mp = ctx.MP;
  ctx.JEPOJISTEN = false;
  ctx.JEPOJISTENZP = false;
  ProKazdouPolozku(ctx, ZPRACOVANI_MESICNICH_VSTUPU);
  if (ctx.PRACSTAV == 0) ZAKLADNI_MZDY(ctx);
  if (ctx.Mz().u8(kmen::PRACPOMER) == kPracPomer::Dpp) {
    for (int k = 10; k <= 93; ++k) {
      // Items 10 to 49 and the five listed numbers are moved into ODMDOHPRACE. Each is zeroed
      // after it is added, so the amount is not held twice when tax is computed.
      if (!((k >= 10 && k <= 49) || k == 60 || k == 64 || k == 69 || k == 90 || k == 93)) continue;
      Add(mp.ODMDOHPRACE(), mp.M(k), "ODMDOHPRACE");
      mp.M(k) = 0;
    }
  }
  // Tax runs here without the UPLATNENISLEVY test and without a preceding insurance deduction.
  ZDANENI_MZDY(ctx);
}

}  // namespace pel::vypoc
