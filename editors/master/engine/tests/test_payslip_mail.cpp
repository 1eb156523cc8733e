// The payslips' address and PDF password entered from the master editor:
// saved into the employee's personnel record under its lock, with every
// other item of the record as the file holds it, a saved password kept
// until a new one is typed, and the switch of the master record in step.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editors/master/engine/PayslipMail.h"
#include "testsupport/editors/editor_test_support.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/files/S_Soubor.h"
#include "samples/TempDir.h"

namespace pel::editors::master {
namespace {

namespace fs = std::filesystem;
namespace kmen = pel::master::kmen;
using testing::EditorCompany;

class PayslipMail : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam", .ppos = 1},
                              {.id = 102, .number = 2, .surname = "Beneš", .ppos = 0}});
    samples::write_file_at(fs::path(path_).replace_extension(".LCK").string(), std::string(64, ' '));
    auto p = pel::master::TPersStream::Create(path_, 1);
    ASSERT_TRUE(p->WriteFileLabel('W', false));
    pel::master::TPersMemRecord r;
    r.set(pel::master::persmem::ID_ZAMESTNANCE, 101);
    r.set(pel::master::persmem::POZICE, 1);
    ASSERT_TRUE(p->WriteRecord(r, false));
    list_ = company_.OpenList();
  }
  void TearDown() override { params::SetNetworkLockingOn(false); }

  std::string Item(const char* key) {
    auto stream = pel::master::TPersStream::CreateForRead(path_);
    pel::master::TPersMemRecord r;
    EXPECT_EQ(stream->ReadRecord(r, 1, 101, false, "", 0), pel::master::TPersReadResult::Read);
    pel::master::Type_Pers_obj p(r);
    return p.ItemText(key);
  }
  // Another user's change of another item of the record.
  void SetItemInFile(const char* key, const std::string& text) {
    auto stream = pel::master::TPersStream::CreateShared(path_);
    pel::master::TPersMemRecord r;
    ASSERT_EQ(stream->ReadRecord(r, 1, 101, false, "", 0), pel::master::TPersReadResult::Read);
    pel::master::Type_Pers_obj p(r);
    ASSERT_TRUE(p.SetItemByKey(key, text));
    p.CopyRecordTo(r);
    ASSERT_TRUE(stream->WriteRecord(r, false));
  }
  pel::master::Type_Kmen_obj& Adam() { return *list_->FindById(101); }

  EditorCompany company_;
  std::string path_ = company_.dir() + "WP_KMEN.DTA";
  std::unique_ptr<pel::master::TExtObjectListKmen> list_;
};

TEST_F(PayslipMail, TheSettingsGoIntoThePersonnelRecordAndKeepItsOtherItems) {
  for (const bool locks : {false, true}) {
    SCOPED_TRACE(locks ? "record locks" : "no record locks");
    params::SetNetworkLockingOn(locks);
    SetItemInFile("PE004", locks ? "Brno" : "Praha");
    const TPayslipMail typed{.email = " adam@firma.cz ", .by_mail = true, .pdf = false};
    ASSERT_EQ(SavePayslipMail(path_, Adam(), typed, "Tajne123"), TPayslipMailSave::Saved);
    EXPECT_EQ(Item("PE010"), "adam@firma.cz");
    EXPECT_EQ(Item("PE020"), "1");
    // A password is for the PDF attachment: the kind follows it.
    EXPECT_EQ(Item("PE042"), "1");
    EXPECT_EQ(Item("PE043"), "Tajne123");
    EXPECT_EQ(Item("PE004"), locks ? "Brno" : "Praha");
    const auto read = ReadPayslipMail(path_, Adam());
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->password_set && read->pdf && read->by_mail);

    // Saving again without typing a password keeps the saved one.
    ASSERT_EQ(SavePayslipMail(path_, Adam(), {.email = "adam@firma.cz", .by_mail = false, .pdf = true}, ""),
              TPayslipMailSave::Saved);
    EXPECT_EQ(Item("PE043"), "Tajne123");
    EXPECT_EQ(Item("PE020"), "0");
  }
}

TEST_F(PayslipMail, RefusedSavesLeaveTheRecordAsItWas) {
  ASSERT_EQ(SavePayslipMail(path_, Adam(), {.email = "adam@firma.cz"}, "puvodni"), TPayslipMailSave::Saved);
  struct Case {
    const char* what;
    std::string email;
    std::string password;
    TPayslipMailSave expected;
  };
  for (const Case& c : {Case{"no at sign", "adam.firma.cz", "", TPayslipMailSave::BadEmail},
                        Case{"two addresses", "a@b.cz;c@d.cz", "", TPayslipMailSave::BadEmail},
                        Case{"no domain dot", "adam@firma", "", TPayslipMailSave::BadEmail},
                        Case{"password too long", "novy@firma.cz", std::string(21, 'x'),
                             TPayslipMailSave::PasswordTooLong}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SavePayslipMail(path_, Adam(), {.email = c.email}, c.password), c.expected);
    EXPECT_EQ(Item("PE010"), "adam@firma.cz");
    EXPECT_EQ(Item("PE043"), "puvodni");
  }
  // Without a personnel record there is nowhere to keep them.
  EXPECT_EQ(SavePayslipMail(path_, *list_->FindById(102), {.email = "benes@firma.cz"}, ""),
            TPayslipMailSave::NoPersonalRecord);

  // Another user holds the record.
  params::SetNetworkLockingOn(true);
  auto other = pel::master::TPersStream::CreateShared(path_);
  pel::master::TPersMemRecord held;
  ASSERT_EQ(other->ReadRecord(held, 1, 101, true, "", 0), pel::master::TPersReadResult::Read);
  EXPECT_EQ(SavePayslipMail(path_, Adam(), {.email = "novy@firma.cz"}, "nove"), TPayslipMailSave::Locked);
  other->UnlockAll();
  EXPECT_EQ(Item("PE010"), "adam@firma.cz");
  EXPECT_EQ(Item("PE043"), "puvodni");
}

TEST_F(PayslipMail, TheMasterSwitchIsWrittenWithoutTheEditorsUnsavedChanges) {
  pel::master::Type_Kmen_obj& adam = Adam();
  adam.m().set_text(kmen::PRIJMENI, "Adamec");  // typed in the editor, not saved
  ASSERT_TRUE(WritePayslipMailSwitch(*list_, adam, true));
  const auto stored = company_.ReadBack(1);
  EXPECT_EQ(stored.m().u8(kmen::VYPLATNILISTKYMAILEM), 1);
  EXPECT_EQ(stored.m().text(kmen::PRIJMENI), "Adam");
  EXPECT_EQ(adam.m().text(kmen::PRIJMENI), "Adamec");
}

}  // namespace
}  // namespace pel::editors::master
