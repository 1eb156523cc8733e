#pragma once
// The choice input `TF_EdCmb` and its one-call entry `AskComboChoice`: one
// text chosen from a list (no free text).

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace pel::tableview {

class TF_EdCmb : public QDialog {
  Q_OBJECT
 public:
  TF_EdCmb(const std::string& caption, const std::string& prompt, int select_index, const std::string& select_text,
           const std::vector<std::string>& items, int width_chars, QWidget* parent = nullptr);

  QLabel* L_Vyberte;
  QComboBox* scb_Vyber;
  QPushButton* b_OK;
  QPushButton* b_Cancel;

 protected:
  void showEvent(QShowEvent* e) override;
};

// The index of the chosen item after OK; -1 after Cancel or with nothing
// chosen.
[[nodiscard]] int AskComboChoice(const std::string& caption, const std::string& prompt, int select_index,
                                 const std::string& select_text, const std::vector<std::string>& items,
                                 int width_chars);

}  // namespace pel::tableview
