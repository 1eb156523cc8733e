// Report 60, the paid wages overview: the ten values of a month's payroll
// sheet, who is listed, the running sums by group (which also take in the
// employees not listed) and the rendered groups and totals.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "reports/wages/U_S_Vyp.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;
using pel::testsupport::recap::Person;
using pel::testsupport::recap::Value;

// A span of one month is titled "za měsíc" with that month, a longer one "za období" with both
// ends, and months take two digits. Sorting by name wins over by_cost_centre, which is also set in
// the third case.
TEST(PaidWagesOverviewTexts, TitleAndSortNumbers) {
  struct Case {
    bool by_name, by_cost_centre;
    int first, last;
    const char* title;
  };
  for (const Case& c :
       {Case{false, true, 3, 5, "Přehled vyplacených mezd zaměstnanců dle středisek za období  03 - 05/2026"},
        Case{false, false, 3, 3, "Přehled vyplacených mezd zaměstnanců dle místa výplaty za měsíc  03/2026"},
        Case{true, true, 1, 12, "Přehled vyplacených mezd zaměstnanců Příjmení a jména za období  01 - 12/2026"}})
    EXPECT_EQ(reports::PaidWagesTitle(c.by_name, c.by_cost_centre, c.first, c.last, 2026), c.title);
  const int sorts[] = {0, 7, 2, 12, 11, 5, 0};
  for (int line = 0; line <= 6; ++line) EXPECT_EQ(reports::PaidWagesSortNumber(line), sorts[line]) << line;
}

class PaidWagesOverview : public testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  // Starts from a new view each time, so ByCostCentre and ByName have to be set after this call.
  // Without months given, the report covers month 3 alone.
  reports::VyplMzdTTableIndexFilter& Build(const std::vector<Person>& people, int first = 3, int last = 3) {
    view = std::make_unique<reports::VyplMzdTTableIndexFilter>();
    Fill(*view, people);
    view->FirstMonth = first;
    view->LastMonth = last;
    return *view;
  }
  master::Type_Kmen_obj& Employee(int i) { return *view->EOLKmen->RecordAt(i, -1); }
  // The rows the report would print, each as its cells.
  std::vector<std::vector<std::string>> Rows() {
    // A new job is made on each call, so flags changed on the view since the last call take
    // effect. Preparing returns the number of printed rows, which is below the number of employees
    // when some are not listed.
    job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPaidWagesLayout, *view);
    job->SetOutputFile(period.data_dir() + "vyp.pts");
    const int count = reports::PreparePaidWagesJob(*job, *view, 2026);
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < count; ++r) {
      std::vector<std::string> cells;
      for (int c = 0; c < job->RowTable()->ColumnCount(); ++c) {
        // Leading blanks are dropped so that expectations can be bare numbers; blanks inside or
        // after the text stay.
        std::string t = job->RowTable()->GetCellText(r, c);
        while (!t.empty() && t.front() == ' ') t.erase(0, 1);
        cells.push_back(t);
      }
      rows.push_back(cells);
    }
    return rows;
  }
  std::unique_ptr<reports::VyplMzdTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};

TEST_F(PaidWagesOverview, TheTenValuesOfAMonth) {
  Build({{1,
          {{"M_MesMzd", 20000}, {"M_Stipendia", 1000}, {"M_OdmenaStatSoubeh", 500},   // gross
           {"M_PrispStravne", 400}, {"M_OdmenaUcnu", 250}, {"M_NahrSkody", 50},        // untaxed items
           {"M_NahradySoubeh", 100},                                                   // untaxed too
           {"M_NahrNPVZakVysi", 2000}, {"M_OstPrijemSoubEH", 30},                      // sick pay
           {"M_DanBonus", 300}, {"M_OpravaDanBon", -100},                              // tax bonus
           {"S_DanZeMzdy", 3000}, {"S_Srz48", 100}, {"S_VratkaDane", -50},             // tax
           {"S_SocPoj", 1400}, {"S_ZdrPoj", 900},
           {"M_DIP", 777}, {"M_ZdanPrijem", 888}, {"M_MesMzd", 5, 4}}}});              // none of them
  const reports::TPaidWageValues v = reports::PaidWageMonthValues(Employee(0), 3);
  // In order: gross, two values that stay 0 here, tax, social, health, untaxed, sick pay, bonus,
  // net. Gross is 20000 + 1000 + 500, tax 3000 + 100 - 50, bonus 300 - 100. Net takes tax and
  // insurance from the gross and adds the rest: 21500 - 3050 - 1400 - 900 + 800 + 2030 + 200 =
  // 19180.
  const reports::TPaidWageValues expected = {21500, 0, 0, 3050, 1400, 900, 800, 2030, 200, 19180};
  EXPECT_EQ(v, expected);
  EXPECT_EQ(reports::PaidWageMonthValues(Employee(0), 4)[0], 5);
}

TEST_F(PaidWagesOverview, WhoIsLoaded) {
  // Concurrent employment in month 3, not in month 4.
  Build({{1, {{"KD_Soubeh", 31, 3}, {"KD_Soubeh", 0, 4}}}});
  master::Type_Kmen_obj& e = Employee(0);
  e.m().set_i32(master::kmen::MZLPOSPRVNINENULMES, 1);
  // One month of the span without concurrent employment is enough: 3 to 3 is refused, 3 to 4
  // passes because of month 4.
  EXPECT_FALSE(reports::AcceptPaidWagesEmployee(e, 3, 3));
  EXPECT_TRUE(reports::AcceptPaidWagesEmployee(e, 3, 4));
  EXPECT_TRUE(reports::AcceptPaidWagesEmployee(e, 4, 4));
  e.m().set_i32(master::kmen::MZLPOSPRVNINENULMES, 0);
  EXPECT_FALSE(reports::AcceptPaidWagesEmployee(e, 3, 4));  // no payroll sheet
  // Set back to 1, so the refusal below can come from the load marker alone.
  e.m().set_i32(master::kmen::MZLPOSPRVNINENULMES, 1);
  (void)e.SetLoadMarker(1);
  EXPECT_FALSE(reports::AcceptPaidWagesEmployee(e, 3, 4));
}

// Department 1: a listed employee, one whose net is 0 (not listed, but in
// the sums), a listed one; department 2: one not listed, one listed.
const std::vector<Person> kPaidWagesPeople = {
    {1, {{"M_MesMzd", 10000}, {"S_DanZeMzdy", 1000}, {"M_MesMzd", 1, 4}, {"M_MesMzd", 99, 5}}},
    {1, {{"M_MesMzd", 2000}, {"S_SocPoj", 2000}}},
    {1, {{"M_MesMzd", 5000}}},
    {2, {{"M_MesMzd", 300}, {"S_ZdrPoj", 300}}},
    {2, {{"M_MesMzd", 700}}},
};
// Cells: 0 group text, 1 Y1b, 3 Y1a, 5.. the values, 15.. the group's, 25.. the organisation's.
constexpr int kGross = 5, kTax = 8, kSocial = 9, kHealth = 10, kNet = 14, kGroup = 10, kPaidWagesTotal = 20;

// Five employees are summed and three printed. The span is months 3 to 4, so the first has 10000 +
// 1 and the 99 of month 5 stays out. Row 1 shows 5000 of its own but a group gross of 10001 + 2000
// + 5000 = 17001. Department 2 starts with the unlisted 300, giving 300 + 700 = 1000, while the
// organisation reaches 18001.
TEST_F(PaidWagesOverview, RunningSumsTakeInTheEmployeesNotListed) {
  Build(kPaidWagesPeople, 3, 4);
  view->ByCostCentre = true;
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  struct Expect {
    const char *gross, *group_gross, *group_tax, *group_social, *group_health, *group_net, *total_gross, *total_net;
  };
  const Expect expected[] = {{"10001", "10001", "1000", "0", "0", "9001", "10001", "9001"},
                             // the employee between them is not printed, but counted
                             {"5000", "17001", "1000", "2000", "0", "14001", "17001", "14001"},
                             // the group restarts at the unlisted employee of department 2
                             {"700", "1000", "0", "0", "300", "700", "18001", "14701"}};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE(r);
    const auto& row = rows[r];
    const Expect& x = expected[r];
    EXPECT_EQ(row[kGross], x.gross);
    // The ten values repeat in blocks ten cells apart: gross is cell 5 for the employee, 15 for
    // the group and 25 for the organisation.
    EXPECT_EQ(row[kGross + kGroup], x.group_gross);
    EXPECT_EQ(row[kTax + kGroup], x.group_tax);
    EXPECT_EQ(row[kSocial + kGroup], x.group_social);
    EXPECT_EQ(row[kHealth + kGroup], x.group_health);
    EXPECT_EQ(row[kNet + kGroup], x.group_net);
    EXPECT_EQ(row[kGross + kPaidWagesTotal], x.total_gross);
    EXPECT_EQ(row[kNet + kPaidWagesTotal], x.total_net);
    EXPECT_EQ(row.back(), "0");
  }
  EXPECT_EQ(rows[0][1], "1");
  EXPECT_EQ(rows[2][0], "2");  // no department list: the number alone
  // Sorted by name: one group, the sums never restart.
  view->ByName = true;
  // In the last row the group's sums therefore equal the organisation's, 18001 gross and 14701
  // net.
  const auto one_group = Rows();
  ASSERT_EQ(one_group.size(), 3u);
  EXPECT_EQ(one_group[2][kGross + kGroup], "18001");
  EXPECT_EQ(one_group[2][kNet + kGroup], "14701");
}

std::vector<std::string> PaidWagesLines(const std::vector<testsupport::ReportPage>& pages) {
  std::vector<std::string> lines;
  for (const auto& p : pages) lines.insert(lines.end(), p.begin(), p.end());
  return lines;
}
// The whole numbers of a line, left to right.
std::vector<long long> PaidWagesNumbers(const std::string& line) {
  std::vector<long long> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) {
    // A word counts only if it consists of digits and minus signs, so captions, names and 05/2026
    // drop out, and so does a lone dash. Figures must be printed without blanks between the
    // thousands, or 15 000 would read as two numbers.
    if (w.empty() || w.find_first_not_of("-0123456789") != std::string::npos || w == "-") continue;
    out.push_back(std::stoll(w));
  }
  return out;
}

TEST_F(PaidWagesOverview, PrintedGroupsAndTotals) {
  // Only listed employees, so every footer equals its printed rows.
  Build({{1, {{"M_MesMzd", 10000}, {"S_DanZeMzdy", 1000}}},
         {1, {{"M_MesMzd", 5000}, {"M_DanBonus", 200}}},
         {2, {{"M_MesMzd", 700}, {"S_ZdrPoj", 70}}}},
        3, 5);
  view->ByCostCentre = true;
  job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPaidWagesLayout, *view);
  job->SetOutputFile(period.data_dir() + "vyp.pts");
  ASSERT_EQ(reports::PreparePaidWagesJob(*job, *view, 2026), 3);
  // The elements as the engine placed them, a line per row.
  const auto pages = testsupport::recap::RenderRowLines(*job);
  // Two departments share one page here; a page per group needs option 14, tested further down.
  ASSERT_EQ(pages.size(), 1u);
  const std::string all = ::testing::PrintToString(pages);
  for (const char* text : {"Přehled vyplacených mezd zaměstnanců dle středisek za období  03 - 05/2026",
                           "Zkušební firma s.r.o.", "Příjmení a jméno", "Hrubá", "Čistý", "při PN", "Celkem za středisko :", "Organizace celkem", "Zaměstnanec 3"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << all;
  std::vector<std::vector<long long>> footers;
  std::vector<long long> end;
  for (const std::string& line : PaidWagesLines(pages)) {
    if (line.find("Celkem za středisko") != std::string::npos) footers.push_back(PaidWagesNumbers(line));
    if (line.find("Organizace celkem") != std::string::npos) end = PaidWagesNumbers(line);
  }
  // The department, then gross, tax, social, health, untaxed, sick pay, bonus, net.
  ASSERT_EQ(footers.size(), 2u) << all;
  // Net is 15000 - 1000 + 200 = 14200, as the bonus is paid on top of the wage. The second and
  // third of the ten values are not printed, so eight figures follow the department number.
  EXPECT_EQ(footers[0], (std::vector<long long>{1, 15000, 1000, 0, 0, 0, 0, 200, 14200})) << all;
  EXPECT_EQ(footers[1], (std::vector<long long>{2, 700, 0, 0, 70, 0, 0, 0, 630})) << all;
  // The organisation's line has no group number in front and adds up the two footers: 14200 + 630
  // = 14830.
  EXPECT_EQ(end, (std::vector<long long>{15700, 1000, 0, 70, 0, 0, 200, 14830})) << all;
}

using PaidWagesOverviewRun = pel::testsupport::statistics::StatisticsRun;

TEST_F(PaidWagesOverviewRun, WithoutASortOrNobodyPaidNoReport) {
  // This test sets no sort chooser before the first run and expects the message for no sort
  // chosen.
  Start(3);
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(60, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_NE(dialogs->texts().find("Sestava nebude vytvořena - nebylo vybráno třídění"), std::string::npos)
      << dialogs->texts();
  (void)reports::SetSortChooser([](const std::vector<std::string>& lines, const std::string&, const std::string&) {
    EXPECT_EQ(lines.size(), 5u);
    return 1;
  });
  // The second run gets past the sort question and ends because no employee qualifies, with a
  // message of its own.
  EXPECT_TRUE(testsupport::RunReportPages(60, &shown).empty());
  EXPECT_NE(dialogs->texts().find("Sestavě nevyhovuje ani jeden zaměstnanec"), std::string::npos) << dialogs->texts();
}

}  // namespace

namespace {

// Option 14 puts each group on a page of its own; sorted by name there is
// one group, so one page.
TEST_F(PaidWagesOverview, APagePerGroupWhenTheCompanyAsks) {
  params::TParam& p = params::CompanyParams();
  ASSERT_TRUE(p.SetItemByKey("PL114", "A"));
  // Confirms that the value set by key is what the option table reads as option 14; otherwise the
  // page counts below would say nothing about it.
  ASSERT_TRUE(p.GetOptionTableFlag(14));
  struct Case {
    bool by_name;
    std::size_t pages;
  };
  for (const Case& c : {Case{false, 2}, Case{true, 1}}) {
    SCOPED_TRACE(c.by_name);
    // Build replaces the view, so a job left from the previous case has to be released first.
    job.reset();
    Build({{1, {{"M_MesMzd", 10000}}}, {2, {{"M_MesMzd", 700}}}});
    view->ByCostCentre = true;
    view->ByName = c.by_name;
    job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPaidWagesLayout, *view);
    job->SetOutputFile(period.data_dir() + "vyp.pts");
    ASSERT_EQ(reports::PreparePaidWagesJob(*job, *view, 2026), 2);
    const auto pages = testsupport::recap::RenderRowLines(*job);
    EXPECT_EQ(pages.size(), c.pages) << ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(pages.back(), "Organizace celkem"));
  }
}

}  // namespace
