// The password form, the installation's password settings, the log-in check
// and the writes of the user file.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "params/users/login_records.h"
#include "params/users/tests/users_test_support.h"

namespace pel::params::test {
namespace {

// Salt 00 01 .. 0f and the least work factor, so the tests stay quick.
constexpr const char* kTestSettings = "[Password]\r\nSalt=000102030405060708090a0b0c0d0e0f\r\nIterations=1000\r\n";

// Must give the same values as kTestSettings. The tests compute stored forms with this object
// while the log-in check reads the file, so a difference would turn every correct password into
// WrongPassword.
TPasswordSettings test_settings() {
  TPasswordSettings s;
  for (std::uint8_t i = 0; i < 16; ++i) s.salt.push_back(i);
  s.iterations = 1000;
  return s;
}

// Writes two digits per byte, high half first, so 0x4f gives "4f" and the nine bytes of a form
// give 18 digits.
std::string form_hex(const TStoredPasswordForm& form) {
  std::array<std::uint8_t, TStoredPasswordForm::kSize> b{};
  form.CopyTo(b);
  std::ostringstream out;
  for (std::uint8_t c : b) out << "0123456789abcdef"[c >> 4] << "0123456789abcdef"[c & 15];
  return out.str();
}

// Binary mode keeps CR LF and every other byte as stored, which the unchanged-file checks need. A
// file that cannot be opened reads as an empty text.
std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(PasswordForm, KnownValueAndWhatChangesIt) {
  const TPasswordSettings s = test_settings();
  // The value pins the form: the launcher, the payroll program and Halvex
  // of every version must compute the same bytes (PBKDF2-HMAC-SHA256 of
  // "novak\0Tajne123", salt 00..0f, 1000 rounds, first 8 bytes).
  const TStoredPasswordForm base = TStoredPasswordForm::Compute("novak", "Tajne123", s);
  EXPECT_EQ(form_hex(base), "08aca558cda1fbe54f");
  // Spaces around the login are dropped before the form is computed, so a login typed with them
  // still matches.
  EXPECT_EQ(form_hex(TStoredPasswordForm::Compute("  novak ", "Tajne123", s)), form_hex(base));

  TPasswordSettings other_salt = s;
  other_salt.salt[0] = 0xff;
  TPasswordSettings other_rounds = s;
  other_rounds.iterations = 1001;
  struct Case {
    const char* name;
    std::string login;
    std::string password;
    const TPasswordSettings* settings;
  } const differing[] = {
      {"another password", "novak", "Tajne124", &s},
      {"the password's case", "novak", "tajne123", &s},
      {"another login", "dvorak", "Tajne123", &s},
      {"login and password split elsewhere", "novakT", "ajne123", &s},
      {"another installation", "novak", "Tajne123", &other_salt},
      {"another work factor", "novak", "Tajne123", &other_rounds},
  };
  // Each row differs from the base in one respect. "novakT" with "ajne123" joins to the same
  // letters as "novak" with "Tajne123"; the zero byte between login and password is what keeps
  // their forms apart.
  for (const Case& c : differing) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(form_hex(TStoredPasswordForm::Compute(c.login, c.password, *c.settings)), form_hex(base));
  }
  EXPECT_FALSE(base.IsEmpty());
}

TEST(WPassRecord, StoredByteForByte) {
  // The stored 300 bytes at the documented offsets, written independently
  // by the test support, with the password form at 14 and the fields the
  // support leaves out (phone, e-mail, title) at 73, 90 and 141.
  TWPassRecord r;
  r.ID = 7;
  r.UTyp = kUserAdministrator;
  r.Login = "admin";
  r.Heslo = TStoredPasswordForm::Compute("admin", "x", test_settings());
  r.First = "Jiří";
  r.Last = "Čermák";
  r.Phone = "602 000 111";
  r.TypUc = 1;
  r.Email = "a@b.cz";
  r.Titul = "Ing.";
  r.Fpos = 6;
  r.OsAccounts = {static_cast<std::uint32_t>(::geteuid())};  // as the test support maps
  // The password is left empty here and the form is copied over bytes 14 to 22 below, so the
  // expected bytes do not come from the code under test except for the form itself.
  std::vector<std::uint8_t> expected = stored_user_bytes({7, kUserAdministrator, "admin", "", "Jiří", "Čermák", 1});
  r.Heslo.CopyTo(std::span<std::uint8_t>(expected).subspan(14, 9));
  put_text(expected, 73, "602 000 111");
  put_text(expected, 90, "a@b.cz");
  put_text(expected, 141, "Ing.");
  const auto stored = WPassStoredFromRecord(r);
  // Compares all 300 bytes, so a field written at a wrong offset or a stray byte in an unused
  // place fails as well.
  EXPECT_EQ(std::vector<std::uint8_t>(stored.begin(), stored.end()), expected);
  const TWPassRecord back = WPassRecordFromStored(stored, 6);
  EXPECT_EQ(back.Last, "Čermák");
  EXPECT_EQ(back.Titul, "Ing.");
  // Matches takes the nine raw bytes as they lie in the file, so a form that has been stored and
  // read back must still equal them.
  EXPECT_TRUE(back.Heslo.Matches(std::span<const std::uint8_t>(stored).subspan(14, 9)));
}

class PasswordSettingsTest : public UsersTest {
 protected:
  [[nodiscard]] std::string path() const { return PasswordSettingsPath(sp()); }
};

// The accounts that may act as a user: up to eight, kept through a save; a
// count past eight in a damaged record reads as eight.
TEST(WPassRecord, MappedAccountsKeptUpToTheirLimit) {
  TWPassRecord r;
  r.ID = 2;
  // Fills the record to its limit with the accounts 1000 to 1007.
  for (std::uint32_t account = 1000; account < 1000 + kMaxOsAccounts; ++account)
    EXPECT_TRUE(MapOsAccount(r, account));
  // An account already mapped is accepted even when the record is full, because it needs no new
  // place; the ninth different account is refused.
  EXPECT_TRUE(MapOsAccount(r, 1000));  // already mapped
  EXPECT_FALSE(MapOsAccount(r, 2000));
  auto stored = WPassStoredFromRecord(r);
  const TWPassRecord back = WPassRecordFromStored(stored, 1);
  EXPECT_EQ(back.OsAccounts, r.OsAccounts);
  EXPECT_TRUE(MapsOsAccount(back, 1007));
  EXPECT_FALSE(MapsOsAccount(back, 2000));
  // Only the count is damaged. Without the limit on reading, 200 accounts would be taken from a
  // field that holds eight.
  stored[wpass::UCTYPOCET.kOffset] = 200;
  EXPECT_EQ(WPassRecordFromStored(stored, 1).OsAccounts.size(), kMaxOsAccounts);
  EXPECT_TRUE(WPassRecordFromStored(std::array<std::uint8_t, kWPassStoredSize>{}, 0).OsAccounts.empty());
}

TEST_F(PasswordSettingsTest, MadeOnceWithoutOthersAccessAndNeverReplaced) {
  ASSERT_FALSE(std::filesystem::exists(path()));
  std::string error;
  // The first call makes the file. Success is tested through the returned value, and the error
  // text is only printed when that is missing.
  const auto made = EnsurePasswordSettings(path(), &error);
  ASSERT_TRUE(made) << error;
  EXPECT_EQ(made->salt.size(), 32u);
  EXPECT_EQ(made->iterations, kPasswordIterations);
  struct stat st {};
  ASSERT_EQ(::stat(path().c_str(), &st), 0);
  // The mask 0007 covers reading, writing and executing by others: mode 0640 would pass, 0644
  // would fail on its last digit. The group's bits are not checked.
  EXPECT_EQ(st.st_mode & 0007, 0u);

  const std::string first = read_all(path());
  // Later calls must return the stored values. Every password form depends on the salt, so a new
  // salt would make all the stored passwords fail.
  const auto again = EnsurePasswordSettings(path(), &error);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->salt, made->salt);
  EXPECT_EQ(read_all(path()), first);
  // Two installations do not share a salt.
  const std::string other = fixture_->root() + "/other/PASSWORD.INI";
  const auto second = EnsurePasswordSettings(other, &error);
  ASSERT_TRUE(second) << error;
  EXPECT_NE(second->salt, made->salt);
}

TEST_F(PasswordSettingsTest, DamagedSettingsAreReportedAndKept) {
  // In order: an empty file, no salt, a salt of only five bytes, a salt with letters that are not
  // hexadecimal, and too few rounds. The tests' own settings show that 16 bytes and 1000 rounds
  // are accepted.
  const std::string cases[] = {
      "",
      "[Password]\r\nIterations=1000\r\n",
      "[Password]\r\nSalt=0001020304\r\nIterations=1000\r\n",
      "[Password]\r\nSalt=zz0102030405060708090a0b0c0d0e0f\r\nIterations=1000\r\n",
      "[Password]\r\nSalt=000102030405060708090a0b0c0d0e0f\r\nIterations=10\r\n",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    fixture_->write_file(relative(path()), text);
    std::string error;
    EXPECT_FALSE(LoadPasswordSettings(path(), &error));
    EXPECT_NE(error.find("není v pořádku"), std::string::npos) << error;
    // Cleared so that the text found after the next call can only come from that call.
    error.clear();
    EXPECT_FALSE(EnsurePasswordSettings(path(), &error));
    EXPECT_FALSE(error.empty());
    // A damaged file stays byte for byte, because replacing it would put a new salt in place of
    // the one the stored passwords were made with.
    EXPECT_EQ(read_all(path()), text);
  }
  std::filesystem::remove(path());
  std::string error;
  // Loading alone never makes the file, and a missing one gets a different text from a damaged
  // one.
  EXPECT_FALSE(LoadPasswordSettings(path(), &error));
  EXPECT_NE(error.find("neexistuje"), std::string::npos);
}

// ---- the log-in check -------------------------------------------------------------

class LoginCheckTest : public UsersTest {
 protected:
  // The base set-up comes first because fixture_ and the paths are used right after it. The
  // settings must be in place before any password is checked.
  void SetUp() override {
    UsersTest::SetUp();
    fixture_->write_file(relative(PasswordSettingsPath(sp())), kTestSettings);
  }
  TWPassRecord user(std::int32_t id, std::uint8_t type, const std::string& login, const std::string& password,
                    const std::string& first = "", const std::string& last = "") {
    TWPassRecord r;
    r.ID = id;
    r.UTyp = type;
    r.Login = login;
    // A record without a login keeps an empty form, as a free place in the file does.
    if (!login.empty()) r.Heslo = TStoredPasswordForm::Compute(login, password, test_settings());
    r.First = first;
    r.Last = last;
    // Positions count from 0, so user 5 gets 4. The free record has the number 0 and takes 2, its
    // place in write_standard.
    r.Fpos = id > 0 ? id - 1 : 2;
    return r;
  }
  // Records are laid end to end in the order given, 300 bytes each; their Fpos does not decide the
  // place. A caller that relies on Fpos must pass them in that order.
  void write_records(const std::vector<TWPassRecord>& records) {
    std::string bytes;
    for (const TWPassRecord& r : records) {
      const auto stored = WPassStoredFromRecord(r);
      bytes.append(stored.begin(), stored.end());
    }
    fixture_->write_file(relative(sp().GetUserLoginFilePath()), bytes);
  }
  // One record of each kind: administrator, active, free and inactive. The free one lies between
  // the others, so a reader that stopped at it would lose users 4 and 5.
  void write_standard() {
    write_records({user(1, kUserAdministrator, "admin", "Koren1"),
                   user(2, kUserActive, "dvorak", "Jablko", "Jan", "Dvořák"),
                   user(0, kUserFree, "", ""),
                   user(4, kUserInactive, "stary", "Hruska", "Petr", "Starý"),
                   user(5, kUserActive, "novak", "Tajne123", "Eva", "Nováková")});
  }
};

TEST_F(LoginCheckTest, IndexListsOfDefaultNaplnData) {
  write_standard();
  TExtObjectListWPass list;
  ASSERT_TRUE(list.DefaultNaplnData());
  EXPECT_EQ(list.Count(), 5);
  // Returns the user numbers, not the logins, of index list n in that list's order.
  auto logins = [&](int n) {
    std::vector<std::int32_t> ids;
    for (int i = 0; i < list.CountOf(n); ++i)
      ids.push_back(dynamic_cast<Type_WPass_obj*>(list.GetIndexList(n)->Items(i))->Record().ID);
    return ids;
  };
  // List 0 holds the administrator and the active users, list 1 the free records. The inactive
  // user 4 is loaded and counted among the five but stands in neither list.
  EXPECT_EQ(logins(0), (std::vector<std::int32_t>{1, 2, 5}));
  EXPECT_EQ(logins(1), (std::vector<std::int32_t>{0}));
  // A second call on the same list is a programming error, not a reload.
  EXPECT_FALSE(list.DefaultNaplnData());
  EXPECT_TRUE(dialogs_->saw("Funkce nebyla správně použita (DefaultNaplnData - 2 indexových seznamů)"));
}

TEST_F(LoginCheckTest, RecordOrFailureKind) {
  write_standard();
  TExtObjectListWPass list;
  ASSERT_TRUE(list.DefaultNaplnData());
  struct Case {
    const char* login;
    const char* password;
    TLoginFailure failure;
    // After a wrong password this is still the number of the user whose login matched; when the
    // login is not found it is 0.
    std::int32_t id;  // the user found, or the matched record's number
  } const cases[] = {
      {"novak", "Tajne123", TLoginFailure::None, 5},
      {" novak  ", "Tajne123", TLoginFailure::None, 5},
      {"admin", "Koren1", TLoginFailure::None, 1},
      {"novak", "tajne123", TLoginFailure::WrongPassword, 5},
      {"novak", "", TLoginFailure::WrongPassword, 5},
      {"novak", "Jablko", TLoginFailure::WrongPassword, 5},  // another user's password
      {"NOVAK", "Tajne123", TLoginFailure::LoginNotFound, 0},
      {"stary", "Hruska", TLoginFailure::LoginNotFound, 0},   // inactive
      {"", "", TLoginFailure::LoginNotFound, 0},               // a free record's empty login
      {"novy", "Tajne123", TLoginFailure::LoginNotFound, 0},
  };
  // The login is trimmed but its case counts. An inactive user is reported just like an unknown
  // one, and an empty login must not match the free record although its login is empty too.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.login) + "/" + c.password);
    const TLoginCheck r = list.CheckLoginAndPassword(c.login, c.password, 0);
    EXPECT_EQ(r.failure, c.failure);
    if (c.failure == TLoginFailure::None) {
      ASSERT_NE(r.record, nullptr);
      EXPECT_EQ(r.record->Record().ID, c.id);
    } else {
      EXPECT_EQ(r.record, nullptr);
      EXPECT_EQ(r.id, c.id);
    }
  }
  // A failed check also copies the login and names of the user found, since the record pointer is
  // null then and the caller has no other way to them.
  const TLoginCheck wrong = list.CheckLoginAndPassword("dvorak", "x", 0);
  EXPECT_EQ(wrong.login, "dvorak");
  EXPECT_EQ(wrong.first, "Jan");
  EXPECT_EQ(wrong.last, "Dvořák");
  // None of these failures shows a dialog; telling the user is left to the caller.
  EXPECT_TRUE(dialogs_->entries().empty());
}

TEST_F(LoginCheckTest, NoSettingsNoLogin) {
  write_standard();
  TExtObjectListWPass list;
  ASSERT_TRUE(list.DefaultNaplnData());
  // Removed after the list was loaded: the settings are needed at the check, not at the load, and
  // even the correct password then fails with its own failure kind and one message.
  std::filesystem::remove(PasswordSettingsPath(sp()));
  const TLoginCheck r = list.CheckLoginAndPassword("novak", "Tajne123", 0);
  EXPECT_EQ(r.failure, TLoginFailure::NoPasswordSettings);
  EXPECT_EQ(r.record, nullptr);
  ASSERT_EQ(dialogs_->entries().size(), 1u);
  EXPECT_EQ(dialogs_->entries()[0].message.caption, "Chyba");
  EXPECT_NE(dialogs_->entries()[0].message.text.find("Hesla nelze ověřit."), std::string::npos);
}

TEST_F(LoginCheckTest, CutUserFileIsRefusedAndKept) {
  write_standard();
  const std::string path = sp().GetUserLoginFilePath();
  std::string bytes = read_all(path);
  // 1500 bytes become 1493, which is not a multiple of 300. The first four records are still
  // whole, yet none of them may be loaded.
  bytes.resize(bytes.size() - 7);
  fixture_->write_file(relative(path), bytes);
  TExtObjectListWPass list;
  EXPECT_FALSE(list.DefaultNaplnData());
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(dialogs_->saw("Soubor ZUQ.EXE není regulérní soubor {délka}\r"
                            "Informujte nás, nemůžeme zaručit správnou funkci programu"));
  EXPECT_EQ(read_all(path), bytes);
}

TEST_F(LoginCheckTest, WrittenRecordReadsBackAndKeepsItsNeighbours) {
  write_standard();
  const std::string path = sp().GetUserLoginFilePath();
  const std::string before = read_all(path);
  TWPassStream stream(path);
  TWPassRecord r;
  // Position 4 is user 5, whose record starts at byte 1200. The record read brings its own
  // position along, and WriteRecord, which is given no other, puts it back there.
  ASSERT_EQ(stream.ReadRecord(r, 4, true), 0);
  r.Heslo = TStoredPasswordForm::Compute(r.Login, "Nove*1", test_settings());
  r.Phone = "+420 777 123 456 99";  // cut to 15 characters
  r.Email = "eva@example.cz";
  r.Titul = "Ing.";
  r.TypUc = 1;
  ASSERT_TRUE(stream.WriteRecord(r));
  const std::string after = read_all(path);
  // An equal length shows that the record was replaced and not appended; the first 1200 bytes hold
  // the four neighbours, which must not change.
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(0, 4 * 300), before.substr(0, 4 * 300));

  // A fresh list is needed because DefaultNaplnData works once per list. It reads the file while
  // the stream is still open, so the written bytes must have reached the file already.
  TExtObjectListWPass list;
  ASSERT_TRUE(list.DefaultNaplnData());
  const TLoginCheck ok = list.CheckLoginAndPassword("novak", "Nove*1", 0);
  ASSERT_NE(ok.record, nullptr);
  const TWPassRecord& back = ok.record->Record();
  EXPECT_EQ(back.Last, "Nováková");
  EXPECT_EQ(back.Phone, "+420 777 123 45");
  EXPECT_EQ(back.Email, "eva@example.cz");
  EXPECT_EQ(back.Titul, "Ing.");
  EXPECT_EQ(back.TypUc, 1);
  // The old password must stop working, which shows that the new form replaced it.
  EXPECT_EQ(list.CheckLoginAndPassword("novak", "Tajne123", 0).failure, TLoginFailure::WrongPassword);
}

}  // namespace pel::params::test
