#pragma once
// The Export menu of the foreigner notices list screen on the grid edit
// form: "--> XML" with the rows to write ("Všechny", "Jen Označené",
// "Jen Aktuální řádek", "Jen Zatržené") and "-> Portál ÚP", which the form
// puts into its own menu bar. The list screen says which rows and which
// notice kind through SetForeignerNoticeExportSource while it is open.
// The protocol window belongs to the menu: made by the first export, shown
// again and brought to the front by each later one, and left open beside
// the list screen while the user works on.

#include <functional>
#include <memory>

#include <QMenu>

#include "filings/foreigners/ForeignerExportMenu.h"

class QAction;
class QWidget;

namespace ui {
class TExtInfotextForm;
}

namespace pel::filings::foreigners {

struct TForeignerNoticeExportSource {
  // The rows of a selection code (0 all, 1 marked, 2 current, 3 ticked).
  std::function<std::unique_ptr<IForeignerNoticeSelection>(int selection_code)> export_data;
  // The notice kind 1-4 the screen shows.
  std::function<int()> export_option;
};
// The list screen's rows and kind for the menus built from now on; an empty
// source (the default) leaves the menu without data.
void SetForeignerNoticeExportSource(TForeignerNoticeExportSource source);
void ClearForeignerNoticeExportSource();

class TExportMenu16 : public QMenu {
 public:
  // Bindings left unset take the list screen's source, the save dialog,
  // the session's e-submission client and the menu's protocol window.
  TExportMenu16(QWidget* parent, TForeignerExportBindings bindings = {});

  [[nodiscard]] TForeignerExportMenu& Engine() { return *engine_; }

  QMenu* MenXML = nullptr;
  QAction* MenXMLVse = nullptr;
  QAction* MenXMLOzn = nullptr;
  QAction* MenXMLOznAkt = nullptr;
  QAction* MenXMLZatrzene = nullptr;
  QAction* MenPortal = nullptr;

 private:
  void Export(int selection_code);
  void ShowProtocol(const core::TExtInfotext& protocol, const core::TProtocolWindowSettings& settings);

  std::unique_ptr<TForeignerExportMenu> engine_;
  ui::TExtInfotextForm* protocol_ = nullptr;
};

// Registers the menu under "TExportMenu16", the name the grid form of the
// foreigner notices asks for.
void RegisterForeignerExportMenu();

}  // namespace pel::filings::foreigners
