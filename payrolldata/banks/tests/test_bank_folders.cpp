// The bank module's folders of a period: made when missing, a new month's
// empty table folder filled from the previous month, nothing overwritten.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <fstream>
#include <string>

#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/BankFolders.h"
#include "samples/CompanyFixture.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace {

namespace fs = std::filesystem;
using pel::payrolldata::EnsureBankFolders;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void bankFoldersPut(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(BankFolders, ANewMonthStartsFromThePreviousMonthsTables) {
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  pel::samples::CompanyFixture march({.month = 3});
  auto& sp = march.params();
  pel::base::TParamSpust_obj february(sp);
  february.SetPeriod(2, sp.GetState());
  bankFoldersPut(february.GetBankTabDir() + "BANKY.TAB", "banky unor");
  bankFoldersPut(february.GetBankTabDir() + "PRIJEMCI.TAB", "prijemci unor");

  ASSERT_TRUE(EnsureBankFolders(sp));
  for (const std::string& folder : {sp.GetBankDataDir(), sp.GetBankSesDir(), sp.GetBankTabDir()})
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
  EXPECT_EQ(slurp(sp.GetBankTabDir() + "BANKY.TAB"), "banky unor");
  EXPECT_EQ(slurp(sp.GetBankTabDir() + "PRIJEMCI.TAB"), "prijemci unor");

  // A table folder that holds anything is the month's own and stays as it is.
  bankFoldersPut(sp.GetBankTabDir() + "BANKY.TAB", "banky brezen");
  bankFoldersPut(february.GetBankTabDir() + "BANKY.TAB", "banky unor 2");
  ASSERT_TRUE(EnsureBankFolders(sp));
  EXPECT_EQ(slurp(sp.GetBankTabDir() + "BANKY.TAB"), "banky brezen");
}

TEST(BankFolders, JanuaryAndAMonthWithoutAPredecessorStartEmpty) {
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  for (int month : {1, 5}) {
    pel::samples::CompanyFixture company({.month = month});
    auto& sp = company.params();
    if (month == 1) {
      // January never takes December's tables of the same year's folder.
      pel::base::TParamSpust_obj other(sp);
      other.SetPeriod(12, sp.GetState());
      bankFoldersPut(other.GetBankTabDir() + "BANKY.TAB", "prosinec");
    }
    ASSERT_TRUE(EnsureBankFolders(sp)) << month;
    EXPECT_TRUE(fs::is_directory(sp.GetBankTabDir())) << month;
    // Nothing carried over: the folder holds only the payer and payee
    // tables made for the month.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(sp.GetBankTabDir())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"PRIJNOVA.TAB", "PRIKAZCI.TAB"})) << month;
  }
}

TEST(BankFolders, ThePayerAndPayeeTablesAreReadOnceAndADamagedOneIsTold) {
  auto* recorder = new platform::RecordingDialogHost;
  platform::ScopedDialogHost host{std::unique_ptr<platform::RecordingDialogHost>(recorder)};
  pel::samples::CompanyFixture company({.month = 3});
  auto& sp = company.params();
  // A payee table cut in its first record: told, kept byte for byte, and the
  // preparation goes on.
  bankFoldersPut(sp.GetNewRecipientsTablePath(), std::string(100, 'x'));
  ASSERT_TRUE(EnsureBankFolders(sp));
  EXPECT_TRUE(fs::exists(sp.GetBankOrderersTablePath()));
  EXPECT_EQ(slurp(sp.GetNewRecipientsTablePath()), std::string(100, 'x'));
  EXPECT_FALSE(recorder->entries().empty());
  // Whole tables are read without a word.
  fs::remove(sp.GetNewRecipientsTablePath());
  recorder->clear();
  ASSERT_TRUE(EnsureBankFolders(sp));
  EXPECT_TRUE(fs::exists(sp.GetNewRecipientsTablePath()));
  EXPECT_TRUE(recorder->entries().empty()) << recorder->texts();
}

}  // namespace
