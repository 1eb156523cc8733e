// The first user file of an installation and the administration's changes
// of users and rights: who may make them, what the files hold afterwards.

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/time.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>
#include <thread>
#include <vector>

#include <array>
#include <cstdio>
#include <optional>

#include <filesystem>
#include <fstream>
#include <functional>

#include "base/start/ActionJournal.h"
#include "params/users/first_user.h"
#include "params/users/user_admin.h"
#include "params/users/tests/users_test_support.h"
#include "testsupport/fixtures/killed_child.h"
#include "testsupport/fixtures/second_account.h"

namespace pel::params::test {
namespace {

constexpr const char* kTestSettings = "[Password]\r\nSalt=000102030405060708090a0b0c0d0e0f\r\nIterations=1000\r\n";
constexpr const char* kAdministratorOnly = "Tuto změnu smí provést jen přihlášený administrátor";

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

class UserAdminTest : public UsersTest {
 protected:
  void SetUp() override {
    UsersTest::SetUp();
    fixture_->write_file(relative(PasswordSettingsPath(sp())), kTestSettings);
  }
  void create_fresh() {
    TWPassRecord first;
    first.Login = "novak";
    first.First = "Eva";
    first.Last = "Nováková";
    first.Phone = "123456789";
    std::string error;
    ASSERT_TRUE(CreateUserFile(sp(), first, "Tajne1", &error)) << error;
  }
  // The lists as the launcher loads them after a log-in.
  void load() {
    admin_.reset();
    users_ = std::make_unique<TExtObjectListWPass>();
    ASSERT_TRUE(users_->DefaultNaplnData());
    rights_ = std::make_unique<TExtObjectListWright>();
    rights_->SetFileName(sp().GetUserRightsFilePath());
    rights_->SetUserFilter(-1);
  }
  TUserAdministration& as(std::int32_t actor) {
    admin_ = std::make_unique<TUserAdministration>(*users_, *rights_, actor);
    return *admin_;
  }
  TLoginFailure login(const std::string& name, const std::string& password) {
    TExtObjectListWPass fresh;
    if (!fresh.DefaultNaplnData()) return TLoginFailure::NoPasswordSettings;
    return fresh.CheckLoginAndPassword(name, password, 0).failure;
  }

  std::unique_ptr<TExtObjectListWPass> users_;
  std::unique_ptr<TExtObjectListWright> rights_;
  std::unique_ptr<TUserAdministration> admin_;
};

// An update of an installation whose users file maps nobody (an earlier
// version's) maps the installing account to the users who may log in, and
// closes the file to others' writes; once anybody is mapped it stays.
TEST_F(UserAdminTest, AnOlderUserFileGetsTheInstallingAccount) {
  std::string bytes;
  for (const StoredUser& u : std::vector<StoredUser>{{1, kUserAdministrator, "admin", "", "", ""},
                                                     {2, kUserActive, "novak", "", "", ""},
                                                     {3, kUserFree, "", "", "", ""},
                                                     {4, kUserInactive, "stary", "", "", ""}}) {
    std::vector<std::uint8_t> b = stored_user_bytes(u);
    b[wpass::UCTYPOCET.kOffset] = 0;  // as an earlier version wrote it
    bytes += as_text(b);
  }
  fixture_->write_file(relative(sp().GetUserLoginFilePath()), bytes);
  ::chmod(sp().GetUserLoginFilePath().c_str(), 0660);
  write_rights({});
  std::string error;
  ASSERT_TRUE(MapInstallingAccountInOlderUserFile(sp(), &error)) << error;
  const auto me = static_cast<std::uint32_t>(::geteuid());
  load();
  EXPECT_EQ(users_->FindById(1)->Record().OsAccounts, std::vector<std::uint32_t>{me});
  EXPECT_EQ(users_->FindById(2)->Record().OsAccounts, std::vector<std::uint32_t>{me});
  TWPassStream stream(sp().GetUserLoginFilePath());
  for (const std::int32_t n : {2, 3}) {
    TWPassRecord r;
    ASSERT_EQ(stream.ReadRecord(r, n, false), 0);
    EXPECT_TRUE(r.OsAccounts.empty()) << n;  // nobody who may log in
  }
  EXPECT_EQ(std::filesystem::status(sp().GetUserLoginFilePath()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  hold_session("novak");
  Type_Uziv_obj u;
  EXPECT_TRUE(u.LoadForTask(2, 0, 15));
  // The administrator's own mapping is kept by the next update.
  const std::string mapped = read_all(sp().GetUserLoginFilePath());
  ASSERT_TRUE(MapInstallingAccountInOlderUserFile(sp(), &error)) << error;
  EXPECT_EQ(read_all(sp().GetUserLoginFilePath()), mapped);
}

TEST_F(UserAdminTest, FreshInstallationMakesAdministratorAndFirstUser) {
  std::filesystem::remove_all(sp().GetDataGlobalDir());
  ASSERT_FALSE(std::filesystem::exists(sp().GetUserLoginLockPath()));
  create_fresh();
  EXPECT_TRUE(std::filesystem::exists(sp().GetUserLoginLockPath()));
  EXPECT_EQ(std::filesystem::file_size(sp().GetUserRightsFilePath()), 0u);
  load();
  ASSERT_EQ(users_->Count(), 2);
  const TWPassRecord& admin = users_->FindById(1)->Record();
  const TWPassRecord& first = users_->FindById(2)->Record();
  EXPECT_EQ(admin.Login, "admin");
  EXPECT_EQ(admin.UTyp, kUserAdministrator);
  EXPECT_EQ(first.Login, "novak");
  EXPECT_EQ(first.UTyp, kUserActive);
  EXPECT_EQ(first.Last, "Nováková");
  EXPECT_EQ(first.Phone, "123456789");
  // The installing account acts as both, and it alone writes the file.
  const auto me = static_cast<std::uint32_t>(::geteuid());
  EXPECT_EQ(admin.OsAccounts, std::vector<std::uint32_t>{me});
  EXPECT_EQ(first.OsAccounts, std::vector<std::uint32_t>{me});
  EXPECT_EQ(std::filesystem::status(sp().GetUserLoginFilePath()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  EXPECT_EQ(login("admin", "Tajne1"), TLoginFailure::None);
  EXPECT_EQ(login("novak", "Tajne1"), TLoginFailure::None);
  EXPECT_EQ(login("novak", "tajne1"), TLoginFailure::WrongPassword);

  // The payroll program lets the first user in with every right.
  hold_session("novak");
  Type_Uziv_obj u;
  ASSERT_TRUE(u.LoadForTask(2, 0, 15));
  EXPECT_EQ(u.Rights(), -1);

  // A second installation run replaces nothing.
  const std::string before = read_all(sp().GetUserLoginFilePath());
  TWPassRecord other;
  other.Login = "jiny";
  std::string error;
  EXPECT_FALSE(CreateUserFile(sp(), other, "x", &error));
  EXPECT_EQ(error, "Hesla již existují");
  EXPECT_EQ(read_all(sp().GetUserLoginFilePath()), before);
}

TEST_F(UserAdminTest, UnusableFirstLoginsAreRefused) {
  for (const char* name : {"", "admin", "abcdefghi", "a b", "../x"}) {
    SCOPED_TRACE(name);
    TWPassRecord user;
    user.Login = name;
    std::string error;
    EXPECT_FALSE(CreateUserFile(sp(), user, "heslo", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(sp().GetUserLoginFilePath()));
  }
}

TEST_F(UserAdminTest, OnlyTheAdministratorChangesOthersAndRights) {
  create_fresh();
  load();
  ASSERT_NE(as(1).AddUser("dvorak", "Heslo3"), nullptr);
  load();
  const std::string users_before = read_all(sp().GetUserLoginFilePath());
  const std::string rights_before = read_all(sp().GetUserRightsFilePath());
  TWPassRecord details;
  details.First = "Cizí";
  struct Case {
    const char* name;
    std::function<bool(TUserAdministration&)> change;
  } const refused[] = {
      {"add a user", [](TUserAdministration& a) { return a.AddUser("novy", "x") != nullptr; }},
      {"deactivate another", [](TUserAdministration& a) { return a.Deactivate(3); }},
      {"deactivate himself", [](TUserAdministration& a) { return a.Deactivate(2); }},
      {"another's password", [](TUserAdministration& a) { return a.ChangePassword(3, "x"); }},
      {"the administrator's password", [](TUserAdministration& a) { return a.ChangePassword(1, "x"); }},
      {"another's details", [&](TUserAdministration& a) { return a.ChangeDetails(3, details); }},
      {"his own rights", [](TUserAdministration& a) { return a.SetRights(2, kCompanyId, kDivision, 15, -1, false); }},
  };
  for (const std::int32_t actor : {2, 0, 9}) {
    for (const Case& c : refused) {
      SCOPED_TRACE(std::string(c.name) + " as user " + std::to_string(actor));
      dialogs_->clear();
      EXPECT_FALSE(c.change(as(actor)));
      EXPECT_TRUE(dialogs_->saw(kAdministratorOnly)) << dialogs_->texts();
    }
  }
  EXPECT_EQ(read_all(sp().GetUserLoginFilePath()), users_before);
  EXPECT_EQ(read_all(sp().GetUserRightsFilePath()), rights_before);

  // A user changes his own password and details, but not his accountant type.
  details.Last = "  Nová  ";
  details.TypUc = 1;
  ASSERT_TRUE(as(2).ChangePassword(2, "Nove*2"));
  ASSERT_TRUE(as(2).ChangeDetails(2, details));
  EXPECT_EQ(login("novak", "Nove*2"), TLoginFailure::None);
  EXPECT_EQ(login("novak", "Tajne1"), TLoginFailure::WrongPassword);
  load();
  EXPECT_EQ(users_->FindById(2)->Record().Last, "Nová");
  EXPECT_EQ(users_->FindById(2)->Record().TypUc, 0);
  // The administrator sets it.
  ASSERT_TRUE(as(1).ChangeDetails(2, details));
  load();
  EXPECT_EQ(users_->FindById(2)->Record().TypUc, 1);
}

// A clerk working from another account that the administrator mapped to
// her (the second account of the tests) changes her own password there,
// where the users file is not hers to write: the log-in takes her new
// password and no longer the old one, the users file stays as it was. A
// change that an account not mapped to her planted counts for nothing, and
// a password the administrator sets afterwards stands.
TEST_F(UserAdminTest, AClerkOnAnotherAccountChangesHerOwnPassword) {
  std::string why;
  const std::optional<testsupport::OfficeAccount> office = testsupport::SecondOfficeAccount(&why);
  if (!office) GTEST_SKIP() << why;
  create_fresh();
  load();
  const auto me = static_cast<std::uint32_t>(::geteuid());
  ASSERT_TRUE(as(1).SetOsAccounts(2, {me, static_cast<std::uint32_t>(office->uid)}));
  open_the_suite_to_other_accounts();
  const std::string users_file = sp().GetUserLoginFilePath();
  const std::string users_before = read_all(users_file);

  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(office->gid) != 0 || ::setuid(office->uid) != 0) ::_exit(3);
    TExtObjectListWPass users;
    TExtObjectListWright rights;
    rights.SetFileName(sp().GetUserRightsFilePath());
    if (!users.DefaultNaplnData()) ::_exit(4);
    TUserAdministration own(users, rights, 2);
    if (own.ChangePassword(1, "Cizi*1")) ::_exit(5);  // nobody else's
    // Her details the administrator's account saves: said so, nothing written.
    TWPassRecord details;
    details.Phone = "777";
    if (own.ChangeDetails(2, details)) ::_exit(7);
    ::_exit(own.ChangePassword(2, "Nove*2") ? 0 : 6);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << dialogs_->texts();
  EXPECT_EQ(read_all(users_file), users_before);
  EXPECT_EQ(login("novak", "Nove*2"), TLoginFailure::None);
  EXPECT_EQ(login("novak", "Tajne1"), TLoginFailure::WrongPassword);
  EXPECT_EQ(login("admin", "Tajne1"), TLoginFailure::None);

  // Changes of the clerk's password by an account not mapped to her, and by
  // hers in a file others may write.
  const std::string folder = OwnPasswordFolder(users_file);
  const std::optional<TPasswordSettings> settings = LoadPasswordSettings(PasswordSettingsPath(sp()));
  ASSERT_TRUE(settings);
  const auto change = [&](const char* name, const char* password, uid_t owner, mode_t mode) {
    std::array<std::uint8_t, TStoredPasswordForm::kSize> replaced{}, form{};
    users_->FindById(2)->Record().Heslo.CopyTo(replaced);
    TStoredPasswordForm::Compute("novak", password, *settings).CopyTo(form);
    std::ofstream(folder + name) << base::HexText(replaced.data(), replaced.size()) << "\n"
                                 << base::HexText(form.data(), form.size()) << "\n99999999999999999999\n";
    ASSERT_EQ(::chown((folder + name).c_str(), owner, owner), 0);
    ::chmod((folder + name).c_str(), mode);
  };
  change("002_00000000000000aa.PWD", "Cizi*1", 65534, 0644);
  change("002_00000000000000bb.PWD", "Cizi*2", office->uid, 0666);
  for (const char* planted : {"Cizi*1", "Cizi*2"}) EXPECT_EQ(login("novak", planted), TLoginFailure::WrongPassword);
  EXPECT_EQ(login("novak", "Nove*2"), TLoginFailure::None);

  load();
  ASSERT_TRUE(as(1).ChangePassword(2, "Admin*3"));
  EXPECT_EQ(login("novak", "Admin*3"), TLoginFailure::None);
  EXPECT_EQ(login("novak", "Nove*2"), TLoginFailure::WrongPassword);
}

// The own changes of a clerk's password are files her account writes
// beside the users file, however many of its programs write at once, and
// whatever a killed write or a damaged copy left there: two changes at once
// leave the later one standing (never neither), a write killed before its
// rename or before its earlier changes went leaves the old password or the
// new one, and a file cut short or damaged counts for nothing.
TEST_F(UserAdminTest, OwnPasswordChangesAtOnceKilledOrCutShort) {
  create_fresh();
  load();
  const auto me = static_cast<std::uint32_t>(::geteuid());
  ASSERT_TRUE(as(1).SetOsAccounts(2, {me}));
  open_the_suite_to_other_accounts();
  load();
  const std::string users_file = sp().GetUserLoginFilePath();
  ASSERT_TRUE(EnsureOwnPasswordFolder(users_file));
  const std::string folder = OwnPasswordFolder(users_file);
  const std::optional<TPasswordSettings> settings = LoadPasswordSettings(PasswordSettingsPath(sp()));
  ASSERT_TRUE(settings);
  const TWPassRecord record = users_->FindById(2)->Record();
  const auto form_of = [&](const char* password) { return TStoredPasswordForm::Compute("novak", password, *settings); };
  const auto changes = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto clear = [&] {
    for (const std::string& name : changes()) std::filesystem::remove(folder + name);
  };
  // A change file as a write of this account makes it.
  const auto text_of = [&](const char* password, long long written) {
    std::array<std::uint8_t, TStoredPasswordForm::kSize> replaced{}, form{};
    record.Heslo.CopyTo(replaced);
    form_of(password).CopyTo(form);
    return base::HexText(replaced.data(), replaced.size()) + "\n" + base::HexText(form.data(), form.size()) + "\n" +
           std::to_string(written) + "\n";
  };
  const auto plant = [&](const std::string& name, const std::string& text) {
    std::ofstream(folder + name, std::ios::binary | std::ios::trunc) << text;
    ::chmod((folder + name).c_str(), 0644);
  };

  // Damaged files: the old password stands, the damaged one is nobody's.
  const std::string whole = text_of("Nove*1", 1000);
  struct Damaged {
    const char* what;
    std::string text;
  };
  const Damaged damaged[] = {
      {"empty", ""},
      {"cut in the new form", whole.substr(0, whole.find('\n') + 6)},
      {"cut before the time", whole.substr(0, whole.find('\n', whole.find('\n') + 1) + 1)},
      {"cut inside the time", whole.substr(0, whole.size() - 3)},
      {"cut before the last line end", whole.substr(0, whole.size() - 1)},
      {"a form of a wrong length", whole.substr(0, 10) + whole.substr(12)},
      {"no time", whole.substr(0, whole.rfind("1000")) + "x\n"},
      {"a line more", whole + "00\n"},
      {"longer than a change", whole + std::string(300, '0') + "\n"},
  };
  for (const Damaged& d : damaged) {
    SCOPED_TRACE(d.what);
    clear();
    plant("002_00000000000000aa.PWD", d.text);
    EXPECT_EQ(login("novak", "Tajne1"), TLoginFailure::None);
    EXPECT_EQ(login("novak", "Nove*1"), TLoginFailure::WrongPassword);
  }
  clear();
  plant("002_00000000000000aa.PWD", whole);
  EXPECT_EQ(login("novak", "Nove*1"), TLoginFailure::None) << "the whole file is taken";

  // Killed before the rename: the temporary holds half a change and the
  // old password stands; the next change clears it once no write can be
  // under way any more (one of a moment ago may be).
  clear();
  plant(".002_00000000000000bb.PWD.tmpAbCdEf", whole.substr(0, 30));
  plant(".002_00000000000000cc.PWD.tmpAbCdEf", whole.substr(0, 30));
  const struct timeval old_times[2] = {{std::time(nullptr) - 600, 0}, {std::time(nullptr) - 600, 0}};
  ASSERT_EQ(::utimes((folder + ".002_00000000000000bb.PWD.tmpAbCdEf").c_str(), old_times), 0);
  EXPECT_EQ(login("novak", "Tajne1"), TLoginFailure::None);
  std::string why;
  ASSERT_TRUE(WriteOwnPasswordChange(users_file, record, form_of("Nove*2"), &why)) << why;
  EXPECT_EQ(login("novak", "Nove*2"), TLoginFailure::None);
  std::vector<std::string> left = changes();
  EXPECT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0], ".002_00000000000000cc.PWD.tmpAbCdEf") << "a write of a moment ago is left alone";

  // Killed after the rename, before the earlier change went: the newer stands.
  clear();
  plant("002_00000000000000dd.PWD", text_of("Nove*3", 2000));
  plant("002_00000000000000ee.PWD", text_of("Nove*4", 1000));
  EXPECT_EQ(login("novak", "Nove*3"), TLoginFailure::None);
  EXPECT_EQ(login("novak", "Nove*4"), TLoginFailure::WrongPassword);

  // Killed for real at random points of the write: the old password or the
  // new one stands, never another form, and a later change still stands.
  const TStoredPasswordForm killed_form = form_of("Zabity*7");
  std::mt19937 random(132);
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    clear();
    (void)testsupport::RunInChild([&] { return WriteOwnPasswordChange(users_file, record, killed_form, nullptr); },
                                  static_cast<long>(random() % 3000));
    std::array<std::uint8_t, TStoredPasswordForm::kSize> effective{};
    EffectivePasswordForm(users_file, record).CopyTo(effective);
    EXPECT_TRUE(record.Heslo.Matches(effective) || killed_form.Matches(effective));
  }
  ASSERT_TRUE(WriteOwnPasswordChange(users_file, record, form_of("Po*8"), &why)) << why;
  EXPECT_EQ(login("novak", "Po*8"), TLoginFailure::None);

  // Another program of the account wrote a later change meanwhile: this
  // write's end does not take it away.
  clear();
  const long long later = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch() + std::chrono::hours(1))
                              .count();
  plant("002_00000000000000ff.PWD", text_of("Pozdeji*5", later));
  ASSERT_TRUE(WriteOwnPasswordChange(users_file, record, form_of("Drive*5"), &why)) << why;
  EXPECT_EQ(login("novak", "Pozdeji*5"), TLoginFailure::None);
  EXPECT_EQ(changes().size(), 2u);
  ASSERT_TRUE(WriteOwnPasswordChange(users_file, record, form_of("Drive*5"), &why)) << why;
  EXPECT_EQ(changes().size(), 2u) << "the earlier one of this account went";

  // Two changes at once, many times over: one of them always stands (and
  // the earlier goes unless neither saw the other's file yet).
  const TStoredPasswordForm first = form_of("Prvni*6"), second = form_of("Druha*6");
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    clear();
    bool a = false, b = false;
    std::thread one([&] { a = WriteOwnPasswordChange(users_file, record, first, nullptr); });
    std::thread two([&] { b = WriteOwnPasswordChange(users_file, record, second, nullptr); });
    one.join();
    two.join();
    ASSERT_TRUE(a && b);
    const TStoredPasswordForm effective = EffectivePasswordForm(users_file, record);
    std::array<std::uint8_t, TStoredPasswordForm::kSize> bytes{};
    effective.CopyTo(bytes);
    EXPECT_TRUE(first.Matches(bytes) || second.Matches(bytes)) << "neither change stands";
    EXPECT_GE(changes().size(), 1u);
    EXPECT_LE(changes().size(), 2u);
  }
}

TEST_F(UserAdminTest, UserLifecycle) {
  create_fresh();
  load();
  ASSERT_TRUE(as(1).SetRights(2, kCompanyId, kDivision, 15, 31, false));
  Type_WPass_obj* added = as(1).AddUser(" dvorak ", "Heslo3");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Record().ID, 3);
  EXPECT_EQ(users_->CountOf(0), 3);
  EXPECT_EQ(login("dvorak", "Heslo3"), TLoginFailure::None);
  ASSERT_TRUE(as(1).SetRights(3, kCompanyId, kDivision, 15, 7, true));
  ASSERT_TRUE(as(1).SetRights(3, kCompanyId, kDivision, 3, 15, false));
  ASSERT_TRUE(as(1).SetRights(3, kCompanyId, kDivision, 15, 3, false));  // rewritten in place
  EXPECT_EQ(std::filesystem::file_size(sp().GetUserRightsFilePath()), 3u * kWrightStoredSize);

  ASSERT_TRUE(as(1).Deactivate(3));
  EXPECT_EQ(users_->CountOf(0), 2);
  EXPECT_EQ(login("dvorak", "Heslo3"), TLoginFailure::LoginNotFound);
  dialogs_->clear();
  EXPECT_EQ(as(1).AddUser("dvorak", "x"), nullptr);  // an inactive user's login stays taken
  EXPECT_TRUE(dialogs_->saw("Dané uživatelské jméno je již používáno"));
  ASSERT_TRUE(as(1).Restore(3));
  EXPECT_EQ(login("dvorak", "Heslo3"), TLoginFailure::None);

  EXPECT_FALSE(as(1).Delete(3));  // only an inactive user goes
  ASSERT_TRUE(as(1).Deactivate(3));
  ASSERT_TRUE(as(1).Delete(3));
  EXPECT_EQ(users_->CountOf(1), 1);
  load();
  EXPECT_EQ(users_->FindById(3), nullptr);
  ASSERT_EQ(rights_->Count(), 1);
  EXPECT_EQ(rights_->FindRights(2, kCompanyId, kDivision, 15)->StoredPrava(), 31);
}

TEST_F(UserAdminTest, AFullFileReusesTheFreeRecord) {
  std::vector<StoredUser> users = {{1, kUserAdministrator, "admin", "", "", ""}};
  for (int i = 2; i <= 255; ++i) users.push_back({i, kUserActive, "u" + std::to_string(i), "", "", ""});
  users[99] = {0, kUserFree, "", "", "", ""};
  write_users(users);
  write_rights({});
  load();
  EXPECT_TRUE(as(1).CanAddUser());
  Type_WPass_obj* added = as(1).AddUser("novy", "x");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Record().ID, 100);
  EXPECT_EQ(std::filesystem::file_size(sp().GetUserLoginFilePath()), 255u * kWPassStoredSize);
  EXPECT_FALSE(as(1).CanAddUser());
  dialogs_->clear();
  EXPECT_EQ(as(1).AddUser("dalsi", "x"), nullptr);
  EXPECT_TRUE(dialogs_->saw("Nelze přidat uživatele, počet překročil limit"));
}

TEST_F(UserAdminTest, CutRightsFileIsNeverWritten) {
  create_fresh();
  write_rights({{.user = 2, .rights = 7, .task = 15}});
  const std::string cut = read_all(sp().GetUserRightsFilePath()) + std::string(3, '\0');
  fixture_->write_file(relative(sp().GetUserRightsFilePath()), cut);
  load();
  for (int step = 0; step < 2; ++step) {
    dialogs_->clear();
    EXPECT_FALSE(step == 0 ? as(1).SetRights(2, kCompanyId, kDivision, 3, 0, false)
                           : rights_->DeleteUserRights(2));
    EXPECT_TRUE(dialogs_->saw("Soubor ZRQ.EXE není regulérní soubor {délka}\r"
                              "Informujte nás, nemůžeme zaručit správnou funkci programu"));
    EXPECT_EQ(read_all(sp().GetUserRightsFilePath()), cut);
  }
}

// ---- the first user, asked through the dialog host --------------------------------------

TEST_F(UserAdminTest, FirstUserAskedAndCreated) {
  using platform::Answer;
  struct Case {
    const char* name;
    std::vector<std::optional<std::string>> texts;  // login, password twice, then the details
    std::vector<Answer> answers;
    bool made;
    const char* shown;  // a text that must have been shown or asked
  };
  using T = std::vector<std::optional<std::string>>;
  const Case cases[] = {
      {"cancelled and given up", T{std::nullopt}, {Answer::No}, false,
       "Tyto údaje jsou povinné. Bez nich nelze pracovat s našimi programy\rChcete zadat znovu?"},
      {"the administrator's login", T{"admin", "Tajne1", "Tajne1", std::nullopt}, {}, false,
       "Údaje se nepodařilo uložit, kontaktujte naši firmu"},
      {"passwords differ, then given", T{"eva", "Tajne1", "Tajne2", "eva", "Tajne1", "Tajne1", "", "Eva", "Nová",
                                         "123", "eva@firma.cz"},
       {Answer::Yes}, true, "Zadaná hesla se neshodují"},
      {"details left out", T{"eva", "Tajne1", "Tajne1", "", "Eva", "", "", ""}, {Answer::No}, true,
       "Údaje musí být všechny vyplněny, chcete zadat znovu?"},
      {"details cancelled", T{"eva", "Tajne1", "Tajne1", std::nullopt}, {}, true, nullptr},
      {"all given", T{" eva ", "Tajne1", "Tajne1", "Ing.", "Eva", "Nová", "123", "eva@firma.cz"}, {}, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(sp().GetUserLoginFilePath());
    std::filesystem::remove(sp().GetGlobalExeDir() + "PSW.PSW");
    dialogs_->clear();
    const std::size_t k = dialogs_->text_requests().size();
    for (const auto& t : c.texts) dialogs_->queue_text(t);
    for (const Answer a : c.answers) dialogs_->queue_answer(a);
    HostUserDialogs host;
    EXPECT_EQ(CreateFirstUser(sp(), host), c.made);
    EXPECT_EQ(std::filesystem::exists(sp().GetUserLoginFilePath()), c.made);
    EXPECT_EQ(std::filesystem::exists(sp().GetGlobalExeDir() + "PSW.PSW"), c.made);
    if (c.shown != nullptr) { EXPECT_TRUE(dialogs_->saw(c.shown)) << dialogs_->texts(); }
    // The login is asked in the open, the password twice and never echoed.
    const auto& asked = dialogs_->text_requests();
    ASSERT_GE(asked.size(), k + 1);
    EXPECT_EQ(asked[k].caption, "Zvolte si uživatelské jméno a heslo");
    EXPECT_FALSE(asked[k].secret);
    if (asked.size() >= k + 3) {
      EXPECT_TRUE(asked[k + 1].secret);
      EXPECT_TRUE(asked[k + 2].secret);
      EXPECT_EQ(asked[k + 1].max_length, 8);
    }
    if (c.made) { EXPECT_EQ(asked.back().caption, "Podrobné údaje"); }
    if (c.made) {
      EXPECT_EQ(login("eva", "Tajne1"), TLoginFailure::None);
      EXPECT_EQ(login("admin", "Tajne1"), TLoginFailure::None);
    }
  }
  // The details reach the file.
  load();
  EXPECT_EQ(users_->FindById(2)->Record().First, "Eva");
  // An installation with users is not asked again.
  dialogs_->clear();
  HostUserDialogs host;
  EXPECT_FALSE(CreateFirstUser(sp(), host));
  EXPECT_TRUE(dialogs_->saw("Hesla již existují"));
}

}  // namespace pel::params::test
