/*
 * Checks the overview of health insurance bases and premiums per insurer, report 76. The first
 * tests fill a view with employees and read single cells by their key, the next one renders the
 * layout from such a view, and the last two run the report by number with a scripted answer to its
 * choices. Printed lines are turned back into numbers by the two helpers at the top, so footers
 * can be compared with sums done by hand. The employer's premium is the rounded whole premium less
 * what was withheld from the employee.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/levybases/U_S_PrZP.h"
#include "reports/levybases/tests/levybases_fixture.h"
#include "reports/statistics/tests/statistics_run_fixture.h"

namespace {

using namespace pel;
using namespace pel::reports::levybases;
using pel::testsupport::recap::Person;

// The whole numbers among the cells of a rendered line (cells two spaces
// apart; a number may be grouped by single spaces or not).
std::vector<long long> HealthBaseOverviewNumbers(const std::string& line) {
  // Splits the line at double spaces, drops the single spaces inside a cell and keeps the cells
  // made of digits and minus signs alone. "Celkem :  0  1 350  2 700" gives 0, 1350 and 2700; a
  // cell with other characters is passed over.
  std::vector<long long> out;
  std::size_t at = 0;
  while (at < line.size()) {
    std::size_t gap = line.find("  ", at);
    // Without another double space the last cell runs to the end of the line.
    if (gap == std::string::npos) gap = line.size();
    std::string cell;
    for (char c : line.substr(at, gap - at))
      if (c != ' ') cell += c;
    if (!cell.empty() && cell.find_first_not_of("-0123456789") == std::string::npos) out.push_back(std::stoll(cell));
    // A gap may be wider than two spaces, so the next cell starts at the next character that is
    // not a space.
    at = line.find_first_not_of(' ', gap);
    if (at == std::string::npos) break;
  }
  return out;
}

// The figures of every line that begins with `prefix`, and with `next` the
// figures of the line after each such line too.
std::vector<std::vector<long long>> FiguresOfHealthBaseOverview(const std::vector<testsupport::ReportPage>& pages,
                                              const std::string& prefix, bool next = false) {
  // A matching line without figures still adds an empty entry, so the number of entries shows how
  // often the line was printed. The line taken by `next` need not begin with the prefix.
  std::vector<std::vector<long long>> out;
  const std::vector<std::string> lines = testsupport::recap::AllLines(pages);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].starts_with(prefix)) {
      out.push_back(HealthBaseOverviewNumbers(lines[i]));
      if (next && i + 1 < lines.size()) out.push_back(HealthBaseOverviewNumbers(lines[i + 1]));
    }
  return out;
}

class HealthBaseView : public testsupport::levybases::LevyPeriod {
 protected:
  // The job works on the view and is therefore released before it; the period goes last.
  void TearDown() override {
    job.reset();
    view.reset();
    LevyPeriod::TearDown();
  }
  // The month and year must be in place before the employees are filled in. Every call makes a new
  // view, so a loop over cases starts with row 0 again.
  PZPTTableIndexFilter& Build(const std::vector<Person>& people) {
    view = std::make_unique<PZPTTableIndexFilter>();
    view->Month = 3;
    view->Year = 2026;
    Fill(*view, people);
    return *view;
  }
  std::string At(int row, const char* key) { return Cell(*view, row, key); }
  std::unique_ptr<PZPTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};

// The base also serves as the gross income, so the two agree unless `more` brings other incomes
// in. The 300 is what the tests expect back as life insurance.
Person HealthBaseOverviewInsured(const char* insurer, std::int32_t base, std::int32_t withheld, const char* category = "0",
               std::vector<testsupport::recap::Value> more = {}) {
  Person p{1,
           {{"M_ZaklPojZdrav", base}, {"S_ZdrPoj", withheld}, {"M_HrubyPrijem", base}, {"KD_JePojisten", 1},
            {"M_ZdanCastM87M89", 300}},
           {{"Y65c", insurer}, {"Y23a", category}}};
  p.sheet.insert(p.sheet.end(), more.begin(), more.end());
  return p;
}

// The employee's part is the amount withheld, not one worked out again. For 20001 the whole
// premium is 2700.135, rounded to 2701, and less 900 it leaves the employer 1801. If 1350 was
// withheld, the employer's part falls to 1350.
TEST_F(HealthBaseView, PremiumOfTheEmployeeAndOfTheEmployer) {
  struct Case {
    std::int32_t base, withheld;
    const char* category;
    const char *employee, *employer, *total, *life;
  };
  for (const Case& c : {Case{20000, 900, "0", "900", "1800", "2700", "300"},
                        Case{20000, 1350, "0", "1350", "1350", "2700", "300"},
                        Case{20001, 900, "0", "900", "1801", "2701", "300"},
                        // Outside the premium (Y23a 5): the base only.
                        Case{20000, 900, "5", "0", "0", "0", "0"}}) {
    SCOPED_TRACE(std::to_string(c.base) + "/" + c.category);
    Build({HealthBaseOverviewInsured("111", c.base, c.withheld, c.category)});
    EXPECT_EQ(At(0, "_VymerZakl"), std::to_string(c.base));
    EXPECT_EQ(At(0, "_PojistPrac"), c.employee);
    EXPECT_EQ(At(0, "_PojistOrg"), c.employer);
    EXPECT_EQ(At(0, "_PojistCelk"), c.total);
    EXPECT_EQ(At(0, "_ZpPp"), c.life);
  }
}

// The income of the first employee is 10000 - 15000, which is below zero and shows as 0. For the
// second it is 10000 - 4000 + 100 = 6100.
TEST_F(HealthBaseView, IncomesLeftOutOfTheBaseAreNeverNegative) {
  Build({HealthBaseOverviewInsured("111", 10000, 450, "0", {{"M_PrijemSoubeh", 15000}}),
         HealthBaseOverviewInsured("111", 10000, 450, "0", {{"M_PrijemSoubeh", 4000}, {"M_PrispStravne", 100}})});
  EXPECT_EQ(At(0, "_NezapPrij"), "0");
  EXPECT_EQ(At(1, "_NezapPrij"), "6100");
}

TEST_F(HealthBaseView, PayersAndBasesRestartWithEveryRunOfAnInsurer) {
  // Not sorted by insurer: 111 comes back after 201 and starts again.
  Build({HealthBaseOverviewInsured("111", 10000, 450), HealthBaseOverviewInsured("111", 20000, 900), HealthBaseOverviewInsured("201", 5000, 225), HealthBaseOverviewInsured("111", 1000, 45)});
  struct Expect {
    int row;
    const char *payers, *insurer_base, *company_base;
  };
  // The company's base runs on through all rows: 30000 + 5000 + 1000 = 36000. The insurer's base
  // in the last row is 1000 and not 31000, so an insurer's sums are complete only if its rows
  // stand together.
  for (const Expect& x : {Expect{0, "1", "10000", "10000"}, Expect{1, "2", "30000", "30000"},
                          Expect{2, "1", "5000", "35000"}, Expect{3, "1", "1000", "36000"}}) {
    EXPECT_EQ(At(x.row, "_vnPocetPlatcuZP"), x.payers) << x.row;
    EXPECT_EQ(At(x.row, "_SumaPojVZ"), x.insurer_base) << x.row;
    EXPECT_EQ(At(x.row, "_CelkemVZ"), x.company_base) << x.row;
  }
}

TEST_F(HealthBaseView, ThePrintedFootersAndCompanyLine) {
  Build({HealthBaseOverviewInsured("111", 20000, 900), HealthBaseOverviewInsured("111", 20001, 900), HealthBaseOverviewInsured("201", 10000, 450)});
  job = printtemplates::TExtKovraSes::CreateWithFilter(BuildHealthBaseLayout, *view);
  job->SetOutputFile(period.data_dir() + "przp.pts");
  PrepareHealthBaseJob(*job, *view);
  const auto pages = testsupport::recap::RenderRowLines(*job);
  ASSERT_FALSE(pages.empty());
  const std::string all = testsupport::levybases::Joined(pages);
  // The heading and the footer of an insurer share their prefix, so each insurer gives two
  // entries, first the code alone and then the figures.
  const auto line = [&pages](const std::string& prefix) { return FiguresOfHealthBaseOverview(pages, prefix); };
  // The insurer's heading, then its footer: code, gross income, car, raise,
  // left out (outside the sickness insurance, Y999b 0, the whole income),
  // minimum wage, base, employee's and employer's premium.
  EXPECT_EQ(line("Zdravotní pojišťovna :  "),
            (std::vector<std::vector<long long>>{{111},
                                                 {111, 40001, 0, 0, 40001, 0, 40001, 1800, 3601},
                                                 {201},
                                                 {201, 10000, 0, 0, 10000, 0, 10000, 450, 900}}))
      << all;
  EXPECT_EQ(line("Celkem za organ"), (std::vector<std::vector<long long>>{{50001, 0, 0, 50001, 0, 50001, 2250, 4501}}))
      << all;
  // Per insurer the payers, 300 of life insurance for each of them, and the whole premium: 1800 +
  // 3601 = 5401 and 450 + 900 = 1350.
  EXPECT_EQ(line("Počet plátců"), (std::vector<std::vector<long long>>{{2, 600, 5401}, {1, 300, 1350}})) << all;
  for (const char* text : {"Přehled o vyměřovacích základech a pojistném na zdravotní pojištění",
                           "Vysvětlivky :", "Celková částka odvodu pojistného je za každou pojišťovnu",
                           "- kal. dny důležitých os. překážek v práci ( par.191 ZP )",
                           "- příjmy nezapočitatelné do vyměř. základu podle par.3 odst.1 zák.592/92 Sb."})
    EXPECT_NE(all.find(text), std::string::npos) << text << all;
}

class HealthBaseRun : public testsupport::statistics::StatisticsRun {};

// The first choice is the sorting, answered with 4, which leads to a second one for the insurer.
// That one is answered with 0, and the report must then print all insurers instead of none.
TEST_F(HealthBaseRun, LineFourClosedWithoutAnInsurerPrintsThemAll) {
  Sheets(3,
         {{1, {{"M_ZaklPojZdrav", 20000}, {"KD_JePojisten", 1}, {"S_ZdrPoj", 900}}},
          {1, {{"M_ZaklPojZdrav", 10000}, {"KD_JePojisten", 1}, {"S_ZdrPoj", 450}}}},
         3, 3);
  std::vector<std::string> captions;
  (void)reports::SetSortChooser([&captions](const std::vector<std::string>&, const std::string& caption,
                                            const std::string&) {
    // The caption is stored before the answer is chosen, because the size of the list tells which
    // question this is.
    captions.push_back(caption);
    return captions.size() == 1 ? 4 : 0;
  });
  int shown = 0;
  const auto pages = testsupport::recap::RunReportRowLines(76, &shown);
  EXPECT_EQ(shown, 1) << dialogs->texts();
  EXPECT_EQ(captions, (std::vector<std::string>{"Vyberte třídění ... :", "Vyberte zdr. pojišťovnu ... :"}));
  const std::string all = testsupport::levybases::Joined(pages);
  // The sheets hold no gross income, so the columns before the base are zero. The premiums are 900
  // + 450 and 1800 + 900.
  EXPECT_NE(all.find("Celkem za organizaci :  0  0  0  0  0  30000  1 350  2 700"), std::string::npos) << all;
  EXPECT_NE(all.find("4 050"), std::string::npos) << all;
}

TEST_F(HealthBaseRun, FootersSumTheirInsurersRowsAndTheReportEndAllRows) {
  // Two employees of each insurer with different figures, the second
  // insurer's first in the file: a footer shows its own insurer's sums
  // (neither the last row's figures nor the sums since the report began),
  // the report end those of every row.
  const auto of = [](std::uint8_t insurer) {
    return [insurer](samples::RunEmployee& e) { e.health_insurer = insurer; };
  };
  // Gross income and base differ here, so a footer that mixed up the two columns would be noticed.
  const auto sheet = [](std::int32_t base, std::int32_t withheld, std::int32_t gross, std::int32_t life) {
    return std::vector<testsupport::recap::Value>{{"M_ZaklPojZdrav", base},
                                                  {"S_ZdrPoj", withheld},
                                                  {"M_HrubyPrijem", gross},
                                                  {"M_ZdanCastM87M89", life},
                                                  {"KD_JePojisten", 1}};
  };
  // The last row of each insurer has no life insurance and smaller amounts than the first. A
  // footer that took the last row would show 10500 and not 31500 as the gross income of 111.
  Sheets(3,
         {{1, sheet(5000, 225, 5000, 100), {}, of(201)},
          {1, sheet(20000, 900, 21000, 300), {}, of(111)},
          {1, sheet(3000, 135, 3200, 0), {}, of(201)},
          {1, sheet(10000, 450, 10500, 0), {}, of(111)}},
         3, 3);
  (void)reports::SetSortChooser([](const std::vector<std::string>&, const std::string&, const std::string&) {
    return 1;  // by insurer, then name
  });
  int shown = 0;
  const auto pages = testsupport::recap::RunReportRowLines(76, &shown);
  EXPECT_EQ(shown, 1) << dialogs->texts();
  const std::string all = testsupport::levybases::Joined(pages);
  // Code, gross income, car, raise, left out (the whole income), minimum
  // wage, the insurer's base, employee's and employer's premium.
  EXPECT_EQ(FiguresOfHealthBaseOverview(pages, "Zdravotní pojišťovna :  "),
            (std::vector<std::vector<long long>>{{111},
                                                 {111, 31500, 0, 0, 31500, 0, 30000, 1350, 2700},
                                                 {201},
                                                 {201, 8200, 0, 0, 8200, 0, 8000, 360, 720}}))
      << all;
  // Payers, life and pension insurance, the whole premium.
  EXPECT_EQ(FiguresOfHealthBaseOverview(pages, "Počet plátců"), (std::vector<std::vector<long long>>{{2, 300, 4050}, {2, 100, 1080}}))
      << all;
  // The employee's and the employer's part together: 1350 + 2700 and 360 + 720.
  EXPECT_EQ(FiguresOfHealthBaseOverview(pages, "Celkem pojistné  :"), (std::vector<std::vector<long long>>{{4050}, {1080}})) << all;
  // The company line goes on in a second line, which `next` fetches: life insurance 300 + 100 and
  // the whole premium 4050 + 1080 = 5130.
  EXPECT_EQ(FiguresOfHealthBaseOverview(pages, "Celkem za organizaci :", true),
            (std::vector<std::vector<long long>>{{39700, 0, 0, 39700, 0, 38000, 1710, 3420}, {400, 5130}}))
      << all;
}

}  // namespace
