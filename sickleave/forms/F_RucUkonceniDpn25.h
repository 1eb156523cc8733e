#pragma once
// "Podrobné údaje o eNeschopence": the end of a sick leave entered by hand
// when no end notice arrived. The detail form prepares the case's end
// notice and shows this form; on OK the end notice holds the typed end,
// the doctor, the employee's copies and the quarantine choice in its note
// (written to the file by the detail form, not here).

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "sickleave/records/DpnCase.h"
#include "sickleave/records/Dpn25Case.h"

namespace pel::sickleave::forms {

// The employee as the master record shows him (items 4, 377, 378, 2995
// and 6; the birth date as "DD.MM.RRRR").
struct TEndFormEmployee {
  std::int32_t id = 0;
  std::string surname, first_name, birth_number, birth_date;
};

// The close states of the manual entry forms.
inline constexpr int kCloseCancel = 7;
inline constexpr int kCloseAdded = 6;
inline constexpr int kCloseStayOpen = 2;

// The items the form shows and writes, by generation.
struct TEndFormCodes {
  int end_date, manual_date, doctor_first, type_text, decision, start, note, benefit;
  int employee_id, birth_number, first_name, surname, birth_date;  // the end notice's copies of the employee
};

// The form of both generations; each generation reads and writes its own
// notice records.
class TManualEndEntryForm : public QDialog {
  Q_OBJECT
 public:
  void ShowEmployee();
  [[nodiscard]] bool CheckNeschopenDo();
  [[nodiscard]] bool StoreEnd();
  [[nodiscard]] bool IsValidDateUkonceni(QLineEdit* edit, bool not_after_today);
  void SetFocusIfCan(QWidget* control);
  [[nodiscard]] int CloseState() const { return close_state_; }
  [[nodiscard]] bool IsModified() const { return modified_; }
  [[nodiscard]] int FoundQuarantineState() const { return found_state_; }
  // The day the checks count as today (the clock's by default).
  void SetToday(core::TYPDATUM today) { today_ = today; }

  QLineEdit* e_Kmen_IDzam = nullptr;
  QLineEdit* e_Kmen_Prijmeni = nullptr;
  QLineEdit* e_Kmen_Jmeno = nullptr;
  QLineEdit* e_Kmen_RodneCislo = nullptr;
  QLineEdit* e_Kmen_Narozen = nullptr;
  QGroupBox* gb_UkonceniNeschopnosti = nullptr;
  QLineEdit* de_Ukonceni_DatumNeschopenDo = nullptr;
  QLineEdit* de_Ukonceni_DatumRucZad = nullptr;
  QLineEdit* e_Ukonceni_TypDpn = nullptr;
  QLineEdit* e_Ukonceni_CisloRozhodnuti = nullptr;
  QLineEdit* e_Ukonceni_DatumNeschopenOd = nullptr;
  std::vector<QLineEdit*> doctor;  // se_Ukonceni_LekNazevPZS ... se_Ukonceni_LekKodStatu
  QGroupBox* rg_Ukonceni_KarantenaIzolace = nullptr;
  QPushButton* b_UkonceniRucZad_Pridat = nullptr;
  QPushButton* b_UkonceniRucZad_Zrusit = nullptr;

 protected:
  TManualEndEntryForm(const TEndFormCodes& codes, const TEndFormEmployee& employee, QWidget* parent);
  // Called by each generation's constructor once its records are in place.
  void Fill();
  // The source record's and the end notice's items (UTF-8, empty dates blank).
  [[nodiscard]] virtual std::string SourceItem(int code) const = 0;
  [[nodiscard]] virtual std::string EndItem(int code) const = 0;
  // "Neschopen od" of the case's current state, else of its start; empty without either.
  [[nodiscard]] virtual std::string CaseStart() const = 0;
  // The source record's note (Windows-1250) and benefit kind.
  [[nodiscard]] virtual std::string SourceNote() const = 0;
  [[nodiscard]] virtual int SourceBenefit() const = 0;
  // Writes all items into the end notice or none; `failed` names the item refused.
  [[nodiscard]] virtual bool WriteEnd(const std::vector<std::pair<int, std::string>>& items, int& failed) = 0;

  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void ChangeSheetUkonceni();
  void b_UkonceniRucZad_PridatClick();
  void b_UkonceniRucZad_ZrusitClick();
  // Whether the form may close; a refused close resets the state.
  bool FormCloseQuery();
  [[nodiscard]] int QuarantineChoice() const;

  TEndFormCodes codes_;
  TEndFormEmployee employee_;
  std::vector<std::pair<QLineEdit*, int>> bound_;  // the edits written into the end notice, by item
  QButtonGroup* quarantine_ = nullptr;
  std::string original_note_;  // the source's note (Windows-1250)
  int found_state_ = 0;
  bool modified_ = false;
  int close_state_ = kCloseCancel;
  core::TYPDATUM today_;
};

// The 2025 generation: the employee's copies go into the linked-employee
// items of the end notice.
class TF_Rucne_UkonceniDpnInfo25 : public TManualEndEntryForm {
  Q_OBJECT
 public:
  // `source` is the detail form's main record (the current state when the
  // case has one); the case must have its end notice.
  TF_Rucne_UkonceniDpnInfo25(dpn25::Type_Neschopenka_obj& c, const dpn25::Type_Dpn_obj& source,
                             const TEndFormEmployee& employee, QWidget* parent = nullptr);

 protected:
  std::string SourceItem(int code) const override;
  std::string EndItem(int code) const override;
  std::string CaseStart() const override;
  std::string SourceNote() const override;
  int SourceBenefit() const override;
  bool WriteEnd(const std::vector<std::pair<int, std::string>>& items, int& failed) override;

 private:
  dpn25::Type_Neschopenka_obj& case_;
  const dpn25::Type_Dpn_obj& source_;
};

// The older generation: the employee's data go into the notice's own
// person fields.
class TF_Rucne_UkonceniDpnInfo : public TManualEndEntryForm {
  Q_OBJECT
 public:
  TF_Rucne_UkonceniDpnInfo(dpn::Type_Neschopenka_obj& c, const dpn::Type_Dpn_obj& source,
                           const TEndFormEmployee& employee, QWidget* parent = nullptr);

 protected:
  std::string SourceItem(int code) const override;
  std::string EndItem(int code) const override;
  std::string CaseStart() const override;
  std::string SourceNote() const override;
  int SourceBenefit() const override;
  bool WriteEnd(const std::vector<std::pair<int, std::string>>& items, int& failed) override;

 private:
  dpn::Type_Neschopenka_obj& case_;
  const dpn::Type_Dpn_obj& source_;
};

// Shows the form modally; true exactly when it closed with OK. False at
// once, with an internal error, for a case without its end notice.
[[nodiscard]] bool ShowManualEndEntry(dpn25::Type_Neschopenka_obj& c, const dpn25::Type_Dpn_obj& source,
                                      const TEndFormEmployee& employee, QWidget* parent = nullptr);

}  // namespace pel::sickleave::forms

namespace pel::sickleave::forms {
[[nodiscard]] bool ShowManualEndEntry(dpn::Type_Neschopenka_obj& c, const dpn::Type_Dpn_obj& source,
                                      const TEndFormEmployee& employee, QWidget* parent = nullptr);
}  // namespace pel::sickleave::forms
