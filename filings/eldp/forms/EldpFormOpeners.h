#pragma once
// What the ELDP windows ask through their company's context
// (params::AppContext::LayerOpeners); unset, each does its own.

#include <cstdint>
#include <functional>

#include "filings/eldp/forms/FrameExport2.h"
#include "filings/eldp/xml/EldpExportMenu.h"

namespace pel::payrolldata {
class TExtObjectListEvList;
}

namespace pel::filings::eldpforms {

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
