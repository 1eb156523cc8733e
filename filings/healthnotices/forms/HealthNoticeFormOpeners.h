#pragma once
// What the health-insurer windows ask through their company's context.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "filings/healthnotices/forms/HealthChangeList.h"
#include "filings/healthnotices/forms/InsurerExportMenus.h"

namespace pel::filings::healthnotices::forms {

// What the change list and the insurers' export menus ask through their
// company's context (params::AppContext::LayerOpeners).
struct THealthNoticeFormOpeners {
  // The choice among items counted from 0 (-1 when cancelled); unset, the
  // selection dialog.
  std::function<int(const std::vector<std::string>& items, int start)> choose;
  // The month question; nullopt when cancelled. Unset, the input dialog.
  std::function<std::optional<std::string>(const std::string& proposed)> ask_months;
  // The print of the forms; without it nothing is printed.
  TChangeNoticePrint print;
  // The save dialog of the menus whose host names none over the proposed
  // path: the chosen path or nullopt. Unset, the file dialog.
  std::function<std::optional<std::string>(const std::string& proposed, const std::string& extension)>
      ask_export_file;
  // The print of the VZP cover sheet for the change notices' menu built by
  // the grid form; none while unset.
  std::function<void(TVzpDat& exporter)> print_cover_sheet;
  // The open payment-overview screen's rows and place for the overview
  // menu the grid form builds; empty, the menu has nothing to export.
  TOverviewSource overview_source;
};

}  // namespace pel::filings::healthnotices::forms
