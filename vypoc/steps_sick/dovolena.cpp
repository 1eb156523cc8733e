// The yearly holiday account of one employee: the month's worked and
// not-worked hours for the entitlement, holiday drawn beyond what is left
// turned into unpaid leave (and back when the entitlement grows), the
// holiday pay at the average earnings, the compensation for holiday not taken
// at the exit, the over-drawn holiday at the exit and the year's end, and the
// balance left.

#include <algorithm>
#include <string>

#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/files/Kalendar.h"
#include "vypoc/context/TRunContext.h"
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

namespace {

using nemoc::CastkaZaHodiny;
using nemoc::Hodiny;
using nemoc::Narok;

// The sums here are built in 64 bits and stored in 32-bit fields; co names the quantity in the
// message for a value that does not fit.
std::int32_t Narrow32(std::int64_t v, const char* co) {
  return checked_narrow<std::int32_t>(v, [co](std::int64_t x) {
    return std::string("Přetečení ") + co + ": " + std::to_string(x);
  });
}

// The year's entitlement without the additional holiday, as the exit and
// the year's end compare the holiday drawn with it.
std::int64_t NarokBezDodatkove(const TKmenVeta& mz) {
  // Only the first operand is widened; that is enough to carry the whole sum in 64 bits.
  const std::int64_t n = std::int64_t{mz.i32(kmen::DOVNAROKHOD)} + mz.i32(kmen::DOVUPRAVAHOD) +
                         mz.i32(kmen::DOVPREVODHOD) - mz.i32(kmen::DOVKRACABSENCEHOD);
  // A reduction larger than the entitlement counts as no entitlement, so a comparison with the
  // hours drawn never starts from a negative number.
  return std::max<std::int64_t>(0, n);
}

// NAHRADA_MZDY_ZA_DOVOLENOU and NAHRADA_MZDY_ZA_DOVOLENOU_2020: hours at the
// average earnings.
std::int32_t NAHRADA_MZDY_ZA_DOVOLENOU(TRunContext& ctx, std::int64_t hodiny) {
  // Hours are in hundredths and the average in hundredths of a crown, so 800 (8 hours) at 25000
  // (250.00) gives 800 * 25000 / 10000 = 2000 crowns. A zero average only raises the instruction;
  // the amount is then 0.
  const std::int32_t prumer = ctx.Mz().i32(kmen::PRUMZP);
  if (prumer == 0) ZAPIS_INSTRUKCE(ctx, "POZOR - Zaměstnanec nemá průměr pro dovolenou");
  return CastkaZaHodiny(hodiny, prumer);
}

// NAHRADA_MZDY_ZA_PRECERPANOU_DOVOLENOU: the over-drawn hours priced from the
// latest months of holiday backwards, each at what it was paid.
std::int32_t NAHRADA_MZDY_ZA_PRECERPANOU_DOVOLENOU(TRunContext& ctx, std::int64_t hodiny) {
  // The month also indexes the holiday history, so it is held within 1 to 12.
  const int mes = std::clamp<int>(ctx.PR.u8(mzparam::MESZPRAC), 1, 12);
  std::int64_t zbyva = hodiny;
  std::int64_t castka = 0;
  for (int m = mes; m >= 1 && zbyva > 0; --m) {
    // The month being calculated is read from its own totals, earlier months from the stored
    // history. The current month's pay must therefore already be in NAHRDOVOLENA when this runs.
    const std::int64_t h = m == mes ? ctx.MP.DOVOLENA() : ctx.Dov().i16(payrolldata::dovol::POCHOD, m);
    const std::int64_t nahrada = m == mes ? ctx.MP.NAHRDOVOLENA() : ctx.Dov().i32(payrolldata::dovol::NAHRADA, m);
    if (h <= 0) continue;
    // A month that fits entirely into the remaining hours is taken with the exact amount paid,
    // without going through a rounded rate.
    if (h <= zbyva) {
      castka += nahrada;
      zbyva -= h;
    } else {
      // Only part of this month is needed, so its hourly rate is derived first. With 4000 crowns
      // paid for 1600 (16 hours) the rate is 4000 / 1600 * 10000 = 25000, and 400 remaining hours
      // then cost 1000 crowns.
      const std::int32_t sazba = ROUNDORIG(static_cast<double>(nahrada) / static_cast<double>(h) * 10000.0);
      castka += CastkaZaHodiny(zbyva, sazba);
      zbyva = 0;
    }
  }
  return Narrow32(castka, "náhrady za přečerpanou dovolenou");
}

// The instruction about unexcused absence without a reduction of holiday.
void ZpravaAbsence(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  static constexpr const char* kText = "UPOZORNĚNÍ! Zaměstnanec má neomluvenou absenci a není zadáno krácení dovolené";
  const std::int32_t absence = mz.i32(kmen::DOVABSENCEHOD);
  const bool zadano = mz.i32(kmen::DOVKRACABSENCEHOD) != 0;
  // For these employments any absence without an entered reduction is reported, with the note that
  // the reduction cannot be determined; the computed one is not consulted.
  if (kontroly::JeDohoda(mz.u8(kmen::PRACPOMER))) {
    if (absence > 0 && !zadano) {
      ZAPIS_INSTRUKCE(ctx, kText, "Počet hodin absence:", Hodiny(absence), "Krácení nelze stanovit", "");
    }
    return;
  }
  const std::int64_t narok =
      std::int64_t{mz.i32(kmen::DOVNAROKHOD)} + mz.i32(kmen::DOVUPRAVAHOD) + mz.i32(kmen::DOVPREVODHOD);
  const std::int32_t vypoctene = mz.i32(kmen::DOVKRACABSENCEHODVYP);
  // Absence shorter than one daily workload stays unreported: with DENNIUVAZ at 800, 799 is silent
  // and 800 is not. The parameter must be on, and there must be both an entitlement and a computed
  // reduction to show.
  if (absence >= mz.i16(kmen::DENNIUVAZ) && narok > 0 && ctx.PR.num(mzparam::DOVKRATITZAABSENCI) == 1 && !zadano &&
      vypoctene > 0) {
    ZAPIS_INSTRUKCE(ctx, kText, "Počet hodin absence:", Hodiny(absence), "Vypočtené krácení", Hodiny(vypoctene));
  }
}

// NAHRADA_MZDY_ZA_NEVYBRANOU_DOVOLENOU_ZA_ROK2020.
void NAHRADA_MZDY_ZA_NEVYBRANOU_DOVOLENOU_ZA_ROK2020(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  const std::int32_t dny = mz.i16(kmen::DOVZUSTAT2020) - mz.i16(kmen::DOVCERPANI2020);  // tenths of a day
  // Holiday carried over on an exit in the processed year is only announced. Returning here leaves
  // the drawn counter alone, so the days stay in the account.
  if (mz.u8(kmen::PREVDOV) == 1 && mz.u16(kmen::VYSTUPR) == ctx.PR.u16(mzparam::ROKZPRAC)) {
    ZAPIS_INSTRUKCE(ctx, "Zaměstnanci se převede nevyčerpaná dovolená z roku 2020", "Počet dnů dovolené:",
                    RS(dny / 10.0, 0, 1));
    return;
  }
  ctx.PD.DNYPROPLDOV() = static_cast<std::int16_t>(dny);
  const std::int32_t denni = mz.i16(kmen::DENNIUVAZ);
  if (denni != 0) {
    // Tenths of a day become hundredths of an hour: 25 tenths at a daily workload of 800 give 2.5
    // * 800 = 2000, that is 20 hours.
    const std::int32_t hodiny = ROUNDORIG(dny / 10.0 * denni);
    const std::int32_t a = NAHRADA_MZDY_ZA_DOVOLENOU(ctx, hodiny);
    nemoc::Pricti(mp.NAHRNEVYBRDOV(), a);
    nemoc::Pricti(mp.HODNEVYBRDOV(), hodiny);
    nemoc::Pricti(mp.NAHRLONSKADOV(), a);
    ZAPIS_INSTRUKCE(ctx, "Prac.byla proplacena náhrada za nevyčerpanou dov. za rok 2020",
                    "Počet dnů proplacené dovolené:", RS(dny / 10.0, 0, 1), "Vyplacená náhrada mzdy:", LS(a, 0));
  } else {
    ZAPIS_INSTRUKCE(ctx,
                    "POZOR - Chybí den.úvazek pro nevyčerpanou dovolenou za loňský rok Doplňte na obr. Dovolená",
                    "Náhrada nebyla vypočtena", "");
  }
  mz.set_i16(kmen::DOVCERPANI2020, mz.i16(kmen::DOVZUSTAT2020));
}

// NAHRADA_MZDY_ZA_NEVYBRANOU_DOVOLENOU_ZA_MIN_ROK.
void NAHRADA_MZDY_ZA_NEVYBRANOU_DOVOLENOU_ZA_MIN_ROK(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  const std::int64_t hodiny =
      std::int64_t{mz.i32(kmen::DOVZUSTPREDCHROKYHOD)} - mz.i32(kmen::DOVCERPANILONSKEHOD);
  // As with the 2020 days, a carry-over pays nothing and keeps the balance open.
  if (mz.u8(kmen::PREVDOV) == 1 && mz.u16(kmen::VYSTUPR) == ctx.PR.u16(mzparam::ROKZPRAC)) {
    ZAPIS_INSTRUKCE(ctx, "Zaměstnanci se převede nevyčerpaná dovolená z loňského roku",
                    "Počet hodin loňské dovolené:", Hodiny(hodiny));
    return;
  }
  const std::int32_t a = NAHRADA_MZDY_ZA_DOVOLENOU(ctx, hodiny);
  // The same amount enters two totals: the pay for holiday not taken, and the pay for last year's
  // holiday.
  nemoc::Pricti(mp.NAHRNEVYBRDOV(), a);
  nemoc::Pricti(mp.HODNEVYBRDOV(), hodiny);
  nemoc::Pricti(mp.NAHRLONSKADOV(), a);
  ZAPIS_INSTRUKCE(ctx, "Prac.byla proplacena náhrada za nevyčerpanou dov. za minulý rok",
                  "Počet hodin proplacené dovolené:", Hodiny(hodiny), "Vyplacená náhrada mzdy:", LS(a, 0));
  // Drawn now equals the balance, so the exit step's test no longer holds for these hours and they
  // cancel out in the closing balance.
  mz.set_i32(kmen::DOVCERPANILONSKEHOD, mz.i32(kmen::DOVZUSTPREDCHROKYHOD));
}

// OSETRENI_DOVOLENE_NA_KONCI_ROKU: over-drawn holiday is only reported.
void OSETRENI_DOVOLENE_NA_KONCI_ROKU(TRunContext& ctx, std::int64_t cerpano) {
  TKmenVeta mz = ctx.Mz();
  // Additional holiday is taken as drawn first, because the entitlement compared below leaves it
  // out. With 18000 drawn and 4000 additional, 14000 is compared.
  cerpano = std::max<std::int64_t>(0, cerpano - mz.i32(kmen::DOVDODATKOVAHOD));
  ZpravaAbsence(ctx);
  const std::int64_t narok = NarokBezDodatkove(mz);
  if (cerpano - narok >= 1) {
    const std::int32_t castka = NAHRADA_MZDY_ZA_PRECERPANOU_DOVOLENOU(ctx, cerpano - narok);
    // An over-draw worth less than one crown produces no instruction.
    if (castka >= 1) {
      ZAPIS_INSTRUKCE(ctx, "Přečerpaná dovolená na konci roku-proveďte srážku", "Počet hodin přečerpané dovolené:",
                      Hodiny(cerpano - narok), "Náhrada za přečerpanou dov :", LS(castka, 0));
    }
  }
}

// OSETRENI_DOVOLENE_PRI_VYSTUPU_ZE_ZAMESTNANI.
void OSETRENI_DOVOLENE_PRI_VYSTUPU_ZE_ZAMESTNANI(TRunContext& ctx, std::int64_t cerpano) {
  TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  const int duvod = mz.u8(kmen::DUVVYSTUPU);
  // Reason 12 rules out a carry-over. This has to precede the payout steps below, which choose
  // between paying and carrying over by PREVDOV.
  if (duvod == 12) mz.set_u8(kmen::PREVDOV, 0);
  const std::int32_t dodatkova = mz.i32(kmen::DOVDODATKOVAHOD);
  // When the additional holiday covers everything drawn, its field is cut to the hours used: 4000
  // additional and 3000 drawn leave 3000 in the field and 0 to compare. The unused 1000 thus drops
  // out of the closing balance.
  if (dodatkova >= cerpano) {
    mz.set_i32(kmen::DOVDODATKOVAHOD, Narrow32(cerpano, "DOVDODATKOVAHOD"));
    cerpano = 0;
  } else {
    cerpano -= dodatkova;
  }

  if (mz.i16(kmen::DOVCERPANI2020) < mz.i16(kmen::DOVZUSTAT2020)) NAHRADA_MZDY_ZA_NEVYBRANOU_DOVOLENOU_ZA_ROK2020(ctx);
  if (mz.i32(kmen::DOVZUSTPREDCHROKYHOD) > mz.i32(kmen::DOVCERPANILONSKEHOD)) {
    NAHRADA_MZDY_ZA_NEVYBRANOU_DOVOLENOU_ZA_MIN_ROK(ctx);
  }
  ZpravaAbsence(ctx);

  const std::int64_t narok = NarokBezDodatkove(mz);
  if (cerpano < narok) {
    const std::int64_t nevybrano = narok - cerpano;
    if (mz.u8(kmen::PREVDOV) == 1) {
      ZAPIS_INSTRUKCE(ctx, "Zaměstnanec má nárok na poměr.část dovolené", "Počet hodin převáděné dovolené:",
                      Hodiny(nevybrano));
    } else {
      const std::int32_t a = NAHRADA_MZDY_ZA_DOVOLENOU(ctx, nevybrano);
      nemoc::Pricti(mp.NAHRNEVYBRDOV(), a);
      nemoc::Pricti(mp.HODNEVYBRDOV(), nevybrano);
      std::string d3;
      std::string k3;
      // HODDOVPREV holds what the month's own holiday has not used up, since VYPOCET_DOVOLENE
      // subtracts that part before the exit step.
      if (ctx.HODDOVPREV != 0) {
        const std::int32_t prevod = CastkaZaHodiny(ctx.HODDOVPREV, mz.i32(kmen::PRUMZP));
        nemoc::Pricti(mp.NAHRPREVDOV(), prevod);
        d3 = "Náhrada za převed. dovolenou:";
        k3 = LS(prevod, 0);
      }
      ZAPIS_INSTRUKCE(ctx, "Zaměstnanci byla proplacena náhrada za nevyčerpanou dovolenou",
                      "Počet hodin proplacené dovolené:", Hodiny(nevybrano), "Vyplacená náhrada mzdy:", LS(a, 0), d3,
                      k3);
      // Hours paid out are booked as drawn. With an entitlement of 16000 and 10000 drawn, 6000 are
      // added and this year's balance closes at zero.
      nemoc::PrictiMz(mz, kmen::DOVCERPANIHOD, nevybrano);
    }
  }
  if (cerpano - narok >= 1 && duvod != 12) {
    const std::int64_t pres = cerpano - narok;
    // The deduction is priced before NAHRDOVOLENA is lowered, because the pricing reads that total
    // for the current month.
    const std::int32_t srazka = NAHRADA_MZDY_ZA_PRECERPANOU_DOVOLENOU(ctx, pres);
    ZAPIS_INSTRUKCE(ctx, "Přečerpaná dovolená při rozvázání pracovního poměru", "Počet hodin přečerpané dovolené:",
                    Hodiny(pres), "Srážka za přečerpání:", LS(srazka, 0));
    nemoc::Pricti(mp.NAHRDOVOLENA(), -static_cast<std::int64_t>(srazka));
  }
}

// Step 12: the month totals count holiday days in tenths; the whole days of
// the month's inputs get the half days drawn.
void DnyDovoleneVDesetinach(TRunContext& ctx) {
  TPracovniDny& pd = ctx.PD;
  const int prac_dny = ctx.PR.u8(mzparam::MESPOCPRACDNI);
  // Days are capped while still whole; a working-day count of zero means no cap.
  if (prac_dny > 0 && pd.DOVOLENA() > prac_dny) pd.DOVOLENA() = static_cast<std::int16_t>(prac_dny);
  std::int16_t desetiny = 0;
  // Three days with 5 tenths of half-day drawing give 3 * 10 + 5 = 35. The field changes its unit
  // here, so this may run only once per calculation.
  nemoc::Pricti(desetiny, std::int64_t{pd.DOVOLENA()} * 10 + ctx.CERPANIPULDNE + ctx.CERPANIPULDNELR);
  pd.DOVOLENA() = desetiny;
  std::int16_t desetiny2020 = 0;
  nemoc::Pricti(desetiny2020, std::int64_t{pd.DOV2020()} * 10 + ctx.CERPANIPULDNELR);
  pd.DOV2020() = desetiny2020;
}

}  // namespace

// The order matters: hours worked and the entitlement first, then the split between holiday and
// unpaid leave, then pay, the exit or year's end, and last the balance, which reads what those
// steps booked.
void VYPOCET_DOVOLENE(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  const int pp = mz.u8(kmen::PRACPOMER);
  if (pp == kPracPomer::Zak) {
    // No holiday account here, but the month totals still read the days in
    // tenths.
    DnyDovoleneVDesetinach(ctx);
    return;
  }
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  const int kat = mz.u8(kmen::KATZPRAC);
  const bool kat12 = SRozvrhem(kat);

  // Added first so that the later absence report includes this month.
  nemoc::PrictiMz(mz, kmen::DOVABSENCEHOD, mp.ABSENCE());

  std::int64_t odprac = std::int64_t{mp.SVATEKPLAC()} + mp.HODSMENA() + mp.OTCOVSKA() + mp.HODNAHRVOLNA() +
                        mp.HODNADZKRUVAZEK();
  for (int k : {1, 3, 5, 7, 9, 10, 11, 12, 13, 14, 18, 20, 38}) odprac += mp.H(k);
  // OTCOVSKA was counted as worked above, so it is taken out of RODDOVOL here to keep the same
  // hours from landing on both sides.
  std::int64_t neodprac_sum = std::int64_t{mp.NEMOC()} + mp.URAZNEPRAC() + mp.KARANTENA() + mp.MIMVOLNONEPL() +
                              mp.MIMOEVSTAV() + (std::int64_t{mp.RODDOVOL()} - mp.OTCOVSKA()) + mp.TREST();
  const int typsick = ctx.PR.num(mzparam::TYPSICKDAYS);
  if ((typsick >= 1 && typsick <= 9) || (typsick >= 11 && typsick <= 19)) neodprac_sum += mp.HODSICKDAYS();
  if (ctx.PR.num(mzparam::TYPFREEDAYS) != 0) neodprac_sum += mp.HODFREEDAYS();
  const std::int16_t neodprac = checked_narrow<std::int16_t>(neodprac_sum, [](std::int64_t v) {
    return "Přetečení neodpracovaných hodin pro dovolenou: " + std::to_string(v);
  });
  nemoc::PrictiMz(mz, kmen::DOVHODODPRAC, odprac);
  nemoc::PrictiMz(mz, kmen::DOVHODNEODPRAC, neodprac);

  if (kat12) {
    // The entitlement shrinks once the year's not-worked time passes twenty
    // weeks of the weekly time; the other reasons change it in any month.
    const bool znovu = mz.i32(kmen::DOVHODNEODPRAC) > 20 * std::int64_t{mz.i16(kmen::TPD)} ||
                       mp.HODNADZKRUVAZEK() >= 1 || mp.ABSENCE() >= 1 || mp.HODPREKPOCASI() >= 1 ||
                       mz.u8(kmen::VYSTMES) == 1 || mes == 12 || kontroly::JeDohoda(pp);
    if (znovu) Narok(ctx, 2);
  }

  // Unlike NarokBezDodatkove, this sum includes the additional holiday and may fall below zero.
  const std::int64_t narok = std::int64_t{mz.i32(kmen::DOVNAROKHOD)} + mz.i32(kmen::DOVUPRAVAHOD) +
                             mz.i32(kmen::DOVPREVODHOD) + mz.i32(kmen::DOVDODATKOVAHOD) -
                             mz.i32(kmen::DOVKRACABSENCEHOD);
  std::int64_t cerpano = mz.i32(kmen::DOVCERPANIHOD);
  std::int64_t letos = std::int64_t{mp.DOVOLENA()} - mp.DOV2020() - mp.DOVLONSKAHOD();

  std::int64_t pres = 0;
  if (kat12) {
    if (letos > 0 && narok - cerpano < letos) {
      // With 500 left and 800 drawn this month, 300 become unpaid. If the account is already
      // over-drawn by 200, the formula gives 1000 and the cap holds it to the 800 actually drawn.
      pres = std::min(letos - (narok - cerpano), letos);
      nemoc::Pricti(mp.MIMVOLNONEPL(), pres);
      nemoc::Pricti(mp.DOVOLENA(), -pres);
      // Counted as holiday above, the hours are unpaid leave after all.
      nemoc::PrictiMz(mz, kmen::DOVHODODPRAC, -pres);
      nemoc::PrictiMz(mz, kmen::DOVHODNEODPRAC, pres);
    }
    // Hours turned into unpaid leave earlier return once the entitlement has room. A month that
    // has just been over-drawn has a negative remainder and returns none.
    if (ctx.NEPLDOVHOD > 0) {
      const std::int64_t zbytek = narok - cerpano - letos;
      auto zpet = [&](std::int64_t h) {
        nemoc::Pricti(mp.DOVOLENA(), h);
        nemoc::Pricti(mp.MIMVOLNONEPL(), -h);
        nemoc::PrictiMz(mz, kmen::DOVHODODPRAC, h);
        nemoc::PrictiMz(mz, kmen::DOVHODNEODPRAC, -h);
      };
      // With 1600 waiting and room for 800, half returns and 800 keep waiting. The day counts move
      // only when all the hours return.
      if (zbytek > 0 && zbytek < ctx.NEPLDOVHOD) {
        zpet(zbytek);
        nemoc::Pricti(ctx.NEPLDOVHOD, -zbytek);
      } else if (zbytek >= ctx.NEPLDOVHOD) {
        zpet(ctx.NEPLDOVHOD);
        nemoc::Pricti(ctx.PD.DOVOLENA(), ctx.NEPLDOVDNY);
        nemoc::Pricti(ctx.KD.DOVOLENA(), ctx.NEPLDOVDNY);
        nemoc::Pricti(ctx.PD.MIMVOLNONEPL(), -ctx.NEPLDOVDNY);
        nemoc::Pricti(ctx.KD.MIMVOLNONEPL(), -ctx.NEPLDOVDNY);
        ctx.NEPLDOVHOD = 0;
      }
    }
  }
  // Added after the return step, so this month's converted hours wait for a later calculation.
  nemoc::Pricti(ctx.NEPLDOVHOD, pres);
  if (ctx.NEPLDOVHOD > 0) {
    ZAPIS_INSTRUKCE(ctx, "POZOR - Zaměstnanec nemá nárok na " + RS(ctx.NEPLDOVHOD / 100.0, 5, 2) +
                             " hodin dovolené, převedeno na neplacené volno");
  }

  const std::int32_t prumer = mz.i32(kmen::PRUMZP);
  const std::int64_t placene = std::int64_t{mp.DOVOLENA()} - ctx.HODDOVHMZDY;
  if (placene > 0 && prumer == 0) ZAPIS_INSTRUKCE(ctx, "POZOR - Zaměstnanec nemá průměr pro dovolenou");
  nemoc::Pricti(mp.NAHRDOVOLENA(), CastkaZaHodiny(placene, prumer));
  if (mp.DOV2020() > 0) nemoc::Pricti(mp.NAHRLONSKADOV(), CastkaZaHodiny(mp.DOV2020(), prumer));

  // Recomputed because the conversions above changed DOVOLENA.
  letos = std::int64_t{mp.DOVOLENA()} - mp.DOV2020() - mp.DOVLONSKAHOD();
  const std::int64_t prevedena = std::min<std::int64_t>(ctx.HODDOVPREV, letos);
  if (prevedena > 0) {
    nemoc::Pricti(mp.NAHRPREVDOV(), CastkaZaHodiny(prevedena, prumer));
    nemoc::Pricti(ctx.HODDOVPREV, -prevedena);
  }

  cerpano += letos;
  // Stored before the exit step, which adds the paid-out hours to this field.
  mz.set_i32(kmen::DOVCERPANIHOD, Narrow32(cerpano, "DOVCERPANIHOD"));

  // An exit with reason 16 skips the settlement; in December it goes through the year's end
  // instead.
  if (mz.u8(kmen::VYSTMES) == 1 && mz.u8(kmen::DUVVYSTUPU) != 16) {
    OSETRENI_DOVOLENE_PRI_VYSTUPU_ZE_ZAMESTNANI(ctx, cerpano);
  } else if (mes == 12) {
    OSETRENI_DOVOLENE_NA_KONCI_ROKU(ctx, cerpano);
  }

  // Must follow the return of unpaid days above, which adds whole days.
  DnyDovoleneVDesetinach(ctx);

  const std::int64_t zbyva = std::int64_t{mz.i32(kmen::DOVZUSTPREDCHROKYHOD)} - mz.i32(kmen::DOVCERPANILONSKEHOD) +
                             mz.i32(kmen::DOVNAROKHOD) + mz.i32(kmen::DOVUPRAVAHOD) + mz.i32(kmen::DOVPREVODHOD) +
                             mz.i32(kmen::DOVDODATKOVAHOD) - mz.i32(kmen::DOVKRACABSENCEHOD) -
                             mz.i32(kmen::DOVCERPANIHOD);
  mp.AKTZUSTATDOV() = Narrow32(zbyva, "AKTZUSTATDOV");
  const std::int32_t denni = mz.i16(kmen::DENNIUVAZ);
  // A balance of 6000 at a workload of 800 is 7.5 days; without a workload the day balance is left
  // as it was.
  if (denni >= 1) {
    ctx.PD.AKTZUSTATDOVDNY() = checked_narrow<std::int16_t>(
        kontroly::UPRAVA_PULDNE(static_cast<double>(zbyva) / denni),
        [](std::int64_t v) { return "Přetečení AKTZUSTATDOVDNY: " + std::to_string(v); });
  }
}

}  // namespace pel::vypoc
