#pragma once
// The window of the check of the monthly employer reports of January to
// April 2026: one protocol window for every run of the check, cleared by
// the next run and otherwise left with what the run wrote, under the
// table-form number the main window's dispatcher starts it by.

#include "filings/records/JmhzCorrectionCheck.h"

namespace ui {
class TInfotextForm;
}

namespace pel::filings {

inline constexpr int kJmhzCorrectionCheckForm = 226;

// Runs the check for the company's processing period and shows its
// protocol. The months' master lists come through the loader.
void ShowJmhzCorrectionCheck(const TJmhzMonthLoader& load = LoadMonthMasterList);

// The protocol window of the runs so far; nullptr before the first run.
[[nodiscard]] ui::TInfotextForm* JmhzCorrectionCheckWindow();
// Frees the window (it goes with the application as well).
void CloseJmhzCorrectionCheckWindow();

// Registers the check as table form 226.
void RegisterJmhzCorrectionCheck();

}  // namespace pel::filings
