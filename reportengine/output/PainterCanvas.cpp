// The painter canvas's pages: drawn on a painter, into a picture, and the
// glyph masks a painter leaves.

#include "reportengine/output/PainterCanvas.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include <cmath>
#include <cstring>

namespace pel::reportengine {

using namespace page_canvas;

TGlyphMasks::TGlyphMasks() : kept(std::make_unique<Kept>()) {}
TGlyphMasks::~TGlyphMasks() = default;

namespace page_canvas {

// A glyph's mask, drawn by a fresh painter (as the sheet's draws, its texts
// smoothed) at a whole pixel's place.
const TGlyphMasks::Kept::Mask& GlyphMask(TGlyphMasks::Kept& kept, TDrawFont& font, quint32 glyph) {
  auto [it, made] = kept.masks.try_emplace({&font, glyph});
  TGlyphMasks::Kept::Mask& m = it->second;
  if (!made) return m;
  const QRectF box = font.raw.boundingRect(glyph);
  m.left = static_cast<int>(std::floor(box.left())) - 2;
  m.top = static_cast<int>(std::floor(box.top())) - 2;
  m.width = static_cast<int>(std::ceil(box.right())) + 2 - m.left;
  m.height = static_cast<int>(std::ceil(box.bottom())) + 2 - m.top;
  if (m.width <= 0 || m.height <= 0 || m.width > 0xFFFF || m.height > 0xFFFF) {
    m.width = m.height = 0;
    return m;
  }
  QImage square(m.width, m.height, QImage::Format_Grayscale8);
  square.fill(Qt::white);
  {
    QPainter q(&square);
    q.setPen(QColor(0, 0, 0));
    QGlyphRun run;
    run.setRawFont(font.raw);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(-m.left, -m.top)});
    q.drawGlyphRun(QPointF(0, 0), run);
  }
  m.grey.resize(static_cast<std::size_t>(m.width) * static_cast<std::size_t>(m.height));
  m.inked.assign(static_cast<std::size_t>(m.height), {0, 0});
  for (int y = 0; y < m.height; ++y) {
    const uchar* in = square.constScanLine(y);
    std::memcpy(m.grey.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m.width), in,
                static_cast<std::size_t>(m.width));
    int first = 0, last = m.width;
    while (first < last && in[first] == 255) ++first;
    while (last > first && in[last - 1] == 255) --last;
    m.inked[static_cast<std::size_t>(y)] = {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(last)};
  }
  return m;
}

}  // namespace page_canvas

void TSestVystup::DrawPageOn(QPainter& painter, int i, bool with_background, double scale) const {
  if (i < 0 || i >= PageCount()) return;
  PainterCanvas canvas(painter);
  DrawPage(*this, canvas, i, with_background, scale);
}

void TSestVystup::DrawPageOn(QPainter& painter, int i, bool with_background, double scale, TGlyphMasks& masks) const {
  if (i < 0 || i >= PageCount()) return;
  PainterCanvas canvas(painter, &masks);
  DrawPage(*this, canvas, i, with_background, scale);
}

bool TSestVystup::RenderPage(int i, bool with_background, double scale, QPicture& picture) const {
  if (i < 0 || i >= PageCount()) return false;
  EnsureGuiApplication();
  picture = QPicture();
  picture.setBoundingRect(QRect(0, 0, Round(scale * page_width), Round(scale * page_height)));
  QPainter p(&picture);
  PainterCanvas canvas(p);
  DrawPage(*this, canvas, i, with_background, scale);
  p.end();
  return true;
}

void TSestVystup::PaintPage(QPainter& painter, int i, const TRect& r) const {
  if (i < 0 || i >= PageCount()) return;
  const int w = Round(6.0 * page_width), h = Round(6.0 * page_height);
  if (w <= 0 || h <= 0) return;
  EnsureGuiApplication();
  // The page is drawn straight on the painter, as the page picture would
  // be: a picture played on a device of another resolution (a printer at
  // 600 or 1200 per inch) grows its fonts by the ratio of the resolutions
  // on top of the painter's scale, and the texts ran off the sheet.
  painter.save();
  // A page that cannot be read leaves the painter as it found it.
  struct Restore {
    QPainter& p;
    ~Restore() { p.restore(); }
  } restore{painter};
  painter.translate(r.left, r.top);
  painter.scale((r.Width() + 1.0) / w, (r.Height() + 1.0) / h);
  PainterCanvas canvas(painter);
  DrawPage(*this, canvas, i, print_background, 6.0);
}

}  // namespace pel::reportengine
