#pragma once
// The launcher's session token and the session file that carries it.
//
// A logged-in user's session is a small file that the launcher creates for
// that user only (0600, owned by the account that logged in) and holds open
// while the user works; it carries a random token. The launcher hands the
// token to the programs it starts in the environment variable
// KOVRA_SESSION_TOKEN, never on the command line (every local account can
// read the command lines of running programs). A program accepts the
// session only when the file is a plain file of its own account that no one
// else may read, still held by the launcher, and carries the same token.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/shared_file.h"

namespace platform {

inline constexpr const char* kSessionTokenVariable = "KOVRA_SESSION_TOKEN";

// 32 random bytes from the kernel as 64 lower-case hexadecimal digits;
// std::system_error when the kernel gives none.
[[nodiscard]] std::string new_session_token();
// The token this program was started with; empty when none.
[[nodiscard]] std::string session_token_of_run();
// Equal tokens; the time taken does not depend on where they differ.
[[nodiscard]] bool session_tokens_equal(std::string_view a, std::string_view b);

// What a session file is like, seen from the program that checks it.
enum class SessionFileState : std::uint8_t {
  Live,          // ours, owner-only, held, carries the run's token
  Missing,       // no such file
  NotPlain,      // a symbolic link, a folder or a device
  ForeignOwner,  // owned by another account
  OpenToOthers,  // group or other accounts may use it
  NotHeld,       // nobody holds it: the launcher has ended
  NoToken,       // this program was started without a token
  WrongToken,    // the file carries another token
  Unreadable,    // it cannot be opened or read
  Busy,          // (holding) a running program holds it already
  // What the user's log-in record says of the session (params/users):
  NotProved,     // no log-in of the launcher is recorded for this token
  OtherAccount,  // the log-in was made for another account of the computer
  OpenFolder,    // the folder lets other accounts replace the file (not sticky)
  UsersFileOpen, // the users file may be written by others than the administrator's account
  NotMapped,     // the user is not mapped to this account of the computer
};

// Checks the session file at path against the token of the run (the
// letter case of the name may differ on the disk). Never follows a
// symbolic link in the last component.
[[nodiscard]] SessionFileState check_session_file(const std::string& path);
[[nodiscard]] SessionFileState check_session_file(const std::string& path, std::string_view token);

// The launcher's side: creates the session file (or takes over a stale one
// of this account), owner-only and through no symbolic link, writes the
// token and keeps it open with writing denied to others in `file` for as
// long as the session lasts. A file of another account, a link, or a file
// that a running program holds (Busy) is refused: the state says why;
// Live when the session is held.
[[nodiscard]] SessionFileState hold_session_file(SharedFile& file, const std::string& path,
                                                 std::string_view token);

}  // namespace platform
