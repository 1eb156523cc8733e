#pragma once
// The children an employee claims for the tax benefit, as the employer's
// tax forms read them from the child rows of the master record: which
// children count, the month a claim runs from, the months of each order,
// the birth number as printed and the age that makes a child a dependant
// in education.

#include <string>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/report_fwd.h"

namespace pel::reports::taxdecl {

// One child row's texts as the forms use them. `indicator[m]` is the
// child's mark for month m (0-13, 13 the January after the year): "1", "2",
// "3" (order of the claim), "N", "X", "-" or empty; `ztp[m]` the child's
// ZTP/P disability in month m.
struct TChildClaim {
  std::string first_name, surname, birth1, birth2;
  std::string indicator[14];
  bool ztp[14] = {};
};

[[nodiscard]] TChildClaim ReadChildClaim(payrolldata::Type_SlevaDeti_obj& row);
// Every child row of the employee, in the order of the record.
[[nodiscard]] std::vector<TChildClaim> ReadChildClaims(master::Type_Kmen_obj& employee);

// With a surname and a mark in `month` other than "-" and "X" (an empty
// mark counts).
[[nodiscard]] bool IsChildClaimedInMonth(const TChildClaim& child, int month);
// With a surname and "1", "2", "3" or "N" in at least one month 1-12.
[[nodiscard]] bool IsChildClaimedInYear(const TChildClaim& child);

// The children that count in `month` (year: in the year), in order.
[[nodiscard]] std::vector<TChildClaim> ClaimedInMonth(const std::vector<TChildClaim>& children, int month);
[[nodiscard]] std::vector<TChildClaim> ClaimedInYear(const std::vector<TChildClaim>& children);

// The first month of the unbroken run of months ending at `month` whose
// mark equals the mark of `month`.
[[nodiscard]] int FirstMonthOfIndicatorRun(const TChildClaim& child, int month);
// The months 1..last_month whose mark is `mark`.
[[nodiscard]] int CountIndicatorMonths(const TChildClaim& child, char mark, int last_month);

// A month of the claim as printed: "MM/RRRR" of the year; month 13 is
// January of the next year.
[[nodiscard]] std::string ClaimMonthText(int month, int year);

// The first part, and "/" with the second when the second, trimmed, is
// neither empty nor "0".
[[nodiscard]] std::string ChildBirthNumberText(const TChildClaim& child);

// Whole years from the first day of the birth month (the first part of the
// birth number) to the first day of the processed month; -1 when the first
// part is empty, "0" or no date.
[[nodiscard]] int ChildAgeInYears(const TChildClaim& child, int month, int year);
// Claimed in the month ("1", "2", "3") and older than 16 and younger than
// 27 whole years: the child the declaration marks as studying.
[[nodiscard]] bool IsDependantInEducation(const TChildClaim& child, int month, int year);
// Claimed in the month and disabled (ZTP/P) in it.
[[nodiscard]] bool IsDisabledClaimedChild(const TChildClaim& child, int month);

}  // namespace pel::reports::taxdecl
