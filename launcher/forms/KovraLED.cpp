#include "launcher/forms/KovraLED.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>

namespace pel::launcher {

TCustomLED::TCustomLED(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
  resize(kLampSize, kLampSize);
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &TCustomLED::Blink);
  SetStatus(true);
}

TCustomLED::~TCustomLED() {
  timer_->stop();
  timer_->disconnect(this);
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

void TCustomLED::SetActive(bool on) {
  active_ = on;
  if (on)
    timer_->start();
  else
    timer_->stop();
}

int TCustomLED::Interval() const { return timer_->interval(); }

void TCustomLED::SetInterval(int milliseconds) {
  if (milliseconds != timer_->interval()) timer_->setInterval(milliseconds);
}

void TCustomLED::Blink() {
  const QWidget* top = window();
  if (top != nullptr && top->isMinimized()) return;
  SetStatus(!status_);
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
