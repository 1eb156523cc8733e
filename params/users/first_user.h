#pragma once
// The questions of the log-in and user details dialogs, and the creation of
// the first user of a fresh installation that the launcher and Halvex run.

#include <optional>
#include <string>

#include "params/users/login_records.h"

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::params {

struct TLoginAndPassword {
  std::string login;
  std::string password;
  TLoginAndPassword() = default;
  TLoginAndPassword(std::string l, std::string p) : login(std::move(l)), password(std::move(p)) {}
  TLoginAndPassword(const TLoginAndPassword&) = default;
  TLoginAndPassword& operator=(const TLoginAndPassword&) = default;
  ~TLoginAndPassword();
};

// What the user is asked. The launcher's windows answer through its dialogs
// (TF_EditPass, TF_UserInfo); HostUserDialogs asks through the dialog host.
class IUserDialogs {
 public:
  virtual ~IUserDialogs() = default;
  // AskLoginAndPassword: the trimmed login and the password (at most 8
  // characters each), nullopt on cancel. With `repeat` the password is asked
  // twice and must be typed the same. A given login is shown and, unless
  // `login_editable`, cannot be changed.
  virtual std::optional<TLoginAndPassword> AskLoginAndPassword(const std::string& caption,
                                                               const std::string& description,
                                                               const std::string& login, bool login_editable,
                                                               bool repeat) = 0;
  // ShowUserDetails: edits title, names, phone, e-mail (and, when
  // `type_editable`, the accountant type) of the record; false on cancel.
  virtual bool ShowUserDetails(TWPassRecord& record, bool type_editable) = 0;
};

// The questions through the installed dialog host, one line each.
class HostUserDialogs : public IUserDialogs {
 public:
  std::optional<TLoginAndPassword> AskLoginAndPassword(const std::string& caption, const std::string& description,
                                                       const std::string& login, bool login_editable,
                                                       bool repeat) override;
  bool ShowUserDetails(TWPassRecord& record, bool type_editable) override;
};

// CreateFirstUser: asks the first user's login, password and details and
// creates the user file (CreateUserFile) and the marker "PSW.PSW" in
// GLOBAL\EXE. False after its message when the user file exists, the user
// gives up, or a file cannot be made.
[[nodiscard]] bool CreateFirstUser(const base::TParamSpust_obj& sp, IUserDialogs& dialogs);

}  // namespace pel::params
