// Sickness, injury, care of a family member, quarantine and maternity: the
// days that the monthly insurance report counts, the entitlement to sickness
// benefits, the employer's wage compensation for the first fourteen calendar
// days of a sickness, the compensation records of each case and the
// maternity leave's own counters.

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/files/Kalendar.h"
#include "kontroly/files/NarokDovolene.h"
#include "records/calendar/RocKal.h"
#include "vypoc/constants/U_MZCONS.h"
#include "vypoc/context/TRunContext.h"
#include "core/dates/S_DATE.h"
#include "vypoc/employee/EmployeeSetup.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_sick/steps_sick.h"
#include "vypoc/steps_sick/sick_common.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {

namespace kmen = master::kmen;
using kontroly::LS;
using kontroly::ROUNDORIG;
using kontroly::RS;
using kontroly::TKmenVeta;

namespace nemoc {

void PrictiMz(TKmenVeta& mz, const master::Field& field, std::int64_t delta) {
  checked_add_mz(mz, field, delta, [&field](std::int64_t v) {
    return "Přetečení položky " + std::string(field.name) + ": " + std::to_string(v);
  });
}

int DnyMesice(const TRunContext& ctx) {
  const int dny = ctx.PR.u8(mzparam::MESPOCDNI);
  if (dny >= 28 && dny <= 31) return dny;
  const int kal = kontroly::DAYS_OF_MONTH(ctx.PR.u16(mzparam::ROKZPRAC), ctx.PR.u8(mzparam::MESZPRAC));
  return kal > 0 ? kal : 31;
}

std::int32_t CastkaZaHodiny(std::int64_t hodiny, std::int64_t sazba) {
  // The product is exact in 64 bits; one division keeps the binary error of
  // two successive ones away from the half-crown boundary.
  return ROUNDORIG(static_cast<double>(hodiny * sazba) / 10000.0);
}

std::string Hodiny(std::int64_t hodiny) { return RS(static_cast<double>(hodiny) / 100.0, 0, 2); }

void Narok(TRunContext& ctx, int mode) {
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  if (ctx.RKAL == nullptr || mes < 1 || mes > 12) return;
  TKmenVeta mz = ctx.Mz();
  kontroly::STANOVENINAROKUNADOVOLENOU(mz, NarokDovParams(ctx, ctx.PR.u16(mzparam::ROKZPRAC), mes), *ctx.RKAL, mode);
}

}  // namespace nemoc

namespace {

using nemoc::Narok;
using nemoc::Pricti;
using nemoc::PrictiMz;

constexpr int kDobaZamestnavatele = 14;  // calendar days of the employer's compensation

bool Pojisten(int stav) { return stav == 1 || stav == 4; }
bool NemocNeboUraz(int code) { return code == 2 || code == 4 || code == 5 || code == 6; }

// The items these steps handle: full-day and hourly deviations of codes 1 to
// 6.  A correction item (type 9) of such a code changes no hours in the
// month's inputs, so it gives no compensation here either.
bool JeNemoc(const TRunContext& ctx) {
  return (ctx.TYPODCH == 0 || ctx.TYPODCH == 1) && ctx.KODODCH >= 1 && ctx.KODODCH <= 6;
}
bool Hodinova(const TRunContext& ctx) { return ctx.TYPODCH == 1; }

// An hourly item keeps its day in DENKON; its first day is the same day.
void DenHodinove(TRunContext& ctx) {
  if (Hodinova(ctx)) ctx.DENZAC = ctx.DENKON;
}

// The days of the item in this month: DENZAC 32 and DENKON 32 reach the
// month's edges; days outside the month are cut off, and an item whose first
// day lies after its last covers no day.
struct TRozsah {
  int zac = 1;
  int kon = 0;
  [[nodiscard]] int dny() const { return kon >= zac ? kon - zac + 1 : 0; }
};

TRozsah Rozsah(int denzac, int denkon, int posledni) {
  TRozsah r;
  r.zac = denzac == 32 ? 1 : std::max(1, denzac);
  r.kon = denkon == 32 ? posledni : std::min(denkon, posledni);
  return r;
}

core::TYPDATUM Datum(int den, int mes, int rok) {
  return {static_cast<std::uint8_t>(den), static_cast<std::uint8_t>(mes), static_cast<std::uint16_t>(rok)};
}

bool Drive(const core::TYPDATUM& a, const core::TYPDATUM& b) {
  return std::make_tuple(a.ROK, a.MES, a.DEN) < std::make_tuple(b.ROK, b.MES, b.DEN);
}

// What one item of VYPOCET_PRACOVNI_NESCHOPNOSTI works with.
struct TPripad {
  std::uint8_t PRIPAD = 1;
  int zac_zadany = 0;  // first and last day as entered (32 kept)
  int kon_zadany = 0;
  int zac = 1;         // the days in this month
  int kon = 0;
  int kal_dny = 0;
  std::int32_t prac_dny = 0;
  std::int64_t hodiny = 0;
  std::int32_t pocet = 0;  // running calendar-day count of the sickness
  std::int32_t pocet_pred = 0;  // the count before this item's days
  std::int32_t hod_obdobi = 0;  // hours and days in the employer's period
  std::int32_t dny_obdobi = 0;
  std::int32_t sazba = 0;   // reduced rate, ten-thousandths of a crown an hour
  std::int32_t prumer = 0;  // average hourly earnings, hundredths of a crown
  bool neplacena = false;   // an entitlement rule made the sickness unpaid
};

bool BezNaroku(TRunContext& ctx) {
  return ctx.ZVLDNP == 999 || (ctx.POKRACOVANINEMOCI && ctx.Mz().u8(kmen::NEPLACNEM) == 1);
}

void Neplacena(TRunContext& ctx, TPripad& p) {
  ctx.ZVLDNP = 999;
  ctx.Mz().set_u8(kmen::NEPLACNEM, 1);
  p.neplacena = true;
}

// The first day of the item in this month (DENZAC 33 follows the previous item).
int PrvniDen(const TRunContext& ctx) {
  if (ctx.DENZAC == 32) return 1;
  if (ctx.DENZAC == 33) return ctx.DATKONMINULE + 1;
  return ctx.DENZAC;
}

bool VstupPoPrvnimDni(TRunContext& ctx, int prvni_den) {
  TKmenVeta mz = ctx.Mz();
  const int vstup = core::MonthOrdinal(mz.u16(kmen::VSTUPR), mz.u8(kmen::VSTUPM));
  const int ted = core::MonthOrdinal(ctx.PR.u16(mzparam::ROKZPRAC), ctx.PR.u8(mzparam::MESZPRAC));
  return (vstup == ted && mz.u8(kmen::VSTUPD) > prvni_den) || vstup > ted;
}

// Step 2: who has no entitlement to sickness benefits.
void NarokNaDavky(TRunContext& ctx, TPripad& p) {
  TKmenVeta mz = ctx.Mz();
  const int code = ctx.KODODCH;
  const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  const int pp = mz.u8(kmen::PRACPOMER);
  const int spec = mz.u8(kmen::SPECPRACPOM);
  const int s0 = mz.u8(kmen::POJISTENMINMES);
  const int s1 = mz.u8(kmen::POJISTENMINMESMINUS1);
  const int s2 = mz.u8(kmen::POJISTENMINMESMINUS2);
  const int s3 = mz.u8(kmen::POJISTENMINMESMINUS3);
  const bool nepojisten = !ctx.JEPOJISTEN && !ctx.POUZESOCPOJ;
  const bool leden2025 =
      core::statutory::law_in_force(core::statutory::LawChange::kAgreementInsuranceFirstMonth, rok, mes);

  if (pp == kPracPomer::StatutarniOrgan && code == 3 && ctx.ZVLDNP == 0) ctx.ZVLDNP = 999;

  const bool kratkodoba = JeDpp(pp) || (pp < 2 && (spec == 3 || spec == 4));
  if (code == 3 && kratkodoba && ctx.ZVLDNP != 90) {
    if (leden2025 && (ctx.DENZAC == 32 || ctx.ZVLDNP == 12)) {
      ctx.ZVLDNP = 999;
    } else {
      const int predchozi = mes == 1 ? 12 : mes - 1;
      if ((ctx.ZVLDNP == 0 || ctx.ZVLDNP == mes) && nepojisten &&
          !(Pojisten(s0) && Pojisten(s1) && Pojisten(s2))) {
        ctx.ZVLDNP = 999;
      }
      if (ctx.ZVLDNP == predchozi && !(Pojisten(s0) || (Pojisten(s1) && Pojisten(s2) && Pojisten(s3)))) {
        ctx.ZVLDNP = 999;
      }
      if (ctx.ZVLDNP == 999) Neplacena(ctx, p);
    }
  }
  if (code == 3 && leden2025 && pp == kPracPomer::Dpc && spec != 3 && spec != 4 && ctx.ZVLDNP == 12) ctx.ZVLDNP = 999;

  if (code == 3 && ctx.ZVLDNP == 90) {
    if (JeDpp(pp) || pp == kPracPomer::StatutarniOrgan || spec == 3 || spec == 4) {
      ctx.ZVLDNP = 999;
    } else if (ctx.DENZAC >= 1 && ctx.DENZAC <= 31 && mz.u16(kmen::VSTUPR) != 0 &&
               kontroly::DNYODDO(mz.u16(kmen::VSTUPR), mz.u8(kmen::VSTUPM), mz.u8(kmen::VSTUPD), ctx.DENZAC, mes,
                                 rok) < 91) {
      ZAPIS_INSTRUKCE(ctx,
                      "POZOR!! Dlouhodobé OČR Zjistěte účast na NP (alespoň 90 dnů v předcházejících 4 měsících)! ");
      ZAPIS_INSTRUKCE(ctx, "        Pokud není nárok zadejte s ZVL=999");
    }
  }

  if (pp == kPracPomer::Zak || (pp == kPracPomer::StatutarniOrgan && spec == 6) ||
      (pp == kPracPomer::Pronajem && mz.u8(kmen::SRAZITPOJISTNESOC) == 0)) {
    Neplacena(ctx, p);
  }
  if (VstupPoPrvnimDni(ctx, PrvniDen(ctx))) Neplacena(ctx, p);
}

// Step 3: a new sickness, one that continues from last month, or one that
// follows the previous item directly.
void POKRACOVANI_PRACOVNI_NESCHOPNOSTI(TRunContext& ctx, TPripad& p) {
  TKmenVeta mz = ctx.Mz();
  p.hod_obdobi = 0;
  p.dny_obdobi = 0;
  p.prac_dny = 0;
  if (ctx.DENZAC >= 1 && ctx.DENZAC <= 31) {
    ctx.POKRACOVANINEMOCI = false;
    NULOVANI_HODNOT_PRO_VYPOCET_NP(ctx);
    // A sickness found without entitlement above stays so when it runs on
    // into the next month: the clearing of a new sickness must not lose it.
    if (p.neplacena) mz.set_u8(kmen::NEPLACNEM, 1);
    p.pocet = 0;
    p.PRIPAD = 2;
  } else if (ctx.DENZAC == 32) {
    ctx.POKRACOVANINEMOCI = true;
    p.pocet = mz.i16(kmen::KDNYNEMOC);
    if (mz.u8(kmen::NEPLACNEM) == 1) ctx.ZVLDNP = 999;
    p.PRIPAD = 0;
  } else if (ctx.DENZAC == 33) {
    ctx.POKRACOVANINEMOCI = false;
    ctx.DENZAC = static_cast<std::uint8_t>(ctx.DATKONMINULE + 1);
    // The previous item's count is what it left in the master record.
    p.pocet = mz.i16(kmen::KDNYNEMOC);
    p.PRIPAD = 0;
  }
}

// Step 4: employees neither insured nor only socially insured this month.
void NarokBezPojisteni(TRunContext& ctx, TPripad& p) {
  if (ctx.JEPOJISTEN || ctx.POUZESOCPOJ || ctx.POKRACOVANINEMOCI) return;
  TKmenVeta mz = ctx.Mz();
  const int pp = mz.u8(kmen::PRACPOMER);
  const int spec = mz.u8(kmen::SPECPRACPOM);
  const int s0 = mz.u8(kmen::POJISTENMINMES);
  if (spec == 3 || spec == 4 || JeDpp(pp)) {
    if (!(Pojisten(s0) && Pojisten(mz.u8(kmen::POJISTENMINMESMINUS1)) &&
          Pojisten(mz.u8(kmen::POJISTENMINMESMINUS2)))) {
      Neplacena(ctx, p);
    }
  } else if ((pp == kPracPomer::Pronajem && spec == 2 && mz.u8(kmen::SRAZITPOJISTNESOC) != 0) ||
             (pp == kPracPomer::ClenOrganu && spec == 4)) {
    const int duchod = mz.u8(kmen::DUCHODCE);
    if (duchod == 1 || duchod == 3 || duchod == 4) {
      Neplacena(ctx, p);
    } else if (s0 == 0 || (s0 == 1 && PrvniDen(ctx) > 7) || ctx.KODODCH == 3) {
      Neplacena(ctx, p);
    }
  }
}

// The day's hours of the sickness: the schedule's (none on a day whose hours
// do not count), the item's own for an hourly item.  A public holiday that
// the month's inputs marked as taken by this deviation keeps its hours
// negated in the schedule; they are still the holiday's hours.
std::int32_t HodinyDne(const TRunContext& ctx, int d) {
  if (Hodinova(ctx)) return ctx.HODODCH;
  const std::uint8_t ind = ctx.KL.u8(payrolldata::rozpd::DEN_IND, d);
  if (ind == 4) return 0;
  const std::int32_t h = ctx.KL.i16(payrolldata::rozpd::DEN_HOD, d);
  return ind == 3 && h < 0 ? -h : h;
}

// VYPOCET_TRVANI_ODCHYLKY: the days of the item one by one.
void VYPOCET_TRVANI_ODCHYLKY(TRunContext& ctx, TPripad& p) {
  TKmenVeta mz = ctx.Mz();
  const int code = ctx.KODODCH;
  const bool bez_naroku = BezNaroku(ctx);
  p.pocet_pred = p.pocet;
  for (int d = p.zac; d <= p.kon; ++d) {
    ++p.pocet;
    if (mz.u8(kmen::PRACSTAV) >= 10) continue;
    const std::int32_t h = HodinyDne(ctx, d);
    if (h <= 0) continue;
    p.hodiny += h;
    if (NemocNeboUraz(code) && p.pocet <= kDobaZamestnavatele) {
      Pricti(p.hod_obdobi, h);
      Pricti(p.dny_obdobi, 1);
    }
    Pricti(p.prac_dny, 1);
    if (ctx.KL.u8(payrolldata::rozpd::DEN_IND, d) == 3 && !bez_naroku) {
      if ((NemocNeboUraz(code) && ctx.ZVLDNP != 997) || code == 3) Pricti(ctx.MP.HODSVATEKNEMOC(), h);
    }
  }
}

// ZPRACOVANI_CELODENNI_ODCHYLKY (of this step, not of the month's inputs).
void ZPRACOVANI_CELODENNI_ODCHYLKY(TRunContext& ctx, TPripad& p) {
  TKmenVeta mz = ctx.Mz();
  const int code = ctx.KODODCH;
  const int posledni = nemoc::DnyMesice(ctx);
  if (Hodinova(ctx) && ctx.DENZAC == posledni) ctx.DENKON = 32;
  const std::uint8_t posledni_den = ctx.DENKON == posledni ? 1 : 0;
  if (NemocNeboUraz(code)) mz.set_u8(kmen::NEMPOSLDEN, posledni_den);
  if (code == 3) mz.set_u8(kmen::OCRPOSLDEN, posledni_den);

  p.hodiny = 0;
  p.zac_zadany = ctx.DENZAC;
  p.kon_zadany = ctx.DENKON;
  const TRozsah r = Rozsah(ctx.DENZAC, ctx.DENKON, posledni);
  p.zac = r.zac;
  p.kon = r.kon;
  p.kal_dny = r.dny();

  const std::int32_t drive = mz.i16(kmen::KDNYNEMOC);
  VYPOCET_TRVANI_ODCHYLKY(ctx, p);

  // Benefits from the insurer start this month when the fifteenth day of the
  // sickness falls into it; a sickness that had exactly fourteen days at the
  // end of last month starts them on this month's first day.
  if (NemocNeboUraz(code) && p.pocet > kDobaZamestnavatele && drive <= kDobaZamestnavatele) ctx.DAVKYNP = true;
  if (code == 3 && ctx.ZVLDNP != 999 && ctx.ZVLDNP != 90 && p.pocet > 9) {
    ZAPIS_INSTRUKCE(ctx, "POZOR!! OČR delší než 9 dnů! Jde o osamělého zaměstnance? Dny bez nároku zadejte s ZVL=999");
  }
  if (code == 3 && ctx.ZVLDNP == 90 && p.pocet > 90) {
    ZAPIS_INSTRUKCE(ctx, "POZOR!! Dlouhodobé OČR delší než 90 dnů! Dny bez nároku zadejte s ZVL=999");
  }
}

// SAZBA_NAHRADY_NP: the average reduced by the limits of the employer's
// compensation, in ten-thousandths of a crown an hour.
std::int32_t SAZBA_NAHRADY_NP(TRunContext& ctx, const TPripad& p) {
  const std::int64_t a = p.prumer;
  // Told whenever a day of the item lies in the employer's fourteen days: a
  // long sickness without an average must not go without compensation
  // silently because its count passed fourteen within the item.
  if (a == 0 && NemocNeboUraz(ctx.KODODCH) && p.pocet_pred < kDobaZamestnavatele && !ctx.ZPRAVACHYBIPRUMERNP) {
    ZAPIS_INSTRUKCE(ctx, "Zaměstnanci chybí průměr pro náhradu za pracovní neschopnost");
    ctx.ZPRAVACHYBIPRUMERNP = true;
  }
  if (a <= 0) return 0;
  // 90 % of the average up to the first limit, 60 % of the part up to the
  // second, 30 % of the part up to the third, nothing above it; in
  // ten-thousandths of a crown.
  const core::statutory::SickPayReductionLimits l = SickPayReductionLimits(ctx.Obdobi());
  const std::int64_t do1 = std::int64_t{l.first} * 90;
  const std::int64_t do2 = do1 + (std::int64_t{l.second} - l.first) * 60;
  const std::int64_t do3 = do2 + (std::int64_t{l.third} - l.second) * 30;
  if (a <= l.first) return static_cast<std::int32_t>(a * 90);
  if (a <= l.second) return static_cast<std::int32_t>((a - l.first) * 60 + do1);
  if (a <= l.third) return static_cast<std::int32_t>((a - l.second) * 30 + do2);
  return static_cast<std::int32_t>(do3);
}

// A compensation at pct percent of the reduced rate for the period's hours,
// rounded up from 0.51 of a crown.
std::int32_t Nahrada(const TPripad& p, int pct) {
  const std::int64_t v = std::int64_t{p.sazba} * p.hod_obdobi * pct;
  return kontroly::RoundUp(static_cast<double>(v) / 100000000.0);
}

// KONTROLA_ZUSTATKU_MATERSKE_DOVOLENE.
void KONTROLA_ZUSTATKU_MATERSKE_DOVOLENE(TRunContext& ctx, const TPripad& p) {
  TKmenVeta mz = ctx.Mz();
  const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  const int zustatek = mz.i16(kmen::ZUSTATMATDOV) - p.kal_dny;
  if (zustatek < 0) {
    mz.set_i16(kmen::ZUSTATMATDOV, 0);
    return;
  }
  mz.set_num(kmen::ZUSTATMATDOV, zustatek);
  if (zustatek == 0) {
    ZAPIS_INSTRUKCE(ctx, "Zaměstnankyně končí tento měsíc mateřskou dovolenou");
    const std::uint8_t stav = mz.u8(kmen::PRACSTAV);
    if (stav == 1 || stav == 21) mz.set_u8(kmen::PRACSTAV, static_cast<std::uint8_t>(stav - 1));
    if (ctx.PRACSTAV == 1 || ctx.PRACSTAV == 21) --ctx.PRACSTAV;
    return;
  }
  Narok(ctx, 3);
  const int dny_pristi = mes >= 12 ? 31 : kontroly::DAYS_OF_MONTH(rok, mes + 1);
  if (zustatek <= dny_pristi) {
    std::vector<std::pair<std::string, std::string>> d;
    d.emplace_back("Zůstatek MD v kal.dnech:", LS(zustatek, 6));
    const int zbyva2020 = mz.i16(kmen::DOVZUSTAT2020) - mz.i16(kmen::DOVCERPANI2020);
    if (zbyva2020 > 0) d.emplace_back("Zůstatek dnů dovolené 2020:", RS(zbyva2020 / 10.0, 6, 1));
    const std::int64_t lonska =
        std::int64_t{mz.i32(kmen::DOVZUSTPREDCHROKYHOD)} - mz.i32(kmen::DOVCERPANILONSKEHOD);
    d.emplace_back("Zůstatek hod loňské dovolené:", RS(lonska / 100.0, 6, 2));
    d.emplace_back("Zůstatek hod letošní dovolené:", RS((mz.i32(kmen::ZUSTDOVPOMDHOD) - lonska) / 100.0, 6, 2));
    d.resize(4);
    ZAPIS_INSTRUKCE(ctx, "Zaměstnankyně končí příští měsíc mateřskou dovolenou", d[0].first, d[0].second,
                    d[1].first, d[1].second, d[2].first, d[2].second, d[3].first, d[3].second);
    const std::int32_t pristi = mz.i32(kmen::NAROKDOVPOMDPRISTIROKHOD);
    if (pristi > 0) {
      const std::string rok_text = std::to_string(rok + 1);
      ZAPIS_INSTRUKCE(ctx, "POZOR !!! Zaměstnankyni vznikne nárok na dovolenou za rok " + rok_text,
                      "Nárok na dovolenou za rok " + rok_text, RS(pristi / 100.0, 6, 2));
    }
  }
  Narok(ctx, 2);
}

// Step 4 of NAHRADA_PRI_PN: maternity leave.
void Materska(TRunContext& ctx, const TPripad& p) {
  TKmenVeta mz = ctx.Mz();
  const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  if (p.zac_zadany < 32 && p.kon_zadany == 32) {
    ZAPIS_INSTRUKCE(ctx, "POZOR - Nástup na mateřskou dovolenou - vystavte Přílohu");
    ctx.KD.NASTUPMD() = 1;
    mz.set_u8(kmen::PRACSTAV, 1);
    if (p.zac_zadany == 1) mz.set_u8(kmen::SRAZITZDRAVPOJ, 3);
    mz.set_i16(kmen::ZUSTATMATDOV, 196);
    mz.set_i16(kmen::DNYNEODPRACRD, 0);
    const core::TYPDATUM od = Datum(p.zac_zadany, mes, rok);
    core::TYPDATUM konec = od;
    kontroly::PRIDEJPOCDENIND(konec, 195);
    mz.set_date(kmen::MD_OD, od);
    mz.set_date(kmen::MD_DO, konec);
    if (ctx.ZVLDNP == 999) mz.set_u8(kmen::NEPLACNEM, 1);
  } else if (p.zac_zadany < 32 && p.kon_zadany < 32) {
    mz.set_date(kmen::MD_OD, Datum(p.zac, mes, rok));
    mz.set_date(kmen::MD_DO, Datum(p.kon, mes, rok));
  }
  KONTROLA_ZUSTATKU_MATERSKE_DOVOLENE(ctx, p);
  const core::TYPDATUM md_od = mz.date(kmen::MD_OD);
  const int predchozi = core::MonthOrdinal(rok, mes) - 1;
  if (mz.u8(kmen::POHLAVI) != 0 && core::MonthOrdinal(md_od.ROK, md_od.MES) == predchozi &&
      Drive(mz.date(kmen::DATUMNARPOSLDITETE), md_od)) {
    mz.set_date(kmen::DATUMNARPOSLDITETE, core::TYPDATUM{});
  }
}

// NAHRADA_PRI_PN.
void NAHRADA_PRI_PN(TRunContext& ctx, TPripad& p) {
  TKmenVeta mz = ctx.Mz();
  TVetaNahradPriPN& n = ctx.NAHPN;
  const int code = ctx.KODODCH;
  const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  const std::uint16_t zvl = ctx.ZVLDNP;

  if (code >= 2 && !Hodinova(ctx)) {
    const bool plati = zvl <= 996 || zvl == 998;
    for (int d = p.zac; d <= p.kon; ++d) {
      const int stav = ctx.DNYMESICE(d);
      if (stav == 1 && plati) {
        Pricti(ctx.DNYVYLOUCDOBYEL, 1);
      } else if (stav == 11 || stav == 21) {
        if (plati) {
          Pricti(ctx.DNYNEMPLACPONAR, 1);
          Pricti(ctx.DNYVYLOUCDOBYEL, 1);
        } else if (code == 3 && zvl == 999) {
          Pricti(ctx.DNYVOLNAPONAROKUNADUCH, 1);
        }
      }
    }
    if (zvl == 997) Pricti(ctx.DNYPNNEVYLOUCENE, p.kal_dny);
  }
  if (BezNaroku(ctx)) {
    Pricti(ctx.DNYNEPLNEM, p.kal_dny);
    if (code == 3) {
      Pricti(ctx.MP.HODNEPLACOCR(), p.hodiny);
      Pricti(ctx.KD.NEPLOCR(), p.kal_dny);
    } else if (NemocNeboUraz(code)) {
      Pricti(ctx.MP.HODNEPLACNEM(), p.hodiny);
      Pricti(ctx.KD.NEPLNEMOC(), p.kal_dny);
    }
  }
  if (code == 1) Materska(ctx, p);

  n.set(payrolldata::nahpn::KODODCH, static_cast<std::int16_t>(ctx.TYPODCH * 1000 + code));
  n.set(payrolldata::nahpn::DENZAC, static_cast<std::uint8_t>(p.zac_zadany));
  n.set(payrolldata::nahpn::DENKON, static_cast<std::uint8_t>(p.kon_zadany));
  n.set(payrolldata::nahpn::ZVLDNP, zvl);

  const std::int32_t drive = mz.i16(kmen::KDNYNEMOC);
  if (NemocNeboUraz(code)) {
    if (drive < kDobaZamestnavatele) {
      if (drive + p.kal_dny < kDobaZamestnavatele && p.kon_zadany != 32) {
        n.set(payrolldata::nahpn::DAT21DNE, Datum(p.kon, mes, rok));
        if (zvl != 997) Pricti(ctx.KD.DNYNAHRPN(), p.kal_dny);
      } else {
        core::TYPDATUM konec = Datum(p.zac, mes, rok);
        kontroly::PRIDEJPOCDENIND(konec, static_cast<std::int16_t>(kDobaZamestnavatele - drive - 1));
        n.set(payrolldata::nahpn::DAT21DNE, konec);
        if (zvl != 999 && drive + p.kal_dny > kDobaZamestnavatele) {
          ZAPIS_INSTRUKCE(ctx, "POZOR - Zaměstnanci náleží dávky NP - vystavte Přílohu");
        }
        if (zvl != 997) Pricti(ctx.KD.DNYNAHRPN(), std::min(p.kal_dny, kDobaZamestnavatele - drive));
      }
    } else if (drive == kDobaZamestnavatele && p.kal_dny > 0 && zvl != 999 && p.PRIPAD == 0) {
      // The fourteen days ended exactly with last month: the benefits are
      // the insurer's from this month's first day, and the clerk has not
      // been told yet.
      ZAPIS_INSTRUKCE(ctx, "POZOR - Zaměstnanci náleží dávky NP - vystavte Přílohu");
    }
  }

  PrictiMz(mz, kmen::KDNYNEMOC, p.kal_dny);
  PrictiMz(mz, kmen::PDNYNEMOC, p.prac_dny);
  n.set(payrolldata::nahpn::DNYKAL, mz.i16(kmen::KDNYNEMOC));
  n.set(payrolldata::nahpn::DNYKALMES, static_cast<std::uint8_t>(p.kal_dny));
  n.set(payrolldata::nahpn::DNYPRACMES, static_cast<std::uint8_t>(std::clamp<std::int32_t>(p.prac_dny, 0, 255)));
  n.set(payrolldata::nahpn::HODNEMOCI, checked_narrow<std::int32_t>(p.hodiny, [](std::int64_t v) {
    return "Přetečení hodin nemoci: " + std::to_string(v);
  }));
  n.set(payrolldata::nahpn::DNYPRAC, static_cast<std::int16_t>(mz.u16(kmen::PDNYNEMOC)));
  n.set(payrolldata::nahpn::REDPRUMNP, p.sazba);

  const bool placena = zvl == 0 || zvl == 42;
  const bool vypocitat = placena || zvl == 998;
  if (NemocNeboUraz(code)) {
    n.set(payrolldata::nahpn::HODNAHR, p.hod_obdobi);
    n.set(payrolldata::nahpn::DNYNAHR, static_cast<std::uint8_t>(p.dny_obdobi));
    n.set(payrolldata::nahpn::PROCZAK, 60);
    if (vypocitat) {
      const std::int32_t zak = Nahrada(p, 60);
      n.set(payrolldata::nahpn::NAHRADAZAK, zak);
      if (placena) n.set(payrolldata::nahpn::NAHRADAVYPLAC, zak);
    }
    n.set(payrolldata::nahpn::KODM, static_cast<char>(86));
    if (n.i32(payrolldata::nahpn::NAHRADAVYPLAC) > 0) Pricti(ctx.MP.HODPLACNAHRPN(), p.hod_obdobi);
    n.set(payrolldata::nahpn::NAHRADACELK, n.i32(payrolldata::nahpn::NAHRADAZAK));
  }
  n.set(payrolldata::nahpn::PRIPAD, p.PRIPAD);
  ZAPIS_VETY_NAHRAD(ctx, p.prumer);
  Pricti(ctx.MP.NAHRADAPN(), n.i32(payrolldata::nahpn::NAHRADAVYPLAC));

  // The part above the statutory sixty percent that the company pays on top.
  int procento = 0;
  if (code == 6) procento = ctx.PR.num(mzparam::PROCNIZNAHRKAR);
  if (code == 2 || code == 4 || code == 5) procento = ctx.PR.num(mzparam::PROCVYSNAHRPN);
  if (p.hod_obdobi > 0 && procento > 60 && vypocitat) {
    n.set(payrolldata::nahpn::PROCVYS, static_cast<std::uint8_t>(procento));
    const std::int32_t vys = Nahrada(p, procento);
    n.set(payrolldata::nahpn::NAHRADAVYS, vys);
    if (vys > n.i32(payrolldata::nahpn::NAHRADAZAK)) {
      const std::int32_t rozdil = vys - n.i32(payrolldata::nahpn::NAHRADAZAK);
      n.set(payrolldata::nahpn::NAHRADACELK, rozdil);
      n.set(payrolldata::nahpn::NAHRADAVYPLAC, placena ? rozdil : 0);
      n.set(payrolldata::nahpn::KODM, static_cast<char>(51));
      n.set(payrolldata::nahpn::PRIPAD, 0);
      ZAPIS_VETY_NAHRAD(ctx, p.prumer);
      Pricti(ctx.MP.M(51), n.i32(payrolldata::nahpn::NAHRADAVYPLAC));
    }
  }

  ctx.DATKONMINULE = static_cast<std::uint8_t>(p.kon_zadany);
  mz.set_u8(kmen::KODNEMOCI, static_cast<std::uint8_t>(code));
  ctx.MP.SAZBANP() = p.sazba;
}

}  // namespace

void PRACOVNI_NESCHOPNOST_JMHZ(TRunContext& ctx) {
  PRESUN_MESICNICH_VSTUPU_DO_PRACOVNICH_PROMENNYCH(ctx);
  if (!JeNemoc(ctx)) return;
  DenHodinove(ctx);
  const int posledni = nemoc::DnyMesice(ctx);
  int kon_zadany = ctx.DENKON;
  if (Hodinova(ctx) && ctx.DENZAC == posledni) kon_zadany = 32;
  const int code = ctx.KODODCH;
  if (!Hodinova(ctx) && code >= 2) {
    TKmenVeta mz = ctx.Mz();
    const std::uint16_t zvl = ctx.ZVLDNP;
    const bool plati = zvl < 997 || zvl == 998;
    const TRozsah r = Rozsah(PrvniDen(ctx), ctx.DENKON, posledni);
    for (int d = r.zac; d <= r.kon; ++d) {
      const int stav = ctx.DNYMESICE(d);
      if (stav == 1 && plati) {
        PrictiMz(mz, code == 3 ? kmen::OCRVYLOUC : kmen::NEMOCVYLOUC, 1);
      } else if (stav == 11 || stav == 21) {
        if (plati) PrictiMz(mz, code == 3 ? kmen::OCRPONAR : kmen::NEMOCPONAR, 1);
        else if (code == 3 && zvl == 999) PrictiMz(mz, kmen::OCRPONARNEPL, 1);
      }
    }
  }
  ctx.DATKONMINULE = static_cast<std::uint8_t>(kon_zadany);
}

void VYPOCET_PRACOVNI_NESCHOPNOSTI(TRunContext& ctx) {
  if (ctx.K == 1) ctx.ZPRAVACHYBIPRUMERNP = false;
  TPripad p;
  PRESUN_MESICNICH_VSTUPU_DO_PRACOVNICH_PROMENNYCH(ctx);
  ctx.NAHPN.Clear();
  if (!JeNemoc(ctx)) return;
  if (ctx.KODODCH == 3 && ctx.ZVLDNP == 90) ctx.NAHPN.set(payrolldata::nahpn::ZVLDNP, 90);
  DenHodinove(ctx);

  NarokNaDavky(ctx, p);
  POKRACOVANI_PRACOVNI_NESCHOPNOSTI(ctx, p);
  NarokBezPojisteni(ctx, p);
  ZPRACOVANI_CELODENNI_ODCHYLKY(ctx, p);
  if (VstupPoPrvnimDni(ctx, p.zac)) Pricti(ctx.VOLNOPREDVSTUPEM, p.kal_dny);
  p.prumer = ctx.Mz().i32(kmen::PRUMZP);
  p.sazba = SAZBA_NAHRADY_NP(ctx, p);
  NAHRADA_PRI_PN(ctx, p);
}

}  // namespace pel::vypoc
