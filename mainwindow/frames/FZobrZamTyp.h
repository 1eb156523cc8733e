#pragma once
// "Výběr skrytých zaměstnanců": the dialog in which the user chooses which
// employees the employee lists hide or show, kept as one filter text.

#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace pel::mainwindow {

class TFZobrZamTyp : public QDialog {
  Q_OBJECT
 public:
  explicit TFZobrZamTyp(QWidget* owner = nullptr);

  QCheckBox *ChBZruseni, *ChBStavMimo, *ChBStav10, *ChBStav30, *ChBStavVyber, *ChBStavMimoBezAMes, *ChbMimoVypskup,
      *ChbSkupVyber;
  QLineEdit *EdStavText, *EdSkupText;
  QPushButton *OKBtn, *CancelBtn;

  void NastavSet(const std::string& text);
  // Builds the text from the controls, keeps it and closes with OK.
  void OKBtnClick();
  [[nodiscard]] const std::string& Result() const { return result_; }

 private:
  std::string result_;
};

// Shows the dialog modally preset with the text; true and the new text
// when the user confirmed.
bool AskHiddenEmployeeKinds(QWidget* owner, std::string& kinds);

}  // namespace pel::mainwindow
