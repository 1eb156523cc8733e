#pragma once
// The start and the end of an accounting run: a month that has not been
// computed is refused, the work files and reports of an earlier run are
// removed, and the run's steps end with the finishing line in its window.

#include <functional>
#include <string>

namespace pel::accounting {

class MessageLines;

inline constexpr std::string_view kRunFinishedText = "Účetní výstup ukončen.";

// False, after the "Nebyl proveden výpočet mezd !!!" warning, when the
// month's computation is not done (the parameters are not in state OUT).
bool CheckMonthComputed(bool state_out);

// Removes the work files of the period data folder and the sheets and the
// protocol of the period report folder that an earlier run left.
void DeleteAccountingWorkFiles(const std::string& data_dir, const std::string& report_dir);

// Runs the steps: success ends with "Účetní výstup ukončen.", anything that
// ends the run with "Ukončeno...účetní výstup neproveden." in red, and the
// error passes on.
void RunAccountingSteps(const std::function<void()>& steps, MessageLines& messages);

}  // namespace pel::accounting
