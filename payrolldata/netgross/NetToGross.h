#pragma once
// The employee's levy estimate and the search of the gross wage that gives
// an agreed net wage. Nothing here runs the payroll computation: the social
// and health insurance and the monthly income tax with its rebates and child
// bonus are estimated from the master record alone.
//
// Amounts are whole crowns in 32-bit integers; a sum or difference outside
// that range raises core::RangeError, which abandons the user's action with
// nothing stored.

#include <cstdint>

#include "core/dates/S_DATE.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::payrolldata {

// What the estimate reads of the employee, by the master record's items.
struct TLevyEstimateItems {
  std::uint8_t type = 0;                   // Y3f, type of the employment relation
  std::uint8_t kind = 0;                   // Y3e
  core::TYPDATUM end_date{};               // Y10abc
  std::uint8_t status = 0;                 // Y10d
  std::uint8_t pension = 0;                // Y56c
  std::int32_t social_base_reached = 0;    // Y66d, social-insurance base of the year so far
  std::uint8_t social_participation = 0;   // Y65a
  std::uint8_t health_mode = 0;            // Y65b
  double extra_base = 0;                   // Y22c, taxed and insured, not paid out
  std::uint8_t declaration = 0;            // Y23a
  std::uint8_t disability = 0;             // Y23c
  std::uint8_t special_rate = 0;           // Y23e
  std::int32_t code95_amount = 0;          // Kc of the month's wage item 95
  std::int32_t child_rebate = 0;           // the children's rebates of the processing month
  int year = 0;                            // processing year
  int month = 0;                           // processing month
};

struct TInsuranceEstimate {
  std::int32_t social = 0;
  std::int32_t health = 0;
  std::int32_t reserved = 0;  // always 0
};

struct TTaxEstimate {
  std::int32_t tax = 0;  // before rebates
  std::int32_t taxpayer_rebate = 0;
  std::int32_t disability_rebate = 0;
  std::int32_t child_rebate_used = 0;
  std::int32_t tax_after_rebates = 0;
  std::int32_t child_bonus = 0;
};

[[nodiscard]] std::uint8_t EstimateInsuranceCategory(const TLevyEstimateItems& items);
[[nodiscard]] TInsuranceEstimate EstimateEmployeeInsurance(const TLevyEstimateItems& items, std::int32_t gross,
                                                           std::uint8_t code = 0);
[[nodiscard]] TTaxEstimate EstimateIncomeTax(const TLevyEstimateItems& items, std::int32_t gross);
// Y23a 1, 2, 3 or 6.
[[nodiscard]] bool HasTaxDeclaration(std::uint8_t declaration);

// The cash gross whose estimated net is `net`. When no gross gives it
// exactly, the search stops at the second overshoot, tells the net it
// reached ("Info") and writes that net back.
[[nodiscard]] std::int32_t GrossFromNet(const TLevyEstimateItems& items, std::int32_t& net);

// ---- the employee's side ----------------------------------------------------------------

// The children's monthly tax rebates of that month of the year: a ZTP/P
// child counts twice.
[[nodiscard]] std::int32_t ChildTaxRebateOfMonth(const master::Type_Kmen_obj& employee, int month, int year);
// The items of the employee for the processing period (the code-95 wage
// item from the month's wage items the employee holds).
[[nodiscard]] TLevyEstimateItems ReadLevyEstimateItems(master::Type_Kmen_obj& employee, int year, int month);

}  // namespace pel::payrolldata
