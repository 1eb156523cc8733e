#pragma once
// Sessions and exclusive-action locks: small lock files that a running
// program keeps open (its OFD share lock marks it as alive). A file whose
// program has ended is stale and is taken over or removed.
//
// In a single-user installation (IsNetworkLockingOn() false) every start and
// end operation succeeds without touching a file.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pel::base {

class TCommonFileStream;
class TParamSpust_obj;

// Where a refusal goes: the check-result record of the common dialogs fills
// this in; the default shows the message at once under the heading
// caption + " č. " + code + " / " + sub-code, as the payroll start does.
using TCheckErrorReporter = std::function<void(std::int32_t code, std::int32_t sub_code,
                                               const std::string& caption,
                                               const std::string& text)>;
[[nodiscard]] TCheckErrorReporter DefaultCheckErrorReporter();

// Program year folder + name + "." + kind letter + company suffix.
[[nodiscard]] std::string ExclusiveLockFilePath(const TParamSpust_obj& sp, const std::string& name,
                                                char kind_letter);

// 0 taken (the stream holds the file), 1 busy, 3 the suite program folder is
// missing, 4 the program year folder is missing.
[[nodiscard]] int TryCreateExclusiveLock(const TParamSpust_obj& sp, const std::string& name,
                                         std::unique_ptr<TCommonFileStream>& stream,
                                         char kind_letter);
// Frees the stream and deletes its file (unless another program holds it).
void ReleaseLockStream(std::unique_ptr<TCommonFileStream>& stream, const std::string& message);

// ", "-separated names of the other users logged in (a leading blank), or
// "Kromě Vás - žádný přihlášený uživatel". Stale session files are removed.
// The launcher's session file of a login is "LOGIN.USR" or, where that
// name is another account's file, "LOGIN.<16 hexadecimal digits>.USR". The
// login a file's name stands for (upper case), "" for no session file.
inline constexpr std::size_t kSessionOwnNameDigits = 16;
[[nodiscard]] std::string SessionLoginOfFile(const std::string& file_name);
[[nodiscard]] std::string ListLoggedInUsers(const std::string& folder, const std::string& own_login);
// The same for the suite program folder; empty when anything fails.
[[nodiscard]] std::string GetLoggedInUsersText(const TParamSpust_obj& sp,
                                               const std::string& own_login);
// What a user is told when a record she asked for is held by another
// program: she may read it, not change it, and who else is logged in.
[[nodiscard]] std::string RecordHeldText(const std::string& own_login);
// The same for the user logged in to this program.
[[nodiscard]] std::string RecordHeldText();

[[nodiscard]] bool RunExclusiveAction(const TCheckErrorReporter& report, const TParamSpust_obj& sp,
                                      const std::string& login,
                                      std::unique_ptr<TCommonFileStream>& stream,
                                      char kind_letter);
void EndRunExclusiveAction(const TParamSpust_obj& sp, std::unique_ptr<TCommonFileStream>& stream);

[[nodiscard]] bool RunExclusiveUserMulti(const TCheckErrorReporter& report,
                                         const TParamSpust_obj& sp, const std::string& login,
                                         std::unique_ptr<TCommonFileStream>& stream,
                                         char kind_letter, bool super_mode);
void EndRunExclusiveUserMulti(const TParamSpust_obj& sp,
                              std::unique_ptr<TCommonFileStream>& stream);

// A file USER with any extension in the program GLOBAL\WIN folder marks a
// multi-user installation; number is its extension as a number (1 when it is
// none).
[[nodiscard]] bool ReadUserFileNumber(const TParamSpust_obj& sp, int& number);
[[nodiscard]] bool ReadUserFileNumber(const TParamSpust_obj& sp);

// True when the client's lock file is absent or could be removed, that is
// when the client is not running there.
[[nodiscard]] bool DeleteSubmissionClientLockFile(const std::string& folder, bool archive_variant);
[[nodiscard]] bool DeleteSickLeaveClientLockFile(const std::string& folder);

// ---- the launcher's start locks -----------------------------------------------------

// A Windows program of a task starts under three locks of the program year
// folder: "SUPEROOT" (letter 'M'), then "ROOT" and a lock named after the
// login (both with the letter). Every refusal is shown here; ROOT is always
// let go again, SUPEROOT at once in a multi-user installation and otherwise
// kept in super_stream until EndRunUserMulti. 0 taken, else the refusing code.
[[nodiscard]] int WinRunUserMulti(const TParamSpust_obj& sp, const std::string& login,
                                  std::unique_ptr<TCommonFileStream>& user_stream, char letter,
                                  std::unique_ptr<TCommonFileStream>& super_stream);
void EndRunUserMulti(std::unique_ptr<TCommonFileStream>& user_stream,
                     std::unique_ptr<TCommonFileStream>& super_stream);

// A console task's lock "D" + year + letter + two-digit company + ".lck" in
// the suite program folder. For letter 'M' the payroll's "L" + year + "M_" +
// legacy company suffix + ".lck" is taken and let go first. 0 taken, 1 held,
// 3 the suite program folder is missing.
[[nodiscard]] int LockConsoleTask(const TParamSpust_obj& sp, std::unique_ptr<TCommonFileStream>& stream,
                                  char letter);
void EndRunOnlyOneMulti(std::unique_ptr<TCommonFileStream>& stream);

}  // namespace pel::base
