/*
 * Carries one employee through the month: ZPRACOVANI_VETY_PRACOVNIKA resets the working state,
 * lets the category choose the calculation, then runs refunds, totals, pay-out, deductions and
 * output. The steps share the TRunContext, with the month items in MP and day counts in PD and KD,
 * and a TKmenVeta view of the master record, so a value stored by one step is seen by the next.
 * Closing an exit and taking over an earlier employment come after the pay, because they change
 * the state and balances that the calculation tests. Notes for the clerk are written along the
 * way, each where its condition is known.
 */
#include "vypoc/employee/EmployeeProcessing.h"

#include <algorithm>

#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/files/Kalendar.h"
#include "kontroly/files/NarokDovolene.h"
#include "records/calendar/RocKal.h"
#include "vypoc/constants/pension_age.h"
#include "vypoc/constants/U_MZCONS.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/context/kody.h"
#include "core/dates/S_DATE.h"
#include "vypoc/employee/EmployeeSetup.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_inputs/steps_inputs.h"
#include "vypoc/steps_levies/steps_levies.h"
#include "vypoc/steps_sick/steps_sick.h"
#include "vypoc/steps_deductions/steps_deductions.h"
#include "vypoc/steps_outputs/steps_outputs.h"
#include "vypoc/steps_wages/steps_wages.h"
#include "kontroly/files/KmenVeta.h"

namespace pel::vypoc {
namespace {

namespace kmen = master::kmen;
using kontroly::LS;
using kontroly::RS;
using kontroly::TKmenVeta;

// Pads day and month to two digits and leaves the year as it is: 5, 3, 2026 gives 05.03.2026.
std::string DatumText(const core::TYPDATUM& d) {
  auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
  return two(d.DEN) + "." + two(d.MES) + "." + std::to_string(d.ROK);
}

// The month after the processed one. Year and month are compared together, so a December run finds
// dates in January of the next year.
struct TNext {
  int rok;
  int mes;
};
// (2025, 12) gives {2026, 1}; (2025, 5) gives {2025, 6}.
TNext NextMonth(int rok, int mes) { return mes >= 12 ? TNext{rok + 1, 1} : TNext{rok, mes + 1}; }

// The last day of the employment: the exit date is the first day without it.
core::TYPDATUM PosledniDenPomeru(const TKmenVeta& mz) {
  // Copied into plain ints because UPRAVA_DNE_VYSTUPU changes its arguments in place; the exit
  // date in the record stays as entered.
  int d = mz.u8(kmen::VYSTUPD);
  int m = mz.u8(kmen::VYSTUPM);
  int r = mz.u16(kmen::VYSTUPR);
  kontroly::UPRAVA_DNE_VYSTUPU(d, m, r);
  return {static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(m), static_cast<std::uint16_t>(r)};
}

// Step 3: parental leave ending next month.
void KonecRodicovske(TRunContext& ctx, TKmenVeta& mz, int rok, int mes) {
  if (mz.u8(kmen::PRACSTAV) != 3) return;
  const TNext n = NextMonth(rok, mes);
  const core::TYPDATUM konrd = mz.date(kmen::KONRD);
  // An entered end date is matched directly against the next month; a year of 0 means none was
  // entered and leaves the check to the child's age below.
  if (konrd.ROK == n.rok && konrd.MES == n.mes) ZAPIS_INSTRUKCE(ctx, "Příští měsíc končí rodičovská dovolená");
  const core::TYPDATUM zacrd = mz.date(kmen::ZACRD);
  const core::TYPDATUM dite = mz.date(kmen::DATUMNARPOSLDITETE);
  // Without an end date, the end is taken from the third birthday. A child born in May 2023 gives
  // 2023 + 3 = 2026, month 5, so the note comes in the April 2026 run.
  if (zacrd.ROK != 0 && konrd.ROK == 0 && dite.ROK + 3 == n.rok && dite.MES == n.mes) {
    ZAPIS_INSTRUKCE(ctx, "Příští měsíc končí rodičovská dovolená, dítě dosáhne 3 let. Uzavřete",
                    "dohodu na neplacené volno");
  }
}

// Step 4: the employment ends next month (the exit date taken one day back).
void KonecPomeruPristiMesic(TRunContext& ctx, TKmenVeta& mz, int rok, int mes) {
  // A year of 0 means no exit is entered; leaving here also keeps an empty date from being moved
  // back a day.
  if (mz.u16(kmen::VYSTUPR) == 0 || mz.u8(kmen::PRACSTAV) >= 10) return;
  const core::TYPDATUM posledni = PosledniDenPomeru(mz);
  // The flag holds while the note of this step is written and is dropped at the end, so that later
  // notes are not written under it.
  ctx.KONCIPP = true;
  const TNext n = NextMonth(rok, mes);
  // The last day counts, not the exit date: an exit on 1.6.2026 means a last day of 31.5.2026, so
  // the note comes in the April run and not in May. An exit on 2.6.2026 is announced in May.
  if (posledni.ROK == n.rok && posledni.MES == n.mes) {
    switch (mz.u8(kmen::PRACPOMER)) {
      case 0: case 3: case 4: case 5: case 6: case 7: case 8: case 9:
        ZAPIS_INSTRUKCE(ctx, "Příští měsíc končí pracovní poměr");
        break;
      case 1: ZAPIS_INSTRUKCE(ctx, "Příští měsíc končí dohoda o pracovní činnosti"); break;
      case 2: case 22: ZAPIS_INSTRUKCE(ctx, "Příští měsíc končí dohoda o provedení práce"); break;
      default: break;
    }
  }
  ctx.KONCIPP = false;
}

// Step 6: the old-age pension starts next month.
void NarokNaDuchod(TRunContext& ctx, TKmenVeta& mz, int rok, int mes) {
  // No notice when a start of the entitlement is already entered, for a record with SOUBEH set, or
  // when no social insurance is deducted.
  if (mz.u16(kmen::NAROKR) != 0 || mz.u8(kmen::SOUBEH) != 0 || mz.u8(kmen::SRAZITPOJISTNESOC) == 0) return;
  // This is the date as stored before this run's recalculation, which the main function makes only
  // after the pay.
  const core::TYPDATUM narok = mz.date(kmen::VYPOCNAROKDUCH);
  const TNext n = NextMonth(rok, mes);
  if (narok.ROK != n.rok || narok.MES != n.mes) return;
  if (mz.u8(kmen::POHLAVI) != 0) {
    ZAPIS_INSTRUKCE(ctx, "POZOR - Zaměstnankyni, která vychovala " + std::to_string(mz.u8(kmen::POCETVYCHOVANYCHDETI)) +
                             " děti, vznikne příští měsíc nárok na starob.důchod");
  } else {
    ZAPIS_INSTRUKCE(ctx, "POZOR - Zaměstnanci vznikne příští měsíc nárok na starobní důchod");
  }
  // Continues the note above for both texts; the leading spaces indent it under the first line.
  ZAPIS_INSTRUKCE(ctx, "        Zadejte datum vzniku nároku na obrazovku Nápočty - údaj 63a-Nárok");
}

// Step 9: the processing by employee category.
void ZpracovaniDleKategorie(TRunContext& ctx, TKmenVeta& mz, int rok, int mes) {
  // The category picks one of three ways: with a schedule, without one, or group work. A category
  // outside them gets no calculation here, and the steps after this one still run.
  const std::uint8_t kat = mz.u8(kmen::KATZPRAC);
  const std::uint8_t pracpomer = mz.u8(kmen::PRACPOMER);
  if (SRozvrhem(kat)) {
    // With this flag the schedule, rates and holiday are worked out by separate calls, then the
    // exit payments, and the record ends in the same routine as one already out of employment.
    if (ctx.VYSTUPPRVNIHO) {
      ZPRACOVANI_VETY_PRACOVNIKA_ROZVRH_PRACOVNI_DOBY(ctx);
      ZAKLADNI_CASOVE_INFORMACE(ctx);
      VYPOCET_DOVOLENE(ctx);
      if (JeDpp(pracpomer)) VYPOCETTYDENNIHOUVAZKUDPP(ctx);
      // The value 1 marks an exit month not yet closed. VystupVMesici turns it into 2 later in the
      // run, so this test must come before it.
      if (mz.u8(kmen::VYSTMES) == 1) {
        const std::uint8_t duvod = mz.u8(kmen::DUVVYSTUPU);
        const bool agreement = kontroly::JeDohoda(pracpomer);
        // Agreements are excluded from both kinds of severance, while ODCHODNE depends on the
        // reason alone.
        if ((duvod == 3 || duvod == 5) && !agreement) ODSTUPNE(ctx);
        if (duvod == 10 || duvod == 30) ODCHODNE(ctx);
        // Reasons 17 and 22 count in every period; reason 6 counts only in months for which the
        // law table has the change in force, so an earlier month is computed without it.
        const bool dvanact = duvod == 17 || duvod == 22 ||
                             (duvod == 6 && core::statutory::law_in_force(
                                                core::statutory::LawChange::kSeveranceOfTwelveMonths, rok, mes));
        if (dvanact && !agreement) ODSTUPNE12(ctx);
      }
      ZPRACOVANI_VETY_PRACOVNIKA_JE_MIMO_PRACOVNI_POMER(ctx);
    } else if (mz.u8(kmen::PRACSTAV) >= 10) {
      ZPRACOVANI_VETY_PRACOVNIKA_JE_MIMO_PRACOVNI_POMER(ctx);
    } else {
      ZPRACOVANI_VETY_PRACOVNIKA_S_ROZVRHEM_PRACOVNI_DOBY(ctx);
    }
  } else if (BezRozvrhu(kat)) {
    if (pracpomer == kPracPomer::Pronajem) ZPRACOVANI_VETY_PRACOVNIKA_PRONAJEM_ZAMESTNANCE(ctx);
    else ZPRACOVANI_VETY_PRACOVNIKA_BEZ_ROZVRHU_PRACOVNI_DOBY(ctx);
  } else if (kat == kKatZprac::HromadneBrigady) {
    ZPRACOVANI_VETY_PRACOVNIKA_HROMADNE_BRIGADY(ctx);
  }
}

// The employer's premiums that a refund asks back round as premiums do.
std::int32_t Zaokr(double x) { return kontroly::RoundPremium(x); }

// Step 10: wages refunded by another organisation.
void Refundace(TRunContext& ctx, TKmenVeta& mz) {
  if (mz.u8(kmen::PRACSTAV) == 10) return;
  const std::uint8_t katzuct = mz.u8(kmen::KATZUCT);
  TVetaMPolozek& mp = ctx.MP;
  // Accounting category 7 means that the whole wage is refunded. Other records go on only if they
  // have a refunded wage or a payment for work with children.
  if (katzuct != 7 && mp.NAHRREFUND() == 0 && mp.NAHRAKCEDETI() <= 0) return;
  const TZpracObdobi p = ctx.Obdobi();
  // One employer rate serves both branches: the basic rate, a surcharge for employee type 1 or 2,
  // less the discount.
  double sazba = PROCSPORGSP(p, ctx.PR.num(mzparam::SOCPOJISTNE) == 1);
  const std::uint8_t typzamsp = mz.u8(kmen::TYPZAMSP);
  if (typzamsp == 1) sazba += EmployerSurcharges(p).fire_fighter;
  if (typzamsp == 2) sazba += EmployerSurcharges(p).risk_category4;
  // The discount lowers the rate only if the month items already carry a discount amount, so this
  // step must follow the calculation by category.
  if (mp.VZSOCPOJSLEVA() > 0) sazba -= EmployerDiscountRate(p);
  const double zp_org = HealthRates(p).employer;
  const std::string titul = "Práce pro jinou organizaci za refundaci mzdy";
  if (katzuct == 7) {
    std::int64_t mzda = 0;
    // Adds wage items 10 to 94 except 82, 84 and 85. The sum is kept in 64 bits so that the check
    // below sees an excess before the value is narrowed to 32 bits.
    for (int k = 10; k <= 94; ++k) {
      if (k == 82 || k == 84 || k == 85) continue;
      mzda += mp.M(k);
    }
    if (mzda > INT32_MAX || mzda < INT32_MIN) throw core::RangeError("Hodnota mimo rozsah PLNAREFUNDACE");
    ctx.PLNAREFUNDACE = static_cast<std::int32_t>(mzda);
    // Eight further hour items are added to the total. Hours are kept in hundredths, so 16800 is
    // printed as 168.00.
    std::int64_t hod = mp.HODCELKEM();
    for (int k : {7, 8, 9, 10, 11, 12, 37, 38}) hod += mp.H(k);
    const std::int32_t sp = Zaokr(mp.ZAKLPOJSOC() * sazba);
    const std::int32_t zp = Zaokr(mp.ZAKLPOJZDRAV() * zp_org);
    ZAPIS_INSTRUKCE(ctx, titul, "Hodiny k refundaci:", RS(static_cast<double>(hod) / 100.0, 0, 2),
                    "Náhrada mzdy k refundaci:", LS(ctx.PLNAREFUNDACE, 0), "Soc.pojištění k refundaci:", LS(sp, 0),
                    "Zdrav.pojištění k refundaci:", LS(zp, 0));
    mp.SPORGREFUNDACE() = sp;
    mp.ZPORGREFUNDACE() = zp;
  } else {
    if (mp.NAHRREFUND() != 0) {
      // Without a social insurance base this month no premium was due, so the refund has none to
      // ask back and its base is 0.
      const std::int32_t zaklad_sp = mp.ZAKLPOJSOC() > 0 ? mp.NAHRREFUND() : 0;
      const std::int32_t zaklad_zp = mp.ZAKLPOJZDRAV() > 0 ? mp.NAHRREFUND() : 0;
      const std::int32_t sp = Zaokr(zaklad_sp * sazba);
      ZAPIS_INSTRUKCE(ctx, titul, "Odprac.hodiny za refundaci:", RS(mp.REFUNDACE() / 100.0, 0, 2),
                      "Náhrada mzdy k refundaci:", LS(mp.NAHRREFUND(), 0), "Soc.pojištění k refundaci:", LS(sp, 0),
                      "Zdrav.pojištění k refundaci:",
                      LS(Zaokr(std::min(mp.NAHRREFUND(), mp.ZAKLPOJZDRAV()) * zp_org), 0));
      mp.SPORGREFUNDACE() = sp;
      mp.ZPORGREFUNDACE() = Zaokr(zaklad_zp * zp_org);
    }
    // Tested apart from the refund above, since a month can carry both; each then gets its own
    // note.
    if (mp.NAHRAKCEDETI() > 0) {
      const std::int32_t zaklad_sp = mp.ZAKLPOJSOC() > 0 ? mp.NAHRAKCEDETI() : 0;
      ZAPIS_INSTRUKCE(ctx, "Náhrada za pracovni volno pro práci s dětmi k refundaci", "Náhrada mzdy k refundaci:",
                      LS(mp.NAHRAKCEDETI(), 0), "Soc.pojištění k refundaci:", LS(Zaokr(zaklad_sp * sazba), 0),
                      "Zdrav.pojištění k refundaci:",
                      LS(Zaokr(std::min(mp.NAHRAKCEDETI(), mp.ZAKLPOJZDRAV()) * zp_org), 0));
    }
  }
}

// Step 14: the exit month moves the record out of employment.
void VystupVMesici(TRunContext& ctx, TKmenVeta& mz, int rok, int mes) {
  // Only an open exit, value 1, is closed. Changing it to 2 keeps a second pass from moving the
  // state again, and later steps read 2 as an exit already closed.
  if (mz.u8(kmen::VYSTMES) != 1) return;
  mz.set_u8(kmen::VYSTMES, 2);
  const int stav = mz.u8(kmen::PRACSTAV);
  // States below 20 move up by 20: 0 becomes 20, 3 becomes 23 and 9 becomes 29. State 10 would
  // give 30 and is set to 20 instead, as is anything above 29; 20 to 29 stay.
  if (stav < 20) {
    const int novy = stav + 20;
    mz.set_u8(kmen::PRACSTAV, static_cast<std::uint8_t>(novy > 29 ? 20 : novy));
  } else if (stav > 29) {
    mz.set_u8(kmen::PRACSTAV, 20);
  }
  const core::TYPDATUM posledni = PosledniDenPomeru(mz);
  // Child relief must not run past the employment, so each of the six rows still open is ended in
  // the month of the last day.
  for (int i = 1; i <= 6; ++i) {
    namespace sr = master::sleva_row;
    const master::Field rodcis = master::Member(kmen::SLEVANADETI, i, sr::RODCIS1);
    const master::Field odrok = master::Member(kmen::SLEVANADETI, i, sr::ODROK);
    const master::Field dorok = master::Member(kmen::SLEVANADETI, i, sr::DOROK);
    const master::Field domes = master::Member(kmen::SLEVANADETI, i, sr::DOMES);
    // A row without a birth number or a starting year is unused.
    if (mz.text_view(rodcis).empty() || mz.u16(odrok) == 0) continue;
    // Open means no end year or an end later than the processed month. In an April 2026 run, a row
    // ending in December 2026 is cut, while one that ended in March 2026 keeps its date.
    const bool otevrena =
        mz.u16(dorok) == 0 || core::MonthOrdinal(mz.u16(dorok), mz.u8(domes)) > core::MonthOrdinal(rok, mes);
    if (!otevrena) continue;
    mz.set_u16(dorok, posledni.ROK);
    mz.set_u8(domes, posledni.MES);
  }
  // A concurrent record stops here; only the main record passes its id on to the partners. The
  // flag was set by NULOVANI_PRACOVNICH_POLI.
  if (ctx.SOUBEH) return;
  const std::int32_t id = mz.i32(kmen::ID_ZAM);
  for (int i = 1; i <= 12; ++i) {
    const std::int32_t soubeh_id = mz.i32(kmen::SOUBEHID, i);
    if (soubeh_id == 0) continue;
    kontroly::TKmenRecord rec;
    int pos = 0;
    // A partner that cannot be found is passed over and the run goes on. For one that is found,
    // pos is the place to which the whole changed record must go back.
    if (!CtiZaznamDleId(ctx, soubeh_id, rec, pos)) continue;
    rec.f().set_i32(kmen::ID_ZAM_HPP, id);
    PisZaznamNaPozici(ctx, pos, rec);
  }
}

// Warns when the hours worked on an agreement since the start of the year exceed the limit for the
// period. It only writes a note and changes no hours; a record with SOUBEH set is left out.
void HodinyDohod(TRunContext& ctx, TKmenVeta& mz) {
  if (mz.u8(kmen::SOUBEH) != 0) return;
  const TZpracObdobi p = ctx.Obdobi();
  // The limit is held as a function, not a value, so that building the table looks nothing up.
  // Both hour fields are in hundredths.
  struct Limit {
    std::int32_t (*max_of)(TZpracObdobi);
    std::int32_t rok;
    std::int32_t mesic;
  };
  const Limit limits[] = {
      {MAXHODDOHODY, mz.i32(kmen::DOHODYODPRHOD), mz.i32(kmen::HODDOHODYPRACEVMES)},
      {MAXHODDOHODYZEM, mz.i32(kmen::DOHODYODPRHODZEM), mz.i32(kmen::HODDOHODYPRACEZEMVMES)},
  };
  for (const Limit& l : limits) {
    // A limit is looked up only for hours worked on that kind of agreement
    // this month: the seasonal limit exists only in the years that know the
    // seasonal agreement, and a year without it must not stop every run.
    if (l.mesic <= 0) continue;
    const std::int32_t max = l.max_of(p);
    // Reaching the limit is allowed: with a limit of 30000, yearly hours of 30000 pass and 30001
    // bring the note.
    if (max < l.rok) {
      ZAPIS_INSTRUKCE(ctx,
                      "P O Z O R !!! Odpracované hodiny na dohodu o prov.práce jsou větší než " +
                          RS(max / 100.0, 5, 2),
                      "Odprac.hodiny od začátku roku:", RS(l.rok / 100.0, 0, 2), "Odpracované hodiny v měsíci:",
                      RS(l.mesic / 100.0, 0, 2), "O p r a v t e !!!", "");
    }
  }
}

// Step 21: a new employment that follows a previous one of the same person
// in this month takes over its insurance bases and holiday data.
void OpakovanyNastup(TRunContext& ctx, TKmenVeta& n, int rok, int mes) {
  // Goes on only in the month of the start. An id up to 99 is not taken as a reference to an
  // earlier record; OpakovanyPomer in the set-up uses the same bound.
  if (n.u16(kmen::NASTUPR) != rok || n.u8(kmen::NASTUPM) != mes || n.i32(kmen::IDPROOPAKPOMER) <= 99) return;
  kontroly::TKmenRecord old_rec;
  int pos = 0;
  if (!CtiZaznamDleId(ctx, n.i32(kmen::IDPROOPAKPOMER), old_rec, pos)) return;
  TKmenVeta o = old_rec.f();
  const core::TYPDATUM skut = o.date(kmen::SKUTVYSTUP);
  // The actual exit and the entered exit date are tested separately, because some takeovers below
  // depend on just one of them. If neither falls in this month, nothing is taken over.
  const bool skut_ted = skut.ROK == rok && skut.MES == mes;
  const bool vystup_ted = o.u16(kmen::VYSTUPR) == rok && o.u8(kmen::VYSTUPM) == mes;
  if (!skut_ted && !vystup_ted) return;

  const std::uint8_t pp = n.u8(kmen::PRACPOMER);
  const std::uint8_t spec = n.u8(kmen::SPECPRACPOM);
  // The exit date is the first day without the old employment, so equal dates mean that no day
  // lies between the two.
  const bool same_date = n.u8(kmen::NASTUPD) == o.u8(kmen::VYSTUPD) && n.u8(kmen::NASTUPM) == o.u8(kmen::VYSTUPM) &&
                         n.u16(kmen::NASTUPR) == o.u16(kmen::VYSTUPR);
  // Insurance bases continue only within the same kind of employment, other than a DPP, with the
  // same SPECPRACPOM of 0, 1 or 5 and no gap.
  if (o.u8(kmen::PRACPOMER) == pp && !JeDpp(pp) && o.u8(kmen::SPECPRACPOM) == spec &&
      (spec == 0 || spec == 1 || spec == 5) && same_date) {
    // Slots 0 to 12 are replaced by the old values.
    for (int i = 0; i <= 12; ++i) {
      n.set_i32(kmen::VYMZAKLNP, o.i32(kmen::VYMZAKLNP, i), i);
      n.set_u8(kmen::KDNYPRUMNP, o.u8(kmen::KDNYPRUMNP, i), i);
    }
    // Slot 13 is added, not replaced, so that the amount of the new employment is kept. The set-up
    // clears it at the start of each run, which prevents a repeated run from adding the old amount
    // twice.
    n.set_i32(kmen::VYMZAKLNP, n.i32(kmen::VYMZAKLNP, 13) + o.i32(kmen::VYMZAKLNP, 13), 13);
    n.set_num(kmen::KDNYPRUMNP, n.u8(kmen::KDNYPRUMNP, 13) + o.u8(kmen::KDNYPRUMNP, 13), 13);
    for (int m = 1; m <= 12; ++m) {
      n.set_u8(kmen::LONIROCNIUCASTDP, o.u8(kmen::LONIROCNIUCASTDP, m), m);
      n.set_u8(kmen::PREDLONIROCNIUCASTDP, o.u8(kmen::PREDLONIROCNIUCASTDP, m), m);
    }
    n.set_u8(kmen::PRODLRO_M, o.u8(kmen::PRODLRO_M));
    n.set_u16(kmen::PRODLRO_R, o.u16(kmen::PRODLRO_R));
    n.set_u8(kmen::VSTUPD, o.u8(kmen::VSTUPD));
    n.set_u8(kmen::VSTUPM, o.u8(kmen::VSTUPM));
    n.set_u16(kmen::VSTUPR, o.u16(kmen::VSTUPR));
  }

  const int nden = n.u8(kmen::NASTUPD);
  const int oden = o.u8(kmen::VYSTUPD);
  bool navazuje = false;
  // The employments join if no working day lies between them. With an exit on the 5th and a start
  // on the 8th, days 5 to 7 are checked. A start on the exit day itself gives 4 < 5 and needs no
  // count, as the range would be empty.
  if (nden >= oden && ctx.RKAL != nullptr) {
    navazuje = nden - 1 < oden ||
               kontroly::PRACDNYODDO(*ctx.RKAL, oden, o.u8(kmen::VYSTUPM), nden - 1, n.u8(kmen::NASTUPM)) == 0;
  }
  if (navazuje) {
    n.set_u8(kmen::NAVAZUJICIPP, 1);
    // Only a record whose exit is closed hands over what is left of its balances: the stock less
    // the part used, so 4000 with 1600 taken passes on 2400. Hours taken this year are added up
    // instead.
    if (o.u8(kmen::VYSTMES) == 2) {
      n.set_num(kmen::DOVZUSTAT2020, o.i16(kmen::DOVZUSTAT2020) - o.i16(kmen::DOVCERPANI2020));
      n.set_i32(kmen::DOVZUSTPREDCHROKYHOD, o.i32(kmen::DOVZUSTPREDCHROKYHOD) - o.i32(kmen::DOVCERPANILONSKEHOD));
      n.set_i32(kmen::DOVCERPANIHOD, n.i32(kmen::DOVCERPANIHOD) + o.i32(kmen::DOVCERPANIHOD));
    }
    if (skut_ted) {
      // These five counters go on growing across both employments, so the old values are added;
      // the carried-over hours below are replaced.
      for (const master::Field* f : {&kmen::DOVHODODPRAC, &kmen::DOVHODNEODPRAC, &kmen::DOVUPRAVAHOD,
                                     &kmen::DOVABSENCEHOD, &kmen::DOVDODATKOVAHOD})
        n.set_i32(*f, n.i32(*f) + o.i32(*f));
      n.set_i32(kmen::DOVPREVODHOD, o.i32(kmen::DOVPREVODHOD));
      const int exit_month = o.u8(kmen::VYSTUPM);
      // Months before the exit month come from the old record: an exit in April copies 1 to 3. The
      // bound of 12 keeps a damaged month from running past the monthly slots.
      for (int m = 1; m < exit_month && m <= 12; ++m) {
        n.set_i16(kmen::TYDENUVAZVMES, o.i16(kmen::TYDENUVAZVMES, m), m);
        n.set_i16(kmen::ROCNARDOVVMES, o.i16(kmen::ROCNARDOVVMES, m), m);
      }
    }
    if (mes >= 1 && mes <= 12) {
      // The weekly time of the current month is that of the new employment unless one of the cases
      // below applies; kinds other than PracovniPomer get the fixed 2000.
      std::int32_t tyden = n.i16(kmen::SKUTUVAZEK);
      if (pp != kPracPomer::PracovniPomer) {
        // An exit on the 1st leaves the old employment no day in this month, hence the bound of 2
        // for blending the two weekly times.
        tyden = 2000;
      } else if (o.i16(kmen::SKUTUVAZEK) != n.i16(kmen::SKUTUVAZEK) && vystup_ted && oden >= 2) {
        const std::int32_t fond = ctx.KD.ZFPDSKUTECNY();
        // Average weighted by days: 4000 for 10 days and 2000 for 20 days give 80000 / 30, rounded
        // to 2667. The divisor becomes 1 when there are no days at all, which avoids a division by
        // zero.
        tyden = kontroly::ROUNDORIG((static_cast<double>(o.i16(kmen::SKUTUVAZEK)) * skut.DEN +
                                     static_cast<double>(n.i16(kmen::SKUTUVAZEK)) * fond) /
                                    (skut.DEN + fond == 0 ? 1 : skut.DEN + fond));
      }
      n.set_num(kmen::TYDENUVAZVMES, tyden, mes);
    }
  }
  // Comes after the takeover so that the entitlement is worked out on the record as changed above.
  if (ctx.RKAL != nullptr && mes >= 1 && mes <= 12) {
    kontroly::STANOVENINAROKUNADOVOLENOU(n, NarokDovParams(ctx, rok, mes), *ctx.RKAL, 2);
  }
}

}  // namespace

// The record obtained here is a view of the current employee, so values set through it are seen by
// the called steps, which fetch the record from the context themselves.
void ZPRACOVANI_VETY_PRACOVNIKA(TRunContext& ctx) {
  const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  TKmenVeta mz = ctx.Mz();

  // Must come first: it clears the working fields of the previous employee and fills the state,
  // the concurrency flag and the holiday balances.
  NULOVANI_PRACOVNICH_POLI(ctx);
  if (mz.u8(kmen::PRACSTAV) < 10 && mz.u8(kmen::KATZPRAC) < 9) ZPRACOVANI_VETY_PRACOVNIKA_ROZVRH_PRACOVNI_DOBY(ctx);
  KonecRodicovske(ctx, mz, rok, mes);
  KonecPomeruPristiMesic(ctx, mz, rok, mes);
  // The counterpart of KonecRodicovske for the current month: a child born in May 2023 brings this
  // note in May 2026. An exit in progress suppresses it.
  if (mz.u8(kmen::PRACSTAV) == 3 && mz.date(kmen::DATUMNARPOSLDITETE).ROK != 0 && mz.u8(kmen::VYSTMES) == 0 &&
      mz.date(kmen::DATUMNARPOSLDITETE).ROK + 3 == rok && mz.date(kmen::DATUMNARPOSLDITETE).MES == mes) {
    ZAPIS_INSTRUKCE(ctx, "Dítě dosáhlo tento měsíc 3 let, konec rodič. dovolené, PracStav se mění na 2-neplac.volno");
  }
  NarokNaDuchod(ctx, mz, rok, mes);
  if (mes == 12 && mz.u16(kmen::POJISTOVNAROK) == rok && mz.u8(kmen::POJISTOVNAMES) == 12) {
    ZAPIS_INSTRUKCE(ctx, "POZOR - Zaměstnanec mění příští rok zdravotní pojišťovnu");
  }
  if (mes == 6 && mz.u16(kmen::POJISTOVNAROK) == rok && mz.u8(kmen::POJISTOVNAMES) == 6) {
    ZAPIS_INSTRUKCE(ctx, "POZOR - Zaměstnanec mění příští měsíc zdravotní pojišťovnu");
  }
  const std::uint8_t pracpomer = mz.u8(kmen::PRACPOMER);
  // Once the law applies, a DPP without a registration date takes the date of its insurance entry.
  // A date already entered, with a year other than 0, is kept.
  if (core::statutory::law_in_force(core::statutory::LawChange::kAgreementSicknessRegistration, rok, mes) &&
      JeDpp(pracpomer) && mz.u8(kmen::PRACSTAV) < 20 && mz.date(kmen::DATUMPRIHLSP).ROK == 0) {
    mz.set_date(kmen::DATUMPRIHLSP, {mz.u8(kmen::VSTUPD), mz.u8(kmen::VSTUPM), mz.u16(kmen::VSTUPR)});
  }

  ZpracovaniDleKategorie(ctx, mz, rok, mes);
  // Reads the insurance bases and the discount in the month items, so it has to follow the
  // calculation by category.
  Refundace(ctx, mz);

  // Totals come before the pay-out, the pay-out before the deductions and the output last. For
  // Pronajem the deductions are left out.
  NAPOCET_MESICNICH_POLOZEK_DO_UHRNU(ctx);
  VYPOCET_MZDY_K_VYPLATE(ctx);
  if (pracpomer != kPracPomer::Pronajem) SRAZKY_ZE_MZDY(ctx);
  ZAPIS_VYSTUPNICH_MZDOVYCH_A_CASOVYCH_POLOZEK(ctx);

  if (ctx.FMT == 2) {
    // Works on a copy that the call fills in, then stores it. The notice in NarokNaDuchod has
    // already been decided from the earlier date.
    core::TYPDATUM narok = mz.date(kmen::VYPOCNAROKDUCH);
    (void)PRIPNASTAVVYPOCNAROKDUCH(mz.u8(kmen::PRACSTAV), mz.u8(kmen::NAROZEND), mz.u8(kmen::NAROZENM),
                                   mz.u16(kmen::NAROZENR), mz.u8(kmen::POHLAVI),
                                   mz.u8(kmen::POCETVYCHOVANYCHDETI), 0, narok);
    mz.set_date(kmen::VYPOCNAROKDUCH, narok);
  }
  if (mes >= 1 && mes <= 12) mz.set_i32(kmen::UTVARMES, mz.i32(kmen::UTVAR), mes);

  // From here on PRACSTAV and VYSTMES may hold the values after the exit, and the tests below rely
  // on that.
  VystupVMesici(ctx, mz, rok, mes);
  if (mz.u8(kmen::PRACSTAV) > 19 && ctx.MP.NAHRZTRATAVYD() != 0) mz.set_u8(kmen::EINDIKACEZRUSENEVETY, 2);
  HodinyDohod(ctx, mz);

  if (ctx.MP.ODSTUPNE() - ctx.MP.NAHR52DZP() > 0) {
    ZAPIS_INSTRUKCE(ctx,
                    "Zaměstnanci bylo vyplaceno odstupné ve výši " + LS(ctx.PD.POCMESODSTUP(), 2) +
                        "-násobku měsíční mzdy",
                    "Odstupné činí", LS(ctx.MP.ODSTUPNE() - ctx.MP.NAHR52DZP(), 9));
  }
  const TVetaMPolozek& mp = ctx.MP;
  // The absence hours are compared with the month's working hours: 12000 of sickness and 4800 of
  // care equal a month of 16800 and bring the note, while one hour worked does not.
  if (ctx.PR.u8(mzparam::MODIFIKACEVYPOCTU) == kModifikace::VernostniBonus && mp.PREMIE8() > 0 && mp.NAHRADAPN() == 0 &&
      mp.MATERSKA() + mp.NEMOC() + mp.OCR() + mp.URAZNEPRAC() + mp.URAZPRAC() + mp.KARANTENA() ==
          mp.ZFPDSKUTECNY()) {
    ZAPIS_INSTRUKCE(ctx, "P O Z O R !!! Zaměstnanec má celý měsíc PN a je vyplacen věrnostní bonus ",
                    "Věrnostní bonus", LS(mp.PREMIE8(), 0), "", "", "O p r a v t e !!!", "");
  }
  const core::TYPDATUM konrd = mz.date(kmen::KONRD);
  // Someone leaving this month already has a state of 20 or more, so the test for value 2 is what
  // still lets the reminder through.
  if ((mz.u8(kmen::PRACSTAV) < 20 || mz.u8(kmen::VYSTMES) == 2) && konrd.ROK == rok && konrd.MES == mes &&
      mp.RODDOVOL() == 0) {
    ZAPIS_INSTRUKCE(ctx, "POZOR !!! Konec rodičovské dovolené " + DatumText(konrd));
    ZAPIS_INSTRUKCE(ctx, "          Nezapomněli jste zadat odchylku 21-rodičovská dovolená ?");
  }
  // Quarter ends only. Each value is filled in when it is 0, so one already present is not
  // overwritten.
  if ((mes == 3 || mes == 6 || mes == 9 || mes == 12) && mz.u8(kmen::VYSTMES) == 0) {
    if (mz.i32(kmen::PRUMZPNASLQ) == 0) mz.set_i32(kmen::PRUMZPNASLQ, PRUMER_ZP(ctx));
    // From June 2026 on; read literally, "month 6 or later" would also fire in
    // the second half of 2025, before the quarter's weekly time was kept.
    if (core::statutory::law_in_force(core::statutory::LawChange::kQuarterWeeklyTime, rok, mes) &&
        mz.i32(kmen::TPD_NASLQ) == 0) {
      // Employments other than agreements and the Dpc each have their own calculation; other
      // agreements keep 0.
      if (!kontroly::JeDohoda(pracpomer)) mz.set_i32(kmen::TPD_NASLQ, VYPOCETTPD_Q(ctx));
      else if (pracpomer == kPracPomer::Dpc) mz.set_i32(kmen::TPD_NASLQ, VYPOCETTYDENNIHOUVAZKUDPC(ctx));
    }
  }
  OpakovanyNastup(ctx, mz, rok, mes);
  if (mz.u8(kmen::PRACSTAV) == 0 && mz.u8(kmen::SOUBEH) == 0) mz.set_i32(kmen::IDNASLEDNY, 0);

  // Month 0 of the year (before its first month) has always taken this
  // passing rule with the months up to March; the table's rule starts with January.
  if (core::statutory::law_in_force(core::statutory::LawChange::kBeforeActivityKind22, rok, mes == 0 ? 1 : mes)) {
    const bool nastup_ted =
        core::MonthOrdinal(mz.u16(kmen::NASTUPR), mz.u8(kmen::NASTUPM)) == core::MonthOrdinal(rok, mes);
    const std::uint8_t spec = mz.u8(kmen::SPECPRACPOM);
    const std::uint8_t spec_min = mz.u8(kmen::SPECPRACPOMMINMES);
    const bool prihlaska = mz.date(kmen::DATUMPRIHLSP).ROK != 0;
    // A difference between the two fields is reported as a change, except in the month of the
    // start, when there is no earlier month to differ from. The text depends on which side holds 3
    // or 4 and on whether a registration date exists.
    if (!nastup_ted && spec != spec_min) {
      if (spec == 3 || spec == 4) {
        if (prihlaska) {
          ZAPIS_INSTRUKCE(ctx,
                          "P O Z O R !!! Změna PP na zaměstnání malého rozsahu (ZMR). Odešlete na ČSSZ odhlášku a "
                          "ELDP za předch.měsíc a ",
                          " přihlášku ZMR");
        } else {
          ZAPIS_INSTRUKCE(ctx,
                          "P O Z O R !!! Změna PP na zaměstnání malého rozsahu (ZMR). Odešlete na ČSSZ odhlášku a "
                          "ELDP za předch.měsíc !");
        }
      } else if (spec_min == 3 || spec_min == 4) {
        if (prihlaska) {
          ZAPIS_INSTRUKCE(ctx,
                          "P O Z O R !!! Změna PP - zrušeno zaměstnání malého rozsahu (ZMR). Odešlete na ČSSZ "
                          "odhlášku ZMR a ELDP za předch. ",
                          " měsíc a novou přihlášku");
        } else {
          ZAPIS_INSTRUKCE(ctx,
                          "P O Z O R !!! Změna PP - zrušeno zaměstnání malého rozsahu (ZMR). Odešlete ELDP za "
                          "předch.měsíc !");
        }
      }
    }
    // Reported when the code becomes 4 from another value; a code that was 4 before brings no
    // note.
    if (mz.u8(kmen::PRACSTAV) < 10 && mz.u8(kmen::DUCHODCE) == 4 && mz.u8(kmen::DUCHODCEMINMES) != 4) {
      ZAPIS_INSTRUKCE(ctx,
                      "P O Z O R !!! Změna indikace důchodce (důchodce se slevou, nevytváří se ELDP) !! Odešlete "
                      "na ČSSZ ELDP!");
    }
  }
}

}  // namespace pel::vypoc
