/*
 * Turns the result of an accounting run into a message window and puts the run under its
 * table-form number. The registered handler loads the input, runs the accounting, shows the window
 * and, if the copy button closed it, passes the same input to the copy form.
 */
#include "accounting/forms/AccountingRunWindow.h"

#include <QPushButton>

#include "tableview/engine/TableFormOpeners.h"
#include "ui/dialogs/U_Infotext.h"

namespace pel::accounting {

std::unique_ptr<ui::TInfotextForm> BuildAccountingRunWindow(const AccountingRunResult& result, QWidget* owner) {
  auto window = std::make_unique<ui::TInfotextForm>(owner);
  window->setWindowTitle(QStringLiteral("Výpis :"));
  window->setObjectName(QStringLiteral("AccountingRunWindow"));
  const auto& lines = result.messages.Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const MessageLine& line = lines[i];
    // Position matters for plain lines only: an error or info line keeps its own style even in
    // first or last place.
    switch (line.style) {
      case LineStyle::Error: window->PridejErrorTextEnd(line.text); break;
      case LineStyle::Info: window->PridejInfoTextEnd(line.text); break;
      case LineStyle::Plain:
        // The opening and the finishing line are headings.
        if (i == 0 || i + 1 == lines.size())
          window->PridejMainText(line.text);
        else
          window->PridejText(line.text);
        break;
    }
  }
  if (result.copy_offered) window->ShowMasterDataButton(std::string(kCopyButtonCaption), std::string(kCopyButtonHint));
  return window;
}

bool ShowAccountingRunWindow(const AccountingRunResult& result, QWidget* owner) {
  const auto window = BuildAccountingRunWindow(result, owner);
  return window->exec() == 100;
}

void RegisterAccountingRunForm(AccountingRunServices services) {
  // The services are captured by value, because the handler is called after the registering
  // function has returned. Each path returns false, also after a successful run.
  tableview::RegisterTableFormOpener(kAccountingRunForm, [services](const tableview::TTableFormCall&) {
    if (!services.load_input) return false;
    const std::optional<AccountingRunInput> input = services.load_input();
    if (!input) return false;
    const AccountingRunResult result = AccountingRun(*input, {}, services.output);
    if (!result.started) return false;
    if (ShowAccountingRunWindow(result) && result.copy_offered && services.open_copy) services.open_copy(*input);
    return false;
  });
}

}  // namespace pel::accounting
