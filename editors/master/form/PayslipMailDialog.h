#pragma once
// "Výplatní lístky e-mailem": the employee's address, the wish to get his
// payslips by mail, the PDF attachment and its password, entered from the
// master editor and saved at once into his personnel record (and the
// master record's switch). A saved password is never shown: the field
// stays empty and a label says whether one is set; typing a new one
// replaces it.

#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}

namespace pel::editors::master {

class TPayslipMailDialog : public QDialog {
 public:
  // The personnel file at `path`; `list` and `employee` the editor's.
  TPayslipMailDialog(std::string path, pel::master::TExtObjectListKmen& list,
                     const pel::master::Type_Kmen_obj& employee, bool read_only, QWidget* parent = nullptr);

  // "Uložit": true when the settings were written (the dialog then closes).
  bool Save();

  QLineEdit* ed_Email = nullptr;
  QCheckBox* chb_ListkyEmailem = nullptr;
  QCheckBox* chb_PrilohaPdf = nullptr;
  QLineEdit* ed_HesloPdf = nullptr;
  QLabel* L_HesloStav = nullptr;
  QPushButton* bt_Ulozit = nullptr;
  QPushButton* bt_Zrusit = nullptr;

 private:
  void ShowPasswordState(bool set);

  std::string path_;
  pel::master::TExtObjectListKmen& list_;
  const pel::master::Type_Kmen_obj& employee_;
  bool by_mail_before_ = false;
};

// Opens the dialog modally over the editor for its employee.
void OpenPayslipMailDialog(pel::master::TExtObjectListKmen& list, const pel::master::Type_Kmen_obj& employee,
                           bool read_only, QWidget* parent);

}  // namespace pel::editors::master
