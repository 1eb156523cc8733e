#pragma once
// The request to the social-security administration for the refund of the
// wage compensation paid for leave to work at events for children and
// youth (report 212): the amounts of an employee's band and the page
// layout over the picture of the official form.

#include <iosfwd>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::reports {

inline constexpr const char* kWageRefundTitle = "Žádost o úhradu mzdy při pracovním volnu";

// A whole amount in 7 places with the thousands apart ("1 234"); empty
// for an amount of 0 or less.
[[nodiscard]] std::string WageRefundAmountText(double amount);

// The compensation of each month of the request and the employer's social
// rate of that month (fractions, 0.248).
struct TWageRefundMonth {
  double compensation = 0;
  long double social_rate = 0;
};

// The printed amounts of one employee's band.
struct TWageRefundAmounts {
  std::string compensation;  // "_NahradaMzdy"
  std::string social;        // "_SocNahradaMzdy": rounded up from 0.501
  std::string health;        // "_ZpNahradaMzdy": 9 %, rounded the same way
  std::string discount;      // "_BylaSleva": "x" with the discount
  std::string no_discount;   // "_NeBylaSleva"
};
[[nodiscard]] TWageRefundAmounts WageRefundAmounts(const std::vector<TWageRefundMonth>& months, bool discount);

// The leave days as "5.3.2026, 12.3.2026".
[[nodiscard]] std::string WageRefundLeaveDays(const std::vector<core::TYPDATUM>& days);

// Mode 1 (the request) builds the elements; any other mode only the page.
void SetWageRefundLayoutMode(int mode);
void BuildWageRefundRequestLayout(std::ostream& out);

}  // namespace pel::reports
