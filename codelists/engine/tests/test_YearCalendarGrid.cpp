// The yearly calendar's grid without a window: which cells are dates, the
// counts and labels, the date search, the copy of marked cells and what is
// written back into the calendar record.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "codelists/engine/YearCalendarGrid.h"
#include "core/text/S_NUM.h"
#include "records/calendar/RocKal.h"

namespace cl = pel::codelists;
namespace rec = pel::records;

namespace {

rec::Type_RocKal_obj Generated(int year) {
  rec::Type_RocKal_obj calendar(year);
  calendar.Generate();
  return calendar;
}

}  // namespace

TEST(YearCalendarGrid, CellsFollowTheMonthsLengthsAndTheStoredKinds) {
  struct Case {
    int year, col, row;
    int code;
    bool editable;
    const char* text;
  };
  const std::vector<Case> cases{
      {2024, 29, 2, cl::kDayWorking, true, "Čt"},   // a leap year's 29 February
      {2026, 29, 2, cl::kDayNone, false, ""},       // a common year has none
      {2026, 31, 4, cl::kDayNone, false, ""},
      {2026, 1, 1, cl::kDayHoliday, true, "Čt"},    // New Year on a Thursday
      {2026, 3, 1, cl::kDayFree, true, "So"},
      {2026, 0, 0, 0, false, "Měsíc/Den"},
      {2026, 31, 0, 0, false, "31"},
      {2026, 0, 2, 0, false, "2.Únor"},
      {2026, 0, 12, 0, false, "12.Prosinec"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + std::to_string(c.col) + "/" + std::to_string(c.row));
    const cl::TYearCalendarGrid grid(Generated(c.year));
    EXPECT_EQ(grid.DayCode(c.col, c.row), c.code);
    EXPECT_EQ(grid.IsEditable(c.col, c.row), c.editable);
    EXPECT_EQ(grid.CellText(c.col, c.row), c.text);
  }
}

// The codes as a screen holds them: the stored kinds' codes with the
// user's changes over them.
struct EditedCodes {
  const cl::TYearCalendarGrid& stored;
  std::map<std::pair<int, int>, int> changed;
  int operator()(int col, int row) const {
    const auto at = changed.find({col, row});
    return at != changed.end() ? at->second : stored.DayCode(col, row);
  }
};

TEST(YearCalendarGrid, CountsAndLabels) {
  // 250 working days and weekday holidays: the first 250 weekdays of 2026
  // stay, every later one becomes free; March keeps 20 working days and gets
  // two holidays.
  rec::Type_RocKal_obj calendar = Generated(2026);
  int kept = 0;
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= calendar.DaysInMonth(m); ++d) {
      if (m == 3 && (d == 2 || d == 3)) calendar.SetDayKind(m, d, rec::kDayWeekdayHoliday);
      const char k = calendar.DayKind(m, d);
      if (k == rec::kDayFree) continue;
      if (++kept > 250) calendar.SetDayKind(m, d, rec::kDayFree);
    }
  const cl::TYearCalendarGrid grid(calendar);
  EditedCodes codes{grid, {}};
  const int year = cl::WorkingDaysOfYear(std::cref(codes));
  EXPECT_EQ(year, 250);
  EXPECT_EQ(cl::YearCountLabel(year), "Počet prac. dnů v roce(+svátky) : 250");
  EXPECT_EQ(cl::YearAverageLabel(year), "Prům. počet prac. dnů na měsíc : 20,83");
  EXPECT_EQ(cl::DaysWithCode(std::cref(codes), 3, cl::kDayWorking), 20);
  EXPECT_EQ(cl::DaysWithCode(std::cref(codes), 3, cl::kDayHoliday), 2);
  EXPECT_EQ(cl::MonthSummaryLabel(20, 2), "Počet prac. dnů v měsíci            : 20 + 2*");
  EXPECT_EQ(cl::MonthSummaryLabel(20, 0), "Počet prac. dnů v měsíci            : 20");
  EXPECT_EQ(grid.GroupCaption(3), " Březen / 2026 ");
  // A working day made free lowers its month and the year; the three days
  // February lacks are neither.
  codes.changed[{4, 2}] = cl::kDayFree;
  EXPECT_EQ(cl::DaysWithCode(std::cref(codes), 2, cl::kDayWorking), 19);
  EXPECT_EQ(cl::WorkingDaysOfYear(std::cref(codes)), 249);
  EXPECT_EQ(cl::DaysWithCode(std::cref(codes), 2, cl::kDayNone), 3);
  pel::core::SetDecimalSeparator('.');
  EXPECT_EQ(cl::YearAverageLabel(year), "Prům. počet prac. dnů na měsíc : 20.83");
  pel::core::SetDecimalSeparator(',');
}

TEST(YearCalendarGrid, FindingADateAndItsInformation) {
  const cl::TYearCalendarGrid grid(Generated(2026));
  struct Case {
    const char* typed;
    int col, row;
    const char* message;
  };
  const std::vector<Case> cases{
      {"15.03.2026", 15, 3, ""},         {"15/03/2026", 15, 3, ""},
      {"31.12.2027", 0, 0, "Špatně zadaný rok!!"}, {"29.02.2026", 0, 0, "Špatně zadané datum!!!"},
      {"32.01.2026", 0, 0, "Špatně zadané datum!!!"}, {"__.__.____", 0, 0, "Špatně zadané datum!!!"},
      {"", 0, 0, "Špatně zadané datum!!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto found = grid.FindDate(c.typed);
    EXPECT_EQ(found.message, c.message);
    EXPECT_EQ(std::pair(found.col, found.row), std::pair(c.col, c.row));
  }
  const auto info = grid.DayInfo(15, 3);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->date, "15.03.2026");
  EXPECT_EQ(info->day.rfind("Neděle ( ", 0), 0U) << info->day;
  EXPECT_EQ(info->week, "Týden : 11");
  EXPECT_FALSE(grid.DayInfo(30, 2).has_value());
  EXPECT_FALSE(grid.DayInfo(0, 3).has_value());
  // ISO weeks across the turn of the year.
  for (const auto& [y, m, d, week] : std::vector<std::tuple<int, int, int, int>>{
           {2026, 1, 1, 1}, {2025, 12, 29, 1}, {2026, 12, 31, 53}, {2021, 1, 3, 53}, {2024, 12, 30, 1}})
    EXPECT_EQ(cl::IsoWeekNumber(y, m, d), week) << d << "." << m << "." << y;
}

TEST(YearCalendarGrid, CopyTakesOnlyMarkedCells) {
  const cl::TYearCalendarGrid grid(Generated(2026));
  const std::set<std::pair<int, int>> marks{{0, 2}, {1, 2}, {2, 2}, {31, 2}, {1, 0}};
  EXPECT_EQ(grid.CopyText([&](int col, int row) { return marks.count({col, row}) != 0; }), "1 2.Únor Ne Po \r\n");
  EXPECT_EQ(grid.CopyText([](int, int) { return false; }), "");
}

TEST(YearCalendarGrid, WritingBackChangesOnlyTheDates) {
  const rec::Type_RocKal_obj original = Generated(2026);
  const cl::TYearCalendarGrid grid(original);
  const EditedCodes codes{grid, {{{6, 1}, cl::kDayFree}, {{7, 1}, cl::kDayHoliday}, {{3, 1}, cl::kDayWorking}}};
  rec::Type_RocKal_obj written = original;
  written.SetDayKind(2, 30, 'X');  // no date: left as it is
  cl::WriteDayCodes(std::cref(codes), written);
  rec::Type_RocKal_obj expected = original;
  expected.SetDayKind(1, 6, rec::kDayFree);
  expected.SetDayKind(1, 7, rec::kDayWeekdayHoliday);
  expected.SetDayKind(1, 3, rec::kDayWorking);
  expected.SetDayKind(2, 30, 'X');
  EXPECT_EQ(written.Table(), expected.Table());
}
