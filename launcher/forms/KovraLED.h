#pragma once
// The status lamp of the launcher: a round signal lamp in one of two colours
// that can blink. The lamp picture takes the control's colour only when the
// state is written (or blinks), as the control library's lamp did.

#include <QColor>
#include <QWidget>

class QTimer;

namespace pel::launcher {

class TCustomLED : public QWidget {
  Q_OBJECT
 public:
  explicit TCustomLED(QWidget* parent = nullptr);
  ~TCustomLED() override;

  [[nodiscard]] QColor ColorOn() const { return color_on_; }
  [[nodiscard]] QColor ColorOff() const { return color_off_; }
  void SetColorOn(const QColor& c);
  void SetColorOff(const QColor& c);
  [[nodiscard]] bool Active() const { return active_; }
  void SetActive(bool on);
  [[nodiscard]] bool Status() const { return status_; }
  void SetStatus(bool on);
  [[nodiscard]] int Interval() const;
  void SetInterval(int milliseconds);
  // The control's colour, and the colour the lamp picture was last drawn in.
  [[nodiscard]] QColor ControlColor() const { return control_color_; }
  [[nodiscard]] QColor LampColor() const { return lamp_color_; }
  // One blink: the state inverts unless the application is minimised.
  void Blink();

  static constexpr int kLampSize = 17;
  [[nodiscard]] QSize sizeHint() const override { return {kLampSize, kLampSize}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_on_{Qt::green};
  QColor color_off_{Qt::red};
  QColor control_color_{Qt::green};
  QColor lamp_color_{Qt::green};
  bool active_ = false;
  bool status_ = true;
  QTimer* timer_ = nullptr;
};

class TKovraLED : public TCustomLED {
  Q_OBJECT
 public:
  using TCustomLED::TCustomLED;
};

}  // namespace pel::launcher
