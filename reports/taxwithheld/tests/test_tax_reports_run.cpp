#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/pers/TPersStream.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"

#include "params/company/TParam.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::testsupport::statistics::SheetEmployee;

class TaxReportsRun : public pel::testsupport::statistics::StatisticsRun {
 protected:
  bool Said(const std::string& text) const { return dialogs->texts().find(text) != std::string::npos; }
  // December of 2026 with one employee at 160 hours a month all year,
  // disabled (group a) from `from` (a raw date, 0 for none).
  void December(std::int32_t from) {
    SheetEmployee e;
    for (int m = 1; m <= 12; ++m) e.sheet.push_back({"h_HodSmena", 16000, m});
    if (from != 0) e.fields.push_back({pel::master::kmen::ZPS1_OD, from});
    Sheets(12, {e, SheetEmployee{}}, 1, 12);
    // A 40-hour week, kept in hundredths of an hour as the company keeps it.
    ASSERT_TRUE(pel::params::CompanyParams().SetItemByKey("P017", "4000"));
  }
  static bool Has(const std::vector<pel::testsupport::ReportPage>& pages, const std::string& text) {
    for (const auto& p : pages)
      if (pel::testsupport::PageHas(p, text)) return true;
    return false;
  }
  static constexpr std::int32_t kFirstOfMarch = 1 | (3 << 8) | (2026 << 16);
};

// Report 46 from the dispatcher in December: disabled from March, 1600
// hours over the year's fund of 250 working days (2000 hours) make 0.80 of
// an employee and a credit of 14400.
TEST_F(TaxReportsRun, CreditOfTenMonthsFromTheDispatcher) {
  December(kFirstOfMarch);
  int shown = 0;
  const auto pages = pel::testsupport::RunReportPages(46, &shown);
  EXPECT_EQ(shown, 1) << dialogs->texts();
  EXPECT_TRUE(Has(pages, "2000.00")) << ::testing::PrintToString(pages);
  EXPECT_TRUE(Has(pages, "1600.00"));
  EXPECT_TRUE(Has(pages, "0.80"));
  EXPECT_TRUE(Has(pages, "14400.00"));
}

// Report 46 from the dispatcher: with no disabled employee there is no
// row, and the report says so rather than showing an empty page.
TEST_F(TaxReportsRun, CreditWithoutDisabledEmployeesSaysSo) {
  December(0);
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(46, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(Said("Sestavě nevyhovuje ani jeden zaměstnanec")) << dialogs->texts();
  EXPECT_FALSE(Said("Roční fond pracovní doby je nulový")) << dialogs->texts();
}

// Without weekly working hours the year's fund is 0: the run says why the
// headcounts will be 0 and goes on instead of failing on the division.
TEST_F(TaxReportsRun, CreditWithAZeroFundSaysSoAndGoesOn) {
  December(kFirstOfMarch);
  ASSERT_TRUE(pel::params::CompanyParams().SetItemByKey("P017", "0"));
  int shown = 0;
  const auto pages = pel::testsupport::RunReportPages(46, &shown);
  EXPECT_TRUE(Said("Roční fond pracovní doby je nulový")) << dialogs->texts();
  EXPECT_EQ(shown, 1) << dialogs->texts();
  EXPECT_TRUE(Has(pages, "1600.00")) << ::testing::PrintToString(pages);
  EXPECT_FALSE(Has(pages, "0.80"));
  EXPECT_FALSE(Has(pages, "inf")) << ::testing::PrintToString(pages);
}

// Report 131 runs both parts in turn; with no employee marked for the
// annex neither part shows a page.
TEST_F(TaxReportsRun, AnnexWithoutForeignEmployeesShowsNothing) {
  Start(12);
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(131, &shown).empty()) << dialogs->texts();
  EXPECT_EQ(shown, 0);
}

// Report 131 with one employee marked for the annex: both parts are
// shown, each listing him alone, part 2 with his year's income.
TEST_F(TaxReportsRun, AnnexListsTheMarkedEmployeeInBothParts) {
  SheetEmployee foreign;
  for (int m = 1; m <= 12; ++m) foreign.sheet.push_back({"M_MesMzd", 30000, m});
  foreign.fields.push_back({pel::master::kmen::CIZINEC, 1});
  SheetEmployee resident;
  for (int m = 1; m <= 12; ++m) resident.sheet.push_back({"M_MesMzd", 20000, m});
  Sheets(12, {foreign, resident}, 1, 12);
  // Part 2 reads the passport numbers from the personnel file.
  {
    const std::string path = pel::base::StartParams().GetPersonnelMasterPathByKind(0);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(pel::master::kPersFileSize, '\0');
  }
  int shown = 0;
  const auto pages = pel::testsupport::RunReportPages(131, &shown);
  EXPECT_EQ(shown, 2) << dialogs->texts();
  EXPECT_TRUE(Has(pages, "sl. 8")) << ::testing::PrintToString(pages);
  EXPECT_TRUE(Has(pages, "sl. 16")) << ::testing::PrintToString(pages);
  EXPECT_TRUE(Has(pages, "360 000")) << ::testing::PrintToString(pages);
  EXPECT_FALSE(Has(pages, "240 000"));
}

}  // namespace
