// The rules of the checks of the month's input: a table of cases per rule
// family (wage items, deductions, deviations, continuity, master rules, the
// days before the entry into work), in 2025 and 2026 where the texts or the
// limits follow the year.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kontroly/checks/KontrolaVstupu.h"
#include "kontroly/files/Kalendar.h"
#include "kontroly/files/SeznamPracovniku.h"
#include "master/kmen/KmenLayout.h"
#include "records/calendar/RocKal.h"

namespace pel::kontroly {
namespace {

using master::Member;

// One employee of a run: master record, list entry and month schedule.
struct Zamestnanec {
  // rec must stay declared before mz, which is initialised from it: members are initialised in
  // declaration order.
  std::unique_ptr<TKmenRecord> rec = std::make_unique<TKmenRecord>();
  TKmenVeta mz = rec->f();
  TMzdyNdxVeta entry;
  TVetaRozvrhu kl;
  TKontrolaBehu beh;

  // The employee every case starts from, with category 1 and February 2026 unless told otherwise.
  // A case changes only what its rule looks at, so a new default here can alter cases that do not
  // mention it.
  explicit Zamestnanec(int rok = 2026, int mes = 2) {
    beh.rok = rok;
    beh.mes = mes;
    beh.dni = DAYS_OF_MONTH(rok, mes);
    records::Type_RocKal_obj cal(rok);
    cal.Generate();
    beh.pracdni = cal.WorkingDaysInMonth(mes);
    // In hundredths of an hour: 30000 is the 300.00 named in the agreement messages.
    beh.MAXHODDOHODY = 30000;
    // In hundredths too: 12440 appears in the text as 124.40 and 13440 as 134.40. The argument is
    // ignored, and rok is captured by value because the function is called after the constructor
    // has returned.
    beh.ZAKMINMZDAHOD = [rok](std::uint8_t) { return rok == 2025 ? 12440 : 13440; };
    mz.set_u8(kmen::KATZPRAC, 1);
    mz.set_i16(kmen::SKUTUVAZEK, 4000);
    mz.set_i16(kmen::ZAKONUVAZEK, 4000);
    // The number the item builders below write and the lookup in Polozka accepts; an item with 8
    // therefore fails rule 200.
    entry.ID_ZAM = 7;
    // The 8.0 hours of a working day are what rule 253 compares with: 800 in an hourly item is the
    // whole day, 900 is more than the schedule holds, 400 passes.
    NAPLNKALENDARTYPU(kl, 8.0, cal, mes);
  }
  // Asks just the given rule about one item, so the item may break other rules without affecting
  // the case. The lookup that knows only number 7 takes the place of an employee list.
  [[nodiscard]] TVysledekKontroly Polozka(int pravidlo, char trida, const TVetaMesp& item) const {
    const TKontextPolozky k{beh, mz, entry, [](std::int32_t id) { return id == 7; }, kl};
    return KONTRMESP(pravidlo, trida, item, k);
  }
};

// The code is 100 plus the kind, so M67 is 167. The meaning of obdobi depends on the kind: a month
// or a year for kind 6, a count of months for 67, the order of a deduction for 87 and 88.
TVetaMesp Mzdova(int code, std::int32_t kc, int obdobi = 0) {
  TVetaMesp v;
  v.set(payrolldata::mesp::ID_ZAM, 7);
  v.set(payrolldata::mesp::KOD, static_cast<std::uint16_t>(code));
  v.set(payrolldata::mesp::KC, kc);
  v.set(payrolldata::mesp::OBDOBI, static_cast<std::uint16_t>(obdobi));
  return v;
}

// The code is 200 plus the kind. The amount is a fixed 100, so the case without an amount clears
// KC itself. In the tax refund cases veritel carries a month or a year; kodprij 0 means no payee.
TVetaMesp Srazka(int code, int veritel, std::int32_t kodprij = 0) {
  TVetaMesp v = Mzdova(code, 100);
  v.set(payrolldata::mesp::VERITEL, static_cast<std::uint16_t>(veritel));
  v.set(payrolldata::mesp::KODPRIJ, kodprij);
  return v;
}

// A full-day deviation from zac to kon. A start of 32 or 33 is no day of the month: 33 continues
// the preceding deviation and 32 reaches back to the month's beginning.
TVetaMesp Odchylka(int code, int zac, int kon, int zvl = 0) {
  TVetaMesp v;
  v.set(payrolldata::mesp::ID_ZAM, 7);
  v.set(payrolldata::mesp::KOD, static_cast<std::uint16_t>(code));
  v.set(payrolldata::mesp::DENZAC, static_cast<std::uint8_t>(zac));
  v.set(payrolldata::mesp::DENKON, static_cast<std::uint8_t>(kon));
  v.set(payrolldata::mesp::ZVLDNP, static_cast<std::uint16_t>(zvl));
  return v;
}

// An hourly deviation has no range, so start and end stay 0 and the day goes to DEN. hod is in
// hundredths of an hour: 400 is four hours.
TVetaMesp Hodinova(int code, int den, std::int32_t hod) {
  TVetaMesp v = Odchylka(code, 0, 0);
  v.set(payrolldata::mesp::DEN, static_cast<std::uint8_t>(den));
  v.set(payrolldata::mesp::HOD, hod);
  return v;
}

struct Pripad {
  const char* what;
  int rok, mes;
  char trida;
  int pravidlo;
  TVetaMesp item;
  std::function<void(Zamestnanec&)> setup;
  std::string text;  // empty: passes
  bool upozorneni = false;
};

// Each case gets a new employee, so what one setup writes cannot reach the next. EXPECT instead of
// ASSERT lets the remaining rows run after a failure.
void Over(const std::vector<Pripad>& cases) {
  for (const Pripad& c : cases) {
    Zamestnanec z(c.rok, c.mes);
    if (c.setup) c.setup(z);
    const TVysledekKontroly r = z.Polozka(c.pravidlo, c.trida, c.item);
    EXPECT_EQ(r.Nalez(), !c.text.empty()) << c.what;
    if (!c.text.empty()) {
      // The whole text is compared, blanks included, so a change in a number's padding or a lost
      // trailing blank fails the case.
      EXPECT_EQ(r.text, c.text) << c.what;
      EXPECT_EQ(r.POVCHYBA, c.upozorneni) << c.what;
      // In a finding RETURN and POVCHYBA go together: both true for a warning, both false for an
      // error.
      EXPECT_EQ(r.RETURN, c.upozorneni) << c.what << ": a warning never counts as an error";
    }
  }
}

// An empty function tests as false, so Over skips it; calling it would throw
// std::bad_function_call.
const auto kNic = std::function<void(Zamestnanec&)>{};

// Rule 230 depends on the processed month. In February 2026 kind 6 may name an earlier month, so 1
// passes and 2 fails. In January no month of the year is over yet, which leaves past years: 2025
// passes in January 2026 and is refused in January 2025.
TEST(InputChecks, WageItemRules) {
  const std::string spatny_kod = "Chybný kod - přípustné 6,10..79,86,87,89..96,98";
  const std::string stat_org =
      "Stat.org. lze zadat pouze M6,M47,M58,M59,M66,M71 až M73,M87 až M89,M91,M92,M94,M95,M96, M97";
  Over({
      {"unknown employee", 2026, 2, 'M', 200, [] { auto v = Mzdova(110, 5); v.set(payrolldata::mesp::ID_ZAM, 8); return v; }(), kNic,
       "Chybné osobní číslo "},
      {"kind 82", 2026, 2, 'M', 210, Mzdova(182, 5), kNic, spatny_kod},
      {"kind 85", 2026, 2, 'M', 210, Mzdova(185, 5), kNic, spatny_kod},
      {"kind 99", 2026, 2, 'M', 210, Mzdova(199, 5), kNic, spatny_kod},
      {"kind 81", 2026, 2, 'M', 210, Mzdova(181, 5), kNic, ""},
      {"kind 86", 2026, 2, 'M', 210, Mzdova(186, 5), kNic, ""},
      {"kind 6", 2026, 2, 'M', 210, Mzdova(106, 5, 1), kNic, ""},
      // Two failures of one rule: the last one is reported.
      {"kind 82 of a statutory body", 2026, 2, 'M', 210, Mzdova(182, 5),
       [](Zamestnanec& z) { z.mz.set_u8(kmen::PRACPOMER, 4); }, stat_org},
      {"agreement reward outside an agreement", 2026, 2, 'M', 210, Mzdova(160, 5), kNic,
       "Odměna z dohody o činnosti pouze u dohod o prac.činnosti"},
      {"kind 6 in a secondary employment", 2026, 2, 'M', 210, Mzdova(106, 5, 1),
       [](Zamestnanec& z) { z.mz.set_u8(kmen::SOUBEH, 1); }, "U vedl.činnosti nelze zadat MP 6,63,65,77,87,88,89,94 a 95"},
      {"no amount", 2026, 2, 'M', 220, Mzdova(110, 0), kNic, "Nulová částka v korunách "},
      {"an amount", 2026, 2, 'M', 220, Mzdova(110, 1), kNic, ""},
      {"kind 6 for last year in January", 2026, 1, 'M', 230, Mzdova(106, 5, 2025), kNic, ""},
      {"kind 6 for this year in January", 2026, 1, 'M', 230, Mzdova(106, 5, 2026), kNic,
       "Chybné období M06 - v lednu přípustné pouze předcházející roky"},
      {"kind 6 for 2025 in January 2025", 2025, 1, 'M', 230, Mzdova(106, 5, 2025), kNic,
       "Chybné období M06 - v lednu přípustné pouze předcházející roky"},
      {"kind 6 for January in February", 2026, 2, 'M', 230, Mzdova(106, 5, 1), kNic, ""},
      {"kind 6 for February in February", 2026, 2, 'M', 230, Mzdova(106, 5, 2), kNic,
       "Chybné období M06 - přípustné hodnoty 1 až  1 nebo předcházející roky"},
      {"quarterly bonus for 5 months", 2026, 2, 'M', 230, Mzdova(110, 5, 5), kNic,
       "Chybné období M10 - přípustné hodnoty 0,3,6,9,12 "},
      {"severance without months", 2026, 2, 'M', 230, Mzdova(167, 5, 0), kNic,
       "Chybné období M67 - počet měsíců odstupného musí být větší než 0"},
      {"deduction order 50", 2026, 2, 'M', 230, Mzdova(187, 5, 50), kNic,
       "Chybné období M87 - přípustné hodnoty 0 až 49"},
      {"kind 96 with 4", 2026, 2, 'M', 230, Mzdova(196, 5, 4), kNic, "Chybné období M96 - přípustné hodnoty 0,1,2,3"},
      {"kind 88 without its deduction", 2026, 2, 'M', 231, Mzdova(188, 5, 2), kNic,
       "Chybné období(pořadí srážky 74) u mzdové položky 88"},
      {"kind 88 with its deduction", 2026, 2, 'M', 231, Mzdova(188, 5, 2),
       [](Zamestnanec& z) {
         // The row sits at index 3 while its order is 2, so the item's period 2 has to be matched
         // with PORADI, not with the position. Without such a row the preceding case reports the
         // missing deduction 74.
         z.mz.set_u8(Member(kmen::SR, 3, master::sr_row::PORADI), 2);
         z.mz.set_u8(Member(kmen::SR, 3, master::sr_row::DRUH), 74);
       },
       ""},
      {"starts next month", 2026, 2, 'M', 271, Mzdova(110, 5), [](Zamestnanec& z) { z.entry.PRACSTAV = 10; },
       " Nástup příští měsíc - lze zadat pouze vratka daně"},
  });
}

// The last year rule 270 accepts is the one before the processed year: 2025 in 2026, 2024 in 2025.
// Rules 272 and 273 complement each other: with a debt in BANKROT kind 5 warns unless it has a
// payee, and kind 25 warns when there is no such debt.
TEST(InputChecks, DeductionRules) {
  Over({
      {"secondary employment", 2026, 2, 'S', 200, Srazka(201, 0), [](Zamestnanec& z) { z.mz.set_u8(kmen::SOUBEH, 1); },
       "Zaměstnanec ve vedlejším.prac.poměru - nelze zadat položky"},
      {"kind 15", 2026, 2, 'S', 210, Srazka(215, 0), kNic, "Chybný druh - přípustné 1 až 14, 16, 17, 21 až 23, 25 až 90"},
      {"leased employee", 2026, 2, 'S', 210, Srazka(225, 0), [](Zamestnanec& z) { z.mz.set_u8(kmen::PRACPOMER, 8); },
       "Pronajatým zaměstnancům nelze zadat srážky"},
      {"no amount", 2026, 2, 'S', 220, [] { auto v = Srazka(201, 0); v.set(payrolldata::mesp::KC, 0); return v; }(), kNic,
       "Nulová částka v korunách "},
      {"tax refund for a month in January", 2026, 1, 'S', 270, Srazka(223, 5), kNic,
       "Chybný věřitel S23 - přípustné hodnoty v lednu pouze 0 nebo 1999 až 2025"},
      {"tax refund for 2025 in January 2026", 2026, 1, 'S', 270, Srazka(223, 2025), kNic, ""},
      {"tax refund for 2025 in January 2025", 2025, 1, 'S', 270, Srazka(223, 2025), kNic,
       "Chybný věřitel S23 - přípustné hodnoty v lednu pouze 0 nebo 1999 až 2024"},
      {"tax refund for January in February", 2026, 2, 'S', 270, Srazka(223, 1), kNic, ""},
      {"tax refund for February in February", 2026, 2, 'S', 270, Srazka(223, 2), kNic,
       "Chybný věřitel S23 - přípustné hodnoty 0 až  1 nebo 1999 až 2025"},
      {"kind 48 without a month", 2026, 2, 'S', 270, Srazka(248, 0), kNic,
       "Chybný věřitel S48 - přípustné hodnoty 1 až 1 nebo 1999 až 2025"},
      {"kind 46 for 2025", 2026, 2, 'S', 270, Srazka(246, 2025), kNic, ""},
      {"kind 46 for 1999", 2026, 2, 'S', 270, Srazka(246, 1999), kNic,
       "Chybný věřitel S46 - přípustné hodnoty 99 nebo 1999 až 2025"},
      {"insolvency without a payee", 2026, 2, 'S', 272, Srazka(205, 0),
       [](Zamestnanec& z) { z.mz.set_i32(Member(kmen::BANKROT, 0, master::bankrot::DLUH), 1); },
       "Upozornění ! Zadaná měsíční srážka  5 u zaměstnance v insolvenci", true},
      {"insolvency with a payee", 2026, 2, 'S', 272, Srazka(205, 0, 12),
       [](Zamestnanec& z) { z.mz.set_i32(Member(kmen::BANKROT, 0, master::bankrot::DLUH), 1); }, ""},
      {"kind 25 without insolvency", 2026, 2, 'S', 273, Srazka(225, 0), kNic,
       "Upozornění ! Zadaná měsíční srážka 25 nebude sražena, zam. není v insolvenci", true},
  });
}

// Codes above 1000 are hourly and use DEN and HOD, the small ones are full-day and use DENZAC and
// DENKON, so each row needs the builder that fits its code. Rule 210 also looks at the category:
// 1044 passes in 1 and fails in 2.
TEST(InputChecks, DeviationRules) {
  // February 2026: 28 days, the 1st a Sunday, the 2nd a Monday.
  Over({
      {"not in work state", 2026, 2, 'O', 200, Odchylka(9, 2, 3), [](Zamestnanec& z) { z.entry.PRACSTAV = 3; },
       "Zaměstnanec není v prac. stavu - nelze zadat odchylky "},
      {"code 22", 2026, 2, 'O', 210, Odchylka(22, 2, 3), kNic, "Chybný kod časové odchylky   22"},
      {"code 1044 in category 1", 2026, 2, 'O', 210, Hodinova(1044, 2, 100), kNic, ""},
      {"code 1044 in category 2", 2026, 2, 'O', 210, Hodinova(1044, 2, 100),
       [](Zamestnanec& z) { z.mz.set_u8(kmen::KATZPRAC, 2); }, "Chybný kod časové odchylky 1044"},
      {"health leave used up", 2026, 2, 'O', 210, Odchylka(42, 2, 2),
       [](Zamestnanec& z) {
         // An entitlement of 3 with 3 used leaves nothing, so code 42 is refused already at
         // equality.
         z.mz.set_u8(kmen::SICKDAYSNAROK, 3);
         z.mz.set_u8(kmen::SICKDAYSCERP, 3);
       },
       "Chybný kod časové odchylky   42 , není nárok na zdravotní volno"},
      {"sickness in category 3", 2026, 2, 'O', 210, Odchylka(2, 2, 3),
       [](Zamestnanec& z) { z.mz.set_u8(kmen::KATZPRAC, 3); },
       "Chybný kod    2 - prac.neschopnost pouze v KatZprac = 1 nebo 2"},
      {"agreement deviation in category 3", 2026, 2, 'O', 210, Hodinova(1023, 2, 100),
       [](Zamestnanec& z) {
         z.mz.set_u8(kmen::KATZPRAC, 3);
         z.mz.set_u8(kmen::PRACPOMER, 2);
       },
       "Chybný kod časové odchylky 1023 u dohody o provedení práce"},
      {"other code in category 4", 2026, 2, 'O', 210, Odchylka(15, 2, 3),
       [](Zamestnanec& z) { z.mz.set_u8(kmen::KATZPRAC, 4); }, "Chybný kod časové odchylky   15 u KatZprac=3,4"},
      {"category 9", 2026, 2, 'O', 210, Odchylka(9, 2, 3), [](Zamestnanec& z) { z.mz.set_u8(kmen::KATZPRAC, 9); },
       "Chybný kod - 1036 pro Kat.Zprac. = 9"},
      {"sickness from the 30th of February", 2026, 2, 'O', 240, Odchylka(2, 30, 31), kNic,
       "Chybná hodnota Dne začátku odchylky    2"},
      {"sickness from the 1st with days before", 2026, 2, 'O', 240, Odchylka(2, 1, 5),
       [](Zamestnanec& z) { z.mz.set_i16(kmen::KDNYNEMOC, 3); }, "Pracovní neschopnost pokračuje z min.měsíce  "},
      {"end before start", 2026, 2, 'O', 242, Odchylka(9, 10, 5), kNic,
       "Datum začátku odchylky    9 nesmí být větší než datum ukončení"},
      {"hourly without hours", 2026, 2, 'O', 250, Hodinova(1007, 2, 0), kNic,
       "Počet hodin v hodinové odchylce 1007 musí být větší než 0"},
      {"agreement hours over the limit", 2026, 2, 'O', 250, Hodinova(1036, 2, 200),
       [](Zamestnanec& z) {
         z.mz.set_u8(kmen::PRACPOMER, 2);
         // 299.00 hours so far plus 2.00 in the item make 301.00, over the limit of 300.00.
         z.mz.set_i32(kmen::DOHODYODPRHOD, 29900);
       },
       "Počet hodin na dohodu o provedení práce přesáhl 300.00 hodin"},
      {"agreement hours at the limit", 2026, 2, 'O', 250, Hodinova(1036, 2, 100),
       [](Zamestnanec& z) {
         z.mz.set_u8(kmen::PRACPOMER, 2);
         // 299.00 plus 1.00 is exactly 300.00, and reaching the limit is not exceeding it.
         z.mz.set_i32(kmen::DOHODYODPRHOD, 29900);
       },
       ""},
      {"hourly without a day", 2026, 2, 'O', 251, Hodinova(1002, 0, 100), kNic, "Chybí datum hodinové odchylky 1002"},
      {"hourly sickness of the whole day", 2026, 2, 'O', 253, Hodinova(1002, 2, 800), kNic,
       "Hodiny odchylky 1002 jsou rovny den.úvazku, celodenní odchylka"},
      {"hourly sickness over the day", 2026, 2, 'O', 253, Hodinova(1002, 2, 900), kNic,
       "Hodiny odchylky 1002 jsou větší než v kalendáři"},
      {"hourly sickness of part of the day", 2026, 2, 'O', 253, Hodinova(1002, 2, 400), kNic, ""},
      {"holiday from a Sunday", 2026, 2, 'O', 254, Odchylka(9, 1, 3), kNic,
       "Upozornění ! Odchylka    9 začíná v nepracovní den", true},
      {"holiday to a Saturday", 2026, 2, 'O', 255, Odchylka(9, 2, 7), kNic,
       "Upozornění ! Odchylka    9 končí v nepracovní den", true},
      {"paternity special value", 2026, 2, 'O', 260, Odchylka(21, 2, 3, 3), kNic,
       "Chybná hodnota ZvlD odch   21 - přípustné hodnoty 0 nebo 7"},
      {"split shifts without a count", 2026, 2, 'O', 260, Hodinova(1043, 2, 100), kNic, "Chybí počet dělených směn"},
  });
}

// The deviations are checked as a sequence, so their order in a row matters. Sickness 1-5 followed
// by 6-8 gives 2983, because adjoining sickness must start with 33. A holiday continued by 33
// gives 2981, and so does sickness followed by 33 under another code.
TEST(InputChecks, ContinuityOfAbsenceDates) {
  struct Case {
    const char* what;
    int katzprac;
    std::vector<TVetaMesp> odchylky;
    std::vector<int> cisla;
  };
  // The two rows with a leading holiday from 33 differ only in the category, and category 3 passes
  // over it.
  const std::vector<Case> cases = {
      {"sickness 1-5 then 6-8 must continue with 33", 1, {Odchylka(2, 1, 5), Odchylka(2, 6, 8)}, {2983}},
      {"sickness 1-5 then 33-8", 1, {Odchylka(2, 1, 5), Odchylka(2, 33, 8)}, {}},
      {"single deviation from 33", 1, {Odchylka(9, 33, 8)}, {2990}},
      {"first full-day from 33 before an hourly one", 1, {Odchylka(9, 33, 8), Hodinova(1002, 12, 100)}, {2990}},
      // The full-day after an hourly one continues nothing of its code.
      {"the only full-day from 33 last", 1, {Hodinova(1002, 2, 100), Odchylka(9, 33, 8)}, {2995, 2981}},
      {"second from 32", 1, {Odchylka(9, 2, 5), Odchylka(10, 32, 8)}, {2992}},
      {"overlapping", 1, {Odchylka(9, 2, 5), Odchylka(10, 5, 8)}, {2991}},
      {"continuing a holiday", 1, {Odchylka(9, 2, 5), Odchylka(9, 33, 8)}, {2981}},
      {"sickness continued by maternity", 1, {Odchylka(2, 2, 5), Odchylka(1, 33, 8)}, {2981}},
      {"after the last day", 1, {Odchylka(1, 2, 28), Odchylka(1, 33, 28)}, {2993, 2982}},
      {"hourly on the sickness' last day", 1, {Odchylka(2, 2, 5), Hodinova(1002, 5, 100)}, {2982}},
      {"two hourly on one day", 1, {Hodinova(1002, 5, 100), Hodinova(1003, 5, 100)}, {2982}},
      {"a leading holiday from 33 in category 1", 1, {Odchylka(9, 33, 3), Odchylka(1, 5, 8)}, {2990}},
      {"a leading holiday passed over in category 3", 3, {Odchylka(9, 33, 3), Odchylka(1, 5, 8)}, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> cisla;
    // 28 is the last day of the month. A deviation that already lasts to the 28th leaves no day to
    // continue, hence 2993 and 2982 together.
    for (const TNalezNavaznosti& f : KONTROLANAVAZNOSTIDATUMU(c.odchylky, c.katzprac, 28)) {
      cisla.push_back(f.cislo);
      EXPECT_FALSE(f.text.empty()) << c.what;
    }
    // Comparing whole lists also catches a superfluous finding and a changed order.
    EXPECT_EQ(cisla, c.cisla) << c.what;
  }
  const auto first = KONTROLANAVAZNOSTIDATUMU({Odchylka(2, 1, 5), Odchylka(2, 6, 8)}, 1, 28);
  // A wrong count has to stop the test here, because first[0] must not be read from an empty
  // vector.
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].text, "U navazujících prac.neschopností musí být DatZac = 33");
}

// These rules judge the master record together with the state in s, so a setup may have to fill
// both: the average is demanded only with INDZP, and sickness counts as continued only with
// INDPOKRNEM.
TEST(InputChecks, MasterRules) {
  struct Case {
    const char* what;
    int rok;
    int pravidlo;
    std::function<void(Zamestnanec&, TKontrolaZamestnance&)> setup;
    // Decides rule 3993 for someone who has already left: the same record warns with items and
    // passes without them.
    bool has_items;
    std::string text;
    bool upozorneni;
  };
  const std::vector<Case> cases = {
      {"no average for the account", 2026, 3991,
       [](Zamestnanec& z, TKontrolaZamestnance& s) {
         z.mz.set_date(kmen::KONTOPD_OD, {1, 1, 2026});
         z.mz.set_date(kmen::KONTOPD_DO, {31, 12, 2026});
         s.INDZP = true;
       },
       false, "Upozornění ! Chybí průměr u konta pracovní doby na údaji 38d! ", true},
      // A missing average is below the minimum as well; the second text stays.
      {"no average, 2026", 2026, 3992, [](Zamestnanec&, TKontrolaZamestnance& s) { s.INDZP = true; }, false,
       "Upozornění ! Průměr na údaji 38c je menší než zákonná min.mzda 134.40", true},
      {"average below the minimum, 2025", 2025, 3992,
       [](Zamestnanec& z, TKontrolaZamestnance& s) {
         s.INDZP = true;
         z.mz.set_i32(kmen::PRUMZP, 12000);
       },
       false, "Upozornění ! Průměr na údaji 38c je menší než zákonná min.mzda 124.40", true},
      {"average at the minimum, 2026", 2026, 3992,
       [](Zamestnanec& z, TKontrolaZamestnance& s) {
         s.INDZP = true;
         // Equal to the minimum of 2026, which is enough: only a lower average warns.
         z.mz.set_i32(kmen::PRUMZP, 13440);
       },
       false, "", false},
      {"average not needed", 2026, 3992, nullptr, false, "", false},
      {"leaves on the 1st with the declaration", 2026, 3993,
       [](Zamestnanec& z, TKontrolaZamestnance&) {
         // The 1st of February lies in the processed month, so the employment is ending, not
         // ended. UPLATNENISLEVY 1 counts as the declaration here and 3 does in the next cases, so
         // a check for a single value would not do.
         z.mz.set_u8(kmen::VYSTUPD, 1);
         z.mz.set_u8(kmen::VYSTUPM, 2);
         z.mz.set_u16(kmen::VYSTUPR, 2026);
         z.mz.set_u8(kmen::UPLATNENISLEVY, 1);
       },
       false, "Upozornění ! Zam.končí PP a uplatňuje slevu na daň (podepsal prohlášení)", true},
      {"left with the declaration and items", 2026, 3993,
       [](Zamestnanec& z, TKontrolaZamestnance&) {
         // State 20 is an employment already ended; it gives the other wording without a leaving
         // date being set.
         z.mz.set_u8(kmen::PRACSTAV, 20);
         z.mz.set_u8(kmen::UPLATNENISLEVY, 3);
       },
       true, "Upozornění ! Zaměst. ukončil PP a uplatňuje slevu na daň (podepsal prohlášení)", true},
      {"left with the declaration, nothing paid", 2026, 3993,
       [](Zamestnanec& z, TKontrolaZamestnance&) {
         z.mz.set_u8(kmen::PRACSTAV, 20);
         z.mz.set_u8(kmen::UPLATNENISLEVY, 3);
       },
       false, "", false},
      {"agreement hours over the limit", 2026, 3994,
       [](Zamestnanec& z, TKontrolaZamestnance& s) {
         z.mz.set_u8(kmen::PRACPOMER, 2);
         z.mz.set_i32(kmen::DOHODYODPRHOD, 29000);
         // HODDOH is in hours, while DOHODYODPRHOD is in hundredths: 290.00 plus 10.50 makes
         // 300.50, over 300.00. Adding the raw numbers would give 29010.5 and no finding.
         s.HODDOH = 10.5;
       },
       false, "Odpracované hodiny na dohodu jsou větší než 300.00", false},
      {"sickness not continued", 2026, 3995,
       [](Zamestnanec& z, TKontrolaZamestnance&) { z.mz.set_i16(kmen::KDNYNEMOC, 5); }, false,
       "Upozornění ! Chybí pokračování prac.neschopnosti z min.měsíce", true},
      {"sickness continued with another code", 2026, 3995,
       [](Zamestnanec& z, TKontrolaZamestnance& s) {
         // Days carried over from last month ask for a continuation. INDPOKRNEM says there is one,
         // so the codes are compared, 4 now against 2 last month.
         z.mz.set_i16(kmen::KDNYNEMOC, 5);
         z.mz.set_u8(kmen::KODNEMOCI, 2);
         s.INDPOKRNEM = true;
         s.KODPOKRNEM = 4;
       },
       false, "Upozornění ! Nesouhlasí kod prac.neschopnosti 4 - min.měsíc 2", true},
  };
  for (const Case& c : cases) {
    Zamestnanec z(c.rok, 2);
    TKontrolaZamestnance s;
    // A setup given as nullptr makes an empty function, which leaves the employee and s at their
    // defaults.
    if (c.setup) c.setup(z, s);
    const TVysledekKontroly r = KONTRKMEN(c.pravidlo, z.beh, z.mz, s, c.has_items);
    EXPECT_EQ(r.Nalez(), !c.text.empty()) << c.what;
    if (c.text.empty()) continue;
    EXPECT_EQ(r.text, c.text) << c.what;
    EXPECT_EQ(r.POVCHYBA, c.upozorneni) << c.what;
  }
}

// Working days before the insurance begins must be covered by full-day deviations. With insurance
// from the 10th, a deviation for 2-6 leaves the 9th open and gives a finding, while the weekend of
// the 7th and 8th needs no cover. A start of 32 covers up to the 6th, and 33 carries on from there
// to the 9th.
TEST(InputChecks, DaysBeforeTheEntryIntoWork) {
  struct Case {
    const char* what;
    // The checked days end one day before this one, so 2 leaves just Sunday the 1st.
    int vstup;
    std::vector<TVetaMesp> odchylky;
    bool nalez;
  };
  // Employed since 1 February 2026, insured from the 10th: the 2nd-6th and
  // 9th are working days.
  const std::vector<Case> cases = {
      {"no deviations", 10, {}, true},
      {"days covered", 10, {Odchylka(16, 2, 6), Odchylka(16, 9, 9)}, false},
      {"one day left", 10, {Odchylka(16, 2, 6)}, true},
      {"covered by a start of 32 and 33", 10, {Odchylka(16, 32, 6), Odchylka(17, 33, 9)}, false},
      {"only a weekend before", 2, {}, false},
      {"hourly deviations do not cover", 3, {Hodinova(1002, 2, 800)}, true},
  };
  for (const Case& c : cases) {
    Zamestnanec z(2026, 2);
    z.mz.set_u8(kmen::NASTUPD, 1);
    z.mz.set_u8(kmen::NASTUPM, 2);
    z.mz.set_u16(kmen::NASTUPR, 2026);
    z.mz.set_u8(kmen::VSTUPD, static_cast<std::uint8_t>(c.vstup));
    z.mz.set_u8(kmen::VSTUPM, 2);
    z.mz.set_u16(kmen::VSTUPR, 2026);
    TKontrolaZamestnance s;
    // True means that an uncovered day was found. An hourly deviation of 800 on the 2nd fills all
    // eight hours and still does not cover the day.
    EXPECT_EQ(Kontrola3996(z.beh, z.mz, z.kl, c.odchylky, s), c.nalez) << c.what;
  }
}

}  // namespace
}  // namespace pel::kontroly
