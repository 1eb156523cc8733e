#pragma once
// Draws a worked-out month panel into the lower frame of a deviation
// screen; both deviation screens share it.

#include "editors/monthly/deviations/engine/MonthPanel.h"

namespace pel::mainwindow {
class TFrameDolni3S;
}

namespace pel::editors::deviations {

// `one_employee`: the count of posted deviations is not shown (the grid is
// that list itself).
void DrawMonthPanel(mainwindow::TFrameDolni3S& panel, const TMonthPanelView& view, bool one_employee);

}  // namespace pel::editors::deviations
