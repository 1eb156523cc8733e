/*
 * Draws a ruler strip from a few stored values: zoom, scroll, origin, paper width or section
 * segments, and the mouse mark. The setters store their value and ask for a repaint; paintEvent
 * then gets the ticks from DrawnTicks and the mark from MarkerPixel. Lengths stay in report units
 * until zoom_ turns them into pixels, and scroll_ is subtracted last, so scrolling leaves the
 * stored segment starts alone. Attach has to come before SetVisibility, because the side decides
 * which of the two flags counts.
 */
#include "reportdesigner/paper/Pravitko.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include "reportdesigner/paper/Oddil.h"
#include "reportengine/canvas/PravelCanvas.h"

namespace pel::reportdesigner::paper {

namespace {

constexpr int kThickness = 16;
// Matches the initial 2 of origin_ and running_ in the class; change them together.
constexpr int kFirstPixel = 2;

struct Scale {
  int tick, label, divisor;
};

// Steps are counted in the display unit: a tick every tick steps, a labelled one every label
// steps, and the number shown is the step count over divisor. For units 2 the step 120 is a
// multiple of 60 and shows 12.
Scale ScaleOf(int units) {
  switch (units) {
    case 1: return {50, 100, 100};  // tenths of a millimetre, labels in centimetres
    case 2: return {10, 60, 10};    // tenths of a pica, labels in picas
    case 3: return {10, 100, 1};    // points
    case 4: return {20, 100, 100};  // tens of twips, labels in thousands
    default: return {20, 100, 100};  // hundredths of an inch, labels in inches
  }
}

QFont RulerFont() {
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(7);
  return f;
}

}  // namespace

TPravitko::TPravitko(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  setPalette(QPalette(QApplication::palette().color(QPalette::Button)));
}

void TPravitko::Attach(QWidget* panel, Qt::Alignment alignment) {
  // QWidget::setParent hides the widget, so it stays unseen until it is shown again, for instance
  // by SetVisibility.
  setParent(panel);
  alignment_ = alignment;
  if (Vertical()) setFixedWidth(kThickness);
  else setFixedHeight(kThickness);
}

bool TPravitko::Vertical() const { return alignment_ & (Qt::AlignLeft | Qt::AlignRight); }

void TPravitko::SetVisibility(bool vertical_shown, bool horizontal_shown) {
  setVisible(Vertical() ? vertical_shown : horizontal_shown);
  // A horizontal ruler beside a visible vertical one starts its 0 past that ruler's thickness, at
  // 16 + 2 = 18.
  origin_ = (!Vertical() && vertical_shown) ? kThickness + kFirstPixel : kFirstPixel;
  update();
}

void TPravitko::SetPaperWidth(int units) {
  paper_width_ = units;
  update();
}

void TPravitko::SetScrollOffset(int pixels) {
  scroll_ = pixels;
  update();
}

void TPravitko::SetMarker(int section, int x, int y) {
  marker_section_ = section;
  marker_x_ = x;
  marker_y_ = y;
  update();
}

void TPravitko::ClearSegments() {
  segments_.clear();
  running_ = kFirstPixel;
  update();
}

// Sections have to be added from top to bottom: each starts where the running sum of zoomed
// heights and section bars has arrived.
void TPravitko::AddSegment(int section, int height) {
  segments_.push_back(Segment{section, height, running_});
  running_ += pel::reportengine::RoundHalfEvenInt(static_cast<double>(zoom_) * height) + kSectionBarHeight;
  update();
}

void TPravitko::SetZoom(float zoom) {
  zoom_ = zoom;
  running_ = kFirstPixel;
  // Starts are summed afresh from the unzoomed heights with the same formula as AddSegment, so
  // rounding does not build up over repeated zooming.
  for (Segment& s : segments_) {
    s.pixel_start = running_;
    running_ += pel::reportengine::RoundHalfEvenInt(static_cast<double>(zoom_) * s.height) + kSectionBarHeight;
  }
  update();
}

std::vector<TPravitko::Tick> TPravitko::Ticks(int length, int start) const {
  const Scale sc = ScaleOf(units);
  const double f = reportengine::UnitFactor(units);
  std::vector<Tick> out;
  // The loop ends at the first step beyond length, so f must be positive; a length of 0 still
  // gives the tick at 0. With f = 1, a step of 20, length 45, zoom 2, start 2 and scroll 10, the
  // steps are 0, 20 and 40, and the last lies at 80 + 2 - 10 = 72.
  for (int v = 0;; v += sc.tick) {
    const int u = pel::reportengine::RoundHalfEvenInt(v / f);
    if (u > length) break;
    out.push_back(Tick{pel::reportengine::RoundHalfEvenInt(static_cast<double>(zoom_) * u) + start - scroll_, v % sc.label == 0, v / sc.divisor});
  }
  return out;
}

std::vector<TPravitko::Tick> TPravitko::DrawnTicks() const {
  if (!Vertical()) return Ticks(paper_width_, origin_);
  std::vector<Tick> out;
  for (const Segment& s : segments_) {
    std::vector<Tick> t = Ticks(s.height, s.pixel_start);
    out.insert(out.end(), t.begin(), t.end());
  }
  return out;
}

std::optional<int> TPravitko::MarkerPixel() const {
  if (!Vertical()) {
    if (marker_x_ < 0) return std::nullopt;
    return pel::reportengine::RoundHalfEvenInt(static_cast<double>(zoom_) * marker_x_) + origin_ - scroll_;
  }
  // A negative coordinate means no mark, and so does a section that has no segment on this ruler.
  if (marker_y_ < 0) return std::nullopt;
  for (const Segment& s : segments_)
    if (s.section == marker_section_)
      return pel::reportengine::RoundHalfEvenInt(static_cast<double>(zoom_) * marker_y_) + s.pixel_start - scroll_;
  return std::nullopt;
}

void TPravitko::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  p.setFont(RulerFont());
  const QFontMetrics fm(p.font());
  const double z = static_cast<double>(zoom_);
  auto tick_line = [&](int at, int from, int to) {
    if (Vertical()) p.drawLine(from, at, to, at);
    else p.drawLine(at, from, at, to);
  };
  if (!Vertical()) {
    const int x0 = origin_ - scroll_;
    p.fillRect(QRect(x0, 3, pel::reportengine::RoundHalfEvenInt(z * paper_width_), height() - 6), Qt::white);
  } else {
    for (const Segment& s : segments_)
      p.fillRect(QRect(3, s.pixel_start - scroll_, width() - 6, pel::reportengine::RoundHalfEvenInt(z * s.height)), Qt::white);
  }
  p.setPen(Qt::black);
  for (const Tick& t : DrawnTicks()) {
    if (!t.major) {
      tick_line(t.pixel, 6, 10);
      continue;
    }
    // A labelled tick is split into two ends, leaving pixels 4 to 12 of the thickness for its
    // number.
    tick_line(t.pixel, 0, 4);
    tick_line(t.pixel, 12, 16);
    const QString label = QString::number(t.label);
    const int tw = fm.horizontalAdvance(label);
    if (Vertical()) p.drawText((kThickness - tw) / 2, t.pixel - 4 + fm.ascent(), label);
    else p.drawText(t.pixel - tw / 2, 3 + fm.ascent(), label);
  }
  if (const std::optional<int> m = MarkerPixel()) {
    p.setPen(Qt::red);
    tick_line(*m, 0, kThickness);
  }
}

}  // namespace pel::reportdesigner::paper
