/*
 * Tells whether a month's schedule holds a public holiday and derives the month's length and
 * predecessor from the processed period.
 */
#include "payrolldata/monthchecks/MonthCheckData.h"

#include "core/dates/S_DATE.h"

namespace pel::payrolldata::monthchecks {

bool TMonthSchedule::HasPublicHoliday() const {
  for (int d = 1; d <= 31; ++d)
    if (kind[static_cast<std::size_t>(d)] == 3) return true;
  return false;
}

void TMonthCheckCompany::SetPeriod(int y, int m) {
  year = y;
  month = m;
  // An invalid month gets length 0, leaving day loops empty.
  days_in_month = m >= 1 && m <= 12 ? core::DaysInMonthOfYear(y, m) : 0;
  previous_year = m == 1 ? y - 1 : y;
  previous_month = m == 1 ? 12 : m - 1;
}

}  // namespace pel::payrolldata::monthchecks
