#include "launcher/forms/KovraLED.h"

#include <QPainter>

namespace pel::launcher {

TCustomLED::TCustomLED(QWidget* parent) : QWidget(parent) {
  resize(kLampSize, kLampSize);
  SetStatus(true);
}

void TCustomLED::SetColorOn(const QColor& c) {
  color_on_ = c;
  if (status_) control_color_ = c;
}

void TCustomLED::SetColorOff(const QColor& c) {
  color_off_ = c;
  if (!status_) control_color_ = c;
}

void TCustomLED::SetStatus(bool on) {
  status_ = on;
  control_color_ = on ? color_on_ : color_off_;
  lamp_color_ = control_color_;
  update();
}

void TCustomLED::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Centred; a client area smaller than the lamp shows it shifted up and left.
  const int x = (width() - kLampSize) / 2;
  const int y = (height() - kLampSize) / 2;
  QRadialGradient shade(QPointF(x + kLampSize * 0.35, y + kLampSize * 0.35), kLampSize * 0.6);
  shade.setColorAt(0, lamp_color_.lighter(160));
  shade.setColorAt(1, lamp_color_);
  p.setPen(QPen(Qt::darkGray, 1));
  p.setBrush(shade);
  p.drawEllipse(QRectF(x + 0.5, y + 0.5, kLampSize - 1, kLampSize - 1));
}

}  // namespace pel::launcher
