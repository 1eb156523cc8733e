/*
 * Tests the monthly work-schedule report on three levels: helpers that turn a day into a cell
 * text, flags or a sort, a print job assembled by hand, and whole runs of report 220. The helper
 * tests need no company. The SchedulesRun tests first call Start, which writes a sample company
 * and registers the reports, and then look for texts in the rendered pages. The sort chooser and
 * the employee selector are installed through free functions, so they are state shared between
 * tests, and ResetHooks clears them.
 */
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/schedules/WorkSchedules.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "records/calendar/RocKal.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"
#include "reports/frame/ReportUnits.h"
#include "reports/timeholiday/U_S_PlanRoz.h"
#include "samples/run_fixture.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;

// Returns false for an empty list too, so a check that a text is absent says something only once
// the pages are known to exist.
bool AnyPageHas(const std::vector<testsupport::ReportPage>& pages, const std::string& text) {
  for (const auto& p : pages)
    if (PageHas(p, text)) return true;
  return false;
}

class SchedulesRun : public testsupport::ReportRunTest {
 protected:
  // Puts empty functions in place of the hooks. The tests install lambdas that capture their
  // locals by reference, and one left in place would refer to variables that are gone.
  void ResetHooks() override {
    (void)reports::SetSortChooser({});
    (void)reports::SetReportEmployeeSelector({});
  }
  // The period of `month` 2026 with `count` employees from 101, the last
  // one in department 2.
  void Start(int month, int count) {
    samples::RunOptions options;
    options.month = month;
    run = std::make_unique<samples::RunFixture>(options);
    std::vector<samples::RunEmployee> employees;
    for (int i = 0; i < count; ++i) {
      auto e = testsupport::NumberedEmployee(101 + i);
      // With three employees 101 and 102 keep the department they come with and 103 goes to
      // department 2. The test on i keeps a single employee, who is also the last one, out of
      // department 2.
      if (i + 1 == count && i > 0) e.department = 2;
      employees.push_back(e);
    }
    WriteCompany(*run, employees);
    reports::RegisterReportUnits();
  }
  std::unique_ptr<samples::RunFixture> run;
};

}  // namespace

TEST(ScheduleCells, HoursAndMarksOfADay) {
  struct Case {
    double hours;
    int indicator, shift;
    const char* cell;
  };
  // The hours come first, with two decimals. Indicator 5 adds N and 3 adds S; with 0 or 1 the
  // shift is set off by an underscore, so 7.5 hours in shift 2 give 7.50_2. Shifts 1 and 10 add no
  // number, while 2, 3 and 9 do. Indicator 4 empties the cell despite its 8 hours, and so do zero
  // hours despite shift 2.
  for (const Case& c : {Case{8, 5, 3, "8.00N3"}, Case{8, 3, 1, "8.00S"}, Case{8, 3, 2, "8.00S2"}, Case{8, 4, 2, ""},
                        Case{0, 0, 2, ""}, Case{7.5, 0, 2, "7.50_2"}, Case{8, 0, 1, "8.00"}, Case{8, 1, 9, "8.00_9"},
                        Case{8, 5, 1, "8.00N"}, Case{12, 0, 10, "12.00"}}) {
    SCOPED_TRACE(c.cell);
    payrolldata::Type_RozvrhPD_obj s;
    // SetDay takes the shift before the indicator, the reverse of their order in Case; swapped,
    // the call would still compile.
    s.SetDay(14, c.hours, static_cast<std::uint8_t>(c.shift), static_cast<std::uint8_t>(c.indicator));
    EXPECT_EQ(reports::ScheduleDayCell(&s, 14), c.cell);
  }
  EXPECT_EQ(reports::ScheduleDayCell(nullptr, 1), "");
}

// May 2026 begins on a Friday (a public holiday, as is the 8th) and ends
// on a Sunday, which is not marked: the last day never is.
TEST(ScheduleDays, WeekendsHolidaysAndTheLastDay) {
  records::Type_RocKal_obj calendar(2026);
  calendar.Generate();
  // The flags are indexed by the day itself, so the 1st is at index 1.
  const auto f = reports::ScheduleDayFlags(2026, 5, &calendar);
  struct Case {
    int day;
    bool block_end, weekend, holiday;
  };
  // A block ends on the Friday before a weekend and on the Sunday that closes it: the 1st, 3rd,
  // 8th and 29th. The 31st is a Sunday as well but, as the last day of the month, has neither the
  // block end nor the weekend flag.
  for (const Case& c : {Case{1, true, false, true}, Case{2, false, true, false}, Case{3, true, true, false},
                        Case{4, false, false, false}, Case{8, true, false, true}, Case{29, true, false, false},
                        Case{30, false, true, false}, Case{31, false, false, false}}) {
    SCOPED_TRACE(c.day);
    const auto d = static_cast<std::size_t>(c.day);
    EXPECT_EQ(f.block_end[d], c.block_end);
    EXPECT_EQ(f.weekend[d], c.weekend);
    EXPECT_EQ(f.holiday[d], c.holiday);
  }
  // Without a calendar no day is a holiday.
  EXPECT_FALSE(reports::ScheduleDayFlags(2026, 5, nullptr).holiday[1]);
}

TEST(SchedulePlace, PlaceAndDateOfTheSignatureVariant) {
  // A missing place is replaced by 69 dots and a missing date by 37.
  EXPECT_EQ(reports::SchedulePlaceAndDate("", false), "V " + std::string(69, '.') + " dne " + std::string(37, '.'));
  EXPECT_EQ(reports::SchedulePlaceAndDate("Brno", false), "V Brno dne " + std::string(37, '.'));
  const std::string dated = reports::SchedulePlaceAndDate("Brno", true);
  // Just the length is compared, since the test does not know the date: 11 characters in front of
  // it and 10 for a two-digit day, a two-digit month and the year make 21.
  EXPECT_EQ(dated.size(), std::string("V Brno dne 01.01.2026").size()) << dated;
}

TEST(ScheduleSort, LinesAndTheirSorts) {
  ASSERT_EQ(reports::ScheduleSortLines().size(), 5u);
  // Lines count from 1; 0, which is no line of the list, gives sort 1. The first pair is spelled
  // out because the element type is deduced from it, and the braced pairs after it are converted
  // to that type.
  for (const auto& [line, sort] : {std::pair{1, 7}, {2, 2}, {3, 7}, {4, 2}, {5, 7}, {0, 1}}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(reports::ScheduleSortOfLine(line), sort);
  }
}

// Three keys a day: 90 for a 30-day month, and a cell for each day of an
// employee's schedule.
TEST_F(SchedulesRun, DayKeysAndCellsOfTheMonth) {
  Start(4, 1);
  (void)params::CompanyParams();
  for (const auto& [month, days] : {std::pair{4, 30}, {2, 28}, {5, 31}}) {
    SCOPED_TRACE(month);
    auto job = printtemplates::TExtKovraSes::CreateFull(
        0, 1, reports::BuildSchedulesLayout, [] { return std::make_unique<reports::planroz::DochTTableIndexFilter>(); }, {},
        {}, -1);
    // The cast is unchecked and holds because the factory passed to CreateFull makes exactly this
    // type. view is a reference and must not be used after the job is gone.
    auto& view = static_cast<reports::planroz::DochTTableIndexFilter&>(*job->GetFilter());
    view.Year = 2026;
    view.Month = month;
    view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    auto e = std::make_unique<master::Type_Kmen_obj>();
    ASSERT_TRUE(e->SetItemByKey("Y1a", "77"));
    payrolldata::Type_RozvrhPD_obj schedule;
    // Hours, shift, indicator: day 6 is shift 3 with indicator 5, read below as 8.00N3; day 7 is
    // shift 1 with indicator 3, read as 8.00S; day 8 has 7.5 hours but indicator 4, so its cell is
    // empty.
    schedule.SetDay(6, 8, 3, 5);
    schedule.SetDay(7, 8, 1, 3);
    schedule.SetDay(8, 7.5, 1, 4);
    e->SetWorkSchedule(&schedule);
    // The list takes the employee over, so from here on it is reached through RecordAt.
    view.EOLKmen->Add(std::move(e));
    job->SetOutputFile(run->data_dir() + "rozvrhy.pts");
    reports::PrepareSchedulesJob(*job, view, 0);
    // Five fixed columns and three for each day: 95 in April, 89 in February, 98 in May. The count
    // follows view.Month, which is therefore set before PrepareSchedulesJob.
    EXPECT_EQ(job->ColumnCount(), 5 + 3 * days);
    std::string text;
    double value = 0;
    ASSERT_TRUE(view.GetRowItemByKey(0, "_Sl6", -1, value, text));
    EXPECT_EQ(text, "8.00N3");
    ASSERT_TRUE(view.GetRowItemByKey(0, "_Sl7", -1, value, text));
    EXPECT_EQ(text, "8.00S");
    ASSERT_TRUE(view.GetRowItemByKey(0, "_Sl8", -1, value, text));
    EXPECT_EQ(text, "");
    ASSERT_TRUE(view.GetRowItemByKey(0, "_Da6", -1, value, text));
    // The day number is padded to two characters.
    EXPECT_EQ(text, " 6");
    ASSERT_TRUE(view.GetRowItemByKey(0, "_De1", -1, value, text));
    // Czech short names of the weekday on the 1st: in 2026 April begins on a Wednesday, February
    // on a Sunday and May on a Friday.
    EXPECT_EQ(text, month == 4 ? "St" : month == 2 ? "Ne" : "Pá");
    ASSERT_TRUE(view.GetRowItemByKey(0, "_Rozvrh", -1, value, text));
    EXPECT_EQ(text.front(), '(');
    const auto pages = testsupport::RenderReportPages(*job);
    ASSERT_EQ(pages.size(), 1u);
    const std::string all = ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(pages[0], "Rozvrhy zaměstnanců za měsíc")) << all;
    EXPECT_TRUE(PageHas(pages[0], "Příjmení a jméno")) << all;
    EXPECT_TRUE(PageHas(pages[0], "77")) << all;
    // The narrow cells of days 6 and 7 keep their texts whole in the
    // read-out, a blank between them; day 8 (indicator 4) stays empty.
    EXPECT_TRUE(PageHas(pages[0], "                   8.00N 8.00S")) << all;
    // The line stops after day 7. A blank behind it would mean that the empty cell of day 8 had
    // left a trace in the read-out.
    EXPECT_FALSE(PageHas(pages[0], "8.00N 8.00S ")) << all;
    // Day 31 in the row of day numbers only: the page's head carries the
    // date it was printed on, which is the 31st on some days.
    const bool day_31 = std::any_of(pages[0].begin(), pages[0].end(), [](const std::string& line) {
      // rfind from position 0 asks whether the line begins with the text, which picks out the row
      // of day numbers.
      return line.rfind(" 1   2   3", 0) == 0 && line.find(" 31") != std::string::npos;
    });
    EXPECT_EQ(day_31, days == 31) << all;
    // The schedule is a local declared after the job, so it is destroyed first. The employee in
    // the job's list is detached from it here, or it would be left with a pointer to a dead
    // object.
    view.EOLKmen->RecordAt(0)->SetWorkSchedule(nullptr);
  }
}

// One or two employees take the signature variant without a question; more
// are asked, and get page numbers and no signature lines.
TEST_F(SchedulesRun, SignatureVariantForTwoEmployees) {
  Start(4, 2);
  int asked = 0;
  (void)reports::SetSortChooser([&](const std::vector<std::string>&, const std::string&, const std::string&) {
    ++asked;
    return 1;
  });
  int shown = 0;
  // 220 is the number the report is run under. shown comes back as 1 here and as 0 in
  // NobodyChosen, where the run stops early.
  const auto pages = testsupport::RunReportPages(220, &shown);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(asked, 0);
  ASSERT_FALSE(pages.empty()) << dialogs->texts();
  const std::string all = ::testing::PrintToString(pages);
  EXPECT_TRUE(AnyPageHas(pages, "Rozvrh zaměstnance - 04/2026")) << all;
  EXPECT_TRUE(AnyPageHas(pages, "Podpis a razítko organizace:")) << all;
  EXPECT_FALSE(AnyPageHas(pages, "1/ 1")) << all;  // no page numbers
  EXPECT_TRUE(AnyPageHas(pages, "Podpis zaměstnance:")) << all;
  // Twenty dots are enough to find the start of the 69 that stand for a missing place.
  EXPECT_TRUE(AnyPageHas(pages, "V " + std::string(20, '.'))) << all;
  EXPECT_TRUE(AnyPageHas(pages, "Útvar :")) << all;
  EXPECT_TRUE(AnyPageHas(pages, "101")) << all;
  EXPECT_TRUE(AnyPageHas(pages, "102")) << all;
  // Employees without a schedule of their own have empty cells, told nothing.
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
}

TEST_F(SchedulesRun, ThreeEmployeesAreAskedAndPagedByDepartment) {
  Start(4, 3);
  std::vector<std::string> offered;
  (void)reports::SetSortChooser([&](const std::vector<std::string>& lines, const std::string&, const std::string&) {
    offered = lines;
    // The third line stands for sort 7, and the result is a page per department: 101 and 102 on
    // the first, 103 on the second.
    return 3;
  });
  int shown = 0;
  const auto pages = testsupport::RunReportPages(220, &shown);
  EXPECT_EQ(shown, 1);
  // Also proves that the question was put, since offered stays empty without it.
  EXPECT_EQ(offered, reports::ScheduleSortLines());
  ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages) << dialogs->texts();
  const std::string all = ::testing::PrintToString(pages);
  EXPECT_TRUE(PageHas(pages[0], "Rozvrhy zaměstnanců za měsíc 04/2026")) << all;
  EXPECT_FALSE(AnyPageHas(pages, "Podpis zaměstnance:")) << all;
  EXPECT_TRUE(PageHas(pages[1], "2 / 2")) << all;
  EXPECT_TRUE(PageHas(pages[1], "103")) << all;
  EXPECT_FALSE(PageHas(pages[0], "103")) << all;
}

TEST_F(SchedulesRun, NobodyChosen) {
  Start(4, 2);
  (void)reports::SetReportEmployeeSelector([](tableview::TExtTableIndexFilter& v, const std::string& key, int& list) {
    EXPECT_EQ(key, "S221T");
    // The predicate turns everybody down, so the new index list is empty.
    list = v.EOLKmen->CreateFilteredIndexListOf([](core::TObject*, int) { return false; }, -1);
    // True says the choice was made, so it is the empty list and not a cancelled dialog that ends
    // the run with the message below.
    return true;
  });
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(220, &shown).empty());
  EXPECT_EQ(shown, 0);
  ASSERT_FALSE(dialogs->entries().empty());
  EXPECT_EQ(dialogs->entries().back().message.text, "Pro sestavu nejsou vybrána žádná data.");
}
