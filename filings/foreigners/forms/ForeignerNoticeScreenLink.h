#pragma once
// What joins the foreigner notices list screen and its notice form to the
// code tables and to the Export menu of this folder: the form's choice
// lists are the texts of the code tables, and the menu's rows are the
// rows the open list screen gives for the item's selection code.

#include <memory>

#include "filings/foreigners/CizInformaceXml.h"
#include "reports/foreignnoticeforms/F_24NastVystCiz.h"

namespace pel::reports::foreignnoticeforms {
class TNastVystCizKovraRoluj;
}

namespace pel::filings::foreigners {

// The texts of the code tables in table order.
[[nodiscard]] reports::foreignnoticeforms::TNoticeChoiceLists ForeignerNoticeChoiceLists();

// The notices the screen gives for the selection code (0 all, 1 marked, 2
// current row, 3 ticked) as the writer's selection; null after the screen's
// warning when it gives none. The screen's own index list of the chosen
// notices is let go when the writer sets the selection back or the
// selection ends.
[[nodiscard]] std::unique_ptr<IForeignerNoticeSelection> ScreenNoticeSelection(
    reports::foreignnoticeforms::TNastVystCizKovraRoluj& screen, int selection_code);

// Installs both: the form's choice lists on the context, and the export
// source that asks the list screen open at the time of the export (none
// open: no data).
void ConnectForeignerNoticeScreens(base::AppContext& context);

}  // namespace pel::filings::foreigners
