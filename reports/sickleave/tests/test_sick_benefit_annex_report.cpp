// Report 208 run by its number: the annex to a benefit claim of the chosen
// employees, their cases built from the master file, two pages each; the
// report's own refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "reports/frame/ReportSelection.h"
#include "reports/sickleave/SickBenefitAnnexPrint.h"
#include "reports/sickleave/SickBenefitAnnexReport.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace pel::sickleaveprints {
namespace annexreport {

using testsupport::PageHas;

// The second part of the birth number is derived from the first, so a new person needs only a
// different `birth_first`.
testsupport::RunEmployee Person(std::int32_t id, std::uint8_t status, const std::string& surname,
                                const std::string& birth_first) {
  testsupport::RunEmployee e = testsupport::NumberedEmployee(id);
  e.work_state = status;
  // The master file keeps the names scrambled.
  e.surname = core::ScrambleStoredText(surname);
  e.first_name = core::ScrambleStoredText("Jan");
  e.birth_number_first = birth_first;
  e.birth_number_second = testsupport::BirthNumberSuffix(birth_first, 100);
  return e;
}

// Company() has to come before Run(): it sets up the processed month, three employees, the
// computed state and the marker file that the report checks. The fixture is kept in a member so
// that it lasts for the whole test.
class SickBenefitAnnexReportRun : public testsupport::ReportRunTest {
 protected:
  // The tests' selectors capture local variables by reference, so none may stay installed after
  // its test has ended.
  void ResetHooks() override { (void)reports::SetReportEmployeeSelector({}); }
  void Company(int month, bool marker = true) {
    run = std::make_unique<testsupport::RunFixture>(testsupport::RunOptions{.month = month});
    WriteCompany(*run, {Person(101, 1, "Alfa", "800101"), Person(102, 3, "Beta", "810202"),
                        Person(103, 10, "Gama", "820303")});
    // The month is computed (the state OUT).
    params::ResetCompanyParams();
    auto p = params::TParam::Create();
    ASSERT_TRUE(p->SetItemByKey("P023", "1"));
    (void)params::SetCompanyParams(std::move(p));
    if (marker) {
      // Nothing is written into the file, so its presence alone is what counts. The name is
      // appended directly to the folder, which therefore has to end with a separator.
      std::filesystem::create_directories(params::StartParams().GetTestsDir());
      std::ofstream(params::StartParams().GetTestsDir() + "SpecPril.txt") << "";
    }
  }
  std::vector<testsupport::ReportPage> Run(int* shown) {
    RegisterSickBenefitAnnexReportUnit();
    return testsupport::RunReportPages(208, shown);
  }
  std::unique_ptr<testsupport::RunFixture> run;
};

TEST_F(SickBenefitAnnexReportRun, TheChosenEmployeesPrintTheirTwoPagesInTurn) {
  Company(6);
  std::vector<std::string> keys;
  int offered = -1;
  (void)reports::SetReportEmployeeSelector(
      [&](tableview::TExtTableIndexFilter& view, const std::string& key, int& list) {
        keys.push_back(key);
        offered = view.EOLKmen->Count();
        list = -1;  // every offered employee
        return true;
      });
  int shown = 0;
  const auto pages = Run(&shown);
  // Comparing the whole vector also checks that the selection was asked for exactly once.
  EXPECT_EQ(keys, std::vector<std::string>{kAnnexSelectionKey});
  // Work status 10 is not offered.
  EXPECT_EQ(offered, 2);
  // Both employees share one showing: 2 employees with 2 pages each make the 4 pages below.
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(pages.size(), 4u);
  // 1/1, 1/2, 2/1, 2/2: each first page carries its employee's person.
  EXPECT_TRUE(PageHas(pages[0], "Alfa"));
  EXPECT_FALSE(PageHas(pages[0], "Beta"));
  EXPECT_TRUE(PageHas(pages[2], "Beta"));
  // The second page of each pair must not carry the surname, which shows that the pages are not
  // simply repeated.
  EXPECT_FALSE(PageHas(pages[1], "Alfa"));
  EXPECT_FALSE(PageHas(pages[3], "Beta"));
  EXPECT_TRUE(PageHas(pages[0], "800101"));
}

// A null `said` marks a refusal for which no message is checked.
struct Refusal {
  const char* what;
  int month;
  bool marker;
  bool choose;
  const char* said;
};

class SickBenefitAnnexReportRefusal : public SickBenefitAnnexReportRun,
                                      public ::testing::WithParamInterface<Refusal> {};

TEST_P(SickBenefitAnnexReportRefusal, PrintsNothing) {
  const Refusal& r = GetParam();
  Company(r.month, r.marker);
  (void)reports::SetReportEmployeeSelector([&r](tableview::TExtTableIndexFilter&, const std::string&, int& list) {
    list = -1;
    return r.choose;
  });
  // Starts at -1 so that the 0 expected below must have been written by the run.
  int shown = -1;
  const auto pages = Run(&shown);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(pages.empty());
  if (r.said != nullptr) {
    EXPECT_TRUE(dialogs->saw(r.said));
  }
  // A refused run may not leave an annex job behind.
  EXPECT_EQ(SickBenefitAnnexJob(1), nullptr);
}

// Each case breaks one condition and keeps the other two: month 3 with marker and choice, month 6
// without the marker, and month 6 with the marker but a cancelled choice. A refusal can therefore
// be traced to its own cause.
INSTANTIATE_TEST_SUITE_P(Cases, SickBenefitAnnexReportRefusal,
                         ::testing::Values(Refusal{"outside June", 3, true, true, kAnnexReportOnlyInJune},
                                           Refusal{"not our company", 6, false, true, "Pouze pro účely naší firmy"},
                                           Refusal{"the choice cancelled", 6, true, false, nullptr}));

}  // namespace annexreport
}  // namespace pel::sickleaveprints
