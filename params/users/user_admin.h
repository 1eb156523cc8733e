#pragma once
// The changes of the suite's users and rights that the launcher's user
// administration makes: the first user file of an installation, new users,
// deactivation, restore, deletion, passwords, details and rights levels.
//
// Who may change what is decided here, not in the window: records of other
// users and every rights level change only for a logged-in administrator
// (his record read again from the file for each change); any user changes
// his own password and details, but not his accountant type. Every change
// locks the user's record first and writes it back at its position.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "params/users/login_records.h"
#include "params/users/rights_file.h"

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::params {

// Creates the data GLOBAL folder when missing, the installation's password
// settings when missing, and the user file with number 1 "admin" (type 127)
// and number 2 the given user (type 2, the record's names and details), both
// with the given password, beside its lock companion and an empty rights
// file. An existing user file is never replaced: false. False with `error`
// set when anything fails; nothing is left half-made.
[[nodiscard]] bool CreateUserFile(const base::TParamSpust_obj& sp, const TWPassRecord& user, std::string_view password,
                                  std::string* error = nullptr);

// An installation's users file made before users were mapped to the
// accounts of the computer maps nobody: the installing account (this
// process's, the file's owner) is mapped to every user who may log in, and
// the file is closed to writes by others (0640). A file that maps anybody
// already, or belongs to another account, stays as it is. False with
// `error` when it cannot be read or written.
[[nodiscard]] bool MapInstallingAccountInOlderUserFile(const base::TParamSpust_obj& sp, std::string* error = nullptr);

// The account of the computer of the name (or number); nullopt when the
// computer has none.
[[nodiscard]] std::optional<std::uint32_t> OsAccountNamed(std::string_view name);
// The name of the account ("#number" when it has none).
[[nodiscard]] std::string OsAccountName(std::uint32_t account);

// The login of the administrator that CreateUserFile makes.
inline constexpr const char* kAdministratorLogin = "admin";
// The most records the user file holds.
inline constexpr std::int32_t kMaxUserRecords = 255;

class TUserAdministration {
 public:
  // The lists as the launcher loaded them (users with DefaultNaplnData, the
  // rights for all users or for the actor) and the logged-in user's number.
  TUserAdministration(TExtObjectListWPass& users, TExtObjectListWright& rights, std::int32_t actor_id);

  // Whether the actor is, in the user file now, an administrator.
  [[nodiscard]] bool ActorIsAdministrator();

  // A new active user with the login and password ("Přidat"); reuses a free
  // record once the file holds 255. The new record (in index list 0 and the
  // window's list `window_list` when not negative) or nullptr after the
  // message.
  Type_WPass_obj* AddUser(std::string_view login, std::string_view password, int window_list = -1);
  // Whether another user can be added (fewer than 255 records or a free one).
  [[nodiscard]] bool CanAddUser();
  // Sets the type of an active user to inactive ("Odebrat") or of an
  // inactive one back to active ("Obnovit"), keeping his rights.
  [[nodiscard]] bool Deactivate(std::int32_t id);
  [[nodiscard]] bool Restore(std::int32_t id);
  // Clears an inactive user's record and deletes all his rights ("Smazat").
  [[nodiscard]] bool Delete(std::int32_t id);
  // The user's own or, for the administrator, anybody's password.
  [[nodiscard]] bool ChangePassword(std::int32_t id, std::string_view password);
  // Names, phone, e-mail, title and (administrator only) the accountant type.
  [[nodiscard]] bool ChangeDetails(std::int32_t id, const TWPassRecord& details);
  // The accounts of the computer that may act as the user (administrator
  // only): each once, at most kMaxOsAccounts; false after the message.
  [[nodiscard]] bool SetOsAccounts(std::int32_t id, const std::vector<std::uint32_t>& accounts);
  // The rights level and previous-years switch of a user, company and task:
  // the record is written, or a new one appended.
  [[nodiscard]] bool SetRights(std::int32_t user, std::int32_t company, std::uint8_t division,
                               std::uint8_t task, std::int16_t level, bool no_pre);

 private:
  [[nodiscard]] bool RequireAdministrator();
  [[nodiscard]] bool RequireSelfOrAdministrator(std::int32_t id);
  // Locks and reads the record of the user now; false after the message.
  [[nodiscard]] bool LockAndRead(std::int32_t id, TWPassRecord& record);
  [[nodiscard]] bool WriteAndUpdate(const TWPassRecord& record);
  [[nodiscard]] TWPassStream* Stream();

  TExtObjectListWPass& users_;
  TExtObjectListWright& rights_;
  std::int32_t actor_id_;
};

}  // namespace pel::params
