#pragma once
// The common look of the small one-value dialogs (choice, net-to-gross
// wage).

#include <QDialog>

namespace pel::tableview {

// The font size the small dialogs lay themselves out by (a 16-pixel font).
inline constexpr int kSmallDialogFontSize = 12;
// Their background colour (a Windows colour value).
inline constexpr unsigned kSmallDialogColour = 13303807;

// Paints the common look of the small dialogs on `dialog`.
void ApplySmallDialogLook(QDialog& dialog);

}  // namespace pel::tableview
