#include "mainwindow/forms/ProgramIcon.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace pel::mainwindow {

namespace {

// The main window's pale yellow under a dark green letter of the payroll
// ("Mzdy"), framed so that it stands out on a light panel too.
QPixmap Drawn(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal pen = size / 16.0;
  p.setPen(QPen(QColor(0x00, 0x60, 0x30), pen));
  p.setBrush(QColor(0xFF, 0xFF, 0xCA));
  const qreal inset = pen / 2;
  p.drawRoundedRect(QRectF(inset, inset, size - pen, size - pen), size / 6.0, size / 6.0);
  QFont font(QStringLiteral("Sans Serif"));
  font.setBold(true);
  font.setPixelSize(size * 2 / 3);
  p.setFont(font);
  p.setPen(QColor(0x00, 0x60, 0x30));
  p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("M"));
  return pixmap;
}

}  // namespace

QIcon PayrollProgramIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 64}) icon.addPixmap(Drawn(size));
  return icon;
}

}  // namespace pel::mainwindow
