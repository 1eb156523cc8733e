#pragma once
// The frame both month-by-month statistics layouts print in: two lines an
// employee, the personal number and name, then a column a month. Each
// report adds its own sum and average columns after the months.

#include <initializer_list>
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

// The widths and gaps of the columns: the name's end, the first month's
// gap (every next one 1, each month 40 wide), and the gap and width of the
// sum, the average and the monthly average; the page count above the last.
struct TGridColumns {
  int name_end;
  int first_month_gap;
  int sum_gap, sum_width;
  int average_gap, average_width;
  int monthly_gap, monthly_width;
};
void PlaceColumnAnchors(printtemplates::TptsSestava& t, const TGridColumns& c);

// A computed value ("AA" and the code) at the right of its column in the
// data row `row` + "Z" to `row` + "K".
struct TGridValue {
  const char* left;
  const char* right;
  const char* row;
  int code;
  const char* caption;
};
void PlaceValues(printtemplates::TptsSestava& t, std::initializer_list<TGridValue> values);

}  // namespace pel::reports::monthgrid
