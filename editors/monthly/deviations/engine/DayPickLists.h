#pragma once
// The day values a deviation screen offers for the DZ, DK and Den(Datum)
// cells of a row: the days of the employee's month that the row's code may
// still take (free hours, continuations of an earlier deviation, the
// previous and the next month), inside the employment.

#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/WorkingMonth.h"

namespace pel::editors::deviations {

struct TDayPickListInput {
  int column = 0;  // kDenZa, kDenKo or kMPrDatum
  std::string code, start, zvl, hours;  // the row's cells
};

// Empty, with the text the grid shows instead, when no day is left.
[[nodiscard]] std::vector<std::string> DayPickList(const TDayPickListInput& in, const TPracovMes& month,
                                                   std::string& message);

}  // namespace pel::editors::deviations
