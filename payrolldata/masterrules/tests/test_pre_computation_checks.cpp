/*
 * Runs RunPreComputationChecks over small lists of employees and compares the protocol it returns.
 * The tests start from an employee without findings, change a few items, set the period with a
 * guard and then look at the entries, which come in the order of the list. Severity 1 goes with
 * errors and 2 with warnings, and neither ends the run. Levy accounts, the master list, the payees
 * and the item names reach the checks through the inputs, so a test supplies just those it needs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payrolldata/masterrules/concurrent_rules.h"
#include "payrolldata/masterrules/insurance_rules.h"
#include "payrolldata/masterrules/pre_computation_checks.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"
#include "payrolldata/banks/PayeeTables.h"

using namespace pel::payrolldata;
using rules_test::D;

namespace {

// Answers yes for whatever code is asked, so a missing levy account cannot add a finding to the
// counts below.
class AllLevies : public ILevyAccounts {
 public:
  bool HasAccountFor(std::int32_t) const override { return true; }
};

// An employee in employment relation who passes every rule.
EmployeeItems Clean(std::int32_t number) {
  // The tests expect exact numbers of entries on top of this employee, so a value changed here
  // must keep the rules quiet, or tests that have nothing to do with that item fail.
  EmployeeItems e;
  e.unit = 10;
  e.personal_number = number;
  e.kz = 1;
  e.birth = D(1, 1, 1980);
  // The two parts agree with the birth date above: 800101 is 1.1.1980, and 8001010006 = 11 *
  // 727364546 divides by 11, as a Czech birth number of ten digits does.
  e.birth_first = "800101";
  e.birth_second = "0006";
  e.arising = D(1, 1, 2020);
  e.start_of_work = D(1, 1, 2020);
  e.legal_hours = 40;
  e.actual_hours = 40;
  e.basic_wage = 30000;
  e.insurer = 111;
  e.payer_65b = 1;
  e.participation_65a = 1;
  e.holiday_category = 1;
  e.annual_entitlement = 20;
  e.daily_hours = 8;
  e.stored_entitlements.fill(200);
  // This item comes back as the name in a protocol entry.
  e.text_376 = "Novák Jan";
  return e;
}

}  // namespace

TEST(PreComputationChecks, LogsFindingsWithSeverityAndGoesOnAfterAnInternalError) {
  AllLevies levies;
  PreComputationInputs inputs;
  inputs.levy_accounts = &levies;
  inputs.item_text = [](int code) { return "I" + std::to_string(code); };

  // Employees 1 and 3 stay unchanged and leave no entry in the first run, so the findings of 2 and
  // 4 also show that the run goes past employees without any.
  std::vector<EmployeeItems> employees{Clean(1), Clean(2), Clean(3), Clean(4)};
  employees[1].legal_hours = 37.4;    // 3261/1, error
  employees[1].actual_hours = 37.4;
  employees[1].basic_wage = 0;        // 3127, warning
  employees[3].hours_fund = 528.01;   // 3670/3670, error

  {
    // The period holds just for this block; the second run below depends on its end.
    rules_test::PeriodGuard period(2026, 3);
    const std::vector<ProtocolEntry> entries = RunPreComputationChecks(employees, inputs);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].personal_number, 2);
    EXPECT_EQ(entries[0].code, 3261);
    EXPECT_EQ(entries[0].severity, 1);
    EXPECT_EQ(entries[0].text, "Chyba (3261/1): Povoleno pouze 40.00, 38.75, 37.5, 35.00 hod [ Údaj(-e): I29 ]");
    EXPECT_EQ(entries[0].name, "Novák Jan");
    EXPECT_EQ(entries[0].unit, 10);
    EXPECT_EQ(entries[1].code, 3127);
    EXPECT_EQ(entries[1].severity, 2);
    EXPECT_EQ(entries[2].personal_number, 4);
    EXPECT_EQ(entries[2].code, 3670);
  }

  // Without a company period no rule can read the period: every employee
  // gets one internal-error entry and the run reaches the last one.
  const std::vector<ProtocolEntry> entries = RunPreComputationChecks(employees, inputs);
  // Here the unchanged employees 1 and 3 get an entry too.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[3].personal_number, 4);
  EXPECT_EQ(entries[3].severity, 1);
  EXPECT_EQ(entries[3].text.rfind("Int. chyba: ", 0), 0u) << entries[3].text;
  pel::core::ResetCheckResults();
}

namespace {
// Both lookups return null, the answer for a relation that is not in the list.
class NoRelations : public IMasterList {
 public:
  const RelationItems* FindByPersonalNumber(std::int32_t) const override { return nullptr; }
  const RelationItems* FindById(std::int32_t) const override { return nullptr; }
};
}  // namespace

TEST(PreComputationChecks, ConcurrentEmploymentWithoutItsMainRelation) {
  AllLevies levies;
  NoRelations list;
  PreComputationInputs inputs;
  inputs.levy_accounts = &levies;
  inputs.master_list = &list;
  std::vector<EmployeeItems> employees{Clean(1)};
  employees[0].concurrent = true;
  // The list finds no relation for 42, so the main employment stays unknown and 3240 follows.
  employees[0].main_employee_id = 42;
  rules_test::PeriodGuard period(2026, 3);
  const std::vector<ProtocolEntry> entries = RunPreComputationChecks(employees, inputs);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].code, 3240);
  EXPECT_EQ(entries[0].severity, 1);
  pel::core::ResetCheckResults();
}

TEST(PreComputationChecks, DeductionRowsAndBankruptcy) {
  AllLevies levies;
  PreComputationInputs inputs;
  inputs.levy_accounts = &levies;
  inputs.item_text = [](int code) { return "I" + std::to_string(code); };
  std::vector<EmployeeItems> employees{Clean(1), Clean(2), Clean(3)};
  // Employee 1: a clean order-99 row and a regular row.
  employees[0].deductions[0] = {.order = 99, .kind = 22, .payee = 4, .output = 2, .rate = 0, .balance = 0};
  employees[0].deductions[1] = {.order = 1, .kind = 5, .payee = 0, .output = 0, .rate = 500, .balance = 0};
  // An advance to the account needs a row of order 99, which row 0 supplies; without one 3982
  // follows, as the end of this test shows.
  employees[0].advance_to_account = true;
  // Employee 2: order 99 of kind 5 in its third row, an advance without
  // any other row of order 99.
  employees[1].deductions[2] = {.order = 99, .kind = 5, .payee = 4, .output = 2, .rate = 0, .balance = 0};
  employees[1].advance_to_account = true;
  // Moving row 2 to order 98 leaves row 3 as the one of order 99. The finding names it as 703b,
  // 700 plus the row's index.
  employees[1].deductions[2].order = 98;
  employees[1].deductions[3] = {.order = 99, .kind = 5, .payee = 4, .output = 2, .rate = 0, .balance = 0};
  // Employee 3: a bankruptcy started without a debt.
  employees[2].bankruptcy.start = D(1, 3, 2025);
  employees[2].bankruptcy.output = 2;

  rules_test::PeriodGuard period(2026, 5);
  const auto protocol = RunPreComputationChecks(employees, inputs);
  ASSERT_EQ(protocol.size(), 2u);
  EXPECT_EQ(protocol[0].personal_number, 2);
  EXPECT_EQ(protocol[0].severity, 1);
  EXPECT_EQ(protocol[0].code, 3922);
  EXPECT_EQ(protocol[0].text, "Chyba (3922): Pro Pořadí 99 může být Druh pouze 22. Máte \"5\" [ Údaj(-e): 703b ]");
  EXPECT_EQ(protocol[1].personal_number, 3);
  EXPECT_EQ(protocol[1].severity, 2);
  EXPECT_EQ(protocol[1].text, "Upozornění (3924): Pro Osobní bankrot chybí Dluh [ Údaj(-e): I501 ]");

  // Order 0 takes away the last row of order 99 while the advance stays on, so 3922 gives way to
  // 3982.
  employees[1].deductions[3].order = 0;
  const auto without_99 = RunPreComputationChecks({employees[1]}, inputs);
  ASSERT_EQ(without_99.size(), 1u);
  EXPECT_EQ(without_99[0].code, 3982);
}

// A row's rate and balance findings name the row's rate (800a, 801a ...)
// and balance (800c ...) items, not its creditor (700a) or output (700d).
TEST(PreComputationChecks, ARowsRateAndBalanceAreNamedByTheirItems) {
  struct Case {
    const char* what;
    std::size_t row;
    EmployeeItems::Deduction d;
    int code;
    const char* items;
  };
  // The item is 800 plus the row's index, with a for the rate and c for the balance: row 2 without
  // a balance is 802c. The two rows before it are left empty, so the walk through the rows must
  // not stop at the first gap.
  const Case cases[] = {
      {"a kind that needs a rate, first row", 0, {.order = 1, .kind = 5, .payee = 0, .output = 0, .rate = 0, .balance = 0},
       3940, "[ Údaj(-e): 800a ]"},
      {"a kind that needs a balance, third row", 2,
       {.order = 1, .kind = 2, .payee = 0, .output = 0, .rate = 500, .balance = 0}, 3963, "[ Údaj(-e): 802c ]"},
  };
  AllLevies levies;
  PreComputationInputs inputs;
  inputs.levy_accounts = &levies;
  rules_test::PeriodGuard period(2026, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<EmployeeItems> employees{Clean(1)};
    employees[0].deductions[c.row] = c.d;
    std::vector<ProtocolEntry> found;
    for (const ProtocolEntry& e : RunPreComputationChecks(employees, inputs))
      if (e.code == c.code) found.push_back(e);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].text.find(c.items), std::string::npos) << found[0].text;
  }
  pel::core::ResetCheckResults();
}

// The recipient of a row is looked up for its kind 11, whatever output
// the row is paid through.
TEST(PreComputationChecks, TheRecipientIsLookedUpForARowOfKind11NotForOutput11) {
  AllLevies levies;
  // The payee list and its entry are given the address of payers. Declared first, it is destroyed
  // last and outlives both.
  pel::payrolldata::TExtObjectListBankPrik payers;
  pel::payrolldata::TExtObjectListBankPrij payees(&payers, false);
  auto at_0800 = std::make_unique<pel::payrolldata::Type_BankPrij_obj>(&payers);
  at_0800->SetRecipientCode(5);
  // The bank 0800 is written without its leading zero, since C++ reads such a literal as octal and
  // 8 is no octal digit.
  at_0800->SetBankCode(800);
  payees.Add(std::move(at_0800));
  PreComputationInputs inputs;
  inputs.levy_accounts = &levies;
  inputs.payees = &payees;
  inputs.item_text = [](int code) { return "I" + std::to_string(code); };
  std::vector<EmployeeItems> employees{Clean(1), Clean(2), Clean(3)};
  // Kind 11 paid through output 3 to a recipient the table lacks.
  employees[0].deductions[0] = {.order = 1, .kind = 11, .payee = 9, .output = 3, .rate = 500, .balance = 9000};
  // Kind 3 paid through output 11: its recipient is not looked up.
  employees[1].deductions[0] = {.order = 1, .kind = 3, .payee = 9, .output = 11, .rate = 500, .balance = 0};
  // Kind 11 to the recipient at 0800.
  employees[2].deductions[0] = {.order = 1, .kind = 11, .payee = 5, .output = 3, .rate = 500, .balance = 9000};
  rules_test::PeriodGuard period(2026, 5);
  std::vector<ProtocolEntry> found;
  for (const ProtocolEntry& e : RunPreComputationChecks(employees, inputs)) {
    if (e.code == 3962) found.push_back(e);
  }
  // Employees 1 and 2 both name recipient 9, which the table lacks, but a row of kind 3 is not
  // looked up; recipient 5 of employee 3 is found.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].personal_number, 1);
  EXPECT_EQ(found[0].text, "Chyba (3962/1): Hodnota=9 neexistuje v tabulce příjemců [ Údaj(-e): 700b ]");
  pel::core::ResetCheckResults();
}

TEST(PreComputationChecks, ParentalLeaveChildrenTimeAccountAndExit) {
  AllLevies levies;
  PreComputationInputs inputs;
  inputs.levy_accounts = &levies;
  inputs.item_text = [](int code) { return "I" + std::to_string(code); };
  inputs.run_switch = true;
  std::vector<EmployeeItems> employees{Clean(1), Clean(2), Clean(3), Clean(4)};
  employees[0].ps = 3;  // parental leave without its start: a warning
  employees[1].more_children_93 = 1;  // the mark without twelve children
  employees[2].time_account_from = D(1, 1, 2026);
  employees[2].time_account_to = D(31, 12, 2026);
  employees[3].exit = D(30, 4, 2026);  // left last month and claims the discount
  employees[3].claim_23a = 1;

  rules_test::PeriodGuard period(2026, 5);
  const auto protocol = RunPreComputationChecks(employees, inputs);
  struct Expected {
    std::int32_t number;
    std::int16_t code;
    int severity;
  };
  // One finding per employee, in the order of the list, with errors and warnings mixed in one run.
  const std::vector<Expected> expected = {{1, 3621, 2}, {2, 3400, 1}, {3, 3991, 2}, {4, 3993, 2}};
  ASSERT_EQ(protocol.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(protocol[i].personal_number, expected[i].number) << protocol[i].text;
    EXPECT_EQ(protocol[i].code, expected[i].code) << protocol[i].text;
    EXPECT_EQ(protocol[i].severity, expected[i].severity) << protocol[i].text;
  }
  // The time account is checked only when the run's switch is on.
  inputs.run_switch = false;
  // The empty result also shows that 3991 was the one thing found on employee 3.
  EXPECT_TRUE(RunPreComputationChecks({employees[2]}, inputs).empty());
}

TEST(PreComputationChecks, RetirementEntitlementIsAWarning) {
  AllLevies levies;
  PreComputationInputs inputs;
  inputs.levy_accounts = &levies;
  EmployeeItems e = Clean(1);
  // Changing birth alone leaves birth_first at 800101, so the test picks out 3818 and lets other
  // findings go by.
  e.birth = D(15, 6, 1958);
  rules_test::PeriodGuard period(2026, 5);
  std::vector<ProtocolEntry> found;
  for (const ProtocolEntry& p : RunPreComputationChecks({e}, inputs))
    if (p.code == 3818) found.push_back(p);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].severity, 2);
  EXPECT_EQ(found[0].text,
            "Upozornění (3818/1): Není zadáno. Vypočtené datum nároku na důchod: 15.04.2022 [ Údaj(-e): 63abc ]");
  e.retirement_entitlement = D(15, 4, 2022);
  // The entered date now equals the computed one, which silences 3818; other codes may still
  // appear.
  for (const ProtocolEntry& p : RunPreComputationChecks({e}, inputs)) EXPECT_NE(p.code, 3818) << p.text;
}
