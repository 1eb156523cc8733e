#pragma once
// The two small dialogs that move a required course or medical check into
// the employee's history: when it actually took place (a course also what it
// cost) and whether it repeats, in which case the next due date is computed
// from the actual date. Both work on a copy of the required record.

#include <QDialog>

#include "core/dates/S_DATE.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

namespace pel::payrolldata {
class Type_Kurs_obj;
class Type_LekProhl_obj;
}  // namespace pel::payrolldata

namespace pel::editors::personnel::courses {

// What both dialogs share: the repeat flag with months, years and the next
// due date, "Storno" and "OK", and the close that checks the fields first.
class TCompletionDialogBase : public QDialog {
  Q_OBJECT
 public:
  explicit TCompletionDialogBase(QWidget* parent);

  [[nodiscard]] bool Repeat() const;
  // The next due date when the repeat flag is set, else the empty date.
  [[nodiscard]] core::TYPDATUM NextDueDate() const;
  // Whether the dialog closed by "OK" after its checks.
  [[nodiscard]] bool Confirmed() const { return confirmed_; }

  void chb_OpakovatClick();
  void cb_PocetMesicuChange();
  void cb_PocetRokuChange();
  void b_StornoClick();
  // The checks of a close other than "Storno"; false keeps the dialog open
  // (the dialog said why and put the focus on the field).
  bool FormCloseQuery();

  QComboBox *cb_TextCis = nullptr, *cb_Firma = nullptr;
  QLineEdit *e_TextUpresneni = nullptr, *de_TerminDO = nullptr;
  QCheckBox* chb_Opakovat = nullptr;
  QComboBox *cb_PocetMesicu = nullptr, *cb_PocetRoku = nullptr;
  QLineEdit* de_DalsiTerminDO = nullptr;
  QPushButton *b_Storno = nullptr, *b_OK = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  // The dialog's own checks of the actual dates; false keeps it open.
  virtual bool CheckActualDates() = 0;
  // The actual date the next due date counts from.
  [[nodiscard]] virtual core::TYPDATUM ActualDate() const = 0;
  // Adds the repeat part and the buttons below the caller's fields.
  void AddRepeatPart(QFormLayout* form, const char* repeat_caption, const char* next_caption);

 private:
  void RecomputeNextDate();
  void OkClicked();

  bool storno_ = false;
  bool confirmed_ = false;
  bool closing_ = false;
};

class TF_ZpracujKursy : public TCompletionDialogBase {
  Q_OBJECT
 public:
  explicit TF_ZpracujKursy(const payrolldata::Type_Kurs_obj& course, QWidget* parent = nullptr);

  void de_SkutekODExit();
  void de_SkutekDOExit();
  // The actual dates and the price into the record (after "OK").
  void StoreInto(payrolldata::Type_Kurs_obj& course) const;

  QLineEdit *de_SkutekOD = nullptr, *de_SkutekDO = nullptr, *ne_Cena = nullptr;

 protected:
  bool CheckActualDates() override;
  [[nodiscard]] core::TYPDATUM ActualDate() const override;

 private:
  void LeaveActualDate(bool from);
};

class TF_ZpracujLekProhl : public TCompletionDialogBase {
  Q_OBJECT
 public:
  explicit TF_ZpracujLekProhl(const payrolldata::Type_LekProhl_obj& check, QWidget* parent = nullptr);
  void StoreInto(payrolldata::Type_LekProhl_obj& check) const;

  QLineEdit* de_Skutek_d = nullptr;

 protected:
  bool CheckActualDates() override;
  [[nodiscard]] core::TYPDATUM ActualDate() const override;
};

// Shows the dialog modally over the copy of the required record; on "OK"
// the copy receives the actual dates (and the price), next_due the next due
// date (empty without a repeat) and repeat the flag; true. Otherwise the
// record is left as it was; false.
bool RunCourseCompletionDialog(payrolldata::Type_Kurs_obj& course, core::TYPDATUM& next_due, bool& repeat);
bool RunMedicalCheckCompletionDialog(payrolldata::Type_LekProhl_obj& check, core::TYPDATUM& next_due,
                                     bool& repeat);

}  // namespace pel::editors::personnel::courses
