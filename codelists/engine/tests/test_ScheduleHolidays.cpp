// The holidays the schedule calendar marks in a month: the annual calendar
// file's when it holds the year, the computed ones otherwise.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "codelists/engine/ScheduleHolidays.h"
#include "records/calendar/RocKal.h"
#include "samples/TempDir.h"

namespace cl = pel::codelists;
namespace rec = pel::records;

namespace {

// May 2026: 1 May and 8 May are Fridays and public holidays, 4 May a Monday.
void WriteCalendar(const std::string& path, int year, const std::function<void(rec::TRocKalData_obj&)>& change) {
  rec::TRocKalData_obj calendar(year, path);
  calendar.Generate();
  change(calendar);
  calendar.SaveToFile();
}

}  // namespace

TEST(ScheduleHolidays, TheAnnualCalendarFileDecidesWhenItHoldsTheYear) {
  pel::samples::TempDir dir;
  const std::string path = dir.path() + "MZ_RKAL.DTA";
  // The company moved the holiday of 8 May to Monday 4 May.
  const auto moved = [](rec::TRocKalData_obj& c) {
    c.SetDayKind(5, 8, rec::kDayWorking);
    c.SetDayKind(5, 4, rec::kDayWeekdayHoliday);
  };
  struct Case {
    const char* what;
    std::function<void()> make;
    bool from_file;
    std::vector<int> holidays;  // of May 2026
  };
  const Case cases[] = {
      {"no file", [] {}, false, {1, 8}},
      {"the year's file", [&] { WriteCalendar(path, 2026, moved); }, true, {1, 4}},
      {"another year's file", [&] { WriteCalendar(path, 2025, moved); }, false, {1, 8}},
      {"an empty file", [&] { dir.write_file("MZ_RKAL.DTA", ""); }, false, {1, 8}},
      {"a file shorter than a record", [&] { dir.write_file("MZ_RKAL.DTA", "2026"); }, false, {1, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path);
    c.make();
    const cl::TMonthHolidays h = cl::MonthHolidays(2026, 5, path);
    EXPECT_EQ(h.from_file, c.from_file);
    std::vector<int> days;
    for (int d = 0; d <= 32; ++d)
      if (h(d)) days.push_back(d);
    EXPECT_EQ(days, c.holidays);
  }
  // Reading leaves the file as it was: no calendar is made or replaced.
  std::filesystem::remove(path);
  (void)cl::MonthHolidays(2026, 5, path);
  EXPECT_FALSE(std::filesystem::exists(path));
}
