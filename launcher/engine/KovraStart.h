#pragma once
// Starting a task for a company: the packed start code of a window program
// (what the started program parses back into its start parameters), the
// command lines of the console and batch tasks, and the start itself with
// its rights check, locks, log events and wait.

#include <cstdint>
#include <string>
#include <vector>

#include "launcher/engine/KovraTasks.h"

namespace pel::base {
class RunProgramOwner;
}

namespace pel::launcher {

// Whether a kind is a window program (no console lock at start).
[[nodiscard]] bool IsWindowsKind(int kind);
// The company as the start code or a console command line writes it: three
// digits from 2011; up to 2010 without leading zeros, company 0 as "0" on a
// console line and in the start codes of the kinds that ask for it, else
// empty.
[[nodiscard]] std::string CompanyTextOf(const TParamSpust_obj& sp, int kind, bool console);
// The packed start code: drive letter, company, "@" user, "#" rights word
// (65535 for a user without rights record), "*" month, state, "00", and the
// quoted data root when the data lie elsewhere. No blanks inside.
[[nodiscard]] std::string BuildKovraStartCode(const TParamSpust_obj& sp, int kind, int user_number,
                                              std::int16_t rights);
// The documented path of a kind's window program for the task's year.
[[nodiscard]] std::string WindowsProgramPath(const TParamSpust_obj& sp, int kind);

// The logged-in user as the start needs it.
struct TLaunchUser {
  std::int32_t id = 0;
  std::string login;
  std::string first;
  std::string last;
  std::string phone;
  std::uint8_t typ_uc = 0;
};

// The program and its arguments (an argument vector; nothing goes through a
// shell) of a task; false after the message when the task cannot start.
struct TLaunchCommand {
  std::string program;
  std::vector<std::string> arguments;
  bool wait = true;
};
[[nodiscard]] bool BuildLaunchCommand(const Type_KovraInstUloha_obj& task, const TLaunchUser& user,
                                      TLaunchCommand& command);

// The user number of a task of another year (the user's own for 2026).
[[nodiscard]] int EnsureUserFilesForYear(const TParamSpust_obj& sp, std::int32_t user_id);

// The funds program reloads its tables when their first byte is 255: marks
// "FONDY.TAB" and every "*_F.TAB" and "*_NF.TAB" of the funds task's table
// folder so. The number of files marked now.
int MarkFundTablesForReload(const TParamSpust_obj& sp);

// The communication clients (kinds 16 and 19) run once per company: true
// when the client is not running there and may be started; otherwise a
// running one is asked to come forward (or the user is told it runs) and
// false.
[[nodiscard]] bool ClientMayStart(const Type_KovraInstUloha_obj& task);
// Asks the clients of the kind this launcher started to close.
void CloseStartedClient(int kind, const std::string& program_root);

// Starts the task: rights, command, locks, the user stamped into the
// company's parameters, events 3 and 4 of the launcher log (written through
// the launcher's own start parameters), the run (the owner steps aside while
// it waits), and the locks let go. True when the program ran and ended with 0.
// A client started without waiting sets *client_started.
[[nodiscard]] bool StartInstalledTask(Type_KovraInstUloha_obj& task, const TLaunchUser& user,
                                      const TParamSpust_obj& launcher_sp, base::RunProgramOwner* owner,
                                      bool* client_started = nullptr);

}  // namespace pel::launcher
