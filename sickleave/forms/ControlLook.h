#pragma once
// The read-only look every sick-leave screen gives its controls, and the
// colours of its groups: what the user may change is white (its group
// light yellow), what he may not is grey-green (its group the button face).

#include <QColor>
#include <QWidget>

namespace pel::sickleave::forms {

// 12704960 and 13303807 as the screens keep them (blue, green, red bytes).
[[nodiscard]] QColor ColourOf(unsigned bgr);
inline constexpr unsigned kReadOnlyColour = 12704960;  // C1DCC0: the form's always read-only edits
inline constexpr unsigned kEditableGroupColour = 13303807;  // CAFFFF

// By the control's class: a combo box, line edit, memo or date edit takes
// white or the read-only colour, its tab stop on and the read-only flag (a
// combo box made editable becomes a plain drop-down list; made read-only it
// keeps its tab stop); a plain check box is enabled exactly when not read
// only. Nothing for no control or another class.
void SetControlReadOnly(QWidget* control, bool read_only);

// A group the user may edit is light yellow and enabled; a locked one takes
// the button-face colour and is disabled.
void SetGroupEditable(QWidget* group, bool editable);

// The colour a control or group was given (the base of an edit, the window
// of a group).
[[nodiscard]] QColor ShownColour(const QWidget* control);

}  // namespace pel::sickleave::forms
