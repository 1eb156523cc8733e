#pragma once
// The "Export" menu of the grid form of the confirmations of taxable
// income: "--> XML" writes the auxiliary income-tax return files of all or
// of the marked confirmations, "-> Daňový Portál" (which the form puts into
// its menu bar) opens the portal's form page, and the cancel and restore
// items go into the form's "Editace" and pop-up menus. The protocol window
// is made on the first export and kept; later runs append to it.

#include <memory>
#include <vector>

#include <QMenu>

#include "filings/tax/dpfdp6/Dpfdp6Export.h"

class QAction;
class QWidget;

namespace ui {
class TInfotextForm;
}
namespace pel::tableview {
class THrprik;
}

namespace pel::filings::tax::dpfdp6 {

// What the menus take from the current context
// (base::AppContext::LayerOpeners).
struct TDpfdp6FormOpeners {
  // Bindings every menu built takes before its own defaults (the program
  // leaves them empty; a caller without a user puts its dialogs here).
  TDpfdp6MenuBindings export_menu_presets;
};

class TFrameExport13 : public QMenu {
 public:
  // Bindings left unset take the open confirmations' list screen, the grid
  // form's row action, the save dialog and the menu's protocol window.
  TFrameExport13(QWidget* parent, tableview::THrprik* form, TDpfdp6MenuBindings bindings = {});
  ~TFrameExport13() override;

  [[nodiscard]] TExportMenu13& Engine() { return *engine_; }
  // The protocol window; null before the first export.
  [[nodiscard]] ui::TInfotextForm* ProtocolWindow() const { return window_; }

  QMenu* MenXML = nullptr;
  // Every item, in the order of ExportMenu13Items (the submenu's action for
  // "MenXML").
  std::vector<QAction*> Items;

 private:
  void ShowProtocol(const core::TExtInfotext& protocol);

  std::unique_ptr<TExportMenu13> engine_;
  ui::TInfotextForm* window_ = nullptr;
};

// Registers the menu under "TExportMenu13", the name the grid form asks for
// with its kinds 13 and 20.
void RegisterDpfdp6ExportMenu();

}  // namespace pel::filings::tax::dpfdp6
