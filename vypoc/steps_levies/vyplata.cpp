// The wage floors (minimum, guaranteed and tariff wage) and the net amount
// to be paid out.
#include <algorithm>
#include <cmath>
#include "core/statutory/statutory_values.h"

#include "kontroly/base/U_MZPFLB.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/context/checked_math.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_levies/levies_common.h"
#include "vypoc/steps_levies/steps_levies.h"
#include "kontroly/files/KmenVeta.h"
#include "vypoc/constants/minimalni_mzda.h"
#include "vypoc/context/zarucena_mzda.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {
namespace {

using namespace levies;
using kontroly::ROUNDORIG;

// The floor a top-up pays up to (minimum or guaranteed pay), in whole
// crowns: up to the next crown, so that the hellers of the floor are never
// left unpaid (a share of a monthly floor that is a whole crown by its
// figures stays that crown).
std::int32_t FloorUpToCrowns(double crowns, const char* what) {
  // Taking 1e-6 off before rounding up absorbs floating-point noise: a share that works out as
  // 20800.0000000004 stays 20800, while 20800.01 still becomes 20801.
  return Checked(static_cast<std::int64_t>(std::ceil(crowns - 1e-6)), what);
}

// An hourly floor: hundredths of an hour times hundredths of a crown, up to
// whole crowns exactly.
std::int32_t HourlyFloorUpToCrowns(std::int64_t hours, std::int64_t rate, const char* what) {
  // The product is in ten-thousandths of a crown, so adding 9999 before the integer division
  // rounds up. 168.00 hours at 124.40 give 16800 * 12440 = 208992000, that is 20899.2 crowns, and
  // the result is 20900. Zero or negative hours give a floor of 0.
  return hours <= 0 ? 0 : Checked((hours * rate + 9999) / 10000, what);
}

}  // namespace

// Adds up the pay that counts towards a floor. The minimum and the guaranteed wage top-ups below
// both measure against this sum, so a change to the item lists moves both.
std::int32_t MZDAPROSTANOVENIMINIMALNIMZDY(TRunContext& ctx) {
  const TVetaMPolozek& mp = ctx.MP;
  std::int32_t s = 0;
  for (int k : {10, 11, 12, 13, 14, 16, 17, 19, 23, 25, 26, 27, 29, 60, 61}) Add(s, mp.M(k), "mzda pro min.mzdu");
  auto prumerna = [&](int k) {
    const std::int32_t m = mp.M(k);
    // These items count only when TAB_PRUMZP marks them 'A'; the items of the first list count
    // unconditionally.
    if (m != 0 && ctx.TAB_PRUMZP.Is(k, 'A')) Add(s, m, "mzda pro min.mzdu");
  };
  for (int k = 30; k <= 39; ++k) prumerna(k);
  for (int k = 41; k <= 48; ++k) prumerna(k);
  for (int k : {58, 59, 63, 64, 69, 74, 90}) prumerna(k);
  if (core::statutory::law_in_force(core::statutory::LawChange::kOvertimeInMinimumWage, ctx.PR.u16(mzparam::ROKZPRAC),
                                    ctx.PR.u8(mzparam::MESZPRAC)))
    Add(s, mp.PRIPPRESC(), "mzda pro min.mzdu");
  // Widened to 64 bits before the sign is turned, because negating the lowest 32-bit value would
  // overflow.
  Add(s, -std::int64_t{ctx.OPRAVYMINMES}, "mzda pro min.mzdu");
  return s;
}

// Works out the floor by hours or as a share of the monthly minimum, depending on MZDSOUST, and
// adds the shortfall to DOPLMINMZDA.
void DOPLATEK_DO_MINIMALNI_MZDY(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  const std::int32_t dosazena = MZDAPROSTANOVENIMINIMALNIMZDY(ctx);
  int rezim = mz.u8(kmen::MZDSOUST);
  const int pp = mz.u8(kmen::PRACPOMER);
  const bool leden_unor_2025 =
      core::statutory::law_in_force(core::statutory::LawChange::kAgreementMinimumWageByHours,
                                    ctx.PR.u16(mzparam::ROKZPRAC), ctx.PR.u8(mzparam::MESZPRAC));
  // Before the law change an agreement without a base wage is measured by the hour even if its
  // record says otherwise. Only the local copy changes, the master record keeps its MZDSOUST.
  if (!leden_unor_2025 && kontroly::JeDohoda(pp) && (rezim == 0 || rezim == 2) &&
      mz.i32(kmen::MZDZAKLAD) == 0) {
    rezim = 1;
  }
  const int kat = mz.u8(kmen::KATZPRAC);
  const bool s_rozvrhem = SRozvrhem(kat);
  // The choice of hours must match the branch for the monthly share below, which tests s_rozvrhem
  // again.
  const std::int64_t hodiny = s_rozvrhem ? std::int64_t{mp.HODSMENA()} + mp.HODNADZKRUVAZEK() : mp.HODCELKEM();
  const std::int32_t zakon = mz.i16(kmen::ZAKONUVAZEK);
  std::int32_t minimum = 0;
  bool ma_minimum = true;
  if (rezim == 1) {
    const std::int32_t sazba = MinimalniMzdaHodinova(ctx, RadekTabMM(zakon));
    minimum = HourlyFloorUpToCrowns(hodiny, sazba, "minimální mzda");
  } else if (rezim == 0 || rezim == 2) {
    const std::int32_t fond = mp.ZFPDPLNY();
    double podil = 0.0;
    // Without a fund of hours the share stays 0 and so does the floor; the test also keeps the
    // division below from dividing by zero.
    if (fond > 0) {
      if (s_rozvrhem) {
        // The share is the part-time ratio times the part of the fund covered by hours. With 3000
        // of 4000 weekly hours, a fund of 12600 and 6300 hours it is 0.75 / 12600 * 6300 = 0.375.
        podil = divide_or_zero(ctx, mz.i16(kmen::SKUTUVAZEK), zakon, "zákonný týdenní úvazek") / fond *
                static_cast<double>(hodiny);
      } else {
        podil = static_cast<double>(mp.HODCELKEM()) / fond;
      }
    }
    minimum = FloorUpToCrowns(MinimalniMzdaMesicni(ctx) * podil, "minimální mzda");
  } else {
    ma_minimum = false;
  }
  // A month without shift hours gets no top-up, and neither does pay equal to the floor. Pay of
  // 18000 against a floor of 20800 adds 2800.
  if (ma_minimum && mp.HODSMENA() > 0 && dosazena < minimum) {
    Add(mp.DOPLMINMZDA(), std::int64_t{minimum} - dosazena, "DOPLMINMZDA");
  }
  if (mp.DOPLMINMZDA() >= 1) {
    ZAPIS_INSTRUKCE(ctx, "POZOR! Mzda zaměstnance je menší než minimální mzda", "Dosažena mzda", Kc(dosazena),
                    "Doplatek do min.mzdy", Kc(mp.DOPLMINMZDA()));
  }
}

void DOPLATEK_DO_ZARUCENE_MZDY(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  const int typorg = ctx.PR.u8(mzparam::TYPORGANIZACE);
  const int pp = mz.u8(kmen::PRACPOMER);
  const int spec = mz.u8(kmen::SPECPRACPOM);
  if (typorg < 1 || typorg > 3) return;
  if (!(ZakladniPomer(pp, spec))) return;
  const int g = SkupinaZarucenaMzdy(mz.u8(kmen::TARIFTRIDA));
  if (g == 0) return;
  // Taken after the early returns, so employees outside the guaranteed wage cost no summing.
  const std::int32_t dosazena = MZDAPROSTANOVENIMINIMALNIMZDY(ctx);
  const std::int32_t zakon = mz.i16(kmen::ZAKONUVAZEK);
  const int rezim = mz.u8(kmen::MZDSOUST);
  std::int32_t zarucena = 0;
  // A zero statutory week is caught before the branches that use it as a divisor; zarucena then
  // stays 0 and no top-up follows.
  if ((rezim == 0 || rezim == 1 || rezim == 2) && zakon == 0) {
    (void)divide_or_zero(ctx, 1, 0, "zákonný týdenní úvazek");
  } else if (rezim == 1) {
    const std::int32_t hod = SazbaProZakonnyUvazek(ctx.TABZARMZD(g).SAZBA_HOD, zakon);
    zarucena = HourlyFloorUpToCrowns(mp.HODSMENA(), hod, "zaručená mzda");
  } else if ((rezim == 0 || rezim == 2) && ctx.KL.i32(payrolldata::rozpd::HODZFPDPLNY) > 0) {
    // A monthly rate of 24000 with 2000 of 4000 weekly hours is 12000; 4000 shift hours out of a
    // fund of 8000 leave 6000.
    zarucena = FloorUpToCrowns(static_cast<double>(ctx.TABZARMZD(g).SAZBA_MES) / zakon * mz.i16(kmen::SKUTUVAZEK) /
                                   ctx.KL.i32(payrolldata::rozpd::HODZFPDPLNY) * mp.HODSMENA(),
                               "zaručená mzda");
  }
  if (zarucena >= 1 && dosazena < zarucena) {
    // DOPLTARIFPRUM is also raised by VYPOCETDOPLATKUDOTARIFU, so the shortfall is added, and the
    // note shows this shortfall rather than the field.
    Add(mp.DOPLTARIFPRUM(), std::int64_t{zarucena} - dosazena, "DOPLTARIFPRUM");
    ZAPIS_INSTRUKCE(ctx, "POZOR! Mzda zaměstnance je menší než zaručená mzda", "Dosažená mzda", Kc(dosazena),
                    "Doplatek do zar.mzdy", Kc(zarucena - dosazena));
  }
}

// Tops the listed items up to the hourly tariff and returns their sum as it was before the top-up.
std::int32_t VYPOCETDOPLATKUDOTARIFU(TRunContext& ctx) {
  TVetaMPolozek& mp = ctx.MP;
  std::int32_t suma = 0;
  for (int k : {10, 11, 12, 13, 14, 15, 16, 18, 19}) Add(suma, mp.M(k), "tarif");
  // Both factors are in hundredths: 15000 and 16000 mean 150.00 crowns for 160.00 hours, a tariff
  // of 24000.
  const std::int32_t tarif = ROUNDORIG(ctx.MZDAZAHOD / 100.0 * mp.HODCELKEM() / 100.0);
  if (suma < tarif) Add(mp.DOPLTARIFPRUM(), std::int64_t{tarif} - suma, "DOPLTARIFPRUM");
  return suma;
}

void VYPOCET_MZDY_K_VYPLATE(TRunContext& ctx) {
  if (ctx.SOUBEH) return;
  TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  TVetaSrazek& srz = ctx.SRZ;
  // Must come before the deductions are summed, since the advance is taken off the pay as S(20)
  // there.
  srz.S(20) = mz.i32(kmen::ZALOHAVYPL);
  if (srz.S(20) > 0) {
    TSrazkaProTisk s;
    s.DRUH = 20;
    s.SRAZKA = srz.S(20);
    ZAPIS_VETY_SRAZEK_SRT(ctx, s);
  }
  // The first operand is widened so that the whole sum runs in 64 bits; the range is checked once,
  // when the result is stored.
  std::int64_t v = std::int64_t{mz.i32(kmen::PRIJEMZALDANSOUBEH)} - mz.i32(kmen::ZVYSZAKLDANSOUBEH) +
                   mz.i32(kmen::OSTPRIJEMSOUBEH) + mz.i32(kmen::NAHRADYSOUBEH) + mz.i32(kmen::PRIJEMSRAZDANSOUBEH) +
                   mz.i32(kmen::STRAVNESOUBEH);
  for (const std::int32_t m : mp.Ms(10, 83)) v += m;
  v += mp.M(86);
  for (const std::int32_t m : mp.Ms(90, 93)) v += m;
  v += std::int64_t{mp.DANBONUS()} + mp.OPRAVADANBON();
  // A deduction kind missing from this list does not lower the pay-out.
  for (int k : {18, 19, 20, 21, 23, 26, 46, 48, 49, 50}) v -= srz.S(k);
  mp.VYPLACENAMZD() = Checked(v, "VYPLACENAMZD");

  // The amount moves to CISTAZAPRONAJ, and the zero left behind means that neither check below
  // applies.
  if (mz.u8(kmen::PRACPOMER) == kPracPomer::Pronajem) {
    mp.CISTAZAPRONAJ() = mp.VYPLACENAMZD();
    mp.VYPLACENAMZD() = 0;
  }
  // A negative pay-out means the deductions and advances exceed the month's
  // income: the amount stays as computed (it is owed by the employee), but the
  // clerk must see it before the payments go out.
  if (mp.VYPLACENAMZD() < 0) {
    ZAPIS_INSTRUKCE(ctx, "POZOR! Mzda k výplatě je záporná, zaměstnanec dluží zaměstnavateli", "Mzda k výplatě",
                    Kc(mp.VYPLACENAMZD()), "Záloha", Kc(srz.S(20)));
  }
  const int stav = mz.u8(kmen::PRACSTAV);
  if (mp.VYPLACENAMZD() > 0 && mz.u8(kmen::VYSTMES) == 0 && (stav == 10 || (stav >= 20 && stav <= 27))) {
    bool ma22 = false;
    bool vse_bez_poradi = true;
    // One row of kind 22 with an order number is enough to silence the warning. ma22 is needed
    // because vse_bez_poradi would also stay true with no such row at all.
    for (int i = 0; i <= 49; ++i) {
      if (mz.u8(master::Member(kmen::SR, i, master::sr_row::DRUH)) != 22) continue;
      ma22 = true;
      if (mz.u8(master::Member(kmen::SR, i, master::sr_row::PORADI)) != 0) vse_bez_poradi = false;
    }
    if (ma22 && vse_bez_poradi) {
      ZAPIS_INSTRUKCE(ctx, stav >= 20 ? "POZOR !! Zaměstnanec má ukončený pracovní poměr - chybí pořadí u srážky 22"
                                      : "POZOR !! Zaměstnanec není ve stavu - chybí pořadí u srážky 22");
      ZAPIS_INSTRUKCE(ctx, "Výplata nebude odeslána na účet");
    }
  }
}

std::int32_t SAZBAZKRUVAZ(TRunContext& ctx, std::int32_t sazba) {
  TKmenVeta mz = ctx.Mz();
  const std::int32_t zakon = mz.i16(kmen::ZAKONUVAZEK);
  const std::int32_t skut = mz.i16(kmen::SKUTUVAZEK);
  // Equal hours return the rate untouched by rounding, and a zero statutory week would be a
  // division by zero. Otherwise 20000 at 3000 of 4000 hours becomes 15000.
  if (zakon == skut || zakon == 0) return sazba;
  return ROUNDORIG(static_cast<double>(sazba) / zakon * skut);
}

}  // namespace pel::vypoc
