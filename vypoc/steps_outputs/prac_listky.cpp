// Compensations from work tickets: the compensation records of the
// gross-wage file turned into hours and days of the month, holiday charged
// against the employee's remainders, and records without an amount priced
// from the average hourly earnings.
#include <algorithm>

#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/files/PeriodFiles.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/context/checked_math.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_outputs/outputs_common.h"
#include "vypoc/steps_outputs/steps_outputs.h"

namespace pel::vypoc {

using namespace outputs;

namespace {

// Index of holiday in the day counters; its hours go through CerpaniDovolene instead of MP.H.
constexpr int kDovolena = 9;

// Holiday hours of a ticket charged against the remainders (2020 rules, last
// year, this year); returns the whole days counted.
std::int64_t CerpaniDovolene(TRunContext& ctx, std::int64_t hodiny) {
  TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  std::int64_t q = mz.i16(kmen::DENNIUVAZ);
  // Without daily hours a fifth of the week is used: 4000 hundredths give 800, an eight-hour day.
  if (q == 0) q = R(mz.i16(kmen::SKUTUVAZEK) / 5.0);
  // ZUSTATDOV2020 is in tenths of a day, the other two in hundredths of an hour. At 800 hours a
  // day a remainder of 25 is 2.5 days, or 2000.
  const std::int64_t dostupne =
      std::int64_t{ctx.ZUSTATDOVHOD} + ctx.ZUSTATDOVLONSKE + R(ctx.ZUSTATDOV2020 / 10.0 * static_cast<double>(q));
  if (dostupne < hodiny) {
    ZAPIS_INSTRUKCE(ctx, "POZOR - Zaměstnanec nemá nárok na " +
                             kontroly::RS(static_cast<double>(hodiny - dostupne) / 100.0, 5, 2) + " hodin dovolené");
    // With the entitlement already overdrawn nothing more is charged, never
    // a negative holiday.
    hodiny = std::max<std::int64_t>(dostupne, 0);
  }
  // Zero daily hours in a damaged record count no whole days.
  const std::int64_t n0 =
      q != 0 ? hodiny / q : static_cast<std::int64_t>(divide_or_zero(ctx, 0.0, 0.0, "denní úvazek"));
  std::int64_t n = n0;
  // At 800 a day, 2000 hours are two whole days with 400 left over.
  const std::int64_t zbytek = hodiny - n0 * q;
  Add(ctx.HODDOVHMZDY, hodiny, "HODDOVHMZDY");
  Add(mp.DOVOLENA(), hodiny, "MP.DOVOLENA");

  bool puldne2020 = false;
  if (ctx.ZUSTATDOV2020 > 0) {
    // The 2020 remainder more than covers the whole days, so the ticket is charged here and hodiny
    // is cleared to keep the later remainders untouched.
    if (n0 * 10 < ctx.ZUSTATDOV2020) {
      AddMz(mz, kmen::DOVCERPANI2020, n0 * 10);
      Add(mp.DOV2020(), n0 * q, "MP.DOV2020");
      Add(ctx.ZUSTATDOV2020, -n0 * 10, "ZUSTATDOV2020");
      if (zbytek > 0) {
        Add(ctx.CERPANIPULDNELR, 5, "CERPANIPULDNELR");
        AddMz(mz, kmen::DOVCERPANI2020, 5);
        Add(mp.DOV2020(), zbytek, "MP.DOV2020");
      }
      hodiny = 0;
    } else {
      // The 2020 remainder is used up, so the drawn days are set to the full DOVZUSTAT2020 and
      // only the hours beyond it move on to the next remainders.
      mz.set_i16(kmen::DOVCERPANI2020, mz.i16(kmen::DOVZUSTAT2020));
      const std::int32_t hod2020 = R(ctx.ZUSTATDOV2020 / 10.0 * static_cast<double>(q));
      Add(mp.DOV2020(), hod2020, "MP.DOV2020");
      // A remainder ending in 5 tenths closes with a half day, remembered because this year's
      // remainder may supply the other half.
      if (ctx.ZUSTATDOV2020 % 10 == 5) {
        Add(ctx.CERPANIPULDNELR, 5, "CERPANIPULDNELR");
        puldne2020 = true;
      }
      hodiny -= hod2020;
      ctx.ZUSTATDOV2020 = 0;
    }
  }
  // Last year's hours go before this year's, up to what is left of them.
  if (hodiny > 0 && ctx.ZUSTATDOVLONSKE > 0) {
    const std::int64_t x = std::min<std::int64_t>(hodiny, ctx.ZUSTATDOVLONSKE);
    Add(mp.DOVLONSKAHOD(), x, "MP.DOVLONSKAHOD");
    AddMz(mz, kmen::DOVCERPANILONSKEHOD, x);
    hodiny -= x;
    Add(ctx.ZUSTATDOVLONSKE, -x, "ZUSTATDOVLONSKE");
  }
  if (hodiny > 0) {
    Add(ctx.ZUSTATDOVHOD, -hodiny, "ZUSTATDOVHOD");
    if (hodiny < q || hodiny - n0 * q > 0) {
      Add(ctx.CERPANIPULDNE, 5, "CERPANIPULDNE");
      // Two halves from different remainders are not also a whole day. For 2400 hours at 800 a day
      // and a remainder of 25, n0 is 3, 2000 hours go to 2020 and 400 to this year: two whole days
      // and a half in each counter.
      if (puldne2020) --n;
    }
  }
  return n;
}

// NAPOCET_DNU_HODIN_NAHRAD: one compensation record into the hours and days
// of its absence kind.
void NAPOCET_DNU_HODIN_NAHRAD(TRunContext& ctx, int druh, std::int64_t dny, std::int64_t hodiny) {
  if (druh == kDovolena) {
    // The days on the ticket are replaced by the whole days worked out from its hours.
    dny = CerpaniDovolene(ctx, hodiny);
  } else {
    Add(ctx.MP.H(druh), hodiny, "hodiny náhrady");
  }
  Add(ctx.PD.P(druh), dny, "dny náhrady");
  Add(ctx.KD.K(druh), dny, "dny náhrady");
  Add(ctx.PD.NEODPRZHMZDY(), dny, "PD.NEODPRZHMZDY");
}

}  // namespace

// Reads a header at HFPOS and the POCETVET records right behind it, counting hours and days first
// and then pricing those without an amount.
void NAHRADY_Z_PRAC_LISTKU(TRunContext& ctx) {
  if (ctx.IDX_POS() <= 0 || !ctx.files.DAZUD) return;
  const std::int32_t pozice = ctx.Entry().HFPOS;
  if (pozice == 0) return;
  kontroly::TVetaHrubychMezd hlavicka;
  if (!ctx.files.DAZUD->TryReadRecord(pozice, hlavicka)) return;
  const int pocet = hlavicka.u16(payrolldata::dazud::POCETVET);
  // A count of zero or beyond 255 is not followed, so no records are read for it.
  if (pocet == 0 || pocet >= 256) return;

  TVetaMPolozek& mp = ctx.MP;
  const std::int32_t prumzp = ctx.Mz().i32(kmen::PRUMZP);
  // Kind 56 is gathered over the whole loop and stored, if at all, after it.
  std::int64_t hod_svatek = 0;
  std::int64_t dny_svatek = 0;
  for (int i = 1; i <= pocet; ++i) {
    kontroly::TVetaHrubychMezd d;
    ctx.files.DAZUD->ReadRecord(pozice + i, d);
    const int k = d.u8(payrolldata::dazud::DRUHMZDY);
    if (!((k >= 50 && k <= 57) || k == 93)) continue;
    // Maps the ticket's pay kind to the absence index of the hour and day counters, for example 50
    // to 38 and 53 to 10.
    switch (k) {
      case 50: NAPOCET_DNU_HODIN_NAHRAD(ctx, 38, d.i32(payrolldata::dazud::DNYSTR), d.i32(payrolldata::dazud::HOD)); break;
      case 52: NAPOCET_DNU_HODIN_NAHRAD(ctx, kDovolena, d.i32(payrolldata::dazud::DNYSTR), d.i32(payrolldata::dazud::HOD)); break;
      case 53: NAPOCET_DNU_HODIN_NAHRAD(ctx, 10, d.i32(payrolldata::dazud::DNYSTR), d.i32(payrolldata::dazud::HOD)); break;
      case 54: NAPOCET_DNU_HODIN_NAHRAD(ctx, 11, d.i32(payrolldata::dazud::DNYSTR), d.i32(payrolldata::dazud::HOD)); break;
      case 55: NAPOCET_DNU_HODIN_NAHRAD(ctx, 12, d.i32(payrolldata::dazud::DNYSTR), d.i32(payrolldata::dazud::HOD)); break;
      case 93: NAPOCET_DNU_HODIN_NAHRAD(ctx, 13, d.i32(payrolldata::dazud::DNYSTR), d.i32(payrolldata::dazud::HOD)); break;
      case 56:
        hod_svatek += d.i32(payrolldata::dazud::HOD);
        dny_svatek += d.i32(payrolldata::dazud::DNYSTR);
        break;
      case 57: Add(mp.HODNEVYBRDOV(), d.i32(payrolldata::dazud::HOD), "MP.HODNEVYBRDOV"); break;
      default: break;  // 51 has nothing to count
    }
    // Records that carry an amount are not priced again. 800 hundredths of an hour at an average
    // of 20000 give 8 * 200 = 1600; for kind 50 a PROCNAHRADY of 60 brings that to 960. Kinds 56
    // and 57 are priced here too, kind 51 is not.
    if (d.i32(payrolldata::dazud::KCS) == 0) {
      if (k == 50) {
        Add(mp.NAHRPRIVYLUCE(),
            R(d.i32(payrolldata::dazud::HOD) / 100.0 * (prumzp / 100.0) * (ctx.PR.num(mzparam::PROCNAHRADY) / 100.0)), "NAHRPRIVYLUCE");
      } else if (k != 51) {
        Add(mp.M(k), R(d.i32(payrolldata::dazud::HOD) / 100.0 * (prumzp / 100.0)), "náhrada mzdy");
      }
    }
  }
  // The sums overwrite the three fields instead of adding to them, and with another setting the
  // fields stay as they were.
  if (ctx.PR.ch(mzparam::NAHRADASVATEK) == 'N') {
    mp.SVATEKPLAC() = To32(hod_svatek, "MP.SVATEKPLAC");
    ctx.PD.SVATEKPLAC() = To16(dny_svatek, "PD.SVATEKPLAC");
    ctx.KD.SVATEKPLAC() = To16(dny_svatek, "KD.SVATEKPLAC");
  }
}

}  // namespace pel::vypoc
