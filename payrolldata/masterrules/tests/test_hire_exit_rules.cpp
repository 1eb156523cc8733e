/*
 * Checks the rules for hire, entry, exit and termination dates, mostly through tables that state a
 * processing period, a rule call and the expected finding. One runner sets the period, prepares a
 * record with known codes, calls the rule and compares the result, so that a passing rule is also
 * shown to leave the record's codes alone. Two tests stand outside the tables: one follows a
 * finding into the editor's dialog, the other calls a rule without setting a period.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payrolldata/masterrules/hire_exit_rules.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"
#include "platform/dialogs/dialog_host.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::payrolldata;
using rules_test::D;

namespace {

// One row of a table. The rule is stored as a callable and run later by the runner, because it
// depends on the processing period, which is not yet set while the table is being built.
struct HireExitRulesCase {
  const char* name;
  int year, month;  // processing period
  std::function<bool(TRecHlasErr&)> rule;
  int code, sub;  // 0/0: passes
  // Left empty where the code and sub-code are enough. The runner then skips the comparison, so an
  // empty text does not mean that the rule wrote none.
  std::string text;  // expected protocol text when failing (empty: not compared)
};

void RunCasesHireExitRules(const std::vector<HireExitRulesCase>& cases) {
  for (const HireExitRulesCase& c : cases) {
    // Made anew in each pass, before the rule is called, since neighbouring rows may differ only
    // in the period: a hire on 1 December 2027 passes in December 2026 and fails in November.
    rules_test::PeriodGuard period(c.year, c.month);
    TRecHlasErr rec = rules_test::ProtocolRecord();
    rec.Code = 77;  // a passing rule leaves the previous finding's code
    rec.SubCode = 7;
    const bool passed = c.rule(rec);
    // Code 0 stands for a pass here, so a rule that passes but still writes a notice cannot be
    // described by these rows: the record must keep 77 and 7.
    if (c.code == 0) {
      EXPECT_TRUE(passed) << c.name;
      EXPECT_EQ(rec.Code, 77) << c.name;
      EXPECT_EQ(rec.SubCode, 7) << c.name;
    } else {
      EXPECT_FALSE(passed) << c.name;
      EXPECT_EQ(rec.Code, c.code) << c.name;
      EXPECT_EQ(rec.SubCode, c.sub) << c.name;
      if (!c.text.empty()) {
        EXPECT_EQ(rec.Text, c.text) << c.name;
      }
    }
  }
}

// A date left at its default value, which the rows use for "no date given".
const TYPDATUM kHireExitRulesNone{};
const TYPDATUM kChild = D(5, 6, 2015);  // younger than 14 in 2026-2027
// Old enough that the age rule plays no part. With a hire on 1 June 2026 seen from March, the year
// is right and the finding is about the month (3122).
const TYPDATUM kAdult = D(5, 6, 1980);

}  // namespace

TEST(HireExitRules, HireDates) {
  // The rows come in pairs on either side of a limit. Seen from March 2026, a hire on 30 April
  // passes and one on 1 May does not, so months are compared and not a span of days. The age limit
  // also goes by months: someone born on 31 May 2012 may start on 1 May 2026, thirty days before
  // turning 14, while a birthday on 10 May 2012 and a start on 1 April is a finding. Month 13
  // stands for annual processing.
  RunCasesHireExitRules({
      {"year+1 Dec while processing Dec", 2026, 12,
       [](auto& r) { return CheckHireYear(1, kChild, D(1, 12, 2027), "3abc", r); }, 0, 0, ""},
      {"year+1 Dec while processing Nov", 2026, 11,
       [](auto& r) { return CheckHireYear(1, kChild, D(1, 12, 2027), "3abc", r); }, 3121, 0,
       "Chyba (3121): Chybný rok nástupu  [ Údaj(-e): 3abc ]"},
      {"annual processing allows year+1", 2026, 13,
       [](auto& r) { return CheckHireYear(1, kChild, D(1, 1, 2027), "3abc", r); }, 0, 0, ""},
      {"adult: year goes on with the month", 2026, 3,
       [](auto& r) { return CheckHireYear(1, kAdult, D(1, 6, 2026), "3abc", r); }, 3122, 0,
       "Chyba (3122): Chybný měsíc nástupu  [ Údaj(-e): 3abc ]"},
      {"category 9 passes at once", 2026, 3,
       [](auto& r) { return CheckHireYear(9, kChild, D(1, 6, 2030), "3abc", r); }, 0, 0, ""},
      {"one month after passes", 2026, 3,
       [](auto& r) { return CheckHireMonth(1, D(30, 4, 2026), "3abc", r); }, 0, 0, ""},
      {"two months after fails", 2026, 3,
       [](auto& r) { return CheckHireMonth(1, D(1, 5, 2026), "3abc", r); }, 3122, 0, ""},
      {"hire before 14", 2026, 3,
       [](auto& r) { return CheckHireAge(1, D(10, 5, 2012), D(1, 4, 2026), "3abc", r); }, 3126, 0,
       "Chyba (3126): Chybné datum nástupu, před dovršením 14 let [ Údaj(-e): 3abc ]"},
      {"hire in the month of the 14th birthday", 2026, 5,
       [](auto& r) { return CheckHireAge(1, D(31, 5, 2012), D(1, 5, 2026), "3abc", r); }, 0, 0, ""},
      {"PS 10 arising in the processing month", 2026, 3,
       [](auto& r) { return CheckHirePeriod(10, D(1, 3, 2026), "3abc", r); }, 3125, 0,
       "Chyba (3125): Chybné datum nástupu - musí být o měsíc větší než měsíc a rok zpracování "
       "[ Údaj(-e): 3abc ]"},
      {"PS 10 arising next month across the year", 2026, 12,
       [](auto& r) { return CheckHirePeriod(10, D(1, 1, 2027), "3abc", r); }, 0, 0, ""},
      {"PS 0 arising next month", 2026, 3,
       [](auto& r) { return CheckHirePeriod(0, D(1, 4, 2026), "3abc", r); }, 3125, 0,
       "Chyba (3125): Chybné datum nástupu - větší než měsíc a rok zpracování [ Údaj(-e): 3abc ]"},
      {"PS 30 passes", 2026, 3,
       [](auto& r) { return CheckHirePeriod(30, D(1, 9, 2026), "3abc", r); }, 0, 0, ""},
  });
}

// Rows about the order of two dates have both printed in the finding, the later one first, as in
// "01.03.2026 > 28.02.2026". Without an exit date there is nothing to compare and the rule passes.
TEST(HireExitRules, EntryAndExitDates) {
  // The limits themselves are allowed: an exit on 31 December 2025 passes and one on 30 December
  // does not. PS decides which way a date is judged. With PS 20 an exit on 28 February 2026 is
  // accepted in March and one on 1 March is a finding, whereas with PS 10 it is the exit of 28
  // February that is rejected as lying before the period. PS 28 needs no exit date, although PS 20
  // does.
  RunCasesHireExitRules({
      {"start of work before arising", 2026, 3,
       [](auto& r) { return CheckEntryNotBeforeHire(1, 0, 0, kHireExitRulesNone, D(1, 3, 2026), D(2, 3, 2026), 0, 0, "8abc", r); },
       3161, 0, "Chyba (3161): Datum začátku výkonu práce nesmí být menší než uzavření PP [ Údaj(-e): 8abc ]"},
      {"continued relation passes", 2026, 3,
       [](auto& r) { return CheckEntryNotBeforeHire(1, 0, 0, D(2, 3, 2026), D(1, 3, 2026), D(2, 3, 2026), 1, 1, "8abc", r); },
       0, 0, ""},
      {"continued agreement does not", 2026, 3,
       [](auto& r) { return CheckEntryNotBeforeHire(1, 2, 2, D(2, 3, 2026), D(1, 3, 2026), D(2, 3, 2026), 1, 1, "8abc", r); },
       3161, 0, ""},
      {"arising after exit", 2026, 3,
       [](auto& r) { return CheckHireNotAfterExit(1, D(28, 2, 2026), D(1, 3, 2026), "3abc", r); }, 3054, 0,
       "Chyba (3054): Datum vzniku PP je vyšší než datum výstupu\r\"01.03.2026 > 28.02.2026\" [ Údaj(-e): 3abc ]"},
      {"arising without exit", 2026, 3,
       [](auto& r) { return CheckHireNotAfterExit(1, kHireExitRulesNone, D(1, 3, 2026), "3abc", r); }, 0, 0, ""},
      {"start after exit", 2026, 3,
       [](auto& r) { return CheckEntryNotAfterExit(1, D(28, 2, 2026), D(1, 3, 2026), "8abc", r); }, 3055, 0,
       "Chyba (3055): Datum vstupu je vyšší než datum skut. výstupu\r\"01.03.2026 > 28.02.2026\" [ Údaj(-e): 8abc ]"},
      {"ended without exit", 2026, 3,
       [](auto& r) { return CheckExitDateGiven(1, 20, kHireExitRulesNone, "10j", r); }, 3050, 0, ""},
      {"PS 28 is not ended", 2026, 3,
       [](auto& r) { return CheckExitDateGiven(1, 28, kHireExitRulesNone, "10j", r); }, 0, 0, ""},
      {"ended on the last day of the previous month", 2026, 3,
       [](auto& r) { return CheckExitDateOfEndedEmployment(1, 20, D(28, 2, 2026), "10j", r); }, 0, 0, ""},
      {"ended in the processing month", 2026, 3,
       [](auto& r) { return CheckExitDateOfEndedEmployment(1, 20, D(1, 3, 2026), "10j", r); }, 3051, 0, ""},
      {"exit set this period", 2026, 3,
       [](auto& r) { return CheckExitInCurrentPeriod(0, D(28, 2, 2026), 20, "10d", r); }, 3192, 1,
       "Chyba (3192/1): Výstup nastaven v tomto období. Nastaví se až po výpočtu mezd [ Údaj(-e): 10d ]"},
      {"exit set this period, stored item 50", 2026, 3,
       [](auto& r) { return CheckExitInCurrentPeriod(1, D(28, 2, 2026), 20, "10d", r); }, 0, 0, ""},
      {"exit before previous year end", 2026, 3,
       [](auto& r) { return CheckExitNotBeforePreviousYear(1, 0, D(30, 12, 2025), "10j", r); }, 3210, 0,
       "Chyba (3210): Je nižší než: 31.12.2025 [ Údaj(-e): 10j ]"},
      {"exit on previous year end", 2026, 3,
       [](auto& r) { return CheckExitNotBeforePreviousYear(1, 0, D(31, 12, 2025), "10j", r); }, 0, 0, ""},
      {"exit before the period", 2026, 3,
       [](auto& r) { return CheckExitNotBeforePeriod(1, 10, D(28, 2, 2026), "10j", r); }, 3216, 0,
       "Chyba (3216): Hodnota je nižší než: 01.03.2026 [ Údaj(-e): 10j ]"},
      {"exit before the period, ended", 2026, 3,
       [](auto& r) { return CheckExitNotBeforePeriod(1, 20, D(28, 2, 2026), "10j", r); }, 0, 0, ""},
  });
}

TEST(HireExitRules, TerminationReasonAndOthers) {
  // An exit and its reason must come together, and the sub-code tells which is missing: 1 for the
  // reason, 2 for the exit. Reason 16 is accepted without an exit. Reason 18 depends on the exit
  // date and not on the processing period: 31 December 2017 passes, 1 January 2018 does not.
  // Short-term employment passes when it has ended and arose in 2013, but not when it arose in
  // 2014 or is still active. In the last row the item name "0" leaves the text without its
  // bracketed ending.
  RunCasesHireExitRules({
      {"exit without reason", 2026, 3,
       [](auto& r) { return CheckTerminationComplete(D(2, 3, 2026), 0, "10j ; 10e", r); }, 3203, 1, ""},
      {"reason without exit", 2026, 3,
       [](auto& r) { return CheckTerminationComplete(kHireExitRulesNone, 25, "10j ; 10e", r); }, 3203, 2, ""},
      {"reason 16 without exit", 2026, 3,
       [](auto& r) { return CheckTerminationComplete(kHireExitRulesNone, 16, "10j ; 10e", r); }, 0, 0, ""},
      {"missing reason", 2026, 3,
       [](auto& r) { return CheckExitReason(1, 0, D(2, 3, 2026), 0, "10e", r); }, 3214, 1,
       "Chyba (3214/1): Chybí důvod rozvázání pracovního poměru [ Údaj(-e): 10e ]"},
      {"reason 18 before 2018", 2026, 3,
       [](auto& r) { return CheckExitReason(1, 0, D(31, 12, 2017), 18, "10e", r); }, 0, 0, ""},
      {"reason 18 from 2018", 2026, 3,
       [](auto& r) { return CheckExitReason(1, 0, D(1, 1, 2018), 18, "10e", r); }, 3214, 2,
       "Chyba (3214/2): 18 již není povoleno, vyberte z 25-29 [ Údaj(-e): 10e ]"},
      {"short-term employment active", 2026, 3,
       [](auto& r) { return CheckShortTermEmploymentAbolished(0, 2, D(1, 1, 2010), "3e", r); }, 3212, 0,
       "Chyba (3212): Krátkodobé zaměstnání v roce 2014 zrušeno [ Údaj(-e): 3e ]"},
      {"short-term employment ended before 2014", 2026, 3,
       [](auto& r) { return CheckShortTermEmploymentAbolished(20, 2, D(1, 1, 2013), "3e", r); }, 0, 0, ""},
      {"short-term employment ended, arose 2014", 2026, 3,
       [](auto& r) { return CheckShortTermEmploymentAbolished(20, 2, D(1, 1, 2014), "3e", r); }, 3212, 0, ""},
      {"unit 0", 2026, 3, [](auto& r) { return CheckUnitNotZero(0, "0", r); }, 3491, 0,
       "Chyba (3491): Nemůže být nulový"},
  });
}

TEST(HireExitRules, EditorRecordShowsAtOnceInTheDialogLayout) {
  auto host = std::make_unique<::platform::RecordingDialogHost>();
  // Taken before the host is moved into the guard, which owns it from then on. The pointer may be
  // used only while the guard lives, that is, to the end of this test.
  auto* recording = host.get();
  ::platform::ScopedDialogHost guard(std::move(host));
  rules_test::PeriodGuard period(2026, 3);
  // The editor's result is shared beyond this test, so it is cleared before the call, to start
  // without earlier findings, and again at the end, to leave none behind.
  pel::core::ResetCheckResults();
  // The same dates and reason as in the first row of the termination table, but with the editor's
  // record in place of a protocol record. That choice alone sends the finding to a dialog.
  EXPECT_FALSE(CheckTerminationComplete(D(2, 3, 2026), 0, "10j-Výstup ; 10e-Důvod",
                                        pel::core::EditorCheckResult()));
  ASSERT_EQ(recording->entries().size(), 1u);
  EXPECT_EQ(recording->entries()[0].message.caption, "Chyba č. 3203 / 1");
  // The layout differs from the protocol's: the caption is repeated as the first line, the items
  // come before the message instead of after it in brackets, and \r separates the parts.
  EXPECT_EQ(recording->entries()[0].message.text,
            "Chyba č. 3203 / 1\rÚdaj(-e): 10j-Výstup ; 10e-Důvod\rÚdaje pro rozvázání pracovního "
            "poměru nejsou úplné");
  pel::core::ResetCheckResults();
}

TEST(HireExitRules, NoPeriodIsADataErrorNotACrash) {
  TRecHlasErr rec = rules_test::ProtocolRecord();
  // No PeriodGuard is made in this test. The rule needs the processing month to judge the hire
  // date, so it must throw instead of returning an answer that would look like a pass or a
  // finding.
  EXPECT_THROW(CheckHireMonth(1, D(1, 1, 2026), "3abc", rec), RuleDataError);
}
