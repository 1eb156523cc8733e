/*
 * Runs the deduction rules on fixed inputs for March 2026 and compares their answer, the finding
 * left in the record and the kind they write back. Table rows go through one lambda that installs
 * settings with the row's P125 and then puts the earlier settings back. The single calls after the
 * tables share one record, so a check of its code or text must directly follow the call it belongs
 * to.
 */
#include <gtest/gtest.h>

#include "payrolldata/masterrules/deduction_rules.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"

using namespace pel::payrolldata;
using rules_test::D;

TEST(DeductionRules, KindsOfRows) {
  struct Case {
    bool editor;
    std::uint8_t order, kind;
    std::uint8_t p125;
    bool passes;
    std::uint8_t kind_after;
  };
  // The rows sit on the edges of the permitted kinds: with order 5, kind 17 passes and 18 fails,
  // while order 60 accepts 18. With order 99, kind 5 fails in the checks, passes unchanged under
  // P125 91 and is replaced by 22 in the editor.
  const Case cases[] = {
      {false, 5, 18, 0, false, 18}, {false, 5, 17, 0, true, 17}, {false, 5, 30, 0, true, 30},
      {false, 5, 91, 0, false, 91}, {false, 99, 5, 0, false, 5}, {false, 99, 5, 91, true, 5},
      {true, 99, 5, 0, true, 22},   {false, 60, 18, 0, true, 18},
  };
  rules_test::PeriodGuard period(2026, 3);
  // A kind rule under the case's P125: its answer, the kind it leaves and
  // whether it says it changed the kind.
  const auto judged = [](const Case& c, auto rule) {
    RuleCompanySettings settings;
    settings.deduction_p125 = c.p125;
    // The settings are a local handed over by address, so they must be swapped back before the
    // lambda ends. An early return, such as an ASSERT would cause, would skip that.
    const RuleCompanySettings* previous = SetRuleSettings(&settings);
    TRecHlasErr rec = rules_test::ProtocolRecord();
    bool filled = false;
    std::uint8_t kind = c.kind;
    EXPECT_EQ(rule(c.editor, 1, c.order, rec, filled, "700b", kind), c.passes)
        << c.editor << " " << int(c.order) << "/" << int(c.kind) << " P125 " << int(c.p125);
    EXPECT_EQ(kind, c.kind_after);
    EXPECT_EQ(filled, c.kind_after != c.kind);
    SetRuleSettings(previous);
  };
  for (const Case& c : cases) judged(c, CheckDeductionKindAllowed);
  // A missing kind of order 99: 22 in the editor, kept missing under P125
  // 11 and 61, a finding in the checks.
  const Case missing[] = {{true, 99, 0, 0, true, 22},   {true, 99, 0, 11, true, 0},  {true, 99, 0, 61, true, 0},
                          {true, 99, 0, 91, true, 22},  {false, 99, 0, 11, false, 0}, {true, 5, 0, 0, false, 0}};
  // P125 91, which excuses a wrong kind above, does not keep a missing one: the editor still fills
  // in 22. Order 5 gets no default even in the editor.
  for (const Case& c : missing) judged(c, CheckDeductionKindGiven);
  TRecHlasErr rec = rules_test::ProtocolRecord();
  bool filled = false;
  std::uint8_t kind = 5;
  EXPECT_FALSE(CheckDeductionKindAllowed(false, 1, 99, rec, filled, "700b", kind));
  EXPECT_EQ(rec.Text, "Chyba (3922): Pro Pořadí 99 může být Druh pouze 22. Máte \"5\" [ Údaj(-e): 700b ]");
  kind = 18;
  EXPECT_FALSE(CheckDeductionKindAllowed(false, 1, 5, rec, filled, "700b", kind));
  EXPECT_EQ(rec.Text,
            "Chyba (3922): Zadáno \"18\" a povoleno 1 až 17, 24, 27, 30 až 44, 59, 61 až 90 [ Údaj(-e): 700b ]");
  kind = 0;
  EXPECT_FALSE(CheckDeductionKindGiven(false, 1, 5, rec, filled, "700b", kind));
  EXPECT_EQ(rec.Code, 3921);
  // This call and the next differ in the order alone: 60 passes where 5 is a finding.
  EXPECT_TRUE(CheckDeductionRateNonZero(false, 1, 60, rec, "700a", false, 5));
  EXPECT_FALSE(CheckDeductionRateNonZero(false, 1, 5, rec, "700a", false, 5));
  EXPECT_EQ(rec.Code, 3940);
  EXPECT_FALSE(CheckDeductionDebtBalance(false, 1, 5, rec, "700d", false, 2));
  EXPECT_EQ(rec.Code, 3963);
  EXPECT_FALSE(CheckDeductionReferenceKind(5, 3, 7, rec, "700e"));
  EXPECT_EQ(rec.Code, 3952);
  EXPECT_FALSE(CheckDeductionReferenceOrder(99, 7, "700e", rec));
  EXPECT_EQ(rec.Code, 3951);
}

TEST(DeductionRules, PersonalBankruptcy) {
  rules_test::PeriodGuard period(2026, 3);
  TRecHlasErr rec = rules_test::ProtocolRecord();
  // Three spaces as the last text pass as if nothing had been entered.
  EXPECT_TRUE(CheckPersonalBankruptcyItems(0, {}, "", rec, "8Ac", 0, 0, 0, "   "));
  EXPECT_FALSE(CheckPersonalBankruptcyItems(0, {}, "Věřitel", rec, "8Ac", 0, 0, 0, ""));
  EXPECT_EQ(rec.SubCode, 17);
  EXPECT_FALSE(CheckPersonalBankruptcyItems(1000, {}, "", rec, "8Ab", 0, 0, 3, ""));
  EXPECT_EQ(rec.SubCode, 11);
  EXPECT_FALSE(CheckBankruptcyDebtGiven(1, D(1, 1, 2025), 0, rec, "8Ac", 0, 0));
  EXPECT_EQ(rec.Code, 3924);
  EXPECT_FALSE(CheckDepositedBankruptcy(D(1, 1, 2025), 100, 0, rec, "7Ad", 0));
  EXPECT_EQ(rec.Code, 3953);
  EXPECT_FALSE(CheckBankruptcyOutputCode(1, 5, 0, rec, "7Ad", 1));
  EXPECT_EQ(rec.SubCode, 1);
  EXPECT_FALSE(CheckBankruptcyOutputCode(1, 99, 12, rec, "7Ad", 0));
  EXPECT_EQ(rec.SubCode, 2);
  EXPECT_TRUE(CheckBankruptcyDeductionKind(60, 5, 5, rec, "700b"));
  // The text opens as a notice (Upozornění), yet the rule returns false: the prefix does not tell
  // whether a rule passed.
  EXPECT_FALSE(CheckBankruptcyDeductionKind(5, 0, 5, rec, "700b"));
  EXPECT_EQ(rec.Text,
            "Upozornění (3923): Osobní bankrot. Neprovede se srážka=5. Pouze: 22,25 (případně MP 87,88,89) "
            "[ Údaj(-e): 700b ]");
}
