#pragma once
// The report designer's mouse cursors, screen cursor numbers 1..21: one per
// tool (insert, data field, label, parameter, function, date, time, ...).
// Each is a cross-hair with the tool's short mark beside it, drawn here.

#include <string>

class QCursor;

namespace pel::reportengine {

inline constexpr int kDesignerCursorCount = 21;

// Makes the 21 cursors; the designer calls it once at its start.
void LoadDesignerCursors();
// Cursor n after loading; the arrow for a number outside 1..21 or before
// loading.
[[nodiscard]] QCursor DesignerCursor(int n);

}  // namespace pel::reportengine
