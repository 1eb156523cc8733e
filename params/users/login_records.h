#pragma once
// The log-in records of the suite's users: the user file "ZUQ.EXE" that the
// launcher's user administration writes, its stream and its list. The
// payroll program only reads it.
//
// The password field stays in the form the launcher stored it. It is never
// handed out as text (no item gives it, nothing logs it); a caller can only
// compare a stored form with it.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordlist/TExtObjectList.h"
#include "base/files/TFixedFileStream.h"
#include "records/dfd/Data_obj.h"

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::params {

// One stored log-in record: 300 bytes, no file label, user u at 300 (u - 1).
inline constexpr std::int32_t kWPassStoredSize = 300;
// Users above this many are not read.
inline constexpr std::int32_t kMaxUsers = 255;

// User types ("UTyp").
inline constexpr std::uint8_t kUserFree = 0;
inline constexpr std::uint8_t kUserInactive = 1;
inline constexpr std::uint8_t kUserActive = 2;
inline constexpr std::uint8_t kUserAdministrator = 127;

// ---- the password form ---------------------------------------------------------------
//
// "Heslo" keeps a one-way form of login and password: the first 8 bytes of
// PBKDF2-HMAC-SHA256 over the login, a zero byte and the password, salted
// with the installation's own random salt. The salt and the work factor are
// a setting of the installation ("PASSWORD.INI" in GLOBAL\WIN, section
// "Password": "Salt" 64 hex digits, "Iterations"), made once when the first
// user file is created and never replaced afterwards, so that every program
// of the installation (the launcher, the payroll program, Halvex) computes
// the same form. The settings are never logged or shown.

inline constexpr const char* kPasswordSettingsFileName = "PASSWORD.INI";
// The work factor a new installation gets, and the least one accepted.
inline constexpr long kPasswordIterations = 600000;
inline constexpr long kMinPasswordIterations = 1000;

struct TPasswordSettings {
  std::vector<std::uint8_t> salt;
  long iterations = kPasswordIterations;
  TPasswordSettings() = default;
  TPasswordSettings(const TPasswordSettings&) = default;
  TPasswordSettings& operator=(const TPasswordSettings&) = default;
  ~TPasswordSettings();
};

// GLOBAL\WIN of the program year + "PASSWORD.INI".
[[nodiscard]] std::string PasswordSettingsPath(const base::TParamSpust_obj& sp);
// The settings of the file; nullopt and a reason for the user when the file
// is missing, unreadable, or holds no salt of 16 bytes or more or too few
// iterations.
[[nodiscard]] std::optional<TPasswordSettings> LoadPasswordSettings(const std::string& path,
                                                                    std::string* error = nullptr);
// The settings of the file, made (32 random bytes, kPasswordIterations)
// when the file does not exist. A file that exists but cannot be read is
// never replaced: nullopt and the reason.
[[nodiscard]] std::optional<TPasswordSettings> EnsurePasswordSettings(const std::string& path,
                                                                      std::string* error = nullptr);

// The stored password form: its length byte and 8 bytes, as on disk.
class TStoredPasswordForm {
 public:
  static constexpr std::size_t kSize = 9;
  TStoredPasswordForm() = default;
  explicit TStoredPasswordForm(std::span<const std::uint8_t> stored);
  // The form of a login (blanks removed at both ends) and a password.
  [[nodiscard]] static TStoredPasswordForm Compute(std::string_view login, std::string_view password,
                                                   const TPasswordSettings& settings);
  // The 9 bytes for a record being written.
  void CopyTo(std::span<std::uint8_t> stored) const;
  TStoredPasswordForm(const TStoredPasswordForm&) = default;
  TStoredPasswordForm& operator=(const TStoredPasswordForm&) = default;
  ~TStoredPasswordForm();

  // Compares with another stored form (length byte and characters) in a time
  // that does not depend on where they differ.
  [[nodiscard]] bool Matches(std::span<const std::uint8_t> stored_form) const;
  [[nodiscard]] bool IsEmpty() const { return bytes_[0] == 0; }

 private:
  std::array<std::uint8_t, kSize> bytes_{};
};

// The proof of the last log-in, kept in the bytes of the stored record that
// no field covers (152 onwards; older files hold zeros there, which prove
// nothing): a kind byte (1), the numeric OS account (32-bit) the launcher
// checked the password for, and the SHA-256 of the session's token as 64
// hexadecimal digits. The token itself is never stored.
inline constexpr std::size_t kSessionProofOffset = 152;
inline constexpr std::size_t kSessionProofSize = 1 + 4 + 64;
// The accounts of the computer that may act as the user (UCTY): a session
// is honoured only for one of them. Older files map nobody.
inline constexpr std::size_t kMaxOsAccounts = 8;

// The log-in record as the program keeps it; texts in UTF-8.
struct TWPassRecord {
  std::int32_t ID = 0;
  std::uint8_t UTyp = 0;
  std::string Login;  // blanks removed at both ends
  TStoredPasswordForm Heslo;
  std::string First;
  std::string Last;
  std::string Phone;
  std::uint8_t TypUc = 0;
  std::string Email;
  std::string Titul;
  std::int32_t Fpos = 0;  // the record index it was read from
  // Carried through unchanged, so that a save of the user's details keeps
  // a live session (see kSessionProofOffset).
  std::array<std::uint8_t, kSessionProofSize> SessionProof{};
  std::vector<std::uint32_t> OsAccounts;  // at most kMaxOsAccounts
};

// Whether the record lets the numeric account act as the user.
[[nodiscard]] bool MapsOsAccount(const TWPassRecord& record, std::uint32_t account);
// Lets the account act as the user; false when the record maps as many
// accounts as it can hold already.
bool MapOsAccount(TWPassRecord& record, std::uint32_t account);

// The stored 300 bytes -> the kept record read from index n. Texts are cut to
// their declared length (a length byte above it counts as the length).
[[nodiscard]] TWPassRecord WPassRecordFromStored(std::span<const std::uint8_t> stored,
                                                 std::int32_t n);
// The kept record -> the stored 300 bytes (texts in Kamenický, cut to their
// widths; the bytes no field covers are zero).
[[nodiscard]] std::array<std::uint8_t, kWPassStoredSize> WPassStoredFromRecord(const TWPassRecord& record);

class Type_WPass_obj : public records::Type_Data_obj {
 public:
  Type_WPass_obj() = default;
  explicit Type_WPass_obj(TWPassRecord record) : record_(std::move(record)) {}  // CreateFromRecord
  ~Type_WPass_obj() override = default;

  void LoadRecord(const TWPassRecord& record) { record_ = record; }
  [[nodiscard]] const TWPassRecord& Record() const { return record_; }

  // "ID" (three digits), "UTyp", "TypUc", "Fpos", "Login", "First", "Last",
  // "Phone", "Email", "Titul", "Ucetni", "UctJP"; any other key - the
  // password field included - an empty text and 0. Always true.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

  // Whether the stored password form equals the given one.
  [[nodiscard]] bool PasswordFormMatches(std::span<const std::uint8_t> stored_form) const {
    return record_.Heslo.Matches(stored_form);
  }

 private:
  TWPassRecord record_;
};

class TWPassStream : public base::TFixedFileStream {
 public:
  // Read-write, shared with everybody, with the lock companion "ZUQ.LCK".
  explicit TWPassStream(const std::string& path);
  ~TWPassStream() override;

  [[nodiscard]] std::string GetDisplayName() const override { return "Soubor uživatelů"; }
  [[nodiscard]] std::string GetDisplayNameGenitive() const override { return "Souboru uživatelů"; }
  [[nodiscard]] std::string GetDisplayNameDative() const override { return "Souboru uživatelů"; }

  // Reads record index n (at byte 300 n), with lock or without. 0 read (and
  // locked), 1 read but another user holds it (after the message), 3 not
  // read (a file-layer error is shown).
  [[nodiscard]] int ReadRecord(TWPassRecord& record, std::int32_t n, bool lock);
  // Writes the record at its "Fpos" and releases the lock taken by
  // ReadRecord or LockRecord; false (after the file layer's message) when
  // the write fails.
  [[nodiscard]] bool WriteRecord(const TWPassRecord& record);
};

// What CheckLoginAndPassword found.
enum class TLoginFailure : std::uint8_t {
  None = 0,
  WrongPassword = 1,   // the login exists; its number and names are given
  LoginNotFound = 2,
  NoPasswordSettings = 3,  // the installation's password settings cannot be read (shown)
};
struct TLoginCheck {
  Type_WPass_obj* record = nullptr;  // the user on success
  TLoginFailure failure = TLoginFailure::None;
  // With WrongPassword: the matched record's number, login and names.
  std::int32_t id = 0;
  std::string login;
  std::string first;
  std::string last;
};

void SetWPassCurrentIndex(int index);

class TExtObjectListWPass : public core::TExtObjectList {
 public:
  TExtObjectListWPass();
  ~TExtObjectListWPass() override;

  // Opens the user file (the stream stays with the list) and appends the
  // records the filter accepts; at most 255 are read. The file layer's
  // exception passes to the caller when the file cannot be opened.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;

  [[nodiscard]] Type_WPass_obj* FindById(std::int32_t id, int index_list = -1);
  [[nodiscard]] std::vector<std::string> IdTexts();
  [[nodiscard]] std::vector<std::string> LoginTexts();

  // Loads every record and makes index list 0 (users neither free nor
  // inactive) and 1 (free records). False after "Interní chyba" when the
  // list already had index lists, after the file layer's message when the
  // file cannot be read, and after "Kritická chyba" when its length is not
  // whole records (nothing is then loaded).
  [[nodiscard]] bool DefaultNaplnData();
  // The record of the login (blanks removed at both ends, exact case) in the
  // index list, or nullptr.
  [[nodiscard]] Type_WPass_obj* FindLoginRecord(std::string_view login, int index_list);
  // The record of the login in the index list whose stored form equals the
  // form of login and password under the installation's settings.
  [[nodiscard]] TLoginCheck CheckLoginAndPassword(std::string_view login, std::string_view password,
                                                  int index_list);
  // The installation's password settings file; the start parameters' one
  // unless set.
  void SetPasswordSettingsFile(std::string path) { settings_file_ = std::move(path); }
  [[nodiscard]] std::string PasswordSettingsFile() const;

  // The user file; the start parameters' one unless set.
  void SetFileName(std::string path) { file_name_ = std::move(path); }
  [[nodiscard]] std::string FilePath() const;
  [[nodiscard]] TWPassStream* Stream() const { return stream_.get(); }
  // Lets the user file go; the loaded records stay.
  void CloseFile() { stream_.reset(); }

 private:
  std::unique_ptr<TWPassStream> stream_;
  std::string file_name_;
  std::string settings_file_;
};

// ---- a user's own password change from another account -------------------------
//
// Made from an account of the computer that the users file maps to her but
// that is not the administrator's: only the administrator's account writes
// the users file, so the change is a file of her account in the folder
// "HESLA" beside the users file,
// "<ID>_<16 hexadecimal digits>.PWD", holding the stored form it replaces
// and the new one (never the password).
//
// The log-in takes the new form only while the user's record still holds
// the form it replaced (a password the administrator sets afterwards
// stands), and only from a plain file that no other account may write, of
// an account the record maps to the user, in a folder of the installation
// where others cannot replace files (sticky or closed). Anything else in
// the folder counts for nothing.

inline constexpr const char* kOwnPasswordFolderName = "HESLA";

// The folder of the own changes beside the users file, ending with '/'.
[[nodiscard]] std::string OwnPasswordFolder(const std::string& users_file);
// Makes the folder for the office (sticky, writable by all) when missing;
// for the installing account, which owns it. False when it cannot.
bool EnsureOwnPasswordFolder(const std::string& users_file);

// The form the log-in compares with: the newest honoured own change of the
// record's user, else the record's own.
[[nodiscard]] TStoredPasswordForm EffectivePasswordForm(const std::string& users_file, const TWPassRecord& record);

// Writes this account's own change of the record's user to `form` (the
// account must be mapped to the user); its earlier changes go. False with
// `error` for the user.
[[nodiscard]] bool WriteOwnPasswordChange(const std::string& users_file, const TWPassRecord& record,
                                          const TStoredPasswordForm& form, std::string* error);

}  // namespace pel::params
