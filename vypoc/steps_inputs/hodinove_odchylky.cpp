// Hourly deviations: part of one day, drawn from the balances of holiday,
// sick days and personal days where the code says so.

#include <algorithm>

#include "kontroly/base/U_MZPFLB.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_inputs/odchylky.h"

namespace pel::vypoc::vstupy {
namespace {

namespace kmen = master::kmen;
using kontroly::LS;
using kontroly::ROUNDORIG;
using kontroly::TKmenVeta;

// A part day that cannot be paid from its balance is unpaid leave of a part
// day: 1016, the code the attendance gives every hourly part of a day.
constexpr int kNeplaceneVolnoCastDne = 1000 + kNeplaceneVolno;

// Pays a part day from the same balances, in the same order, as KONTROLA_ZUSTATKU_DOVOLENE. The
// caller has already refused day 0 and days past the month's end, so day can index the usage table
// directly.
void CastDneDovolene(TRunContext& ctx, int day) {
  TKmenVeta mz = ctx.Mz();
  const std::int32_t hod = ctx.HODODCH;
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  // Adds to the day's hours instead of replacing them, so several part-day items on one day sum
  // up.
  auto hoddov = [&](std::int32_t h) {
    std::int16_t v = ctx.Dov().i16(payrolldata::dovol::HODDOV, mes, day);
    Pricti(v, h);
    ctx.Dov().set(payrolldata::dovol::HODDOV, mes, day, v);
  };
  if (ctx.ZUSTATDOV2020 > 0) {
    // The 2020 holiday is kept in half days: a part day takes one whatever its hours.
    Pricti(ctx.MP.DOV2020(), hod);
    Pricti(ctx.MP.DOVOLENA(), hod);
    ZapisDochazky(ctx, day, 1000 + kDovolena, hod);
    // Half days drawn from 2020 go to their own counter, CERPANIPULDNELR; those from the hourly
    // balances go to CERPANIPULDNE. The return below leaves the hourly balances alone, even for an
    // item longer than half a day.
    Pricti(ctx.CERPANIPULDNELR, 5);
    PrictiMz(mz, kmen::DOVCERPANI2020, 5);
    Pricti(ctx.ZUSTATDOV2020, -5);
    hoddov(hod);
    return;
  }
  // chybi holds the hours still uncovered; comparing it with 0 and with hod afterwards picks
  // between paid, unpaid and split.
  std::int32_t chybi = hod;
  if (chybi > 0 && ctx.ZUSTATDOVLONSKE > 0) {
    const std::int32_t x = std::min(chybi, ctx.ZUSTATDOVLONSKE);
    Pricti(ctx.MP.DOVLONSKAHOD(), x);
    PrictiMz(mz, kmen::DOVCERPANILONSKEHOD, x);
    Pricti(ctx.ZUSTATDOVLONSKE, -static_cast<std::int64_t>(x));
    chybi -= x;
  }
  if (chybi > 0 && ctx.ZUSTATDOVHOD > 0) {
    const std::int32_t x = std::min(chybi, ctx.ZUSTATDOVHOD);
    Pricti(ctx.ZUSTATDOVHOD, -static_cast<std::int64_t>(x));
    chybi -= x;
  }
  if (chybi <= 0) {
    Pricti(ctx.MP.DOVOLENA(), hod);
    ZapisDochazky(ctx, day, 1000 + kDovolena, hod);
    // Half a day is counted whatever the hours: 100 or 600 both add 5.
    Pricti(ctx.CERPANIPULDNE, 5);
    hoddov(hod);
  } else if (chybi == hod) {
    Pricti(ctx.MP.MIMVOLNONEPL(), hod);
    Pricti(ctx.NEPLDOVHOD, hod);
    ZapisDochazky(ctx, day, kNeplaceneVolnoCastDne, hod);
    // Matters only for a negative balance, which becomes 0; a positive one was used up above
    // before any hours could be left over.
    ctx.ZUSTATDOVHOD = 0;
  } else {
    // Example: hod = 400 with 100 left from last year and 150 current hours gives chybi = 150, so
    // 250 is holiday under 1009 and 150 unpaid under 1016.
    Pricti(ctx.MP.DOVOLENA(), hod - chybi);
    ZapisDochazky(ctx, day, 1000 + kDovolena, hod - chybi);
    hoddov(hod - chybi);
    Pricti(ctx.MP.MIMVOLNONEPL(), chybi);
    Pricti(ctx.CERPANIPULDNE, 5);
    ZapisDochazky(ctx, day, kNeplaceneVolnoCastDne, chybi);
    Pricti(ctx.NEPLDOVHOD, chybi);
    ctx.ZUSTATDOVHOD = 0;
  }
}

// Day 0 is possible here, since sick and personal days may be entered without a day. The hours are
// then counted but no attendance is written. zprava is the item's flag and limits the instruction
// to one.
void NeplaceneZaCastDne(TRunContext& ctx, int day, std::int32_t hod, const char* text, bool& zprava) {
  Pricti(ctx.MP.MIMVOLNONEPL(), hod);
  if (day != 0) ZapisDochazky(ctx, day, kNeplaceneVolnoCastDne, hod);
  if (!zprava) {
    ZAPIS_INSTRUKCE(ctx, text, "na neplacené volno");
    zprava = true;
  }
}

void CastDneSickDays(TRunContext& ctx, TOdchylka& o, int day) {
  TKmenVeta mz = ctx.Mz();
  const std::int32_t hod = ctx.HODODCH;
  static constexpr const char* kText = "POZOR - Zaměstnanec vyčerpal nárok na zdrav.volno, hodiny budou převedeny";
  if (!SickDaysVHodinach(ctx)) {
    // Counted in days, any rest of the entitlement covers the whole part day and costs a half day,
    // whatever its hours. There is no split between paid and unpaid here.
    if (mz.u8(kmen::SICKDAYSCERP) >= mz.u8(kmen::SICKDAYSNAROK)) {
      NeplaceneZaCastDne(ctx, day, hod, kText, o.zprava_sick);
      return;
    }
    PrictiMz(mz, kmen::SICKDAYSCERP, 5);
    Pricti(ctx.MP.HODSICKDAYS(), hod);
    Pricti(ctx.PULDNYSICKDAYS, 5);
    if (day != 0) ZapisDochazky(ctx, day, 1000 + kSickDay, hod);
    return;
  }
  const std::int32_t narok = mz.i32(kmen::SICKDAYSNAROKHOD);
  const std::int32_t cerp = mz.i32(kmen::SICKDAYSCERPHOD);
  if (cerp >= narok) {
    NeplaceneZaCastDne(ctx, day, hod, kText, o.zprava_sick);
    return;
  }
  const std::int32_t zbyva = narok - cerp;
  if (zbyva >= hod) {
    PrictiMz(mz, kmen::SICKDAYSCERPHOD, hod);
    Pricti(ctx.MP.HODSICKDAYS(), hod);
    if (day != 0) ZapisDochazky(ctx, day, 1000 + kSickDay, hod);
    return;
  }
  // With 4000 granted, 3700 used and hod = 500, 300 is paid, the usage is set to 4000 and the
  // other 200 goes to unpaid leave.
  Pricti(ctx.MP.HODSICKDAYS(), zbyva);
  if (day != 0) ZapisDochazky(ctx, day, 1000 + kSickDay, zbyva);
  mz.set_i32(kmen::SICKDAYSCERPHOD, narok);
  NeplaceneZaCastDne(ctx, day, hod - zbyva, kText, o.zprava_sick);
}

void CastDneFreeDays(TRunContext& ctx, TOdchylka& o, int day) {
  TKmenVeta mz = ctx.Mz();
  const std::int32_t hod = ctx.HODODCH;
  if (mz.u8(kmen::FREEDAYSCERP) >= mz.u8(kmen::FREEDAYSNAROK)) {
    NeplaceneZaCastDne(ctx, day, hod,
                       "POZOR - Zaměstnanec vyčerpal nárok na osob.volno, hodiny budou převedeny", o.zprava_free);
    return;
  }
  // Personal days have no count in hours, so each part day costs 5 even when it lasts one hour.
  PrictiMz(mz, kmen::FREEDAYSCERP, 5);
  Pricti(ctx.MP.HODFREEDAYS(), hod);
  Pricti(ctx.PULDNYFREEDAYS, 5);
  if (day != 0) ZapisDochazky(ctx, day, 1000 + kFreeDay, hod);
}

}  // namespace

// Handles one hourly item: checks the day, books the hours, then branches by code. Holiday, sick
// days and personal days go to the helpers above, which book hours and attendance themselves
// because part may turn into unpaid leave; the common steps for hours and attendance skip these
// codes.
void HODINOVA_ODCHYLKA(TRunContext& ctx, TOdchylka& o) {
  TKmenVeta mz = ctx.Mz();
  const int code = ctx.KODODCH;
  const int day = ctx.DENKON;
  const std::int32_t hod = ctx.HODODCH;
  const bool potrebuje_den = (code >= 1 && code <= 6) || code == kDovolena;
  if (day > DnyMesice(ctx) || (potrebuje_den && day == 0)) {
    // These codes read the day's schedule or holiday usage; without a valid
    // day the part day cannot be placed, so the clerk gets the item back.
    ZAPIS_INSTRUKCE(ctx,
                    day == 0 ? "POZOR! Hodinová odchylka nemá zadaný den, nebyla zpracována"
                             : "POZOR! Hodinová odchylka má chybný den, nebyla zpracována",
                    "Kód odchylky", LS(ctx.TYPODCH * 1000 + code, 0), "Den", LS(day, 0), "Hodiny",
                    kontroly::RS(hod / 100.0, 0, 2));
    return;
  }
  // Reset only after the day check, so a refused item leaves the deviation unchanged. Nothing has
  // been counted before this point.
  o.zprava_sick = false;
  o.zprava_free = false;

  if (code != kDovolena && code != kSickDay && code != kFreeDay) {
    const bool nemocenska = code >= 1 && code <= 6;
    // Sickness codes count hours only on a day with scheduled hours. The test order matters: other
    // codes may come with day 0, and for them the schedule is not read.
    if (!nemocenska || ctx.KL.i16(payrolldata::rozpd::DEN_HOD, day) > 0) Pricti(ctx.MP.H(code), hod);
  }
  if (day != 0 && ctx.KL.u8(payrolldata::rozpd::DEN_IND, day) == 5) {
    // On a night-work day at most 8 hours come off: an item of 1000 takes off 800.
    Pricti(ctx.MP.HODNOC(), -static_cast<std::int64_t>(std::min<std::int32_t>(hod, 800)));
  }

  if ((code >= 1 && code <= 6) || code == 21) {
    ctx.POKRACOVANINEMOCI = false;
    o.prac_dny = 1;
    o.kal_dny = 1;
    o.hodiny = hod;
    Pricti(ctx.PD.P(code), 1);
    Pricti(ctx.KD.K(code), 1);
    // The entered first day is saved before the next line replaces it with the day of the
    // deviation, which makes the item start and end on one day.
    o.zac_zadany = ctx.DENZAC;
    ctx.DENZAC = static_cast<std::uint8_t>(day);
    o.kon_zadany = static_cast<std::uint8_t>(day);
    if (day != 0 && ctx.KL.u8(payrolldata::rozpd::DEN_IND, day) == 3) {
      ctx.MP.SVATEKPLAC() = std::max<std::int32_t>(0, ctx.MP.SVATEKPLAC() - hod);
    }
    // An end on the last day of the month is kept as 32: day 30 of a 30-day month is stored as 32,
    // not 30. DATKONMINULE and the record for code 21 take the value after this step.
    if (day != 0 && day == DnyMesice(ctx)) o.kon_zadany = 32;
    ctx.DATKONMINULE = o.kon_zadany;
    if (code == 21) {
      Pricti(ctx.MP.OTCOVSKA(), hod);
      // The day is added to the master count first, as the record below reads that count for
      // DNYKAL and must include it.
      PrictiMz(mz, kmen::DNYOTCOVSKE, 1);
      // Cleared so that no field of an earlier record is carried into this one.
      ctx.NAHPN.Clear();
      ctx.NAHPN.set(payrolldata::nahpn::KODODCH, static_cast<std::int16_t>(ctx.TYPODCH * 1000 + code));
      ctx.NAHPN.set(payrolldata::nahpn::DENZAC, static_cast<std::uint8_t>(day));
      ctx.NAHPN.set(payrolldata::nahpn::DENKON, o.kon_zadany);
      ctx.NAHPN.set(payrolldata::nahpn::DNYKALMES, 1);
      ctx.NAHPN.set(payrolldata::nahpn::HODNEMOCI, hod);
      ctx.NAHPN.set(payrolldata::nahpn::DNYKAL, static_cast<std::int16_t>(mz.u8(kmen::DNYOTCOVSKE)));
      ZAPIS_VETY_NAHRAD(ctx, mz.i32(kmen::PRUMZP));
    }
  } else if (code == 7 || code == 8 || code == 11 || code == 13) {
    // For these codes ZVLDNP works as a switch: with 1 the hours also go to a counter of their
    // own. Code 13 takes the default branch, being the only one of the four left.
    if (ctx.ZVLDNP == 1) {
      switch (code) {
        case 7: Pricti(ctx.HODPROSTTARIFEM, hod); break;
        case 8: Pricti(ctx.HODNAHRPRACETARIFEM, hod); break;
        case 11: Pricti(ctx.HODSTUDTARIFEM, hod); break;
        default: Pricti(ctx.HODREFUNTARIFEM, hod); break;
      }
    }
  } else if (code == 12) {
    // Here ZVLDNP is a percentage, and 0 means the full 100. With hod = 800, PRUMZP = 20000 and 50
    // percent the result is 8 * 20000 / 100 * 0.5 = 800.
    const int proc = ctx.ZVLDNP == 0 ? 100 : ctx.ZVLDNP;
    Pricti(ctx.MP.NAHRPREKORG(), ROUNDORIG(hod / 100.0 * mz.i32(kmen::PRUMZP) / 100.0 * proc / 100.0));
  } else if (code == kDovolena) {
    CastDneDovolene(ctx, day);
  } else if (code == kSickDay) {
    CastDneSickDays(ctx, o, day);
  } else if (code == kFreeDay) {
    CastDneFreeDays(ctx, o, day);
  }

  if (code != kDovolena && code != kSickDay && code != kFreeDay) {
    ZapisDochazky(ctx, day, ctx.TYPODCH * 1000 + code, hod);
  }
}

}  // namespace pel::vypoc::vstupy
