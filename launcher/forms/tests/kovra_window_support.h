#pragma once
// What the launcher's window tests share: log-in answers given by the test
// instead of a person, and the suite's users made as the administration
// makes them.

#include <QApplication>

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/start/TParamSpust_obj.h"
#include "params/users/login_records.h"
#include "params/users/first_user.h"
#include "params/users/user_admin.h"
#include "launcher/forms/tests/launcher_test_app.h"
#include "samples/TempDir.h"

namespace kovra_test {

class ScriptedDialogs : public pel::params::IUserDialogs {
 public:
  void Answer(std::string login, std::string password) { answers_.emplace_back(std::in_place, login, password); }
  void Cancel() { answers_.emplace_back(std::nullopt); }
  std::optional<pel::params::TLoginAndPassword> AskLoginAndPassword(const std::string& caption, const std::string&,
                                                                    const std::string&, bool, bool) override {
    last_caption = caption;
    if (answers_.empty()) return std::nullopt;
    auto a = answers_.front();
    answers_.pop_front();
    return a;
  }
  bool ShowUserDetails(pel::params::TWPassRecord&, bool) override { return false; }
  std::string last_caption;

 private:
  std::deque<std::optional<pel::params::TLoginAndPassword>> answers_;
};

// The user file of a fresh installation: "admin" (1) and the given user (2),
// both with the password.
inline void CreateUsers(const pel::base::TParamSpust_obj& sp, const std::string& login, const std::string& password,
                        const std::string& email = {}) {
  // A small work factor keeps the tests quick; the form is the same.
  pel::samples::write_file_at(pel::params::PasswordSettingsPath(sp),
                                  "[Password]\r\nSalt=" + std::string(64, 'a') + "\r\nIterations=1000\r\n");
  pel::params::TWPassRecord user;
  user.Login = login;
  user.First = "Jan";
  user.Last = "Novák";
  user.Email = email;
  std::string error;
  if (!pel::params::CreateUserFile(sp, user, password, &error)) throw std::runtime_error("users: " + error);
}

}  // namespace kovra_test
