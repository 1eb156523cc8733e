/*
 * Checks the recapitulation of the other deductions from both ends: the rules for hidden items,
 * listed employees and captions are called directly, while titles, rows and totals are read back
 * from a laid-out report. For the latter, Render writes the people's wage sheets, loads them into
 * a view and runs a job over it, and the tests pick figures out of the resulting lines of text.
 * Those lines have their cells two spaces apart, which the string matches below rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/recap/WageRecap.h"
#include "reports/recap/U_S_SoRVL.h"
#include "reports/recap/tests/recap_fixture.h"

namespace {

using namespace pel;
using testsupport::recap::Person;
using testsupport::recap::TrailingFigures;
using testsupport::recap::Value;

class OtherDeductionsRecap : public testsupport::recap::RecapPeriod {
 protected:
  // The job goes before the view it was created over, and the base period last. The caption
  // procedure is set through a free function, not on the fixture, so one installed by a test would
  // otherwise still be in place for the next.
  void TearDown() override {
    job.reset();
    view.reset();
    (void)reports::SetDeductionCaptionProc({});
    RecapPeriod::TearDown();
  }

  // A deduction kind with its name and abbreviation.
  struct Kind {
    int kind;
    std::string name, abbreviation;
  };

  // The view's months, variant and year are set before the job is prepared from it. Values in
  // people count for month 3 unless they name another, which matches the default range. The list
  // of deduction kinds is created even when kinds is empty.
  std::vector<testsupport::ReportPage> Render(const std::vector<Person>& people, int from = 3, int to = 3,
                                              int variant = 0, const std::vector<Kind>& kinds = {}) {
    view = std::make_unique<reports::SoRVLTTableIndexFilter>();
    view->FromMonth = from;
    view->ToMonth = to;
    view->Variant = variant;
    view->Year = 2026;
    Fill(*view, people);
    view->EOLUcSraz = std::make_unique<payrolldata::TExtObjectListUcSraz>(nullptr, 0);
    for (const Kind& k : kinds) {
      payrolldata::TWVetaUcSraz record{};
      // The kind's number is the record's first byte, so it has to fit in 0 to 255.
      record[0] = static_cast<std::uint8_t>(k.kind);
      auto r = std::make_unique<payrolldata::Type_UcSraz_obj>(nullptr, record, "");
      EXPECT_TRUE(r->SetItemByKey("NazSr", k.name));
      EXPECT_TRUE(r->SetItemByKey("ZkrSr", k.abbreviation));
      view->EOLUcSraz->Add(std::move(r));
    }
    job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildOtherDeductionsRecapLayout, *view);
    job->SetOutputFile(period.data_dir() + "sorvl.pts");
    reports::PrepareOtherDeductionsJob(*job, *view);
    return testsupport::recap::RenderRowLines(*job);
  }

  // Declared before the job so that, even without TearDown, the job is destroyed first.
  std::unique_ptr<reports::SoRVLTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};

TEST_F(OtherDeductionsRecap, PrintedDeductionsByVariantCode) {
  struct Case {
    int variant;
    int printed;
    std::vector<int> shown, hidden;
  };
  // The two codes differ in four of the listed items: 70 hides 9, 31 and 32 and shows 46, hence 55
  // - 3 + 1 = 53.
  const Case cases[] = {
      {0, 55, {9, 10, 12, 16, 28, 30, 31, 32, 45, 47, 59, 73, 75, 90}, {1, 8, 11, 15, 17, 27, 29, 46, 48, 58, 74}},
      {70, 53, {10, 12, 16, 28, 30, 33, 46, 47, 59, 75, 90}, {9, 31, 32, 1, 11, 29, 48, 58, 74}},
  };
  for (const Case& c : cases) {
    int printed = 0;
    for (int i = 1; i <= reports::kOtherDeductionCount; ++i) printed += reports::IsDeductionItemHidden(i, c.variant) ? 0 : 1;
    EXPECT_EQ(printed, c.printed) << c.variant;
    for (int i : c.shown) EXPECT_FALSE(reports::IsDeductionItemHidden(i, c.variant)) << c.variant << "/" << i;
    for (int i : c.hidden) EXPECT_TRUE(reports::IsDeductionItemHidden(i, c.variant)) << c.variant << "/" << i;
  }
}

// The filter is asked about month 3 alone, so the deduction of 150 stored in month 2 does not get
// its employee listed. Each case refills a new view with just one person.
TEST_F(OtherDeductionsRecap, WhoIsListed) {
  struct Case {
    const char* what;
    Person person;
    bool listed;
  };
  const Case cases[] = {
      {"nothing in the month", {1, {{"S_Srz60", 150, 2}}}, false},
      {"a wage item", {1, {{"M_MesMzd", 1000}}}, true},
      {"injury", {1, {{"KD_UrazPrac", 3}}}, true},
      {"maternity leave", {1, {}, {{"Y10d", "3"}}}, true},
      // A numbered deduction alone still belongs in the totals.
      {"only a numbered deduction", {1, {{"S_Srz60", 150}}}, true},
  };
  for (const Case& c : cases) {
    view = std::make_unique<reports::SoRVLTTableIndexFilter>();
    Fill(*view, {c.person});
    EXPECT_EQ(reports::OtherDeductionsRowFilter(*view->EOLKmen->RecordAt(0, -1), 3, 3), c.listed) << c.what;
  }
}

// The number is padded on the right to three characters after the S: 9 gives "S9  " and 10 gives
// "S10 ". An empty text leaves the padded number alone.
TEST_F(OtherDeductionsRecap, CaptionsAreTheNumberInThreeCharactersAndTheDeductionsText) {
  (void)reports::SetDeductionCaptionProc([](int item) { return item == 12 ? std::string() : "Nájem"; });
  EXPECT_EQ(reports::OtherDeductionCaption(9), "S9  Nájem");
  EXPECT_EQ(reports::OtherDeductionCaption(10), "S10 Nájem");
  EXPECT_EQ(reports::OtherDeductionCaption(12), "S12 ");
  // Without loaded deduction kinds there is no text to give.
  EXPECT_EQ(reports::DeductionCaptionText(10), "");
}

TEST_F(OtherDeductionsRecap, ADeductionKindWithoutANamePrintsItsAbbreviation) {
  // A name of nothing but spaces counts as no name, so kind 10 falls back to "Tel".
  const auto lines = testsupport::recap::AllLines(
      Render({{1, {{"S_Srz9", 45}}}}, 3, 3, 0, {{9, "Nájem cizí", "NC"}, {10, "   ", "Tel"}}));
  int named = 0, abbreviated = 0, bare = 0;
  for (const auto& line : lines) {
    // The two spaces at the end are the gap before the next cell, so the caption must end there
    // and a figure follow.
    named += line.starts_with("S9  Nájem cizí  ") ? 1 : 0;
    abbreviated += line.starts_with("S10 Tel  ") ? 1 : 0;
    // Without a kind: S, the number and the spaces, trimmed on the page.
    bare += line.starts_with("S12  ") ? 1 : 0;
  }
  // In the department's block and in the company's.
  EXPECT_EQ(named, 2) << ::testing::PrintToString(lines);
  EXPECT_EQ(abbreviated, 2);
  EXPECT_EQ(bare, 2);
}

TEST_F(OtherDeductionsRecap, EachBlockTotalsItsPrintedRowsAndHiddenDeductionsCountNowhere) {
  const std::vector<Person> people = {
      {1, {{"S_Srz60", 300}, {"S_Telefon", 150}, {"S_Vyzivne", 5000}, {"S_DanZeMzdy", 4000}}},
      {2, {{"S_Srz60", 1200}, {"S_Srz90", 1000000}}},
      {1, {{"S_Srz9", 45}, {"S_Srz46", 999}}},
  };
  const auto pages = Render(people);
  ASSERT_FALSE(pages.empty());
  const auto lines = testsupport::recap::AllLines(pages);
  // With RECAP_DUMP set in the environment the lines are printed between bars, which shows what
  // the matches below had to work on.
  if (getenv("RECAP_DUMP")) for (const auto& l : lines) printf("|%s|\n", l.c_str());
  struct Block {
    // Starting at -1 makes a block whose total line is not found fail, even where its rows add up
    // to 0.
    long long rows = 0, total = -1;
    int count = 0;
  };
  std::vector<Block> blocks;
  bool title = false;
  for (const auto& line : lines) {
    title = title || line.find("Rekapitulace výplat (rozpis ostatních srážek) za období 03/2026") != std::string::npos;
    if (line.find("ÚTVAR:") != std::string::npos || line.find("Organizace:") != std::string::npos) {
      blocks.emplace_back();
      continue;
    }
    const auto figures = TrailingFigures(line);
    // The page header's "n / N" is no row.
    if (blocks.empty() || figures.size() != 1 || line.find('/') != std::string::npos) continue;
    if (line.find("Celkem :") != std::string::npos) {
      blocks.back().total = figures[0];
    } else {
      blocks.back().rows += figures[0];
      ++blocks.back().count;
    }
  }
  EXPECT_TRUE(title);
  // Department 1, department 2, department 1 again (the view keeps its
  // order), then the company.
  ASSERT_EQ(blocks.size(), 4u);
  // Department 1 has 300 + 150 = 450, without the 5000 and 4000 of S_Vyzivne and S_DanZeMzdy;
  // department 2 has 1200 + 1000000; the last block has 45 without the hidden S_Srz46. The company
  // is the sum of the three. The count of 55 shows that rows of zero are printed too.
  const long long expected[] = {450, 1001200, 45, 1001695};
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    EXPECT_EQ(blocks[b].count, 55) << b;
    EXPECT_EQ(blocks[b].rows, expected[b]) << b;
    EXPECT_EQ(blocks[b].total, expected[b]) << b;
  }
}

TEST_F(OtherDeductionsRecap, ARangeOfMonthsAddsEveryMonthAndSaysSoInTheTitle) {
  const auto lines = testsupport::recap::AllLines(
      Render({{1, {{"S_Srz60", 100, 1}, {"S_Srz60", 20, 2}, {"S_Srz60", 3, 3}}}}, 1, 3));
  bool title = false;
  std::vector<long long> totals;
  for (const auto& line : lines) {
    title = title || line.find("Rekapitulace výplat(rozpis ostatní srážek) za období 01 - 03/2026") != std::string::npos;
    // at(0) throws when a total line carries no figure, so the test fails instead of reading past
    // the end.
    if (line.find("Celkem :") != std::string::npos) totals.push_back(TrailingFigures(line).at(0));
  }
  EXPECT_TRUE(title);
  // 100 + 20 + 3, once for the department and once for the company.
  EXPECT_EQ(totals, (std::vector<long long>{123, 123}));
}

}  // namespace
