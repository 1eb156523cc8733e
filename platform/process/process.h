#pragma once
// Starting another program of the suite (or an outside helper) from an
// argument vector and, when asked, waiting for its end. Programs are started
// directly by posix_spawn, never through a shell, so nothing in a path or an
// argument is ever read as a command.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct SpawnOptions {
  // Wait for the program's end and read its exit status.
  bool wait = true;
  // Start the program in a session of its own, away from our terminal's job
  // control, so that it lives on when we end (a window program or a client).
  bool own_session = false;
  // Hand the launcher's session token of this run (platform/session) on to
  // the program: for programs of the suite that check the user's session.
  // Every other program is started without it.
  bool pass_session_token = false;
  // Called about every 20 ms while the program is waited for: a window
  // program keeps painting (and refuses its commands) meanwhile.
  std::function<void()> while_waiting;
};

enum class ProcessStatus {
  Exited,       // waited for, ended normally; exit_code holds its code
  Signalled,    // waited for, killed by a signal; signal holds it
  Running,      // started without waiting
  NotFound,     // no file at the program path; nothing was started
  StartFailed,  // the file is there but could not be started; error holds errno
  WaitFailed,   // started, but its end could not be observed; error holds errno
};

struct ProcessResult {
  ProcessStatus status = ProcessStatus::NotFound;
  int exit_code = 0;
  int signal = 0;
  int error = 0;
  pid_t pid = -1;

  [[nodiscard]] bool started() const {
    return status != ProcessStatus::NotFound && status != ProcessStatus::StartFailed;
  }
};

// Starts `program` with `args` (argv[1...]; argv[0] is the program path). The
// environment (less the session token, unless asked) and the current folder
// are the caller's; no descriptor besides
// standard input, output and error reaches the program, and its signal
// dispositions start from the defaults. A program started without waiting is
// reaped in the background when it ends, so it never lingers as a zombie.
[[nodiscard]] ProcessResult run_process(const std::filesystem::path& program,
                                        const std::vector<std::string>& args,
                                        const SpawnOptions& options = {});

// The running program's own file (/proc/self/exe); empty when it cannot be
// read.
[[nodiscard]] std::filesystem::path own_program_path();

}  // namespace platform
