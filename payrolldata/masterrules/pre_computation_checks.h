#pragma once
// The master-data rules as the checks before computation run them: per
// employee, in a fixed order, with the shared protocol finding record
// (ProtocolCheckResult); every
// failure becomes one protocol entry. A rule that cannot read its data
// gives an internal-error entry for that employee and the run goes on.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "payrolldata/masterrules/rule_support.h"
#include "payrolldata/masterrules/tax_child_rules.h"

namespace pel::payrolldata {
class TExtObjectListBankPrij;

class IDepartmentList;
class ILevyAccounts;
class IMasterList;

// The master items the rules read, in their own types.
struct EmployeeItems {
  std::int32_t unit = 0;             // 1
  std::int32_t personal_number = 0;  // 2
  std::uint8_t kz = 0;               // 5
  std::uint8_t sc = 0;               // 18
  std::uint8_t dc = 0;               // 19
  std::uint8_t ps = 0;               // 47
  bool concurrent = false;           // 21
  std::int32_t main_employee_id = 0; // 20, the main relation of a concurrent one
  TYPDATUM birth{};
  std::string birth_first;   // 12, the birth number before the slash
  std::string birth_second;  // 13, after it
  std::uint8_t female = 0;
  bool foreigner = false;
  TYPDATUM arising{};                // 3abc
  TYPDATUM start_of_work{};          // 8abc
  TYPDATUM exit{};                   // 10j
  std::uint8_t exit_reason = 0;      // 10e
  double legal_hours = 0;            // 29
  double actual_hours = 0;           // 28
  double basic_wage = 0;             // 53
  double personal_bonus = 0;         // 54
  std::int32_t schedule = 0;
  std::uint8_t settlement_category = 0;  // 253
  std::int16_t company_car = 0;      // 86
  std::int32_t insurer = 0;          // 65c
  std::uint8_t payer_65b = 0;
  std::uint8_t participation_65a = 0;
  std::uint8_t claim_23a = 0;
  std::uint8_t residency = 0;
  std::uint8_t student = 0;
  TYPDATUM end_of_study{};
  std::uint8_t job_seeker = 0;
  std::uint8_t pension = 0;
  TYPDATUM retirement_entitlement{};        // 63abc
  std::uint8_t children_raised = 0;         // 63g
  std::uint8_t invalidity_degree = 0;
  struct Supplement {
    double rate = 0;
    std::uint8_t rate_type = 0;
    std::int32_t wage_kind = 0;
  };
  std::array<Supplement, 5> supplements{};  // rows 13 to 17
  double hours_fund = 0;                    // 132
  std::int16_t maternity_balance = 0;       // 188
  std::int16_t maternity_days = 0;          // 250
  std::uint8_t holiday_category = 0;        // 186
  double annual_entitlement = 0;            // 244
  double daily_hours = 0;                   // 187
  double balance_2020 = 0;                  // 175
  double draw_2020 = 0;                     // 1630
  double previous_years_balance = 0;        // 1673
  double previous_years_draw = 0;           // 1674
  std::array<std::int16_t, 12> stored_entitlements{};
  ChildrenTable children{};
  std::uint8_t more_children_93 = 0;
  TYPDATUM parental_start{};                // 190, 54abc
  TYPDATUM parental_end{};                  // 191, 54def
  TYPDATUM last_child_birth{};              // 194, 54m
  TYPDATUM time_account_from{};             // 469
  TYPDATUM time_account_to{};               // 470
  double time_account_average = 0;          // 467
  // The deduction rows (order 0: row not used) and the bankruptcy block.
  struct Deduction {
    std::uint8_t order = 0;
    std::uint8_t kind = 0;
    std::int32_t payee = 0;
    std::uint8_t output = 0;
    double rate = 0;
    double balance = 0;
  };
  std::array<Deduction, 50> deductions{};
  bool advance_to_account = false;          // 257, 60b
  struct Bankruptcy {
    TYPDATUM start{};                       // 498, 8A
    std::int32_t payee = 0;                 // 8Ab
    std::uint8_t output = 0;                // 499, 7Ad
    double debt = 0;                        // 501, 8Ac
    double deposited = 0;                   // 1575, 8Ae
  } bankruptcy{};
  std::string text_376;                     // the protocol entry's name field
};

struct PreComputationInputs {
  const ILevyAccounts* levy_accounts = nullptr;
  // The master list the concurrent-employment rule looks into; without
  // one that rule is not run.
  const IMasterList* master_list = nullptr;
  // The payee table the deduction rows name; without one a row of kind 11
  // is reported as naming no payee.
  payrolldata::TExtObjectListBankPrij* payees = nullptr;
  // The check run's own switch (the first byte of the settings it hands
  // to its second group of rules).
  bool run_switch = false;
  // The label and name of a master item as the field definition gives
  // them; without one the item code is used.
  std::function<std::string(int)> item_text;
  // The departments a cost centre must name; without them only an empty
  // cost centre is filled from the department.
  const IDepartmentList* departments = nullptr;
};

// Runs the rules for every employee and returns the protocol entries in
// the order they were found.
[[nodiscard]] std::vector<ProtocolEntry> RunPreComputationChecks(
    const std::vector<EmployeeItems>& employees, const PreComputationInputs& inputs);

}  // namespace pel::payrolldata
