#pragma once
// The holidays a month of the work-schedule calendar marks: those of the
// company's annual calendar (MZ_RKAL.DTA) when the file holds that year,
// so that a holiday the user moved there is the one the schedule gets;
// otherwise the public holidays computed for the date.

#include <array>
#include <string>

namespace pel::codelists {

struct TMonthHolidays {
  std::array<bool, 32> day{};  // by day of the month, 1..31
  bool from_file = false;      // read from the annual calendar
  [[nodiscard]] bool operator()(int d) const { return d >= 1 && d <= 31 && day[static_cast<std::size_t>(d)]; }
};

// A missing, empty, unreadable or other year's file gives the computed
// holidays; the file is only read, never made or changed here.
[[nodiscard]] TMonthHolidays MonthHolidays(int year, int month, const std::string& annual_calendar_path);
// The same with the annual calendar file of the running company.
[[nodiscard]] TMonthHolidays MonthHolidays(int year, int month);

}  // namespace pel::codelists
