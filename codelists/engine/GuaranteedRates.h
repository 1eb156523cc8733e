#pragma once
// The hourly guaranteed wage for the shorter weekly working times the
// tables show beside the 40-hour rate.

#include <string>

namespace pel::codelists {

// "40", "38,75", "37,50", "35" for kinds 1-4; empty otherwise.
[[nodiscard]] std::string WeeklyHoursText(int kind);
// 40, 38.75, 37.5, 35 for kinds 1-4; 0 otherwise.
[[nodiscard]] double WeeklyHoursOfKind(int kind);
// The 40-hour `rate` for `hours` a week, to a tenth (a rate just below a
// tenth counts as reaching it), shown with two decimals; a whole result
// keeps the point ("100.00"), as the tables have always shown it. Empty for
// hours not above 0.
[[nodiscard]] std::string GuaranteedHourlyRateText(double hours, double rate);

}  // namespace pel::codelists
