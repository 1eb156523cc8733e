#include "params/users/login_sessions.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/start/TParamSpust_obj.h"
#include "params/users/U_Uziv.h"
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

}  // namespace

int LoginOnlyOne(const TParamSpust_obj& sp, const std::string& name, const std::string& token,
                 std::unique_ptr<TUserSession>& session) {
  session.reset();
  if (!is_folder(sp.GetProgramRoot())) return 2;
  const std::string folder = sp.GetSuiteProgramDir();
  if (!is_folder(folder)) return 3;
  if (held(platform::resolve_path_case(folder + "ROOT.USR"))) return -2;
  session = TUserSession::Open(sp, name, token);
  return session ? 0 : 1;
}

int LoginExclusive(const TParamSpust_obj& sp, const std::string& token, std::unique_ptr<TUserSession>& session,
                   const std::string& own_login) {
  if (LoginOnlyOne(sp, "ROOT", token, session) != 0) {
    session.reset();
    return -2;
  }
  const std::string own = core::utf8_upper(core::TrimSpaces(own_login)) + ".USR";
  const std::string folder = platform::resolve_path_case(sp.GetSuiteProgramDir());
  std::vector<std::string> others;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string file = e.path().filename().string();
    const std::string up = core::utf8_upper(file);
    if (up.size() < 4 || up.compare(up.size() - 4, 4, ".USR") != 0) continue;
    if (up == own || up == "ROOT.USR") continue;
    others.push_back(e.path().string());
  }
  for (const std::string& path : others) {
    if (held(path)) {
      LogoutOnlyOne(session);
      return -3;
    }
  }
  return 0;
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
