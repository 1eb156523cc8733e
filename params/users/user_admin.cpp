/*
 * Creates an installation's first user file, maps accounts of the computer to its users, and
 * carries out the administrator's later changes to users and rights. A change passes a permission
 * check first, then locks the stored record, reads it afresh, alters it and writes it back; the
 * loaded lists follow only after the file write has succeeded. Index list 0 holds the active users
 * and list 1 the free records that may be used again, so the two must be kept in step with the
 * type in the record. A record's number is its zero-based position in the file plus one.
 */
#include "params/users/user_admin.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <vector>

#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/files/S_Soubor.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::params {

namespace {

constexpr const char* kRecordBusy = "S daným záznamem pracuje někdo jiný";
constexpr const char* kNoUserFile = "Soubor s uživateli neexistuje";
constexpr const char* kAdministratorOnly = "Tuto změnu smí provést jen přihlášený administrátor";

void show_error_user_admin(const std::string& text) { platform::show_message("Chyba", text, 'E'); }

// The length is counted in characters, not bytes, so a login of eight accented letters still
// passes. The loop goes over bytes: parts of a multi-byte character are 0x80 or more, and without
// the cast to unsigned they could be negative and be refused as control characters.
bool usable_new_login(std::string_view login) {
  const std::size_t length = core::utf8_length(login);
  if (length == 0 || length > 8) return false;
  // The login names the session file of the user too.
  for (const char c : login)
    if (c == '/' || c == '\\' || c == ' ' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// Position 4 gives number 5; readers elsewhere reject a record whose number and position disagree.
// The stored password is computed from the login too, so the login passed here must be the very
// one stored in the record. Fields not set here keep their defaults.
TWPassRecord new_user_record(std::int32_t position, std::uint8_t type, const std::string& login,
                             std::string_view password, const TPasswordSettings& settings) {
  TWPassRecord r;
  r.ID = position + 1;
  r.UTyp = type;
  r.Login = login;
  r.Heslo = TStoredPasswordForm::Compute(login, password, settings);
  r.Fpos = position;
  return r;
}

// Moves an item of the list from one index list to another (-1: none).
void move_between(TExtObjectListWPass& users, core::TObject* item, int from, int to) {
  // A negative or unknown list number skips this half, and so does an item that is not in the
  // list. Callers can therefore name a list the item may already have left.
  if (from >= 0 && users.CheckIndexListNumber(from)) {
    core::TExtObjectList* view = users.GetIndexList(from);
    const int at = view->IndexOf(item);
    if (at >= 0) view->Delete(at);
  }
  if (to >= 0 && users.CheckIndexListNumber(to)) {
    core::TExtObjectList* view = users.GetIndexList(to);
    // The check keeps an item from standing twice in one list, for example when a caller adds it
    // to list 0 and then names 0 as the window's list as well.
    if (view->IndexOf(item) < 0) users.AddToIndexList(item, to);
  }
}

}  // namespace

// ---- the first user file -----------------------------------------------------------

bool CreateUserFile(const base::TParamSpust_obj& sp, const TWPassRecord& user, std::string_view password,
                    std::string* error) {
  // Returns false so that a caller can report and leave in one statement; a null `error` drops the
  // text.
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  const std::string users_path = sp.GetUserLoginFilePath();
  if (base::FileReallyExists(users_path, false)) return fail("Hesla již existují");
  const std::string login = core::TrimSpaces(user.Login);
  // "admin" is refused because record 1 takes that login below, and two records must not share
  // one.
  if (!usable_new_login(login) || login == kAdministratorLogin)
    return fail("Uživatelské jméno musí mít 1 až 8 znaků bez mezer a nesmí být \"admin\"");
  std::string why;
  if (!platform::create_data_folders(sp.GetDataGlobalDir(), &why)) return fail(why);
  // The settings have to exist before any record is built, since both stored passwords are
  // computed with them.
  const std::optional<TPasswordSettings> settings = EnsurePasswordSettings(PasswordSettingsPath(sp), &why);
  if (!settings) return fail(why);

  // Both users get the same password, but each stored form is computed with its own login.
  TWPassRecord admin = new_user_record(0, kUserAdministrator, kAdministratorLogin, password, *settings);
  // The copy brings over the names and details the caller filled in. Number, type, login, position
  // and password are then overwritten, so whatever the caller put there has no effect.
  TWPassRecord first = user;
  first.ID = 2;
  first.UTyp = kUserActive;
  first.Login = login;
  first.Fpos = 1;
  first.Heslo = TStoredPasswordForm::Compute(login, password, *settings);
  // The installing account acts as both; the administrator maps the
  // office's other accounts.
  (void)MapOsAccount(admin, static_cast<std::uint32_t>(::geteuid()));
  (void)MapOsAccount(first, static_cast<std::uint32_t>(::geteuid()));
  std::vector<std::uint8_t> bytes;
  // The order of this list is the order in the file: it must match positions 0 and 1 set in the
  // records.
  for (const TWPassRecord* r : {&admin, &first}) {
    const auto stored = WPassStoredFromRecord(*r);
    bytes.insert(bytes.end(), stored.begin(), stored.end());
  }
  // The companions first: a user file without them could not be opened.
  const std::string lock_path = sp.GetUserLoginLockPath();
  // A companion that already exists is kept as it is, so a repeated call can go on from what an
  // earlier one left.
  if (!base::FileReallyExists(lock_path, false) &&
      !platform::write_file_atomically(lock_path, std::span<const std::uint8_t>{}, &why))
    return fail(why);
  const std::string rights_path = sp.GetUserRightsFilePath();
  if (!base::FileReallyExists(rights_path, false) &&
      !platform::write_file_atomically(rights_path, std::span<const std::uint8_t>{}, &why))
    return fail(why);
  // Written last, because the existence of this file is what makes the next call refuse. A failure
  // in an earlier step leaves it absent, and the creation can be tried again.
  if (!platform::write_file_atomically(users_path, bytes, &why)) return fail(why);
  // Which accounts may act as which user is the administrator's to say:
  // the office reads the file, the installing account alone writes it.
  if (::chmod(platform::resolve_path_case(users_path).c_str(), 0640) != 0)
    return fail("cannot set the mode of " + users_path);
  // Where a user working from another account keeps her own password.
  (void)EnsureOwnPasswordFolder(users_path);
  return true;
}

// Works in two passes: the first reads all records without locking and stops at the first one with
// a mapped account, so nothing has been written when the file turns out to be mapped already. The
// second pass locks, maps and writes one record after another.
bool MapInstallingAccountInOlderUserFile(const base::TParamSpust_obj& sp, std::string* error) {
  const std::string path = platform::resolve_path_case(sp.GetUserLoginFilePath());
  struct stat st {};
  // A missing file or one owned by another account means there is nothing to do here, which counts
  // as success.
  if (::stat(path.c_str(), &st) != 0 || st.st_uid != ::geteuid()) return true;
  (void)EnsureOwnPasswordFolder(path);
  try {
    TWPassStream stream(path);
    const std::int32_t count = std::min(stream.GetRecordCount(), kMaxUserRecords);
    std::vector<TWPassRecord> records;
    for (std::int32_t n = 0; n < count; ++n) {
      TWPassRecord r;
      if (stream.ReadRecord(r, n, false) != 0) {
        if (error != nullptr) *error = "soubor uživatelů nelze číst";
        return false;
      }
      if (!r.OsAccounts.empty()) return true;  // mapped by the administrator already
      records.push_back(std::move(r));
    }
    for (TWPassRecord& r : records) {
      // Free and inactive records are passed over, and so is a record whose number does not fit
      // its position (position 4 must hold number 5).
      if (r.ID != r.Fpos + 1 || (r.UTyp != kUserActive && r.UTyp != kUserAdministrator)) continue;
      // The record is read again, this time with the lock, so that the write below puts back the
      // current contents and not those of the first pass.
      if (stream.ReadRecord(r, r.Fpos, true) != 0) {
        if (error != nullptr) *error = "záznam uživatele " + r.Login + " nelze zamknout";
        return false;
      }
      (void)MapOsAccount(r, static_cast<std::uint32_t>(::geteuid()));
      if (!stream.WriteRecord(r)) {
        if (error != nullptr) *error = "záznam uživatele " + r.Login + " nelze zapsat";
        return false;
      }
    }
  } catch (const base::TCommonException&) {
    if (error != nullptr) *error = "soubor uživatelů nelze otevřít";
    return false;
  }
  // The owner may read and write, the group may read, others get nothing.
  if (::chmod(path.c_str(), 0640) != 0) {
    if (error != nullptr) *error = "cannot set the mode of " + path;
    return false;
  }
  return true;
}

// ---- the administration ------------------------------------------------------------

TUserAdministration::TUserAdministration(TExtObjectListWPass& users, TExtObjectListWright& rights,
                                         std::int32_t actor_id)
    : users_(users), rights_(rights), actor_id_(actor_id) {}

// For changes, which must tell the user why they stop. Queries such as CanAddUser ask
// `users_.Stream()` directly and stay silent.
TWPassStream* TUserAdministration::Stream() {
  TWPassStream* stream = users_.Stream();
  if (stream == nullptr) show_error_user_admin(kNoUserFile);
  return stream;
}

// Reads the actor's record from the file and not from the loaded list, so a type changed since
// login counts at once. Actor 5 is read at 4 times the record size. A missing stream, a number
// beyond the file, a failed read or a record with another number all mean no.
bool TUserAdministration::ActorIsAdministrator() {
  TWPassStream* stream = users_.Stream();
  if (stream == nullptr || actor_id_ <= 0) return false;
  std::array<std::uint8_t, kWPassStoredSize> stored{};
  try {
    if (stream->GetRecordCount() < actor_id_) return false;
    stream->ReadAt(stored.data(), kWPassStoredSize, static_cast<std::int64_t>(actor_id_ - 1) * kWPassStoredSize);
  } catch (const base::TCommonException&) {
    return false;
  }
  const TWPassRecord actor = WPassRecordFromStored(stored, actor_id_ - 1);
  return actor.ID == actor_id_ && actor.UTyp == kUserAdministrator;
}

bool TUserAdministration::RequireAdministrator() {
  if (ActorIsAdministrator()) return true;
  show_error_user_admin(kAdministratorOnly);
  return false;
}

// The test for a positive number keeps an actor numbered 0, that is nobody, from matching a
// request for user 0.
bool TUserAdministration::RequireSelfOrAdministrator(std::int32_t id) {
  if (id == actor_id_ && id > 0) return true;
  return RequireAdministrator();
}

// On success the record stays locked, and the caller must either write it or call UnlockAll before
// leaving. After a failure past the lock, the lock is released here.
bool TUserAdministration::LockAndRead(std::int32_t id, TWPassRecord& record) {
  TWPassStream* stream = Stream();
  if (stream == nullptr) return false;
  const std::int32_t position = id - 1;
  try {
    if (position < 0 || position >= stream->GetRecordCount()) {
      show_error_user_admin("Uživatel " + std::to_string(id) + " neexistuje");
      return false;
    }
    // The lock comes before the read: otherwise another program could change the record between
    // the two, and the later write would undo its change.
    if (!stream->LockRecord(position)) {
      show_error_user_admin(kRecordBusy);
      return false;
    }
    std::array<std::uint8_t, kWPassStoredSize> stored{};
    stream->ReadAt(stored.data(), kWPassStoredSize, static_cast<std::int64_t>(position) * kWPassStoredSize);
    record = WPassRecordFromStored(stored, position);
  } catch (const base::TCommonException& e) {
    stream->UnlockAll();
    e.Show();
    return false;
  }
  // A position within the file is not enough: a record that does not carry the number asked for is
  // treated as no such user.
  if (record.ID != id) {
    stream->UnlockAll();
    show_error_user_admin("Uživatel " + std::to_string(id) + " neexistuje");
    return false;
  }
  return true;
}

// Expects the record locked by LockAndRead. The file is written first, so a failed write leaves
// the list as it was.
bool TUserAdministration::WriteAndUpdate(const TWPassRecord& record) {
  TWPassStream* stream = Stream();
  if (stream == nullptr) return false;
  if (!stream->WriteRecord(record)) return false;
  for (int i = 0; i < users_.Count(); ++i) {
    auto* r = dynamic_cast<Type_WPass_obj*>(users_.Items(i));
    // Matched by position and not by number, because Delete writes a cleared record in which only
    // the position is set.
    if (r != nullptr && r->Record().Fpos == record.Fpos) {
      r->LoadRecord(record);
      return true;
    }
  }
  users_.Add(std::make_unique<Type_WPass_obj>(record));
  return true;
}

// Free records matter only once the file is full: with 254 records the answer is yes whatever list
// 1 holds.
bool TUserAdministration::CanAddUser() {
  TWPassStream* stream = users_.Stream();
  if (stream == nullptr) return false;
  if (stream->GetRecordCount() < kMaxUserRecords) return true;
  return users_.CheckIndexListNumber(1) && users_.CountOf(1) > 0;
}

// Checks everything that can be refused before writing, then updates the lists. The position
// decides the number: a file of 5 records gets position 5 and user number 6, while a reused record
// keeps its old position and so its old number.
Type_WPass_obj* TUserAdministration::AddUser(std::string_view login_in, std::string_view password,
                                             int window_list) {
  if (!RequireAdministrator()) return nullptr;
  TWPassStream* stream = Stream();
  if (stream == nullptr) return nullptr;
  const std::string login = core::TrimSpaces(login_in);
  if (!usable_new_login(login)) {
    show_error_user_admin("Uživatelské jméno musí mít 1 až 8 znaků bez mezer");
    return nullptr;
  }
  std::string why;
  const std::optional<TPasswordSettings> settings = LoadPasswordSettings(users_.PasswordSettingsFile(), &why);
  if (!settings) {
    show_error_user_admin(why);
    return nullptr;
  }
  Type_WPass_obj* reused = nullptr;
  std::int32_t position = 0;
  try {
    if (!stream->CheckFileLength("ZUQ.EXE")) return nullptr;
    position = stream->GetRecordCount();
  } catch (const base::TCommonException& e) {
    e.Show();
    return nullptr;
  }
  // Below the limit the file grows even if free records exist; at 255 the last entry of list 1 is
  // taken.
  if (position >= kMaxUserRecords) {
    if (users_.CheckIndexListNumber(1) && users_.CountOf(1) > 0) {
      core::TExtObjectList* free_list = users_.GetIndexList(1);
      reused = dynamic_cast<Type_WPass_obj*>(free_list->Items(free_list->Count() - 1));
    }
    if (reused == nullptr) {
      platform::show_message("Interní chyba", "Nelze přidat uživatele, počet překročil limit", 'E');
      return nullptr;
    }
    position = reused->Record().Fpos;
  }
  if (!stream->LockRecord(position)) {
    show_error_user_admin(kRecordBusy);
    return nullptr;
  }
  for (int i = 0; i < users_.Count(); ++i) {
    const auto* r = dynamic_cast<const Type_WPass_obj*>(users_.Items(i));
    // Inactive users still hold their logins, since they can be restored; only free records are
    // left out. The comparison is exact, so upper and lower case differ.
    if (r != nullptr && r->Record().UTyp != kUserFree && r->Record().Login == login) {
      stream->UnlockAll();
      show_error_user_admin("Dané uživatelské jméno je již používáno");
      return nullptr;
    }
  }
  const TWPassRecord record = new_user_record(position, kUserActive, login, password, *settings);
  if (!stream->WriteRecord(record)) return nullptr;
  Type_WPass_obj* added = reused;
  if (reused != nullptr) {
    reused->LoadRecord(record);
    move_between(users_, reused, 1, 0);
  } else {
    auto item = std::make_unique<Type_WPass_obj>(record);
    // The plain pointer is taken before the list takes over ownership; afterwards `item` is empty.
    added = item.get();
    users_.Add(std::move(item));
    move_between(users_, added, -1, 0);
  }
  // Starting from -1 removes the user from no list, so the new user is in list 0 and in the
  // window's list together.
  if (window_list >= 0) move_between(users_, added, -1, window_list);
  return added;
}

// Only the plain active type is accepted, so an administrator's record cannot be deactivated this
// way.
bool TUserAdministration::Deactivate(std::int32_t id) {
  if (!RequireAdministrator()) return false;
  TWPassRecord record;
  if (!LockAndRead(id, record)) return false;
  if (record.UTyp != kUserActive) {
    // LockAndRead left the record locked; leaving without this would keep others from working with
    // it.
    users_.Stream()->UnlockAll();
    show_error_user_admin("Přesunout do neaktivních lze jen aktivního uživatele");
    return false;
  }
  record.UTyp = kUserInactive;
  if (!WriteAndUpdate(record)) return false;
  if (Type_WPass_obj* item = users_.FindById(id)) move_between(users_, item, 0, -1);
  return true;
}

bool TUserAdministration::Restore(std::int32_t id) {
  if (!RequireAdministrator()) return false;
  TWPassRecord record;
  if (!LockAndRead(id, record)) return false;
  if (record.UTyp != kUserInactive) {
    users_.Stream()->UnlockAll();
    show_error_user_admin("Obnovit lze jen neaktivního uživatele");
    return false;
  }
  record.UTyp = kUserActive;
  if (!WriteAndUpdate(record)) return false;
  if (Type_WPass_obj* item = users_.FindById(id)) move_between(users_, item, -1, 0);
  return true;
}

// A user must be deactivated before being deleted. The record is overwritten in place and not cut
// out, so the positions, and with them the numbers, of the users behind it do not move.
bool TUserAdministration::Delete(std::int32_t id) {
  if (!RequireAdministrator()) return false;
  TWPassRecord record;
  if (!LockAndRead(id, record)) return false;
  if (record.UTyp != kUserInactive) {
    users_.Stream()->UnlockAll();
    show_error_user_admin("Smazat lze jen neaktivního uživatele");
    return false;
  }
  // Looked up before the write, because WriteAndUpdate loads the cleared record into this item and
  // its number no longer leads to it.
  Type_WPass_obj* item = users_.FindById(id);
  TWPassRecord cleared;
  cleared.Fpos = record.Fpos;
  if (!WriteAndUpdate(cleared)) return false;
  // Entering list 1 is what lets AddUser find the record once the file is full.
  if (item != nullptr) move_between(users_, item, 0, 1);
  // The rights go last, so the result is that of their deletion; the user's record has been
  // cleared by then.
  return rights_.DeleteUserRights(id);
}

// The write access of the running account to the users file chooses the way: with it the record
// itself is changed under lock, without it the new stored password goes to a separate file through
// WriteOwnPasswordChange.
bool TUserAdministration::ChangePassword(std::int32_t id, std::string_view password) {
  if (!RequireSelfOrAdministrator(id)) return false;
  std::string why;
  const std::optional<TPasswordSettings> settings = LoadPasswordSettings(users_.PasswordSettingsFile(), &why);
  if (!settings) {
    show_error_user_admin(why);
    return false;
  }
  // Another account than the administrator's cannot write the users file:
  // the user's own change goes beside it, as a file of her account.
  const std::string users_file = users_.FilePath();
  if (::access(users_file.c_str(), W_OK) != 0) {
    // Without write access even an administrator can change only his own password, as the separate
    // file serves the actor alone.
    if (id != actor_id_) {
      show_error_user_admin(kAdministratorOnly);
      return false;
    }
    TWPassStream* stream = Stream();
    TWPassRecord record;
    // Read without a lock since this record is not written back; it supplies the stored login
    // needed to compute the password.
    if (stream == nullptr || stream->ReadRecord(record, id - 1, false) != 0 || record.ID != id) {
      show_error_user_admin("Uživatel " + std::to_string(id) + " neexistuje");
      return false;
    }
    std::string why;
    if (!WriteOwnPasswordChange(users_file, record, TStoredPasswordForm::Compute(record.Login, password, *settings),
                                &why)) {
      show_error_user_admin(why);
      return false;
    }
    return true;
  }
  TWPassRecord record;
  if (!LockAndRead(id, record)) return false;
  record.Heslo = TStoredPasswordForm::Compute(record.Login, password, *settings);
  return WriteAndUpdate(record);
}

// Only the listed fields are taken from `details`. Login, type, password and mapped accounts stay
// as read from the file, whatever the caller passes in them.
bool TUserAdministration::ChangeDetails(std::int32_t id, const TWPassRecord& details) {
  if (!RequireSelfOrAdministrator(id)) return false;
  if (::access(users_.FilePath().c_str(), W_OK) != 0) {
    show_error_user_admin("Údaje uživatele lze uložit jen pod účtem počítače administrátora - požádejte administrátora.");
    return false;
  }
  // Passing the first check does not prove this, as a user editing himself passes it too.
  const bool administrator = ActorIsAdministrator();
  TWPassRecord record;
  if (!LockAndRead(id, record)) return false;
  record.First = core::TrimSpaces(details.First);
  record.Last = core::TrimSpaces(details.Last);
  record.Phone = core::TrimSpaces(details.Phone);
  record.Email = core::TrimSpaces(details.Email);
  record.Titul = core::TrimSpaces(details.Titul);
  // The accountant type decides what the payroll program offers the user;
  // only the administrator sets it.
  if (administrator) record.TypUc = details.TypUc;
  return WriteAndUpdate(record);
}

// Replaces the whole set of accounts; an empty list leaves the user with none. Repeats are dropped
// before counting, so 1000, 1001, 1000 counts as two against the limit.
bool TUserAdministration::SetOsAccounts(std::int32_t id, const std::vector<std::uint32_t>& accounts) {
  if (!RequireAdministrator()) return false;
  std::vector<std::uint32_t> wanted;
  for (const std::uint32_t a : accounts)
    if (std::ranges::find(wanted, a) == wanted.end()) wanted.push_back(a);
  if (wanted.size() > kMaxOsAccounts) {
    show_error_user_admin("Uživateli lze přiřadit nejvýše " + std::to_string(kMaxOsAccounts) + " účtů počítače");
    return false;
  }
  TWPassRecord record;
  if (!LockAndRead(id, record)) return false;
  record.OsAccounts = wanted;
  return WriteAndUpdate(record);
}

// The name is tried first, so an account whose name consists of digits wins over the account with
// that number.
std::optional<std::uint32_t> OsAccountNamed(std::string_view name_in) {
  const std::string name = core::TrimSpaces(name_in);
  if (name.empty()) return std::nullopt;
  // The strings of `entry` lie in this buffer, so it must live as long as the entry is used.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
    return static_cast<std::uint32_t>(found->pw_uid);
  // A number stands for itself only when the computer knows it.
  std::uint32_t number = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The whole text must be a number: "1000x" stops early, "-1" does not parse as unsigned, and a
  // value too large for 32 bits sets the error.
  if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
  if (::getpwuid_r(static_cast<uid_t>(number), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
    return number;
  return std::nullopt;
}

std::string OsAccountName(std::uint32_t account) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(static_cast<uid_t>(account), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_name != nullptr)
    return found->pw_name;
  // The form with "#" is for display: OsAccountNamed does not read it back as a number.
  return "#" + std::to_string(account);
}

// A record found for the user, company, division and task is rewritten at its own position with
// its own task value; otherwise a new one is appended.
bool TUserAdministration::SetRights(std::int32_t user, std::int32_t company, std::uint8_t division,
                                    std::uint8_t task, std::int16_t level, bool no_pre) {
  if (!RequireAdministrator()) return false;
  if (Type_Wright_obj* existing = rights_.FindRights(user, company, division, task)) {
    const Type_Wright_obj changed(
        MakeWrightRecord(user, company, division, existing->Uloha(), level, no_pre, existing->Fpos()));
    if (!rights_.WriteRights(changed)) return false;
    // The loaded item changes only after the write succeeded, so a failed write leaves the old
    // level showing.
    existing->LoadRecord(changed.Record());
    return true;
  }
  return rights_.AppendRights(MakeWrightRecord(user, company, division, task, level, no_pre, 0)) != nullptr;
}

}  // namespace pel::params
