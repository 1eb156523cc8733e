/*
 * Writes known company parameters, calls PutEmployerAndFiller and compares the complete set of
 * controls and texts it puts, first with no user logged in and then with one.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "params/company/TParam.h"
#include "params/users/user_rights.h"
#include "reports/frame/FileBuildParts.h"
#include "testsupport/reports/ReportRunTest.h"

namespace pel::reports {
namespace {

class EmployerAndFiller : public testsupport::ReportRunTest {
 protected:
  void SetUp() override {
    ReportRunTest::SetUp();
    run = std::make_unique<samples::RunFixture>(samples::RunOptions{});
    WriteCompany(*run, {testsupport::NumberedEmployee(101)});
    auto p = params::TParam::Create(run->data_dir() + "/MZ_PARAM.DTA");
    for (const auto& [key, value] : {std::pair{"P001", "Zkušební firma s.r.o."}, {"P011", "Dlouhá"},
                                     {"P012", "Brno"}, {"P013", "60200"}, {"P029", "CZ12345678"}})
      ASSERT_TRUE(p->SetItemByKey(key, value)) << key;
    (void)params::SetCompanyParams(std::move(p));
  }
  void TearDown() override {
    // The logged-in user is held outside the fixture and would otherwise still be there for the
    // next test.
    params::ResetLoggedInUser();
    run.reset();
    ReportRunTest::TearDown();
  }
  // The map makes the order of the calls irrelevant, while the failed emplace reports a control
  // that is filled twice instead of silently keeping one text.
  std::map<std::string, std::string> Put() {
    std::map<std::string, std::string> put;
    PutEmployerAndFiller([&](const char* control, const std::string& text) {
      EXPECT_TRUE(put.emplace(control, text).second) << control << " twice";
    });
    return put;
  }
  std::unique_ptr<samples::RunFixture> run;
};

// The employer always, from the company parameters; the one who fills the
// form in only when a user is logged in.
TEST_F(EmployerAndFiller, TheCompanysDataAndTheLoggedInUserGoIntoTheirControls) {
  // Postcode and town share one control: 60200 and Brno become 602 00, two spaces, Brno.
  const std::map<std::string, std::string> employer = {{"e_ParamPodnNazev", "Zkušební firma s.r.o."},
                                                       {"e_ParamUliceCisloDomu", "Dlouhá"},
                                                       {"e_ParamPscObec", "602 00  Brno"},
                                                       {"e_ParamDIC", "CZ12345678"}};
  // Whole maps are compared, so a filler control put without a logged-in user fails here, even if
  // its text is empty.
  EXPECT_EQ(Put(), employer);
  ASSERT_TRUE(params::LoadLoggedInUser(15)) << dialogs->texts();
  std::map<std::string, std::string> with_filler = employer;
  // The telephone is expected as an empty text, which means its control is still put and not left
  // out.
  with_filler.insert({{"e_UcetniJmeno", "Eva"}, {"e_UcetniPrijmeni", "Nováková"}, {"e_UcetniTelefon", ""}});
  EXPECT_EQ(Put(), with_filler);
}

}  // namespace
}  // namespace pel::reports
