#pragma once
// The frame both month-by-month statistics layouts print in: two lines an
// employee, the personal number and name, then a column a month. Each
// report adds its own sum and average columns after the months.

#include <string>

#include "printtemplates/PtsSestava.h"

namespace pel::reports::monthgrid {

// The anchor name of month `m`'s column edge ("Z" or "K").
[[nodiscard]] std::string MonthAnchor(int m, const char* end);
// The heading and data row chains, the page count, the title parameters
// across "OsCisZ" to "MesMzdaK", the rule under them and the headings of
// the personal number, the name and the twelve months.
void PlaceHeader(printtemplates::TptsSestava& t);
// The personal number and name of an employee and, for `months` months,
// its wage over its hours.
void PlaceRows(printtemplates::TptsSestava& t, int months);

}  // namespace pel::reports::monthgrid
