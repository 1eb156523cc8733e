// The cash reports run by number on the company whose first quarter the
// computation console computed: what the cashier prints at the end of
// March, checked against the wage lists the console wrote.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/kmen_sort.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/cash/U_S_VlZ.h"
#include "reports/frame/ReportUnits.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/company/quarter_company.h"
#include "testsupport/reports/QuarterCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using testsupport::ReportPage;

class CashReportsOnComputedQuarter : public testsupport::QuarterCompanyTest {
 protected:
  void SetUp() override {
    QuarterCompanyTest::SetUp();
    reports::RegisterReportUnits();
    dialogs->clear();
  }
  void TearDown() override {
    base::StartParams().SetActionParameter(0);
    reportengine::dispatch::ClearReportUnits();
    QuarterCompanyTest::TearDown();
  }

  // March's paid-out wages by employee name, as the wage lists hold them,
  // and their sums by payment place.
  std::vector<std::pair<std::string, std::int32_t>> PaidWages(std::map<std::int32_t, std::int64_t>* by_place = nullptr) {
    params::TParam* created = nullptr;
    if (!params::CompanyParamsOrNull()) {
      (void)params::SetCompanyParams(params::TParam::Create());
      created = &params::CompanyParams();
    }
    tableview::TExtTableIndexFilter view;
    view.NaplnData_Kmen_MzlPol({}, {}, 3, 3, 1, false, true, true, false);
    std::vector<std::pair<std::string, std::int32_t>> paid;
    for (int i = 0; view.EOLKmen && i < view.EOLKmen->Count(); ++i) {
      auto* e = view.EOLKmen->RecordAt(i, -1);
      const std::int32_t amount = payrolldata::WageListInteger(*e, 3, 1, 0, "M_VyplacenaMzd ", "MzlHo", 0);
      if (amount <= 0) continue;
      paid.emplace_back(master::SortName(*e), amount);
      if (by_place) (*by_place)[e->ItemInteger("Y7a")] += amount;
    }
    if (created) params::ResetCompanyParams();
    return paid;
  }

  static std::vector<std::string> LinesWith(const std::vector<ReportPage>& pages, const std::string& text) {
    std::vector<std::string> found;
    for (const auto& page : pages)
      for (const auto& line : page)
        if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
  }

};

}  // namespace

TEST_F(CashReportsOnComputedQuarter, SignatureListAndRecapAgreeWithTheWageLists) {
  std::map<std::int32_t, std::int64_t> by_place;
  const auto paid = PaidWages(&by_place);
  ASSERT_FALSE(paid.empty());
  std::int64_t total = 0;
  for (const auto& [name, amount] : paid) total += amount;
  const std::string total_text = core::InsertThousandsSpaces(std::to_string(total));

  int shown = 0;
  const auto list = testsupport::RunReportPages(38, &shown);
  EXPECT_EQ(shown, 1);
  ASSERT_FALSE(list.empty());
  EXPECT_FALSE(LinesWith(list, "Podpisová listina za období 3/2026").empty());
  // Every employee with a paid-out wage once, with that wage; nobody else.
  for (const auto& [name, amount] : paid) {
    const auto lines = LinesWith(list, name);
    ASSERT_EQ(lines.size(), 1u) << name;
    EXPECT_NE(lines[0].find(core::InsertThousandsSpaces(std::to_string(amount))), std::string::npos) << lines[0];
  }
  for (const auto& e : company->employees())
    if (std::none_of(paid.begin(), paid.end(), [&](const auto& p) { return p.first == e.name; })) {
      EXPECT_TRUE(LinesWith(list, e.name).empty()) << e.name;
    }
  // The payment place is the department here, and the list keeps the
  // loading order: a footer wherever the place changes, holding the sum
  // of the rows printed since the footer before.
  std::int64_t group = 0, footed = 0;
  int footers = 0;
  for (const auto& page : list)
    for (const auto& line : page) {
      for (const auto& [name, amount] : paid)
        if (line.find(name) != std::string::npos) group += amount;
      if (line.find("Celkem místo výp ") == std::string::npos) continue;
      ++footers;
      EXPECT_NE(line.find(" " + core::InsertThousandsSpaces(std::to_string(group)) + " "), std::string::npos) << line;
      footed += group;
      group = 0;
    }
  EXPECT_GT(footers, 1);
  EXPECT_EQ(group, 0);
  EXPECT_EQ(footed, total);

  dialogs->queue_answer(platform::Answer::No);
  const auto recap = testsupport::RunReportPages(70, &shown);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(recap.size(), 1u) << ::testing::PrintToString(recap);
  // A block per payment place in the order of the places, each with its
  // sum in figures and in words, then the total.
  const auto words = LinesWith(recap, "SLOV");
  ASSERT_EQ(words.size(), by_place.size() + 1);
  std::size_t n = 0;
  for (const auto& [place, sum] : by_place) {
    EXPECT_NE(words[n++].find(reports::AmountInWords(static_cast<std::int32_t>(sum))), std::string::npos) << place;
    EXPECT_EQ(LinesWith(recap, " " + core::InsertThousandsSpaces(std::to_string(sum)) + " ").size(), 1u) << place;
  }
  EXPECT_NE(words.back().find(reports::AmountInWords(static_cast<std::int32_t>(total))), std::string::npos);
  const auto end = LinesWith(recap, "Pokladnou");
  ASSERT_EQ(end.size(), 2u);  // the title and the total
  // The total, printed larger, takes the line below its caption where the
  // whole caption reaches its columns.
  const auto at = std::find(recap[0].begin(), recap[0].end(), end[1]);
  ASSERT_NE(at, recap[0].end());
  EXPECT_TRUE(at->find(total_text) != std::string::npos ||
              (at + 1 != recap[0].end() && (at + 1)->find(total_text) != std::string::npos))
      << ::testing::PrintToString(recap);
  bool asked = false;
  for (const auto& e : dialogs->entries()) asked = asked || e.message.text == "Chcete stránkovat sestavu podle místa výplaty ?";
  EXPECT_EQ(asked, paid.size() > 1);
}

// The action's second value 2 gives each paid employee a page of his own,
// without the payment places' footers; the next run without it is one list
// again.
TEST_F(CashReportsOnComputedQuarter, TheSecondValue2PutsEachEmployeeOnAPageOfHisOwn) {
  const auto paid = PaidWages();
  ASSERT_GT(paid.size(), 1u);
  base::StartParams().SetActionParameter(2);
  int shown = 0;
  const auto pages = testsupport::RunReportPages(38, &shown);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(pages.size(), paid.size()) << ::testing::PrintToString(pages);
  for (const auto& page : pages) {
    int names = 0;
    for (const auto& [name, amount] : paid) names += testsupport::PageHas(page, name) ? 1 : 0;
    EXPECT_EQ(names, 1) << ::testing::PrintToString(page);
    EXPECT_FALSE(testsupport::PageHas(page, "Celkem míst "));
  }

  base::StartParams().SetActionParameter(0);
  EXPECT_LT(testsupport::RunReportPages(38).size(), paid.size());
}

TEST_F(CashReportsOnComputedQuarter, AnAdvanceOfMoreThan255NotesEndsWithTheStartError) {
  // One employee's advance of 1 500 000: 300 notes of 5000.
  {
    (void)params::SetCompanyParams(params::TParam::Create());
    master::TExtObjectListKmen list;
    (void)list.Load({});
    ASSERT_GT(list.Count(), 0);
    auto* e = list.RecordAt(0, -1);
    ASSERT_EQ(list.LockForChange(*e), base::TReadLockResult::Read);
    ASSERT_TRUE(e->SetItemByKey("Y11b", "1500000"));
    ASSERT_TRUE(list.WriteChanged(*e));
    params::ResetCompanyParams();
  }
  int shown = 0;
  const auto pages = testsupport::RunReportPages(71, &shown);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(pages.empty());
  bool start_error = false;
  for (const auto& e : dialogs->entries()) start_error = start_error || e.message.text.find("255") != std::string::npos;
  EXPECT_TRUE(start_error);
}
