#pragma once
// Conditions on the month's input items that both the payroll program's
// checks before the computation and the console's input checks test. Each
// side keeps its own codes, texts and protocol; only the condition lives
// here, named after the rule that tests it. Wage kinds are the plain kinds
// (6, 10-99), not the console's item codes (106, 110-199).

#include <cstdint>

#include "core/statutory/statutory_values.h"

namespace pel::payrolldata::inputchecks {

// Rule 220: a wage item of kind 6 or 10-99 with no amount.
[[nodiscard]] constexpr bool Rule220ZeroAmount(int wage_kind, std::int32_t amount) {
  return (wage_kind == 6 || (wage_kind >= 10 && wage_kind <= 99)) && amount == 0;
}

// Rule 230: the period of wage kind 6 entered in January must be an
// earlier year, not before the first the table allows.
[[nodiscard]] inline bool Rule230Kind6JanuaryPeriodValid(int period, int processed_year) {
  return period >= core::statutory::law_change_from(core::statutory::LawChange::kWageKind6EarlierYear).year &&
         period <= processed_year - 1;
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

// Rule 210: the wage kinds a month's wage item may carry: 6, 10-81 and
// 83-99 (82 is refused).
[[nodiscard]] constexpr bool Rule210WageKindAllowed(int wage_kind) {
  return wage_kind == 6 || (wage_kind >= 10 && wage_kind <= 81) || (wage_kind >= 83 && wage_kind <= 99);
}

// Rule 210: the deduction kinds a month's deduction may carry: 1-14, 16,
// 17, 21, 23 and 25-90 (15, 18-20, 22 and 24 are refused).
[[nodiscard]] constexpr bool Rule210DeductionKindAllowed(int kind) {
  return (kind >= 1 && kind <= 14) || kind == 16 || kind == 17 || kind == 21 || kind == 23 ||
         (kind >= 25 && kind <= 90);
}

// Rule 273: deduction 25 of an employee not in insolvency, with neither a
// payee code nor an output flag, is not deducted.
[[nodiscard]] constexpr bool Rule273NotDeductedOutsideInsolvency(bool insolvent, int kind, std::int32_t payee_code,
                                                                 int output_flag) {
  return !insolvent && kind == 25 && payee_code == 0 && output_flag == 0;
}

// Rule 260: the special value of deviation 1040 is 1 or 2.
[[nodiscard]] constexpr bool Rule260Code1040Valid(int special) { return special == 1 || special == 2; }

// Rule 241: an end day of 32 (beyond this month) only for codes 1-6, 16-19,
// 21 and 1001-1006; any other end day lies in the month.
[[nodiscard]] constexpr bool Rule241End32Allowed(int code) {
  return (code >= 1 && code <= 6) || (code >= 16 && code <= 19) || code == 21 || (code >= 1001 && code <= 1006);
}
[[nodiscard]] constexpr bool Rule241EndDayValid(int end_day, int days_in_month) {
  return (end_day >= 1 && end_day <= days_in_month) || end_day == 32;
}

}  // namespace pel::payrolldata::inputchecks
