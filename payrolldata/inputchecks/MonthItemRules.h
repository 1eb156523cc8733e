#pragma once
// Conditions on the month's input items that both the payroll program's
// checks before the computation and the console's input checks test. Each
// side keeps its own codes, texts and protocol; only the condition lives
// here, named after the rule that tests it. Wage kinds are the plain kinds
// (6, 10-99), not the console's item codes (106, 110-199).

#include <cstdint>

namespace pel::payrolldata::inputchecks {

// Rule 220: a wage item of kind 6 or 10-99 with no amount.
[[nodiscard]] constexpr bool Rule220ZeroAmount(int wage_kind, std::int32_t amount) {
  return (wage_kind == 6 || (wage_kind >= 10 && wage_kind <= 99)) && amount == 0;
}

// Rule 230: the period of wage kind 6 entered in January must be an
// earlier year from 2010 on.
[[nodiscard]] constexpr bool Rule230Kind6JanuaryPeriodValid(int period, int processed_year) {
  return period >= 2010 && period <= processed_year - 1;
}

// Rule 230: the period of wage kind 95 is 0 or 1, that of kind 96 0-3.
[[nodiscard]] constexpr bool Rule230Kind95PeriodValid(int period) { return period >= 0 && period <= 1; }
[[nodiscard]] constexpr bool Rule230Kind96PeriodValid(int period) { return period >= 0 && period <= 3; }

// Rules 210 and 260: a health leave (42, 1042, or a sickness marked 42) needs
// an entitlement that is not yet used up.
[[nodiscard]] constexpr bool Rule210NoHealthLeaveLeft(int entitlement, int taken) {
  return entitlement == 0 || entitlement == taken;
}

// Rule 271: an employee starting next month (work state 10) may have no
// items of the month but the tax refund.
[[nodiscard]] constexpr bool Rule271StartsNextMonth(int work_state) { return work_state == 10; }

}  // namespace pel::payrolldata::inputchecks
