#pragma once
// The suite's plain message box "Kovra info :" and its few variants. The box
// itself (icon by kind letter, owner window, top-most or task-modal) is drawn
// by the installed dialog host; the engine only says what to show.

#include <exception>
#include <string>

#include "platform/dialogs/dialog_host.h"

namespace pel::core {

// Kind letters: 'E' error, 'I' information, 'Q' question; any other letter
// (in practice 'W') a warning. The box has the single button OK; the call
// always returns true.
bool ShowInfoBox(const std::string& text, char kind);
// " Chyba při spuštění sestavy - " and the reason, as an error.
void ShowReportStartError(const std::string& reason);
// A warning box.
void ShowWarningBox(const std::string& text);
// Yes, No, Cancel with No as the default, information icon.
[[nodiscard]] platform::Answer AskYesNoCancelInfo(const std::string& text);
// Yes and No with Yes as the default, information icon.
[[nodiscard]] platform::Answer AskYesNoInfo(const std::string& text);

// Runs an output the user started (a print, an export) so that its failure
// is told as an error, `what` and the reason, instead of ending the program
// or passing unseen; the caller then goes on with what it holds. False when
// it failed.
template <class F>
bool RunTellingFailure(const char* what, F&& run) {
  try {
    run();
    return true;
  } catch (const std::exception& e) {
    ShowInfoBox(std::string(what) + e.what(), 'E');
  } catch (...) {
    ShowInfoBox(std::string(what) + "neznámá chyba", 'E');
  }
  return false;
}

}  // namespace pel::core
