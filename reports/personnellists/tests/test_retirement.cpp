// The year of retirement: whom the list takes, its rows in both variants,
// and the report run by its number with each kind of order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"
#include "reports/frame/ReportUnits.h"
#include "reports/personnellists/Retirement.h"
#include "reports/personnellists/tests/personnel_rows.h"
#include "samples/run_fixture.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace pel::reports::personnellists {
namespace {

using testsupport::PageHas;

class RetirementList : public testsupport::ReportCompanyTest {
 protected:
  std::vector<std::unique_ptr<master::Type_Pers_obj>> personal;
};

// The first two birth dates are one day apart on either side of the limit: with the processing
// year 2026, birth year 1926 is still taken and 1925 is not. Status 19 and 20 mark the limit for
// the status in the same way.
TEST_F(RetirementList, WhomTheListTakes) {
  // Processing year 2026.
  const struct {
    const char* what;
    testing::Items master;
    bool taken;
  } cases[] = {
      {"born 1926", {{"Y2abc", "01.01.1926"}}, true},
      {"born 1925", {{"Y2abc", "31.12.1925"}}, false},
      {"status 19", {{"Y2abc", "01.01.1962"}, {"Y10d", "19"}}, true},
      {"status 20", {{"Y2abc", "01.01.1962"}, {"Y10d", "20"}}, false},
      {"a secondary employment record", {{"Y2abc", "01.01.1962"}, {"Y3j", "1"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tableview::TExtTableIndexFilter view;
    testing::Fill(view, {{c.master, {}}}, personal);
    // The list holds a single person in each case, so record 0 is the one described.
    EXPECT_EQ(AcceptRetirementEmployee(view.EOLKmen->RecordAt(0), 0), c.taken);
  }
}

// The computed date is the birth date plus the retirement age: 15.03.1962 with 64 years and 6
// months gives 15.09.2026, and 15.03.1960 with 64 years and 2 months gives 15.05.2024. The third
// employee has neither of the entered dates and is still found for 2026, so the computed date
// alone is enough to match the year.
TEST_F(RetirementList, RowsOfTheEnteredYearOrEveryChosenEmployee) {
  DuchTTableIndexFilter view;
  // Men reach the age at 64 years and 6 months when born in 1962, at 64
  // years and 2 months when born in 1960.
  testing::Fill(view,
                {{{{"Y1b", "2"}, {"Y2abc", "15.03.1962"}, {"Y63abc", "15.09.2026"}}, {}},
                 {{{"Y1b", "2"}, {"Y2abc", "15.03.1960"}, {"Y56def", "01.06.2024"}}, {}},
                 {{{"Y1b", "9"}, {"Y2abc", "15.03.1962"}}, {}}},
                personal);
  view.Departments = testing::Departments({{2, "Výroba"}});
  const struct {
    int variant, year;
    std::vector<std::string> numbers;
  } cases[] = {{1, 2026, {"101", "103"}}, {1, 2024, {"102"}}, {1, 0, {}}, {1, 2030, {}}, {2, 0, {"101", "102", "103"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.variant) + "/" + std::to_string(c.year));
    std::vector<std::string> numbers;
    for (const auto& r : CollectRetirementRows(view, -1, c.variant, c.year)) numbers.push_back(r.personal_number);
    EXPECT_EQ(numbers, c.numbers);
  }
  const auto rows = CollectRetirementRows(view, -1, 2, 0);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].computed, "15.09.2026");
  // The entitlement comes from Y63abc and the leaving from Y56def. Each stays empty when its item
  // is not filled, while the computed date is there regardless.
  EXPECT_EQ(rows[0].entitlement, "15.09.2026");
  EXPECT_EQ(rows[0].leaving, "");
  EXPECT_EQ(rows[0].department_label, "Útvar:      2 - Výroba");
  EXPECT_EQ(rows[1].computed, "15.05.2024");
  EXPECT_EQ(rows[1].entitlement, "");
  EXPECT_EQ(rows[1].leaving, "01.06.2024");
  // A department missing from the list has no heading text.
  EXPECT_EQ(rows[2].department_label, "");
  // The number is kept although there is no heading text, so the row can still be told apart by
  // department.
  EXPECT_EQ(rows[2].department, "9");
}

class RetirementRun : public testsupport::ReportRunTest {
 protected:
  // Both hooks are set through free functions and would otherwise stay in force after this test.
  void ResetHooks() override {
    (void)SetSortChooser({});
    (void)SetReportEmployeeSelector({});
  }
};

TEST_F(RetirementRun, ByItsNumberForAnEnteredYearAndForChosenEmployees) {
  samples::RunFixture run;  // processing year 2026
  std::vector<samples::RunEmployee> people;
  for (std::int32_t id = 1; id <= 3; ++id) {
    auto e = testsupport::NumberedEmployee(id);
    e.birth_day = 15;
    e.birth_month = 3;
    // Employee 2 is the one who reaches the age in 2024. For the entered year 2026 that leaves
    // employees 1 and 3, in departments 2 and 9, so both headings are due.
    e.birth_year = id == 2 ? 1960 : 1962;
    e.department = id == 3 ? 9 : 2;
    e.personnel_position = id;
    people.push_back(e);
  }
  WriteCompany(run, people);
  testing::WritePersonnelFile(run.company().params(), {{}, {}, {}});
  testing::WriteDepartmentsFile(run.company().params(), {{2, "Výroba"}, {9, "Sklad"}});
  RegisterReportUnits();
  int order = 6;
  (void)SetSortChooser([&](const std::vector<std::string>& lines, const std::string&, const std::string&) {
    EXPECT_EQ(lines.size(), 7u);
    return order;
  });
  const struct {
    int variant, order;
    std::size_t pages;
    std::vector<const char*> present, absent;
  } cases[] = {
      // Grouped: the heading of each department, no department column.
      {1, 6, 1, {"Útvar:      2 - Výroba", "Útvar:      9 - Sklad", "15.09.2026"}, {"15.05.2024", "Útvar  "}},
      // By department without grouping: the department column.
      {1, 4, 1, {"Útvar", "15.09.2026"}, {"Výroba", "15.05.2024"}},
      {2, 2, 1, {"15.09.2026", "15.05.2024"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.variant) + "/" + std::to_string(c.order));
    base::StartParams().SetActionParameter(c.variant);
    order = c.order;
    dialogs->clear();
    // Only variant 1 asks for the year, so an answer is queued for it alone.
    if (c.variant == 1) dialogs->queue_number(2026);
    int shown = 0;
    const auto pages = testsupport::RunReportPages(98, &shown);
    EXPECT_EQ(shown, 1) << dialogs->texts();
    ASSERT_EQ(pages.size(), c.pages) << ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(pages[0], "odchod do starobního důchodu")) << ::testing::PrintToString(pages);
    for (const char* text : c.present) EXPECT_TRUE(PageHas(pages[0], text)) << text << ::testing::PrintToString(pages);
    for (const char* text : c.absent) EXPECT_FALSE(PageHas(pages[0], text)) << text;
  }
  // No order chosen: the message, no report.
  base::StartParams().SetActionParameter(2);
  // Variant 2 does not ask for a year, so the missing order is the only thing that can stop this
  // run.
  order = 0;
  dialogs->clear();
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(98, &shown).empty());
  ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.text, "Sestava nebude vytvořena - nebylo vybráno třídění");
  // The year left unentered: nothing.
  base::StartParams().SetActionParameter(1);
  // A valid order is set again and no year is queued, so it is the missing year that ends the run.
  order = 1;
  dialogs->clear();
  EXPECT_TRUE(testsupport::RunReportPages(98, &shown).empty());
  EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace pel::reports::personnellists
