// The work folders removed at a new month: only the month folders of the
// mask and the accounting folder, never what lies outside the company year
// or behind a symbolic link; every failure one information line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/newmonth/CleanFolders.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"

using namespace pel;
namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

std::vector<std::string> Lines(const core::TExtInfotext& w) {
  std::vector<std::string> v;
  for (const auto& l : w.Lines()) v.push_back(l.Text);
  return v;
}

}  // namespace

TEST(CleanFolders, OnlyTheMonthFoldersInsideTheCompanyYearGoAndEachFailureIsOneLine) {
  samples::CompanyFixture company({.month = 5});
  samples::TempDir outside;
  platform::ScopedDialogHost guard(std::make_unique<platform::RecordingDialogHost>());
  const base::TParamSpust_obj& sp = company.params();
  const fs::path payroll = sp.GetCompanyPayrollDir(false), bank = sp.GetModuleDir(3), funds = sp.GetModuleDir(5);
  const fs::path acc = sp.GetAccountingRootDir();
  Touch(acc / "ucto.dta");
  Touch(payroll / "04_12345678_abcdefgh" / "x.dta");
  Touch(payroll / "04_1234567_abcdefgh" / "x.dta");     // not the mask
  Touch(payroll / "05_12345678_abcdefgh" / "x.dta");    // a later month
  Touch(payroll / "01_12345678_abcdefgh");              // a file of the name
  Touch(bank / "04_xxxxxxxx_yyyyyyyy" / "b.dta");
  Touch(funds / "03_xxxxxxxx_yyyyyyyy" / "f.dta");
  Touch(fs::path(outside.path()) / "keep" / "keep.txt");
  // A month folder that is a link to a folder elsewhere.
  fs::create_directory_symlink(fs::path(outside.path()) / "keep", payroll / "02_aaaaaaaa_bbbbbbbb");

  core::TExtInfotext window;
  EXPECT_FALSE(payrolldata::CleanTemporaryFolders(4, window, false));
  EXPECT_EQ(Lines(window), std::vector<std::string>{"Nepodařilo se promazat/vyčistit složku/složky typu: " +
                                                    payroll.string() + "02_????????_????????"});
  struct Expect {
    fs::path path;
    bool kept;
  };
  const Expect expects[] = {
      {acc, false},
      {payroll / "04_12345678_abcdefgh", false},
      {payroll / "04_1234567_abcdefgh", true},
      {payroll / "05_12345678_abcdefgh", true},
      {payroll / "01_12345678_abcdefgh", true},
      {bank / "04_xxxxxxxx_yyyyyyyy", false},
      {funds / "03_xxxxxxxx_yyyyyyyy", false},
      {payroll / "02_aaaaaaaa_bbbbbbbb", true},
      {fs::path(outside.path()) / "keep" / "keep.txt", true},
  };
  for (const Expect& e : expects) EXPECT_EQ(fs::exists(fs::symlink_status(e.path)), e.kept) << e.path;
}

TEST(CleanFolders, AnAccountingFolderBehindALinkStaysAndTheOnlyFlagTouchesNothingElse) {
  samples::CompanyFixture company({.month = 5});
  samples::TempDir outside;
  auto host = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost& dialogs = *host;
  platform::ScopedDialogHost guard(std::move(host));
  const base::TParamSpust_obj& sp = company.params();
  const fs::path payroll = sp.GetCompanyPayrollDir(false);
  fs::path acc = sp.GetAccountingRootDir();
  acc = acc.parent_path();
  Touch(fs::path(outside.path()) / "acc" / "ucto.dta");
  fs::create_directories(acc.parent_path());
  fs::create_directory_symlink(fs::path(outside.path()) / "acc", acc);
  Touch(payroll / "04_12345678_abcdefgh" / "x.dta");

  core::TExtInfotext window;
  EXPECT_FALSE(payrolldata::CleanTemporaryFolders(4, window, true));
  EXPECT_EQ(Lines(window),
            std::vector<std::string>{"Nepodařilo se promazat/vyčistit složku: " + sp.GetAccountingRootDir()});
  EXPECT_TRUE(fs::exists(fs::path(outside.path()) / "acc" / "ucto.dta"));
  EXPECT_TRUE(fs::exists(payroll / "04_12345678_abcdefgh" / "x.dta"));

  // A caption given: the message box shows it.
  std::string message = "Úklid";
  EXPECT_FALSE(payrolldata::CleanAccountingFolder(true, message));
  EXPECT_TRUE(dialogs.saw("Nepodařilo se promazat/vyčistit složku: ")) << dialogs.texts();

  // Nothing to clean: every cleaner succeeds, no line.
  fs::remove(acc);
  core::TExtInfotext empty;
  EXPECT_TRUE(payrolldata::CleanTemporaryFolders(4, empty, false));
  EXPECT_EQ(empty.Count(), 0);
}
