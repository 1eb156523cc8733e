#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportUnits.h"
#include "reports/insurance/U_S_Odvo.h"
#include "reports/recap/tests/recap_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::testsupport::ReportPage;
using pel::testsupport::recap::Person;
using pel::testsupport::recap::TrailingFigures;
using pel::testsupport::recap::Value;

class LeviesFromStartOfYear : public pel::testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    job.reset();
    view.reset();
    (void)pel::reports::SetReportMonthRangeAsker({});
    pel::reportengine::dispatch::ClearReportUnits();
    RecapPeriod::TearDown();
  }

  pel::reports::OdvodTTableIndexFilter& Build(const std::vector<Person>& people, int from, int to,
                                               int p315 = 0, double rate = 4.2) {
    view = std::make_unique<pel::reports::OdvodTTableIndexFilter>();
    Fill(*view, people);
    view->BuildLevyTable(from, to, 2026, p315, rate, -1);
    return *view;
  }

  std::vector<ReportPage> Render(bool show_bases = true) {
    job = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::BuildLeviesFromStartOfYearLayout, *view);
    job->SetOutputFile(period.data_dir() + "odvody_rok.pts");
    pel::reports::PrepareLeviesFromStartOfYearJob(*job, *view, show_bases);
    return pel::testsupport::RenderReportPages(*job);
  }

  std::int32_t Cell(int line, int position) {
    return view->Lines[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(position - 1)];
  }

  std::unique_ptr<pel::reports::OdvodTTableIndexFilter> view;
  std::unique_ptr<pel::printtemplates::TExtKovraSes> job;
};

// The first line whose text (leading blanks aside) is `start` and what
// follows a blank: a month's "01." and not the date printed on the first
// of a month, "01.01.2027".
std::string LevyYearLineStartingWith(const ReportPage& page, const std::string& start) {
  for (const auto& line : page) {
    const auto at = line.find_first_not_of(' ');
    if (at != std::string::npos && line.compare(at, start.size(), start) == 0 &&
        (at + start.size() == line.size() || line[at + start.size()] == ' '))
      return line;
  }
  return {};
}

}  // namespace

// The employer's health insurance of each employee-month: the base at
// 13.5 % plus 0.499, rounded, less the employee's share; a concurrent
// employment's month adds its gross income and social insurance but no
// health insurance and no taxes.
TEST_F(LeviesFromStartOfYear, HealthSharesAndConcurrentEmployment) {
  Build({{1, {{"M_ZaklPojZdrav", 10000, 1}, {"S_ZdrPoj", 450, 1}, {"M_HrubyPrijem", 10000, 1},
              {"S_DanZeMzdy", 1000, 1}, {"M_DanBonus", 200, 1}, {"S_SocPoj", 710, 1}}},
         {1, {{"KD_Soubeh", 1, 1}, {"M_HrubyPrijem", 3000, 1}, {"S_SocPoj", 213, 1}, {"M_ZaklPojZdrav", 3000, 1},
              {"S_ZdrPoj", 135, 1}, {"S_DanZeMzdy", 450, 1}}},
         // 10 001 * 0.135 = 1350.135: a fraction rounds up
         {2, {{"M_ZaklPojZdrav", 10001, 2}, {"S_ZdrPoj", 450, 2}}}},
        1, 2);
  struct Case {
    int line, position;
    std::int32_t value;
  };
  const Case cases[] = {{1, 1, 13000}, {3, 1, 923}, {5, 1, 900}, {6, 1, 450}, {7, 1, 1350}, {8, 1, 1000},
                        {10, 1, 200},  {13, 1, 800}, {12, 1, 923 + 450 + 1000 - 200},
                        {15, 1, 10000}, {5, 2, 901}, {7, 2, 1351}};
  for (const Case& c : cases) EXPECT_EQ(Cell(c.line, c.position), c.value) << c.line << "/" << c.position;
  EXPECT_EQ(view->Sums[4], 1801);

  const auto pages = Render();
  ASSERT_EQ(pages.size(), 1u);
  const auto january = TrailingFigures(LevyYearLineStartingWith(pages[0], "01."));
  ASSERT_FALSE(january.empty()) << ::testing::PrintToString(pages);
  EXPECT_EQ(january.front(), 13000);
  // employer's health insurance, employee's, total among the cells
  EXPECT_NE(LevyYearLineStartingWith(pages[0], "01.").find("  900  "), std::string::npos) << LevyYearLineStartingWith(pages[0], "01.");
  EXPECT_NE(LevyYearLineStartingWith(pages[0], "02.").find("  901  "), std::string::npos) << LevyYearLineStartingWith(pages[0], "02.");
  EXPECT_TRUE(LevyYearLineStartingWith(pages[0], "03.").empty());
  EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "Odvody sociálního pojištění, zdravotního pojištění a daní za rok 2026"));
}

// The quarters' liability insurance: a premium below 101 becomes 100, a
// quarter without base adds nothing, and the total is printed only once
// the range reaches June.
TEST_F(LeviesFromStartOfYear, LiabilityInsurancePremiumsOfTheQuarters) {
  const std::vector<Person> people = {
      {1, {{"M_ZaklSPSkutecny", 19000, 2}, {"M_ZaklSPSkutecny", 30000, 6}, {"M_ZaklSPSkutecny", 1000, 3}}},
      // an activity whose base does not count
      {1, {{"KD_DruhCinnosti", 4, 3}, {"M_ZaklSPSkutecny", 50000, 3}}},
  };
  struct Case {
    int to;
    std::array<std::int32_t, 4> premiums;
    const char* total;
  };
  // Q1: 20 000 at 4.2 per mille = 84 -> 100; Q2: 30 000 -> 126.
  const Case cases[] = {{5, {100, 0, 0, 0}, ""}, {6, {100, 126, 0, 0}, "Celkem:   226"}, {2, {0, 0, 0, 0}, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    Build(people, 1, c.to);
    EXPECT_EQ(view->QuarterPremiums, c.premiums);
    const auto pages = Render();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pel::testsupport::PageHas(pages[0], "  I.Q:    100"), c.premiums[0] > 0);
    EXPECT_EQ(pel::testsupport::PageHas(pages[0], " II.Q:    126"), c.premiums[1] > 0);
    if (*c.total) EXPECT_TRUE(pel::testsupport::PageHas(pages[0], c.total)) << ::testing::PrintToString(pages);
    else EXPECT_FALSE(pel::testsupport::PageHas(pages[0], "Celkem:   "));
    job.reset();
  }
}

// The social levy's bases: the rescue-service base takes all, the
// high-risk part is split off, the discount moves a base to its own rate;
// with "P315" 2 half the compensation comes off the employer's side.
TEST_F(LeviesFromStartOfYear, SocialBasesAndTheCompensationRefund) {
  const std::vector<Person> people = {
      {1, {{"KD_JePojisten", 1, 1}, {"M_ZaklPojSoc", 30000, 1}, {"M_NahrNPVZakVysi", 1001, 1}}},
      {1, {{"KD_JePojisten", 4, 1}, {"M_ZaklPojSoc", 20000, 1}, {"M_VZSocPojRizikoveZam", 5000, 1}}},
      {1, {{"KD_JePojisten", 0, 1}, {"M_ZaklPojSoc", 9000, 1}}},
  };
  Build(people, 1, 1, 0);
  const std::int32_t levy = Cell(2, 1);
  EXPECT_EQ(Cell(16, 1), 50000);  // the uninsured base does not count
  EXPECT_EQ(Cell(14, 1), 0);
  EXPECT_EQ(Cell(4, 1), levy);
  EXPECT_GT(levy, 0);
  Build(people, 1, 1, 2);
  EXPECT_EQ(Cell(2, 1), levy);
  EXPECT_EQ(Cell(14, 1), 1001);
  // 1001 / 2 rounds half away from zero to 501
  EXPECT_EQ(Cell(4, 1), levy - 501);
  EXPECT_EQ(Cell(11, 1), levy - 501);
}

// Through the dispatcher: no wage-list file, a cancelled range, and the
// last month before the computation, which is left out with a warning.
TEST_F(LeviesFromStartOfYear, RunByNumberChecksTheFileTheRangeAndTheState) {
  pel::reports::RegisterReportUnits();
  const std::string path = period.company().params().GetWageListFilePath(false);
  std::remove(path.c_str());
  int shown = 0;
  dialogs->clear();
  EXPECT_TRUE(pel::testsupport::RunReportPages(83, &shown).empty());
  EXPECT_TRUE(dialogs->saw("Neexistuje soubor mzdových listů. Sestava nebude vytvořena.")) << dialogs->texts();

  Fill(*std::make_unique<pel::reports::OdvodTTableIndexFilter>(), {{1, {{"M_HrubyPrijem", 100, 1}}}});
  int asked = 0;
  (void)pel::reports::SetReportMonthRangeAsker([&asked](int current, int& from, int& to) {
    ++asked;
    EXPECT_EQ(current, 3);
    from = 1;
    to = 3;
    return asked > 1;  // the first time cancelled
  });
  dialogs->clear();
  EXPECT_TRUE(pel::testsupport::RunReportPages(83, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();

  dialogs->clear();
  (void)pel::testsupport::RunReportPages(83, &shown);
  EXPECT_TRUE(dialogs->saw("Mzdy jsou ve stavu před výpočtem. Nebude zpracován poslední měsíc!")) << dialogs->texts();
}

// The tax refunds of the range, the settlement's and the one of section 46
// together, read by the report's key: months outside the range and other
// keys of the same start do not count.
TEST_F(LeviesFromStartOfYear, TheRefundsOfTheRangeByTheirKey) {
  const std::vector<Person> people = {
      {1, {{"S_VratkaDane", 300, 1}, {"S_Srz46", 50, 2}, {"S_VratkaDane", 1000, 3}}},
      {2, {{"S_Srz46", 7, 1}, {"M_HrubyPrijem", 10000, 1}}},
  };
  struct Case {
    int from, to;
    std::int32_t refunds;
  };
  const Case cases[] = {{1, 2, 357}, {1, 3, 1357}, {2, 2, 50}, {4, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << "-" << c.to);
    auto& v = Build(people, c.from, c.to);
    double value = -1;
    std::string text;
    ASSERT_TRUE(v.GetRowItemByKey(0, "_Vratka", 0, value, text));
    EXPECT_EQ(value, c.refunds);
    EXPECT_EQ(text, std::to_string(c.refunds));
    EXPECT_EQ(v.Refunds, c.refunds);
  }
  auto& v = Build(people, 1, 2);
  double value = -1;
  std::string text;
  (void)v.GetRowItemByKey(0, "_VratkaX", 0, value, text);
  EXPECT_NE(text, "357");
}
