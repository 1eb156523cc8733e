// The installation's own backup passwords: made once, different in every
// installation, owner-only; a backup is never written under a password every
// installation shares (without the installation's own it is refused, the
// message naming the file), and the shared one is tried only on an archive
// that does not say it was written under the installation's password.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "base/start/TParamSpust_obj.h"
#include "core/archive/zip_helpers.h"
#include "core/ini/ini_file.h"
#include "samples/CompanyFixture.h"
#include "services/backup/PayrollMaintenance.h"
#include "services/backup/archive_settings.h"
#include "services/backup/tests/backup_test_support.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;

using samples::write_file_at;
// The master file read with the password alone.
std::optional<std::string> entry_with(const std::string& archive, const std::string& pw) {
  return testing::EntryWith(archive, "MZ_KMEN.DTA", pw);
}
std::string ini_value(const std::string& path, const char* section, const char* key) {
  core::IniFile ini;
  (void)ini.Load(path);
  return ini.ReadString(section, key);
}

class InstallationSecretsTest : public testing::BackupTest {
 protected:
  void SetUp() override {
    BackupTest::SetUp();
    write_file_at(f_.params().GetPeriodDataDir(0) + "MZ_KMEN.DTA", "master");
    ManipState().BackupFolder = f_.root() + "backup/";
    ManipState().ArchiveName = "MZIN0126.ZIP";
    fs::create_directories(ManipState().BackupFolder);
    win_ = f_.params().GetGlobalWinDir();
  }
  std::string archive() const { return ManipState().BackupFolder + ManipState().ArchiveName; }

  std::string win_;
};

TEST_F(InstallationSecretsTest, SetupMakesOwnPasswordsOnceAndOwnerOnly) {
  // As an older installation shipped them: the shared values, or none.
  write_file_at(win_ + "ARCHIV.INI", "[Archive]\r\nPeriodPassword=Plumb*Vestra*Kolo\r\nIsirBasePassword=TimberQuay4Fox\r\n");
  fs::remove(win_ + "CIPHER.INI");
  std::string why;
  ASSERT_TRUE(MakeInstallationSecrets(win_, &why)) << why;
  const std::string period = ini_value(win_ + "ARCHIV.INI", "Archive", "PeriodPassword");
  const std::string key = ini_value(win_ + "CIPHER.INI", "Cipher", "KeyFileKey");
  EXPECT_EQ(period.size(), 24u);
  EXPECT_NE(period, "Plumb*Vestra*Kolo");
  EXPECT_EQ(key.size(), 32u);
  EXPECT_EQ(ini_value(win_ + "ARCHIV.INI", "Archive", "IsirBasePassword"), "TimberQuay4Fox");
  for (const char* name : {"ARCHIV.INI", "CIPHER.INI"})
    EXPECT_EQ(fs::status(win_ + name).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
        << name;

  // Made again they stay; another installation gets others.
  ASSERT_TRUE(MakeInstallationSecrets(win_, &why)) << why;
  EXPECT_EQ(ini_value(win_ + "ARCHIV.INI", "Archive", "PeriodPassword"), period);
  EXPECT_EQ(ini_value(win_ + "CIPHER.INI", "Cipher", "KeyFileKey"), key);
  const std::string other = f_.root() + "other/";
  fs::create_directories(other);
  ASSERT_TRUE(MakeInstallationSecrets(other, &why)) << why;
  EXPECT_NE(ini_value(other + "ARCHIV.INI", "Archive", "PeriodPassword"), period);
  EXPECT_NE(ini_value(other + "CIPHER.INI", "Cipher", "KeyFileKey"), key);

  // A file that cannot be read whole is named and kept.
  write_file_at(other + "CIPHER.INI", std::string("KeyFileKey=\0\0", 13));
  EXPECT_FALSE(MakeInstallationSecrets(other, &why));
  EXPECT_NE(why.find(other + "CIPHER.INI"), std::string::npos) << why;
}

TEST_F(InstallationSecretsTest, NoBackupIsWrittenUnderASharedPassword) {
  struct Case {
    const char* what;
    std::string file;  // ARCHIV.INI of the installation
  };
  const Case cases[] = {
      {"no password of the installation", "[Archive]\r\nIsirBasePassword=TimberQuay4Fox\r\n"},
      {"the password every installation was shipped with", "[Archive]\r\nPeriodPassword=Plumb*Vestra*Kolo\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_->clear();
    write_file_at(win_ + "ARCHIV.INI", c.file);
    ResetArchiveSettings();
    EXPECT_FALSE(BackupPeriodData({}, 4, true, false, false, 0, false));
    EXPECT_FALSE(fs::exists(archive()));
    EXPECT_TRUE(host_->saw("Zálohu MZIN0126.ZIP nelze vytvořit: instalace nemá vlastní heslo záloh (PeriodPassword "
                           "v souboru " +
                           win_ + "ARCHIV.INI)"))
        << host_->texts();
  }
}

TEST_F(InstallationSecretsTest, TheSharedPasswordIsTriedOnlyOnArchivesWrittenBeforeTheOwn) {
  std::string why;
  ASSERT_TRUE(MakeInstallationSecrets(win_, &why)) << why;
  ResetArchiveSettings();
  const std::string own = GetArchiveSettings().period_password;
  ASSERT_FALSE(own.empty()) << "the installation's file sets it";
  ASSERT_TRUE(BackupPeriodData({}, 4, true, false, false, 0, false)) << host_->texts();
  EXPECT_EQ(entry_with(archive(), own), "master");
  EXPECT_EQ(entry_with(archive(), "Plumb*Vestra*Kolo"), std::nullopt);

  // An archive under the shared password: as an earlier version wrote it,
  // it restores; one that says it was written under the installation's
  // password is not opened with the shared one.
  const std::string staging = f_.root() + "staging/";
  write_file_at(staging + "MZ_KMEN.DTA", "old master");
  const std::string older = f_.root() + "backup/MZIN1225.ZIP";
  ASSERT_TRUE(core::ZipFiles(older, staging + "*.*", false, false, true, "Plumb*Vestra*Kolo"));
  EXPECT_EQ(entry_with(older, own), "old master");
  const std::string forged = f_.root() + "backup/MZIN1125.ZIP";
  ASSERT_TRUE(core::ArchiveFilesWithOverwriteCheck(f_.root() + "backup/", "MZIN1125.ZIP", staging + "MZ_KMEN.DTA", 2,
                                                   "Plumb*Vestra*Kolo", core::kInstallationKeyComment));
  EXPECT_EQ(entry_with(forged, own), std::nullopt);
}

}  // namespace
}  // namespace pel::services
