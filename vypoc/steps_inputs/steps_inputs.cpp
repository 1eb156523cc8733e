/*
 * Turns one monthly item of the current employee into additions to the run context's day, hour,
 * wage and deduction totals and, for some codes, to the employee's master record.
 * ZPRACOVANI_MESICNICH_VSTUPU loads item ctx.K into the context's working fields, then picks a
 * branch by type and code. Full-day and hourly deviations go on to the vstupy routines, wage items
 * to MZDOVA_POLOZKA, and deductions are booked in the entry function itself. Items must run in
 * input order, because DATKONMINULE carries the end of one full-day deviation to the next. The
 * attendance record is written through ZapisDochazky, which checks ranges before narrowing.
 */
#include "vypoc/steps_inputs/steps_inputs.h"

#include <algorithm>

#include "kontroly/base/U_MZPFLB.h"
#include "vypoc/constants/U_MZCONS.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/employee/EmployeeSetup.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_inputs/odchylky.h"
#include "vypoc/steps_outputs/steps_outputs.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {

namespace kmen = master::kmen;

namespace vstupy {

// The lambda puts the field's name into the overflow text, so the message tells which item of the
// master record ran out of range.
void PrictiMz(kontroly::TKmenVeta& mz, const master::Field& field, std::int64_t delta) {
  checked_add_mz(mz, field, delta, [&field](std::int64_t) { return "Přetečení položky " + std::string(field.name); });
}

// A day count of 1 to 31 in the parameters wins over the calendar. Otherwise the count comes from
// the processed year and month, and 31 is the last resort when that gives nothing above zero.
int DnyMesice(const TRunContext& ctx) {
  const int dny = ctx.PR.u8(mzparam::MESPOCDNI);
  if (dny >= 1 && dny <= 31) return dny;
  const int kalendar = kontroly::POCETDNUVOBDOBI(ctx.PR.u16(mzparam::ROKZPRAC), ctx.PR.u8(mzparam::MESZPRAC));
  return kalendar > 0 ? kalendar : 31;
}

// Checks the wide values before they are cast to the attendance record's types. Without the checks
// day 256 would become 0, which ZAPISODCHDODOCHAZKY skips silently, and 40000 hundredths of an
// hour would not fit the 16-bit hours.
void ZapisDochazky(TRunContext& ctx, int day, int code, std::int64_t hours) {
  if (!fits_in<std::int16_t>(hours)) {
    throw core::RangeError("Hodiny odchylky mimo rozsah docházky: " + std::to_string(hours));
  }
  if (day < 0 || day > 255 || code < 0 || code > 65535) {
    throw core::RangeError("Den nebo kód odchylky mimo rozsah docházky");
  }
  ZAPISODCHDODOCHAZKY(ctx, static_cast<std::uint8_t>(day), static_cast<std::uint16_t>(code),
                      static_cast<std::int16_t>(hours));
}

void NAPOCET_DNU_HODIN_ODCHYLKY_DO_VYSTUP_POLI(TRunContext& ctx, int code, std::int32_t prac_dny,
                                              std::int32_t hodiny, std::int32_t kal_dny) {
  // Sick days and personal days are counted by their balance routines, and
  // business trips (39) by their working days alone: positions 39, 42 and
  // 45 of the day and hour records hold other counts (the tax declaration
  // code, the paid holiday, the insured days).
  if (code == kSickDay || code == kFreeDay || code == 39) return;
  // The day records are addressed only up to position 60, the hour record up to 80. Code 70
  // therefore adds hours and no days, and a code above 80 adds nothing.
  if (code >= 1 && code <= 60) {
    Pricti(ctx.PD.P(code), prac_dny);
    Pricti(ctx.KD.K(code), kal_dny);
  }
  if (code >= 1 && code <= 80) Pricti(ctx.MP.H(code), hodiny);
}

// Type 10 gives false here but true in SickDaysVHodinach, so the two tests are not
// interchangeable.
bool SickDaysPouzity(const TRunContext& ctx) {
  const int typ = ctx.PR.num(mzparam::TYPSICKDAYS);
  return (typ >= 1 && typ <= 9) || (typ >= 11 && typ <= 19);
}

bool FreeDaysPouzity(const TRunContext& ctx) { return ctx.PR.num(mzparam::TYPFREEDAYS) > 0; }

bool SickDaysVHodinach(const TRunContext& ctx) { return ctx.PR.num(mzparam::TYPSICKDAYS) >= 10; }

}  // namespace vstupy

namespace {

using kontroly::LS;
using kontroly::ROUNDORIG;
using kontroly::TKmenVeta;
using vstupy::Pricti;
using vstupy::PrictiMz;

// A year given in the item's word (OBDOBI / VERITEL) that lies before the
// processed year: such items correct a past year's tax.
bool MinulyRok(const TRunContext& ctx, std::uint16_t rok) { return rok > 12 && rok < ctx.PR.u16(mzparam::ROKZPRAC); }

// ODCHYLKA_OD_FONDU_PRACOVNI_DOBY: a deviation from the working-time fund.
void ODCHYLKA_OD_FONDU_PRACOVNI_DOBY(TRunContext& ctx, vstupy::TOdchylka& o) {
  TKmenVeta mz = ctx.Mz();
  const int code = ctx.KODODCH;
  // These codes have an hour position under their own number and finish here, whatever the item's
  // type. They never reach the full-day and hourly routines at the end.
  if ((code >= 22 && code <= 29) || (code >= 32 && code <= 35)) {
    Pricti(ctx.MP.H(code), ctx.HODODCH);
    if (code == 27) {
      // Hours worked on a public holiday in the shift: those days are not
      // paid as a holiday any more.
      if (ctx.POCDNU == 0) {
        // An item without a day count stands for one day. The test above zero keeps the
        // paid-holiday counts from going negative.
        if (ctx.PD.SVATEKPLAC() > 0) --ctx.PD.SVATEKPLAC();
        if (ctx.KD.SVATEKPLAC() > 0) --ctx.KD.SVATEKPLAC();
      } else {
        // Subtracts the item's days but stops at zero: 2 holidays less 3 days leave 0, not -1.
        auto lower = [&](std::int16_t& v) {
          v = v > ctx.POCDNU ? static_cast<std::int16_t>(v - ctx.POCDNU) : std::int16_t{0};
        };
        lower(ctx.PD.SVATEKPLAC());
        lower(ctx.KD.SVATEKPLAC());
      }
    }
    // The days go to the position eight lower than the hours: code 32 adds hours at 32 and days at
    // 24, code 34 days at 26.
    if (code >= 32 && code <= 34) Pricti(ctx.PD.P(code - 8), ctx.POCDNU);
    if ((code >= 24 && code <= 26) || code == 28 || code == 29) Pricti(ctx.ODPRDNYPRESCAS, ctx.POCDNU);
    // The value 999 in ZVLDNP adds the hours to further sums on top of H(code). Codes 28 and 29
    // each also have a sum of their own, 27 has none.
    if (code >= 27 && code <= 29 && ctx.ZVLDNP == 999) {
      Pricti(ctx.HODSVATEKNAHRVOL, ctx.HODODCH);
      if (code == 28) Pricti(ctx.HODSVATPRESC1NEPL, ctx.HODODCH);
      if (code == 29) Pricti(ctx.HODSVATPRESC2NEPL, ctx.HODODCH);
    }
    // The attendance code carries the type in its thousands, so type 1 with code 27 is stored as
    // 1027. DENKON 0 means that no day was given and nothing is recorded.
    if (ctx.DENKON != 0) vstupy::ZapisDochazky(ctx, ctx.DENKON, ctx.TYPODCH * 1000 + code, ctx.HODODCH);
    return;
  }
  switch (code) {
    case 30:
      Pricti(ctx.MP.HODPRONAHRVOLNO(), ctx.HODODCH);
      return;
    case 31:
      Pricti(ctx.MP.HODNAHRVOLNA(), ctx.HODODCH);
      if (ctx.ZVLDNP == 999) {
        // Both factors are in hundredths: 800 (8 hours) at an average of 25000 (250.00 Kč) gives 8
        // x 25000 / 100 = 2000 crowns. The division is done in floating point and rounded once at
        // the end.
        Pricti(ctx.MP.NAHRSVATEK(), ROUNDORIG(ctx.HODODCH / 100.0 * mz.i32(kmen::PRUMZP) / 100.0));
        Pricti(ctx.MP.HODNAHRVOLSV(), ctx.HODODCH);
      }
      Pricti(ctx.DNYNAHRVOLNA, ctx.POCDNU);
      // Here the plain code 31 is stored, without the type in the thousands.
      if (ctx.DENKON != 0) vstupy::ZapisDochazky(ctx, ctx.DENKON, code, ctx.HODODCH);
      return;
    case 36:
      ctx.ODCHYLKA1036 = true;
      Pricti(ctx.PD.POCETODPRDNU(), ctx.POCDNU);
      Pricti(ctx.MP.HODCELKEM(), ctx.HODODCH);
      return;
    case 40:
      Pricti(ctx.MP.HODPOHOTOVOST(), ctx.HODODCH);
      if (ctx.ZVLDNP == 1) {
        Pricti(ctx.HODPOHOT40_I, ctx.HODODCH);
      } else {
        Pricti(ctx.HODPOHOT40_II, ctx.HODODCH);
      }
      return;
    case 41:
      Pricti(ctx.MP.NEZAPLACHOD(), ctx.HODODCH);
      // Code 41 is kept twice, in the month's hours and in the master record, so both additions
      // belong together.
      PrictiMz(mz, kmen::NEZAPLACHOD, ctx.HODODCH);
      return;
    case 43:
      Pricti(ctx.PD.DELENASMENA(), ctx.POCDNU);
      return;
    case 44:
      Pricti(ctx.MP.HODZTIZPROSTRED(), ctx.HODODCH);
      // Categories 3 and 4 are counted in addition to the general hours above, not instead of
      // them.
      if (ctx.ZVLDNP == 3) Pricti(ctx.MP.HODRIZIKOKAT3(), ctx.HODODCH);
      if (ctx.ZVLDNP == 4) Pricti(ctx.MP.HODRIZIKOKAT4(), ctx.HODODCH);
      return;
    default:
      break;
  }
  // 1..21, 37..39, 42, 45, 52: full-day or hourly deviations.
  if (ctx.TYPODCH == 0) {
    // 33 continues right after the previous sickness-type deviation.
    if (((code >= 1 && code <= 6) || code == 21) && ctx.DENZAC == 33) {
      // With the previous deviation ending on day 7, a start of 33 becomes day 8. If the previous
      // one was entered up to 32, the result is 33 again, which is no day of a month.
      ctx.DENZAC = static_cast<std::uint8_t>(ctx.DATKONMINULE + 1);
    }
    vstupy::CELODENNI_ODCHYLKA(ctx, o);
    // Keeps the end as it was entered, so a 32 stays 32. Hourly deviations leave this field alone
    // and may stand between two linked full-day ones.
    ctx.DATKONMINULE = o.kon_zadany;
  } else if (ctx.TYPODCH == 1) {
    vstupy::HODINOVA_ODCHYLKA(ctx, o);
  }
}

// The range test comes first, so the table is asked only about codes 10 to 96.
bool TabPrumA(const TRunContext& ctx, int k) { return k >= 10 && k <= 96 && ctx.TAB_PRUMZP.Is(k, 'A'); }

bool In(int k, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), k) != set.end(); }

// Negative wage items of these codes lower the wage compared with the
// minimum wage whatever the averages say.
bool OpravaMinVzdy(int k) {
  return (k >= 10 && k <= 14) || k == 16 || k == 17 || k == 19 || k == 23 || (k >= 25 && k <= 27) || k == 29 ||
         k == 60 || k == 61;
}
// Negative items of these codes count only when the averages table marks the code with 'A'. No
// code is in both this list and OpravaMinVzdy.
bool OpravaMinDleTabulky(int k) {
  return (k >= 30 && k <= 39) || (k >= 41 && k <= 48) || In(k, {58, 59, 63, 64, 69, 74, 90});
}
bool DoPrumeru(int k) {
  return (k >= 30 && k <= 50) || (k >= 58 && k <= 70) || (k >= 74 && k <= 76) || k == 78 || k == 79 || k == 90;
}

// MZDOVA_POLOZKA: a wage item of the month's input.
void MZDOVA_POLOZKA(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  // Wage positions are the item code less 100, so code 184 is position 84. Code 196 comes here
  // only with OBDOBI 0.
  const int k = ctx.KODODCH - 100;
  const std::int32_t castka = ctx.KCODCH;
  if (k == 1 || k == 6 || (k >= 10 && k <= 96)) {
    Pricti(ctx.MP.M(k), castka);
    if (k == 6) {
      if (MinulyRok(ctx, ctx.OBDOBI)) {
        // A bonus item for a past year lowers the bonus kept in the master record, hence the minus
        // sign. The amount is widened before negation so that the smallest 32-bit value cannot
        // overflow.
        PrictiMz(mz, kmen::DANBONUS, -static_cast<std::int64_t>(castka));
      } else if (mz.i32(master::Member(kmen::BANKROT, 0, master::bankrot::DLUH)) > 0 &&
                 mz.u8(kmen::BANKROTSRAZETBONUS) != 0) {
        // The amount counts as a bonus correction only from the month the insolvency began. With a
        // start in March of the processed year, OBDOBI 2 is left out and 3 is taken; a start in an
        // earlier year admits every month.
        const core::TYPDATUM zacatek = mz.date(master::Member(kmen::BANKROT, 0, master::bankrot::ZACATEK));
        if (zacatek.ROK < ctx.PR.u16(mzparam::ROKZPRAC) ||
            (zacatek.ROK == ctx.PR.u16(mzparam::ROKZPRAC) && ctx.OBDOBI >= zacatek.MES)) {
          Pricti(ctx.OPRAVABONUSU, castka);
        }
      }
    }
    switch (k) {
      case 84:
        ctx.PRISP84MES = true;
        // This sum is an extra one: M(84) has already received the same amount above.
        if (ctx.OBDOBI > 99) Pricti(ctx.M84OD2024, castka);
        break;
      case 85:
        ctx.PRISP85MES = true;
        if (ctx.OBDOBI > 99) Pricti(ctx.M85OD2024, castka);
        break;
      case 87: ctx.ZIVPRISP87MES = true; break;
      case 88:
        ctx.PRISP88MES = true;
        if (ctx.OBDOBI > 99) Pricti(ctx.M88OD2024, castka);
        break;
      case 89: ctx.PRISP89MES = true; break;
      case 67: Pricti(ctx.PD.POCMESODSTUP(), ctx.OBDOBI); break;
      case 83:
        // For this code OBDOBI is a number of days, not a period. The limit is in hundredths and
        // the item in crowns: at 10000 a day, 20 days allow 2000 crowns, so 2100 adds 2100 to one
        // sum and 200000 to the other. An item within the limit enters neither.
        if (ctx.OBDOBI != 0) {
          Pricti(ctx.PD.DNYSTRAVNE(), ctx.OBDOBI);
          const std::int64_t max_den = MAXSTRAVPAUSAL(ctx.Obdobi());  // hundredths of a crown a day
          if (static_cast<double>(castka) > static_cast<double>(max_den) * ctx.OBDOBI / 100.0) {
            Pricti(ctx.SUMASTRAVPAUSAL, castka);
            Pricti(ctx.SUMAMAXSTRAVPAUSAL, max_den * ctx.OBDOBI);
          }
        }
        break;
      default: break;
    }
    if (ctx.PR.u8(mzparam::MODIFIKACEVYPOCTU) == kModifikace::RenumeraceAPrispevky && ctx.OBDOBI != 0) {
      if (k == 66) Pricti(ctx.MP.M66RENOM(), castka);
      if (k == 42) Pricti(ctx.MP.M42RENOM(), castka);
    }
  }
  if (DoPrumeru(k)) {
    if (ctx.OBDOBI <= 255) {
      NAPOCETPRUMERUZPDLEOBDOBI(ctx, static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(ctx.OBDOBI), castka);
    } else {
      // The period of an average-earnings item is a month count; a word
      // beyond a byte is a typing error the clerk must see, not a reason to
      // end the whole run.
      ZAPIS_INSTRUKCE(ctx, "POZOR! Mzdová položka má chybné období, do průměru nebyla započtena",
                      "Mzdová položka", LS(ctx.KODODCH, 0), "Období", LS(ctx.OBDOBI, 0), "Částka",
                      LS(castka, 0));
    }
  }
  if (k == 51 || k == 86) {
    // The record in the context is reused, so it is cleared first; otherwise fields not set here
    // would carry over from an earlier item.
    ctx.NAHPN.Clear();
    ctx.NAHPN.set(payrolldata::nahpn::KODODCH, static_cast<std::int16_t>(k));
    ctx.NAHPN.set(payrolldata::nahpn::KODM, static_cast<char>(k));
    ctx.NAHPN.set(payrolldata::nahpn::NAHRADAVYPLAC, castka);
    ctx.NAHPN.set(payrolldata::nahpn::NAHRADACELK, castka);
    ctx.NAHPN.set(payrolldata::nahpn::PRIPAD, 1);
    ZAPIS_VETY_NAHRAD(ctx, mz.i32(kmen::PRUMZP));
  }
  if (k == 95 && ctx.OBDOBI == 1) Pricti(ctx.MP.ZAKLDANSLUZAUTO(), castka);
  // The amount is added with its sign, so -500 makes OPRAVYMINMES smaller by 500.
  if (castka < 0 && (OpravaMinVzdy(k) || (OpravaMinDleTabulky(k) && TabPrumA(ctx, k)))) {
    Pricti(ctx.OPRAVYMINMES, castka);
  }
}

// The deduction codes that only mark the month as holding a one-off deduction.
bool JednorazovaSrazka(int code) {
  // This test runs before the switch in ZPRACOVANI_MESICNICH_VSTUPU. A code that has its own case
  // there, such as 221 or 248, must stay off this list or its case would never be reached.
  return (code >= 201 && code <= 214) || code == 216 || (code >= 227 && code <= 245) || code == 247 ||
         code == 259 || (code >= 261 && code <= 273) || (code >= 277 && code <= 290);
}

}  // namespace

void ZPRACOVANI_MESICNICH_VSTUPU(TRunContext& ctx) {
  // Must come first: the type, code and amount read below belong to the item this call loads.
  PRESUN_MESICNICH_VSTUPU_DO_PRACOVNICH_PROMENNYCH(ctx);
  vstupy::TOdchylka o;
  TKmenVeta mz = ctx.Mz();
  const int code = ctx.KODODCH;
  const std::int32_t castka = ctx.KCODCH;

  // Type 9 leaves before the ordinary branches, so a correction with code 24 goes to the overtime
  // correction and not to the hours at position 24.
  if (ctx.TYPODCH == 9) {
    // Corrections of worked time.
    if (code >= 24 && code <= 26) {
      Pricti(ctx.OPRAVYPRESCAS_(code), ctx.HODODCH);
    } else if (code == 36) {
      Pricti(ctx.OPRAVAHOD, ctx.HODODCH);
      Pricti(ctx.OPRAVADNU, ctx.POCDNU);
    }
    return;
  }

  if ((code >= 1 && code <= 45) || code == 52) {
    ODCHYLKA_OD_FONDU_PRACOVNI_DOBY(ctx, o);
  } else if (code == 101 || code == 106 || (code >= 110 && code <= 195)) {
    MZDOVA_POLOZKA(ctx);
  } else if (code == 196) {
    // OBDOBI picks the target sum here. 10 adds the same amount to both OPRAVASP and OPRAVAZP, 11
    // and 12 to one of them, and a value not listed drops the item without a message.
    switch (ctx.OBDOBI) {
      case 0: MZDOVA_POLOZKA(ctx); break;
      case 1: Pricti(ctx.ZVYSENISP, castka); break;
      case 2: Pricti(ctx.ZVYSENIZP, castka); break;
      case 3: Pricti(ctx.ZAKLDOMINMZDYPRAC, castka); break;
      case 10:
        Pricti(ctx.OPRAVASP, castka);
        Pricti(ctx.OPRAVAZP, castka);
        break;
      case 11: Pricti(ctx.OPRAVASP, castka); break;
      case 12: Pricti(ctx.OPRAVAZP, castka); break;
      default: break;
    }
  } else if (code == 197) {
    if (ctx.OBDOBI == 0) Pricti(ctx.MP.POUKAZKY(), castka);
    if (ctx.OBDOBI == 1) Pricti(ctx.MP.PRISPNAUBYTOVANI(), castka);
  } else if (code == 198) {
    Pricti(ctx.MP.BENEFITYZDR(), castka);
  } else if (code == 199) {
    Pricti(ctx.MP.PRISPPDP(), castka);
    ctx.PRISP99MES = true;
  } else if (JednorazovaSrazka(code)) {
    ctx.SRAZKAJEDNORAZOVA = true;
  } else {
    switch (code) {
      case 221: {
        Pricti(ctx.SRZ.S(21), castka);
        // Besides the sum, this code writes a deduction record of its own, with the creditor taken
        // from the item.
        TSrazkaProTisk s;
        s.DRUH = 21;
        s.SRAZKA = castka;
        s.VERITEL = static_cast<std::int16_t>(ctx.VERITEL);
        s.CISDOKL = " ";
        ZAPIS_VETY_SRAZEK_SRT(ctx, s);
        break;
      }
      case 223:
        Pricti(ctx.SRZ.S(23), castka);
        // The VERITEL word is read as a year here. In 2025, 500 entered with 2024 lowers the
        // stored tax advance by 500; a value of 12 or less is not taken for a year.
        if (MinulyRok(ctx, ctx.VERITEL)) PrictiMz(mz, kmen::DANZALOHA, -static_cast<std::int64_t>(castka));
        break;
      case 225:
        // Only an item with both words zero adjusts the insolvency amount; otherwise it just marks
        // the month as holding a one-off deduction.
        if (ctx.KODPRIJ == 0 && ctx.KODVYSTB == 0) {
          Pricti(ctx.UPRAVABANKROT, castka);
        } else {
          ctx.SRAZKAJEDNORAZOVA = true;
        }
        break;
      case 226:
        Pricti(ctx.SRZ.S(26), castka);
        // VERITEL is a month here and the index of the flag; the test keeps the index within 1 to
        // 12.
        if (ctx.VERITEL >= 1 && ctx.VERITEL <= 12) mz.set_u8(kmen::ZUCTSRAZDAN, 1, ctx.VERITEL);
        break;
      case 246: Pricti(ctx.SRZ.S(46), castka); break;
      case 248:
        Pricti(ctx.SRZ.S(48), castka);
        if (MinulyRok(ctx, ctx.VERITEL)) {
          // The relief rises by the amount by which the advance falls, so the two entries must
          // stay a pair.
          PrictiMz(mz, kmen::DANSLEVAPOPL, castka);
          PrictiMz(mz, kmen::DANZALOHA, -static_cast<std::int64_t>(castka));
        }
        break;
      case 249:
        Pricti(ctx.SRZ.S(49), castka);
        if (MinulyRok(ctx, ctx.VERITEL)) {
          PrictiMz(mz, kmen::DANZALOHA, -static_cast<std::int64_t>(castka));
          PrictiMz(mz, kmen::DANSLEVADETI, castka);
        }
        break;
      case 250: Pricti(ctx.SRZ.S(50), castka); break;
      default:
        // Codes without a meaning here (the deduction computation or no
        // step at all reads them).
        break;
    }
  }
}

// Slots fill from 1 upwards, so the first empty one ends the search. A code already stored for the
// day gets the hours added: 300 and then 500 under 1016 give one slot with 800.
void ZAPISODCHDODOCHAZKY(TRunContext& ctx, std::uint8_t day, std::uint16_t code, std::int16_t hours) {
  if (ctx.Mz().u8(kmen::KATZPRAC) > 2 || day == 0) return;
  for (int slot = 1; slot <= 3; ++slot) {
    const std::uint16_t k = ctx.VD.u16(doch::ODCHYLKA_KOD, day, slot);
    if (k == code) {
      std::int16_t h = ctx.VD.i16(doch::ODCHYLKA_HOD, day, slot);
      // The sum is built in a local copy and written back, as the record is read by value.
      Pricti(h, hours);
      ctx.VD.set(doch::ODCHYLKA_HOD, day, slot, h);
      return;
    }
    if (k == 0) {
      ctx.VD.set(doch::ODCHYLKA_KOD, day, slot, code);
      ctx.VD.set(doch::ODCHYLKA_HOD, day, slot, hours);
      return;
    }
  }
  // The stored day has room for three codes; a fourth is not recorded.
}

}  // namespace pel::vypoc
