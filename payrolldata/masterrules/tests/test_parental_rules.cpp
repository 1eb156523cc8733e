/*
 * Runs the checks on the dates of an earlier employment, of parental leave and of a child's birth
 * against inputs on both sides of their limits. The first three tests pass tables to RunCases: a
 * row gives a name, the year and month of the period, a call that fills the message record, and
 * the expected code, subcode and text. Many limits depend on the period, so a row's month cannot
 * be changed alone. The last test covers the editor, where findings go to a recording dialog host
 * while the checks return true.
 */
#include <gtest/gtest.h>

#include "payrolldata/masterrules/parental_rules.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::payrolldata;
using rules_test::Case;
using rules_test::D;

namespace {
// An empty date stands for an item that was not filled in; the rows below pass it where a start,
// an end or a birth date is missing.
const TYPDATUM kParentalRulesNone{};
}

// The rows sit right on the limits. An earlier employment may start and end on one day, but its
// end must lie before the new hire: for a hire on 1.3.2026 an end on 28.2.2026 passes and one on
// 1.3.2026 gives 3451. Category 9 skips the order check of the previous dates.
TEST(ParentalRules, PreviousEmploymentAndDateRanges) {
  // CheckDateRange has two switches: the third argument decides whether an empty start is a
  // finding (77/1), the last whether an empty end is (77/3). With both dates empty it passes even
  // though both switches are on, so a range left out entirely is no error.
  rules_test::RunCases({
      {"previous start after end", 2026, 3,
       [](TRecHlasErr& r) { return CheckPreviousEmploymentDates(1, D(2, 2, 2020), D(1, 2, 2020), "67abc", r); }, 3450, 0,
       "Chyba (3450): Datum začátku předch. PP je větší\rnež datum skut. konce předch. PP\r\"02.02.2020\" >= "
       "\"01.02.2020\" [ Údaj(-e): 67abc ]"},
      {"previous start equal to end", 2026, 3,
       [](TRecHlasErr& r) { return CheckPreviousEmploymentDates(1, D(1, 2, 2020), D(1, 2, 2020), "67abc", r); }, 0, 0, ""},
      {"previous dates of category 9", 2026, 3,
       [](TRecHlasErr& r) { return CheckPreviousEmploymentDates(9, D(2, 2, 2020), D(1, 2, 2020), "67abc", r); }, 0, 0, ""},
      {"previous end on the day of arising", 2026, 3,
       [](TRecHlasErr& r) { return CheckPreviousExitBeforeHire(1, D(1, 3, 2026), D(1, 3, 2026), "68abc", r); }, 3451, 0,
       "Chyba (3451): Datum skut. konce předch. PP je větší nebo rovno\rnež datum nástupu současného PP\r"
       "\"01.03.2026\" > \"01.03.2026\" [ Údaj(-e): 68abc ]"},
      {"previous end the day before arising", 2026, 3,
       [](TRecHlasErr& r) { return CheckPreviousExitBeforeHire(1, D(28, 2, 2026), D(1, 3, 2026), "68abc", r); }, 0, 0, ""},
      {"previous start missing", 2026, 3,
       [](TRecHlasErr& r) { return CheckPreviousStartGiven(1, kParentalRulesNone, D(1, 2, 2020), "67abc", r); }, 3452, 0, ""},
      {"previous exit missing", 2026, 3,
       [](TRecHlasErr& r) { return CheckPreviousExitGiven(1, D(1, 2, 2020), kParentalRulesNone, "67abc", r); }, 3453, 0,
       "Chyba (3453): Datum konce skut. předch. PP není vyplněno [ Údaj(-e): 67abc ]"},
      {"range both empty", 2026, 3, [](TRecHlasErr& r) { return CheckDateRange(kParentalRulesNone, kParentalRulesNone, true, "x", r, true); }, 0, 0, ""},
      {"range start empty, not required", 2026, 3,
       [](TRecHlasErr& r) { return CheckDateRange(kParentalRulesNone, D(1, 1, 2026), false, "x", r, true); }, 0, 0, ""},
      {"range start empty, required", 2026, 3,
       [](TRecHlasErr& r) { return CheckDateRange(kParentalRulesNone, D(1, 1, 2026), true, "x", r, true); }, 77, 1,
       "Chyba (77/1): Není vyplněno datum začátku [ Údaj(-e): x ]"},
      {"range end empty, required", 2026, 3,
       [](TRecHlasErr& r) { return CheckDateRange(D(1, 1, 2026), kParentalRulesNone, true, "x", r, true); }, 77, 3, ""},
      {"range end empty, not required", 2026, 3,
       [](TRecHlasErr& r) { return CheckDateRange(D(1, 1, 2026), kParentalRulesNone, true, "x", r, false); }, 0, 0, ""},
      {"range start later", 2026, 3,
       [](TRecHlasErr& r) { return CheckDateRange(D(2, 1, 2026), D(1, 1, 2026), true, "x", r, true); }, 77, 2,
       "Chyba (77/2): Datum začátku nemůže být větší jak datum konce [ Údaj(-e): x ]"},
  });
}

// Dates of one type stand side by side in these calls, so a swapped pair still compiles.
// CheckParentalLeaveStart and CheckParentalLeaveEnd take the end before the start,
// CheckParentalLeaveStartGiven the start before the end, and CheckParentalLeaveDates the birth,
// the end and then the start.
TEST(ParentalRules, ParentalLeave) {
  // The third birthday falls on 15.3.2026. In the period 3/2026 the first day of the month is
  // still before it and a missing end passes; in 4/2026 the first day is past it and the same
  // input gives 3620/2.
  const TYPDATUM born = D(15, 3, 2023);
  // In the maternity rows the remaining days are added to the day number of the month's first day.
  // A start on 20.4., day 110, is below 91 + 20 = 111 and gives 3622, while 21.4., day 111,
  // passes. In December 335 + 40 = 375 runs past the 365 days of the year, and the start on 5.12.
  // passes. CheckParentalLeaveEnd reports both its findings as 3623, so the text alone tells them
  // apart.
  rules_test::RunCases({
      {"third birthday later than the first day", 2026, 3,
       [&](TRecHlasErr& r) { return CheckParentalLeaveDates(false, 1, 3, "54abc", r, 0, born, kParentalRulesNone, D(1, 1, 2024)); },
       0, 0, ""},
      {"after the third birthday without an end", 2026, 4,
       [&](TRecHlasErr& r) { return CheckParentalLeaveDates(false, 1, 3, "54abc", r, 0, born, kParentalRulesNone, D(1, 1, 2024)); },
       3620, 2, "Chyba (3620/2): Nenaplněno datum konce rodičovské dovolené - 3 roky [ Údaj(-e): 54abc ]"},
      {"after the third birthday with a later end", 2026, 4,
       [&](TRecHlasErr& r) {
         // One day past the third birthday is enough for subcode 3.
         return CheckParentalLeaveDates(false, 1, 3, "54abc", r, 0, born, D(16, 3, 2026), D(1, 1, 2024));
       },
       3620, 3, "Chyba (3620/3): Chybné datum konce rodičovské dovolené po 3. roce dítěte [ Údaj(-e): 54abc ]"},
      {"after the third birthday ending on it", 2026, 4,
       [&](TRecHlasErr& r) {
         return CheckParentalLeaveDates(false, 1, 3, "54abc", r, 0, born, D(15, 3, 2026), D(1, 1, 2024));
       },
       0, 0, ""},
      {"work state 0 without a start", 2026, 4,
       [&](TRecHlasErr& r) { return CheckParentalLeaveDates(false, 1, 0, "54abc", r, 0, born, kParentalRulesNone, kParentalRulesNone); }, 0, 0, ""},
      {"no birth date", 2026, 4,
       [&](TRecHlasErr& r) { return CheckParentalLeaveDates(false, 1, 3, "54abc", r, 0, kParentalRulesNone, kParentalRulesNone, D(1, 1, 2024)); },
       0, 0, ""},
      {"start missing in the checks", 2026, 4,
       [](TRecHlasErr& r) { return CheckParentalLeaveStart(false, 1, 3, r, "54abc", kParentalRulesNone, kParentalRulesNone); }, 3621, 1,
       "Upozornění (3621/1): Nenaplněno datum začátku rodičovské dovolené [ Údaj(-e): 54abc ]"},
      {"end before the month", 2026, 4,
       [](TRecHlasErr& r) { return CheckParentalLeaveStart(false, 1, 3, r, "54abc", D(31, 3, 2026), D(1, 1, 2025)); },
       3621, 2, ""},
      {"end on the first day", 2026, 4,
       [](TRecHlasErr& r) { return CheckParentalLeaveStart(false, 1, 3, r, "54abc", D(1, 4, 2026), D(1, 1, 2025)); }, 0,
       0, ""},
      {"start given for an end", 2026, 4,
       [](TRecHlasErr& r) { return CheckParentalLeaveStartGiven(1, kParentalRulesNone, D(1, 4, 2026), "54abc", r); }, 3602, 0, ""},
      {"end without a start", 2026, 4,
       [](TRecHlasErr& r) { return CheckParentalLeaveEnd(1, D(1, 4, 2026), kParentalRulesNone, "54def", r); }, 3623, 0,
       "Chyba (3623): Nemůže být zadáno, když není zadán údaj 54a-Začátek RD [ Údaj(-e): 54def ]"},
      {"end on the start", 2026, 4,
       [](TRecHlasErr& r) { return CheckParentalLeaveEnd(1, D(1, 4, 2026), D(1, 4, 2026), "54def", r); }, 3623, 0,
       "Chyba (3623): Musí být vyšší než datum v údaji 54a-Začátek RD [ Údaj(-e): 54def ]"},
      {"end after the start", 2026, 4,
       [](TRecHlasErr& r) { return CheckParentalLeaveEnd(1, D(2, 4, 2026), D(1, 4, 2026), "54def", r); }, 0, 0, ""},
      // 1 April is day 91; 20 days of maternity leave remain: up to day 111.
      {"parental leave inside the maternity leave", 2026, 4,
       [](TRecHlasErr& r) { return CheckParentalLeaveAfterMaternity(1, 1, D(20, 4, 2026), "54abc", r, 20); }, 3622, 0,
       "Chyba (3622): Začátek Rodičovské dovolené je před ukončením Mateřské dovolené [ Údaj(-e): 54abc ]"},
      {"parental leave after the maternity leave", 2026, 4,
       [](TRecHlasErr& r) { return CheckParentalLeaveAfterMaternity(1, 1, D(21, 4, 2026), "54abc", r, 20); }, 0, 0, ""},
      {"parental leave start in another year", 2026, 4,
       [](TRecHlasErr& r) { return CheckParentalLeaveAfterMaternity(1, 1, D(20, 4, 2025), "54abc", r, 20); }, 0, 0, ""},
      {"maternity leave beyond the year", 2026, 12,
       [](TRecHlasErr& r) { return CheckParentalLeaveAfterMaternity(1, 1, D(5, 12, 2026), "54abc", r, 40); }, 0, 0, ""},
  });
}

// In April 2026 a birth on 1.5. passes and one on 2.5. gives 3624, so the limit is the first day
// of the next month. A missing birth date matters once the maternity leave runs out within the
// month: with 30 days left in April it gives 3625, with 31 it passes.
TEST(ParentalRules, ChildBirthAndChildrenTable) {
  ChildrenTable full{};
  for (auto& row : full) row.birth_first = "150323";
  ChildrenTable one_blank = full;
  // Six spaces count as not filled in. The blank sits in the last row, so a check that stopped one
  // row short would miss it.
  one_blank[11].birth_first = "      ";
  rules_test::RunCases({
      {"birth two months ahead", 2026, 4,
       [](TRecHlasErr& r) { return CheckChildBirthDateMonth(1, 1, 0, r, "54m", D(2, 5, 2026)); }, 3624, 0,
       "Chyba (3624): Datum narození dítěte zadejte až v měsíci narození dítěte [ Údaj(-e): 54m ]"},
      {"birth on the first day of the next month", 2026, 4,
       [](TRecHlasErr& r) { return CheckChildBirthDateMonth(1, 1, 0, r, "54m", D(1, 5, 2026)); }, 0, 0, ""},
      {"birth ahead in December", 2026, 12,
       [](TRecHlasErr& r) { return CheckChildBirthDateMonth(1, 1, 0, r, "54m", D(2, 3, 2027)); }, 0, 0, ""},
      {"birth ahead outside maternity without item 192", 2026, 4,
       [](TRecHlasErr& r) { return CheckChildBirthDateMonth(1, 3, 0, r, "54m", D(2, 6, 2026)); }, 0, 0, ""},
      {"birth ahead outside maternity with item 192", 2026, 4,
       [](TRecHlasErr& r) { return CheckChildBirthDateMonth(1, 3, 5, r, "54m", D(2, 6, 2026)); }, 3624, 0, ""},
      {"birth missing while maternity leave ends this month", 2026, 4,
       [](TRecHlasErr& r) { return CheckChildBirthDateGiven(1, 1, 30, r, "54m", kParentalRulesNone); }, 3625, 0,
       "Chyba (3625): Není zadáno [ Údaj(-e): 54m ]"},
      {"birth missing, maternity leave goes on", 2026, 4,
       [](TRecHlasErr& r) { return CheckChildBirthDateGiven(1, 1, 31, r, "54m", kParentalRulesNone); }, 0, 0, ""},
      {"more children with twelve rows", 2026, 4,
       [&](TRecHlasErr& r) { return CheckMoreChildrenTable(1, full, "93", r); }, 0, 0, ""},
      {"more children with a blank row", 2026, 4,
       [&](TRecHlasErr& r) { return CheckMoreChildrenTable(1, one_blank, "93", r); }, 3400, 0,
       "Chyba (3400): Je nenulové, ale počet dětí pro slevu < 13 [ Údaj(-e): 93 ]"},
      {"no mark", 2026, 4, [&](TRecHlasErr& r) { return CheckMoreChildrenTable(0, one_blank, "93", r); }, 0, 0, ""},
  });
}

TEST(ParentalRules, EditorNotices) {
  rules_test::PeriodGuard period(2026, 4);
  auto host = std::make_unique<platform::RecordingDialogHost>();
  // The plain pointer is taken before the move: ownership goes to the scoped host, and h still
  // reads the recorded entries while that host is installed.
  auto* h = host.get();
  platform::ScopedDialogHost installed(std::move(host));
  TRecHlasErr rec = rules_test::ProtocolRecord();
  // With false as the first argument the same input gives 3621/1 in the test above; here the
  // finding becomes a notice and the check passes.
  EXPECT_TRUE(CheckParentalLeaveStart(true, 1, 3, rec, "54abc", kParentalRulesNone, kParentalRulesNone));
  // 31.3. lies before the period 4/2026 and adds an entry; 1.4. is its first day and adds none.
  EXPECT_TRUE(WarnChildBirthInPastPeriod(1, D(31, 3, 2026)));
  EXPECT_TRUE(WarnChildBirthInPastPeriod(1, D(1, 4, 2026)));
  // Outside the editor a missing birth date passes without a finding; here it still returns true
  // but leaves a notice.
  EXPECT_TRUE(CheckParentalLeaveDates(true, 1, 3, "54abc", rec, 0, kParentalRulesNone, kParentalRulesNone, D(1, 1, 2025)));
  // Four calls leave three entries. The size is asserted first because the lines below index into
  // them.
  ASSERT_EQ(h->entries().size(), 3u);
  EXPECT_EQ(h->entries()[0].message.text, "Upozornění: Nenaplněno datum začátku rodičovské dovolené");
  EXPECT_EQ(h->entries()[1].message.text,
            "Datum narození posledního dítěte(54m) je v předešlém období, bude třeba opravit i hlášení JMHZ");
  EXPECT_EQ(h->entries()[2].message.text,
            "Rodičovská dovolená - chybí datum narození dítěte\rna záložce Dovolená a nemocenská - údaj 54m");
}
