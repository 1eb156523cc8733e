#pragma once
// A small installed suite with a user file, a rights file and the launcher's
// session of the user, for the tests of the users and rights.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "params/users/user_rights.h"
#include "params/users/rights_file.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/cp_text.h"
#include "platform/bytes/record.h"
#include "records/layouts/wpass.h"
#include "records/layouts/wright.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"
#include "samples/TestCompanyPeriod.h"
#include "samples/sample_users.h"

namespace pel::params::test {

inline constexpr std::int32_t kCompanyId = 12345678;
inline constexpr std::uint8_t kDivision = 2;

struct StoredUser {
  std::int32_t id = 0;
  std::uint8_t type = kUserActive;
  std::string login;
  std::string password_form;  // the 8 characters the launcher stored
  std::string first;
  std::string last;
  std::uint8_t accountant_type = 0;
};

struct StoredRight {
  std::int32_t user = 0;
  std::int32_t company = kCompanyId;
  std::int16_t rights = 0;
  std::uint8_t task = 15;
  std::uint8_t division = kDivision;
  std::uint8_t no_pre = 0;
};

inline void put_text(std::vector<std::uint8_t>& b, std::size_t offset, const std::string& utf8) {
  const std::string bytes = records::Utf8ToKamenicky(utf8);
  b[offset] = static_cast<std::uint8_t>(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) b[offset + 1 + i] = static_cast<std::uint8_t>(bytes[i]);
}

inline std::vector<std::uint8_t> stored_user_bytes(const StoredUser& u) {
  std::vector<std::uint8_t> b(kWPassStoredSize, 0);
  ::platform::ByteView rec(b);
  rec.set(wpass::ID, u.id);
  rec.set(wpass::UTYP, u.type);
  put_text(b, wpass::LOGIN.kOffset, u.login);
  put_text(b, wpass::HESLO.kOffset, u.password_form);
  put_text(b, wpass::JMENO.kOffset, u.first);
  put_text(b, wpass::PRIJMENI.kOffset, u.last);
  rec.set(wpass::TYPUC, u.accountant_type);
  // The account running the test may act as every user, as the installing
  // account of an installation.
  rec.set(wpass::UCTYPOCET, std::uint8_t{1});
  rec.set(wpass::UCTY, 1, static_cast<std::int32_t>(::geteuid()));
  return b;
}

inline std::vector<std::uint8_t> stored_right_bytes(const StoredRight& r) {
  std::vector<std::uint8_t> b(kWrightStoredSize, 0);
  ::platform::ByteView rec(b);
  rec.set(wright::USER, r.user);
  rec.set(wright::COMPANY, r.company);
  rec.set(wright::RIGHTS, r.rights);
  rec.set(wright::TASK, r.task);
  rec.set(wright::DIVISION, r.division);
  rec.set(wright::NO_PRE, r.no_pre);
  return b;
}

inline std::string as_text(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

// The company fixture with the user's files and session.
class UsersTest : public ::testing::Test {
 public:
  // Builds the suite afresh (a test may call it again with other options).
  void SetUpSuite(samples::CompanyOptions options = {}) {
    sessions_.clear();
    dialog_guard_.reset();
    fixture_.reset();
    fixture_ = std::make_unique<samples::CompanyFixture>(options);
    base::SetFileCreationDelay(0);
    if (!saved_locking_) saved_locking_ = base::IsNetworkLockingOn();
    base::SetNetworkLockingOn(true);
    auto host = std::make_unique<platform::RecordingDialogHost>();
    dialogs_ = host.get();
    dialog_guard_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    // The lock companion of the user file lies beside it.
    fixture_->write_file(relative(sp().GetUserLoginLockPath()), "");
    period_.company_id = kCompanyId;
    period_.division = kDivision;
    period_.after_computation = false;
    (void)SetCompanyPeriod(&period_);
  }
  void SetUp() override { SetUpSuite(); }
  void TearDown() override {
    ResetLoggedInUser();
    (void)base::SetCompanyPeriod(nullptr);
    ResetClientIdLists();
    sessions_.clear();
    dialog_guard_.reset();
    if (saved_locking_) base::SetNetworkLockingOn(*saved_locking_);
    saved_locking_.reset();
    fixture_.reset();
  }

  [[nodiscard]] base::TParamSpust_obj& sp() const { return fixture_->params(); }
  [[nodiscard]] std::string relative(const std::string& path) const {
    return path.substr(fixture_->root().size());
  }
  // Users 1 .. n; the user of the start code (5) is "NOVAK".
  void write_users(const std::vector<StoredUser>& users) {
    std::string bytes;
    for (const StoredUser& u : users) bytes += as_text(stored_user_bytes(u));
    fixture_->write_file(relative(sp().GetUserLoginFilePath()), bytes);
    ::chmod(sp().GetUserLoginFilePath().c_str(), 0640);  // the administrator's account's alone
  }
  void write_standard_users() {
    write_users({{1, kUserAdministrator, "admin", "xxxxxxxx", "Správce", "Systému"},
                 {2, kUserActive, "dvorak", "aaaaaaaa", "Jan", "Dvořák"},
                 {3, kUserFree, "", "", "", ""},
                 {4, kUserInactive, "stary", "bbbbbbbb", "Petr", "Starý"},
                 {5, kUserActive, "novak", "cccccccc", "Eva", "Nováková"}});
  }
  void write_rights(const std::vector<StoredRight>& rights) {
    std::string bytes;
    for (const StoredRight& r : rights) bytes += as_text(stored_right_bytes(r));
    fixture_->write_file(relative(sp().GetUserRightsFilePath()), bytes);
  }
  // Holds the launcher's session file of a login, as the launcher does
  // while the user is logged in.
  void hold_session(const std::string& login) {
    sessions_.push_back(samples::HoldUserSession(sp(), login));
  }
  void end_sessions() { sessions_.clear(); }
  // Opens the way to the suite, as a shared installation is open to the
  // office's other accounts: its folders walkable and writable by all but
  // sticky, so that a file is replaced by its owner alone; the users file
  // readable by all and written by its owner (the administrator's account).
  void open_the_suite_to_other_accounts() {
    namespace fs = std::filesystem;
    const fs::perms open = fs::perms::all | fs::perms::sticky_bit;
    fs::permissions(fixture_->root(), open, fs::perm_options::replace);
    for (const auto& e : fs::recursive_directory_iterator(fixture_->root()))
      if (e.is_directory() && !e.is_symlink()) fs::permissions(e.path(), open, fs::perm_options::replace);
    ::chmod(sp().GetUserLoginFilePath().c_str(), 0644);
    ::chmod(sp().GetUserLoginLockPath().c_str(), 0666);
  }

  std::unique_ptr<samples::CompanyFixture> fixture_;
  platform::RecordingDialogHost* dialogs_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialog_guard_;
  std::vector<std::unique_ptr<TUserSession>> sessions_;
  // The company parameters the rights are looked up under.
  samples::TestCompanyPeriod period_;
  std::optional<bool> saved_locking_;
};

}  // namespace pel::params::test
