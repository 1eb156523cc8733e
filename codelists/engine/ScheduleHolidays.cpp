#include "codelists/engine/ScheduleHolidays.h"

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/dates/S_CALENDAR.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "records/calendar/RocKal.h"

namespace pel::codelists {

TMonthHolidays MonthHolidays(int year, int month, const std::string& annual_calendar_path) {
  TMonthHolidays h;
  if (month < 1 || month > 12) return h;
  std::error_code ec;
  if (!annual_calendar_path.empty() && std::filesystem::is_regular_file(annual_calendar_path, ec) &&
      std::filesystem::file_size(annual_calendar_path, ec) > 0 && !ec) {
    records::TRocKalData_obj calendar(year, annual_calendar_path);
    try {
      calendar.LoadFromFile();
      if (calendar.Year() == year) {
        for (int d = 1; d <= calendar.DaysInMonth(month) && d <= 31; ++d)
          h.day[static_cast<std::size_t>(d)] = calendar.IsWeekdayHoliday(month, d);
        h.from_file = true;
        return h;
      }
    } catch (const std::exception&) {
      // The calendar's own screen reports a damaged file; the schedule
      // falls back to the computed holidays.
    }
  }
  for (int d = 1; d <= 31; ++d) h.day[static_cast<std::size_t>(d)] = core::IsPublicHoliday(year, month, d);
  return h;
}

TMonthHolidays MonthHolidays(int year, int month) {
  std::string path;
  try {
    path = base::StartParams().GetAnnualCalendarFilePath();
  } catch (const std::logic_error&) {
    // No company started: nothing but the computed holidays to go by.
  }
  return MonthHolidays(year, month, path);
}

}  // namespace pel::codelists
