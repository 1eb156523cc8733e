#pragma once
// The computation console as a program: its dialog host, its actions and
// its run.

#include <string>
#include <vector>

namespace pel::kontroly {
class TGorvaxApp;
struct TGorvaxRun;
}

namespace pel::vypoc {

// The pre-processing (224) and the computation (225) of the month.  Neither
// is built into this version yet: after the parameter file is found, each
// says so and ends the run as failed (exit code 252), never as a success.
void PrimvexAction(kontroly::TGorvaxRun& run);
void VeldraAction(kontroly::TGorvaxRun& run);

// Registers the computation's actions with the application.
void RegisterComputationActions(kontroly::TGorvaxApp& app);

// The whole program: argument 0 is the program, argument 1 the period code,
// the last one the action code.  Returns the exit code.
[[nodiscard]] int RunGorvaxProgram(const std::vector<std::string>& args);

}  // namespace pel::vypoc
