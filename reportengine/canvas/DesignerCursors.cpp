/*
 * Paints a small set of cross-hair mouse cursors into pixmaps and keeps them in one list shared by
 * the whole process. Loading rebuilds that list from a constant table, and lookups then return
 * copies from it by a number counted from 1.
 */
#include "reportengine/canvas/DesignerCursors.h"

#include <QCursor>
#include <QFont>
#include <QPainter>
#include <QPixmap>

#include <vector>

#include "reportengine/canvas/PravelCanvas.h"

namespace pel::reportengine {

namespace {

struct CursorMark {
  const char* name;
  const char* mark;  // drawn beside the cross-hair
};

// The order is the numbering: cursor n is entry n - 1, so an entry put in the middle renumbers
// those after it.
constexpr CursorMark kCursors[kDesignerCursorCount] = {
    {"CURSOR_INS", "+"},   {"CURSOR_DB", "DB"},    {"CURSOR_LB", "T"},     {"CURSOR_PAR", "P"},
    {"CURSOR_FN", "fx"},   {"CURSOR_DATE", "D"},   {"CURSOR_TIME", "Č"},   {"CURSOR_CISR", "#ř"},
    {"CURSOR_CISS", "#s"}, {"CURSOR_CELK", "#Σ"},  {"CURSOR_CRSK", "řg"},  {"CURSOR_CISK", "#g"},
    {"CURSOR_TEXT", "A"},  {"CURSOR_CARA", "/"},   {"CURSOR_RAM0", "□"},   {"CURSOR_RAM1", "▢"},
    {"CURSOR_RAM2", "○"},  {"CURSOR_OBR", "▣"},    {"CURSOR_BARC", "║"},   {"CURSOR_PBOX", "◫"},
    {"CURSOR_DET", "≡"}};

std::vector<QCursor> g_cursors;

QCursor MakeCursor(const CursorMark& c) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  // A white halo under black strokes keeps the cursor visible on any page.
  for (int pass = 0; pass < 2; ++pass) {
    QPen pen(pass == 0 ? Qt::white : Qt::black);
    pen.setWidth(pass == 0 ? 3 : 1);
    p.setPen(pen);
    p.drawLine(8, 0, 8, 16);
    p.drawLine(0, 8, 16, 8);
    QFont f("Arial");
    f.setPixelSize(11);
    f.setBold(pass == 0);
    p.setFont(f);
    p.drawText(QRect(12, 14, 20, 18), Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(c.mark));
  }
  // Painting has to end before the pixmap is copied into the cursor, whose hot spot (8, 8) is
  // where the two lines cross.
  p.end();
  return QCursor(pixmap, 8, 8);
}

}  // namespace

void LoadDesignerCursors() {
  // A QPixmap needs a running GUI application.
  EnsureGuiApplication();
  // Without this a second load would append duplicates.
  g_cursors.clear();
  for (const auto& c : kCursors) g_cursors.push_back(MakeCursor(c));
}

QCursor DesignerCursor(int n) {
  if (n < 1 || n > static_cast<int>(g_cursors.size())) return QCursor(Qt::ArrowCursor);
  return g_cursors[static_cast<std::size_t>(n - 1)];
}

}  // namespace pel::reportengine
