// The table and settings restores: the chosen groups only, the bank and
// funds tables asked for outside the current month, missing or empty tables
// taken without a question, the settings files of the shared folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/archive/zip_helpers.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "services/backup/PayrollMaintenance.h"
#include "samples/CompanyFixture.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;
using platform::Answer;

// Creates the parent folders first, so callers can name a file in a folder that does not exist
// yet; an existing file is truncated and rewritten.
void write_at_restore_tables(const std::string& path, const std::string& content) {
  fs::create_directories(fs::path(path).parent_path());
  // The temporary stream is flushed and closed at the end of this statement, so code that opens
  // the file next sees the whole content.
  std::ofstream(path, std::ios::binary) << content;
}

// A file that cannot be opened reads as an empty string. A test that must tell a missing file from
// an empty one therefore has to ask fs::exists as well.
std::string read_at_restore_tables(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test starts with old tables and settings in the program's folders and an archive that holds
// a newer version of each group. The parameter is the run mode; 0 stands for the current month
// here.
class RestoreTablesTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before the move hands the host to scoped_; afterwards the tests
    // queue answers and read the shown texts through it.
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    const char* tmp = std::getenv("TMPDIR");
    // The value is copied into a string because the setenv below may invalidate the pointer from
    // getenv. An empty optional means that the variable was not set at all.
    old_tmpdir_ = tmp ? std::optional<std::string>(tmp) : std::nullopt;
    fs::create_directories(f_.root() + "systemp");
    // The redirection comes before InitTempDir, so the temporary folder is set up with the
    // fixture's own folder already in the environment.
    setenv("TMPDIR", (f_.root() + "systemp").c_str(), 1);
    f_.params().InitTempDir();
    tab_ = f_.params().GetPeriodTabDir(true);
    bank_ = f_.params().GetBankTabDir();
    funds_ = f_.params().GetFundsTabDir();
    write_at_restore_tables(tab_ + "MZ_UCE1.TAB", "old-uce");
    write_at_restore_tables(tab_ + "MZ_OTHER.TAB", "other");
    write_at_restore_tables(bank_ + "PRIKAZCI.TAB", "old-payers");
    // This table exists but is empty, unlike PRIJEMCI.TAB, which is not written at all; the two
    // cover both kinds of table without content.
    write_at_restore_tables(funds_ + "FONDY.TAB", "");
    write_at_restore_tables(f_.global_win_dir() + "KOVRA.INI", "old-ini");
    ManipState().BackupFolder = f_.root() + "backup/";
    ManipState().ArchiveName = "MZOU0226.ZIP";
    const std::string staging = f_.root() + "staging/";
    // The "new-" files are expected to come back when their group is chosen. MZ_OTHER.TAB is in
    // the archive too, but no group may take it, so its content differs from the "other" on disk.
    for (const auto& [name, content] : std::map<std::string, std::string>{{"MZ_UCE1.TAB", "new-uce"},
                                                                          {"MZ_PREV.TAB", "new-prev"},
                                                                          {"MZ_OTHER.TAB", "not taken"},
                                                                          {"PRIJEMCI.TAB", "new-recipients"},
                                                                          {"PRIKAZCI.TAB", "new-payers"},
                                                                          {"FONDY.TAB", "new-funds"},
                                                                          {"KOVRA.INI", "new-ini"}})
      write_at_restore_tables(staging + name, content);
    fs::create_directories(ManipState().BackupFolder);
    // A fatal failure here makes the framework skip the test body, so no restore runs against a
    // missing archive; TearDown still runs.
    ASSERT_TRUE(core::ZipFiles(ManipState().BackupFolder + ManipState().ArchiveName, staging + "*.*", false, false,
                               true, "Plumb*Vestra*Kolo"));
  }
  // The environment belongs to the whole test process, so the old value is put back, or the
  // variable removed if there was none, before the next test starts.
  void TearDown() override {
    if (old_tmpdir_) {
      setenv("TMPDIR", old_tmpdir_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

  // Declared first and so destroyed last: the dialog host in scoped_ goes away while the company's
  // folders and parameters still exist.
  samples::CompanyFixture f_{{.company = 6, .month = 2, .state = 2, .run_mode = GetParam()}};
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  std::optional<std::string> old_tmpdir_;
  std::string tab_, bank_, funds_;
};

TEST_P(RestoreTablesTest, ChosenGroupsOnly) {
  const bool current = GetParam() == 0;
  // Outside the current month the user refuses the banks and accepts the funds.
  if (!current) {
    // Answers are queued in the order of the questions, so the banks must be asked about before
    // the funds. If that order changes, the two results below swap.
    host_->queue_answer(Answer::No);
    host_->queue_answer(Answer::Yes);
  }
  ASSERT_TRUE(RestoreTables({}, kTablesAccounting | kTablesBanks | kTablesFunds)) << host_->texts();
  EXPECT_EQ(read_at_restore_tables(tab_ + "MZ_UCE1.TAB"), "new-uce");
  EXPECT_EQ(read_at_restore_tables(tab_ + "MZ_PREV.TAB"), "new-prev");
  // The archive's copy says "not taken"; the unchanged "other" shows that the restore picks tables
  // by group and does not unpack everything.
  EXPECT_EQ(read_at_restore_tables(tab_ + "MZ_OTHER.TAB"), "other");
  EXPECT_EQ(read_at_restore_tables(funds_ + "FONDY.TAB"), "new-funds");
  if (current) {
    // A missing table is taken without asking.
    EXPECT_EQ(read_at_restore_tables(bank_ + "PRIJEMCI.TAB"), "new-recipients");
    EXPECT_FALSE(host_->saw("NEDOPORUČUJEME"));
  } else {
    EXPECT_EQ(read_at_restore_tables(bank_ + "PRIKAZCI.TAB"), "old-payers");
    // Refusing the group also keeps out a table that did not exist before, so no file may appear,
    // not even an empty one.
    EXPECT_FALSE(fs::exists(bank_ + "PRIJEMCI.TAB"));
    EXPECT_TRUE(host_->saw("Chcete v režimu změny období obnovit tabulky BANKY\rz měsíce: 02 do aktuálního měsíce?"));
  }
  // The settings file is in the same archive but belongs to none of the three chosen groups.
  EXPECT_EQ(read_at_restore_tables(f_.global_win_dir() + "KOVRA.INI"), "old-ini");
}

// The counterpart of the test above: the settings are replaced and the tables stay. No answers are
// queued, in either run mode.
TEST_P(RestoreTablesTest, UserSettingsAreTheSharedIniFiles) {
  ASSERT_TRUE(RestoreUserSettings({}));
  EXPECT_EQ(read_at_restore_tables(f_.global_win_dir() + "KOVRA.INI"), "new-ini");
  EXPECT_EQ(read_at_restore_tables(tab_ + "MZ_UCE1.TAB"), "old-uce");
}

INSTANTIATE_TEST_SUITE_P(RunModes, RestoreTablesTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace pel::services
