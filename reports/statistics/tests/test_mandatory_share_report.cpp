#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/U_S_ZPS.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::testsupport::recap::Person;

class MandatoryShareReport : public pel::testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }

  pel::reports::ZPSTTableIndexFilter& Build(const std::vector<Person>& people, int last_month) {
    view = std::make_unique<pel::reports::ZPSTTableIndexFilter>();
    Fill(*view, people);
    view->LastMonth = last_month;
    view->Groups.fund = {320, 310, 300, 280, 240, 0};
    view->ComputeMandatoryShare();
    return *view;
  }

  std::string Text(int row, const std::string& key) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view->GetRowItemByKey(row, key, -1, value, text)) << key;
    return text;
  }

  std::unique_ptr<pel::reports::ZPSTTableIndexFilter> view;
  std::unique_ptr<pel::printtemplates::TExtKovraSes> job;
};

// Hours read from the wage sheets by kind and month: paid holidays come off
// the worked hours, unpaid sickness off the sickness, a month of another
// activity counts nothing; the disability periods of the master record mark
// the months (a month in both is TZP), and each month falls in the group of
// its statutory weekly hours.
const std::vector<Person> kStaff = {
    {1,
     {{"h_HodCelkem", 16000, 1}, {"h_SvatekPlac", 800, 1}, {"h_ZakonUvazVMes", 4000, 1},
      {"h_HodCelkem", 16000, 2}, {"h_ZakonUvazVMes", 4000, 2}},
     {{"Y26f", "01.02.2026"}}},
    {1,
     {{"h_HodCelkem", 16000, 1}, {"h_Nemoc", 800, 1}, {"h_HodSvatekNemoc", 100, 1}, {"h_ZakonUvazVMes", 4000, 1},
      {"KD_DruhCinnosti", 4, 2}, {"h_HodCelkem", 16000, 2}, {"h_ZakonUvazVMes", 4000, 2},
      {"h_HodCelkem", 16000, 3}}},
    {1,
     {{"h_HodCelkem", 8000, 1}, {"h_ZakonUvazVMes", 3750, 1}, {"h_HodCelkem", 8000, 2},
      {"h_ZakonUvazVMes", 3750, 2}},
     {{"Y26f", "01.01.2026"}, {"Y26h", "01.01.2026"}}},
};

}  // namespace

TEST_F(MandatoryShareReport, HoursByKindMonthAndDisabilityPeriodFromTheWageSheets) {
  Build(kStaff, 2);
  const auto& r = pel::reports::LastZpsState().results;
  EXPECT_EQ(r.marks, "102");
  struct Case {
    int row;
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {0, "_OdpracHod", "312.00"}, {0, "_HodZP", "160.00"},  {0, "_HodTZP", "0.00"},
      {1, "_OdpracHod", "160.00"}, {1, "_HodNemoc", "7.00"}, {1, "_HodCelkem", "167.00"},
      {2, "_HodTZP", "160.00"},    {2, "_HodZP", "0.00"},  {2, "_ZPS", "2"},
      {0, "_ZPS", "1"},            {0, "_PPZ_Fond1", "1.49"}, {0, "_PPZTZP_Fond3", "0.53"},
      {0, "_Uvaz3", "37.50 hod.:"}, {0, "_Napocty1", "    479.00"}, {0, "_FondPracHod3", " 300.00"},
      {0, "_SumaHodZP", "160.00"}, {0, "_SumaHodCelkem", "639.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.row, c.key), c.text) << c.row << " " << c.key;
  // 2.02 recalculated employees owe nothing.
  EXPECT_NEAR(r.total_headcount, 2.02, 1e-9);
  EXPECT_EQ(r.multiplier_text, "0");
  EXPECT_EQ(r.levy, 0);
}

// The printed report: one row per employee, the sums, and the three blocks
// of the recalculation under the heading of a probable fulfilment while the
// year is not over.
TEST_F(MandatoryShareReport, ThePrintedReportShowsTheRowsSumsAndRecalculation) {
  Build(kStaff, 2);
  job = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::BuildZpsLayout, *view);
  job->SetOutputFile(period.data_dir() + "zps.pts");
  pel::reports::PrepareMandatoryShareJob(*job, 2026);
  const auto pages = pel::testsupport::RenderReportPages(*job);
  ASSERT_FALSE(pages.empty());
  // The heading is centred in 14 points over the page's width, which cuts
  // its ends.
  for (const char* text : {"povinného podílu občanů se ZPS stanovené do 02/2026",
                           "C e l k e m", "Přepočtený počet všech zaměstnanců se zák. úvazkem - 40.00 hod.: 479.00 : 320.00 = 1.49",
                           "Přepočtený počet zaměstnanců TZP se", "Zaměstnanec 3", "479.00"})
    EXPECT_TRUE(pel::testsupport::PageHas(pages[0], text)) << text << ::testing::PrintToString(pages);
}
