/*
 * Checks the attendance sheet from single day markers up to printed pages. The first tests build a
 * month and an employee by hand and compare the markers; the next read the same employee figures
 * from master records and their monthly items. The page tests fill a view, create a print job over
 * it and look at the lines and columns placed. The last ones run report 2 through the dispatcher,
 * with hooks answering the sort and selection questions. Those hooks are set through free
 * functions, so the fixture clears them between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "records/calendar/RocKal.h"
#include "reports/frame/ReportSelection.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "reports/timeholiday/U_S_Doc.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using reports::TAttendanceAbsence;
using reports::TAttendanceEmployee;
using reports::TAttendanceMonth;
using testsupport::PageHas;

// April 2026: the 1st a Wednesday, weekends on 4-5, 11-12, 18-19, 25-26,
// the weekday holiday on Monday the 6th.
TAttendanceMonth April(bool state_out, std::uint8_t p124 = 80) {
  // The calendar argument is null, so the holiday on the 6th is marked by hand and the marker
  // tests do not depend on what a calendar holds.
  TAttendanceMonth m = reports::AttendanceMonth(2026, 4, p124, state_out, nullptr);
  m.weekday_holiday[6] = true;
  return m;
}

// The markers of days 1..days as one text, a marker per day.
std::string Markers(const TAttendanceMonth& m, const TAttendanceEmployee& e) {
  // The markers are indexed by the day itself, from 1. As a text takes two characters, day d
  // starts at offset 2 * (d - 1) of the joined string: day 13 at 24, day 20 at 38. The substr
  // calls below rely on this.
  const reports::TDayMarkers markers = reports::BuildDayMarkers(m, e);
  std::string s;
  for (int d = 1; d <= m.days; ++d) s += reports::DayMarkerText(markers[d]);
  return s;
}
std::string Day(const TAttendanceMonth& m, const TAttendanceEmployee& e, int d) {
  return reports::DayMarkerText(reports::BuildDayMarkers(m, e)[d]);
}

constexpr int kDay = 5;    // a whole-day absence record
constexpr int kHours = 6;  // a part-day one

// Codes without a text of their own (0, 53 and the negative -1) still give two blanks, so a day
// cell keeps its width and the offsets in a joined month stay right.
TEST(AttendanceMarkers, TextsByCode) {
  struct Case {
    int code;
    const char* text;
  };
  // Just the first element names Case: the list's element type is deduced from it, and the bare
  // braces after it are converted to that type.
  for (const Case& c : {Case{0, "  "}, {1, "MD"}, {9, " D"}, {24, " X"}, {25, " S"}, {27, " /"}, {36, "nu"},
                        {49, "HO"}, {51, "ot"}, {52, "rd"}, {53, "  "}, {-1, "  "}})
    EXPECT_EQ(reports::DayMarkerText(c.code), c.text) << c.code;
}

// In state IN the month shows slashes, the weekday holiday and the days outside the employment,
// even though the employee carries absences for the 13th to the 17th and for the 22nd.
TEST(AttendanceMarkers, StateInShowsOnlyAttendanceHolidaysAndOutsideTheEmployment) {
  TAttendanceEmployee e;
  e.start = {8, 4, 2026};
  e.end = {20, 4, 2026};
  e.absences = {{9, kDay, 13, 17, 0}, {1004, kHours, 0, 22, 0}};  // ignored while IN
  // Days 1-7 before the start, 20-30 after the end.
  EXPECT_EQ(Markers(April(false), e).substr(0, 14), " X X X X X X X");
  EXPECT_EQ(Day(April(false), e, 8), " /");
  EXPECT_EQ(Day(April(false), e, 11), "  ");  // Saturday
  EXPECT_EQ(Day(April(false), e, 13), " /");
  EXPECT_EQ(Day(April(false), e, 19), "  ");
  // The end date is the first day outside: with the end on the 20th, the 20th itself already has
  // the X, while the start date, the 8th, still counts as a working day.
  for (int d = 20; d <= 30; ++d) EXPECT_EQ(Day(April(false), e, d), " X") << d;
  // Without the 80 of "P124" no slash, the holiday stays.
  TAttendanceEmployee whole;
  // Ten blanks are days 1 to 5, then the S of the 6th, then 48 blanks for days 7 to 30: 60
  // characters for 30 days. No X appears, so dates left at their defaults set no bounds to the
  // employment.
  EXPECT_EQ(Markers(April(false, 0), whole), std::string(10, ' ') + " S" + std::string(48, ' '));
  EXPECT_EQ(Day(April(false), whole, 6), " S");
  EXPECT_EQ(Day(April(false), whole, 7), " /");
  // A category of 3 and more gets no slash.
  whole.category = 3;
  EXPECT_EQ(Day(April(false), whole, 7), "  ");
}

// Each case lists just the days worth checking; days not listed are not compared. Where no absence
// claims a weekday, the slash is expected, as on the 2nd beside a sick leave that begins on the
// 3rd.
TEST(AttendanceMarkers, AbsencesInStateOut) {
  struct Case {
    const char* name;
    // A record reads code, kind, first day, last day, reason. A part-day record leaves the first
    // day at 0 and carries its day in the last-day place: {1004, kHours, 0, 5, 0} marks the 5th.
    std::vector<TAttendanceAbsence> absences;
    std::vector<std::pair<int, const char*>> days;
    int category = 0;
    bool schedule = false;
  };
  // Two first-day values are not days. 32 stands for the month's first day, and as a last day for
  // its last one, here the 30th. 33 continues the record before it: after {13, 14} the pair {33,
  // 17} covers the 15th to the 17th. The order of the records therefore matters, and a 33 with no
  // record before it has nothing to continue.
  const std::vector<Case> cases = {
      {"sick leave marks every day, weekend too", {{2, kDay, 3, 5, 0}}, {{2, " /"}, {3, " N"}, {4, " N"}, {5, " N"}}},
      {"reason 7 of a whole-day code is paternity leave", {{1, kDay, 3, 3, 7}}, {{3, "OT"}}},
      {"32 means the first and the last day", {{21, kDay, 32, 32, 0}}, {{1, "RD"}, {30, "RD"}}},
      {"holiday leaves weekends and keeps the weekday holiday",
       {{9, kDay, 3, 8, 0}},
       {{3, " D"}, {4, "  "}, {5, "  "}, {6, " S"}, {7, " D"}, {8, " D"}}},
      {"a continued absence starts after the previous record",
       {{9, kDay, 13, 14, 0}, {2, kDay, 33, 17, 0}},
       {{14, " D"}, {15, " N"}, {17, " N"}}},
      {"a continuation in the first record marks nothing", {{2, kDay, 33, 17, 0}}, {{15, " /"}, {17, " /"}}},
      {"home office, sick days, personal leave", {{8, kDay, 7, 7, 0}, {42, kDay, 8, 8, 0}, {45, kDay, 9, 9, 0}},
       {{7, "HO"}, {8, "ZV"}, {9, "OV"}}},
      {"codes 37-39 become PP, V and SC", {{37, kDay, 7, 7, 0}, {38, kDay, 8, 8, 0}, {39, kDay, 9, 9, 0}},
       {{7, "PP"}, {8, " V"}, {9, "SC"}}},
      {"a category of 3 and more gets no working-day absences", {{9, kDay, 7, 8, 0}, {2, kDay, 9, 9, 0}},
       {{7, "  "}, {8, "  "}, {9, " N"}}, 3},
      {"part-day items mark their day", {{1004, kHours, 0, 5, 0}, {1021, kHours, 0, 12, 7}, {1021, kHours, 0, 13, 0}},
       {{5, "nu"}, {12, "ot"}, {13, "rd"}}},
      {"a part-day code without a marker leaves the day", {{1016, kHours, 0, 7, 0}}, {{7, " /"}}},
      {"a stored 31 in a 30-day month stays in the month", {{2, kDay, 29, 31, 0}}, {{29, " N"}, {30, " N"}}},
      // The free days keep the slash of the weekdays.
      {"the schedule decides the working days",
       {{9, kDay, 3, 9, 0}},
       {{3, " /"}, {4, " D"}, {7, " D"}, {8, " /"}, {9, " D"}},
       0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TAttendanceEmployee e;
    e.category = c.category;
    e.absences = c.absences;
    if (c.schedule) {
      // The hours are indexed by the day, so 33 entries leave room for day 31 with index 0 unused.
      // Filling with 8 makes the weekends working days too, which is why holiday on Saturday the
      // 4th shows D in this case, while the zeroed 3rd and 8th show none.
      std::array<double, 33> hours{};
      hours.fill(8);
      hours[3] = 0;  // a free Friday
      hours[8] = 0;
      e.scheduled = hours;
    }
    for (const auto& [d, text] : c.days) EXPECT_EQ(Day(April(true), e, d), text) << d;
  }
}

// A flag marks a day after which a week boundary falls: the Friday before a weekend and the Sunday
// closing it. February is checked in a leap and in a common year.
TEST(AttendanceMonthDays, LengthsAndWeekBoundaries) {
  EXPECT_EQ(reports::AttendanceMonth(2024, 2, 0, true, nullptr).days, 29);
  EXPECT_EQ(reports::AttendanceMonth(2026, 2, 0, true, nullptr).days, 28);
  EXPECT_EQ(reports::AttendanceMonth(2026, 4, 0, true, nullptr).days, 30);
  // April 2026: Fridays 3, 10, 17, 24; Sundays 5, 12, 19, 26; the 30th
  // is a Thursday and the last day: nothing follows it.
  const auto flags = reports::AttendanceWeekBoundaries(2026, 4);
  std::vector<int> flagged;
  // The loop runs past the 30th on purpose, so a flag set behind the month's end would show up in
  // the list as well.
  for (int d = 1; d <= 32; ++d) {
    if (flags[d]) flagged.push_back(d);
  }
  EXPECT_EQ(flagged, (std::vector<int>{3, 5, 10, 12, 17, 19, 24, 26}));
  // A Friday on the last day has no day after it.
  const auto july = reports::AttendanceWeekBoundaries(2026, 7);  // the 31st a Friday
  EXPECT_FALSE(july[31]);
  EXPECT_TRUE(july[26]);
}

// Here the holidays come from a calendar generated for the year instead of being set by hand. In
// 2026 Easter Sunday is the 5th of April, so the Friday before and the Monday after are holidays,
// and Tuesday the 7th is an ordinary day.
TEST(AttendanceMonthDays, TheCalendarGivesTheHolidays) {
  auto calendar = records::TRocKalData_obj::CreateGenerated(2026);
  const TAttendanceMonth m = reports::AttendanceMonth(2026, 4, 0, false, calendar.get());
  EXPECT_TRUE(m.weekday_holiday[3]);  // Good Friday
  EXPECT_TRUE(m.weekday_holiday[6]);  // Easter Monday
  EXPECT_FALSE(m.weekday_holiday[7]);
}

// The master items are read through the company's item definitions.
using AttendanceRows = testsupport::ReportCompanyTest;

// A cancelled record stays out whatever its status; otherwise the status decides, and from the
// upper statuses Y10g has a say.
TEST_F(AttendanceRows, WhoEnters) {
  struct Case {
    int cancelled, status, y10g;
    bool enters;
  };
  // Status 7 enters and 8 does not. 19 stays out even with Y10g at 2, while 20 enters with Y10g 2
  // and not with 1. The last case equals the first but for the cancel flag, so the flag alone
  // turns it away.
  for (const Case& c : {Case{0, 0, 0, true}, {0, 7, 0, true}, {0, 8, 0, false}, {0, 19, 2, false},
                        {0, 20, 2, true}, {0, 20, 1, false}, {1, 0, 0, false}}) {
    master::Type_Kmen_obj k;
    ASSERT_TRUE(k.SetItemByKey("Y10d", std::to_string(c.status)));
    ASSERT_TRUE(k.SetItemByKey("Y10g", std::to_string(c.y10g)));
    if (c.cancelled) {
      ASSERT_TRUE(k.SetCancelFlag(1));
    }
    EXPECT_EQ(reports::AttendanceRowFilter(k), c.enters) << c.cancelled << " " << c.status << " " << c.y10g;
  }
}

// Y1c gives the category, and the combined keys Y3abc and Y10abc take a whole date as text for the
// start and the end of the employment.
TEST_F(AttendanceRows, TheFiguresOfTheMasterRecord) {
  master::Type_Kmen_obj k;
  ASSERT_TRUE(k.SetItemByKey("Y1c", "2"));
  ASSERT_TRUE(k.SetItemByKey("Y3abc", "10.04.2026"));
  ASSERT_TRUE(k.SetItemByKey("Y10abc", "20.04.2026"));
  // Both states must agree here: the employment bounds apply to either of them, and without
  // monthly items state OUT has no absences to add.
  for (bool out : {false, true}) {
    const TAttendanceEmployee e = reports::AttendanceEmployee(k, out);
    EXPECT_EQ(e.category, 2);
    EXPECT_EQ(e.start, (core::TYPDATUM{10, 4, 2026}));
    EXPECT_EQ(e.end, (core::TYPDATUM{20, 4, 2026}));
    EXPECT_FALSE(e.scheduled.has_value());
    EXPECT_TRUE(e.absences.empty());  // no monthly items loaded
    // Offsets in this text: 0 to 17 are days 1 to 9 before the start, 18 is the 10th, a Friday and
    // the first day worked, and 38 is the 20th, from where the X runs to the 30th.
    const std::string s = Markers(April(out), e);
    EXPECT_EQ(s.substr(0, 18), " X X X X X X X X X") << s;
    EXPECT_EQ(s.substr(18, 2), " /") << s;
    std::string after_end;
    for (int d = 20; d <= 30; ++d) after_end += " X";
    EXPECT_EQ(s.substr(38), after_end) << s;
  }
}

// The deviations the markers read are the employee's own monthly items,
// in their order, and only in state OUT.
TEST_F(AttendanceRows, TheDeviationsOfTheMonthlyItems) {
  master::Type_Kmen_obj k;
  auto items = std::make_unique<payrolldata::TKmenMonthlyItems>();
  items->deviations = payrolldata::TExtObjectListMSO::CreateDeviations(nullptr, nullptr);
  struct Item {
    int code, kind, from, to, reason;
  };
  for (const Item& i : {Item{9, kDay, 13, 14, 0}, {2, kDay, 33, 17, 7}, {1004, kHours, 0, 22, 0}}) {
    auto mso = payrolldata::Type_MSO_obj::CreateDeviation(nullptr);
    mso->SetKeptCode(static_cast<std::uint16_t>(i.code));
    mso->SetTypPo(static_cast<std::uint8_t>(i.kind));
    mso->SetFirstDay(static_cast<std::uint8_t>(i.from));
    mso->SetLastDay(static_cast<std::uint8_t>(i.to));
    // The reason travels in the shared 16-bit field: the 7 set here for the second item is read
    // back below as absences[1].reason.
    mso->SetShared16(static_cast<std::uint16_t>(i.reason));
    (void)items->deviations->Add(std::move(mso));
  }
  // The list is filled before this call because the items are moved into the record, and the local
  // pointer is empty afterwards.
  k.SetMonthlyItems(std::move(items));
  // The same record read for state IN gives no absences, although its items are loaded; the state
  // decides, not the data.
  EXPECT_TRUE(reports::AttendanceEmployee(k, false).absences.empty());
  const TAttendanceEmployee e = reports::AttendanceEmployee(k, true);
  ASSERT_EQ(e.absences.size(), 3u);
  EXPECT_EQ(e.absences[1].code, 2);
  EXPECT_EQ(e.absences[1].from, 33);
  EXPECT_EQ(e.absences[1].reason, 7);
  EXPECT_EQ(e.absences[2].kind, kHours);
  // The sick leave after the holiday, with reason 7: paternity leave.
  const std::string s = Markers(April(true), e);
  // Offset 24 and ten characters are days 13 to 17. The holiday covers the 13th and 14th; the
  // second item starts with 33, so it goes on from the 15th to the 17th.
  EXPECT_EQ(s.substr(24, 10), " D DOTOTOT") << s;
  EXPECT_EQ(Day(April(true), e, 22), "nu");
}

class AttendancePages : public testsupport::recap::RecapPeriod {
 protected:
  // The job was created over the view, so it goes first, then the view. Both go before the base
  // class ends the period, in whose data directory the job has its output file.
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  // Must be called before Render or RowLines, which dereference the view. The month is made for
  // state IN with no calendar, so the sheets of these tests hold neither absences nor weekday
  // holidays.
  reports::DochTTableIndexFilter& Build(const std::vector<testsupport::recap::Person>& people, int year,
                                        int month) {
    view = std::make_unique<reports::DochTTableIndexFilter>();
    Fill(*view, people);
    view->Month = reports::AttendanceMonth(year, month, 80, false, nullptr);
    return *view;
  }
  // Creates a fresh job at each call, replacing the one before, so the same view can be rendered
  // repeatedly within a test.
  std::vector<testsupport::ReportPage> Render() {
    job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildAttendanceLayout, *view);
    job->SetOutputFile(period.data_dir() + "doch.pts");
    reports::PrepareAttendanceJob(*job, *view);
    return testsupport::RenderReportPages(*job);
  }
  // What the engine placed, a line per row of elements: the narrow day
  // cells in full.
  std::vector<testsupport::ReportPage> RowLines() {
    // Takes the same steps as Render up to the last one, where the placed elements are read
    // instead of the page texts. It also replaces the job.
    job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildAttendanceLayout, *view);
    job->SetOutputFile(period.data_dir() + "doch.pts");
    reports::PrepareAttendanceJob(*job, *view);
    return testsupport::recap::RenderRowLines(*job);
  }
  // Reads the columns of the current job, which is null until Render or RowLines has run. The _Sl
  // columns are the day cells, and they are returned in column order.
  std::vector<std::string> DayColumns() const {
    std::vector<std::string> names;
    for (int i = 0; i < job->ColumnCount(); ++i)
      if (job->ColumnName(i).starts_with("_Sl")) names.push_back(job->ColumnName(i));
    return names;
  }
  std::unique_ptr<reports::DochTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};

// Two people in department 1 and one in department 2. Y1a is the number printed before the name,
// so row 2 of the view is the employee 21.
const std::vector<testsupport::recap::Person> kTwoDepartments = {
    {1, {}, {{"Y1a", "11"}}}, {1, {}, {{"Y1a", "12"}}}, {2, {}, {{"Y1a", "21"}}}};

TEST_F(AttendancePages, DayColumnsFollowTheMonth) {
  struct Case {
    int year, month;
    std::size_t days;
  };
  // One case for each possible month length, so a column too many or too few at the end of the
  // sheet is caught.
  for (const Case& c : {Case{2024, 2, 29}, {2026, 2, 28}, {2026, 4, 30}, {2026, 3, 31}}) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
    Build(kTwoDepartments, c.year, c.month);
    const auto lines = RowLines();
    ASSERT_FALSE(lines.empty());
    const auto days = DayColumns();
    ASSERT_EQ(days.size(), c.days);
    EXPECT_EQ(days.front(), "_Sl1");
    EXPECT_EQ(days.back(), "_Sl" + std::to_string(c.days));
    // The day numbers' row ends with the month's last day.
    const std::string all = ::testing::PrintToString(lines);
    // For April this is "29  30". It must be found, but not followed by another gap, which would
    // mean that a cell for a 31st stands behind it.
    const std::string last = std::to_string(c.days - 1) + "  " + std::to_string(c.days);
    ASSERT_TRUE(PageHas(lines[0], "1  2  3")) << all;
    EXPECT_TRUE(PageHas(lines[0], last)) << all;
    EXPECT_FALSE(PageHas(lines[0], last + "  ")) << all;
  }
}

TEST_F(AttendancePages, TheSheetWithItsHeadersMarkersAndLegend) {
  Build(kTwoDepartments, 2026, 3);
  const auto pages = Render();
  ASSERT_EQ(pages.size(), 2u);  // the legend does not fit below the rows
  std::string all = ::testing::PrintToString(pages);
  for (const char* text : {"Zkušební firma s.r.o.", "Docházka pracovníků za období 03/2026", "1 2", "11 Zaměstnanec 1",
                           "21 Zaměstnanec 3"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << all;
  for (const char* text : {"Vysvětlivky :", "A  - neomluvená absence", "X  - neodpracované dny po skončení",
                           "Pozn. : zkratky malým písmem nejsou celodenní"})
    EXPECT_TRUE(PageHas(pages.back(), text)) << text << all;
  // The legend's row without a line of its own prints nothing.
  EXPECT_NE(pages.back().back().find("Pozn. :"), std::string::npos) << all;
  // March 2026 starts on a Sunday; the company has no weekday holiday
  // then: a slash on the weekdays, the weekend blank.
  const auto lines = RowLines();
  all = ::testing::PrintToString(lines);
  ASSERT_FALSE(lines.empty());
  // (The cells narrower than their text keep what fits.)
  const std::string slashes = [] {
    // March 2026 has 31 days with five Sundays and four Saturdays, which leaves 22 weekdays. Blank
    // weekend cells leave nothing in a row line, so the slashes stand side by side.
    std::string s;
    for (int d = 0; d < 22; ++d) s += "  /";
    return s;
  }();
  for (const std::string& text :
       {std::string("1  2  3  4  5  6  7  8  9  10  11  12  13  14  15  16  17  18  19  20  21  22  23  24  25  26  "
                    "27  28  29  30  31"),
        std::string("Příjmení a jméno"), std::string("11  Zaměstnanec 1") + slashes,
        std::string("21  Zaměstnanec 3") + slashes})
    EXPECT_TRUE(PageHas(lines[0], text)) << text << all;
  // A 23rd slash in a row would mean that a weekend day was marked as worked.
  EXPECT_FALSE(PageHas(lines[0], slashes + "  /")) << all;
  // The view's own columns as the engine reads them.
  double value = 0;
  // The number in a key is the day: _Sl gives its marker, _Da its number padded to two characters,
  // and _De the short name of its weekday. The first argument is the row, counted from 0.
  std::string text;
  ASSERT_TRUE(view->GetRowItemByKey(0, "_Sl1", -1, value, text));
  EXPECT_EQ(text, "  ");  // a Sunday
  ASSERT_TRUE(view->GetRowItemByKey(0, "_Sl2", -1, value, text));
  EXPECT_EQ(text, " /");
  ASSERT_TRUE(view->GetRowItemByKey(0, "_Da5", -1, value, text));
  EXPECT_EQ(text, " 5");
  ASSERT_TRUE(view->GetRowItemByKey(0, "_Da31", -1, value, text));
  EXPECT_EQ(text, "31");
  ASSERT_TRUE(view->GetRowItemByKey(0, "_De6", -1, value, text));
  EXPECT_EQ(text, "Pá");
  ASSERT_TRUE(view->GetRowItemByKey(0, "_OsCis", -1, value, text));
  EXPECT_EQ(text, "11");
  ASSERT_TRUE(view->GetRowItemByKey(2, "_Utvar", -1, value, text));
  EXPECT_EQ(text, "2");  // no department list: the number alone
}

// The group header's caption and number, as far as the caption fits.
const std::regex kDepartment1("^Út[^ ]* +1$"), kDepartment2("^Út[^ ]* +2$");
// The expression is tried on each line separately, so ^ and $ anchor to that line and not to the
// page. "Útvar 1" therefore cannot match a longer line that merely contains it.
bool HasLine(const testsupport::ReportPage& page, const std::regex& re) {
  return std::any_of(page.begin(), page.end(), [&](const std::string& l) { return std::regex_search(l, re); });
}

class AttendanceRun : public testsupport::statistics::StatisticsRun {
 protected:
  // The base class resets its own hooks first, then the employee selector is cleared here; a
  // selector left set would answer for the next test's run too.
  void ResetHooks() override {
    StatisticsRun::ResetHooks();
    (void)reports::SetReportEmployeeSelector({});
  }
};

TEST_F(AttendanceRun, ThroughTheDispatcher) {
  // With three employees the rows take one page and the legend the second. The month given here is
  // the one the page header must show.
  Start(3);
  int shown = 0;
  const auto pages = testsupport::RunReportPages(2, &shown);
  EXPECT_EQ(shown, 1) << dialogs->texts();
  ASSERT_FALSE(pages.empty()) << dialogs->texts();
  const std::string all = ::testing::PrintToString(pages);
  ASSERT_EQ(pages.size(), 2u) << all;
  for (const char* text : {"Docházka pracovníků za období 03/2026", "Os.Č Příjmení a jméno"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << all;
  EXPECT_TRUE(PageHas(pages[1], "Vysvětlivky :")) << all;
}

// The sort lines are offered only for more than two employees.
TEST_F(AttendanceRun, TheSortChoiceForMoreThanTwo) {
  // Two and three employees are the values on either side of the limit. With two, the chooser must
  // not be called, so the list it would fill stays empty.
  for (int employees : {2, 3}) {
    SCOPED_TRACE(employees);
    samples::RunOptions options;
    options.month = 3;
    run = std::make_unique<samples::RunFixture>(options);
    std::vector<samples::RunEmployee> people;
    for (int i = 0; i < employees; ++i) people.push_back(testsupport::NumberedEmployee(101 + i));
    WriteCompany(*run, people);
    reports::RegisterReportUnits();
    std::vector<std::string> offered;
    (void)reports::SetSortChooser([&](const std::vector<std::string>& lines, const std::string& caption,
                                      const std::string&) {
      offered = lines;
      EXPECT_EQ(caption, "Vyberte třídění ... :");
      return 3;
    });
    int shown = 0;
    const auto pages = testsupport::RunReportPages(2, &shown);
    EXPECT_EQ(shown, 1) << dialogs->texts();
    if (employees == 2) {
      EXPECT_TRUE(offered.empty());
    } else {
      // The chooser answers with a line number counted from 1: its answer 3 is the line at index
      // 2.
      ASSERT_EQ(offered.size(), 4u);
      EXPECT_EQ(offered[2], "3 - Útvar + Jméno ( stránkovat po útvarech )");
    }
    // The fixture is released before the next round. Assigning a new one would build it first and
    // destroy the old one after, so for a moment two runs would exist.
    run.reset();
  }
}

// The sort the user chooses for more than two employees: "3" pages by
// department, "1" sorts by department on running pages.
TEST_F(AttendanceRun, PagingByDepartmentStartsEachOnANewPage) {
  samples::RunOptions options;
  options.month = 3;
  run = std::make_unique<samples::RunFixture>(options);
  std::vector<samples::RunEmployee> people;
  // Employees 11 and 12 are in department 1 and 21 is in department 2, so a break between
  // departments has something on both sides.
  for (const auto& [id, department] : {std::pair{11, 1}, {12, 1}, {21, 2}}) {
    people.push_back(testsupport::NumberedEmployee(id));
    people.back().department = department;
  }
  WriteCompany(*run, people);
  reports::RegisterReportUnits();
  for (int choice : {1, 3}) {
    SCOPED_TRACE(choice);
    (void)reports::SetSortChooser(
        [choice](const std::vector<std::string>&, const std::string&, const std::string&) { return choice; });
    int shown = 0;
    const auto pages = testsupport::RunReportPages(2, &shown);
    EXPECT_EQ(shown, 1) << dialogs->texts();
    const std::string all = ::testing::PrintToString(pages);
    // The legend has a page of its own.
    ASSERT_EQ(pages.size(), choice == 3 ? 3u : 2u) << all;
    // The page before the legend is the last one with rows. For choice 1 that is page 0, holding
    // both departments; for choice 3 it is page 1, holding department 2 alone with employee 21.
    EXPECT_TRUE(HasLine(pages[0], kDepartment1)) << all;
    EXPECT_EQ(HasLine(pages[0], kDepartment2), choice == 1) << all;
    EXPECT_TRUE(HasLine(pages[pages.size() - 2], kDepartment2)) << all;
    EXPECT_TRUE(HasLine(pages[pages.size() - 2], std::regex("^21\\b"))) << all;
    EXPECT_TRUE(PageHas(pages.back(), "Vysvětlivky :")) << all;
  }
}

// Returning true with an empty list and returning false are different answers: the first is a
// choice of nobody and is told to the user, the second is a closed selection and passes without a
// word.
TEST_F(AttendanceRun, AnEmptyOrCancelledSelectionPrintsNothing) {
  Start(3);
  // Nobody marked: said so, no preview.
  (void)reports::SetReportEmployeeSelector([](tableview::TExtTableIndexFilter& view, const std::string& key,
                                              int& list) {
    EXPECT_EQ(key, "S3T");
    // The index list is created by the view's own employee list, and its number is handed back
    // through the reference parameter.
    list = view.EOLKmen->CreateEmptyIndexList();
    return true;
  });
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(2, &shown).empty());
  EXPECT_EQ(shown, 0);
  ASSERT_FALSE(dialogs->entries().empty());
  EXPECT_EQ(dialogs->entries().back().message.text, "Pro sestavu nejsou vybrána žádná data.");
  // Left without a choice: silently nothing.
  const std::size_t said = dialogs->entries().size();
  (void)reports::SetReportEmployeeSelector([](tableview::TExtTableIndexFilter&, const std::string&, int&) {
    return false;
  });
  EXPECT_TRUE(testsupport::RunReportPages(2, &shown).empty());
  EXPECT_EQ(shown, 0);
  // The dialog host keeps the entries of the first run, so silence is proved by an unchanged count
  // and not by an empty list.
  EXPECT_EQ(dialogs->entries().size(), said) << dialogs->texts();
}

}  // namespace
