// The end of probation: the date counted from the entry and moved to a
// working day, who is listed for a range of months, and the report run by
// its number.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATETEXT.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "records/calendar/RocKal.h"
#include "reports/frame/ReportSelection.h"
#include "reports/frame/ReportUnits.h"
#include "reports/personnelcourses/CourseRange.h"
#include "reports/personnellists/ProbationEnd.h"
#include "reports/personnellists/tests/personnel_rows.h"
#include "samples/run_fixture.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace pel::reports::personnellists {
namespace {

using testsupport::PageHas;

// Returns text so that dates can be compared as literals. Without an entry the date stays all
// zero, and a result whose year is zero becomes an empty string, which is how "no end" appears in
// the tables.
std::string EndOf(const char* entry, int months, const records::Type_RocKal_obj& calendar) {
  core::TYPDATUM date{};
  if (*entry) {
    EXPECT_TRUE(core::DotTextToDate(entry, false, date)) << entry;
  }
  const core::TYPDATUM end = ProbationEndDate(date, months, calendar);
  return end.ROK == 0 ? std::string() : core::DateToDotText(end);
}

// The months are added to the day before the entry, and the result moves forward to a working day.
// For 12.03.2026 and 3 months that is 11.03. and then 11.06.2026. The last day of a month leads to
// the last day of the target month: 01.03.2026 gives 28.02., then 31.05.2026, a Sunday, and so
// 01.06.2026.
TEST(ProbationEndDates, CountedFromTheDayBeforeTheEntryToAWorkingDay) {
  records::Type_RocKal_obj calendar(2026);
  // Without this step the calendar has no working day to find; the calendar named empty further
  // down relies on that.
  calendar.Generate();
  const struct {
    const char* what;
    const char* entry;
    int months;
    const char* end;
  } cases[] = {
      {"the day before the entry's day", "12.03.2026", 3, "11.06.2026"},
      {"an entry on the first ends on a month's last day, a Sunday, then Monday", "01.03.2026", 3, "01.06.2026"},
      {"from the end of January to the end of April", "01.02.2026", 3, "30.04.2026"},
      {"the 30th stays the 30th", "31.01.2026", 3, "30.04.2026"},
      {"past December into the next year, over a weekend", "15.11.2026", 3, "16.02.2027"},
      {"a day February lacks becomes its last day, then the next working day", "31.08.2026", 6, "02.03.2027"},
      {"two years", "12.03.2026", 24, "11.03.2028"},
      {"no entry", "", 3, ""},
      {"no probation", "12.03.2026", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EndOf(c.entry, c.months, calendar), c.end) << c.what;

  // Across the year's end: New Year's Eve off, New Year's Day a holiday.
  calendar.SetDayKind(12, 31, records::kDayWeekdayHoliday);
  // The day before the entry is 31.10., and two months on is 31.12.2026. That day and 01.01. are
  // both skipped, so the search has to cross into the next year.
  EXPECT_EQ(EndOf("01.11.2026", 2, calendar), "02.01.2027");
  // A calendar without a single working day does not hang the search.
  records::Type_RocKal_obj empty(2026);
  // Only the fact that a date comes back is checked, not which one.
  EXPECT_FALSE(EndOf("12.03.2026", 3, empty).empty());
}

class ProbationEndList : public testsupport::ReportCompanyTest {};

TEST_F(ProbationEndList, ListedWhenTheEndFallsWithinTheRange) {
  ZkusDobaTTableIndexFilter view;
  std::vector<std::unique_ptr<master::Type_Pers_obj>> personal;
  testing::Fill(view,
                {{{{"Y1b", "2"}, {"Y3abc", "12.03.2026"}}, {{"PE014", "3"}}},   // 11.06.2026
                 {{{"Y1b", "2"}, {"Y3abc", "15.11.2026"}}, {{"PE014", "3"}}},   // 16.02.2027
                 {{{"Y1b", "9"}, {"Y3abc", "01.03.2026"}}, {{"PE014", "0"}}},   // no probation
                 {{{"Y1b", "9"}, {"Y3abc", "02.01.2026"}}, {{"PE014", "1"}}}},  // 01.02.2026 a Sunday: 02.02.2026
                personal);
  view.Departments = testing::Departments({{2, "Výroba"}});
  // The calendar must be in the view and generated before rows are collected, because the ends are
  // moved to working days by it.
  view.Calendar = std::make_unique<records::Type_RocKal_obj>(2026);
  view.Calendar->Generate();
  // Both ends of a range are included, so June to June still finds 11.06.2026. The rows keep the
  // order of the employees and are not sorted by date, which is why 02.02.2026 comes last. July
  // 2026 to January 2027 is empty, as the next end falls in February.
  const struct {
    int from_month, from_year, to_month, to_year;
    std::vector<std::string> ends;
  } cases[] = {{1, 2026, 12, 2026, {"11.06.2026", "02.02.2026"}},
               {6, 2026, 6, 2026, {"11.06.2026"}},
               {2, 2027, 12, 2027, {"16.02.2027"}},
               {7, 2026, 1, 2027, {}},
               {1, 2026, 12, 2027, {"11.06.2026", "16.02.2027", "02.02.2026"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from_month) + "/" + std::to_string(c.from_year));
    const auto rows = CollectProbationEnds(view, -1, core::MakePeriod(c.from_month, c.from_year),
                                           core::MakePeriod(c.to_month, c.to_year));
    std::vector<std::string> ends;
    for (const auto& r : rows) ends.push_back(r.end);
    EXPECT_EQ(ends, c.ends);
  }
  const auto rows = CollectProbationEnds(view, -1, core::MakePeriod(1, 2026), core::MakePeriod(12, 2026));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].department_label, "2  Výroba");
  // Department 9 is not in the list, so its label is the bare number without the separating
  // blanks.
  EXPECT_EQ(rows[1].department_label, "9");
  EXPECT_EQ(rows[0].personal_number, "101");
}

class ProbationEndRun : public testsupport::ReportRunTest {
 protected:
  // The dialogs are replaced through free functions, not through the fixture, so a replacement
  // would stay in force for later tests. Passing empty functions removes it.
  void ResetHooks() override {
    (void)personnelcourses::SetAllOrPeriodDialog({});
    (void)SetReportEmployeeSelector({});
  }
};

TEST_F(ProbationEndRun, ByItsNumberInBothVariants) {
  // All three employees enter on 12.03.2026, so only the personnel record and the status tell them
  // apart. Employee 2 has no probation and employee 3 has left, which leaves employee 1 with
  // 11.06.2026.
  samples::RunFixture run;  // processing month 2/2026
  std::vector<samples::RunEmployee> people;
  for (std::int32_t id = 1; id <= 3; ++id) {
    auto e = testsupport::NumberedEmployee(id);
    e.personnel_position = id;
    e.start_day = 12;
    e.start_month = 3;
    e.start_year = 2026;
    people.push_back(e);
  }
  people[2].work_state = 20;  // never listed
  WriteCompany(run, people);
  testing::WritePersonnelFile(run.company().params(), {{{"PE014", "3"}}, {{"PE014", "0"}}, {{"PE014", "3"}}});
  RegisterReportUnits();
  for (const int variant : {1, 2}) {
    SCOPED_TRACE(variant);
    // The variant reaches the report through the start parameters and must be set before the run.
    // Variant 2 stays set after the loop for the two runs at the end.
    base::StartParams().SetActionParameter(variant);
    dialogs->clear();
    int shown = 0;
    const auto pages = testsupport::RunReportPages(115, &shown);
    EXPECT_EQ(shown, 1) << dialogs->texts();
    ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
    // (The page text cuts the centred title to its span at both ends.)
    EXPECT_TRUE(PageHas(pages[0], "zaměstnanců - ukončení zkušební doby")) << ::testing::PrintToString(pages);
    // Compares the presence of the month with the variant, so it also demands that variant 2 does
    // not print it.
    EXPECT_EQ(PageHas(pages[0], "doby v měsíci 02/2"), variant == 1);
    EXPECT_TRUE(PageHas(pages[0], "11.06.2026"));
  }
  // A range none of the ends falls in: the message, no report.
  (void)personnelcourses::SetAllOrPeriodDialog([](core::TYPOBDOBI, core::TYPOBDOBI& from, core::TYPOBDOBI& to) {
    from = to = core::MakePeriod(7, 2026);
    return true;
  });
  dialogs->clear();
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(115, &shown).empty());
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.text, "Sestavě nevyhovuje ani jeden zaměstnanec");
  // The range choice left without confirming: nothing at all.
  (void)personnelcourses::SetAllOrPeriodDialog([](core::TYPOBDOBI, core::TYPOBDOBI&, core::TYPOBDOBI&) { return false; });
  dialogs->clear();
  EXPECT_TRUE(testsupport::RunReportPages(115, &shown).empty());
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
}

}  // namespace
}  // namespace pel::reports::personnellists
