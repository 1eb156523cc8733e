// The payroll backup of a period: bare names and the archive password on
// every target (also the diskette's smaller archive without "PERS.ZIP"),
// the pre-compressed archives reused, the overwrite question, the annual tax
// kind, and a later target that fails after the first archive was written.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/archive/zip_helpers.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "services/backup/PayrollMaintenance.h"
#include "services/backup/archive_settings.h"
#include "services/backup/tests/backup_test_support.h"
#include "samples/CompanyFixture.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;
using platform::Answer;

void write_at_backup_period(const std::string& path, const std::string& content) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}
std::string read_at_backup_period(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> backupPeriodEntries(const std::string& archive) {
  int error = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  std::vector<std::string> names;
  if (!z) return names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) names.emplace_back(zip_get_name(z, i, 0));
  zip_discard(z);
  std::sort(names.begin(), names.end());
  return names;
}
bool has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
using testing::EntryWith;

class BackupPeriodTest : public testing::BackupTest {
 protected:
  void SetUp() override {
    BackupTest::SetUp();
    ResetArchiveSettings();
    // The password the installation made at setup.
    ArchiveSettings own = GetArchiveSettings();
    own.period_password = "Zkusebni*Heslo*Instalace";
    SetArchiveSettings(own);
    auto& sp = f_.params();
    write_at_backup_period(sp.GetPeriodDataDir(0) + "MZ_KMEN.DTA", "master");
    write_at_backup_period(sp.GetPeriodTabDir(true) + "MZ_UCE1.TAB", "table");
    write_at_backup_period(sp.GetTaxReconciliationDir() + "RZ26RD.DTA", "tax");
    write_at_backup_period(sp.GetArchiveDir() + "MZ_KMARC.DTA", "archived");
    write_at_backup_period(sp.GetModuleDataDir(2) + "WP_KMEN.DTA", "personnel");
    TManipState& st = ManipState();
    st.BackupFolder = f_.root() + "backup/";
    st.MediumFolder = f_.root() + "medium/";
    st.DisketteRoot = f_.root() + "floppy/";
    st.ArchiveName = "MZIN0126.ZIP";
    for (const std::string& d : {st.BackupFolder, st.MediumFolder, st.DisketteRoot}) fs::create_directories(d);
  }
  std::string disk() const { return ManipState().BackupFolder + ManipState().ArchiveName; }
};

TEST_F(BackupPeriodTest, DiskBackupHoldsBareNamesUnderThePassword) {
  ASSERT_TRUE(BackupPeriodData({}, 4, true, false, false, 0, false)) << host_->texts();
  const auto names = backupPeriodEntries(disk());
  for (const char* n : {"MZ_KMEN.DTA", "MZ_UCE1.TAB", "RZ26RD.DTA", "MZARCH.ZIP", "PERS.ZIP"})
    EXPECT_TRUE(has(names, n)) << n;
  for (const auto& n : names) EXPECT_EQ(n.find('/'), std::string::npos) << n;
  EXPECT_EQ(EntryWith(disk(), "MZ_KMEN.DTA", GetArchiveSettings().period_password), "master");
  EXPECT_EQ(EntryWith(disk(), "MZ_KMEN.DTA", "wrong"), std::nullopt);
  // The pre-compressed archives stay for the next backup.
  EXPECT_TRUE(fs::exists(f_.params().GetModuleDir(0) + "MZARCH.ZIP"));
  EXPECT_TRUE(fs::exists(f_.params().GetPersonnelDir() + "PERS.ZIP"));
  EXPECT_TRUE(host_->saw("V pořádku vytvořeno"));
  EXPECT_FALSE(fs::exists(f_.params().GetTempDir() + "MZDY.ZIP"));

  // Code 8 takes the second password and says nothing.
  host_->clear();
  ASSERT_TRUE(BackupPeriodData({}, 8, true, false, false, 0, false));
  EXPECT_EQ(EntryWith(disk(), "MZ_KMEN.DTA", GetArchiveSettings().alternate_password), "master");
  EXPECT_TRUE(host_->entries().empty()) << host_->texts();
}

TEST_F(BackupPeriodTest, EveryTargetAndTheSmallerDisketteArchiveHaveThePassword) {
  ASSERT_TRUE(BackupPeriodData({}, 234, true, true, true, 0, false)) << host_->texts();
  const std::string medium = ManipState().MediumFolder + ManipState().ArchiveName;
  const std::string floppy = ManipState().DisketteRoot + ManipState().ArchiveName;
  EXPECT_EQ(read_at_backup_period(medium), read_at_backup_period(disk()));
  EXPECT_TRUE(has(backupPeriodEntries(disk()), "PERS.ZIP"));
  const auto small = backupPeriodEntries(floppy);
  EXPECT_TRUE(has(small, "MZ_KMEN.DTA"));
  EXPECT_FALSE(has(small, "PERS.ZIP"));
  EXPECT_EQ(EntryWith(floppy, "MZ_KMEN.DTA", ""), std::nullopt);
  EXPECT_EQ(EntryWith(floppy, "MZ_KMEN.DTA", GetArchiveSettings().period_password), "master");
}

TEST_F(BackupPeriodTest, DeclinedOverwriteKeepsTheOldArchive) {
  write_at_backup_period(disk(), "old archive");
  host_->queue_answer(Answer::No);
  EXPECT_TRUE(BackupPeriodData({}, 4, true, false, false, 0, true));
  EXPECT_TRUE(host_->saw("Chcete jej přepsat aktuální verzí dat?"));
  EXPECT_EQ(read_at_backup_period(disk()), "old archive");
  host_->queue_answer(Answer::Yes);
  EXPECT_TRUE(BackupPeriodData({}, 4, true, false, false, 0, true));
  EXPECT_TRUE(has(backupPeriodEntries(disk()), "MZ_KMEN.DTA"));
}

TEST_F(BackupPeriodTest, KindsTargetsAndALaterFailure) {
  ASSERT_TRUE(BackupPeriodData({}, 5, true, false, false, 1, false));
  EXPECT_EQ(backupPeriodEntries(disk()), std::vector<std::string>{"RZ26RD.DTA"});

  EXPECT_FALSE(BackupPeriodData({}, 4, false, false, false, 0, false));
  EXPECT_TRUE(host_->saw("Požadavek záloha na disk [NE]"));

  // The medium cannot take the copy: the disk archive counts, the user is told.
  host_->clear();
  write_at_backup_period(f_.root() + "blocked", "a file");
  ManipState().MediumFolder = f_.root() + "blocked/";
  EXPECT_TRUE(BackupPeriodData({}, 34, true, false, true, 0, false));
  EXPECT_TRUE(has(backupPeriodEntries(disk()), "MZ_KMEN.DTA"));
  EXPECT_TRUE(host_->saw("avšak na jiné médium se nezkopíroval: ")) << host_->texts();
}

TEST_F(BackupPeriodTest, PersonnelCopyGoesToEveryTargetOfTheCode) {
  write_at_backup_period(f_.params().GetPersonnelIdDir() + "photo.jpg", "photo");
  ManipState().ArchiveName = "PE20260115.ZIP";
  ASSERT_TRUE(BackupPersonnelComplete(36, false)) << host_->texts();
  const auto names = backupPeriodEntries(disk());
  EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.ends_with("photo.jpg"); }));
  EXPECT_EQ(read_at_backup_period(ManipState().MediumFolder + "PE20260115.ZIP"), read_at_backup_period(disk()));
  EXPECT_FALSE(fs::exists(ManipState().DisketteRoot + "PE20260115.ZIP"));

  // With a diskette the per-employee folder stays out.
  ASSERT_TRUE(BackupPersonnelComplete(26, false));
  const auto small = backupPeriodEntries(ManipState().DisketteRoot + "PE20260115.ZIP");
  EXPECT_FALSE(small.empty());
  EXPECT_TRUE(std::none_of(small.begin(), small.end(), [](const std::string& n) { return n.ends_with("photo.jpg"); }));
}

}  // namespace
}  // namespace pel::services
