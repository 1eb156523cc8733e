/*
 * Shows one report element as a child widget of a section panel and turns mouse input into changes
 * of the element's own fields. A press either goes on to the section or selects the element and
 * may start a drag; the moves and the release follow the same path, chosen by passed_to_section_
 * and dragging_. The fields are in report units and SetZoom derives the pixel bounds from them, so
 * a changed field shows in the widget's place and size only after SetZoom. Selection and the
 * active tool are asked of the host, which is reached through the parent section and answers by
 * calling back into the control.
 */
#include "reportdesigner/paper/SesPrvek.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/codepages/code_pages.h"
#include "reportdesigner/design/DesignerSettings.h"
#include "reportdesigner/paper/PaperHost.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/definition/SiReportElement.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/richtext/Radky.h"

namespace pel::reportdesigner::paper {

namespace re = pel::reportengine;

namespace {

const QColor kGrey(128, 128, 128);

// Rounds halves to even: 5 units at zoom 0.5 are 2.5 and give 2, while 7 units are 3.5 and give 4.
// SetZoom and ToSection share it, so a translated point agrees with the widget's placed corner.
int Px(int units, float zoom) { return pel::reportengine::RoundHalfEvenInt(static_cast<double>(units) * static_cast<double>(zoom)); }

constexpr int kHandle = 5;
constexpr int kLeastSize = 3;

}  // namespace

std::string KindName(int kind) {
  switch (kind) {
    case 1: return "Grafický text";
    case 2: return "Položka tabulky";
    case 3: return "Popis položky";
    case 4: return "Parametr";
    case 5: return "Proměnná";
    case 6: return "Funkce";
    case 7: return "Úsečka";
    case 8: return "Rámeček";
    case 9: return "Zaoblený rámeček";
    case 10: return "Elipsa";
    case 11: return "Obrázek";
    case 12: return "Čárový kód";
    case 13: return "Kreslicí plocha";
    default: return "Neznámý";
  }
}

// Builds a temporary page holding just this element and lets the engine draw it. The element stays
// the caller's, but a drawing area is painted anew on the way, which is why the reference is not
// const.
void DrawElementAsPrinted(QPainter& painter, re::TSiReportElement& e, double zoom) {
  const int w = pel::reportengine::RoundHalfEvenInt(e.width * zoom), h = pel::reportengine::RoundHalfEvenInt(e.height * zoom);
  if (e.kind == re::ekSubReport) {
    // A detail report prints its own sections: here only its place shows.
    painter.fillRect(QRect(0, 0, w, h), QBrush(Qt::black, Qt::DiagCrossPattern));
    return;
  }
  // The engine draws a placed element of a page; the element alone on a
  // page of its own at (0, 0) is what it prints.
  auto item = std::make_unique<re::TVystPrvek>(&e, 0, 0, e.width, e.height);
  if (e.kind == re::ekDrawingArea) {
    e.PaintDrawingArea();
    if (e.picture) item->SetPicture(*e.picture);
  } else if (e.kind == re::ekField && e.picture && !e.picture->Empty()) {
    // A picture field shows its picture, any other field its text.
    item->SetPicture(*e.picture);
  }
  if (item->IsTextElement()) {
    painter.fillRect(QRect(0, 0, w, h), Qt::white);
    const std::string text = e.GetValueText();
    if (e.angle != 0) {
      // Rotated text is handed over whole, with an empty line list, and skips the line layout
      // below.
      item->rotated_text = text;
      item->lines = std::make_unique<re::TRadky>();
    } else {
      const double line_height = e.owner ? e.owner->LineHeight() : 0.0;
      re::TRadky lines;
      // The layout gets the text both as Windows-1250 bytes and as UTF-8; for plain text
      // KeepUtf8Lines then works on the finished lines with both forms.
      const std::string bytes = core::FromUtf8(core::CodeTable::Windows1250, text);
      re::LayoutRichText(re::TRect{0, 0, e.width, e.height}, bytes, lines, e.IsWordWrap(),
                         re::RomanCharWidth(e.font.name, e.pitch), re::RomanLineHeight(e.font.name, line_height),
                         e.EffectiveAlignment(), re::MapRomanFont(e.font), e.IsRichText(), text);
      if (!e.IsRichText()) re::KeepUtf8Lines(lines, text, bytes);
      if (lines.Count() > 0) {
        int used = 0, last = 0;
        // Only the lines that FitLines accepts for the element's height are taken over, so long
        // text is cut at a whole line.
        lines.FitLines(0, e.height, used, last);
        item->TakeLineRange(lines, 0, std::max(last, 0));
      } else {
        item->lines = std::make_unique<re::TRadky>();
      }
    }
  }
  re::TSestVystup page;
  page.SetPageSize(e.width, e.height);
  // The page takes ownership of the item here, so its picture, text and lines must be set before
  // this point.
  page.AddElement(std::move(item), 0);
  painter.save();
  // Intersecting keeps whatever clip the painter already has, and the save and restore around it
  // confine the change to this element.
  painter.setClipRect(QRect(0, 0, w, h), Qt::IntersectClip);
  page.DrawPageOn(painter, 0, false, zoom);
  painter.restore();
}

TSesPrvek::TSesPrvek(QWidget* parent) : QWidget(parent) {
  // Without tracking, moves would arrive only while a button is held, and neither the cursor nor
  // the mouse position could follow a hovering mouse.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setAutoFillBackground(false);
}

TSesPrvek::~TSesPrvek() = default;

// Stores the pointer only. The caller keeps the element alive while it is set, and the bounds
// follow at the next SetZoom.
void TSesPrvek::SetElement(re::TSiReportElement* element) {
  element_ = element;
}

int TSesPrvek::Left() const { return element_ ? element_->left : 0; }
int TSesPrvek::Top() const { return element_ ? element_->top : 0; }
int TSesPrvek::Width() const { return element_ ? element_->width : 0; }
int TSesPrvek::Height() const { return element_ ? element_->height : 0; }
void TSesPrvek::SetLeft(int v) { if (element_) element_->left = v; }
void TSesPrvek::SetTop(int v) { if (element_) element_->top = v; }
void TSesPrvek::SetWidth(int v) { if (element_) element_->width = v; }
void TSesPrvek::SetHeight(int v) { if (element_) element_->height = v; }

void TSesPrvek::SetZoom(float zoom) {
  zoom_ = zoom;
  setGeometry(Px(Left(), zoom), Px(Top(), zoom), Px(Width(), zoom), Px(Height(), zoom));
  update();
}

// A cross cast from the parent widget to the section interface; it gives null without a parent or
// when the parent is no section, and callers have to expect that.
TElementSection* TSesPrvek::Section() const { return dynamic_cast<TElementSection*>(parentWidget()); }

int TSesPrvek::SectionWidth() const {
  TElementSection* s = Section();
  return s ? s->SectionWidth() : 0;
}

int TSesPrvek::SectionHeight() const {
  TElementSection* s = Section();
  return s ? s->SectionHeight() : 0;
}

void TSesPrvek::SetSelected(bool on) {
  selected_ = on;
  update();
}

void TSesPrvek::SetMultiSelected(bool on) {
  multi_selected_ = on;
  update();
}

// Zones run row by row: 1 to 3 on top, 4 and 5 at the sides, 6 to 8 at the bottom. In a control 40
// wide the middle squares start at (40 - 5) / 2 = 17. A multiply selected element has no handles
// and can only be moved.
int TSesPrvek::HitZone(QPoint p) const {
  if (multi_selected_) return 0;
  const int w = width(), h = height();
  const std::array<QPoint, 8> corners = {QPoint(0, 0),
                                         QPoint((w - kHandle) / 2, 0),
                                         QPoint(w - kHandle, 0),
                                         QPoint(0, (h - kHandle) / 2),
                                         QPoint(w - kHandle, (h - kHandle) / 2),
                                         QPoint(0, h - kHandle),
                                         QPoint((w - kHandle) / 2, h - kHandle),
                                         QPoint(w - kHandle, h - kHandle)};
  int zone = 0;
  // The search goes on after a hit, so where the squares of a small control overlap the highest
  // zone wins.
  for (int i = 0; i < 8; ++i)
    if (QRect(corners[static_cast<std::size_t>(i)], QSize(kHandle, kHandle)).contains(p)) zone = i + 1;
  return zone;
}

TPaperHost* TSesPrvek::Host() const {
  TElementSection* s = Section();
  return s ? s->PaperHost() : nullptr;
}

// With no section or host the answer is 0, which for kQueryActiveTool reads as the pointer tool.
int TSesPrvek::Query(int code) {
  TPaperHost* h = Host();
  return h ? h->AnswerPaperQuery(code, this) : 0;
}

void TSesPrvek::Notice(int code, int a, int b) {
  if (TPaperHost* h = Host()) h->TakePaperNotice(code, a, b);
}

void TSesPrvek::UpdateCursor(QPoint p) {
  if (Query(kQueryActiveTool) != 0) {
    if (Section()) setCursor(parentWidget()->cursor());
    return;
  }
  if (multi_selected_) {
    setCursor(Qt::DragMoveCursor);
  } else if (selected_) {
    switch (HitZone(p)) {
      case 1: case 8: setCursor(Qt::SizeFDiagCursor); break;
      case 2: case 7: setCursor(Qt::SizeVerCursor); break;
      case 3: case 6: setCursor(Qt::SizeBDiagCursor); break;
      case 4: case 5: setCursor(Qt::SizeHorCursor); break;
      default: setCursor(Qt::SizeAllCursor); break;
    }
  } else {
    setCursor(Qt::ArrowCursor);
  }
}

// Adds the control's place computed from the element's fields, so the result is in section pixels
// at the current zoom.
QPoint TSesPrvek::ToSection(QPoint p) const {
  return QPoint(p.x() + Px(Left(), zoom_), p.y() + Px(Top(), zoom_));
}

void TSesPrvek::SelectByClick(Qt::KeyboardModifiers keys) {
  if (keys & Qt::ControlModifier) {
    // Ctrl toggles: an element already selected in either way is taken out, any other is added.
    Query(selected_ || multi_selected_ ? kQueryRemoveFromSelection : kQueryAddToSelection);
  } else if (keys & Qt::ShiftModifier) {
    if (!selected_ && !multi_selected_) Query(kQueryAddToSelection);
  } else {
    // The pointer tool is asked for before the element is made current.
    Query(kQueryPointerTool);
    Query(kQueryMakeCurrent);
  }
  update();
}

void TSesPrvek::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const Qt::KeyboardModifiers keys = e->modifiers();
  if (Query(kQueryActiveTool) != 0 || (keys & Qt::ShiftModifier)) {
    if (TElementSection* s = Section()) {
      passed_to_section_ = true;
      s->SectionMouseDown(ToSection(p), keys);
    }
    return;
  }
  // Selection comes first because the host may change multi_selected_ while answering, and HitZone
  // below depends on it.
  SelectByClick(keys);
  // Ctrl only changes the selection. A further press during a drag must not reset the start
  // values, which sizing and the release still compare with.
  if (dragging_ || (keys & Qt::ControlModifier)) return;
  dragging_ = true;
  drag_start_ = p;
  start_left_ = Left();
  start_top_ = Top();
  start_width_ = Width();
  start_height_ = Height();
  zone_ = HitZone(p);
  UpdateCursor(p);
}

// The point is relative to the control, and the control itself moves during a drag. Where the left
// or top edge follows the mouse, the difference from drag_start_ is therefore only the step still
// to be made and is added to the current L or T. Where that edge stays put, the difference is the
// whole way since the press and is added to the starting W0 or H0.
void TSesPrvek::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (passed_to_section_) {
    if (TElementSection* s = Section()) s->SectionMouseMove(ToSection(p));
    return;
  }
  if (TElementSection* s = Section()) Notice(kNoticeOverSection, s->SectionIndex(), 0);
  if (!dragging_) {
    UpdateCursor(p);
    Notice(kNoticeMousePosition, pel::reportengine::RoundHalfEvenInt(p.x() / static_cast<double>(zoom_)) + Left(),
           pel::reportengine::RoundHalfEvenInt(p.y() / static_cast<double>(zoom_)) + Top());
    return;
  }
  int dx = pel::reportengine::RoundHalfEvenInt((p.x() - drag_start_.x()) / static_cast<double>(zoom_));
  int dy = pel::reportengine::RoundHalfEvenInt((p.y() - drag_start_.y()) / static_cast<double>(zoom_));
  if (TElementSection* s = Section(); s && s->Snap()) {
    // The step is snapped, not the place: an element off the raster stays
    // off it by as much as before.
    if (s->RasterX() > 0) dx = re::SnapToGrid(dx, s->RasterX());
    // What snapping leaves over is not lost: the control moves by the snapped step, so the rest
    // shows up in the next move's difference. A step of 5 on a raster of 8 moves by 8 and leaves
    // -3.
    if (s->RasterY() > 0) dy = re::SnapToGrid(dy, s->RasterY());
  }
  int L = Left(), T = Top(), W = Width(), H = Height();
  const int L0 = start_left_, T0 = start_top_, W0 = start_width_, H0 = start_height_;
  switch (zone_) {
    case 0: L += dx; T += dy; break;
    // Deriving the size from the starting far edge, L0 + W0 and T0 + H0, keeps that edge still
    // while the near one moves.
    case 1: L += dx; T += dy; W = W0 + L0 - L; H = H0 + T0 - T; break;
    case 2: T += dy; H = H0 + T0 - T; break;
    case 3: T += dy; W = W0 + dx; H = H0 + T0 - T; break;
    case 4: L += dx; W = W0 + L0 - L; break;
    case 5: W = W0 + dx; break;
    case 6: L += dx; W = W0 + L0 - L; H = H0 + dy; break;
    case 7: H = H0 + dy; break;
    case 8: W = W0 + dx; H = H0 + dy; break;
    default: break;
  }
  const int sw = SectionWidth(), sh = SectionHeight();
  // The right and bottom limits are applied after the zero limits, so they decide for an element
  // larger than its section. At L 650, W 80 and section width 700, L becomes 620.
  if (zone_ == 0 && !design::TheDesignerSettings().PosunMimo) {
    L = std::max(L, 0);
    T = std::max(T, 0);
    if (L + W > sw) L = sw - W;
    if (T + H > sh) T = sh - H;
  }
  const bool left_edge = zone_ == 1 || zone_ == 4 || zone_ == 6;
  const bool right_edge = zone_ == 3 || zone_ == 5 || zone_ == 8;
  const bool top_edge = zone_ >= 1 && zone_ <= 3;
  const bool bottom_edge = zone_ >= 6 && zone_ <= 8;
  if (left_edge) {
    if (W < kLeastSize) {
      // Pushes the left edge back so that the right one stays: left 100 and width 40 dragged by
      // 100 give L 200 and W -60, which become 137 and 3.
      L = L + W - kLeastSize;
      W = kLeastSize;
    }
    if (L < 0) {
      // The part beyond the section is taken off the width, again with the right edge fixed: L
      // -200 and W 340 become 0 and 140.
      W += L;
      L = 0;
    }
  } else if (right_edge) {
    W = std::max(W, kLeastSize);
    // The section limit comes after the least size and so has the last word.
    if (L + W > sw) W = sw - L;
  }
  if (top_edge) {
    if (H < kLeastSize) {
      T = T + H - kLeastSize;
      H = kLeastSize;
    }
    if (T < 0) {
      H += T;
      T = 0;
    }
  } else if (bottom_edge) {
    H = std::max(H, kLeastSize);
    if (T + H > sh) H = sh - T;
  }
  // Steps too small to change a field end here, without a repaint or a position or size notice.
  if (L == Left() && T == Top() && W == Width() && H == Height()) {
    Notice(kNoticeMousePosition, -1, -1);
    return;
  }
  SetLeft(L);
  SetTop(T);
  SetWidth(W);
  SetHeight(H);
  // Besides repainting, this moves the widget to the new bounds, which the next move's difference
  // from drag_start_ relies on.
  SetZoom(zoom_);
  if (multi_selected_) Notice(kNoticeMoveOthers, dx, dy);
  // Zones 5, 7 and 8 leave the top-left corner in place, so they report a size but no position.
  if (zone_ <= 4 || zone_ == 6) Notice(kNoticePosition, L, T);
  if (zone_ >= 1) Notice(kNoticeSize, W, H);
  Notice(kNoticeMousePosition, -1, -1);
}

void TSesPrvek::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (passed_to_section_) {
    passed_to_section_ = false;
    if (TElementSection* s = Section()) s->SectionMouseUp(ToSection(p), e->modifiers());
    return;
  }
  if (!dragging_) return;
  dragging_ = false;
  UpdateCursor(p);
  // The whole drag counts as one recorded step, and a drag that ends at its starting bounds
  // records none.
  if (Left() != start_left_ || Top() != start_top_ || Width() != start_width_ || Height() != start_height_)
    Notice(kNoticeRecordChange, kStepMoveElement, 0);
}

void TSesPrvek::mouseDoubleClickEvent(QMouseEvent*) {
  // Qt sends the second press of a double click as this event and a release after it; with both
  // flags cleared that release does nothing.
  dragging_ = false;
  passed_to_section_ = false;
  Query(kQueryProperties);
}

void TSesPrvek::paintEvent(QPaintEvent*) {
  // A nested paint of the same control is dropped; the guard clears the flag on every way out of
  // the function.
  if (painting_ || !element_) return;
  painting_ = true;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{painting_};
  QPainter p(this);
  // Qt does not support exceptions leaving an event handler, so a failed drawing is caught here
  // and the marks are still painted.
  try {
    DrawElementAsPrinted(p, *element_, static_cast<double>(zoom_));
  } catch (...) {
    // The element simply shows incompletely.
  }
  const int w = width(), h = height();
  p.setPen(QPen(kGrey, 1));
  auto square = [&](int x, int y, bool filled) {
    p.setBrush(filled ? QBrush(kGrey) : Qt::NoBrush);
    // An outline of pen width 1 covers one pixel more than the given size, so kHandle - 1 fills
    // exactly the square that HitZone tests.
    p.drawRect(x, y, kHandle - 1, kHandle - 1);
  };
  if (multi_selected_) {
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, h - 1);
    for (QPoint c : {QPoint(0, 0), QPoint(w - kHandle, 0), QPoint(0, h - kHandle), QPoint(w - kHandle, h - kHandle)})
      square(c.x(), c.y(), selected_);
  } else if (selected_) {
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, h - 1);
    const int mx = (w - kHandle) / 2, my = (h - kHandle) / 2;
    // These places repeat the corners in HitZone; a handle moved in one must move in the other, or
    // the mouse grabs beside the drawn square.
    for (QPoint c : {QPoint(0, 0), QPoint(mx, 0), QPoint(w - kHandle, 0), QPoint(0, my), QPoint(w - kHandle, my),
                     QPoint(0, h - kHandle), QPoint(mx, h - kHandle), QPoint(w - kHandle, h - kHandle)})
      square(c.x(), c.y(), true);
  } else {
    p.setPen(QPen(QColor(192, 192, 192), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, h - 1);
  }
}

}  // namespace pel::reportdesigner::paper
