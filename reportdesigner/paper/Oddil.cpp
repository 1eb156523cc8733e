/*
 * Turns mouse input on one section panel into height drags, rubber-band selections or clicks
 * reported to the host, and paints the panel. Qt's mouse events end in SectionMouseDown,
 * SectionMouseMove and SectionMouseUp, which share drag_active_ and band_active_: a press may set
 * one of them, moves follow it and the release clears it. Mouse points are pixels while stored
 * sizes are report units, so zoom_ is applied in both directions; the bar at the bottom keeps its
 * pixel height at every zoom.
 */
#include "reportdesigner/paper/Oddil.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "reportdesigner/paper/PaperHost.h"
#include "reportengine/canvas/PravelCanvas.h"

namespace pel::reportdesigner::paper {

namespace {

const QColor kSectionBarGrey(128, 128, 128);

// The rubber band is drawn over the element controls too: a see-through
// layer above them that lets the mouse pass.
class BandLayer : public QWidget {
 public:
  explicit BandLayer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Hidden explicitly, since Qt would otherwise show this child together with its panel before
    // any band is drawn.
    hide();
  }
  // In the panel's own pixels: ShowBand lays the layer exactly over the panel, so no offset is
  // needed.
  QRect band;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // The edges on the two corners (a drawn rectangle reaches one pixel
    // past its right and bottom).
    p.drawRect(band.adjusted(0, 0, -1, -1));
  }
};

}  // namespace

TOddil::TOddil(QWidget* parent) : QWidget(parent) {
  band_layer_ = new BandLayer(this);
  // Moves have to arrive with no button held too, for the cursor shapes and the position notices.
  setMouseTracking(true);
  // Qt no longer clears the background before a paint, so paintEvent has to cover the whole panel
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
}

TOddil::~TOddil() = default;

// Does not call on_height_changed: a caller that sets the height directly has to restack the
// panels. The drag in SectionMouseMove makes that call itself.
void TOddil::SetSectionHeight(int units) {
  height_ = units;
  setFixedHeight(PixelHeight());
  update();
}

// With several columns this is the step from one column to the next, gap included. A width of 800
// with 2 columns and a gap of 20 gives 820 / 2 = 410: the first column is 390 wide and the second
// starts at 410.
int TOddil::ColumnWidth() const {
  if (columns <= 1) return width_;
  return (width_ + column_gap) / columns;
}

// Only the section part scales: height 43 gives 43 + 16 = 59 pixels at zoom 1 and 86 + 16 = 102 at
// zoom 2.
int TOddil::PixelHeight() const { return pel::reportengine::RoundHalfEvenInt(static_cast<double>(zoom_) * height_) + kSectionBarHeight; }

void TOddil::SetZoom(float zoom) {
  zoom_ = zoom;
  setFixedHeight(PixelHeight());
  // The elements follow their section: a control left at the old zoom
  // would stand where the element does not print.
  for (TSesPrvek* e : elements_) e->SetZoom(zoom);
  update();
}

void TOddil::SetRaster(int units, bool show, float raster_x, float raster_y, bool snap, bool character_raster) {
  units_ = units;
  show_raster_ = show;
  raster_x_ = raster_x;
  raster_y_ = raster_y;
  snap_ = snap;
  character_raster_ = character_raster;
  update();
}

void TOddil::AddElement(TSesPrvek* element) {
  if (!element || HasElement(element)) return;
  elements_.push_back(element);
}

void TOddil::RemoveElement(TSesPrvek* element) {
  elements_.erase(std::remove(elements_.begin(), elements_.end(), element), elements_.end());
}

bool TOddil::HasElement(const TSesPrvek* element) const {
  return std::find(elements_.begin(), elements_.end(), element) != elements_.end();
}

void TOddil::ChangeZOrder(TSesPrvek* element, bool to_front) {
  auto it = std::find(elements_.begin(), elements_.end(), element);
  // TPapir passes the call to every section, so a panel that does not list the element must leave
  // it alone.
  if (it == elements_.end()) return;
  elements_.erase(it);
  if (to_front) {
    element->raise();
    elements_.push_back(element);
  } else {
    element->lower();
    elements_.insert(elements_.begin(), element);
  }
}

// Right and bottom ends are left + width and top + height, because QRect::right() is one less. A
// rectangle from 10 with width 20 ends at 30: an element starting at 29 is hit, one starting at 30
// is not. A band without width or height selects nothing.
void TOddil::SelectInRect(QRect units, Qt::KeyboardModifiers keys) {
  const Qt::KeyboardModifiers as = (keys & Qt::ControlModifier) ? Qt::ControlModifier : Qt::ShiftModifier;
  // A copy: selecting may make the window change the list.
  const std::vector<TSesPrvek*> all = elements_;
  for (TSesPrvek* e : all) {
    const int l = std::max(units.left(), e->Left()), r = std::min(units.left() + units.width(), e->Left() + e->Width());
    const int t = std::max(units.top(), e->Top()), b = std::min(units.top() + units.height(), e->Top() + e->Height());
    if (l < r && t < b) e->SelectByClick(as);
  }
}

int TOddil::Query(int code) { return host ? host->AnswerPaperQuery(code, nullptr) : 0; }

void TOddil::Notice(int code, int a, int b) {
  if (host) host->TakePaperNotice(code, a, b);
}

int TOddil::ToUnits(int pixels) const { return pel::reportengine::RoundHalfEvenInt(pixels / static_cast<double>(zoom_)); }

void TOddil::SectionMouseDown(QPoint p, Qt::KeyboardModifiers keys) {
  const int bar_top = height() - kSectionBarHeight;
  if (p.y() >= bar_top) {
    Query(kQueryPointerTool);
    drag_active_ = true;
    // The height and pointer position at the press stay fixed during the drag; each move is worked
    // out from them, so rounding does not add up from move to move.
    drag_start_height_ = height_;
    drag_start_y_ = p.y();
    return;
  }
  // Tool 0 starts a rubber band; Query also gives 0 when there is no host. Any other answer, -1
  // included, goes on to report a click at the pointer's place.
  if (Query(kQueryActiveTool) == 0) {
    if (!(keys & (Qt::ShiftModifier | Qt::ControlModifier))) Notice(kNoticeClickInSection + IndexOdd, 0, 0);
    band_active_ = true;
    band_start_ = band_end_ = p;
    ShowBand();
    return;
  }
  int x = ToUnits(p.x()), y = ToUnits(p.y());
  if (snap_) {
    if (raster_x_ > 0) x = reportengine::SnapToGrid(x, raster_x_);
    if (raster_y_ > 0) y = reportengine::SnapToGrid(y, raster_y_);
  }
  // The click goes out before the tool query, so the host hears of it before it is asked to change
  // tools. For the body the code is 128 + 2 = 130.
  Notice(kNoticeClickInSection + IndexOdd, x, y);
  Query((keys & Qt::ControlModifier) ? kQueryNextChooserEntry : kQueryPointerTool);
}

void TOddil::SectionMouseMove(QPoint p) {
  Notice(kNoticeOverSection, IndexOdd, 0);
  if (drag_active_) {
    // From height 43, a drag of 30 pixels down at zoom 2 gives 43 + 15 = 58. The panel's top stays
    // put while it grows, so p.y() remains comparable with the press.
    int h = std::max(kLeastSectionHeight, drag_start_height_ + pel::reportengine::RoundHalfEvenInt((p.y() - drag_start_y_) / static_cast<double>(zoom_)));
    // Snapping may round below the least height; the least height holds.
    if (snap_ && raster_y_ > 0) h = std::max(kLeastSectionHeight, reportengine::SnapToGrid(h, raster_y_));
    // Moves that round to the same height cause no new layout.
    if (h != height_) {
      SetSectionHeight(h);
      if (on_height_changed) on_height_changed();
    }
    return;
  }
  if (band_active_) {
    band_end_ = p;
    ShowBand();
    return;
  }
  if (p.y() >= height() - kSectionBarHeight) {
    setCursor(Qt::SplitVCursor);
    // -1, -1 stands for a pointer that is on the bar and so at no place in the section.
    Notice(kNoticeMousePosition, -1, -1);
  } else if (MultiColumnBody() && p.x() > pel::reportengine::RoundHalfEvenInt(static_cast<double>(zoom_) * ColumnWidth())) {
    setCursor(Qt::ForbiddenCursor);
  } else {
    if (parentWidget()) setCursor(parentWidget()->cursor());
    else unsetCursor();
    Notice(kNoticeMousePosition, ToUnits(p.x()), ToUnits(p.y()));
  }
}

void TOddil::SectionMouseUp(QPoint p, Qt::KeyboardModifiers keys) {
  if (drag_active_) {
    drag_active_ = false;
    // The host gets one notice for the whole drag, with the final height, and none when the height
    // ends where it began.
    if (height_ != drag_start_height_) Notice(kNoticeSectionHeight, IndexOdd, height_);
    return;
  }
  if (band_active_) {
    // Cleared before ShowBand, which hides the layer when no band is active.
    band_active_ = false;
    band_end_ = p;
    ShowBand();
    const int x1 = ToUnits(band_start_.x()), y1 = ToUnits(band_start_.y());
    const int x2 = ToUnits(band_end_.x()), y2 = ToUnits(band_end_.y());
    // The corners are put in order, so a band can be drawn in any direction: from (50, 40) to (20,
    // 10) at zoom 1 gives a rectangle at (20, 10), 30 by 30.
    const QRect r(QPoint(std::min(x1, x2), std::min(y1, y2)), QSize(std::abs(x2 - x1), std::abs(y2 - y1)));
    SelectInRect(r, keys);
  }
}

void TOddil::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  SectionMouseDown(e->position().toPoint(), e->modifiers());
}

void TOddil::mouseMoveEvent(QMouseEvent* e) { SectionMouseMove(e->position().toPoint()); }

void TOddil::mouseReleaseEvent(QMouseEvent* e) { SectionMouseUp(e->position().toPoint(), e->modifiers()); }

void TOddil::mouseDoubleClickEvent(QMouseEvent*) {
  // Qt sends a press and release before the double click and another release after it. With both
  // flags cleared, that last release does nothing.
  drag_active_ = false;
  band_active_ = false;
  ShowBand();
  Notice(kNoticeSectionSettings, IndexOdd, 0);
}

// Each checkerboard tile is built on first use and kept; the brush repeats its 8 by 8 pixels over
// the area.
const QImage& TOddil::Hatch(bool grey) {
  QImage& img = grey ? hatch_grey_ : hatch_white_;
  if (img.isNull()) {
    img = QImage(8, 8, QImage::Format_RGB32);
    const QRgb other = grey ? qRgb(128, 128, 128) : qRgb(255, 255, 255);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) img.setPixel(x, y, (x % 2) == (y % 2) ? qRgb(192, 192, 192) : other);
  }
  return img;
}

void TOddil::paintEvent(QPaintEvent*) {
  if (painting_) return;
  painting_ = true;
  // Resets painting_ on every way out of the function, so a later paint is not refused.
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{painting_};
  QPainter p(this);
  const int W = width(), H = height();
  const double z = static_cast<double>(zoom_);
  p.fillRect(rect(), Qt::white);
  const int c = pel::reportengine::RoundHalfEvenInt(z * ColumnWidth());
  if (MultiColumnBody()) {
    const int g = pel::reportengine::RoundHalfEvenInt(z * column_gap);
    // The light hatch starts at the gap before the second column, and the grey one then covers it
    // from that column on, up to two pixels short of the right edge.
    p.fillRect(QRect(QPoint(c - g, 0), QPoint(W - 1, H - kSectionBarHeight - 1)), QBrush(Hatch(false)));
    p.fillRect(QRect(QPoint(c, 0), QPoint(W - 3, H - kSectionBarHeight - 1)), QBrush(Hatch(true)));
  }
  if (show_raster_ && raster_x_ > 0 && raster_y_ > 0) {
    const int limit = MultiColumnBody() ? ColumnWidth() : width_;
    const int rows = static_cast<int>(std::trunc(height_ / static_cast<double>(raster_y_)));
    const int cols = static_cast<int>(std::trunc(limit / static_cast<double>(raster_x_)));
    p.setPen(caption_colour);
    // Each dot is scaled from its own distance in units, so rounding errors do not grow along the
    // raster. Height 43 with a step of 8 gives 5 rows, the last at 40.
    for (int i = 1; i <= rows; ++i)
      for (int j = 1; j <= cols; ++j)
        p.drawPoint(pel::reportengine::RoundHalfEvenInt(z * j * static_cast<double>(raster_x_)), pel::reportengine::RoundHalfEvenInt(z * i * static_cast<double>(raster_y_)));
  }
  p.setPen(Qt::black);
  p.setBrush(QColor(192, 192, 192));
  // The offsets 16, 15 and 14 from here on are written out to fit kSectionBarHeight and have to
  // change with it.
  p.drawRect(0, H - kSectionBarHeight, W - 1, kSectionBarHeight - 1);
  p.setPen(Qt::black);
  p.drawLine(0, H - 16, W, H - 16);
  p.setPen(Qt::white);
  p.drawLine(0, H - 15, W, H - 15);
  p.setPen(kSectionBarGrey);
  p.drawLine(0, H - 2, W, H - 2);
  p.setPen(Qt::black);
  p.drawLine(0, H - 1, W, H - 1);
  if (MultiColumnBody()) {
    p.setPen(kSectionBarGrey);
    p.drawLine(c - 1, H - 15, c - 1, H - 2);
    p.setPen(Qt::black);
    p.drawLine(c, H - 15, c, H - 2);
    p.setPen(Qt::white);
    p.drawLine(c + 1, H - 15, c + 1, H - 2);
  }
  p.setPen(caption_colour);
  p.setFont(font());
  p.drawText(QRect(5, H - 15, std::max(0, W - 5), 14), Qt::AlignLeft | Qt::AlignVCenter, caption);
}

void TOddil::ShowBand() {
  auto* layer = static_cast<BandLayer*>(band_layer_);
  if (!band_active_) {
    layer->hide();
    return;
  }
  // Set at each call, as the panel may have been resized; raising it again keeps the band above
  // controls that were added or brought to the front since.
  layer->setGeometry(rect());
  layer->band = QRect(band_start_, band_end_).normalized();
  layer->raise();
  layer->show();
  layer->update();
}

}  // namespace pel::reportdesigner::paper
