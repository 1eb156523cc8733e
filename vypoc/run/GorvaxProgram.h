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

// Registers the pre-processing (224, PrimvexAction) and the computation of
// the month (225, VeldraAction) with the application.
void RegisterComputationActions(kontroly::TGorvaxApp& app);

// The whole program: argument 0 is the program, argument 1 the period code,
// the last one the action code.  Returns the exit code.
[[nodiscard]] int RunGorvaxProgram(const std::vector<std::string>& args);

}  // namespace pel::vypoc
