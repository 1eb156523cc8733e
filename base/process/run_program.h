#pragma once
// Running another program of the suite or an outside helper (the computation
// console, the communication clients, the old programs of the month cycle)
// and, when asked, waiting for its end.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pel::base {

// The calling window, as far as running a program concerns it. The Qt side
// implements it over its form; the engine passes none.
class RunProgramOwner {
 public:
  virtual ~RunProgramOwner() = default;
  // The window steps aside while the program it waits for runs.
  virtual void hide_while_running() = 0;
  // The program has ended: with keep_visible the window is repainted and
  // brought to the front, otherwise shown again and, when it is visible,
  // brought to the front.
  virtual void after_run(bool keep_visible) = 0;
};

// How the run went, beyond the number the callers have always looked at.
enum class RunProgramOutcome {
  Started,      // started without waiting; code 0
  Exited,       // waited for; code is the program's exit code
  Signalled,    // waited for, killed by a signal; code 128 + the signal
  NotFound,     // no file at the program path, nothing started; code 1
  StartFailed,  // the file is there but could not be started; code is errno
  WaitFailed,   // started, but its end could not be observed; code -1
};

struct RunProgramResult {
  // The documented code: 1 for a missing program file, the system error code
  // when the process cannot be created, 0 after a start without waiting, the
  // exit code after waiting. A program that ends with 1 has outcome Exited,
  // a missing file NotFound: the outcome tells the two apart.
  std::int32_t code = 0;
  RunProgramOutcome outcome = RunProgramOutcome::NotFound;
  int system_error = 0;
  int signal = 0;

  [[nodiscard]] bool started() const {
    return outcome != RunProgramOutcome::NotFound && outcome != RunProgramOutcome::StartFailed;
  }
};

// Starts the program with its parameters as separate arguments (no shell, so
// blanks and quotes in a path need no care). With wait the owner (when given
// and keep_visible is false) is hidden while the program runs, and the call
// returns after the program's end. The environment and current folder are the
// caller's, with the launcher's session token of the run, which the suite's
// programs check; a program started without waiting runs in a session of
// its own.
[[nodiscard]] RunProgramResult RunProgramAndWait(RunProgramOwner* owner,
                                                 const std::filesystem::path& program,
                                                 const std::vector<std::string>& parameters,
                                                 bool keep_visible, bool wait);

// RunProgramAndWait; true when it gives 0. Otherwise, when a message is
// given, tells the user under "Chyba" which program failed with which code.
bool RunProgramWithErrorBox(RunProgramOwner* owner, const std::filesystem::path& program,
                            const std::vector<std::string>& parameters, bool keep_visible,
                            const std::string& message, bool wait);

}  // namespace pel::base
