#pragma once
// Opening the template window from a list screen's grid edit form: the
// form's grid becomes the window's data, the folders come from the start
// parameters and the basic items' company values from the period's company
// parameters.

#include "printtemplates/rtf/TemplateMerge.h"
#include "printtemplates/window/WSablonaForm.h"

namespace pel::tableview {
class THrprik;
}
namespace ui {
class TKovraGrid;
}

namespace pel::printtemplates::window {

// The grid's cells (row 0 the headers) and which rows are marked in
// column 1.
[[nodiscard]] rtf::TemplateGrid TemplateGridOf(const ui::TKovraGrid& grid);

// The folders of the start parameters (empty when start-up made none).
[[nodiscard]] TemplateWindowSetup StartTemplateSetup();

// Shows the window modally on the form's grid (only marked rows when asked)
// and frees it when it closes. The hooks of the window that stand on other
// dialogs are set by `configure`, when given.
void OpenTemplateWindow(tableview::THrprik& form, bool only_marked,
                        const std::function<void(TSestSablonaForm&)>& configure = {});

// Makes every grid edit form open the template window for its "Přes
// tiskovou šablonu" commands.
void InstallTemplateWindowOpener(std::function<void(TSestSablonaForm&)> configure = {});

}  // namespace pel::printtemplates::window
