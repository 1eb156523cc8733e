#pragma once
// The launcher's log-in sessions: one session file per logged-in login
// (LOGIN.USR in the suite program folder, see TUserSession) and ROOT.USR of
// the administrator, who may only work alone. The file is held for as long
// as the user is logged in; a file whose launcher has ended is stale and
// is taken over or removed.

#include <memory>
#include <string>

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::params {

class TUserSession;

// 2 when the program root is no folder, 3 when the suite program folder is
// missing, -2 when ROOT.USR is held by another launcher, 1 when the session
// file of the name (blanks removed, upper case, ".USR") cannot be had, 0
// with the session held in `session` under the token.
[[nodiscard]] int LoginOnlyOne(const base::TParamSpust_obj& sp, const std::string& name, const std::string& token,
                               std::unique_ptr<TUserSession>& session);
// ROOT.USR (any failure -2), then every other session file but the caller's
// own must be stale (and goes); otherwise ROOT.USR is let go again and -3.
[[nodiscard]] int LoginExclusive(const base::TParamSpust_obj& sp, const std::string& token,
                                 std::unique_ptr<TUserSession>& session, const std::string& own_login);
// Ends the session and deletes its file.
void LogoutOnlyOne(std::unique_ptr<TUserSession>& session);
// Whether a session file (its login from its name, SessionLoginOfFile)
// stands for a running session, as a log-in judges it: a plain file of this
// account that a launcher holds (a stale one goes), or of another account
// the users file lets act as the login's user. A file any other account
// left or planted, readable or not, is nobody's session.
[[nodiscard]] bool IsRunningSessionFile(const base::TParamSpust_obj& sp, const std::string& path);

}  // namespace pel::params
