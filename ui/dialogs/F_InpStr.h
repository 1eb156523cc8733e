#pragma once
// The small modal dialog that asks for one line of text or a number.

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class TF_EdText : public QDialog {
  Q_OBJECT
 public:
  TF_EdText(const std::string& caption, const std::string& prompt, int max_length, QWidget* parent = nullptr);
  QLabel* LbPrompt;
  QLineEdit* EdText;
  QPushButton *BtOk, *BtStorno;

 protected:
  void showEvent(QShowEvent* e) override;
};

// The entered text without trailing blanks and confirmed set when closed
// with OK; otherwise the initial text without trailing blanks.
std::string InputTextDialog(const std::string& caption, const std::string& prompt, int max_length, bool use_initial,
                            const std::string& initial, bool& confirmed);

}  // namespace ui
