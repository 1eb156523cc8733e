#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <memory>
#include <string>
#include <vector>

#include "core/text/S_STR.h"
#include "base/files/CompanyPeriod.h"
#include "payrolldata/holiday/HolidayDraw.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"
#include "reports/frame/ReportUnits.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/timeholiday/U_s_DovMzl.h"
#include "samples/run_fixture.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;

struct Day {
  int month, day;
  std::int16_t shift, holiday;  // hundredths of an hour
};

class HolidayPeriodsRun : public testsupport::ReportRunTest {
 protected:
  void ResetHooks() override {
    (void)reports::SetSortChooser({});
    (void)reports::SetReportEmployeeSelector({});
  }
  // April 2026 after its computation unless told, the employees 101.. in
  // department 1 (the last one in department 2), each with his holiday
  // days. The period has no wage sheets: the averages print empty.
  void Start(const std::vector<std::vector<Day>>& holidays, bool out = true,
             std::vector<std::uint8_t> statuses = {}) {
    samples::RunOptions options;
    options.month = 4;
    run = std::make_unique<samples::RunFixture>(options);
    std::vector<samples::RunEmployee> employees;
    for (std::size_t i = 0; i < holidays.size(); ++i) {
      auto e = testsupport::NumberedEmployee(static_cast<std::int32_t>(101 + i));
      e.surname = "Zamestnanec" + std::to_string(101 + i);
      if (i + 1 == holidays.size() && i > 0) e.department = 2;
      if (i < statuses.size()) e.work_state = statuses[i];
      employees.push_back(e);
    }
    WriteCompany(*run, employees);
    base::ScopedCompanyPeriod company_period(&params::CompanyParams());
    auto s = payrolldata::TCerpDovStream::CreateNew(run->data_dir() + "MZ_DOVOL.DTA", 1);
    ASSERT_TRUE(s->WriteFileLabel('C', false));
    for (std::size_t i = 0; i < holidays.size(); ++i) {
      payrolldata::Type_CerpDov_obj r;
      r.SetEmployeeId(static_cast<std::int32_t>(101 + i));
      for (const Day& d : holidays[i]) r.SetDay(d.month, d.day, d.shift, d.holiday);
      ASSERT_TRUE(s->WriteRecord(r, static_cast<std::int32_t>(i + 1)));
    }
    s.reset();
    // The month computed or not, in memory.
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P023", out ? "1" : "0"));
    reports::RegisterReportUnits();
  }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> w;
    for (const auto& e : dialogs->entries())
      if (e.message.caption == "Upozornění") w.push_back(e.message.text);
    return w;
  }
  std::unique_ptr<samples::RunFixture> run;
};

// Whole days of 8 hours.
std::vector<Day> Full(int month, int from, int to) {
  std::vector<Day> days;
  for (int d = from; d <= to; ++d) days.push_back({month, d, 800, 800});
  return days;
}
std::vector<Day> operator+(std::vector<Day> a, const std::vector<Day>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::string kAll = "Pro zaměstnance: ";

}  // namespace

TEST(HolidayPeriodsOrder, LinesGiveTheirPagingAndSort) {
  struct Case {
    int line, paging, sort;
  };
  for (const Case& c : {Case{0, 0, -1}, Case{1, 0, 7}, Case{2, 0, 2}, Case{3, 1, 7}, Case{4, 1, 2}, Case{5, 2, 5},
                        Case{6, 2, 1}, Case{7, 2, 7}, Case{8, 2, 2}, Case{9, 0, -1}}) {
    SCOPED_TRACE(c.line);
    const auto o = reports::HolidayPeriodOrderOfLine(c.line);
    EXPECT_EQ(o.paging, c.paging);
    EXPECT_EQ(o.sort, c.sort);
  }
  ASSERT_EQ(reports::HolidayPeriodSortLines().size(), 8u);
  EXPECT_EQ(reports::HolidayPeriodSortLines()[7], "8 - Útvar + Osobní číslo (stránkovat po zaměstnancích)");
}

// 2 March 2026 is a Monday: the weekend of 7 and 8 March ends a period, the
// month's end another; half a shift is half a day, a third of one no day.
TEST_F(HolidayPeriodsRun, WeekendsAndMonthEndsSplitThePeriods) {
  Start({Full(3, 2, 6) + Full(3, 9, 11),
         Full(3, 30, 31) + Full(4, 1, 2) + std::vector<Day>{{4, 3, 800, 400}, {4, 14, 900, 300}},
         {}});
  std::vector<std::string> asked;
  (void)reports::SetSortChooser([&](const std::vector<std::string>&, const std::string& caption, const std::string&) {
    asked.push_back(caption);
    return 1;
  });
  int shown = 0;
  const auto pages = testsupport::RunReportPages(189, &shown);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(asked, std::vector<std::string>{"Vyberte typ třídění a stránkování:"});
  EXPECT_TRUE(Warnings().empty()) << dialogs->texts();
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  const std::string all = ::testing::PrintToString(pages);
  for (const char* text : {"Přehled dovolené od počátku roku do 04/2026", "příloha mzdového listu", "OsČís",
                           "Datum Od", "Průměr", "02.03.2026", "06.03.2026", "09.03.2026", "11.03.2026",
                           "30.03.2026", "31.03.2026", "01.04.2026", "03.04.2026", "14.04.2026", "Součet celkem"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << all;
  // Days and hours of the periods and the totals.
  for (const char* text : {"   101", "02.03.2026   06.03.2026   5.0   40.00", "09.03.2026   11.03.2026   3.0   24.00",
                           "Součet celkem                                          8.0   64.00", "   102",
                           "30.03.2026   31.03.2026   2.0   16.00", "01.04.2026   03.04.2026   2.5   20.00",
                           "14.04.2026   14.04.2026   0.0    3.00",
                           "Součet celkem                                          4.5   39.00"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << all;
  // The employee without holiday is not listed.
  EXPECT_FALSE(PageHas(pages[0], "   103")) << all;
}

// A correction (negative hours) is no period but part of the record's
// totals: the month and the year disagree, and the rows still print.
TEST_F(HolidayPeriodsRun, DisagreementsWithTheRecordAreToldAndPrinted) {
  Start({Full(4, 6, 7) + std::vector<Day>{{4, 20, 800, -400}}});
  int shown = 0;
  const auto pages = testsupport::RunReportPages(189, &shown);
  EXPECT_EQ(shown, 1);
  const auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 2u) << dialogs->texts();
  // (The fixture's names are stored bytes the master file reads as coded.)
  const std::string name = core::TrimSpaces(warnings[0].substr(kAll.size() + 4, warnings[0].find(" nesouhlasí") - kAll.size() - 4));
  EXPECT_EQ(warnings[0], kAll + "101 " + name + " nesouhlasí v měsíci 4 kontrola\rDny dovolené: 2.0 vs. 2.0\r NEBO "
                                "\rHodiny dovolené: 16.00 vs. 12.00");
  EXPECT_EQ(warnings[1], kAll + "101 " + name + " nesouhlasí za celé období kontrola\rDny dovolené: 2.0 vs. 2.0\r "
                                "NEBO \rHodiny dovolené: 16.00 vs. 12.00");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "06.04.2026")) << ::testing::PrintToString(pages);
}

// Before the computation the report says the month is missing and is
// titled by the previous period.
TEST_F(HolidayPeriodsRun, StateInWarnsAndTitlesThePreviousPeriod) {
  Start({Full(3, 2, 3)}, false);
  int shown = 0;
  const auto pages = testsupport::RunReportPages(189, &shown);
  EXPECT_EQ(shown, 1);
  ASSERT_FALSE(Warnings().empty()) << dialogs->texts();
  EXPECT_EQ(Warnings()[0],
            "V aktuálním období zpracování jste ve stavu IN-před výpočtem\rProto nebudou data aktuálního měsíce k "
            "dispozici");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "Přehled dovolené od počátku roku do 03/2026")) << ::testing::PrintToString(pages);
}

// Lines 5 to 8 page per employee, 3 and 4 per department (the last
// employee is in department 2), 1 and 2 not at all; one employee alone is
// not asked.
TEST_F(HolidayPeriodsRun, PagingByTheChosenLineAndNoQuestionForOne) {
  Start({Full(3, 2, 3), Full(3, 4, 5), Full(3, 9, 9)});
  int asked = 0, line = 0;
  (void)reports::SetSortChooser([&](const std::vector<std::string>&, const std::string&, const std::string&) {
    ++asked;
    return line;
  });
  std::vector<testsupport::ReportPage> pages;
  for (const auto& [chosen, count] : {std::pair{8, 3u}, {3, 2u}, {1, 1u}, {0, 1u}}) {
    SCOPED_TRACE(chosen);
    line = chosen;
    pages = testsupport::RunReportPages(189);
    ASSERT_EQ(pages.size(), count) << ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(pages.back(), "09.03.2026"));
  }
  EXPECT_EQ(asked, 4);
  line = 8;
  EXPECT_TRUE(PageHas(testsupport::RunReportPages(189)[1], "04.03.2026"));

  (void)reports::SetReportEmployeeSelector([](tableview::TExtTableIndexFilter& v, const std::string& key, int& list) {
    EXPECT_EQ(key, "S190T");
    list = v.EOLKmen->CreateFilteredIndexListOf(
        [](core::TObject* item, int) { return dynamic_cast<master::Type_Kmen_obj*>(item)->EmployeeId() == 102; }, -1);
    return true;
  });
  pages = testsupport::RunReportPages(189);
  EXPECT_EQ(asked, 5);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "04.03.2026"));
  EXPECT_FALSE(PageHas(pages[0], "02.03.2026"));
}

// An employee of work status 10 and one without holiday are left out:
// nobody is left, and the selection is not offered. A choice of nobody
// prints nothing and says so.
TEST_F(HolidayPeriodsRun, NobodyToPrint) {
  Start({Full(3, 2, 3), {}}, true, {10});
  bool offered = false;
  (void)reports::SetReportEmployeeSelector([&](tableview::TExtTableIndexFilter&, const std::string&, int& list) {
    offered = true;
    list = -1;
    return true;
  });
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(189, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(offered);
  ASSERT_FALSE(dialogs->entries().empty());
  EXPECT_EQ(dialogs->entries().back().message.text, "Pro sestavu nejsou data ... sestava nebude vytvořena !");
}

TEST_F(HolidayPeriodsRun, NobodyChosen) {
  Start({Full(3, 2, 3)});
  (void)reports::SetReportEmployeeSelector([](tableview::TExtTableIndexFilter& v, const std::string&, int& list) {
    list = v.EOLKmen->CreateFilteredIndexListOf([](core::TObject*, int) { return false; }, -1);
    return true;
  });
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(189, &shown).empty());
  EXPECT_EQ(shown, 0);
  ASSERT_FALSE(dialogs->entries().empty());
  EXPECT_EQ(dialogs->entries().back().message.text, "Pro sestavu nejsou vybrána žádná data.");
  // Leaving the list ends the run without a word.
  dialogs->clear();
  (void)reports::SetReportEmployeeSelector([](tableview::TExtTableIndexFilter&, const std::string&, int&) {
    return false;
  });
  EXPECT_TRUE(testsupport::RunReportPages(189, &shown).empty());
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
}

namespace {

class HolidayPeriodCells : public testsupport::recap::RecapPeriod {};

}  // namespace

// The cells of the rows in column order, with the month's average
// earnings of the payroll sheet beside each period and the keys of the
// groups by paging mode.
TEST_F(HolidayPeriodCells, RowsOfTwoEmployees) {
  reports::TDovMzlTableIndexFilter view;
  Fill(view, {{4, {{"M_PrumerZP", 25075, 2}, {"M_PrumerZP", 26000, 3}}, {{"Y1a", "11"}}},
              {6, {{"M_PrumerZP", 19900, 3}}, {{"Y1a", "12"}}}});
  {
    base::ScopedCompanyPeriod company_period(&params::CompanyParams());
    auto s = payrolldata::TCerpDovStream::CreateNew(period.data_dir() + "MZ_DOVOL.DTA", 1);
    ASSERT_TRUE(s->WriteFileLabel('C', false));
    payrolldata::Type_CerpDov_obj a;
    a.SetEmployeeId(41);
    for (const Day& d : Full(2, 26, 27) + Full(3, 2, 2)) a.SetDay(d.month, d.day, d.shift, d.holiday);
    ASSERT_TRUE(s->WriteRecord(a, 1));
    payrolldata::Type_CerpDov_obj b;
    b.SetEmployeeId(42);
    b.SetDay(3, 10, 750, 375);
    ASSERT_TRUE(s->WriteRecord(b, 2));
  }
  ASSERT_TRUE(view.LoadHolidayDraw(-1));
  view.Month = 3;
  view.Year = 2026;
  using Row = std::vector<std::string>;
  for (int paging : {0, 1, 2}) {
    SCOPED_TRACE(paging);
    view.Paging = paging;
    const auto rows = reports::HolidayPeriodRows(view, -1);
    ASSERT_EQ(rows.size(), 7u) << ::testing::PrintToString(rows);
    const std::string page_a = paging == 1 ? "4" : paging == 2 ? "11" : "";
    const std::string group_a = paging == 2 ? "11" : "4";
    const std::string name = rows[0][5];
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(rows[0], (Row{page_a, group_a, "4", "", "11", name, "26.02.2026", "27.02.2026", "2.0", "16.00",
                            "250.75"}));
    EXPECT_EQ(rows[1], (Row{page_a, group_a, "4", "", "", "", "02.03.2026", "02.03.2026", "1.0", " 8.00", "260.00"}));
    EXPECT_EQ(rows[2], (Row{page_a, group_a, "4", "", "", "Součet celkem", "", "", " 3.0", " 24.00", ""}));
    EXPECT_EQ(rows[3], (Row{page_a, group_a, "4", "", "", "", "", "", "", "", ""}));
    // Half of a shift of 7.5 hours is half a day.
    EXPECT_EQ(rows[4][8], "0.5");
    EXPECT_EQ(rows[4][9], " 3.75");
    EXPECT_EQ(rows[4][10], "199.00");
    EXPECT_EQ(rows[4][2], "6");
    EXPECT_EQ(rows[5][8], " 0.5");
  }
}
