// The full restore of a period: committed as a whole or undone as a whole,
// whatever step fails; the refused archives (no parameters, another
// company, a failed period check, entries that would land outside the work
// folder); the archiving settings kept on request; the names of the
// archives a restore reads.
#include <gtest/gtest.h>
#include "testsupport/fixtures/killed_child.h"
#include <zip.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <iostream>
#include <random>
#include <thread>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/archive/zip_helpers.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "records/layouts/param.h"
#include "samples/stored_records.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "services/backup/PayrollMaintenance.h"
#include "services/backup/archive_settings.h"
#include "samples/CompanyFixture.h"
#include "testsupport/fixtures/file_tree.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;
using platform::Answer;

struct ParamSpec {
  std::int32_t ico = 12345678;
  std::uint8_t division = 0;
  std::string name = "STAVBY";
  std::string backup_folder = "D:\\ZALOHY";
  std::uint8_t variant = 0;
  std::uint8_t no_auto_backup = 0;
  std::int32_t reports_date = 0;
};

// The 3000-byte parameter file record, written at its documented offsets.
std::string param_file(const ParamSpec& s, int month, char state) {
  std::string rec(3000, '\0');
  const auto text = [&](int offset, int chars, const std::string& t) {
    rec[offset] = static_cast<char>(t.size());
    for (std::size_t i = 0; i < t.size() && static_cast<int>(i) < chars; ++i) rec[offset + 1 + i] = t[i];
  };
  text(0, 70, s.name);
  ::platform::ByteView fields = samples::WritableView(rec);
  fields.set(params::param::ICO, s.ico);
  fields.set(params::param::ROKZPRAC, 2026);
  rec[629] = static_cast<char>(month);
  rec[680] = static_cast<char>(s.division);
  rec[684] = static_cast<char>(s.variant);
  rec[689] = state;
  fields.set(params::param::VYTVORENISESTAVVYUCTOVANI, s.reports_date);
  rec[1085] = 1;  // no diskette
  rec[1276] = static_cast<char>(s.no_auto_backup);
  text(1816, 80, s.backup_folder);
  return rec;
}

void write_at_restore_period(const std::string& path, const std::string& content) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

std::string read_at_restore_period(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class RestorePeriodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    ResetArchiveSettings();
    previous_checks_ = SetPeriodDataChecks([this] {
      ++checks_run_;
      if (check_throws_) throw std::runtime_error("broken file");
      return check_passes_;
    });
    // A temporary folder of the test's own, so that work folders left by
    // others never count and ours never reach them.
    const char* tmp = std::getenv("TMPDIR");
    old_tmpdir_ = tmp ? std::optional<std::string>(tmp) : std::nullopt;
    fs::create_directories(f_.root() + "systemp");
    setenv("TMPDIR", (f_.root() + "systemp").c_str(), 1);
    f_.params().InitTempDir();
    data_ = f_.params().GetPeriodDataDir(0);
    tab_ = f_.params().GetPeriodTabDir(true);
    ses_ = f_.params().GetPeriodSesDir();
    write_old_period();
    before_ = period();
    std::unique_ptr<params::TParam> p = params::TParam::Create(data_ + "MZ_PARAM.DTA");
    const auto rec = p->Record();
    std::copy(rec.begin(), rec.end(), params_before_.begin());

    ManipState().BackupFolder = f_.root() + "backup/";
    ManipState().ArchiveName = "MZIN0526.ZIP";
    fs::create_directories(ManipState().BackupFolder);
  }
  // The period as it is now.
  void write_old_period() {
    write_at_restore_period(data_ + "MZ_PARAM.DTA", param_file({}, 5, 'I'));
    write_at_restore_period(data_ + "MZ_PARAM.LCK", "");
    write_at_restore_period(data_ + "MZ_KMEN.DTA", "old-master");
    write_at_restore_period(data_ + "MZ_MZLMP.DTA", "old-wage-lists");
    write_at_restore_period(data_ + "MZ_ONLYOLD.DTA", "old-only");
    write_at_restore_period(tab_ + "MZ_UCE1.TAB", "old-table");
    write_at_restore_period(ses_ + "MZ_X.SES", "old-report");
  }
  void TearDown() override {
    if (old_tmpdir_) {
      setenv("TMPDIR", old_tmpdir_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    (void)SetPeriodDataChecks(std::move(previous_checks_));
    ResetArchiveSettings();
  }

  // A backup of the period holding the given files (name -> content).
  void make_backup(const std::map<std::string, std::string>& files,
                   const std::string& password = "Plumb*Vestra*Kolo") {
    const std::string staging = f_.root() + "staging/";
    fs::remove_all(staging);
    for (const auto& [name, content] : files) write_at_restore_period(staging + name, content);
    ASSERT_TRUE(core::ZipFiles(archive(), staging + "*.*", false, false, true, password));
  }
  void make_good_backup(const ParamSpec& spec = {}) {
    make_backup({{"MZ_PARAM.DTA", param_file(spec, 5, 'I')},
                 {"MZ_KMEN.DTA", "new-master"},
                 {"MZ_MZLMP.DTA", "new-wage-lists"},
                 {"MZ_UCE1.TAB", "new-table"}});
  }
  std::string archive() const { return ManipState().BackupFolder + ManipState().ArchiveName; }

  // Every file of the period's data, table and report folders with its content.
  std::map<std::string, std::string> period() const {
    std::map<std::string, std::string> out;
    for (const std::string& folder : {data_, tab_, ses_}) {
      if (!fs::exists(folder)) continue;
      for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) {
          // Long contents by size and checksum, so that a failure stays readable.
          const std::string c = read_at_restore_period(e.path().string());
          out[e.path().filename().string()] =
              c.size() < 40 ? c : std::to_string(c.size()) + " bytes #" + std::to_string(std::hash<std::string>{}(c));
        }
    }
    return out;
  }
  bool restored() const {
    return read_at_restore_period(data_ + "MZ_KMEN.DTA") == "new-master" &&
           read_at_restore_period(data_ + "MZ_MZLMP.DTA") == "new-wage-lists" && read_at_restore_period(tab_ + "MZ_UCE1.TAB") == "new-table" &&
           !fs::exists(data_ + "MZ_ONLYOLD.DTA") && !fs::exists(ses_ + "MZ_X.SES");
  }
  bool run(int code, const TManipBar& bar = {}) {
    return RestorePeriod(bar, code, params_before_, keep_settings_);
  }
  // No work folder of the restore is left in the temporary folder.
  bool temp_clean() {
    const std::string temp = f_.params().GetTempDir();
    if (!fs::exists(temp)) return true;
    for (const auto& e : fs::directory_iterator(temp))
      if (e.is_directory()) return false;
    return true;
  }

  samples::CompanyFixture f_{{.company = 3, .month = 5, .state = 1}};
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  TPeriodDataChecks previous_checks_;
  std::optional<std::string> old_tmpdir_;
  std::string data_, tab_, ses_;
  std::map<std::string, std::string> before_;
  std::array<std::uint8_t, params::kParamRecordSize> params_before_{};
  bool keep_settings_ = true;
  bool check_passes_ = true;
  bool check_throws_ = false;
  int checks_run_ = 0;
};

TEST_F(RestorePeriodTest, RestoresTheWholePeriodAndCleansUp) {
  make_good_backup();
  std::vector<int> positions;
  ASSERT_TRUE(run(112, [&](std::string_view, int p) { positions.push_back(p); }));
  EXPECT_TRUE(restored());
  EXPECT_EQ(checks_run_, 1);
  EXPECT_FALSE(keep_settings_);
  EXPECT_TRUE(host_->saw("Obnova v pořádku provedena"));
  EXPECT_EQ(positions, (std::vector<int>{10, 11, 14, 16, 17}));
  EXPECT_TRUE(temp_clean());
}

// A failure after any step before the replace is committed leaves the old
// period; one after the commit leaves the restored one; never a mix.
TEST_F(RestorePeriodTest, AFailureAfterAnyStepLeavesOnePeriodWhole) {
  make_good_backup();
  for (int failing : {10, 11, 14, 16, 17}) {
    SCOPED_TRACE(failing);
    const auto bar = [&](std::string_view, int p) {
      if (p == failing) throw std::runtime_error("stopped");
    };
    EXPECT_FALSE(run(112, bar));
    if (failing < 17) {
      EXPECT_EQ(period(), before_);
    } else {
      EXPECT_TRUE(restored());
      write_old_period();
    }
    EXPECT_TRUE(temp_clean());
  }
}

TEST_F(RestorePeriodTest, RefusedRestoresPutTheOldPeriodBack) {
  struct Case {
    const char* name;
    bool without_params;
    std::int32_t backup_ico;
    Answer answer;
    bool check_passes;
    bool check_throws;
    const char* message;
  };
  const Case cases[] = {
      {"no parameter file", true, 12345678, Answer::Yes, true, false, "chybí soubor parametrů"},
      {"another company refused", false, 87654321, Answer::No, true, false, "se neshodují"},
      {"period check fails", false, 12345678, Answer::Yes, false, false, "Vše se podařilo obnovit"},
      {"period check throws", false, 12345678, Answer::Yes, true, true, "Interní chyba: (init před razizuza )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_->clear();
    if (c.without_params) {
      make_backup({{"MZ_KMEN.DTA", "new-master"}, {"MZ_MZLMP.DTA", "new-wage-lists"}});
    } else {
      make_good_backup({.ico = c.backup_ico});
    }
    if (c.backup_ico != 12345678) host_->queue_answer(c.answer);
    check_passes_ = c.check_passes;
    check_throws_ = c.check_throws;
    EXPECT_FALSE(run(115));
    EXPECT_EQ(period(), before_);
    EXPECT_TRUE(host_->saw(c.message)) << host_->texts();
    EXPECT_TRUE(host_->saw("Vše se podařilo obnovit do původního stavu"));
    EXPECT_TRUE(temp_clean());
  }
}

TEST_F(RestorePeriodTest, AnotherCompanyIsRestoredOnlyWhenConfirmed) {
  make_good_backup({.ico = 87654321, .division = 2});
  host_->queue_answer(Answer::Yes);
  ASSERT_TRUE(run(112));
  EXPECT_TRUE(restored());
  EXPECT_TRUE(host_->saw("Původní firma: 12345678; 0\rFirma z obnovy: 87654321; 2"));
}

TEST_F(RestorePeriodTest, EntriesOutsideTheWorkFolderAreRefused) {
  int error = 0;
  zip_t* z = zip_open(archive().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(z, nullptr);
  const std::string param = param_file({}, 5, 'I');
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"MZ_PARAM.DTA", param}, {"../../../../MZ_EVIL.DTA", "x"}, {"/tmp/MZ_ABS.DTA", "x"},
      {"C:\\MZ_DRIVE.DTA", "x"}, {"MZ_LINK.DTA", "/etc/passwd"}};
  for (const auto& [name, content] : entries) {
    zip_source_t* s = zip_source_buffer(z, content.data(), content.size(), 0);
    const zip_int64_t i = zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(i, 0);
    if (name == "MZ_LINK.DTA") {
      ASSERT_EQ(zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                                 static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16),
                0);
    }
  }
  ASSERT_EQ(zip_close(z), 0);
  // Each crafted entry alone must stop the restore.
  EXPECT_FALSE(run(112));
  EXPECT_EQ(period(), before_);
  EXPECT_FALSE(fs::exists("/tmp/MZ_ABS.DTA"));
  for (const auto& e : fs::recursive_directory_iterator(f_.root()))
    EXPECT_EQ(e.path().filename().string().find("MZ_EVIL"), std::string::npos) << e.path();
  EXPECT_TRUE(temp_clean());
}

TEST_F(RestorePeriodTest, DifferentArchivingSettingsCanBeKept) {
  make_good_backup({.backup_folder = "E:\\JINDE"});
  host_->queue_answer(Answer::Yes);
  ASSERT_TRUE(run(115));
  EXPECT_TRUE(keep_settings_);
  EXPECT_TRUE(host_->saw("Záložní adresář: D:\\ZALOHY"));
  EXPECT_TRUE(host_->saw("===== Data z obnovy =====\rZáložní adresář: E:\\JINDE"));
  // The OUT restore also clears the date of the settlement reports.
  const std::string file = read_at_restore_period(data_ + "MZ_PARAM.DTA");
  EXPECT_EQ(file.substr(1817, 9), "D:\\ZALOHY");
  EXPECT_EQ(samples::StoredView(file).i32(params::param::VYTVORENISESTAVVYUCTOVANI), 0);

  // Identical settings ask nothing.
  host_->clear();
  make_good_backup();
  ASSERT_TRUE(run(115));
  EXPECT_FALSE(keep_settings_);
  EXPECT_FALSE(host_->saw("Nastavení archivací se liší"));
}

TEST_F(RestorePeriodTest, TheArchivePasswordIsASetting) {
  // The installation's file is read on first use.
  const std::string ini = f_.global_win_dir() + "ARCHIV.INI";
  write_at_restore_period(ini, "[Archive]\nPeriodPassword=Jine*Heslo*Tady\n");
  ResetArchiveSettings();
  EXPECT_EQ(GetArchiveSettings().period_password, "Jine*Heslo*Tady");
  EXPECT_EQ(GetArchiveSettings().alternate_password, "Brisk*Tole*Haft");
  make_backup({{"MZ_PARAM.DTA", param_file({}, 5, 'I')}, {"MZ_KMEN.DTA", "new-master"}}, "Jine*Heslo*Tady");
  ASSERT_TRUE(run(112));
  EXPECT_EQ(read_at_restore_period(data_ + "MZ_KMEN.DTA"), "new-master");
  // An empty password is refused and changes nothing.
  write_at_restore_period(ini, "[Archive]\nAlternatePassword=\n");
  EXPECT_FALSE(LoadArchiveSettings(ini));
  EXPECT_EQ(GetArchiveSettings().alternate_password, "Brisk*Tole*Haft");
  EXPECT_EQ(host_->texts().find("Jine*Heslo"), std::string::npos);
}

// Before, every backup was written under the password every installation
// shared, and an office could only edit the settings file by hand. The
// office sets its own; a backup of before, written under the shared
// password, still restores without a question.
TEST_F(RestorePeriodTest, TheOfficeSetsItsOwnBackupPasswordAndOldBackupsStillRestore) {
  const std::string ini = f_.global_win_dir() + "ARCHIV.INI";
  write_at_restore_period(ini, "[Archive]\nIsirBasePassword=TimberQuay4Fox\n[Other]\nKeep=1\n");
  ResetArchiveSettings();
  EXPECT_EQ(GetArchiveSettings().period_password, "") << "no shared password stands in";
  // Refused passwords change nothing.
  const std::string too_long(31, 'x');
  for (const std::string& bad : {std::string(), std::string(" lead"), std::string("trail "), too_long}) {
    SCOPED_TRACE(bad);
    std::string why;
    EXPECT_FALSE(SaveArchivePasswords(bad, "Nase*Druhe", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(GetArchiveSettings().period_password, "");
  }
  // An old backup, made before the office had its own password.
  make_backup({{"MZ_PARAM.DTA", param_file({}, 5, 'I')}, {"MZ_KMEN.DTA", "old-backup"}}, "Plumb*Vestra*Kolo");
  ASSERT_TRUE(SaveArchivePasswords("Nase*Vlastni*Heslo", "Nase*Druhe"));
  EXPECT_EQ(GetArchiveSettings().period_password, "Nase*Vlastni*Heslo");
  EXPECT_EQ(GetArchiveSettings().alternate_password, "Nase*Druhe");
  // Every program of the office reads the same, and the file's other
  // entries are kept.
  ResetArchiveSettings();
  EXPECT_EQ(GetArchiveSettings().period_password, "Nase*Vlastni*Heslo");
  EXPECT_EQ(GetArchiveSettings().isir_base_password, "TimberQuay4Fox");
  EXPECT_NE(read_at_restore_period(ini).find("Keep=1"), std::string::npos);
  ASSERT_TRUE(run(112));
  EXPECT_EQ(read_at_restore_period(data_ + "MZ_KMEN.DTA"), "old-backup");
  // A backup under the office's own password restores as well.
  make_backup({{"MZ_PARAM.DTA", param_file({}, 5, 'I')}, {"MZ_KMEN.DTA", "own-backup"}}, "Nase*Vlastni*Heslo");
  ASSERT_TRUE(run(112));
  EXPECT_EQ(read_at_restore_period(data_ + "MZ_KMEN.DTA"), "own-backup");
  EXPECT_EQ(host_->texts().find("Zadejte heslo"), std::string::npos) << "nobody was asked";
  EXPECT_EQ(host_->texts().find("Nase*"), std::string::npos);
  EXPECT_EQ(host_->texts().find("Plumb*"), std::string::npos);
}

TEST_F(RestorePeriodTest, AnnualTaxRestoreTakesOnlyTheTaxFiles) {
  const std::string tax = f_.params().GetTaxReconciliationDir();
  write_at_restore_period(tax + "RZ25A.DTA", "old-tax");
  write_at_restore_period(tax + "RZ24A.DTA", "older year");
  make_backup({{"RZ25A.DTA", "new-tax"}, {"RZ25B.DTA", "new-tax-b"}, {"MZ_KMEN.DTA", "not taken"}});
  const auto period_before = period();
  ASSERT_TRUE(run(162));
  EXPECT_EQ(read_at_restore_period(tax + "RZ25A.DTA"), "new-tax");
  EXPECT_EQ(read_at_restore_period(tax + "RZ25B.DTA"), "new-tax-b");
  EXPECT_EQ(read_at_restore_period(tax + "RZ24A.DTA"), "older year");
  EXPECT_EQ(period(), period_before);
  EXPECT_EQ(checks_run_, 0);
}

TEST(RestoreArchiveNames, ByCodeMonthAndYear) {
  struct Case {
    int code, month, year;
    const char* name;
  };
  const Case cases[] = {
      {112, 5, 2026, "MZIN0526.ZIP"}, {103, 5, 2026, "MZIN0526.ZIP"}, {115, 5, 2026, "MZOU0526.ZIP"},
      {164, 5, 2026, "MZOU0526.ZIP"}, {143, 5, 2026, "MZOU0426.ZIP"},
      // January reads December of the previous year, not a month 00.
      {133, 1, 2026, "MZOU1225.ZIP"}, {153, 1, 2000, "MZOU1299.ZIP"},
      {118, 5, 2026, "MZOU1225.ZIP"}, {101, 5, 2026, ""}, {152, 5, 2026, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RestoreArchiveName(c.code, c.month, c.year), c.name) << c.code << " " << c.month;
}

}  // namespace
}  // namespace pel::services

namespace pel::services {
namespace {

// A restore of a period of many files killed (kill -9) as it reaches each
// of its stages and at random points, then the next start: the company's
// folders hold, byte for byte, what they held before the restore or what
// one clean restore leaves, with no work folder or journal left; a restore
// that did not happen runs again and then leaves what one clean run leaves.
TEST_F(RestorePeriodTest, ARestoreKilledAnywhereLeavesOnePeriodWholeAndCanBeRepeated) {
  using testsupport::FileTree;
  // The last two are what the steps after the commit take out of the period.
  std::map<std::string, std::string> backup = {{"MZ_PARAM.DTA", param_file({}, 5, 'I')},
                                               {"MZ_KMEN.DTA", "new-master"},
                                               {"MZ_MZLMP.DTA", "new-wage-lists"},
                                               {"MZ_UCE1.TAB", "new-table"},
                                               {"MZ_JMHZ.DTA", "archived-identifiers"},
                                               {"MZ_DPN.DTA", "sick-leave"}};
  for (int i = 0; i < 24; ++i) {
    const std::string name = "MZ_F" + std::to_string(100 + i) + ".DTA";
    write_at_restore_period(data_ + name, std::string(131072, static_cast<char>('a' + i % 20)));
    backup[name] = std::string(131072, static_cast<char>('A' + i % 20));
  }
  make_backup(backup);
  const std::string root = f_.root();
  const FileTree start = testsupport::ReadFileTree(root);
  const auto restore = [this] { return run(112); };
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(testsupport::RunInChild(restore, -1), 0);
  const long span =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  const FileTree clean = testsupport::ReadFileTree(root);
  ASSERT_TRUE(restored());
  ASSERT_NE(clean, start);

  const std::string journal = RestoreJournalPath(f_.params());
  const std::string work = f_.params().GetTempDir() + "OBNOVA" + f_.params().GetCompanyNumberText() + "/";
  const auto exists = [](const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
  };
  // The time-named subfolders of the work folder: the unpacked archive, then
  // the backup of the files the replace deletes.
  const auto work_folders = [&] {
    std::error_code ec;
    int n = 0;
    for (fs::directory_iterator it(work, ec), end; !ec && it != end; it.increment(ec)) ++n;
    return n;
  };
  const auto journal_says = [&](const char* text) { return read_at_restore_period(journal).find(text) != std::string::npos; };
  struct Stage {
    const char* what;
    std::function<bool()> reached;
  };
  const std::vector<Stage> stages = {
      {"the work folder made", [&] { return exists(work); }},
      {"the archive unpacked", [&] { return work_folders() >= 1; }},
      {"the old files backed up", [&] { return work_folders() >= 2; }},
      {"the journal of the replace", [&] { return exists(journal); }},
      {"an old file deleted", [&] { return !exists(data_ + "MZ_ONLYOLD.DTA"); }},
      {"a restored file in place", [&] { return read_at_restore_period(data_ + "MZ_KMEN.DTA") == "new-master"; }},
      {"the journal committed", [&] { return journal_says("phase=committed"); }},
      {"the backup dropped", [&] { return journal_says("phase=committed") && work_folders() < 2; }},
      {"the identifiers taken out",
       [&] { return journal_says("phase=committed") && !exists(data_ + "MZ_JMHZ.DTA"); }},
      {"the sick-leave file moved",
       [&] { return exists(journal) && exists(f_.params().GetPayrollDataDir(true) + "MZ_DPN.DTA"); }},
      {"the journal gone", [&] { return restored() && !exists(journal); }},
  };
  int rounds = 0, killed = 0, neither = 0, left_work = 0, not_repeatable = 0;
  bool last_round_old = false;
  // `repeat`: a restore left undone is run again and must then end whole.
  const auto round = [&](const std::string& what, const std::function<int()>& killed_run, bool repeat = true) {
    SCOPED_TRACE(what);
    testsupport::PutFileTree(root, start);
    ++rounds;
    if (killed_run() == -SIGKILL) ++killed;
    host_->clear();
    (void)RecoverInterruptedRestore(f_.params());  // the next start
    if (!temp_clean() || exists(journal)) ++left_work;
    const FileTree now = testsupport::ReadFileTree(root);
    last_round_old = now == start;
    if (now == start && !repeat) return;
    if (now == start) {
      // Not restored: the clerk restores again.
      const bool again = testsupport::RunInChild(restore, -1) == 0;
      const FileTree after = testsupport::ReadFileTree(root);
      if (!again || after != clean) ++not_repeatable;
      EXPECT_TRUE(after == clean) << testsupport::FileTreeDifference(clean, after);
      return;
    }
    if (now != clean) ++neither;
    EXPECT_TRUE(now == clean) << "neither the old period nor the restored one:\n"
                          << testsupport::FileTreeDifference(clean, now);
  };
  for (const Stage& stage : stages)
    round(stage.what, [&] { return testsupport::RunInChildUntil(restore, stage.reached); });
  std::mt19937 random(5526);
  std::uniform_int_distribution<long> at(0, span + span / 10);
  for (int i = 0; i < 30; ++i) {
    const long when = at(random);
    round("killed after " + std::to_string(when) + " us", [&] { return testsupport::RunInChild(restore, when); });
  }
  // Then spread over the restore's writes: killed just before its write
  // number 1 + i * writes / kills, the same points on every machine.
  const testsupport::ChildWrites whole = testsupport::RunInChildCountingWrites(restore);
  int spread = 0, spread_killed = 0, as_before = 0, as_restored = 0;
  if (whole.writes >= 0) {
    ASSERT_EQ(whole.status, 0);
    constexpr int kSpread = 100;
    for (int i = 0; i < kSpread; ++i) {
      const long write = 1 + static_cast<long>(i) * whole.writes / kSpread;
      const int neither_before = neither;
      round("killed before write " + std::to_string(write) + " of " + std::to_string(whole.writes), [&] {
        const testsupport::ChildWrites killed_run = testsupport::RunInChildCountingWrites(restore, write);
        if (killed_run.status == -SIGKILL) ++spread_killed;
        return killed_run.status;
      }, false);
      ++spread;
      if (neither == neither_before) ++(last_round_old ? as_before : as_restored);
    }
    std::cout << "restore: " << spread << " kills spread over the " << whole.writes << " writes of one run ("
              << spread_killed << " killed before their end): " << as_before << " as before, " << as_restored
              << " as one uninterrupted run, " << spread - as_before - as_restored << " neither\n";
    EXPECT_EQ(spread_killed, kSpread) << "every kill lands inside the restore";
  }
  std::cout << "restore: kill -9 in " << rounds << " rounds at its stages and random points (" << killed
            << " killed before their end): " << neither << " left neither the old period nor the restored one, "
            << left_work << " left work folders, " << not_repeatable << " could not be repeated\n";
  EXPECT_EQ(neither, 0);
  EXPECT_EQ(left_work, 0);
  EXPECT_EQ(not_repeatable, 0);
  EXPECT_GT(killed, static_cast<int>(stages.size()) / 2);

  // The next start killed too while it undoes a restore stopped in its
  // replace, or finishes one stopped after its commit: the start after it
  // leaves the one period or the other all the same.
  const auto recovery = [this] { return RecoverInterruptedRestore(f_.params()); };
  int recoveries = 0, recoveries_killed = 0, recovered_wrong = 0;
  for (const char* stage : {"a restored file in place", "the identifiers taken out"}) {
    const auto it = std::find_if(stages.begin(), stages.end(), [&](const Stage& s) { return s.what == std::string(stage); });
    ASSERT_NE(it, stages.end());
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(std::string(stage) + " " + std::to_string(i));
      testsupport::PutFileTree(root, start);
      if (testsupport::RunInChildUntil(restore, it->reached) != -SIGKILL || !exists(journal)) continue;
      ++recoveries;
      const FileTree left = testsupport::ReadFileTree(root);
      const auto r0 = std::chrono::steady_clock::now();
      ASSERT_EQ(testsupport::RunInChild(recovery, -1), 0);
      const long recovery_span =
          std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - r0).count();
      const FileTree once = testsupport::ReadFileTree(root);
      testsupport::PutFileTree(root, left);
      if (testsupport::RunInChild(recovery, std::uniform_int_distribution<long>(0, recovery_span)(random)) == -SIGKILL)
        ++recoveries_killed;
      (void)RecoverInterruptedRestore(f_.params());
      const FileTree now = testsupport::ReadFileTree(root);
      if (now != once || (now != start && now != clean)) ++recovered_wrong;
      EXPECT_TRUE(now == once) << testsupport::FileTreeDifference(once, now);
    }
  }
  std::cout << "restore: the next start killed in " << recoveries << " rounds (" << recoveries_killed
            << " killed before their end): " << recovered_wrong << " left another state than one whole start\n";
  EXPECT_GT(recoveries, 0);
  EXPECT_EQ(recovered_wrong, 0);
}

// A restore stopped among the steps after its commit (the company record's
// fix-ups not made, the files the period must not keep still there): the
// next start finishes them and the restored period stands whole.
TEST_F(RestorePeriodTest, ARestoreStoppedAfterItsCommitIsFinishedAtTheNextStart) {
  const std::string main_data = f_.params().GetPayrollDataDir(true);
  // The period's data without the lock files the programs make as they go.
  const auto data_files = [this] {
    std::map<std::string, std::string> files = period();
    std::erase_if(files, [](const auto& e) { return e.first.ends_with(".LCK"); });
    return files;
  };
  make_backup({{"MZ_PARAM.DTA", param_file({.reports_date = 20260531}, 5, 'O')},
               {"MZ_KMEN.DTA", "new-master"},
               {"MZ_JMHZ.DTA", "archived-identifiers"},
               {"MZ_DPN.DTA", "sick-leave"}});
  ASSERT_EQ(testsupport::RunInChild([this] { return run(115); }), 0);
  const std::map<std::string, std::string> restored = data_files();
  const std::string restored_params = read_at_restore_period(data_ + "MZ_PARAM.DTA");
  EXPECT_EQ(samples::StoredView(restored_params).i32(params::param::VYTVORENISESTAVVYUCTOVANI), 0);
  EXPECT_FALSE(fs::exists(data_ + "MZ_JMHZ.DTA"));
  EXPECT_EQ(read_at_restore_period(main_data + "MZ_DPN.DTA"), "sick-leave");

  fs::remove(main_data + "MZ_DPN.DTA");
  for (const std::string& folder : {data_, tab_, ses_}) fs::remove_all(folder);
  write_old_period();
  // Stopped as the steps after the commit begin.
  const TManipBar stop_after_commit = [](std::string_view, int position) {
    if (position == 17) ::_exit(9);
  };
  ASSERT_EQ(testsupport::RunInChild([&] { return run(115, stop_after_commit); }), 9);
  ASSERT_TRUE(fs::exists(RestoreJournalPath(f_.params())));
  EXPECT_TRUE(fs::exists(data_ + "MZ_JMHZ.DTA")) << "the stop came before the steps after the commit";

  EXPECT_TRUE(RecoverInterruptedRestore(f_.params()));  // the next start
  EXPECT_EQ(data_files(), restored);
  EXPECT_EQ(read_at_restore_period(data_ + "MZ_PARAM.DTA"), restored_params) << "the company record's fix-ups are made";
  EXPECT_EQ(read_at_restore_period(main_data + "MZ_DPN.DTA"), "sick-leave");
  EXPECT_FALSE(fs::exists(RestoreJournalPath(f_.params())));
  EXPECT_TRUE(temp_clean());
  EXPECT_TRUE(RecoverInterruptedRestore(f_.params())) << "a second start finds nothing to do";
  EXPECT_EQ(data_files(), restored);
}

// A restore stopped in its replace whose journal was then damaged: the next
// start says so and touches nothing (the period as the stop left it, the
// backup of its old files in the work folder, the journal), so that the old
// period can still be put back; with the journal whole again it is.
TEST_F(RestorePeriodTest, ADamagedJournalIsToldAndLosesNothing) {
  make_good_backup();
  const std::string journal = RestoreJournalPath(f_.params());
  // Stopped after the replace, before the commit.
  const TManipBar stop_before_commit = [](std::string_view, int position) {
    if (position == 16) ::_exit(9);
  };
  ASSERT_EQ(testsupport::RunInChild([&] { return run(112, stop_before_commit); }), 9);
  ASSERT_TRUE(fs::exists(journal));
  const std::string whole = read_at_restore_period(journal);
  const std::map<std::string, std::string> stopped = period();
  ASSERT_NE(stopped, before_);

  for (const std::string& damaged : {whole.substr(0, whole.size() / 2), std::string("\x7f\x45LF garbage"),
                                     std::string("journal=7\nphase=replacing\n")}) {
    host_->clear();
    std::ofstream(journal, std::ios::binary | std::ios::trunc) << damaged;
    EXPECT_FALSE(RecoverInterruptedRestore(f_.params()));
    EXPECT_TRUE(host_->saw("Deník přerušené akce nelze použít")) << "the next start says why";
    EXPECT_EQ(period(), stopped) << "nothing undone or finished";
    EXPECT_EQ(read_at_restore_period(journal), damaged) << "the journal stays";
    EXPECT_FALSE(temp_clean()) << "the backup of the old files stays";
    EXPECT_FALSE(run(112)) << "no new restore over it";
    EXPECT_EQ(period(), stopped);
  }
  std::ofstream(journal, std::ios::binary | std::ios::trunc) << whole;
  EXPECT_TRUE(RecoverInterruptedRestore(f_.params()));
  EXPECT_EQ(period(), before_) << "the old period is put back whole";
  EXPECT_TRUE(temp_clean());
}

}  // namespace
}  // namespace pel::services
