#pragma once
// The form for entering the start of a sick leave, or of another benefit,
// by hand: the clerk picks the employee and the kind of filing, fills the
// decision number, the dates and what the kind asks for; the add checks it
// all and writes it into the case's start notice. Cases the authority has
// to number are put on the notice client's registration requests before
// the form closes.

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "sickleave/manual/engine/ManualStartEmployee.h"
#include "sickleave/records/CaseRegistration.h"
#include "sickleave/records/Dpn25Case.h"
#include "sickleave/records/DpnCase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace pel::sickleave::manual {

// The typed-date check: rewrites a valid date as "DD.MM.RRRR" and tells
// the user what is wrong otherwise (item named by `label`).
using DateEntryCheck = std::function<bool(QLineEdit& edit, const QString& label, bool required, bool not_after_today)>;
// The length of the shift on the last day worked before the incapacity:
// 0 with the length, any other code when it was not found (told already).
using ShiftLengthLookup = std::function<int(const ManualStartEmployee& employee, core::TYPDATUM start,
                                            core::TYPDATUM last_worked, double& length)>;

struct ManualStartContext {
  std::vector<ManualStartEmployee> employees;
  // The case list the decision number must be new to, in its decision-number
  // order (may be null).
  const dpn25::TExtObjectListNeschopenka25* cases = nullptr;
  // The same for a case of the older list.
  const dpn::TExtObjectListNeschopenka* older_cases = nullptr;
  std::string company_variable_symbol;  // company parameter P088
  std::string company_ico;              // company parameter P002
  CaseRegistrationClient registration_client;
  core::TYPDATUM today = core::TodayDate();
  // Empty: a plain check of the typed date.
  DateEntryCheck check_date;
  // Empty: the length is left to the clerk.
  ShiftLengthLookup find_shift_length;
  // The employee picker over the master list, preset with the combo's text;
  // the chosen IDs. Empty: no picker.
  std::function<std::vector<std::int32_t>(const QString& preset)> pick_employees;
  // Empty: the program's own decision number of the kind.
  std::function<std::string(int kind, int employee_id, int subtype)> generate_decision_number;
};

// The plain check the form uses unless it is given another: "D.M.RRRR"
// becomes "DD.MM.RRRR"; a wrong year, month or day is named.
[[nodiscard]] bool CheckTypedDate(QLineEdit& edit, const QString& label, bool required, bool not_after_today,
                                  core::TYPDATUM today);

class TF_Rucne_VznikDpnInfo25 : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kCloseCancel = 7;
  static constexpr int kCloseAdd = 6;
  static constexpr int kCloseRefused = 2;

  TF_Rucne_VznikDpnInfo25(ManualStartContext& context, dpn25::Type_Neschopenka_obj& c, QWidget* parent = nullptr);
  ~TF_Rucne_VznikDpnInfo25() override;

 protected:
  // The older twin over a case of the older notice file: no registration
  // query, no abroad box, no maternity or paternity subtypes and no
  // employee contacts.
  TF_Rucne_VznikDpnInfo25(ManualStartContext& context, dpn::Type_Neschopenka_obj& c, QWidget* parent);

 public:

  [[nodiscard]] int CloseState() const { return close_state_; }
  [[nodiscard]] bool Modified() const { return modified_; }

  // Handlers, named as the form's controls call them.
  void cb_Kmen_IDzamChange();
  void b_Kmen_IDzamClick();
  void cb_Vznik_TypDpnChange();
  void SubtypeChange();
  void de_Vznik_DatumNeschopenOdExit();
  void de_Vznik_NaposledPracovalExit();
  void se_Vznik_Ost_RodneCisloExit();
  void ChangeSheetVznik() { modified_ = true; }
  void b_VznikRucZad_PridatClick();
  void b_VznikRucZad_ZrusitClick();
  bool IsValidDateVznik(QLineEdit& edit);
  bool SetFocusIfCan(QWidget* control);

 public slots:
  // "Zrušit", Escape and the window's close: leave by cancelling.
  void reject() override;

 private:
  void BuildControls();
  void ShowStart();
  void ShowOlderStart();
  void OlderKindChange();
  void UpdateOlderDecisionNumber();
  void WriteOlderStart(const QString& decision);
  [[nodiscard]] std::int32_t StartEmployeeId() const;
  [[nodiscard]] bool HasStart() const;
  [[nodiscard]] const void* LinkedEmployee() const;
  [[nodiscard]] std::string GenerateNumber(int kind, std::int32_t id, int subtype) const;
  void ShowEmployee(const ManualStartEmployee* employee);
  void UpdateEmployeeSections();
  void UpdateDecisionNumber();
  void FillShiftLength(bool force);
  bool IsValidLastWorked();
  bool IsValidWalkFrom();
  bool IsValidWalkTo();
  bool IsValidPersonQuery();
  bool StoreStart();
  void WriteStart(const QString& decision);
  // Leaves with OK unless the case's registration request cannot be written.
  void CloseQuery();
  [[nodiscard]] bool NeedsRegistration() const;
  [[nodiscard]] int Kind() const;
  [[nodiscard]] std::int32_t ChosenEmployeeId() const;
  [[nodiscard]] const ManualStartEmployee* FindEmployee(std::int32_t id) const;
  [[nodiscard]] bool DateFilledAndValid(QLineEdit* edit, core::TYPDATUM& date) const;

  ManualStartContext& context_;
  // One of the two: the case of the 2025 or of the older notice file.
  dpn25::Type_Neschopenka_obj* case_ = nullptr;
  dpn::Type_Neschopenka_obj* older_ = nullptr;
  int close_state_ = kCloseCancel;
  bool modified_ = false;
  bool employee_changed_ = false;
  bool employee_change_allowed_ = true;
  int current_employee_index_ = 0;
  QString last_start_seen_, last_worked_seen_;

  // Controls by their names.
  QComboBox* cb_Kmen_IDzam = nullptr;
  QPushButton* b_Kmen_IDzam = nullptr;
  QLineEdit *e_Kmen_Prijmeni = nullptr, *e_Kmen_Jmeno = nullptr, *e_Kmen_RodneCislo = nullptr,
            *e_Kmen_DatumNarozeni = nullptr, *se_ZamestnanecTelefon = nullptr, *se_ZamestnanecEmail = nullptr;
  QGroupBox *gb_Zamestnanec = nullptr, *gb_Vznik_AdresaMistaPobytu = nullptr, *gb_PosledniDenPredDpn = nullptr,
            *gb_Neschopnost = nullptr, *gb_Vznik_LekarVystavil = nullptr, *gb_Vznik_NEM_Upresneni = nullptr,
            *rg_Vznik_KarantenaIzolace = nullptr, *gb_Vznik_Vychazky = nullptr, *gb_DotazOST = nullptr;
  std::array<QLineEdit*, 7> address_{};  // street ... country
  QLineEdit *de_Vznik_NaposledPracoval = nullptr, *ne_Vznik_NaposledOdpracoval = nullptr,
            *ne_Vznik_RucneDelkaSmenyPosl = nullptr;
  QComboBox *cb_Vznik_TypDpn = nullptr, *cb_Vznik_OCRtypCoronaV = nullptr, *cb_Vznik_OPPtypHospitalizace = nullptr,
            *cb_Vznik_PPM_MatkaPece = nullptr;
  QLineEdit *de_Vznik_DatumNeschopenOd = nullptr, *de_Vznik_DatumRucZad = nullptr, *se_Vznik_CisloRozhodnuti = nullptr;
  QLabel *L_NeschopenOd = nullptr, *L_RucZad = nullptr, *L_CisloRozhodnuti = nullptr, *L_Osoba = nullptr;
  QCheckBox* chb_Vznik_Zahranicni = nullptr;
  std::array<QLineEdit*, 10> doctor_{};  // provider ... e-mail
  QCheckBox *chb_Vznik_NEM_PracovniUraz = nullptr, *chb_Vznik_NEM_UrazJinaOsoba = nullptr,
            *chb_Vznik_NEM_AlkoholOmamneLatky = nullptr;
  std::array<QRadioButton*, 3> quarantine_{};
  QLineEdit *de_Vznik_DatumVychazkyOd = nullptr, *de_Vznik_DatumVychazkyDo = nullptr;
  std::array<QLineEdit*, 6> walk_from_{}, walk_to_{};
  QLineEdit *se_Vznik_Ost_Prijmeni = nullptr, *se_Vznik_Ost_Jmeno = nullptr, *se_Vznik_Ost_RodneCislo = nullptr,
            *de_Vznik_Ost_DatumNarozeni = nullptr;
  QPushButton *b_VznikRucZad_Pridat = nullptr, *b_VznikRucZad_Zrusit = nullptr;
};

// The older list's form: the same form over the older notice layout.
class TF_Rucne_VznikDpnInfo : public TF_Rucne_VznikDpnInfo25 {
  Q_OBJECT
 public:
  TF_Rucne_VznikDpnInfo(ManualStartContext& context, dpn::Type_Neschopenka_obj& c, QWidget* parent = nullptr)
      : TF_Rucne_VznikDpnInfo25(context, c, parent) {}
};

// Shows the form modally over the case the caller prepared (a fresh start
// notice of kind 1); true when it closed with OK.
[[nodiscard]] bool ShowManualStartEntry(ManualStartContext& context, dpn25::Type_Neschopenka_obj& c,
                                        QWidget* parent = nullptr);
[[nodiscard]] bool ShowManualStartEntry(ManualStartContext& context, dpn::Type_Neschopenka_obj& c,
                                        QWidget* parent = nullptr);

}  // namespace pel::sickleave::manual
