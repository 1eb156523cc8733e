#pragma once
// The form of one wage assessment letter, or of the parameter letter the
// month's letters are created from (a letter without a linked employee).
// Only the parameter letter chooses the text rows, the logo, the
// power-of-attorney text and the amount position; a letter shows the rows
// it was not given locked. Controls are found by their object names.

#include <QDialog>

#include <array>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/wageletters/WageLetterItems.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace pel::reports::wagelettersforms {

class TF_MzVym : public QDialog {
 public:
  // letters: the list the letter belongs to (its file is written on save).
  TF_MzVym(QWidget* owner, payrolldata::Type_MzdVym_obj& letter, payrolldata::TExtObjectListMzdVym& letters);

  [[nodiscard]] bool ParameterMode() const { return parameter_mode_; }
  [[nodiscard]] bool Changed() const { return changed_; }
  // Stores the fields into the letter and writes it at its record; false
  // (nothing stored) after the message of a refused value or a failed write.
  bool Save();

  QComboBox* Cb_Logo;
  QLineEdit* e_ZaklMzda;
  std::array<QLineEdit*, 5> De_Castka{};
  std::array<QLineEdit*, 5> De_Text{};
  std::array<QCheckBox*, 5> chb_text{};
  QLineEdit* de_ZpracovanoDne;
  QLineEdit* de_PlatnostOd;
  QLineEdit* De_PlatbaDoDne;
  QLineEdit* DE_PoziceCastek;
  QCheckBox* Chb_PlnaMoc;
  QLabel* l_Zamestnanec;
  QLabel* l_OsCislo;
  QLabel* l_Poznamky;
  QLabel* l_PoznZaklMzda;
  QLabel* l_PoznDne;
  QLabel* l_PoznPlatnostOd;
  QPushButton* m_Ulozit;
  QPushButton* m_Zavrit;
  QPushButton* m_Verze;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowLetter();
  void ne_GlobalChange();
  void Lock(QWidget* w, bool locked);
  [[nodiscard]] bool ReadFields(wageletters::TLetterValues& v);

  payrolldata::Type_MzdVym_obj& letter_;
  payrolldata::TExtObjectListMzdVym& letters_;
  bool parameter_mode_ = false;
  int variant_ = 0;
  bool changed_ = false;
  bool showing_ = false;
};

}  // namespace pel::reports::wagelettersforms
