#pragma once
// The page drawn by a Qt painter: the page picture, the printer, the
// preview; the PDF canvas draws what only a painter can through it too.

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>

#include "reportengine/output/PageCanvas.h"
#include "reportengine/output/PdfPageWriter.h"

namespace pel::reportengine::page_canvas {

class PainterCanvas : public PageCanvas {
 public:
  explicit PainterCanvas(QPainter& p, TGlyphMasks* masks = nullptr)
      : p_(p), to_picture_(p.device() && p.device()->devType() == QInternal::Picture) {
    // Masks are laid only on a grey picture drawn without a move or a clip.
    if (masks && p.device() && p.device()->devType() == QInternal::Image) {
      auto* image = static_cast<QImage*>(p.device());
      if (image->format() == QImage::Format_Grayscale8) {
        masks_ = masks->kept.get();
        sheet_ = image;
      }
    }
  }
  ~PainterCanvas() override { Flush(); }
  PainterCanvas(const PainterCanvas&) = delete;
  PainterCanvas& operator=(const PainterCanvas&) = delete;
  static QColor Colour(std::uint32_t c) { return QtColour(c); }
  void SetPen(const Pen& pen) override {
    QPen q = QtPen(pen);
    // Held texts are drawn in their own colour; the pen asked for after
    // them is the painter's once they are drawn (each text element sets
    // its borders' pen, so a pen between two texts does not part them).
    if (held_.font != nullptr) {
      pen_after_ = std::move(q);
      return;
    }
    // Lines of one pen go together, also when the pen is asked for again.
    if (!lines_.empty() && q != p_.pen()) Flush();
    p_.setPen(q);
  }
  // Texts are drawn in the pen's colour only, so a brush does not wait for them.
  void SetBrush(const Brush& b) override {
    if (b.none) p_.setBrush(Qt::NoBrush);
    else p_.setBrush(Colour(b.colour));
  }
  // The lines that follow each other with one pen are drawn together: a
  // device takes each drawing with its state, and a form's frame is a few
  // lines of one pen.
  void Line(int x1, int y1, int x2, int y2) override {
    if (held_.font != nullptr) Flush();
    lines_.push_back(QLine(x1, y1, x2, y2));
  }
  void Rect(const TRect& r) override {
    Flush();
    p_.drawRect(r.left, r.top, r.Width(), r.Height());
  }
  void Ellipse(const TRect& r) override {
    Flush();
    p_.drawEllipse(r.left, r.top, r.Width(), r.Height());
  }
  void RoundRect(const TRect& r, int c) override {
    Flush();
    p_.drawRoundedRect(QRect(r.left, r.top, r.Width(), r.Height()), c / 2.0, c / 2.0);
  }
  void Polygon(const int* x, const int* y, int n) override {
    Flush();
    QPolygon poly;
    for (int i = 0; i < n; ++i) poly << QPoint(x[i], y[i]);
    p_.drawPolygon(poly);
  }
  void Text(int x, int y, const std::string&, std::u32string_view chars, const TextFont& f, std::uint32_t colour,
            Advances adv) override {
    if (!lines_.empty()) Flush();
    TDrawFont& font = DrawFont(f);
    if (!to_picture_ && font.raw.isValid()) {
      // A printer or PDF device takes the line as one run of placed glyphs
      // (drawn from the run's own font, so the painter's is left alone).
      const bool underline = (f.style & 4) != 0;
      if (held_.Parts(font, colour, underline)) Flush();
      if (held_.Add(font, colour, underline, chars, x, y, adv)) return;
      // Not in the font: the text is drawn as text below, after what was
      // held.
    }
    Flush();
    p_.setPen(Colour(colour));
    // A picture keeps text as text only when it is drawn as text; a
    // character the font lacks is drawn from a font that has it.
    p_.setFont(font.font);
    int cx = x;
    for (std::size_t i = 0; i < chars.size(); ++i) {
      const char32_t point = chars[i];
      p_.drawText(cx, y, QString::fromUcs4(&point, 1));
      cx += i < adv.size() ? adv[i] : 0;
    }
  }
  void RotatedText(const TRect& clip, int x, int y, const std::string& t, std::u32string_view chars, const TextFont& f,
                   std::uint32_t colour, Advances adv) override {
    Flush();
    int total = 0;
    for (int a : adv) total += a;
    p_.save();
    p_.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
    p_.translate(x, y);
    p_.rotate(-f.escapement / 10.0);
    Text(-total / 2, 0, t, chars, f, colour, adv);
    Flush();
    p_.restore();
  }
  void Image(const TRect& r, const QImage& img) override {
    Flush();
    p_.drawImage(QRect(r.left, r.top, r.Width(), r.Height()), img);
  }
  void Flush() override {
    if (!lines_.empty()) {
      p_.drawLines(lines_.constData(), static_cast<int>(lines_.size()));
      lines_.clear();
    }
    if (held_.font == nullptr) return;
    if (masks_ && held_.colour == 0 && !held_.underline && !p_.hasClipping() &&
        p_.transform().type() == QTransform::TxNone && p_.renderHints() == QPainter::TextAntialiasing) {
      // The painter's pen as drawing the run would leave it.
      p_.setPen(Colour(held_.colour));
      LayMasks();
      held_.Clear();
      if (pen_after_) p_.setPen(*pen_after_);
      pen_after_.reset();
      return;
    }
    p_.setPen(Colour(held_.colour));
    QGlyphRun run;
    run.setRawFont(held_.font->raw);
    const auto held = static_cast<std::ptrdiff_t>(held_.count);
    run.setGlyphIndexes(QList<quint32>(held_.glyphs.begin(), held_.glyphs.begin() + held));
    run.setPositions(QList<QPointF>(held_.positions.begin(), held_.positions.begin() + held));
    run.setUnderline(held_.underline);
    // The engine's own PDF writer reads the run's glyphs from the run.
    if (TPdfPageWriter* pdf = TPdfPageWriter::Of(p_)) pdf->NextGlyphRun(run);
    p_.drawGlyphRun(QPointF(0, 0), run);
    held_.Clear();
    if (pen_after_) p_.setPen(*pen_after_);
    pen_after_.reset();
  }

 private:
  // The held glyphs laid from their masks: each pixel of the sheet darkened
  // by its mask's grey as the painter's black over it does (the sheet's
  // grey times the mask's, a white mask pixel leaving it as it was).
  void LayMasks() {
    QImage& sheet = *sheet_;
    const int sw = sheet.width(), sh = sheet.height();
    const auto stride = static_cast<std::size_t>(sheet.bytesPerLine());
    std::uint8_t* const bits = sheet.bits();
    for (std::size_t i = 0; i < held_.count; ++i) {
      const TGlyphMasks::Kept::Mask& m = GlyphMask(*masks_, *held_.font, held_.glyphs[i]);
      const int x0 = static_cast<int>(held_.positions[i].x()) + m.left;
      const int y0 = static_cast<int>(held_.positions[i].y()) + m.top;
      const int from_x = std::max(0, -x0), to_x = std::min(m.width, sw - x0);
      const int from_y = std::max(0, -y0), to_y = std::min(m.height, sh - y0);
      for (int y = from_y; y < to_y; ++y) {
        const std::uint8_t* in = m.grey.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m.width);
        std::uint8_t* out = bits + static_cast<std::size_t>(y0 + y) * stride + x0;
        // A white mask pixel gives the sheet's own grey back, so the row's
        // white ends are left out and its inside taken whole.
        const int first = std::max(from_x, static_cast<int>(m.inked[static_cast<std::size_t>(y)].first));
        const int last = std::min(to_x, static_cast<int>(m.inked[static_cast<std::size_t>(y)].second));
        for (int x = first; x < last; ++x) {
          const unsigned t = out[x] * static_cast<unsigned>(in[x]);
          out[x] = static_cast<std::uint8_t>((t + (t >> 8) + 0x80) >> 8);
        }
      }
    }
  }
  QPainter& p_;
  bool to_picture_;
  TGlyphMasks::Kept* masks_ = nullptr;
  QImage* sheet_ = nullptr;
  THeldRun held_;
  std::optional<QPen> pen_after_;
  // The lines held back, of the painter's pen.
  QList<QLine> lines_;
};

}  // namespace pel::reportengine::page_canvas
