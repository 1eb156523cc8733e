// Payments at the end of an employment (severance, the twelve-month
// compensation, the payment on leaving for retirement), meal vouchers and
// the meal allowance of the month, and the notes on the age of the children
// claimed for the tax advantage.
#include <algorithm>

#include "core/dates/S_DATE.h"
#include "kontroly/base/U_MZPFLB.h"
#include "vypoc/constants/U_MZCONS.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_outputs/outputs_common.h"
#include "vypoc/steps_outputs/steps_outputs.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {

using namespace outputs;

namespace {

namespace sr = master::sleva_row;

// Shared by ODSTUPNE and ODSTUPNE12, which both stop before changing any amount when PRUMZP is 0.
constexpr const char* kBezPrumeruOdstupne =
    "POZOR - Zaměstnanec nemá průměr pro výpočet odstupného. Odstupné nebylo vypočteno";

bool SeRozvrhem(const TKmenVeta& mz) {
  const int kat = mz.u8(kmen::KATZPRAC);
  return SRozvrhem(kat);
}

// Without the quarter's weekly hours the monthly average is 0 and the
// payment would silently be nothing: the clerk is told to enter them.
void KontrolaUvazkuCtvrtleti(TRunContext& ctx, const TKmenVeta& mz) {
  // This only warns. The caller carries on, so the months of severance are still counted even
  // where the amount comes out as 0.
  if (mz.i32(kmen::TPD_Q) <= 0) {
    ZAPIS_INSTRUKCE(ctx, "POZOR - Zaměstnanec nemá týdenní úvazek čtvrtletí, odstupné (náhrada) je 0",
                    "Zkontrolujte údaj TPD_Q");
  }
}

// Packs a date as yyyymmdd so that plain integers compare in date order. Adding 10000 moves it a
// year and 600 six months; a month above 12 that results is no real date but still compares
// correctly within the year.
int Datum(int year, int month, int day) { return year * 10000 + month * 100 + day; }

// Severance class by the length of the employment: 1 under a year, 2 under
// two years, else 3; a previous employment that ended shortly before
// counts in.
int TridaOdstupneho(const TKmenVeta& mz) {
  const int nd = mz.u8(kmen::NASTUPD), nm = mz.u8(kmen::NASTUPM), nr = mz.u16(kmen::NASTUPR);
  const int vd = mz.u8(kmen::VYSTUPD), vm = mz.u8(kmen::VYSTUPM), vr = mz.u16(kmen::VYSTUPR);
  const int nastup = Datum(nr, nm, nd);
  const int vystup = Datum(vr, vm, vd);
  // A start on 20230701 with an end on 20240630 is class 1, as the end is below 20240701; an end
  // on 20240701 itself is already class 2.
  int v = vystup < nastup + 10000 ? 1 : vystup < nastup + 20000 ? 2 : 3;
  const int pr = mz.u16(kmen::PREDVYSTR);
  // Class 3 cannot rise further, and a zero year means no previous employment is recorded.
  if (v < 3 && pr != 0) {
    const int pd = mz.u8(kmen::PREDVYSTD), pm = mz.u8(kmen::PREDVYSTM);
    // The new employment must start less than six months after the previous one ended. After an
    // end on 20240315 the limit is 20240915, so a start on the 14th counts and one on the 15th
    // does not.
    const bool tentyz_rok = pr == nr && nastup < Datum(pr, pm, pd) + 600;
    // The same six months across a year's end, compared as month and day. An end on 20 October
    // gives (10 + 6) % 12 = 4, so the start must come before 20 April. An end in June or earlier
    // has its limit in its own year and is excluded.
    const bool pristi_rok = nr == pr + 1 && pm > 6 && nm * 100 + nd < ((pm + 6) % 12) * 100 + pd;
    if (tentyz_rok || pristi_rok) {
      const int dny_pred = kontroly::DNY_OD_DO(mz.u16(kmen::PREDNASTR), mz.u8(kmen::PREDNASTM),
                                               mz.u8(kmen::PREDNASTD), pr, pm, pd);
      const int dny = kontroly::DNY_OD_DO(nr, nm, nd, vr, vm, vd);
      // Combined length in years of 365 days, capped at class 3. Counts of 200 and 166 days give
      // 364 / 365 + 1 = 1, while 200 and 167 give 2.
      v = std::min(3, (dny_pred + dny - 2) / 365 + 1);
    }
  }
  return v;
}

// Ended on the last day before the severance of twelve months came into
// force: the old rules paid it already.
bool SkutVystup31Kvetna2025(const TKmenVeta& mz) {
  const core::TYPDATUM d = mz.date(kmen::SKUTVYSTUP);
  const core::statutory::YearMonth od =
      core::statutory::law_change_from(core::statutory::LawChange::kSeveranceOfTwelveMonths);
  // The day before the law's first month is derived from the law table, so it follows any change
  // there. A start in January steps back to December of the previous year.
  const int rok = od.month == 1 ? od.year - 1 : od.year;
  const int mes = od.month == 1 ? 12 : od.month - 1;
  return d.ROK == rok && d.MES == mes && d.DEN == core::DaysInMonthOfYear(rok, mes);
}

}  // namespace

// Pays as many average months as the parameters set for the class of employment length. Employees
// without a schedule leave without a note.
void ODSTUPNE(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  if (!SeRozvrhem(mz)) return;
  if (mz.i32(kmen::PRUMZP) == 0) {
    ZAPIS_INSTRUKCE(ctx, kBezPrumeruOdstupne);
    return;
  }
  KontrolaUvazkuCtvrtleti(ctx, mz);
  const int v = TridaOdstupneho(mz);
  const char* pole = v == 1 ? "POCMESODSTUPNE1" : v == 2 ? "POCMESODSTUPNE2" : "POCMESODSTUPNE3";
  const std::int32_t w = ctx.PR.num(pole);
  // The monthly average is rounded to crowns first and then multiplied, whereas ODSTUPNE12 rounds
  // after multiplying. Changing the order can shift the amount by some crowns.
  Add(ctx.MP.ODSTUPNE(), std::int64_t{R(MesicniPrumer(mz))} * w, "ODSTUPNE");
  Add(ctx.PD.POCMESODSTUP(), w, "PD.POCMESODSTUP");
}

void ODSTUPNE12(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  const int duvod = mz.u8(kmen::DUVVYSTUPU);
  // This return comes before the check of the average, so those it excludes get no warning about a
  // missing one.
  if ((SkutVystup31Kvetna2025(mz) && duvod == 6) || !SeRozvrhem(mz)) return;
  if (mz.i32(kmen::PRUMZP) == 0) {
    ZAPIS_INSTRUKCE(ctx, kBezPrumeruOdstupne);
    return;
  }
  KontrolaUvazkuCtvrtleti(ctx, mz);
  const std::int32_t castka = R(MesicniPrumer(mz) * 12.0);
  Add(ctx.MP.ODSTUPNE(), castka, "ODSTUPNE");
  Add(ctx.PD.POCMESODSTUP(), 12, "PD.POCMESODSTUP");
  const bool od_cervna_2025 =
      core::statutory::law_in_force(core::statutory::LawChange::kSeveranceOfTwelveMonths, ctx.PR.u16(mzparam::ROKZPRAC),
                                    ctx.PR.u8(mzparam::MESZPRAC));
  // For these two reasons the amount is also recorded in NAHR52DZP, which is set and not added to.
  // An exit on the last day under the old rules leaves it 0 and suppresses the note.
  if (od_cervna_2025 && (duvod == 17 || duvod == 22)) {
    ctx.MP.NAHR52DZP() = SkutVystup31Kvetna2025(mz) ? 0 : castka;
    if (ctx.MP.NAHR52DZP() != 0) {
      ZAPIS_INSTRUKCE(ctx, "Zaměstnanci byla vyplacena náhrada při skončení PP dle §52d)", "Náhrada činí",
                      kontroly::LS(ctx.MP.NAHR52DZP(), 9));
    }
  }
}

// Pays two average months. Unlike the severance steps it does not ask whether the employee has a
// schedule.
void ODCHODNE(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  const std::int32_t prumzp = mz.i32(kmen::PRUMZP);
  if (prumzp == 0) {
    ZAPIS_INSTRUKCE(ctx, "POZOR - Zaměstnanec nemá průměr pro výpočet náhrady při skončení PP",
                    "Náhrada nebyla vypočtena");
    return;
  }
  if (core::statutory::law_in_force(core::statutory::LawChange::kSeveranceByWeeklyHours, ctx.PR.u16(mzparam::ROKZPRAC),
                                    ctx.PR.u8(mzparam::MESZPRAC))) {
    // The newer rule takes the weekly hours from SKUTUVAZEK in hundredths, so TPD_Q is not checked
    // on this path. An average of 20000 and 4000 hours give 200 * 40 * 4.348 = 34784, paid twice
    // as 69568.
    const std::int32_t m = R(prumzp / 100.0 * (mz.i16(kmen::SKUTUVAZEK) / 100.0) * 4.348);
    Add(ctx.MP.NAHRPREKORG(), 2 * std::int64_t{m}, "NAHRPREKORG");
    return;
  }
  KontrolaUvazkuCtvrtleti(ctx, mz);
  const std::int32_t m = R(MesicniPrumer(mz));
  // On the older path the same amount goes into both fields; the newer one above fills NAHRPREKORG
  // alone.
  Add(ctx.MP.ODCHODNE10(), 2 * std::int64_t{m}, "ODCHODNE10");
  Add(ctx.MP.NAHRPREKORG(), 2 * std::int64_t{m}, "NAHRPREKORG");
}

// Handles vouchers, the flat meal allowance and the totals collected in SUMASTRAVPAUSAL one after
// another; each part runs on its own condition.
void SRAZKAZASTRAVENKY(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  const std::int64_t dny = ctx.PD.POCETODPRDNU();
  const std::int64_t cesty = ctx.PD.CESTAAVOLNO();
  std::int64_t pocet = 0;

  const std::int64_t hodnota = mz.u16(kmen::HODNSTRAVENKY);
  if (hodnota != 0 && cesty < dny) {
    // With 20 days worked, 2 of them in CESTAAVOLNO, and a voucher of 11000 hundredths, the value
    // is 18 * 110 = 1980 crowns.
    ctx.STRAVENKY = R(static_cast<double>((dny - cesty) * hodnota) / 100.0);
    pocet = dny - cesty;
  }

  const std::int64_t pausal = mz.u16(kmen::STRAVENKOVYPAUSAL);
  if (pausal != 0) {
    // The allowance leaves out the days in ODPRDNYPRESCAS, which the vouchers above still count.
    const std::int64_t d = dny - ctx.ODPRDNYPRESCAS;
    if (cesty < d) {
      const std::int64_t castka = (d - cesty) * pausal;  // hundredths of a crown
      const std::int64_t max_den = MAXSTRAVPAUSAL(ctx.Obdobi());
      if (max_den < pausal) {
        // Each side is cut to whole crowns before subtracting. At 13000 a day against a limit of
        // 12000, 18 days give 2340 - 2160 = 180 over the limit.
        const std::int64_t nad = castka / 100 - (max_den * (d - cesty)) / 100;
        Add(mp.STRAVNENADLIMIT(), nad, "STRAVNENADLIMIT");
        Add(mp.ZVYSZAKLDAN(), nad, "ZVYSZAKLDAN");
        // The insurance bases grow by the running total above the limit, as
        // the wage steps that collect it expect.
        Add(ctx.ZVYSENISP, mp.STRAVNENADLIMIT(), "ZVYSENISP");
        Add(ctx.ZVYSENIZP, mp.STRAVNENADLIMIT(), "ZVYSENIZP");
      }
      Add(mp.PRIPLSTRAVNE(), castka / 100, "PRIPLSTRAVNE");
      // Replaces the voucher count, so with both benefits the days of the allowance end up in
      // POCETSTRAVENEK.
      pocet = d - cesty;
      Add(ctx.PD.DNYSTRAVNE(), pocet, "PD.DNYSTRAVNE");
    }
  }

  if (ctx.SUMASTRAVPAUSAL >= 1) {
    // The first total is in crowns, the limit in hundredths: 2500 against 216050 leaves 2500 -
    // 2160 = 340.
    const std::int64_t rozdil = std::int64_t{ctx.SUMASTRAVPAUSAL} - ctx.SUMAMAXSTRAVPAUSAL / 100;
    if (rozdil >= 1) {
      Add(mp.ZVYSZAKLDAN(), rozdil, "ZVYSZAKLDAN");
      Add(mp.ZVYSZAKLPOJ(), rozdil, "ZVYSZAKLPOJ");
      Add(mp.STRAVNENADLIMIT(), rozdil, "STRAVNENADLIMIT");
    }
  }
  // Cleared first so that the count is replaced; Add is used for its check of the width.
  ctx.POCETSTRAVENEK = 0;
  Add(ctx.POCETSTRAVENEK, pocet, "POCETSTRAVENEK");
}

void KONTROLA_VEKU_DITETE(TRunContext& ctx, std::uint8_t dite) {
  TKmenVeta mz = ctx.Mz();
  auto pole = [dite](const master::Field& f) { return master::Member(kmen::SLEVANADETI, dite, f); };
  const std::string jmeno = kontroly::RTRIM(kontroly::LTRIM(Odkodovany(mz.text_bytes(pole(sr::KRESTNI))))) + " " +
                            kontroly::RTRIM(kontroly::LTRIM(Odkodovany(mz.text_bytes(pole(sr::PRIJMENI)))));
  const std::string rc1 = Odkodovany(mz.text_bytes(pole(sr::RODCIS1)));
  const std::string rodne_cislo = rc1 + "/" + Odkodovany(mz.text_bytes(pole(sr::RODCIS2)));
  const int y = ctx.PR.u16(mzparam::ROKZPRAC);
  const int m = ctx.PR.u8(mzparam::MESZPRAC);
  const kontroly::BirthNumberDate nar = kontroly::RODNECISLOSTR(rc1, y);
  const std::string stitek = "Rodné číslo: ";

  // A claim ending in the processed month gets the closing notes further down; any other claim is
  // just watched for the 18th birthday.
  const bool konci = mz.u16(pole(sr::DOROK)) == y && mz.u8(pole(sr::DOMES)) == m;
  if (!konci) {
    // A row without a birth number has no age to watch.
    if (rc1.empty()) return;
    if (nar.year == y - 18) {
      if (nar.month == m) ZAPIS_INSTRUKCE(ctx, "Dítě " + jmeno + " dosáhlo tento měsíc 18 let", stitek, rodne_cislo);
      // December is left out because the next month lies in another year, which the test below
      // covers.
      if (m < 12 && nar.month == m + 1) {
        ZAPIS_INSTRUKCE(ctx, "Dítě " + jmeno + " dosáhne příští měsíc 18 let", stitek, rodne_cislo);
      }
    }
    // In December 2025 a child born in January 2008 matches 2025 - 17 and turns 18 the next month.
    if (m == 12 && nar.year == y - 17 && nar.month == 1) {
      ZAPIS_INSTRUKCE(ctx, "Dítě " + jmeno + " dosáhne příští měsíc 18 let", stitek, rodne_cislo);
    }
    return;
  }
  // The month picks the element of MESVYSEDANZVYH, so it must be valid before the read.
  if (m < 1 || m > 12) return;
  const char poradi = static_cast<char>(mz.u8(pole(sr::MESVYSEDANZVYH), m));
  if (poradi != '1' && poradi != '2' && poradi != '3') return;
  ZAPIS_INSTRUKCE(ctx, "Končí daňové zvýhodnění na dítě " + jmeno, stitek, rodne_cislo);
  // The end of a claim in order '1' or '2' can affect the other children's amounts; order '3' gets
  // no such reminder.
  if (poradi == '1' || poradi == '2') ZAPIS_INSTRUKCE(ctx, "Zkontrolujte výši daňového zvýhodnění u ostatních dětí");
}

}  // namespace pel::vypoc
