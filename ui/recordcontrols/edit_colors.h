#pragma once
// Background colours of edit controls: the signing form marks the focused
// field, and whether it may be edited, by colour.

#include <QColor>
#include <QWidget>

namespace ui {

// Sets the colour of a control whose class is exactly one of the bound
// edits and combo boxes, a line edit, a combo box, a check box or a plain
// text edit; a descendant of those and any other control keep their colour.
void SetEditControlColor(QWidget* control, const QColor& color);
// The signing form's entry: a multi-line edit takes the colour directly, any
// other control through SetEditControlColor. Nothing for no control.
void SetEditColor(QWidget* control, const QColor& color);

// The colours the signing form uses.
inline const QColor kFocusedEditable{255, 255, 176};
inline const QColor kFocusedReadOnly{50, 255, 28};
inline const QColor kIdleReadOnly{192, 220, 193};

}  // namespace ui
