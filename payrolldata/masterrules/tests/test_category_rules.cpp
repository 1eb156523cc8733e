/*
 * Checks the rules on employment category, activity kind, weekly hours, pay items and agreement
 * settlement, and the helpers that fill in or clear an editor's values. The rule tests feed tables
 * of lambdas to one runner, which sets the processing period for each case, because several rules
 * change their answer at a given month. Company settings are installed for a whole table and put
 * back afterwards. The helper test at the end works without the runner: it changes variables
 * directly and reads the message from a recording dialog host.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payrolldata/masterrules/category_rules.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"
#include "platform/dialogs/dialog_host.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::payrolldata;

namespace {

// The period belongs to the case here, so two neighbouring rows can hold the same call on both
// sides of a month from which a rule applies.
struct CategoryRulesCase {
  const char* name;
  int year, month;
  std::function<bool(TRecHlasErr&)> rule;
  bool passes;
  int code, sub;      // of the finding (also for a notice that passes)
  std::string text;   // expected protocol text (empty: not compared)
};

// Installs the settings once for the whole table. They are passed by reference and stored as a
// pointer, so the caller's object must stay alive during the run.
void RunCasesCategoryRules(const std::vector<CategoryRulesCase>& cases, const RuleCompanySettings& settings = {}) {
  const RuleCompanySettings* previous = SetRuleSettings(&settings);
  for (const CategoryRulesCase& c : cases) {
    // Built inside the loop so that each case gets its own period; it must exist before the rule
    // is called, since the rules take no period argument.
    rules_test::PeriodGuard period(c.year, c.month);
    TRecHlasErr rec = rules_test::ProtocolRecord();
    // The sentinel 77 tells "no finding written" apart from a finding, since no case expects 77 as
    // a code.
    rec.Code = 77;
    EXPECT_EQ(c.rule(rec), c.passes) << c.name;
    EXPECT_EQ(rec.Code, c.code == 0 ? 77 : c.code) << c.name;
    // Without a finding the sub code has no expected value, so it is compared only when a code is
    // expected.
    if (c.code != 0) {
      EXPECT_EQ(rec.SubCode, c.sub) << c.name;
    }
    if (!c.text.empty()) {
      EXPECT_EQ(rec.Text, c.text) << c.name;
    }
  }
  SetRuleSettings(previous);
}

}  // namespace

TEST(CategoryRules, WeeklyHours) {
  // Binds the four values that vary, in the order category, activity kind, legal hours, actual
  // hours. They are captured by value because the lambda runs only later, inside the runner.
  auto weekly = [](std::uint8_t kz, std::uint8_t dc, double legal, double actual) {
    return [=](TRecHlasErr& r) { return CheckWeeklyHours(kz, 0, dc, legal, actual, "5b", "5a", r); };
  };
  // The legal hours are judged before the actual ones matter: 37.4 fails even for an agreement in
  // category 3, while category 9 passes with legal 1 and actual 0. The limits are inclusive for
  // the allowed side: 20 hours pass for DPČ and 20.5 fail. For 41 actual against 40 legal hours,
  // category 1 gets sub code 1 and category 4 sub code 2. In category 4 the first argument decides
  // the verdict: true lets the notice pass, false makes it fail.
  RunCasesCategoryRules({
      {"legal 37.50", 2026, 3, weekly(1, 0, 37.50, 37.5), true, 0, 0, ""},
      {"legal 37.4", 2026, 3, weekly(1, 0, 37.4, 37.4), false, 3261, 1,
       "Chyba (3261/1): Povoleno pouze 40.00, 38.75, 37.5, 35.00 hod [ Údaj(-e): 5b ]"},
      {"legal 37.4 for an agreement in category 3", 2026, 3, weekly(3, 2, 37.4, 10), false, 3261, 1, ""},
      {"category 9 passes", 2026, 3, weekly(9, 2, 1, 0), true, 0, 0, ""},
      {"actual 0", 2026, 3, weekly(1, 0, 40, 0), false, 3261, 2,
       "Chyba (3261/2): Není vyplněno [ Údaj(-e): 5a ]"},
      {"actual 0 in category 3", 2026, 3, weekly(3, 0, 40, 0), true, 0, 0, ""},
      {"DPČ 20 hours", 2026, 3, weekly(1, 1, 40, 20), true, 0, 0, ""},
      {"DPČ 20.5 hours", 2026, 3, weekly(1, 1, 40, 20.5), false, 3261, 3,
       "Chyba (3261/3): DPČ nesmí mít Skutečný úvazek vyšší než 20 hodin [ Údaj(-e): 5a ]"},
      {"0.05 hours", 2026, 3, weekly(1, 0, 40, 0.05), false, 3261, 4,
       "Chyba (3261/4): Skutečný úvazek nelze zadat nižší než 0.1 hodin. Vy máte: 0.05 [ Údaj(-e): 5a ]"},
      {"actual above legal, category 1", 2026, 3,
       [](auto& r) { return CheckActualWeeklyHours(false, 1, 41, 40, "5a", r); }, false, 3262, 1, ""},
      {"actual above legal, category 4, editor", 2026, 3,
       [](auto& r) { return CheckActualWeeklyHours(true, 4, 41, 40, "5a", r); }, true, 3262, 2,
       "Upozornění (3262/2): 5a-Skutečný týdenní úvazek je vyšší než 5b-zákonný úvazek [ Údaj(-e): 5a ]"},
      {"actual above legal, category 4, checks", 2026, 3,
       [](auto& r) { return CheckActualWeeklyHours(false, 4, 41, 40, "5a", r); }, false, 3262, 2, ""},
  });
}

TEST(CategoryRules, CategoryKindAndSpecialCode) {
  // Pairs of rows pin the months at which rules change. Kind 1 in category 3 passes in September
  // 2023 and fails in October 2023. Kind 22 with special code 0 fails in March 2026 and passes in
  // April 2026. In March 2026 the start rule still accepts kind 22 together with work state 10,
  // but not with 0.
  RunCasesCategoryRules({
      {"DPČ in KZ 3, September 2023", 2023, 9,
       [](auto& r) { return CheckProcessingCategory(3, 0, 1, "1c", r); }, true, 0, 0, ""},
      {"DPČ in KZ 3, October 2023", 2023, 10,
       [](auto& r) { return CheckProcessingCategory(3, 0, 1, "1c", r); }, false, 3170, 4,
       "Chyba (3170/4): Pro Druh činnosti 1 nebo 2 může být Kategorie zpracování pouze 1 nebo 2 [ Údaj(-e): 1c ]"},
      {"apprentice in KZ 9", 2026, 3,
       [](auto& r) { return CheckProcessingCategory(9, 0, 6, "1c", r); }, false, 3170, 1, ""},
      {"contractual employee in KZ 3", 2026, 3,
       [](auto& r) { return CheckProcessingCategory(3, 0, 8, "1c", r); }, false, 3170, 2, ""},
      {"KZ 9 with DČ 0", 2026, 3,
       [](auto& r) { return CheckProcessingCategory(9, 0, 0, "1c", r); }, false, 3170, 3, ""},
      {"KZ 9 with DČ 22", 2026, 5,
       [](auto& r) { return CheckProcessingCategory(9, 0, 22, "1c", r); }, true, 0, 0, ""},
      {"DČ 22 in March 2026 with PS 10", 2026, 3,
       [](auto& r) { return CheckActivityKind22Start(10, 22, "3f", r); }, true, 0, 0, ""},
      {"DČ 22 in March 2026 with PS 0", 2026, 3,
       [](auto& r) { return CheckActivityKind22Start(0, 22, "3f", r); }, false, 3174, 3, ""},
      {"DČ 22 special code before April 2026", 2026, 3,
       [](auto& r) { return CheckActivitySpecification(0, 22, "3e", r); }, false, 3233, 0,
       "Chyba (3233): Druh činnosti 22 může být použit až za 04/2026 [ Údaj(-e): 3e ]"},
      {"DČ 22 special code 0 in April 2026", 2026, 4,
       [](auto& r) { return CheckActivitySpecification(0, 22, "3e", r); }, true, 0, 0, ""},
      {"DČ 6 special code 3", 2026, 4,
       [](auto& r) { return CheckActivitySpecification(3, 6, "3e", r); }, false, 3233, 0,
       "Chyba (3233): Pro Druh činnosti 2, 6, 22 může být Specifikace činnosti pouze 0 [ Údaj(-e): 3e ]"},
      {"DČ 9 special code 5", 2026, 4,
       [](auto& r) { return CheckActivitySpecification(5, 9, "3e", r); }, true, 0, 0, ""},
      {"agreement in PS 1", 2026, 4,
       [](auto& r) { return CheckAgreementAllowedValues(2, 1, "10d", r); }, false, 3190, 0, ""},
      {"schedule in KZ 3", 2026, 4,
       [](auto& r) { return CheckNoScheduleForCategory(3, 5, "4d", r); }, false, 3132, 0, ""},
  });
  // The wage-list editing switch lets DČ 22 in before April 2026.
  RuleCompanySettings editing;
  // This is the same call that gave finding 3233 for March 2026 in the table above; only the
  // switch differs, so the pass comes from it.
  editing.wage_list_editing = true;
  RunCasesCategoryRules({{"DČ 22 with the switch", 2026, 3,
             [](auto& r) { return CheckActivitySpecification(0, 22, "3e", r); }, true, 0, 0, ""}},
           editing);
}

TEST(CategoryRules, PayAndOtherItems) {
  // Lives outside the table because its rule changes it. The lambda captures it by reference, so
  // the change can be seen after the run.
  double advance = 500;
  // For the company car 0 and 1000 pass and 999 fails, so the gap between them is what the rule
  // refuses. The zero basic wage shows that a text beginning as a notice can still go with a
  // failing verdict. A postal code of blanks counts as missing.
  RunCasesCategoryRules({
      {"company car 999", 2026, 3, [](auto& r) { return CheckZeroOrAtLeast1000(1, 999, "22c", r); },
       false, 3251, 0, "Chyba (3251): Hodnota pouze 0 nebo minimálně 1000 Kč [ Údaj(-e): 22c ]"},
      {"company car 1000", 2026, 3, [](auto& r) { return CheckZeroOrAtLeast1000(1, 1000, "22c", r); },
       true, 0, 0, ""},
      {"company car 0", 2026, 3, [](auto& r) { return CheckZeroOrAtLeast1000(1, 0, "22c", r); },
       true, 0, 0, ""},
      {"zero basic wage, checks", 2026, 3,
       [](auto& r) { return CheckZeroBasicWage(false, 1, 0, 0, "12a", r); }, false, 3127, 0,
       "Upozornění (3127): Nulová Základní mzda (Kategorie zpracování = 1 a Druh činnosti = 0) [ Údaj(-e): 12a ]"},
      {"statutory body with a wage", 2026, 3,
       [](auto& r) { return CheckStatutoryBodyBasicWage(4, 1, "12a", r); }, false, 3221, 0, ""},
      {"statutory body with a bonus", 2026, 3,
       [](auto& r) { return CheckStatutoryBodyPersonalBonus(4, 1, "12b", r); }, false, 3222, 0, ""},
      {"new statutory kind without S", 2026, 3,
       [](auto& r) { return CheckStatutoryRepresentativeMark("", 0, 4, "62e", r); }, false, 3231, 0, ""},
      {"new statutory kind with S", 2026, 3,
       [](auto& r) { return CheckStatutoryRepresentativeMark("S", 0, 4, "62e", r); }, true, 0, 0, ""},
      {"advance outside state 0", 2026, 3,
       [&](auto& r) { return CheckAdvanceOnlyInState0(1, 1, advance, "11a", r); }, false, 3220, 0, ""},
      {"foreigner without a postal code", 2026, 3,
       [](auto& r) { return CheckForeignerAddress(1, 1, "Brno", "  ", "107", r); }, false, 3070, 0, ""},
      {"foreigner with an address", 2026, 3,
       [](auto& r) { return CheckForeignerAddress(1, 1, "Brno", "60200", "107", r); }, true, 0, 0, ""},
  });
  // The rule does more than report: it also sets the caller's advance from 500 to 0.
  EXPECT_EQ(advance, 0);
}

TEST(CategoryRules, SettlementCategoryOnlyForTheListedClient) {
  // The same factory serves all three runs, so the differences between them come from the settings
  // and not from the way the rule is called.
  auto rule = [](int choice, std::uint8_t dc, std::uint8_t category) {
    return [=](TRecHlasErr& r) { return CheckAgreementSettlementCategory(choice, dc, category, "59a", r); };
  };
  // With default settings even category 9 passes, which shows that the rule stays silent until a
  // client is listed.
  RunCasesCategoryRules({{"no client listed", 2026, 3, rule(3, 0, 9), true, 0, 0, ""}});
  RuleCompanySettings client;
  // The rule speaks only when the listed client and the current company carry the same number, so
  // both fields are set.
  client.settlement_client_id = "12345678";
  client.company_id = "12345678";
  RunCasesCategoryRules({
      {"main relation with 3", 2026, 3, rule(3, 0, 3), false, 3172, 1,
       "Chyba (3172/1): Pro Hlavní pracovní poměr máte určenu Kategorii zúčtování 1 nebo 2 "
       "(aktuálně máte: 3). [ Údaj(-e): 59a ]"},
      {"DPP with 5", 2026, 3, rule(3, 22, 5), true, 0, 0, ""},
      {"other kind, notice", 2026, 3, rule(1, 4, 1), false, 3172, 5,
       "Upozornění (3172/5): Dle podkladů máte používat Druh činnosti pouze 1 nebo 2 nebo 3 nebo 7 "
       "(aktuálně máte: 4). [ Údaj(-e): 59a ]"},
  }, client);
  // The listed client stays and only the company changes. The next run receives the same object
  // and so sees the new value, and category 9 passes again.
  client.company_id = "999";
  RunCasesCategoryRules({{"another company", 2026, 3, rule(3, 0, 9), true, 0, 0, ""}}, client);
}

TEST(CategoryRules, EditorHelpers) {
  RuleCompanySettings settings;
  // 37.5 has an exact binary form, so the plain equality check below is enough.
  settings.full_weekly_hours = 37.5;
  const RuleCompanySettings* previous = SetRuleSettings(&settings);
  double hours = 0;
  bool changed = false;
  DefaultWeeklyHours(1, hours, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(hours, 37.5);
  // Both variables are reset, or the results of the first call would hide what the second one
  // does. For category 9 no default is filled in.
  hours = 0;
  changed = false;
  DefaultWeeklyHours(9, hours, changed);
  EXPECT_FALSE(changed);
  SetRuleSettings(previous);

  // Only a zero is replaced: 12 goes in, and the later 14 is refused and leaves 12 in place.
  std::int32_t place = 0;
  EXPECT_TRUE(SetIfZero(12, place));
  EXPECT_FALSE(SetIfZero(14, place));
  EXPECT_EQ(place, 12);

  auto host = std::make_unique<::platform::RecordingDialogHost>();
  // The plain pointer is taken before the move, because afterwards the unique pointer is empty. It
  // is used only while the guard is in scope.
  auto* recording = host.get();
  ::platform::ScopedDialogHost guard(std::move(host));
  double advance = 1;
  EXPECT_TRUE(ResetAdvanceOutsideState0(2, 1, advance));
  EXPECT_EQ(advance, 0);
  // ASSERT stops the test here when no message was recorded, since the next check reads the first
  // entry.
  ASSERT_EQ(recording->entries().size(), 1u);
  EXPECT_EQ(recording->entries()[0].message.text,
            "Záloha je přípustná pouze pro pracovní stav: 0\rVynulovali jsme");
}
