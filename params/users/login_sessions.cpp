#include "params/users/login_sessions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "params/users/login_records.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::params {

namespace fs = std::filesystem;

namespace {

bool is_folder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(platform::resolve_path_case(path), ec);
}

bool held(const std::string& path) {
  const platform::RemoveUnheldResult r = platform::remove_if_not_held(path);
  return r == platform::RemoveUnheldResult::Held || r == platform::RemoveUnheldResult::Failed;
}

// Whether the users file lets the account act as the login's user (ROOT:
// as an administrator).
bool account_acts_as(const base::TParamSpust_obj& sp, std::uint32_t account, const std::string& login) {
  try {
    TWPassStream stream(sp.GetUserLoginFilePath());
    const std::int32_t count = std::min(stream.GetRecordCount(), kMaxUsers);
    for (std::int32_t n = 0; n < count; ++n) {
      TWPassRecord r;
      if (stream.ReadRecord(r, n, false) != 0) continue;
      const bool user = login == "ROOT" ? r.UTyp == kUserAdministrator
                                        : (r.UTyp == kUserActive || r.UTyp == kUserAdministrator) &&
                                              core::utf8_upper(core::TrimSpaces(r.Login)) == login;
      if (user && MapsOsAccount(r, account)) return true;
    }
  } catch (...) {
    // A users file that cannot be read maps nobody.
  }
  return false;
}

// Whether a session file of the login stands for a session that bars a
// log-in: one of this account while a launcher holds it (a stale one goes);
// one of another account only when the users file lets that account act as
// the login's user. Anything else (a link, a file another account left or
// planted) is nobody's session.
bool bars(const base::TParamSpust_obj& sp, const std::string& path, const std::string& login) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (st.st_uid == ::geteuid()) return held(path);
  return account_acts_as(sp, st.st_uid, login);
}

bool login_barred(const base::TParamSpust_obj& sp, const std::string& folder, const std::string& login) {
  const std::string wanted = core::utf8_upper(core::TrimSpaces(login));
  for (const std::string& path : LoginSessionFiles(folder, wanted))
    if (bars(sp, path, wanted)) return true;
  return false;
}

}  // namespace

int LoginOnlyOne(const base::TParamSpust_obj& sp, const std::string& name, const std::string& token,
                 std::unique_ptr<TUserSession>& session) {
  session.reset();
  if (!is_folder(sp.GetProgramRoot())) return 2;
  const std::string folder = sp.GetSuiteProgramDir();
  if (!is_folder(folder)) return 3;
  if (login_barred(sp, folder, "ROOT")) return -2;
  // The user logged in already, from this account or from another one the
  // users file maps to him.
  if (login_barred(sp, folder, name)) return 1;
  session = TUserSession::Open(sp, name, token);
  return session ? 0 : 1;
}

int LoginExclusive(const base::TParamSpust_obj& sp, const std::string& token, std::unique_ptr<TUserSession>& session,
                   const std::string& own_login) {
  if (LoginOnlyOne(sp, "ROOT", token, session) != 0) {
    session.reset();
    return -2;
  }
  const std::string own = core::utf8_upper(core::TrimSpaces(own_login));
  const std::string folder = platform::resolve_path_case(sp.GetSuiteProgramDir());
  std::vector<std::pair<std::string, std::string>> others;  // path, login
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string login = base::SessionLoginOfFile(e.path().filename().string());
    if (login.empty() || login == own || login == "ROOT") continue;
    others.emplace_back(e.path().string(), login);
  }
  for (const auto& [path, login] : others) {
    if (bars(sp, path, login)) {
      LogoutOnlyOne(session);
      return -3;
    }
  }
  return 0;
}

bool IsRunningSessionFile(const base::TParamSpust_obj& sp, const std::string& path) {
  const std::string login = base::SessionLoginOfFile(fs::path(path).filename().string());
  return !login.empty() && bars(sp, path, login);
}

void LogoutOnlyOne(std::unique_ptr<TUserSession>& session) {
  if (!session) return;
  const std::string path = session->Path();
  try {
    session.reset();
  } catch (...) {
    platform::show_message(platform::kInfoCaption, "Interní hlášení: LogoutOnlyOne ERROR", 'I');
    (void)session.release();
  }
  (void)platform::remove_if_not_held(path);
}

}  // namespace pel::params
