#pragma once
// The status lamp of the launcher: a round signal lamp in one of two colours
// (the window blinks it by writing the state). The lamp picture takes the
// control's colour only when the state is written, as the control library's
// lamp did.

#include <QColor>
#include <QWidget>

namespace pel::launcher {

class TCustomLED : public QWidget {
  Q_OBJECT
 public:
  explicit TCustomLED(QWidget* parent = nullptr);

  [[nodiscard]] QColor ColorOn() const { return color_on_; }
  [[nodiscard]] QColor ColorOff() const { return color_off_; }
  void SetColorOn(const QColor& c);
  void SetColorOff(const QColor& c);
  [[nodiscard]] bool Status() const { return status_; }
  void SetStatus(bool on);
  // The control's colour, and the colour the lamp picture was last drawn in.
  [[nodiscard]] QColor ControlColor() const { return control_color_; }
  [[nodiscard]] QColor LampColor() const { return lamp_color_; }

  static constexpr int kLampSize = 17;
  [[nodiscard]] QSize sizeHint() const override { return {kLampSize, kLampSize}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_on_{Qt::green};
  QColor color_off_{Qt::red};
  QColor control_color_{Qt::green};
  QColor lamp_color_{Qt::green};
  bool status_ = true;
};

class TKovraLED : public TCustomLED {
  Q_OBJECT
 public:
  using TCustomLED::TCustomLED;
};

}  // namespace pel::launcher
