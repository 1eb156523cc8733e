#pragma once
// The "Export" menu of the ELDP sheet list on the grid edit form: the
// screen's own actions (update, build, cancel or restore), which the form
// places into its "Editace" and pop-up menus and which go back to the
// screen by tag, and "--> XML" with the subsets of the ELDP export. The
// list screen says where its sheets come from through its context's
// TEldpFormOpeners::export_source while it is open.

#include <functional>
#include <memory>
#include <vector>

#include <QMenu>

#include "filings/eldp/xml/EldpExportMenu.h"

class QAction;
class QWidget;

namespace pel::tableview {
class THrprik;
}

namespace pel::filings::eldpforms {

class TExportMenu2 : public QMenu {
 public:
  // Bindings left unset take the list screen's source, the grid form's
  // actions and marking, the save dialog and the session's e-submission
  // client.
  TExportMenu2(tableview::THrprik* form, eldpxml::TExportMenu2Bindings bindings = {});

  [[nodiscard]] eldpxml::TExportMenu2& Engine() { return *engine_; }

  QMenu* MenXML = nullptr;
  // The items in the order of the engine's table (separators included).
  std::vector<QAction*> Items;
  std::vector<QAction*> XmlItems;
  // Marks the rows of the sheets that failed a check in the last export;
  // enabled after an export with findings.
  QAction* BtOznac = nullptr;

 private:
  std::unique_ptr<eldpxml::TExportMenu2> engine_;
};

// Registers the menu under "TExportMenu2", the name the grid form of the
// ELDP sheet list asks for.
void RegisterEldpExportMenu();

}  // namespace pel::filings::eldpforms
