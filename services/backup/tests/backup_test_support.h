#pragma once
// What the backup tests share: the system's temporary folder, where a
// backup builds its archive, moved into the test's own tree while a test
// runs, a company period with the dialogs recorded, and an entry read back
// from an archive.

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/archive/zip_helpers.h"
#include "samples/CompanyFixture.h"
#include "services/backup/archive_settings.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::services::testing {

// TMPDIR set to a folder (made) of the test's tree; the value it had comes
// back when the scope ends.
class ScopedSystemTemp {
 public:
  explicit ScopedSystemTemp(const std::string& folder) {
    if (const char* now = std::getenv("TMPDIR")) before_ = now;
    std::filesystem::create_directories(folder);
    setenv("TMPDIR", folder.c_str(), 1);
  }
  ~ScopedSystemTemp() {
    if (before_)
      setenv("TMPDIR", before_->c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  ScopedSystemTemp(const ScopedSystemTemp&) = delete;
  ScopedSystemTemp& operator=(const ScopedSystemTemp&) = delete;

 private:
  std::optional<std::string> before_;
};

// A company period whose backups build their archives inside its tree,
// the dialogs recorded; the archive settings are read again afterwards.
class BackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    temp_ = std::make_unique<ScopedSystemTemp>(f_.root() + "systemp");
    f_.params().InitTempDir();
  }
  void TearDown() override {
    temp_.reset();
    ResetArchiveSettings();
  }

  samples::CompanyFixture f_;
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  std::unique_ptr<ScopedSystemTemp> temp_;
};

// The entry read with the password alone (the earlier ones as a restore
// tries them); nullopt when it cannot be read so.
inline std::optional<std::string> EntryWith(const std::string& archive, const std::string& name,
                                            const std::string& password) {
  try {
    core::TKovraUnZipper u(archive);
    u.set_password(password);
    const auto bytes = u.read_entry(name, false);
    return std::string(bytes.begin(), bytes.end());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace pel::services::testing
