// Drawing of holiday, sick days and personal days on the days of a full-day
// deviation, and the holiday of employees without a schedule in hours.
// What a balance cannot cover becomes unpaid leave (code 16).

#include <algorithm>

#include "kontroly/base/U_MZPFLB.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_inputs/odchylky.h"
#include "vypoc/steps_inputs/steps_inputs.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {

namespace kmen = master::kmen;
using kontroly::LS;
using kontroly::ROUNDORIG;
using kontroly::RS;
using kontroly::TKmenVeta;

namespace vstupy {
namespace {

constexpr const char* kDetailNeplacene = "na neplacené volno";

// The flag belongs to the caller's TOdchylka, so the first uncovered day writes the instruction
// and later days return at once. The day and the hour text of sick days share one flag: after a
// split day, the unpaid days that follow add no second message.
void Instrukce(TRunContext& ctx, bool& zprava, const char* text) {
  if (zprava) return;
  ZAPIS_INSTRUKCE(ctx, text, kDetailNeplacene);
  zprava = true;
}

// The whole day becomes unpaid leave.
void CelyDenNeplaceny(TRunContext& ctx, const TDen& den) {
  // The increment goes in both as working and as calendar days. When it is 0, the hours are still
  // counted but no day is.
  NAPOCET_DNU_HODIN_ODCHYLKY_DO_VYSTUP_POLI(ctx, kNeplaceneVolno, den.prirustek, den.h, den.prirustek);
  ZapisDochazky(ctx, den.d, kNeplaceneVolno, den.h);
}

// Half of the day is paid from the last half day of a balance, the other
// half becomes unpaid leave.
void PulDneNeplaceny(TRunContext& ctx, const TDen& den, std::int32_t h2) {
  // Both day counts are 0 because the day is not wholly unpaid; only its hours are added. The
  // attendance gets 1016, the part-day form of code 16.
  NAPOCET_DNU_HODIN_ODCHYLKY_DO_VYSTUP_POLI(ctx, kNeplaceneVolno, 0, h2, 0);
  ZapisDochazky(ctx, den.d, 1000 + kNeplaceneVolno, h2);
}

// With pricist false the day's stored holiday hours are replaced by h, with true h is added to
// them. The sum is kept in 16 bits, so Pricti raises the range error instead of letting it wrap.
void HodinyDovolene(TRunContext& ctx, int day, std::int32_t h, bool pricist) {
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  std::int16_t v = pricist ? ctx.Dov().i16(payrolldata::dovol::HODDOV, mes, day) : std::int16_t{0};
  Pricti(v, h);
  ctx.Dov().set(payrolldata::dovol::HODDOV, mes, day, v);
}

}  // namespace

// Covers one day from three balances in a fixed order: the 2020 holiday, last year's hours, then
// the current hours. b falls as each one pays, and its final value decides whether the day is
// paid, unpaid or split. Each draw also lowers the working balance in ctx, so the next day of the
// walk sees what is left.
void KONTROLA_ZUSTATKU_DOVOLENE(TRunContext& ctx, TOdchylka& /*o*/, TDen& den) {
  if (den.ind == 3) {
    // A public holiday inside the holiday is paid as a holiday.
    den.smena = 0;
    return;
  }
  TKmenVeta mz = ctx.Mz();
  const std::int32_t h = den.h;
  std::int32_t b = h;  // hours still to cover
  // The 2020 balance is in tenths of a day, so 5 is a last half day. With h = 800 it pays 400 and
  // leaves b = 400 for the hourly balances below.
  if (ctx.ZUSTATDOV2020 == 5) {
    PrictiMz(mz, kmen::DOVCERPANI2020, 5);
    Pricti(ctx.MP.DOV2020(), ROUNDORIG(h / 2.0));
    ctx.ZUSTATDOV2020 = 0;
    b = ROUNDORIG(h / 2.0);
  } else if (ctx.ZUSTATDOV2020 > 0) {
    // Any other positive balance pays the whole day. From 15, this day takes 10 and leaves 5, so
    // the next day goes through the half-day branch above.
    Pricti(ctx.MP.DOV2020(), h);
    Pricti(ctx.PD.DOV2020(), 1);
    Pricti(ctx.ZUSTATDOV2020, -10);
    PrictiMz(mz, kmen::DOVCERPANI2020, 10);
    b = 0;
  }
  if (b > 0 && ctx.ZUSTATDOVLONSKE > 0) {
    const std::int32_t x = std::min(b, ctx.ZUSTATDOVLONSKE);
    Pricti(ctx.MP.DOVLONSKAHOD(), x);
    PrictiMz(mz, kmen::DOVCERPANILONSKEHOD, x);
    Pricti(ctx.ZUSTATDOVLONSKE, -static_cast<std::int64_t>(x));
    b -= x;
  }
  // Only the working balance moves here; unlike the two draws above, no usage field of the master
  // record is written.
  if (b > 0 && ctx.ZUSTATDOVHOD > 0) {
    const std::int32_t x = std::min(b, ctx.ZUSTATDOVHOD);
    Pricti(ctx.ZUSTATDOVHOD, -static_cast<std::int64_t>(x));
    b -= x;
  }
  // A day with no scheduled hours and no 2020 balance also lands here, as b starts at 0: it counts
  // as one holiday day with 0 hours. Testing this before b == h keeps such a day from becoming
  // unpaid.
  if (b == 0) {
    NAPOCET_DNU_HODIN_ODCHYLKY_DO_VYSTUP_POLI(ctx, kDovolena, 1, h, 1);
    ZapisDochazky(ctx, den.d, kDovolena, h);
    HodinyDovolene(ctx, den.d, h, false);
  } else if (b == h) {
    CelyDenNeplaceny(ctx, den);
    Pricti(ctx.NEPLDOVHOD, h);
    Pricti(ctx.NEPLDOVDNY, den.prirustek);
    // A positive balance has already been drawn down to 0 when b is still above 0, so this line
    // changes only a negative balance, which it lifts to 0.
    ctx.ZUSTATDOVHOD = 0;
  } else {
    // Example: h = 800, 300 left from last year and 200 current hours give b = 300. The attendance
    // gets 1009 with 500 and 1016 with 300. No whole day is counted on either side; the holiday
    // part shows as a half day in CERPANIPULDNE.
    NAPOCET_DNU_HODIN_ODCHYLKY_DO_VYSTUP_POLI(ctx, kDovolena, 0, h - b, 0);
    ZapisDochazky(ctx, den.d, 1000 + kDovolena, h - b);
    HodinyDovolene(ctx, den.d, h - b, true);
    NAPOCET_DNU_HODIN_ODCHYLKY_DO_VYSTUP_POLI(ctx, kNeplaceneVolno, 0, b, 0);
    Pricti(ctx.CERPANIPULDNE, 5);
    ZapisDochazky(ctx, den.d, 1000 + kNeplaceneVolno, b);
    Pricti(ctx.NEPLDOVHOD, b);
    ctx.ZUSTATDOVHOD = 0;
  }
}

// Pays one day from the sick-day entitlement, kept either in tenths of a day or in hundredths of
// an hour as SickDaysVHodinach says. Each way has three outcomes: entitlement used up, partly
// enough, or enough for the day.
void KONTROLA_SICKDAYS(TRunContext& ctx, TOdchylka& o, TDen& den) {
  const int code = ctx.KODODCH;
  if (den.ind == 3) {
    den.smena = 0;
    // A sickness paid as sick days still counts its public holiday as sickness.
    if (code == 2 || code == 4 || code == 5) {
      Pricti(o.hodiny, den.h);
      Pricti(o.prac_dny, den.prirustek);
    }
    return;
  }
  TKmenVeta mz = ctx.Mz();
  const std::int32_t h = den.h;
  // Used only when counting in days: the hourly way needs TYPSICKDAYS of 10 or more, so the two
  // cannot meet.
  const bool typ0 = ctx.PR.num(mzparam::TYPSICKDAYS) == 0;
  static constexpr const char* kDny = "POZOR - Zaměstnanec vyčerpal nárok na zdrav.volno, zbývající dny převedeny";
  static constexpr const char* kHodiny =
      "POZOR - Zaměstnanec vyčerpal nárok na zdrav.volno, zbývající hodiny převedeny";
  if (!SickDaysVHodinach(ctx)) {
    const int narok = mz.u8(kmen::SICKDAYSNAROK);
    const int cerp = mz.u8(kmen::SICKDAYSCERP);
    if (cerp >= narok) {
      CelyDenNeplaceny(ctx, den);
      Instrukce(ctx, o.zprava_sick, kDny);
    } else if (narok - cerp == 5) {
      // An entitlement of 30 with 25 used comes here: usage rises to exactly 30 and the next day
      // is wholly unpaid. Only a rest of exactly 5 is split; a rest of 3 would draw a full 10
      // below.
      PrictiMz(mz, kmen::SICKDAYSCERP, 5);
      const std::int32_t h2 = ROUNDORIG(h / 2.0);
      Pricti(ctx.MP.HODSICKDAYS(), h2);
      Pricti(ctx.PULDNYSICKDAYS, 5);
      ZapisDochazky(ctx, den.d, 1000 + kSickDay, h2);
      PulDneNeplaceny(ctx, den, h2);
      Instrukce(ctx, o.zprava_sick, kHodiny);
      if (typ0) Pricti(ctx.PD.CESTAAVOLNO(), den.prirustek);
    } else {
      PrictiMz(mz, kmen::SICKDAYSCERP, 10);
      Pricti(ctx.MP.HODSICKDAYS(), h);
      Pricti(ctx.PD.DNYSICKDAYS(), 1);
      ZapisDochazky(ctx, den.d, kSickDay, h);
      if (typ0) Pricti(ctx.PD.CESTAAVOLNO(), den.prirustek);
    }
    return;
  }
  const std::int32_t narok = mz.i32(kmen::SICKDAYSNAROKHOD);
  const std::int32_t cerp = mz.i32(kmen::SICKDAYSCERPHOD);
  if (cerp >= narok) {
    CelyDenNeplaceny(ctx, den);
    Instrukce(ctx, o.zprava_sick, kDny);
  } else if (narok - cerp < h) {
    // With 4000 granted, 3700 used and h = 800, r = 300 is paid and 500 becomes unpaid leave. No
    // sick day is counted, only the hours.
    const std::int32_t r = narok - cerp;
    Pricti(ctx.MP.HODSICKDAYS(), r);
    ZapisDochazky(ctx, den.d, 1000 + kSickDay, r);
    NAPOCET_DNU_HODIN_ODCHYLKY_DO_VYSTUP_POLI(ctx, kNeplaceneVolno, 0, h - r, 0);
    ZapisDochazky(ctx, den.d, 1000 + kNeplaceneVolno, h - r);
    mz.set_i32(kmen::SICKDAYSCERPHOD, narok);
    Instrukce(ctx, o.zprava_sick, kHodiny);
  } else {
    PrictiMz(mz, kmen::SICKDAYSCERPHOD, h);
    Pricti(ctx.MP.HODSICKDAYS(), h);
    Pricti(ctx.PD.DNYSICKDAYS(), 1);
    ZapisDochazky(ctx, den.d, kSickDay, h);
  }
}

// Follows the day-counted way of KONTROLA_SICKDAYS with the personal-day fields; there is no
// variant in hours.
void KONTROLA_FREEDAYS(TRunContext& ctx, TOdchylka& o, TDen& den) {
  if (den.ind == 3) {
    den.smena = 0;
    return;
  }
  TKmenVeta mz = ctx.Mz();
  const std::int32_t h = den.h;
  const int narok = mz.u8(kmen::FREEDAYSNAROK);
  const int cerp = mz.u8(kmen::FREEDAYSCERP);
  if (cerp < narok && narok - cerp != 5) {
    // Only an exact half day is split; any other rest draws a whole day.
    PrictiMz(mz, kmen::FREEDAYSCERP, 10);
    Pricti(ctx.MP.HODFREEDAYS(), h);
    Pricti(ctx.PD.DNYFREEDAYS(), 1);
    ZapisDochazky(ctx, den.d, kFreeDay, h);
  } else if (cerp < narok) {
    // This branch means the rest is exactly 5, so the usage ends equal to the entitlement.
    PrictiMz(mz, kmen::FREEDAYSCERP, 5);
    const std::int32_t h2 = ROUNDORIG(h / 2.0);
    Pricti(ctx.MP.HODFREEDAYS(), h2);
    Pricti(ctx.PULDNYFREEDAYS, 5);
    ZapisDochazky(ctx, den.d, 1000 + kFreeDay, h2);
    PulDneNeplaceny(ctx, den, h2);
    Instrukce(ctx, o.zprava_free, "POZOR - Zaměstnanec vyčerpal nárok na osob.volno, zbývající hodiny převedeny");
  } else {
    CelyDenNeplaceny(ctx, den);
    Instrukce(ctx, o.zprava_free, "POZOR - Zaměstnanec vyčerpal nárok na osob.volno, zbývající dny převedeny");
  }
}

}  // namespace vstupy

// Takes the holiday of an item as a sum of hours, not day by day. ctx.HODODCH is both input and
// working value: it is cut to what is available, then reduced by each balance in turn, so its
// entered value is gone afterwards.
void CERPANIDOVOLENEKAT3_4(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  if (mz.u8(kmen::PRACPOMER) == kPracPomer::Zak) return;
  const std::int32_t denni = mz.i16(kmen::DENNIUVAZ);
  // Without a daily working time the 2020 holiday, kept in days, has no
  // hours; it is left for a later item rather than drawn by guess.
  const std::int32_t hod2020 = denni > 0 ? ROUNDORIG(ctx.ZUSTATDOV2020 / 10.0 * denni) : 0;
  // Added in 64 bits so that the sum of the balances cannot overflow. A 2020 balance of 15 with
  // 800 hours a day adds 1200.
  const std::int64_t k_dispozici =
      static_cast<std::int64_t>(ctx.ZUSTATDOVHOD) + ctx.ZUSTATDOVLONSKE + hod2020;
  if (k_dispozici < ctx.HODODCH) {
    ZAPIS_INSTRUKCE(ctx, "POZOR - Zaměstnanec nemá nárok na " + RS((ctx.HODODCH - k_dispozici) / 100.0, 5, 2) +
                             " hodin dovolené");
    // An overdrawn balance gives no holiday at all, never a negative one.
    ctx.HODODCH = static_cast<std::int32_t>(std::max<std::int64_t>(0, k_dispozici));
  }
  std::int32_t dny = 0;
  if (denni > 0) {
    dny = ctx.HODODCH / denni;
  } else if (ctx.HODODCH > 0) {
    ZAPIS_INSTRUKCE(ctx, "POZOR! Není zadán denní úvazek, dovolená je započtena jen v hodinách", "Hodiny dovolené",
                    RS(ctx.HODODCH / 100.0, 0, 2));
  }
  // Without a daily working time dny is 0, so the rest is the whole item. With 2000 hours at 800 a
  // day, dny is 2 and the rest 400.
  const std::int32_t zbytek = ctx.HODODCH - dny * denni;
  // Must run before the balances are drawn, because the steps below reduce HODODCH and the output
  // needs the full paid hours.
  vstupy::NAPOCET_DNU_HODIN_ODCHYLKY_DO_VYSTUP_POLI(ctx, vstupy::kDovolena, dny, ctx.HODODCH, dny);

  if (ctx.ZUSTATDOV2020 > 0 && denni > 0) {
    // A balance of 25 against 2 days and a rest of 400 takes 20 and then 5. HODODCH is then set to
    // 0, so the hourly balances stay untouched.
    if (dny * 10 < ctx.ZUSTATDOV2020) {
      vstupy::PrictiMz(mz, kmen::DOVCERPANI2020, static_cast<std::int64_t>(dny) * 10);
      vstupy::Pricti(ctx.MP.DOV2020(), static_cast<std::int64_t>(dny) * denni);
      vstupy::Pricti(ctx.ZUSTATDOV2020, -static_cast<std::int64_t>(dny) * 10);
      if (zbytek > 0) {
        // The rest is half a day of 2020 holiday, taken off the working
        // balance as well so that a second item of the month sees it used.
        vstupy::PrictiMz(mz, kmen::DOVCERPANI2020, 5);
        vstupy::Pricti(ctx.MP.DOV2020(), zbytek);
        ctx.ZUSTATDOV2020 = static_cast<std::int16_t>(std::max(0, ctx.ZUSTATDOV2020 - 5));
      }
      ctx.HODODCH = 0;
    } else {
      mz.set_num(kmen::DOVCERPANI2020, mz.num(kmen::DOVZUSTAT2020));
      vstupy::Pricti(ctx.MP.DOV2020(), hod2020);
      // Cannot go below 0: the whole days alone reach at least the 2020 balance here. A balance of
      // 15 against 1600 hours at 800 a day pays 1200 and leaves 400 for last year's hours.
      vstupy::Pricti(ctx.HODODCH, -static_cast<std::int64_t>(hod2020));
      ctx.ZUSTATDOV2020 = 0;
    }
  }
  if (ctx.HODODCH > 0 && ctx.ZUSTATDOVLONSKE > 0) {
    const std::int32_t x = std::min(ctx.HODODCH, ctx.ZUSTATDOVLONSKE);
    vstupy::Pricti(ctx.MP.DOVLONSKAHOD(), x);
    vstupy::PrictiMz(mz, kmen::DOVCERPANILONSKEHOD, x);
    vstupy::Pricti(ctx.HODODCH, -static_cast<std::int64_t>(x));
    vstupy::Pricti(ctx.ZUSTATDOVLONSKE, -static_cast<std::int64_t>(x));
  }
  // The cut to k_dispozici above means that what remains fits into this balance, so the draw does
  // not take it below 0.
  if (ctx.HODODCH > 0) vstupy::Pricti(ctx.ZUSTATDOVHOD, -static_cast<std::int64_t>(ctx.HODODCH));
}

}  // namespace pel::vypoc
