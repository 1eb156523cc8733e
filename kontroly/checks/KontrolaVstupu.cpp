/*
 * Checks the monthly input of a payroll run, one numbered rule per call, and returns the errors
 * and warnings found; a rule number without a case adds nothing. KONTRMESP tests a single item and
 * branches by its class: 'M' for wage items, 'S' for deductions, 'O' for deviations.
 * KONTROLANAVAZNOSTIDATUMU compares neighbouring deviations of one employee, and Kontrola3996
 * looks for working days that no deviation covers. ZatridOdchylku gathers flags and hours from the
 * deviations into TKontrolaZamestnance, and must have run over them before KONTRKMEN reads that
 * record for the checks of the whole employee.
 */
#include "kontroly/checks/KontrolaVstupu.h"
#include "core/statutory/statutory_values.h"

#include <algorithm>
#include <initializer_list>

#include "core/dates/S_DATE.h"
#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/files/SeznamPracovniku.h"
#include "master/kmen/KmenLayout.h"
#include "payrolldata/inputchecks/MonthItemRules.h"

namespace pel::kontroly {
namespace {

namespace rules = payrolldata::inputchecks;
using master::Member;

// Both ends belong to the range, and a range whose lower end is above its upper end holds nothing.
bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool OneOf(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// The item code right-aligned in 4 characters, as the texts carry it.
std::string Kod(int code) { return LS(code, 4); }

// Codes 1-21, 35, 37-39, 42, 45: the full-day deviations the date rules look at.
bool CelodenniSData(int c) { return In(c, 1, 21) || c == 35 || In(c, 37, 39) || c == 42 || c == 45; }
// Codes 1 and 3 are left out on purpose of the callers' rules: a sickness may go on under another
// code of this set, while 1 and 3 must go on under the same code.
bool Nemoc(int c) { return c == 2 || c == 4 || c == 5 || c == 6; }
// Other codes from 1000 up, such as 1007, are neither full-day nor hourly for the sequence check,
// so pairs with them are passed over there.
bool Hodinova(int c) { return In(c, 1001, 1006) || c == 1015; }

// A year of 0 stands for a date that is not filled in.
struct Datum {
  int d = 0, m = 0, y = 0;
};
Datum DatumKmene(const TKmenVeta& mz, const master::Field& d, const master::Field& m, const master::Field& y) {
  return Datum{mz.u8(d), mz.u8(m), mz.u16(y)};
}
// An unfilled date does not match a real run month, so rules guarded by this test need no check of
// their own for a missing date.
bool VMesici(const Datum& x, const TKontrolaBehu& b) { return x.y == b.rok && x.m == b.mes; }

// The three dates are not interchangeable: rules 241 and 243 measure against Vstup, 245 against
// Nastup, 247 and 248 against Vystup. Kontrola3996 works on the days between the first two.
Datum Nastup(const TKmenVeta& mz) { return DatumKmene(mz, kmen::NASTUPD, kmen::NASTUPM, kmen::NASTUPR); }
Datum Vstup(const TKmenVeta& mz) { return DatumKmene(mz, kmen::VSTUPD, kmen::VSTUPM, kmen::VSTUPR); }
Datum Vystup(const TKmenVeta& mz) { return DatumKmene(mz, kmen::VYSTUPD, kmen::VYSTUPM, kmen::VYSTUPR); }

// Only the entry with index 0 is read. KONTRMESP takes the answer once and uses it for rules 272
// and 273.
bool VInsolvenci(const TKmenVeta& mz) { return mz.i32(Member(kmen::BANKROT, 0, master::bankrot::DLUH)) >= 1; }

// The sick-day entitlement that a health leave draws on.
int NarokSickDays(const TKontextPolozky& k, bool by_category) {
  // Category 2 takes its entitlement from the run's settings, the others from their own record.
  if (by_category && k.mz.u8(kmen::KATZPRAC) == 2) return k.beh.NAROKSICKDAYS;
  return k.mz.u8(kmen::SICKDAYSNAROK);
}

// ---- wage items ------------------------------------------------------------------------

void Mzdova210(int c, const TKontextPolozky& k, TVysledekKontroly& r) {
  const int pomer = k.mz.u8(kmen::PRACPOMER);
  const int kat = k.mz.u8(kmen::KATZPRAC);
  const bool soubeh = k.mz.u8(kmen::SOUBEH) == 1;
  // An item code of this class is the wage kind plus 100, so the text's 6 is code 106. The tests
  // below do not stop at the first hit; one item can collect several errors.
  if (!(c == 106 || In(c, 110, 181) || In(c, 186, 198))) r.Chyba("Chybný kod - přípustné 6,10..79,86,87,89..96,98");
  if (soubeh && OneOf(c, {106, 163, 165, 177, 187, 188, 189, 194, 195}))
    r.Chyba("U vedl.činnosti nelze zadat MP 6,63,65,77,87,88,89,94 a 95");
  // This list differs from the one for secondary jobs: 166 is refused here and 195 is not.
  if (kat == 9 && OneOf(c, {106, 163, 165, 166, 177, 187, 188, 189, 194}))
    r.Chyba("U hromadných brigád nelze zadat MP 6,63,65,66,77,87,88,89,94");
  // States from 20 up are those after the end of the employment; KONTRKMEN uses the same limit.
  if (c == 170 && k.mz.u8(kmen::PRACSTAV) < 20) r.Chyba("MP70 lze zadat pouze po skončení PP");
  if (c == 160 && pomer != 1) r.Chyba("Odměna z dohody o činnosti pouze u dohod o prac.činnosti");
  if (c == 161 && pomer != 2) r.Chyba("Odměna z dohody o provedení práce pouze u dohod o prov.práce");
  if (c == 165 && pomer != 3) r.Chyba("Podíl na zisku pouze u společníků");
  if (c == 166 && pomer != 4 && pomer != 9) r.Chyba("Odměny členu stat.org.pouze u členů.stat.org");
  if (c == 147 && pomer != 0 && pomer != 4) r.Chyba("Podíl na zisku členů stat.org pouze u činnosti 0 nebo 4");
  if (c == 149 && pomer != 7) r.Chyba("Odměny jednatele - pouze u činnosti 7");
  // For activity 4 the list names what is allowed, in addition to the tests above: 166 passes
  // both, while 110 passes the tests above and is refused here.
  if (pomer == 4 && !(OneOf(c, {106, 147, 158, 159, 166, 191, 192}) || In(c, 171, 173) || In(c, 187, 189) ||
                      In(c, 194, 197)))
    r.Chyba("Stat.org. lze zadat pouze M6,M47,M58,M59,M66,M71 až M73,M87 až M89,M91,M92,M94,M95,M96, M97");
  if (c == 178 && pomer != 8) r.Chyba("MP78 lze zadat pouze pronajatým zaměstnancům");
}

void Mzdova230(int c, const TVetaMesp& item, const TKontrolaBehu& b, TVysledekKontroly& r) {
  const int obdobi = item.u16(payrolldata::mesp::OBDOBI);
  // The lists of small values and the limit of 49 look at the low byte alone; the tests for kinds
  // 6 and 67 take the whole number.
  const int nizsi = obdobi & 0xFF;
  if (c == 106) {
    // In January the year has no earlier month, so only past years can be meant. In April 2026 the
    // periods 1 to 3 and 2025 pass, while 0, 4 to 12 and 2026 are refused.
    if (b.mes == 1) {
      if (!rules::Rule230Kind6JanuaryPeriodValid(obdobi, b.rok))
        r.Chyba("Chybné období M06 - v lednu přípustné pouze předcházející roky");
    } else if (obdobi == 0 || (In(obdobi, 1, 12) && obdobi >= b.mes) || obdobi >= b.rok) {
      r.Chyba("Chybné období M06 - přípustné hodnoty 1 až " + LS(b.mes - 1, 2) + " nebo předcházející roky");
    }
  }
  // Kind 67 is left out of this list because its period is a number of months, which the next test
  // requires to be above 0.
  if ((In(c, 110, 166) || In(c, 168, 179) || In(c, 190, 194)) && !OneOf(nizsi, {0, 3, 6, 9, 12}))
    r.Chyba("Chybné období M" + std::to_string(c - 100) + " - přípustné hodnoty 0,3,6,9,12 ");
  if (c == 167 && obdobi == 0) r.Chyba("Chybné období M67 - počet měsíců odstupného musí být větší než 0");
  if (OneOf(c, {180, 181, 186}) && obdobi != 0) r.Chyba("Chybné období M86 - přípustné hodnoty 0 ");
  // For kinds 87 to 89 the period is the order number of a deduction, which Mzdova231 looks up in
  // the employee's record.
  if (In(c, 187, 189) && nizsi >= 50)
    r.Chyba("Chybné období M" + std::to_string(c - 100) + " - přípustné hodnoty 0 až " + "49");
  if (c == 195 && !rules::Rule230Kind95PeriodValid(obdobi)) r.Chyba("Chybné období M95 - přípustné hodnoty 0 nebo 1");
  if (c == 196 && !rules::Rule230Kind96PeriodValid(obdobi)) r.Chyba("Chybné období M96 - přípustné hodnoty 0,1,2,3");
}

void Mzdova231(int c, const TVetaMesp& item, const TKmenVeta& mz, TVysledekKontroly& r) {
  // A period of 0 names no particular deduction, so there is nothing to look up.
  if (!In(c, 187, 189) || item.u16(payrolldata::mesp::OBDOBI) == 0) return;
  // Each wage kind belongs to one kind of deduction: 87 to 15, 88 to 74 and 89 to 24.
  const int druh = c == 187 ? 15 : c == 188 ? 74 : 24;
  // Order number and kind must match in the same row. Kind 88 with period 3 needs a row that has
  // PORADI 3 and DRUH 74; a 3 under another kind does not count.
  for (int row = 0; row <= 49; ++row) {
    if (mz.u8(Member(kmen::SR, row, master::sr_row::PORADI)) == item.u16(payrolldata::mesp::OBDOBI) &&
        mz.u8(Member(kmen::SR, row, master::sr_row::DRUH)) == druh)
      return;
  }
  // Reached when no row matched, and the code is then one of these three, so exactly one error is
  // added.
  if (c == 187) r.Chyba("Chybné období(pořadí srážky S15) u mzdové položky 87");
  if (c == 188) r.Chyba("Chybné období(pořadí srážky 74) u mzdové položky 88");
  if (c == 189) r.Chyba("Chybné období(pořadí srážky 24) u mzdové položky 89");
}

// ---- deductions --------------------------------------------------------------------------

void Srazka210(int c, const TKontextPolozky& k, TVysledekKontroly& r) {
  const int kat = k.mz.u8(kmen::KATZPRAC);
  // A deduction code is the kind plus 200. A category outside 1 to 9 is not held to this list.
  if (In(kat, 1, 9) && !(In(c, 201, 214) || c == 216 || c == 217 || c == 221 || c == 223 || In(c, 225, 290)))
    r.Chyba("Chybný druh - přípustné 1 až 14, 16, 17, 21 až 23, 25 až 90");
  if (k.mz.u8(kmen::SOUBEH) == 1) r.Chyba("U vedl.činnosti nelze zadat srážky");
  if (k.mz.u8(kmen::PRACPOMER) == 8 && c != 223 && c != 226) r.Chyba("Pronajatým zaměstnancům nelze zadat srážky");
}

void Srazka270(int c, const TVetaMesp& item, const TKontrolaBehu& b, TVysledekKontroly& r) {
  // For the kinds tested here the field carries a month of this year or an earlier year, which is
  // why its limits move with the run's month.
  const int v = item.u16(payrolldata::mesp::VERITEL);
  const int lonsky = b.rok - 1;
  const std::string rok = LS(lonsky, 4);
  const std::string s = "Chybný věřitel S" + std::to_string(c - 200);
  if (c == 223) {
    // In May 2026 the values 0 to 4 and 1999 to 2025 pass and 5 to 1998 are refused. January has
    // no earlier month, which leaves 0 and the years.
    if (b.mes == 1) {
      if (In(v, 1, 1998) || v > lonsky)
        r.Chyba("Chybný věřitel S23 - přípustné hodnoty v lednu pouze 0 nebo 1999 až " + rok);
    } else if (In(v, b.mes, 1998) || v > lonsky) {
      r.Chyba("Chybný věřitel S23 - přípustné hodnoty 0 až " + LS(b.mes - 1, 2) + " nebo 1999 až " + rok);
    }
  }
  if ((c == 246 || c == 250) && v != 99 && !In(v, 2000, lonsky))
    r.Chyba(s + " - přípustné hodnoty 99 nebo 1999 až " + rok);
  // Unlike kind 23, these two need a period: 0 is refused in every month.
  if (c == 248 || c == 249) {
    if (b.mes == 1) {
      if (!In(v, 1999, lonsky)) r.Chyba(s + " - přípustné hodnoty v lednu pouze 1999 až " + rok);
    } else if (v == 0 || In(v, b.mes, 1998) || v > lonsky) {
      r.Chyba(s + " - přípustné hodnoty 1 až " + std::to_string(b.mes - 1) + " nebo 1999 až " + rok);
    }
  }
}

// ---- deviations --------------------------------------------------------------------------

bool Povolena12(int c, int kat) {
  if (In(c, 1, 21) || c == 35 || In(c, 37, 39) || c == 45 || In(c, 1001, 1018) || In(c, 1022, 1038) ||
      c == 1040 || c == 1041 || c == 1052 || c == 2009 || In(c, 9024, 9026) || c == 9036 || c == 42 || c == 1042)
    return true;
  // The categories differ in code 1044, which category 2 may not use.
  if (kat == 2) return c == 1043 || c == 1045;
  return In(c, 1043, 1045);
}

bool Pronajati34(int c) {
  // Reached in rule 210 after the sickness codes and code 9 have been dealt with, so those need no
  // place in this list.
  return c == 20 || c == 21 || c == 1007 || In(c, 1022, 1029) || In(c, 1032, 1036) || c == 1040 || c == 1041 ||
         c == 1043 || c == 1052 || In(c, 9024, 9026) || c == 9036;
}

void Odchylka210(int c, const TKontextPolozky& k, TVysledekKontroly& r) {
  const int kat = k.mz.u8(kmen::KATZPRAC);
  const int pomer = k.mz.u8(kmen::PRACPOMER);
  // The state is taken from k.entry here, while rules 241, 249 and 252 read PRACSTAV from the
  // employee's record.
  if (k.entry.PRACSTAV > 9 && c != 0) r.Chyba("Ukončený pracovní poměr - nelze zadat odchylky");
  if (kat == 1 || kat == 2) {
    if (!Povolena12(c, kat)) r.Chyba("Chybný kod časové odchylky " + Kod(c));
    // Both the daily and the hourly form of health leave draw on one entitlement, compared with
    // what SICKDAYSCERP says is used up.
    if ((c == 42 || c == 1042) &&
        rules::Rule210NoHealthLeaveLeft(NarokSickDays(k, true), k.mz.u8(kmen::SICKDAYSCERP)))
      r.Chyba("Chybný kod časové odchylky " + Kod(c) + " , není nárok na zdravotní volno");
  } else if (kat == 3 || kat == 4) {
    // The order of the branches picks the message: without sickness insurance code 2 is refused
    // for that reason, otherwise because of the category. Codes 1, 3, 1001 and 1003 with another
    // activity fall through to the last branch, which lets them pass.
    if ((In(c, 1, 6) || In(c, 1001, 1006)) && pomer == 6) {
      r.Chyba("Chybný kod " + Kod(c) + " - není účast na nemoc.pojištění");
    } else if (OneOf(c, {2, 4, 5, 6, 1002, 1004, 1005, 1006})) {
      r.Chyba("Chybný kod " + Kod(c) + " - prac.neschopnost pouze v KatZprac = 1 nebo 2");
    } else if (c == 9) {
      if (k.mz.i16(kmen::DENNIUVAZ) == 0) r.Chyba("Chybí denní úvazek pro dovolenou na údaji 52e");
    } else if (Pronajati34(c)) {
      if (pomer == 8) r.Chyba("Pronaj.zaměstnanci nelze zadat odchylky");
      // Under an agreement with activity 2, codes 21 and 1036 are the ones of this group that
      // remain allowed.
      if (c != 1036 && pomer == 2 && c != 21) r.Chyba("Chybný kod časové odchylky " + Kod(c) + " u dohody o provedení práce");
    } else if (!(In(c, 1, 6) || In(c, 1001, 1006))) {
      r.Chyba("Chybný kod časové odchylky " + Kod(c) + " u KatZprac=3,4");
    }
  } else if (kat == 9 && c != 1036) {
    r.Chyba("Chybný kod - 1036 pro Kat.Zprac. = 9");
  }
}

void Odchylka240(int c, const TVetaMesp& item, const TKontextPolozky& k, TVysledekKontroly& r) {
  const TKontrolaBehu& b = k.beh;
  const int zac = item.u8(payrolldata::mesp::DENZAC);
  const Datum vystup = Vystup(k.mz);
  const Datum vstup = Vstup(k.mz);
  // Two start days are not days of the month: 32 carries a deviation over from last month, and 33
  // continues it from the end of the previous deviation. ZatridOdchylku and Kontrola3996 turn 33
  // into that end day plus one.
  if (In(c, 1, 6) && !(In(zac, 1, b.dni) || zac == 32 || zac == 33))
    r.Chyba("Chybná hodnota Dne začátku odchylky " + Kod(c));
  // The marks 32 and 33 are greater than any day, so comparing them with the entry or leaving day
  // would report false errors.
  if (In(c, 1, 6) && zac < 32) {
    if (k.entry.PRACSTAV > 9 || (VMesici(vystup, b) && zac >= vystup.d)) r.Chyba("Pracovní neschopnost po ukončení PP  ");
    if (k.entry.PRACSTAV > 9 || (VMesici(vstup, b) && zac == vstup.d))
      r.Chyba("Celodenní pracovní neschopnost v den vzniku pojištění");
  }
  // When last month ended in sickness, a start on day 1 is really its continuation and has to be
  // entered as 32, or the count of sick days would start again.
  if (Nemoc(c) && zac == 1) {
    if (k.mz.i16(kmen::KDNYNEMOC) > 0) r.Chyba("Pracovní neschopnost pokračuje z min.měsíce  ");
    // NEMPOSLDEN is tested for the months before the change of law takes effect; once it is in
    // force, the flag is ignored here.
    if (k.mz.u8(kmen::NEMPOSLDEN) == 1 &&
        !core::statutory::law_in_force(core::statutory::LawChange::kContinuingSicknessUnchecked, b.rok, b.mes))
      r.Chyba("Navazující prac.neschopnost. Zadejte Kdny a Pdny předcházející PN");
  }
  // Longer absences of other kinds cannot use 32 or 33. A ZVLDNP of 7 is exempt because code 21
  // with that value may continue from last month; the last block of this function tests it.
  if (c > 6 && CelodenniSData(c) && item.u16(payrolldata::mesp::ZVLDNP) != 7 && !In(zac, 1, b.dni))
    r.Chyba("Chybná hodnota Dne začátku odchylky " + Kod(c));
  const core::TYPDATUM zacrd = k.mz.date(kmen::ZACRD);
  if (c == 1 && zacrd.ROK != 0) {
    // Dates are packed as year, month and day so that they compare as plain numbers: 5 March 2026
    // is 20260305. A start of 32 or 33 is taken as the first of the month.
    const int den = zac >= 32 ? 1 : zac;
    const long start = (static_cast<long>(b.rok) * 100 + b.mes) * 100 + den;
    const long od = (static_cast<long>(zacrd.ROK) * 100 + zacrd.MES) * 100 + zacrd.DEN;
    const core::TYPDATUM konrd = k.mz.date(kmen::KONRD);
    const long konec = (static_cast<long>(konrd.ROK) * 100 + konrd.MES) * 100 + konrd.DEN;
    // The leave in the record overlaps when it began by the start day and has not ended before it;
    // an end year of 0 means that it is still open.
    if (start >= od && (konrd.ROK == 0 || konrd.ROK > b.rok || (konrd.ROK == b.rok && konec >= start)))
      r.Chyba("Začátek MD před ukončením RD ");
  }
  if (c == 21 && item.u16(payrolldata::mesp::ZVLDNP) == 7) {
    // DNYOTCOVSKE holds the days already drawn out of 7. With 3 drawn the leave must continue, so
    // the start has to be 32; with 0 or 7 drawn there is nothing to continue and 32 is refused.
    const int otc = k.mz.u8(kmen::DNYOTCOVSKE);
    if ((zac == 32 && (otc == 0 || otc == 7)) || (zac != 32 && In(otc, 1, 6)))
      r.Chyba("Chybná hodnota Dne začátku odchylky " + Kod(c));
  }
}

void Odchylka241(int c, const TVetaMesp& item, const TKontextPolozky& k, TVysledekKontroly& r) {
  const TKontrolaBehu& b = k.beh;
  const int zac = item.u8(payrolldata::mesp::DENZAC);
  const int kon = item.u8(payrolldata::mesp::DENKON);
  const Datum vstup = Vstup(k.mz);
  if (CelodenniSData(c) || In(c, 1001, 1006) || c == 1015) {
    // An end day of 32 means that the deviation runs on past the end of the month, which is open
    // to certain codes only.
    if (kon == 32 && !rules::Rule241End32Allowed(c))
      r.Chyba("Den ukončení odchylky = 32 pouze u kodu 1..6,16..19,21,1001..1006");
    if (!rules::Rule241EndDayValid(kon, b.dni)) r.Chyba("Chybné datum ukončení odchylky " + Kod(c));
  }
  // With entry on day 10, a deviation from day 1 may end on day 9 at the latest. A start of 32
  // counts as before the entry too.
  if (In(c, 1, 6) && VMesici(vstup, b) && (zac < vstup.d || zac == 32) && kon >= vstup.d)
    r.Chyba("Datum ukončení odchylky " + Kod(c) + " musí být menší než vstup do zaměstnání");
  if (In(c, 1001, 1006) && VMesici(vstup, b) && item.u8(payrolldata::mesp::DENZAC) < vstup.d)
    r.Chyba("Hodinová odchylka " + Kod(c) + " před dnem vstupu");
  const int stav = k.mz.u8(kmen::PRACSTAV);
  // In states 1 and 21 the days up to ZUSTATMATDOV belong to maternity leave, so a full-day
  // deviation that ends within them is refused.
  if ((stav == 1 || stav == 21) && CelodenniSData(c) && kon <= k.mz.i16(kmen::ZUSTATMATDOV))
    r.Chyba("Odchylka " + Kod(c) + " před ukončením mateřské dovolené");
  if (c == 21 && item.u16(payrolldata::mesp::ZVLDNP) == 7) {
    // A continued leave adds its end day to the days drawn: 3 drawn and an end on day 4 make
    // exactly 7. A new one counts both ends, so 10 to 16 is 7 days and 10 to 17 is too long.
    const bool vic = zac == 32 ? k.mz.u8(kmen::DNYOTCOVSKE) + kon > 7 : (kon == 32 ? b.dni : kon) - zac > 6;
    if (vic) r.Chyba("Otcovská dovolená max. 7 kal.dnů ");
  }
}

void Odchylka244(int c, const TVetaMesp& item, const TKontextPolozky& k, TVysledekKontroly& r) {
  if (!(MESICNIODCHYLKA(c) && (In(c, 1, 21) || c == 35 || In(c, 37, 39) || In(c, 1002, 1006) || c == 1015))) return;
  const core::TYPDATUM od = k.mz.date(kmen::KONTOPD_OD);
  // Without a start year the employee has no working time account, and there is no boundary to
  // cross.
  if (od.ROK == 0) return;
  const core::TYPDATUM dokd = k.mz.date(kmen::KONTOPD_DO);
  const TKontrolaBehu& b = k.beh;
  int zac = 0, kon = 0;
  if (c >= 1000) {
    // An hourly deviation lies on one day, so it cannot begin on one side of a boundary and end on
    // the other.
    zac = kon = item.u8(payrolldata::mesp::DEN);
  } else {
    // The marks become real days before they are compared: 32 and 33 as a start count as day 1,
    // and 32 as an end is the last day of the month.
    zac = item.u8(payrolldata::mesp::DENZAC) >= 32 ? 1 : item.u8(payrolldata::mesp::DENZAC);
    kon = item.u8(payrolldata::mesp::DENKON) == 32 ? b.dni : item.u8(payrolldata::mesp::DENKON);
  }
  // An account that starts on day 10 refuses a deviation from 8 to 12, since it would have to be
  // split; 10 to 12 passes. A start on day 1 needs no test, as nothing in the month comes before
  // it.
  if (od.ROK == b.rok && od.MES == b.mes && od.DEN > 1 && zac < od.DEN && kon >= od.DEN)
    r.Chyba("Odchylka " + Kod(c) + " začíná před Kontem PD a konci v KontuPD");
  if (dokd.ROK == b.rok && dokd.MES == b.mes && dokd.DEN < b.dni && zac < dokd.DEN && kon >= dokd.DEN)
    r.Chyba("Odchylka " + Kod(c) + " začíná v Kontu PD a konci po KontuPD");
}

void Odchylka253(int c, const TVetaMesp& item, const TKontextPolozky& k, TVysledekKontroly& r) {
  const int den = item.u8(payrolldata::mesp::DEN);
  // Hours are kept in hundredths, so 100 is one hour. The range test on the day must come first,
  // because the day is the index into the schedule.
  if (In(c, 1001, 1006) && In(den, 1, 31) && k.kl.i16(payrolldata::rozpd::DEN_HOD, den) >= 100) {
    if (k.kl.i16(payrolldata::rozpd::DEN_HOD, den) < item.i32(payrolldata::mesp::HOD)) r.Chyba("Hodiny odchylky " + Kod(c) + " jsou větší než v kalendáři");
    // Hours equal to the whole shift are an error as well: such an absence has to be entered as a
    // full-day deviation.
    if (k.kl.i16(payrolldata::rozpd::DEN_HOD, den) == item.i32(payrolldata::mesp::HOD))
      r.Chyba("Hodiny odchylky " + Kod(c) + " jsou rovny den.úvazku, celodenní odchylka");
  }
  // Without a day there is no shift to compare with, so a fifth of the weekly time sets the limit:
  // 4000 gives 800, that is 8 hours.
  if ((c == 1015 || (In(c, 1001, 1006) && den == 0)) && item.i32(payrolldata::mesp::HOD) > k.mz.i16(kmen::SKUTUVAZEK) / 5)
    r.Chyba("Hodiny odchylky " + Kod(c) + " jsou větší než denní úvazek");
}

void Odchylka260(int c, const TVetaMesp& item, const TKontextPolozky& k, TVysledekKontroly& r) {
  const TKontrolaBehu& b = k.beh;
  // The meaning of this number depends on the code, which is why each group of codes has its own
  // list of permitted values.
  const int z = item.u16(payrolldata::mesp::ZVLDNP);
  const std::string zvl = "Chybná hodnota ZVL odch " + Kod(c);
  const std::string zvld = "Chybná hodnota ZvlD odch " + Kod(c);
  if (OneOf(c, {1, 3, 1001, 1003}) && z != 0 && z != 999) r.Chyba(zvl + " - přípustné hodnoty 0 nebo 999");
  if (OneOf(c, {2, 4, 5}) && z != 0 && z != 42 && z != 1042 && z < 997)
    r.Chyba(zvl + " - přípustné hodnoty 42,1042,997,998,999");
  if (OneOf(c, {2, 4, 5}) && z == 42) {
    // In January to April 2016 the entitlement was the company's.
    const bool z_parametru =
        core::statutory::law_in_force(core::statutory::LawChange::kCompanyHealthLeaveEntitlement, b.rok, b.mes) &&
        b.MODIFIKACEVYPOCTU != 58;
    // Unlike NarokSickDays, this choice does not look at the category: it depends on the month and
    // on MODIFIKACEVYPOCTU, where 58 keeps the employee's own entitlement.
    const int narok = z_parametru ? b.NAROKSICKDAYS : k.mz.u8(kmen::SICKDAYSNAROK);
    if (rules::Rule210NoHealthLeaveLeft(narok, k.mz.u8(kmen::SICKDAYSCERP)))
      r.Chyba(zvl + " , není nárok na zdravotní volno");
  }
  if (OneOf(c, {6, 1002, 1004, 1005, 1006}) && z != 0 && z < 997) r.Chyba(zvl + " - přípustné hodnoty 0,997,998,999");
  if (OneOf(c, {7, 8, 10, 11, 1007, 1008}) && z > 1) r.Chyba(zvld + " - přípustné hodnoty 0 nebo 1");
  // Categories above 2 enter their holiday as a number of days instead of from and to, so the
  // number itself must be present and fit into the month.
  if (c == 9 && k.mz.u8(kmen::KATZPRAC) > 2) {
    if (item.i16(payrolldata::mesp::DNU) == 0) r.Chyba("Chybí počet dnů dovolené ");
    if (item.i16(payrolldata::mesp::DNU) > b.dni) r.Chyba("Dny dovolené jsou větší než počet dnů v měsíci");
  }
  if ((c == 12 || c == 1012) && z > 100) r.Chyba(zvld + " - max. 100");
  if (c == 21 && z != 0 && z != 7) r.Chyba(zvld + " - přípustné hodnoty 0 nebo 7");
  // Once 7 days have been drawn, the value 7 is no longer open and 0 remains.
  if (c == 21 && z == 7 && k.mz.u8(kmen::DNYOTCOVSKE) > 6) r.Chyba(zvld + " - přípustná hodnota 0 ");
  // A month of 31 days with 21 working days leaves room for 10 days under these codes.
  if (OneOf(c, {1024, 1025, 1026, 1028, 1029}) && item.i16(payrolldata::mesp::DNU) > b.dni - b.pracdni)
    r.Chyba("Chybná hodnota Dnu odch " + Kod(c) + " - větší než počet neprac.dnů");
  if (c == 1040 && !rules::Rule260Code1040Valid(z)) r.Chyba(zvld + " - přípustné hodnoty 1 nebo 2");
  if (c == 1043) {
    if (item.i16(payrolldata::mesp::DNU) > b.dni) r.Chyba("Dělené směny jsou větší než počet dnů v měsíci");
    if (item.i16(payrolldata::mesp::DNU) == 0) r.Chyba("Chybí počet dělených směn");
  }
}

// Short rules are tested in place and longer ones in functions of their own. The early return
// covers the rules about from and to dates; a holiday of categories 3 and 4 still passes through
// the others, such as 210 and 260.
void Odchylka(int pravidlo, int c, const TVetaMesp& item, const TKontextPolozky& k, TVysledekKontroly& r) {
  const TKontrolaBehu& b = k.beh;
  const int kat = k.mz.u8(kmen::KATZPRAC);
  const int stav = k.mz.u8(kmen::PRACSTAV);
  const int zac = item.u8(payrolldata::mesp::DENZAC);
  const int kon = item.u8(payrolldata::mesp::DENKON);
  const Datum vstup = Vstup(k.mz);
  const Datum vystup = Vystup(k.mz);
  const Datum nastup = Nastup(k.mz);
  // The holiday of workers without a schedule is counted in days.
  if (c == 9 && (kat == 3 || kat == 4) && OneOf(pravidlo, {240, 241, 242, 243, 245, 247, 248, 249})) return;
  switch (pravidlo) {
    case 200:
      if (In(k.entry.PRACSTAV, 2, 9)) r.Chyba("Zaměstnanec není v prac. stavu - nelze zadat odchylky ");
      break;
    case 210: Odchylka210(c, k, r); break;
    case 240: Odchylka240(c, item, k, r); break;
    case 241: Odchylka241(c, item, k, r); break;
    case 242:
      // An end of 0 is not filled in, and the start marks 32 and 33 are greater than any day, so
      // these cases are left out of the comparison.
      if (CelodenniSData(c) && kon != 0 && zac != 32 && zac != 33 && kon < zac)
        r.Chyba("Datum začátku odchylky " + Kod(c) + " nesmí být větší než datum ukončení");
      break;
    case 243:
      // A start of 32 reaches back into last month and is therefore before the entry as well.
      if ((In(c, 7, 13) || OneOf(c, {35, 37, 38, 42, 45})) && VMesici(vstup, b) && (zac < vstup.d || zac == 32))
        r.Chyba("Chybný kod časové odchylky " + Kod(c) + " před dnem vstupu");
      break;
    case 244: Odchylka244(c, item, k, r); break;
    case 245:
      // A start of 0 would count as earlier than any first day of work. For sickness and code 1
      // that is reported; for other codes it means that no start was given.
      if (MESICNIODCHYLKA(c) && VMesici(nastup, b) && (Nemoc(c) || c == 1 || zac != 0) && zac < nastup.d)
        r.Chyba("Odchylka " + Kod(c) + " začíná před dnem nástupu");
      break;
    case 247:
      // Codes 1 to 6 are left to rule 240, which has its own text for them. The upper limit of 31
      // keeps the marks 32 and 33 out.
      if (c >= 7 && CelodenniSData(c) && VMesici(vystup, b) && zac >= vystup.d && zac <= 31)
        r.Chyba("Odchylka " + Kod(c) + " začíná po ukončení prac.poměru");
      break;
    case 248:
      // The leaving day itself is already outside: with a leaving day of 20, an end on 19 passes
      // and an end on 20 does not. An end of 32 runs past it in any case.
      if (CelodenniSData(c) && VMesici(vystup, b) && (kon >= vystup.d || kon == 32))
        r.Chyba("Odchylka " + Kod(c) + " končí po ukončení prac.poměru");
      if ((In(c, 1001, 1006) || c == 1015) && VMesici(vystup, b) && item.u8(payrolldata::mesp::DEN) >= vystup.d)
        r.Chyba("Odchylka " + Kod(c) + " po ukončení prac.poměru");
      break;
    case 249:
      // A start of 32 comes from last month, so it lies within the maternity leave too.
      if ((stav == 1 || stav == 21) && CelodenniSData(c) && (zac <= k.mz.i16(kmen::ZUSTATMATDOV) || zac == 32))
        r.Chyba("Odchylka " + Kod(c) + " před ukončením mateřské dovolené");
      break;
    case 250:
      if ((In(c, 1001, 1007) || In(c, 1009, 1018) || In(c, 1022, 1031) || c == 1035 || In(c, 1037, 1040) ||
           c == 1042 || c == 1045 || c == 1052) &&
          item.i32(payrolldata::mesp::HOD) <= 0)
        r.Chyba("Počet hodin v hodinové odchylce " + Kod(c) + " musí být větší než 0");
      // The sum is formed in 64 bits, as two 32-bit numbers could overflow. This rule sees one
      // item at a time; rule 3994 tests the sum of the month.
      if (c == 1036 && kat < 9 && k.mz.u8(kmen::PRACPOMER) == 2 &&
          static_cast<std::int64_t>(k.mz.i32(kmen::DOHODYODPRHOD)) + item.i32(payrolldata::mesp::HOD) > b.MAXHODDOHODY)
        r.Chyba("Počet hodin na dohodu o provedení práce přesáhl " + RS(b.MAXHODDOHODY / 100.0, 6, 2) + " hodin");
      break;
    case 251:
      if (Hodinova(c) && item.u8(payrolldata::mesp::DEN) == 0) r.Chyba("Chybí datum hodinové odchylky " + Kod(c));
      break;
    case 252:
      if (stav == 1 && Hodinova(c) && item.u8(payrolldata::mesp::DEN) <= k.mz.i16(kmen::ZUSTATMATDOV))
        r.Chyba("Odchylka " + Kod(c) + " před ukončením mateřské dovolené");
      break;
    case 253: Odchylka253(c, item, k, r); break;
    case 254:
      // The start must be a day of the month before it can index the schedule. No planned hours
      // mark a day off, which calls for a warning and not an error.
      if (MESICNIODCHYLKA(c) && In(c, 7, 15) && In(zac, 1, 31) && k.kl.i16(payrolldata::rozpd::DEN_HOD, zac) == 0)
        r.Upozorneni("Upozornění ! Odchylka " + Kod(c) + " začíná v nepracovní den");
      break;
    case 255:
      if (MESICNIODCHYLKA(c) && In(c, 7, 15) && In(kon, 1, 31) && k.kl.i16(payrolldata::rozpd::DEN_HOD, kon) == 0)
        r.Upozorneni("Upozornění ! Odchylka " + Kod(c) + " končí v nepracovní den");
      break;
    case 260: Odchylka260(c, item, k, r); break;
    case 271:
      if (rules::Rule271StartsNextMonth(k.entry.PRACSTAV) && c != 0)
        r.Chyba(" Nástup příští měsíc - lze zadat pouze vratka daně");
      break;
    default: break;
  }
}

}  // namespace

bool MESICNIODCHYLKA(int c) {
  // Rules 244, 245, 254 and 255 pass over codes outside this set, for example 1008 and those from
  // 2000 up.
  return In(c, 1, 21) || c == 35 || In(c, 37, 39) || c == 42 || c == 45 || In(c, 1001, 1007) ||
         In(c, 1009, 1018) || In(c, 1022, 1038) || In(c, 1040, 1045) || c == 1052;
}

TVysledekKontroly KONTRMESP(int pravidlo, char trida, const TVetaMesp& item, const TKontextPolozky& k) {
  TVysledekKontroly r;
  const int c = item.u16(payrolldata::mesp::KOD);
  const TKontrolaBehu& b = k.beh;
  // The personal number is tested for every class, before the classes part. If no lookup is set in
  // zname_id, every number is reported as wrong.
  if (pravidlo == 200) {
    const std::int32_t id = item.i32(payrolldata::mesp::ID_ZAM);
    if (id == 0 || !k.zname_id || !k.zname_id(id)) r.Chyba("Chybné osobní číslo ");
  }
  if (trida == 'O') {
    Odchylka(pravidlo, c, item, k, r);
    return r;
  }
  if (trida == 'M') {
    switch (pravidlo) {
      case 210: Mzdova210(c, k, r); break;
      case 220:
        if (rules::Rule220ZeroAmount(c - 100, item.i32(payrolldata::mesp::KC))) r.Chyba("Nulová částka v korunách ");
        break;
      case 230: Mzdova230(c, item, b, r); break;
      case 231: Mzdova231(c, item, k.mz, r); break;
      case 271:
        if (rules::Rule271StartsNextMonth(k.entry.PRACSTAV) && c != 0)
          r.Chyba(" Nástup příští měsíc - lze zadat pouze vratka daně");
        break;
      default: break;
    }
    return r;
  }
  // An item of another class gets no test beyond that of its personal number.
  if (trida != 'S') return r;
  const bool insolvence = VInsolvenci(k.mz);
  switch (pravidlo) {
    case 200:
      if (k.mz.u8(kmen::SOUBEH) == 1) r.Chyba("Zaměstnanec ve vedlejším.prac.poměru - nelze zadat položky");
      break;
    case 210: Srazka210(c, k, r); break;
    case 220:
      if (In(c, 201, 290) && item.i32(payrolldata::mesp::KC) == 0) r.Chyba("Nulová částka v korunách ");
      break;
    case 270: Srazka270(c, item, b, r); break;
    case 271:
      // Kinds 46 and 50 are missing from the list, so they stay open to an employee who starts
      // next month.
      if (rules::Rule271StartsNextMonth(k.entry.PRACSTAV) && (In(c, 201, 245) || In(c, 247, 249) || In(c, 251, 290)))
        r.Chyba(" Nástup příští měsíc - lze zadat pouze vratka daně");
      break;
    case 272:
      // The warning is given when both KODPRIJ and KODVYSTB are empty; a value in either of them
      // silences it.
      if (insolvence && (In(c, 201, 216) || c == 224 || c == 225 || In(c, 227, 245) || c == 247 || In(c, 261, 290)) &&
          item.i32(payrolldata::mesp::KODPRIJ) == 0 && item.u8(payrolldata::mesp::KODVYSTB) == 0)
        r.Upozorneni("Upozornění ! Zadaná měsíční srážka " + LS(c - 200, 2) + " u zaměstnance v insolvenci");
      break;
    case 273:
      if (rules::Rule273NotDeductedOutsideInsolvency(insolvence, c - 200, item.i32(payrolldata::mesp::KODPRIJ), item.u8(payrolldata::mesp::KODVYSTB)))
        r.Upozorneni("Upozornění ! Zadaná měsíční srážka 25 nebude sražena, zam. není v insolvenci");
      break;
    default: break;
  }
  return r;
}

// Call it for the deviations in their order, with the end day of the one before. It sets flags and
// adds hours but clears nothing, so each employee needs a fresh record.
void ZatridOdchylku(const TVetaMesp& item, int predchozi_denkon, const TKontextPolozky& k, TKontrolaZamestnance& zam) {
  const int c = item.u16(payrolldata::mesp::KOD);
  // The remainder joins related codes: 7 and 1007 share a case, and 9024 falls under 24.
  const int m = c % 1000;
  const TKontrolaBehu& b = k.beh;
  // The day is checked here because callers compute it and may go past 31, which must not reach
  // the schedule.
  auto hodiny = [&](int den) { return den >= 1 && den <= 31 && k.kl.i16(payrolldata::rozpd::DEN_HOD, den) > 0; };
  if (c < 1000 && In(m, 2, 6)) {
    if (item.u8(payrolldata::mesp::DENZAC) == 32) {
      // Rule 3995 later looks for this mark when last month ended in sickness.
      zam.INDPOKRNEM = true;
      zam.KODPOKRNEM = static_cast<std::uint16_t>(c);
    }
    if (Nemoc(c)) {
      // Wage compensation is paid for the first 14 calendar days.
      const int kdny = k.mz.i16(kmen::KDNYNEMOC);
      if (item.u8(payrolldata::mesp::DENZAC) == 32) {
        // With 10 days behind from last month, days 1 to 4 are still compensated. The flag is set
        // if one of them has planned hours; with 14 or more behind, nothing is left.
        if (kdny < 14)
          for (int d = 1; d <= std::min(14 - kdny, 31); ++d)
            if (hodiny(d)) zam.INDZP = true;
      } else {
        const int zac = item.u8(payrolldata::mesp::DENZAC) == 33 ? predchozi_denkon + 1 : item.u8(payrolldata::mesp::DENZAC);
        // Both ends count, so 14 days from day 5 end on day 18. An end of 32 becomes 31, and days
        // beyond a shorter month depend on the schedule having no hours there.
        const int kon = std::min(item.u8(payrolldata::mesp::DENKON) == 32 ? 31 : static_cast<int>(item.u8(payrolldata::mesp::DENKON)), zac + 13);
        // A start on day 1 after sickness at the end of last month is not treated as a new period
        // of 14 days.
        if (!(zac == 1 && (k.mz.u8(kmen::NEMPOSLDEN) == 1 || kdny > 0)))
          for (int d = zac; d <= kon; ++d)
            if (hodiny(d)) zam.INDZP = true;
      }
    }
    return;
  }
  switch (m) {
    case 7: case 8: case 11:
      // For these codes the average is needed when ZVLDNP is 0.
      if (item.u16(payrolldata::mesp::ZVLDNP) == 0) zam.INDZP = true;
      break;
    case 9: case 10: case 12: case 13: case 24: case 25: case 26: case 27: case 28: case 29: case 38: case 40:
    case 45: case 52:
      zam.INDZP = true;
      break;
    case 22:
      if (b.MODIFIKACEVYPOCTU != 7 && b.ZVYHSONE2 > 0) zam.INDZP = true;
      break;
    case 23:
      if (b.MODIFIKACEVYPOCTU != 7 && b.ZVYHSONE1 > 0) zam.INDZP = true;
      break;
    // A surcharge needs the average wage only if its rate is above zero; otherwise the employee
    // would be warned about an average that nothing uses.
    case 33: if (b.SAZBA3SMENAPROC > 0) zam.INDZP = true; break;
    case 34: if (b.SAZBA4SMENAPROC > 0) zam.INDZP = true; break;
    case 35: if (b.SAZBANOCPROC > 0) zam.INDZP = true; break;
    case 42: if (b.TYPSICKDAYS == 1) zam.INDZP = true; break;
    case 43: if (b.SAZBADELENASMPROC > 0) zam.INDZP = true; break;
    // The hundredths become whole hours here, and rule 3994 multiplies by 100 again before it
    // compares.
    case 36: zam.HODDOH += item.i32(payrolldata::mesp::HOD) / 100.0; break;
    default: break;
  }
}

TVysledekKontroly KONTRKMEN(int pravidlo, const TKontrolaBehu& b, const TKmenVeta& mz, const TKontrolaZamestnance& zam,
                            bool has_items) {
  TVysledekKontroly r;
  const int stav = mz.u8(kmen::PRACSTAV);
  const Datum vystup = Vystup(mz);
  // The first day of the month as a packed number, in the same form as cislo gives, so that dates
  // can be compared directly.
  const long prvni = (static_cast<long>(b.rok) * 100 + b.mes) * 100 + 1;
  auto cislo = [](const Datum& d) { return (static_cast<long>(d.y) * 100 + d.m) * 100 + d.d; };
  switch (pravidlo) {
    case 3991: {
      const core::TYPDATUM od = mz.date(kmen::KONTOPD_OD);
      const core::TYPDATUM dokd = mz.date(kmen::KONTOPD_DO);
      // An account that ended before the month, or on its first day, needs no average any more.
      // INDZP says that some deviation of the month is paid from one.
      if (od.ROK != 0 && cislo(Datum{dokd.DEN, dokd.MES, dokd.ROK}) > prvni && zam.INDZP && mz.i32(kmen::PRUMKONTOPD) == 0)
        r.Upozorneni("Upozornění ! Chybí průměr u konta pracovní doby na údaji 38d! ");
      break;
    }
    case 3992: {
      if (!zam.INDZP) break;
      const std::int32_t prum = mz.i32(kmen::PRUMZP);
      // A missing average is also below the minimum, so an average of 0 can bring both warnings.
      if (prum == 0) r.Upozorneni("Upozornění ! Chybí průměr na údaji 38c! Zadejte pravděpodobný");
      // The hourly minimum wage scaled to the statutory weekly time, rounded
      // up to tenths of a crown; a record without the statutory weekly time
      // is taken at 40 hours.
      const int uvazek = mz.i16(kmen::ZAKONUVAZEK) > 0 ? mz.i16(kmen::ZAKONUVAZEK) : 4000;
      // Without a function for the minimum wage the limit comes to 0, and the second warning is
      // not given.
      const std::int32_t minimum = b.ZAKMINMZDAHOD ? b.ZAKMINMZDAHOD(mz.u8(kmen::DUCHODCE)) : 0;
      // The factor turns hundredths into tenths and scales them to the weekly time. A minimum of
      // 12440 at 3750 gives 1326.93, with 0.49 added 1327.42, rounded 1327 and so 13270, shown as
      // 132.70.
      const std::int32_t m = ROUNDORIG(minimum * (400.0 / uvazek) + 0.49) * 10;
      if (prum < m) r.Upozorneni("Upozornění ! Průměr na údaji 38c je menší než zákonná min.mzda " + RS(m / 100.0, 5, 2));
      break;
    }
    case 3993: {
      const int slevy = mz.u8(kmen::UPLATNENISLEVY);
      const bool uplatnuje = slevy == 1 || slevy == 3 || slevy == 6;
      // January looks back to December of the year before.
      const int pm = b.mes == 1 ? 12 : b.mes - 1;
      const int pr = b.mes == 1 ? b.rok - 1 : b.rok;
      // The window runs from the second day of last month to the first day of this one.
      const bool konci = (vystup.y == b.rok && vystup.m == b.mes && vystup.d == 1) ||
                         (vystup.y == pr && vystup.m == pm && vystup.d >= 2);
      if (konci) {
        if (uplatnuje) r.Upozorneni("Upozornění ! Zam.končí PP a uplatňuje slevu na daň (podepsal prohlášení)");
      } else if (stav >= 20 && uplatnuje) {
        bool nahrada = false;
        // After an earlier end the relief matters only if something is still paid: a row with DRUH
        // 76 and TYPSAZ 3, or an item entered this month.
        for (int i = 1; i <= 5; ++i)
          if (mz.u8(Member(kmen::PP, i, master::pp_row::DRUH)) == 76 && mz.u8(Member(kmen::PP, i, master::pp_row::TYPSAZ)) == 3)
            nahrada = true;
        if (nahrada || has_items)
          r.Upozorneni("Upozornění ! Zaměst. ukončil PP a uplatňuje slevu na daň (podepsal prohlášení)");
      }
      break;
    }
    case 3994:
      if (mz.u8(kmen::KATZPRAC) < 9 && mz.u8(kmen::PRACPOMER) == 2 &&
          mz.i32(kmen::DOHODYODPRHOD) + zam.HODDOH * 100 > b.MAXHODDOHODY)
        r.Chyba("Odpracované hodiny na dohodu jsou větší než " + RS(b.MAXHODDOHODY / 100.0, 6, 2));
      break;
    case 3995: {
      const bool ukonceno_drive = vystup.y != 0 && cislo(vystup) < prvni;
      // Ended employments and states 1 and 21 are left out, since nothing has to follow last
      // month's sickness there.
      if (mz.i16(kmen::KDNYNEMOC) > 0 && stav < 20 && stav != 1 && stav != 21 && !ukonceno_drive) {
        if (!zam.INDPOKRNEM) {
          r.Upozorneni("Upozornění ! Chybí pokračování prac.neschopnosti z min.měsíce");
        } else if (mz.u8(kmen::KODNEMOCI) != 0 && zam.KODPOKRNEM != mz.u8(kmen::KODNEMOCI)) {
          r.Upozorneni("Upozornění ! Nesouhlasí kod prac.neschopnosti " + LS(zam.KODPOKRNEM, 1) + " - min.měsíc " +
                       LS(mz.u8(kmen::KODNEMOCI), 1));
        }
      }
      break;
    }
    default: break;
  }
  return r;
}

// The deviations must come in the order of their dates, as each is compared with its direct
// neighbour only. A finding carries its own number and text, and one pair can give several.
std::vector<TNalezNavaznosti> KONTROLANAVAZNOSTIDATUMU(const std::vector<TVetaMesp>& o, int katzprac, int dni) {
  std::vector<TNalezNavaznosti> out;
  auto nalez = [&](int cislo, const char* text) { out.push_back({cislo, text}); };
  auto cel = [](const TVetaMesp& v) { return v.u16(payrolldata::mesp::KOD) < 1000; };
  auto hod = [](const TVetaMesp& v) { return Hodinova(v.u16(payrolldata::mesp::KOD)); };
  // Codes 35 and 39 may run alongside other deviations, so their dates are not held against the
  // one before.
  auto bez3539 = [](const TVetaMesp& v) { return v.u16(payrolldata::mesp::KOD) != 35 && v.u16(payrolldata::mesp::KOD) != 39; };
  const std::size_t n = o.size();
  if (n < 2) {
    if (n == 1 && cel(o[0]) && o[0].u8(payrolldata::mesp::DENZAC) == 33) nalez(2990, "První celodenní odchylka nesmí mít datum začátku 33");
    return out;
  }
  std::size_t i = 0;
  // These categories count holiday in days without dates, so leading holidays are skipped in the
  // search for the first dated deviation.
  if (katzprac == 3 || katzprac == 4)
    while (i < n && o[i].u16(payrolldata::mesp::KOD) == 9) ++i;
  for (; i < n; ++i) {
    // The first full-day deviation alone is tested, as a start of 33 needs one before it. If it is
    // also the last item, the finding has the number 2995.
    if (!cel(o[i])) continue;
    if (o[i].u8(payrolldata::mesp::DENZAC) == 33)
      nalez(i + 1 == n ? 2995 : 2990, "První celodenní odchylka nesmí mít datum začátku 33");
    break;
  }
  // Adding on the left avoids an unsigned n - 1; the list has at least two items here.
  for (std::size_t p = 0; p + 1 < n; ++p) {
    const TVetaMesp& a = o[p];
    const TVetaMesp& b = o[p + 1];
    const int ka = a.u16(payrolldata::mesp::KOD);
    const int kb = b.u16(payrolldata::mesp::KOD);
    if (cel(a) && cel(b) && bez3539(b)) {
      // If the first ends on day 10, the second may start on 11 at the earliest. The marks 32 and
      // 33 are greater than a real end day and pass on to the tests below.
      if (b.u8(payrolldata::mesp::DENZAC) <= a.u8(payrolldata::mesp::DENKON)) nalez(2991, "Datum začátku musí být větší než datum konce předcházející");
      if (b.u8(payrolldata::mesp::DENZAC) == 32) nalez(2992, "Datum začátku 32 může být pouze u první celodenní odchylky");
      // After the last day of the month there is no day left on which a continuation could begin.
      if (b.u8(payrolldata::mesp::DENZAC) == 33 && (a.u8(payrolldata::mesp::DENKON) == dni || a.u8(payrolldata::mesp::DENKON) == 32))
        nalez(2993, "Po odchylce posledního dne v měsíci nelze zadat celodenní odchylku");
      if (b.u8(payrolldata::mesp::DENZAC) == 33) {
        // A sickness may change its code on the way, for example from 2 to 4, but 1 and 3 must
        // keep theirs. Other deviations cannot be continued with 33.
        if (ka == 1 || ka == 3) {
          if (kb != ka) nalez(2981, "U navazujících odchylek musí být stejný kod");
        } else if (Nemoc(ka)) {
          if (!Nemoc(kb)) nalez(2981, "Chybný kod u navazujících odchylek ");
        } else {
          nalez(2981, "Předcházející odchylka není nemoc nebo mateřská");
        }
      }
      if (b.u8(payrolldata::mesp::DENKON) == a.u8(payrolldata::mesp::DENKON)) nalez(2982, "Datum konce musí být větší než datum konce předcházející");
      // Sickness from day 11 after sickness up to day 10 is one case and has to be entered as a
      // continuation; otherwise ZatridOdchylku would give it 14 new days of compensation.
      if (Nemoc(ka) && Nemoc(kb) && b.u8(payrolldata::mesp::DENZAC) == a.u8(payrolldata::mesp::DENKON) + 1)
        nalez(2983, "U navazujících prac.neschopností musí být DatZac = 33");
    } else if (cel(a) && bez3539(a) && hod(b)) {
      if (a.u8(payrolldata::mesp::DENKON) == b.u8(payrolldata::mesp::DEN)) nalez(2982, "Datum konce musí být větší než datum konce předcházejici");
      if (Nemoc(ka) && OneOf(kb, {1002, 1004, 1005}) && b.u8(payrolldata::mesp::DENZAC) == a.u8(payrolldata::mesp::DENKON) + 1)
        nalez(2983, "U navazujících prac.neschopností musí být DatZac = 33");
    } else if (hod(a) && cel(b) && bez3539(b)) {
      if (a.u8(payrolldata::mesp::DEN) == b.u8(payrolldata::mesp::DENKON)) nalez(2982, "Datum konce musí být větší nez datum konce předcházející");
      // An hourly deviation without a day cannot be placed before or after the other, so the order
      // is not tested.
      if (a.u8(payrolldata::mesp::DEN) != 0) {
        if (b.u8(payrolldata::mesp::DENZAC) <= a.u8(payrolldata::mesp::DEN)) nalez(2991, "Datum začátku musí být větší nez datum konce předcházející");
        if (b.u8(payrolldata::mesp::DENZAC) == 32) nalez(2992, "Datum začátku 32 může být pouze u první celodenní odchylky");
        if (b.u8(payrolldata::mesp::DENZAC) == 33 && a.u8(payrolldata::mesp::DEN) == dni)
          nalez(2993, "Po odchylce posledního dne v měsíci nelze zadat celodenní odchylku");
        // The hourly and the daily form differ by 1000: a part day under 1002 goes on as 2.
        if (b.u8(payrolldata::mesp::DENZAC) == 33 && kb + 1000 != ka) nalez(2981, "U navazujících odchylek musí být stejný kod");
        if (Nemoc(ka - 1000) && Nemoc(kb) && b.u8(payrolldata::mesp::DENZAC) == a.u8(payrolldata::mesp::DEN) + 1)
          nalez(2983, "U navazujících prac.neschopností musí být DatZac = 33");
      }
    } else if (hod(a) && hod(b) && a.u8(payrolldata::mesp::DEN) != 0 && b.u8(payrolldata::mesp::DEN) != 0) {
      if (a.u8(payrolldata::mesp::DEN) == b.u8(payrolldata::mesp::DEN)) nalez(2982, "Datum konce musí být větší nez datum konce předcházejici");
    }
  }
  return out;
}

// Tells whether a working day before Vstup but from Nastup on is left without a deviation. The
// days are worked out in zam.DNYMESICE, where 1 means still unexplained; the array has to be zero
// on entry, as days that are not marked here are read at the end as well.
bool Kontrola3996(const TKontrolaBehu& b, const TKmenVeta& mz, const TVetaRozvrhu& kl,
                  const std::vector<TVetaMesp>& odchylky, TKontrolaZamestnance& zam) {
  const int kat = mz.u8(kmen::KATZPRAC);
  if (mz.u8(kmen::PRACSTAV) >= 20 || (kat != 1 && kat != 2)) return false;
  const Datum vstup = Vstup(mz);
  const Datum nastup = Nastup(mz);
  const Datum vystup = Vystup(mz);
  const long mesic = static_cast<long>(b.rok) * 100 + b.mes;
  const long vstup_m = static_cast<long>(vstup.y) * 100 + vstup.m;
  const long nastup_m = static_cast<long>(nastup.y) * 100 + nastup.m;
  // There is a gap to explain only if Vstup falls in this month or later and differs from Nastup.
  if (vstup_m < mesic || (vstup.d == nastup.d && vstup.m == nastup.m && vstup.y == nastup.y)) return false;
  auto& dny = zam.DNYMESICE;
  // The limits are cut to 1 to 31, so callers may pass 0 or the marks 32 and 33 without leaving
  // the array. A range that ends before it starts marks nothing.
  auto znac = [&](int od, int doo, std::uint8_t v) {
    for (int d = std::max(od, 1); d <= std::min(doo, 31); ++d) dny[static_cast<std::size_t>(d)] = v;
  };
  if (vstup_m == mesic) {
    // With Nastup on day 5 and Vstup on day 12, days 1 to 11 are marked first and 1 to 4 cleared
    // again, which leaves 5 to 11.
    znac(1, vstup.d - 1, 1);
    if (nastup_m == mesic && nastup.d > 1) znac(1, nastup.d - 1, 0);
  } else {
    // Vstup lies in a later month here, so the gap reaches to the end of this one: from day 1 if
    // Nastup was earlier, otherwise from its day.
    if (nastup_m < mesic) znac(1, b.dni, 1);
    else if (nastup_m == mesic) znac(nastup.d, b.dni, 1);
  }
  // The clearing steps must follow the marking, or it would set these days again. The leaving day
  // itself no longer counts.
  if (vystup.y == b.rok && vystup.m == b.mes) znac(vystup.d, b.dni, 0);
  for (int d = 1; d <= b.dni; ++d)
    if (kl.u8(payrolldata::rozpd::DEN_IND, d) == 3 || kl.i16(payrolldata::rozpd::DEN_HOD, d) == 0) dny[static_cast<std::size_t>(d)] = 0;
  int predchozi = 0;
  for (const TVetaMesp& o : odchylky) {
    // Codes above 39, the hourly ones among them, do not explain a whole day.
    if (o.u16(payrolldata::mesp::KOD) <= 39) {
      const int zac = o.u8(payrolldata::mesp::DENZAC) == 32 ? 1 : o.u8(payrolldata::mesp::DENZAC) == 33 ? predchozi + 1 : o.u8(payrolldata::mesp::DENZAC);
      const int kon = o.u8(payrolldata::mesp::DENKON) == 32 ? b.dni : o.u8(payrolldata::mesp::DENKON);
      znac(zac, kon, 0);
    }
    // Kept for every deviation, also for those that cover nothing, because a start of 33 refers to
    // the item directly before it.
    predchozi = o.u8(payrolldata::mesp::DENKON);
  }
  for (int d = 1; d <= b.dni; ++d)
    if (dny[static_cast<std::size_t>(d)] != 0) return true;
  return false;
}

}  // namespace pel::kontroly
