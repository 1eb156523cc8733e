#pragma once
// The shared progress window as the window programs draw it: one frame per
// bar (label "LBNazev" over the gauge "GProgLista"), stacked from the top,
// and the stop button "BtZrus". The rules of the bars (ranges, step filter,
// repaint throttle, caption) are the engine's core::TShowObject, which
// reaches this window through the dialog host's progress calls.

#include <map>
#include <string>

#include <QDialog>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace ui {

class TProgressScreen : public QDialog {
 public:
  explicit TProgressScreen(QWidget* parent = nullptr);
  ~TProgressScreen() override;

  // A new bar at the bottom of the stack; its handle (never 0).
  int PridejBar(const std::string& title, long minimum, long maximum);
  void SetProgres(int handle, const std::string& text, long position);
  // Removes the bar; the window hides with its last bar.
  void UberBar(int handle);
  // Shows or hides the stop button.
  void ZobrTlac(bool show);
  [[nodiscard]] bool StopRequested() const { return stop_requested_; }
  [[nodiscard]] int BarCount() const { return static_cast<int>(bars_.size()); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Bar {
    QFrame* frame;
    QLabel* label;
    QProgressBar* gauge;
  };
  QWidget* last_panel_;
  QVBoxLayout* bars_layout_;
  QPushButton* bt_zrus_;
  std::map<int, Bar> bars_;
  int next_handle_ = 1;
  bool stop_requested_ = false;
};

}  // namespace ui
