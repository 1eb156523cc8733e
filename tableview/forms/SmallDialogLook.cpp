/*
 * Gives a dialog a shared background and font.
 */
#include "tableview/forms/SmallDialogLook.h"

#include <QFont>
#include <QPalette>

namespace pel::tableview {

void ApplySmallDialogLook(QDialog& dialog) {
  QPalette pal = dialog.palette();
  const unsigned c = kSmallDialogColour;  // BGR
  // Red is the low byte: 13303807 is 0xCAFFFF, giving red 255, green 255 and blue 202, a pale
  // yellow.
  pal.setColor(QPalette::Window, QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                                        static_cast<int>((c >> 16) & 0xFF)));
  dialog.setPalette(pal);
  dialog.setAutoFillBackground(true);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPixelSize(16);
  dialog.setFont(f);
}

}  // namespace pel::tableview
