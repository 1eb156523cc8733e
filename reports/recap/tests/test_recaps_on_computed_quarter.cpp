// The recapitulations run by number on the company whose first quarter the
// computation console computed: the blocks of the departments and of the
// company as printed must add up, and agree with the wage lists.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/frame/ReportUnits.h"
#include "reports/recap/WageRecap.h"
#include "reports/recap/U_S_SoRVL.h"
#include "reports/recap/tests/recap_fixture.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/company/quarter_company.h"
#include "testsupport/reports/QuarterCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using testsupport::ReportPage;
using testsupport::recap::TrailingFigures;

class RecapsOnComputedQuarter : public testsupport::QuarterCompanyTest {
 protected:
  void SetUp() override {
    QuarterCompanyTest::SetUp();
    reports::RegisterReportUnits();
    dialogs->clear();
  }
  void TearDown() override {
    (void)reports::SetRecapMonthAsker({});
    reportengine::dispatch::ClearReportUnits();
    QuarterCompanyTest::TearDown();
  }

  void AskFor(int from, int to) {
    (void)reports::SetRecapMonthAsker([from, to](int current, int& f, int& t) {
      EXPECT_EQ(current, 3);
      f = from;
      t = to;
      return true;
    });
  }

  // The paid-out wages of months from..to, as the wage lists hold them.
  long long PaidOut(int from, int to) {
    const bool create = params::CompanyParamsOrNull() == nullptr;
    if (create) (void)params::SetCompanyParams(params::TParam::Create());
    tableview::TExtTableIndexFilter view;
    view.NaplnData_Kmen_MzlPol({}, {}, from, to, 1, false, true, true, false);
    long long paid = 0;
    for (int i = 0; view.EOLKmen && i < view.EOLKmen->Count(); ++i)
      for (int m = from; m <= to; ++m) {
        const std::int32_t v =
            payrolldata::WageListInteger(*view.EOLKmen->RecordAt(i, -1), m, 1, 0, "M_VyplacenaMzd ", "MzlHo", 0);
        if (v > 0) paid += v;
      }
    if (create) params::ResetCompanyParams();
    return paid;
  }

  // The blocks as printed: each a list of rows of `cells` figures.
  static std::vector<std::vector<std::vector<long long>>> Blocks(const std::vector<ReportPage>& pages,
                                                                 std::size_t cells) {
    std::vector<std::vector<std::vector<long long>>> blocks;
    for (const auto& line : testsupport::recap::AllLines(pages)) {
      if (line.find("ÚTVAR:") != std::string::npos || line.find("Organizace:") != std::string::npos) {
        blocks.emplace_back();
        continue;
      }
      const auto figures = TrailingFigures(line);
      if (figures.size() == cells && !blocks.empty()) blocks.back().push_back(figures);
    }
    return blocks;
  }

  static void ExpectPagesNumbered(const std::vector<ReportPage>& pages, int first, int count) {
    const auto numbers = testsupport::recap::PageNumbers(pages);
    for (int p = 0; p < count; ++p)
      EXPECT_EQ(numbers[static_cast<std::size_t>(first + p)], (std::pair<int, int>{p + 1, count})) << p;
  }

  // The two readings of a printed report: the rows of elements as the
  // engine laid them out, and the text a text file or a text-only printer
  // gets. The sums must hold in both.
  struct Reading {
    const char* what;
    std::vector<ReportPage> (*run)(int number, int* shown);
  };
  static std::vector<Reading> Readings() {
    return {{"laid-out rows", &testsupport::recap::RunReportRowLines}, {"rendered text", &testsupport::RunReportPages}};
  }

};

TEST_F(RecapsOnComputedQuarter, PaymentRecapOfTheQuarterAddsUpAndIsFollowedByTheLiabilityInsurance) {
  AskFor(1, 3);
  for (const Reading& reading : Readings()) {
  SCOPED_TRACE(reading.what);
  int shown = 0;
  const auto pages = reading.run(221, &shown);
  EXPECT_EQ(shown, 2) << ::testing::PrintToString(dialogs->entries().size());
  ASSERT_FALSE(pages.empty());
  // The recapitulation's pages, then the liability insurance's one.
  const int recap_pages = static_cast<int>(pages.size()) - 1;
  ExpectPagesNumbered(pages, 0, recap_pages);
  EXPECT_TRUE(testsupport::PageHas(pages.back(), "Zákonné pojištění odpovědnosti za období 01 - 03/2026"));
  EXPECT_TRUE(testsupport::PageHas(pages.front(), "Rekapitulace výplat za období 01 - 03/2026"));

  // The items of the rows as printed: item 86 prints empty over a range of months.
  std::vector<int> items;
  for (int i = 1; i <= reports::kRecapItemCount; ++i)
    if (reports::IsRecapItemPrinted(i, 0) && i != 86) items.push_back(i);
  const int printed = static_cast<int>(items.size()) + 1;
  const auto blocks = Blocks({pages.begin(), pages.end() - 1}, 4);
  ASSERT_GE(blocks.size(), 3u);  // two departments at least, and the company
  const auto& total = blocks.back();
  std::vector<std::vector<long long>> sum(static_cast<std::size_t>(printed), std::vector<long long>(4, 0));
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    ASSERT_EQ(static_cast<int>(blocks[b].size()), printed - 1) << b;
    for (std::size_t r = 0; r < blocks[b].size(); ++r) {
      EXPECT_EQ(blocks[b][r][0] + blocks[b][r][1] + blocks[b][r][2], blocks[b][r][3]) << b << "/" << r;
      if (b + 1 < blocks.size())
        for (std::size_t c = 0; c < 4; ++c) sum[r][c] += blocks[b][r][c];
    }
  }
  // The employer's levy is rounded on the company's own bases, not added
  // up from the departments' levies.
  for (std::size_t r = 0; r < total.size(); ++r)
    if (items[r] != 93) {
      EXPECT_EQ(total[r], sum[r]) << "item " << items[r];
    }
  // "z toho: pokladnou": every positive payout of the quarter.
  const long long paid = PaidOut(1, 3);
  EXPECT_GT(paid, 0);
  bool cash = false;
  for (const auto& line : testsupport::recap::AllLines(pages))
    if (line.find("z toho: pokladnou") != std::string::npos && line.find("Organizace") == std::string::npos) {
      const auto figures = TrailingFigures(line);
      if (figures.size() == 4 && figures[3] == paid) cash = true;
    }
  EXPECT_TRUE(cash) << paid;
  }
}

TEST_F(RecapsOnComputedQuarter, NoLiabilityInsuranceAfterAMonthThatEndsNoQuarter) {
  AskFor(2, 2);
  int shown = 0;
  const auto pages = testsupport::recap::RunReportRowLines(221, &shown);
  EXPECT_EQ(shown, 1);
  ASSERT_FALSE(pages.empty());
  EXPECT_TRUE(testsupport::PageHas(pages.front(), "Rekapitulace výplat za období 02/2026"));
  for (const auto& page : pages) EXPECT_FALSE(testsupport::PageHas(page, "Zákonné pojištění odpovědnosti"));
}

TEST_F(RecapsOnComputedQuarter, OtherDeductionsTotalTheirBlocks) {
  AskFor(3, 3);
  for (const Reading& reading : Readings()) {
  SCOPED_TRACE(reading.what);
  int shown = 0;
  const auto pages = reading.run(185, &shown);
  EXPECT_EQ(shown, 1);
  ASSERT_FALSE(pages.empty());
  ExpectPagesNumbered(pages, 0, static_cast<int>(pages.size()));
  std::vector<long long> rows, totals;
  for (const auto& line : testsupport::recap::AllLines(pages)) {
    if (line.find("ÚTVAR:") != std::string::npos || line.find("Organizace:") != std::string::npos) {
      rows.push_back(0);
      continue;
    }
    const auto figures = TrailingFigures(line);
    // The page header's "n / N" is no row.
    if (figures.size() != 1 || rows.empty() || line.find('/') != std::string::npos) continue;
    if (line.find("Celkem :") != std::string::npos) totals.push_back(figures[0]);
    else rows.back() += figures[0];
  }
  ASSERT_GE(rows.size(), 3u);
  ASSERT_EQ(totals.size(), rows.size());
  long long departments = 0;
  for (std::size_t b = 0; b < rows.size(); ++b) {
    EXPECT_EQ(totals[b], rows[b]) << b;
    if (b + 1 < rows.size()) departments += rows[b];
  }
  EXPECT_EQ(totals.back(), departments);
  }
}

}  // namespace
