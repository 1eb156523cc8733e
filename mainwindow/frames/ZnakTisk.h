#pragma once
// "Volba znakové tiskárny": the choice among up to six configured
// character-mode printers of the text-report editor.

#include <QDialog>
#include <array>
#include <string>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pel::mainwindow {

class TZnakTisk : public QDialog {
  Q_OBJECT
 public:
  explicit TZnakTisk(QWidget* owner = nullptr);
  std::array<QRadioButton*, 6> RB{};   // RB1 .. RB6, tags 1 .. 6
  std::array<QLineEdit*, 6> EdSh{};    // shared-printer path of each configuration
  QPushButton *OKBtn, *CancelBtn;
  // Radio button n (1..6) enabled, captioned "n. text", checked as asked.
  void NastavText(int n, const std::string& text, bool checked);
  void NastavEnable() {}
  // The chosen configuration (0 = none).
  [[nodiscard]] int Chosen() const { return chosen_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void RB1Click(int tag);
  int chosen_ = 0;
};

}  // namespace pel::mainwindow
