#pragma once
// "Výběr položek": the modal choice of one item from radio buttons, through
// which screens and reports ask which copy, variant or output to make.

#include <QDialog>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {

class TVyberDialForm : public QDialog {
  Q_OBJECT
 public:
  TVyberDialForm(const std::vector<std::string>& items, int left, int top, QWidget* parent = nullptr);

  QGroupBox* RDVyb;
  QButtonGroup* Choices;
  QLabel* LbPozn;
  QCheckBox* ChbInfo;
  QPushButton *BtOk, *BtStorno;
  // -1 until closed; 1 cancelled; 101 + index when chosen.
  int ResultCode = -1;

  void SetNote(const std::string& note);
  void SetCheckBoxText(const std::string& text, bool checked);
  void SelectIndex(int index);
  [[nodiscard]] int SelectedIndex() const;
  [[nodiscard]] int BaseHeight() const { return base_height_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  int left_, top_;
  int base_height_ = 0;
};

// The chosen item counted from 1, or 0 when the user cancelled.
int ShowSelectionDialogEx(const std::vector<std::string>& items, bool& check_state, int start_index,
                          const std::string& caption, const std::string& note, const std::string& check_text,
                          int left, int top);
int ShowSelectionDialog(const std::vector<std::string>& items, int start_index, const std::string& caption,
                        const std::string& note);
int ShowSelectionDialogSimple(const std::vector<std::string>& items, const std::string& caption,
                              const std::string& note);


}  // namespace ui
