#pragma once
// The run of the computation console: one run performs one action.  The
// entry reads the action code (the last argument) and the period code
// (argument 1), builds the run's folders and dispatches; the result is the
// exit code that the payroll program waits for:
//   0    the action returned normally
//   220  the action argument is missing, zero or no number of 1-255, or the
//        status output cannot be opened
//   230  the network mark does not match the program's place, or the program
//        does not run from the suite's payroll program folder
//   252  a failure that the run has already reported by its own message
//        (also an obsolete or unknown action, a missing parameter file, a
//        fatal file error, and a user of the period code without the
//        launcher's session of this account or without the computation
//        right)
//   the action code after an unexpected failure.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

#include "kontroly/console/U_MWFUNC.h"

namespace pel::kontroly {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadStart = 220;
inline constexpr int kExitReported = 252;

// What an action works with.
struct TGorvaxRun {
  std::string PARAMS;      // the action argument as received
  std::uint8_t PARAMB = 0; // the action code
  TMwVar var;
  TMwSoub folders;
};

using TGorvaxAction = std::function<void(TGorvaxRun&)>;

class TGorvaxApp {
 public:
  TGorvaxApp();
  // An action by its code; its window info line is shown before it runs.
  // It runs only for the user of the period code whose launcher session is
  // live for this account and who holds the computation right
  // (params::LoadLoggedInUserForComputation); otherwise the run ends with 252.
  // A code registered already throws std::logic_error naming it and both
  // registrants (the obsolete and not-yet-built codes the console answers
  // itself are no registration).
  void RegisterAction(std::uint8_t code, std::string info_line, TGorvaxAction action,
                      std::source_location registrant = std::source_location::current());
  // Runs with the command line (argument 0 the program) and the program's own
  // path; returns the exit code.  The start parameters of the run stay
  // installed until the next run or ResetRun.
  [[nodiscard]] int Run(const std::vector<std::string>& args, const std::string& program_path);

 private:
  struct Entry {
    std::string info_line;
    TGorvaxAction action;  // empty: obsolete
    bool checks_user = false;  // the action works on the period's data
    std::string registrant;    // empty: the console's own answer
  };
  int RunSteps(TGorvaxRun& run, const std::vector<std::string>& args, const std::string& program_path,
               bool& haltovat);
  std::map<std::uint8_t, Entry> actions_;
};

}  // namespace pel::kontroly
