#include "printtemplates/window/TemplateRuler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace pel::printtemplates::window {

TTemplateRuler::TTemplateRuler(QWidget* parent) : QWidget(parent) {
  setObjectName("Ruler");
  setMinimumHeight(26);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TTemplateRuler::sizeHint() const { return {600, 26}; }

void TTemplateRuler::SetMargins(int left_mm, int right_mm) {
  left_mm_ = left_mm;
  right_mm_ = right_mm;
  update();
}

int TTemplateRuler::LeftMarkWidth() const {
  return static_cast<int>(std::lround(width() / 210.0 * std::max(1, left_mm_)));
}
int TTemplateRuler::RightMarkWidth() const {
  return static_cast<int>(std::lround(width() / 210.0 * std::max(1, right_mm_)));
}

void TTemplateRuler::SetIndents(int first_line, int left, int right) {
  first_ = first_line;
  left_ = left;
  right_ = right;
  update();
}

void TTemplateRuler::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.fillRect(QRect(0, 0, LeftMarkWidth(), height()), QColor(160, 160, 160));
  p.fillRect(QRect(TextRight(), 0, RightMarkWidth(), height()), QColor(160, 160, 160));
  p.setPen(Qt::black);
  for (int mm = 0; mm <= 210; mm += 5) {
    const int x = static_cast<int>(std::lround(width() / 210.0 * mm));
    p.drawLine(x, height() - (mm % 10 == 0 ? 8 : 4), x, height() - 1);
  }
  p.setBrush(Qt::darkGray);
  const int fx = TextLeft() + first_, lx = TextLeft() + left_, rx = TextRight() - right_;
  p.drawPolygon(QPolygon({QPoint(fx - 4, 0), QPoint(fx + 4, 0), QPoint(fx, 6)}));
  p.drawPolygon(QPolygon({QPoint(lx - 4, height() - 1), QPoint(lx + 4, height() - 1), QPoint(lx, height() - 7)}));
  p.drawPolygon(QPolygon({QPoint(rx - 4, height() - 1), QPoint(rx + 4, height() - 1), QPoint(rx, height() - 7)}));
}

void TTemplateRuler::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const int x = static_cast<int>(e->position().x());
  const int y = static_cast<int>(e->position().y());
  const int fx = TextLeft() + first_, lx = TextLeft() + left_, rx = TextRight() - right_;
  dragging_ = -1;
  if (std::abs(x - rx) <= 5) dragging_ = 2;
  else if (y < height() / 2 && std::abs(x - fx) <= 5) dragging_ = 0;
  else if (std::abs(x - lx) <= 5) dragging_ = 1;
  else if (std::abs(x - fx) <= 5) dragging_ = 0;
}

void TTemplateRuler::MoveMarker(int x) {
  // Not left of the ruler's start; the right marker stops 5 pixels before
  // its end.
  x = std::max(0, x);
  if (dragging_ == 2) x = std::min(x, width() - 5);
  const int rel = x - TextLeft();
  if (dragging_ == 0) {
    first_ = rel;
  } else if (dragging_ == 1) {
    left_ = std::max(rel, -first_);
  } else if (dragging_ == 2) {
    right_ = std::max(0, TextRight() - x);
  }
  update();
}

void TTemplateRuler::mouseMoveEvent(QMouseEvent* e) {
  if (dragging_ >= 0) MoveMarker(static_cast<int>(e->position().x()));
}

void TTemplateRuler::mouseReleaseEvent(QMouseEvent* e) {
  if (dragging_ < 0 || e->button() != Qt::LeftButton) return;
  MoveMarker(static_cast<int>(e->position().x()));
  dragging_ = -1;
  emit IndentsDropped(first_, left_, right_);
}

}  // namespace pel::printtemplates::window
