#pragma once
// The advance computation started from the table dispatcher ("W167T"): the
// company's employees and advance changes, the user's right, the master
// file held in multi-user use, and the protocol in one window that lives as
// long as the program and collects the runs one below the other.

#include "editors/monthly/wageitems/engine/WageAdvances.h"

namespace ui {
class TInfotextForm;
}

namespace pel::editors::wageitems {

// Runs the computation once; the protocol window is shown.
TAdvanceResult ComputeWageAdvances();
// The protocol window (created by the first run), or nullptr.
[[nodiscard]] ui::TInfotextForm* AdvanceProtocolWindow();
// Frees the protocol window (the program's end, tests).
void CloseAdvanceProtocolWindow();
// Registers form 166 with the table dispatcher.
void RegisterWageAdvanceTableForm();

}  // namespace pel::editors::wageitems
