#pragma once
// What the ELDP windows ask through their company's context
// (base::AppContext::LayerOpeners); unset, each does its own.

#include <cstdint>
#include <functional>

#include "filings/eldp/xml/EldpExportMenu.h"

namespace pel::payrolldata {
class TExtObjectListEvList;
}

namespace pel::filings::eldpforms {

// Where the export menus take the list screen's sheets from.
struct TEldpExportSource {
  // The sheet list with its current index list set to the halves of a
  // subset (0 all, 1 marked, 2 cancelled, 3 not cancelled, 4 current row,
  // 5 checked); null when the subset is empty.
  std::function<payrolldata::TExtObjectListEvList*(int subset)> sheets;
  // Called when the export's protocol window closes.
  std::function<void()> reactivate;
};

struct TEldpFormOpeners {
  // The sheet editor on the half with the key; true when the list may have
  // been changed by it. Unset, ShowRegistrationListsForm.
  std::function<bool(payrolldata::TExtObjectListEvList& list, std::int32_t key)> open_sheet_editor;
  // The open list screen's sheets for the export menus built while it is
  // open; empty (no screen open), the menu has no data.
  TEldpExportSource export_source;
  // Bindings every export menu built takes before its own defaults (the
  // program leaves them empty; a caller without a user puts its dialogs
  // here).
  eldpxml::TExportMenu2Bindings export_menu_presets;
};

}  // namespace pel::filings::eldpforms
