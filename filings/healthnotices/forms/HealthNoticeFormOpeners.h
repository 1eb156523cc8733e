#pragma once
// What the health-insurer windows ask through their company's context.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pel::core {
class TExtInfotext;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}
namespace pel::filings::healthoverview {
class TPlehledDat;
struct TOverviewExportPlace;
}  // namespace pel::filings::healthoverview
namespace pel::filings::healthnotices {
class TVzpDat;
}

namespace pel::filings::healthnotices::forms {

// The print of the chosen notices by insurer, wired where the prints are
// built: `print_insurer` runs once per insurer that has notices in the
// selection (111, 201, 205, 207, 209, 211, 213 in this order) with the
// view's current index list holding that insurer's notices and the action
// (1 the forms, 2 the VZP list with the others' forms); `join` then makes
// one output of what they printed.
struct TChangeNoticePrint {
  std::function<void(int insurer, int action, tableview::TExtTableIndexFilter& view)> print_insurer;
  std::function<void()> join;
};

// The payment overviews' menu: the overview screen makes the exporter over
// its rows (writing into the given protocol) and names the place.
struct TOverviewSource {
  std::function<std::unique_ptr<healthoverview::TPlehledDat>(int tag, core::TExtInfotext& protocol)> make_exporter;
  std::function<healthoverview::TOverviewExportPlace()> place;
};

// What the change list and the insurers' export menus ask through their
// company's context (base::AppContext::LayerOpeners).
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
