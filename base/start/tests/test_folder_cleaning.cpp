#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace fs = std::filesystem;
using pel::samples::CompanyFixture;
using pel::samples::write_file_at;

namespace {

class FolderCleaningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    rec = h.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  static bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
  }
  platform::RecordingDialogHost* rec = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
};

TEST_F(FolderCleaningTest, PayrollPeriodWithAndWithoutTables) {
  struct Case {
    bool with_tables;
    int run_mode;
    bool tables_stay;
    bool month_stays;
  };
  for (const Case& c : {Case{false, 0, true, true}, Case{true, 0, false, false}, Case{true, 2, false, false}}) {
    SCOPED_TRACE(std::string("with_tables=") + (c.with_tables ? "1" : "0") + " run_mode=" + std::to_string(c.run_mode));
    CompanyFixture f({.company = 7, .month = 12, .state = 2, .run_mode = c.run_mode});
    auto& p = f.params();
    for (const std::string& d : {p.GetPeriodDataDir(0), p.GetPeriodSesDir(), p.GetAccountingDir(), p.GetPeriodTabDir(true)})
      write_file_at(d + "X.DTA", "x");
    // Data of the year and of the standard tree lie beside the period and stay.
    const std::string yearly = p.GetPayrollDataDir(false) + "MZ_DPN.DTA";
    const std::string archive = p.GetArchiveDir() + "MZ_KMARC.DTA";
    const std::string standard = p.GetCompanyPayrollDir(true) + "12/OUT/DTA/MZ_KMEN.DTA";
    for (const std::string& keep : {yearly, archive, standard}) write_file_at(keep, "keep");

    EXPECT_TRUE(p.CleanPayrollPeriodFolders(c.with_tables, "Návrat měsíce"));
    EXPECT_TRUE(rec->entries().empty()) << rec->texts();
    EXPECT_FALSE(Exists(p.GetPeriodDir(0)));
    EXPECT_EQ(Exists(p.GetPeriodTabDir(true) + "X.DTA"), c.tables_stay);
    EXPECT_EQ(Exists(p.GetMonthDir(true)), c.month_stays);
    for (const std::string& keep : {yearly, archive}) EXPECT_TRUE(Exists(keep)) << keep;
    // The auxiliary run's tree is its own; the standard period is not touched.
    EXPECT_EQ(Exists(standard), c.run_mode == 2) << standard;
    rec->clear();
  }
}

TEST_F(FolderCleaningTest, EmptyPeriodFoldersGoToo) {
  CompanyFixture f({.company = 3, .month = 5, .state = 1});
  auto& p = f.params();
  fs::create_directories(p.GetPeriodSesDir());
  EXPECT_TRUE(p.CleanPayrollPeriodFolders(false, "x"));
  EXPECT_FALSE(Exists(p.GetPeriodDir(0)));
  EXPECT_TRUE(Exists(p.GetPeriodTabDir(true)));
  // Nothing left to clean is no failure.
  EXPECT_TRUE(p.CleanPayrollPeriodFolders(true, "x"));
  EXPECT_FALSE(Exists(p.GetMonthDir(true)));
  EXPECT_TRUE(rec->entries().empty()) << rec->texts();
}

TEST_F(FolderCleaningTest, LinksAreRemovedNeverFollowed) {
  CompanyFixture f({.company = 4, .month = 3, .state = 2});
  auto& p = f.params();
  pel::samples::TempDir outside;
  const std::string precious = outside.write_file("precious/MZ_KMEN.DTA", "keep");
  fs::create_directory_symlink(outside.path() + "precious", p.GetPeriodDataDir(0) + "link");
  fs::create_symlink(precious, p.GetPeriodDataDir(0) + "MZ_KMEN.DTA");
  EXPECT_TRUE(p.CleanPayrollPeriodFolders(true, "x"));
  EXPECT_FALSE(Exists(p.GetPeriodDir(0)));
  EXPECT_TRUE(Exists(precious));
}

TEST_F(FolderCleaningTest, FoldersLeadingOutOfTheSuiteAreRefused) {
  CompanyFixture f({.company = 4, .month = 3, .state = 2});
  auto& p = f.params();
  pel::samples::TempDir outside;
  const std::string precious = outside.write_file("SES/REPORT.SES", "keep");
  // The report folder of the period is a link to a folder elsewhere.
  fs::create_directory_symlink(outside.path() + "SES", fs::path(p.GetPeriodSesDir()).parent_path());
  write_file_at(p.GetPeriodDataDir(0) + "MZ_KMEN.DTA", "x");

  struct Case {
    const char* what;
    bool (*clean)(pel::base::TParamSpust_obj&);
  };
  for (const Case& c :
       {Case{"period", [](pel::base::TParamSpust_obj& o) { return o.CleanPayrollPeriodFolders(true, "Akce"); }},
        Case{"company", [](pel::base::TParamSpust_obj& o) { return o.CleanCompanyFolders(false, true, "Akce"); }}}) {
    rec->clear();
    EXPECT_FALSE(c.clean(p)) << c.what;
    ASSERT_FALSE(rec->entries().empty()) << c.what;
    EXPECT_EQ(rec->entries()[0].message.caption, "Interní chyba") << c.what;
    EXPECT_TRUE(rec->saw("nelze jej smazat: " + p.GetPeriodSesDir())) << rec->texts();
    EXPECT_TRUE(Exists(precious)) << c.what;
    EXPECT_TRUE(Exists(p.GetPeriodDataDir(0) + "MZ_KMEN.DTA")) << c.what;
  }
}

TEST_F(FolderCleaningTest, WithoutAPeriodNothingIsCleaned) {
  CompanyFixture f({.company = 6, .month = 0});
  auto& p = f.params();
  // Without a month the "month" would be the company's whole payroll folder.
  const std::string kept = p.GetCompanyPayrollDir(false) + "DTA/MZ_DPN.DTA";
  write_file_at(kept, "keep");
  struct Case {
    const char* what;
    bool (*clean)(pel::base::TParamSpust_obj&);
  };
  for (const Case& c :
       {Case{"period", [](pel::base::TParamSpust_obj& o) { return o.CleanPayrollPeriodFolders(true, "A"); }},
        Case{"bank", [](pel::base::TParamSpust_obj& o) { return o.CleanBankFolders("A", false); }},
        Case{"funds", [](pel::base::TParamSpust_obj& o) { return o.CleanFundsFolders("A", true); }}}) {
    rec->clear();
    EXPECT_FALSE(c.clean(p)) << c.what;
    ASSERT_EQ(rec->entries().size(), 1u) << c.what;
    EXPECT_EQ(rec->entries()[0].message.caption, "Interní chyba");
    EXPECT_EQ(rec->entries()[0].message.text, "Není nastaveno období, adresáře nelze vyčistit.\rA");
  }
  EXPECT_TRUE(Exists(kept));
}

TEST_F(FolderCleaningTest, BankAndFundsFolders) {
  CompanyFixture f({.company = 8, .month = 6, .state = 1});
  auto& p = f.params();
  auto fill = [&] {
    for (const std::string& d : {p.GetBankDataDir(), p.GetBankSesDir(), p.GetBankTabDir(), p.GetFundsDataDir(), p.GetFundsTabDir()})
      write_file_at(d + "A.DTA", "x");
  };
  fill();
  // Files only: the bank keeps its tables, the funds lose the files of both folders.
  EXPECT_TRUE(p.CleanBankFolders("x", true));
  EXPECT_TRUE(p.CleanFundsFolders("x", true));
  EXPECT_FALSE(Exists(p.GetBankDataDir() + "A.DTA"));
  EXPECT_FALSE(Exists(p.GetBankSesDir() + "A.DTA"));
  EXPECT_TRUE(Exists(p.GetBankTabDir() + "A.DTA"));
  EXPECT_TRUE(Exists(p.GetBankDataDir()));
  EXPECT_FALSE(Exists(p.GetFundsDataDir() + "A.DTA"));
  EXPECT_FALSE(Exists(p.GetFundsTabDir() + "A.DTA"));

  // Whole folders, through the company cleaning.
  fill();
  write_file_at(p.GetPeriodDataDir(0) + "MZ_KMEN.DTA", "x");
  EXPECT_TRUE(p.CleanCompanyFolders(false, true, "x"));
  for (const std::string& d : {p.GetPeriodDir(0), p.GetBankDataDir(), p.GetBankSesDir(), p.GetBankTabDir(),
                               p.GetFundsDataDir(), p.GetFundsTabDir()})
    EXPECT_FALSE(Exists(d)) << d;
  // Missing module folders are already clean.
  EXPECT_TRUE(p.CleanBankFolders("x", true));
  EXPECT_TRUE(p.CleanFundsFolders("x", false));
  EXPECT_TRUE(rec->entries().empty()) << rec->texts();
}

}  // namespace
