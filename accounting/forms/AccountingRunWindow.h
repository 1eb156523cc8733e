#pragma once
// The accounting run as the user starts it from the menu: the run's message
// window "Výpis :" with every step, answer and error, its copy button after
// a run that succeeded, and the run under its table-form number, so that
// the main window's dispatcher starts it.

#include <functional>
#include <memory>
#include <optional>

#include "accounting/engine/accounting_run.h"

class QWidget;

namespace ui {
class TInfotextForm;
}

namespace pel::accounting {

// The window of a finished run, not yet shown: its lines in their styles
// and, after success, the button "Přejít na kopii".
[[nodiscard]] std::unique_ptr<ui::TInfotextForm> BuildAccountingRunWindow(const AccountingRunResult& result,
                                                                          QWidget* owner = nullptr);
// Shows it modally; true when it was closed with the copy button.
bool ShowAccountingRunWindow(const AccountingRunResult& result, QWidget* owner = nullptr);

// What the run needs from the rest of the suite: the company's month loaded
// into the run's input (none when it cannot be), the output step of the
// company's format and the form that copies the output file.
struct AccountingRunServices {
  std::function<std::optional<AccountingRunInput>()> load_input;
  AccountingOutputStep output;
  std::function<void(const AccountingRunInput& input)> open_copy;
};

// Registers the run under its form number (144); the questions go to the
// suite's message boxes.
void RegisterAccountingRunForm(AccountingRunServices services);

}  // namespace pel::accounting
