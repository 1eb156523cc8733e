// The certificate of social-insurance bases run by its number: the year's
// bases without the months of a concurrent employment and capped at the
// maximum, one certificate a chosen employee, the variable-symbol check,
// the form picture and the stamp.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/users/user_rights.h"
#include "reports/insurerforms/U_S_VZSP.h"
#include "reports/insurerforms/tests/insurer_forms_fixture.h"
#include "reports/recap/tests/recap_fixture.h"

namespace pel::reports::insurerforms {
namespace {

using testsupport::PageHas;
using samples::RunEmployee;
using testsupport::recap::Value;
using testsupport::statistics::SheetEmployee;

SheetEmployee SocialBaseCertificatePerson(const char* surname, const char* first_name, std::vector<Value> sheet) {
  SheetEmployee e{1, std::move(sheet)};
  e.person = [surname, first_name](RunEmployee& r) {
    r.surname = core::ScrambleStoredText(surname);
    r.first_name = core::ScrambleStoredText(first_name);
    r.birth_day = 14;
    r.birth_month = 7;
    r.birth_year = 1985;
  };
  return e;
}

std::vector<Value> Bases(std::int32_t each, int months) {
  std::vector<Value> v;
  for (int m = 1; m <= months; ++m) v.push_back({"M_ZaklPojSoc", each, m});
  return v;
}

class SocialBaseCertificate : public testsupport::insurerforms::InsurerFormRun {
 protected:
  void TearDown() override {
    FreeSocialBaseCertificate();
    InsurerFormRun::TearDown();
  }
  // In March: 30 000 a month with February in a concurrent employment, and
  // a base above the year's maximum.
  void UsualCompany() {
    std::vector<Value> dvorak = Bases(30000, 3);
    dvorak.push_back({"KD_Soubeh", 1, 2});
    Sheets(3, {SocialBaseCertificatePerson("Dvorak", "Petr", dvorak), SocialBaseCertificatePerson("Mala", "Jana", Bases(800000, 3))}, 3, 3);
    WriteBankCodeList();
  }
  const reportengine::TSestVystup* Output() const { return OutputOf(SocialBaseCertificateJob()); }
};

// Each employee's certificate is a page of its own with his name and the
// year's total: the month of a concurrent employment left out, a total
// above the year's maximum printed as the maximum. The logged-in user
// signs as the one who filled it in.
TEST_F(SocialBaseCertificate, TheYearsBasesOfEachEmployeeOnHisOwnPage) {
  UsualCompany();
  ASSERT_TRUE(params::LoadLoggedInUser(15)) << dialogs->texts();
  struct LogOut {
    ~LogOut() { params::ResetLoggedInUser(); }
  } log_out;
  int shown = 0;
  const auto pages = testsupport::RunReportPages(123, &shown);
  ASSERT_EQ(pages.size(), 2u) << dialogs->texts() << ::testing::PrintToString(pages);
  EXPECT_TRUE(PageHas(pages[0], "Dvorak")) << ::testing::PrintToString(pages[0]);
  EXPECT_TRUE(PageHas(pages[0], "Petr"));
  EXPECT_TRUE(PageHas(pages[0], "60000"));
  EXPECT_FALSE(PageHas(pages[0], "90000"));
  EXPECT_TRUE(PageHas(pages[0], "2026"));
  EXPECT_TRUE(PageHas(pages[0], "Nováková"));
  EXPECT_TRUE(PageHas(pages[0], "Eva"));
  EXPECT_TRUE(PageHas(pages[1], "Mala"));
  EXPECT_TRUE(PageHas(pages[1], "2350416")) << ::testing::PrintToString(pages[1]);
  EXPECT_FALSE(PageHas(pages[1], "2400000"));
  for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
}

// The selection list "S42T" decides who gets a certificate; leaving it
// ends the run without a word.
TEST_F(SocialBaseCertificate, OnlyTheChosenEmployeesAndNothingWhenTheListIsLeft) {
  UsualCompany();
  std::string key;
  bool cancel = true;
  (void)SetReportEmployeeSelector([&](tableview::TExtTableIndexFilter& v, const std::string& selection_key, int& list) {
    key = selection_key;
    if (cancel) return false;
    list = v.EOLKmen->CreateFilteredIndexListOf(
        [](core::TObject* item, int) {
          auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
          return e && e->EmployeeId() == 102;
        },
        -1);
    return true;
  });
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(123, &shown).empty());
  EXPECT_EQ(key, "S42T");
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();

  cancel = false;
  const auto pages = testsupport::RunReportPages(123, &shown);
  ASSERT_EQ(pages.size(), 1u) << dialogs->texts();
  EXPECT_TRUE(PageHas(pages[0], "Mala"));
  EXPECT_FALSE(PageHas(pages[0], "Dvorak"));
}

// The company's variable symbol for the social-security administration
// must be the one of the recipient table; one kept only in the parameters
// stops the run with its message and prints nothing.
TEST_F(SocialBaseCertificate, AVariableSymbolUnlikeTheRecipientsStopsTheRun) {
  UsualCompany();
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P088", "1234567890"));
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(123, &shown).empty());
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.caption, "Sestava nebude vytvořena - chybný variabilní symbol");
  EXPECT_NE(dialogs->entries()[0].message.text.find("Nový VS pro ČSSZ"), std::string::npos);
}

// The form picture lies under the values when it is installed; without it
// the values print alone. The stamp is asked for when there is one and
// placed only when wanted.
TEST_F(SocialBaseCertificate, FormPictureAndTheStamp) {
  UsualCompany();
  const std::string picture = ProgramFile("potvrzenimvz2016.jpg");
  std::filesystem::remove(picture);
  ASSERT_EQ(testsupport::CapturePreviewPages([] { PrintSocialBaseCertificate(); }).size(), 2u) << dialogs->texts();
  EXPECT_FALSE(HasPicture(Output()));
  EXPECT_NE(PdfText(*Output(), "vzsp_bez_obrazu.pdf").find("60000"), std::string::npos);
  FreeSocialBaseCertificate();

  WritePicture(picture);
  ASSERT_EQ(testsupport::CapturePreviewPages([] { PrintSocialBaseCertificate(); }).size(), 2u) << dialogs->texts();
  EXPECT_TRUE(HasPicture(Output()));
  const std::string text = PdfText(*Output(), "vzsp_obraz.pdf");
  EXPECT_NE(text.find("60000"), std::string::npos) << text;
  EXPECT_NE(text.find("2350416"), std::string::npos) << text;
  FreeSocialBaseCertificate();
  std::filesystem::remove(picture);

  const std::string stamp = base::StartParams().GetStampImagePath(2);
  const auto layout = [] {
    std::ostringstream out;
    BuildSocialBaseCertificateLayout(out);
    return out.str();
  };
  dialogs->clear();
  EXPECT_EQ(layout().find(stamp), std::string::npos);
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
  WritePicture(stamp);
  for (const auto answer : {::platform::Answer::Yes, ::platform::Answer::No}) {
    SCOPED_TRACE(answer == ::platform::Answer::Yes);
    dialogs->clear();
    dialogs->queue_answer(answer);
    EXPECT_EQ(layout().find(stamp) != std::string::npos, answer == ::platform::Answer::Yes);
    ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
    EXPECT_EQ(dialogs->entries()[0].message.text, "Chcete tiskout i s razítkem ?");
  }
  std::filesystem::remove(stamp);
}

// The cap is the maximum assessment base of the certificate's year; a
// total below it stays as it is.
class SocialBaseCertificateYears : public testsupport::recap::RecapPeriod {};

TEST_F(SocialBaseCertificateYears, TheTotalIsCappedAtTheYearsMaximum) {
  const struct {
    int year;
    std::int32_t monthly;
    const char* total;
  } cases[] = {{2026, 800000, "2350416"}, {2025, 800000, "2234736"}, {2025, 700000, "2100000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    PoVZTTableIndexFilter view;
    Fill(view, {testsupport::recap::Person{1, Bases(c.monthly, 3)}});
    view.Month = 3;
    view.Year = c.year;
    double value = 0;
    std::string text;
    ASSERT_TRUE(view.GetRowItemByKey(0, "_VymZakladSP", -1, value, text));
    EXPECT_EQ(text, c.total);
  }
}

}  // namespace
}  // namespace pel::reports::insurerforms
