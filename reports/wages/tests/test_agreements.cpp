#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/wages/U_S_PDo.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;
using pel::testsupport::recap::Person;

class Agreements : public testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  reports::PamDohDTTableIndexFilter& Build(const std::vector<Person>& people, int variant, int last = 3) {
    view = std::make_unique<reports::PamDohDTTableIndexFilter>();
    Fill(*view, people, 2);
    for (int i = 0; i < view->EOLKmen->Count(); ++i)
      view->EOLKmen->RecordAt(i, -1)->m().set_i32(master::kmen::MZLPOSPRVNINENULMES, 1);
    view->SetVariant(variant);
    view->FirstMonth = 1;
    view->LastMonth = last;
    return *view;
  }
  std::string Cell(int row, int code) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view->GetRowItemByCode(row, "AA" + std::to_string(code), -1, value, text, 0, code));
    return text;
  }
  std::unique_ptr<reports::PamDohDTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};

// January under a job agreement (kind 2), February as kind 22, March under
// an agreement to perform work (kind 1); the state's bonus 49 never counts.
const Person kJob = {1,
                     {{"KD_DruhCinnosti", 2, 1}, {"M_OdmDohPrace", 5000, 1}, {"M_MesMzd", 100, 1},
                      {"M_OdmStatOrg", 900, 1}, {"h_HodCelkem", 1000, 1}, {"KD_DruhCinnosti", 22, 2},
                      {"M_OdmDohPrace", 3000, 2}, {"h_HodCelkem", 500, 2}, {"KD_DruhCinnosti", 1, 3},
                      {"M_OdmDohPrace", 7000, 3}, {"M_OdmDohCinn", 2000, 3}, {"h_HodCelkem", 300, 3}},
                     {{"Y1a", "11"}}};

TEST_F(Agreements, TheMonthsOfTheVariantsKindOnly) {
  struct Case {
    int variant;
    const char *january, *february, *march, *total, *hours;
  };
  // The job agreement (variant 2): kind 22 counts its pay but not its hours;
  // the month of another kind counts nothing, nor the other agreement's type.
  // Variant 1: only March, and there only the work agreement's own pay.
  for (const Case& c : {Case{2, "5100", "3000", "0", "8100", "10.00"}, Case{1, "0", "0", "2000", "2000", "3.00"}}) {
    SCOPED_TRACE(c.variant);
    Build({kJob}, c.variant);
    EXPECT_EQ(Cell(0, 65001), c.january);
    EXPECT_EQ(Cell(0, 65002), c.february);
    EXPECT_EQ(Cell(0, 65003), c.march);
    EXPECT_EQ(Cell(0, 65013), c.total);
    EXPECT_EQ(Cell(0, 65014), c.hours);
  }
}

TEST_F(Agreements, WhoIsListed) {
  // Only the state's bonus under the agreement, or pay in a month of
  // another kind: not listed.
  const Person bonus_only = {1, {{"KD_DruhCinnosti", 2, 1}, {"M_OdmStatOrg", 900, 1}}, {{"Y1a", "12"}}};
  const Person other_kind = {1, {{"KD_DruhCinnosti", 1, 1}, {"M_OdmDohPrace", 900, 1}}, {{"Y1a", "13"}}};
  Build({kJob, bonus_only, other_kind}, 2);
  EXPECT_TRUE(view->AgreementsRowFilter(*view->EOLKmen->RecordAt(0, -1)));
  EXPECT_FALSE(view->AgreementsRowFilter(*view->EOLKmen->RecordAt(1, -1)));
  EXPECT_FALSE(view->AgreementsRowFilter(*view->EOLKmen->RecordAt(2, -1)));
  // Nothing posted this year.
  master::Type_Kmen_obj& e = *view->EOLKmen->RecordAt(0, -1);
  e.m().set_i32(master::kmen::MZLPOSPRVNINENULMES, 0);
  EXPECT_FALSE(view->AgreementsRowFilter(e));
  // Paid only after the months the report covers.
  e.m().set_i32(master::kmen::MZLPOSPRVNINENULMES, 1);
  view->FirstMonth = view->LastMonth = 4;
  EXPECT_FALSE(view->AgreementsRowFilter(e));
}

TEST_F(Agreements, DepartmentAndCompanySumsAndThePrintedPage) {
  const Person second = {2, {{"KD_DruhCinnosti", 2, 2}, {"M_OdmDohPrace", 400, 2}, {"h_HodCelkem", 250, 2}},
                         {{"Y1a", "21"}}};
  Build({kJob, second, kJob}, 2);
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(Cell(2, 65113), "8100");  // department 1 again starts over
    EXPECT_EQ(Cell(2, 65213), "16600");
    EXPECT_EQ(Cell(1, 65102), "400");
    EXPECT_EQ(Cell(1, 65114), "2.50");
    EXPECT_EQ(Cell(2, 65214), "22.50");
    EXPECT_EQ(Cell(2, 65202), "6400");
  }
  job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildAgreementsLayout, *view);
  job->SetOutputFile(period.data_dir() + "pdo.pts");
  reports::PrepareAgreementsJob(*job, 3, 2026);
  const auto pages = testsupport::RenderReportPages(*job);
  ASSERT_EQ(pages.size(), 1u);
  const std::string all = ::testing::PrintToString(pages);
  for (const char* text : {"vyplacených dohod o provedení práce za období 1/2026 - 3/2026", "Celkem za útvar 1   5100 3000",
                           "Celkem organizace", "Hodin", " 8100  10.00", "16600  22.50"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << all;
}

}  // namespace
