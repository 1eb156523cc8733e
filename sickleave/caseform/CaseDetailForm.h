#pragma once
// The detail form of one sick-leave case, one form for both generations of
// the notices (the older twin differs where its data lack something): the header
// of the case and of the linked employee, one tab per part of the case,
// the relink of the employee, the rules for leaving a tab, the change of
// the decision number and the saving of every part of the case.
//
// The case frames, the sections of the end and attachment tabs, the date
// check, the prints and the registration are plugged in through
// CaseFormServices; each has a plain default so that the form stands alone.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "core/dates/S_DATE.h"
#include "sickleave/records/Dpn25Case.h"
#include "sickleave/records/DpnCase.h"
#include "sickleave/records/Continuity.h"
#include "sickleave/records/EmployeeMatching.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QWidget;

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}
namespace pel::sickleave::screens {
struct TAttachmentCreation;
}

namespace pel::sickleave::caseform {

// The two generations of notices the form serves: the 2025 layout
// (MZ_DPN25.DTA, data-field file 105) and the older one (MZ_DPN.DTA, file
// 96), whose form differs where the older data lack something.
struct Form25 {
  using Record = dpn25::Type_Dpn_obj;
  using Case = dpn25::Type_Neschopenka_obj;
  using CaseList = dpn25::TExtObjectListNeschopenka25;
  static constexpr bool kOlder = false;
};
struct FormOlder {
  using Record = dpn::Type_Dpn_obj;
  using Case = dpn::Type_Neschopenka_obj;
  using CaseList = dpn::TExtObjectListNeschopenka;
  static constexpr bool kOlder = true;
};

// Pages of the form, in their order.
enum Page : int { kPageStart = 0, kPageDuration, kPageEnd, kPageChanges, kPageCurrent, kPageAttachment };
inline constexpr int kPageCount = 6;

// What the form asks of the frame of a notice. A duration or change frame
// only shows its record; the frame of the current state also reports its
// changes, stores its fields and holds the shift length and the follow-up
// box the employee relink resets.
enum class FrameMode { Duration, Change, Current };
// The fields of the current-state frame whose leaving the form follows.
enum class FrameField { Surname, FirstName, BirthNumber, BirthDate, IncapacityFrom, LastWorked, HoursWorked,
                        LastShiftLength };
// What the continuity check reads of the frame.
struct FrameContinuityInput {
  core::TYPDATUM start;        // "Neschopen od"
  core::TYPDATUM last_worked;  // "naposled pracoval"
  double hours_worked = 0;
  double shift_length = 0;
};
struct CurrentFrameHooks {
  // Set by the form before the frame is made: the frame calls it when the
  // user leaves one of the fields above (with the field's text), or clicks
  // its follow-up box (FrameField::HoursWorked stands for that too).
  std::function<void(FrameField, const std::string&)> exited = [](FrameField, const std::string&) {};
  std::function<void()> follow_up_clicked = [] {};
  std::function<bool()> changed = [] { return false; };
  std::function<void()> clear_changed = [] {};
  // Checks the frame's dates and puts its values into the record.
  std::function<bool()> store = [] { return true; };
  std::function<std::string()> end_date = [] { return std::string(); };  // "Neschopen do", DD.MM.RRRR
  std::function<int()> last_shift_length = [] { return 0; };
  std::function<void(int)> set_last_shift_length = [](int) {};
  std::function<bool()> follow_up = [] { return false; };
  std::function<void(bool)> set_follow_up = [](bool) {};
  // The shift lengths of the last day worked and of the first day: 1 when
  // the length could not be found, 2 on an error, else 0.
  std::function<int(bool forced, bool first_day)> fill_shift_lengths = [](bool, bool) { return 0; };
  std::function<FrameContinuityInput()> continuity_input = [] { return FrameContinuityInput{}; };
  // The previous case's ID ("neznámé" when none was found) and its day
  // count (-1: none to show).
  std::function<void(const std::string&, int)> show_previous = [](const std::string&, int) {};
  // Puts the cursor into the hours-worked edit (a click posted to it).
  std::function<void()> focus_hours_worked = [] {};
  std::function<void(bool read_only)> set_read_only = [](bool) {};
  // Shows the record's values again (after it was written behind the frame).
  std::function<void()> reload = [] {};
};
template <class Record>
using FrameFactory = std::function<QWidget*(QWidget* parent, Record& record, FrameMode mode, CurrentFrameHooks& hooks)>;

// What the attachment tab holds that a save checks: the payment way (0
// none, 1 account in the country, 2 cash, 3 postal order) with its fields
// and the paths of the four attached files.
struct AttachmentInput {
  int payment_way = 0;
  std::string account_number, bank_code;
  std::string postal_town, postal_postcode, postal_house, postal_orientation;
  std::array<std::string, 4> file_paths{};
  // The older attachment's "Zahraniční (bez Čísla rozhodnutí)" answered Ano.
  bool foreign_without_number = false;
};

// The first failing rule of the payment way and the attached files, as
// the lines of its message (caption "Chyba"); empty when all pass.
[[nodiscard]] std::string CheckAttachmentInput(const AttachmentInput& input);

template <class G>
class TCaseDetailForm;

template <class G>
struct TCaseFormServices {
  using Form = TCaseDetailForm<G>;
  using Record = typename G::Record;
  FrameFactory<Record> make_frame;  // none: an empty placeholder per frame
  // The access state of the logged-in user to the edit right; above 4 the
  // form is read-only (the right is missing or the month is computed).
  std::function<int()> edit_access = [] { return 0; };
  // The sections of the end and attachment tabs: built into their page
  // once, filled at load, stored into the record by a save.
  std::function<void(Form&, QWidget& page)> build_end_section, build_attachment_section;
  std::function<void(Form&)> fill_end_section, fill_attachment_section;
  std::function<void(Form&)> store_end_section, store_attachment_section;
  std::function<AttachmentInput()> attachment_input;
  // Whether the end report's issue date or corrective box is filled, and
  // the same of the attachment (asked before a relink).
  std::function<bool()> end_report_filled = [] { return false; };
  std::function<bool()> attachment_report_filled = [] { return false; };
  // The date checks of the start and end tabs; false ends the save.
  std::function<bool(Form&)> check_start_tab = [](Form&) { return true; };
  std::function<bool(Form&)> check_end_tab = [](Form&) { return true; };
  // The attachment tab's own check (its section's), asked when the tab changed.
  std::function<bool(Form&)> check_attachment_tab = [](Form&) { return true; };
  // The check of a typed date (the edit keeps the cursor when it fails);
  // the start, last-worked and end dates have the form's own checks.
  std::function<bool(QLineEdit&)> check_date = [](QLineEdit&) { return true; };
  // The day the checks take for today.
  std::function<core::TYPDATUM()> today = [] { return core::TodayDate(); };
  std::function<void()> print_end, export_end, print_attachment, export_attachment;
  // "Vytvoření Ukončení ručně" over the form's main record, told whether
  // anything is unsaved and whether the end tab is read-only; true when the
  // case got its end notice (written, in the case and its notice list).
  std::function<bool(Record& main, bool unsaved, bool end_tab_read_only)> create_end_manually;
  // Registers (true) or deregisters the case with the notice client.
  std::function<void(bool)> register_case;
  // The titles of a linked employee as an end notice stores them. None:
  // those of the master record.
  std::function<std::string(const void*)> employee_titles;
  // Puts the attachment's payment back as loaded (the close question's No).
  std::function<void()> restore_payment;
  // The cases the continuity check compares (the case list's sickness
  // cases); none: the check finds no previous case.
  std::function<std::vector<ContinuityCase>()> continuity_cases;
  // The employee picker: the chosen ID, none when nothing was chosen.
  std::function<std::optional<std::int32_t>()> choose_employee;
  // A notice written at its own place in the notice file; false (or an
  // exception) when the write fails. None: the case list's notice file.
  std::function<bool(const Record&)> write_notice;
  // Locks every given record of the notice file, all or none, and lets
  // them go again. None: the case list's notice file.
  std::function<bool(const std::vector<std::int32_t>&)> lock_notices;
  std::function<void()> unlock_notices;
  // A notice read back from its place in the notice file under the save's
  // locks; false (or an exception) when it cannot be read. None: the case
  // list's notice file; with no file either, the save writes the form's
  // notices as they are.
  std::function<bool(std::int32_t record_number, Record&)> read_notice;
  // The creation of the attachment from the payroll data ("Vytvoření
  // Přílohy"). The master record of the linked employee (none: the case's
  // linked record); what the creation takes besides the case, set before
  // from the start and company parameters (the processing period and its
  // state, the place of signature) and today; the parts of a care or
  // long-term care case the attachment covers (none chosen: cancelled; no
  // hook: the parts preset); the lock of the place of a new notice (none:
  // the case list's notice file); where a new attachment joins the notices
  // (none: the case list's notice list); the dialog of other benefit kinds
  // shown for the new attachment.
  std::function<master::Type_Kmen_obj*(std::int32_t id)> attachment_employee;
  std::function<void(screens::TAttachmentCreation&)> prepare_attachment_creation;
  std::function<std::optional<int>(bool start, bool duration, bool end)> choose_combination;
  std::function<bool(std::int32_t&)> lock_new_notice;
  std::function<Record*(std::unique_ptr<Record>)> adopt_attachment;
  std::function<void(Record&)> other_benefit_dialog;
};

template <class G>
class TCaseDetailForm : public QDialog {
 public:
  using Record = typename G::Record;
  using Case = typename G::Case;
  using CaseList = typename G::CaseList;
  using Services = TCaseFormServices<G>;

  // The case belongs to the case list, the employees (the case's employee
  // list; may be null) to the caller.
  TCaseDetailForm(QWidget* owner, Case& c, CaseList* cases, const EmployeeIndex* employees, Services services = {});
  ~TCaseDetailForm() override;

  // Shows a page without asking the page left (the opening page).
  void OpenOnPage(int page);

  // Operations the sections and checks use.
  void SetAllReadOnly(bool flag);
  void ShowEmployeeHeader(const EmployeeIdentity& employee);
  void ClearEmployeeFields();
  void FocusIfPossible(QWidget* control);
  [[nodiscard]] static std::string InvertedFlagText(bool flag) { return flag ? "0" : "1"; }
  void SetTabChanged(int page) { tab_changed_[static_cast<std::size_t>(page)] = true; EnableSave(); }
  void EnableSave();

  // The whole save; true once the current state is past (see the source).
  bool SaveCase();
  void ChangeDecisionNumber();  // "Změnit"
  // The link to a previous sick leave, while the frame's follow-up box is ticked.
  void CheckContinuity();

  [[nodiscard]] Case& TheCase() const { return case_; }
  [[nodiscard]] Record* MainRecord() const { return main_; }
  [[nodiscard]] bool ReadOnlyForm() const { return read_only_form_; }
  [[nodiscard]] bool TabReadOnly(int page) const { return tab_read_only_[static_cast<std::size_t>(page)]; }
  [[nodiscard]] bool TabChanged(int page) const { return tab_changed_[static_cast<std::size_t>(page)]; }
  [[nodiscard]] bool Modified() const { return modified_; }
  [[nodiscard]] bool DecisionNumberChanged() const { return decision_changed_; }
  void SetManualStartDateEdited(bool v) { manual_start_edited_ = v; }
  void SetManualEndDateEdited(bool v) { manual_end_edited_ = v; }
  [[nodiscard]] QWidget* EndSectionPage() const { return end_section_; }
  [[nodiscard]] QWidget* AttachmentSectionPage() const { return attachment_section_; }
  // A notice of the case written at its place in the notice file, as the
  // save writes it; false when the write fails.
  [[nodiscard]] bool WriteNotice(Record& record) { return Write(record); }

  // The date checks of the start and end tabs, run when their edit is left
  // and again by the save: each shows its message, focuses the edit and
  // answers false when the date is refused. A start or end entered by hand
  // that passes is marked as corrected by hand.
  bool IsValidDateVznik(QLineEdit* edit);
  bool IsValidDateUkonceni(QLineEdit* edit);
  [[nodiscard]] static bool IsEndReportExitDate(const QLineEdit& edit);
  bool CheckStartDate();
  bool CheckLastWorkedDate();
  bool CheckEndDate();
  // Before the attachment is printed or exported: an older care case still
  // under the program's own number needs the foreign answer; the 2025
  // attachment always passes.
  bool CheckAttachmentDecisionNumber();

  // "Vytvoření Přílohy": the attachment of the case made afresh from the
  // payroll data and shown on its tab; a refusal keeps the case's
  // previous attachment.
  // "Vytvoření Ukončení ručně": the end entered by hand, shown on its tab.
  void CreateEndByHand();
  void CreateBenefitClaimAttachment();

  // The page change asks this first; false keeps the page.
  bool KontrolaAktualPageControl();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override;

 private:
  struct Binding {
    QWidget* control;
    int code;
  };
  void BuildLayout();
  void Load();
  void ShowStartNotice(bool read_only);
  void ShowDurationNotice(bool read_only);
  void ShowEndNotice(bool read_only, int creation_way);
  void ApplyActionLocks();
  void ApplyEmployeeLinkLock();
  void FillEmployeeCombo();
  void OnEmployeeChanged(int index);
  void RelinkTo(std::int32_t id);
  void PutComboBack();
  void OnUkonceniShown();
  bool CanClose();
  void StoreStartTab();
  void OnFrameExit(FrameField field, const std::string& text);
  bool JudgeDate(QLineEdit* edit, bool required, bool not_after_today);
  bool RefuseDate(QLineEdit* edit, const char* message);
  void MarkCorrectedByHand(Record& notice, bool& edited_flag, QLabel* way, QWidget* update_date, int page);
  [[nodiscard]] bool Write(Record& record);
  [[nodiscard]] std::vector<std::int32_t> RecordNumbers() const;
  enum class ReadBack { Read, Failed, NoFile };
  [[nodiscard]] ReadBack ReadFiled(std::int32_t record_number, Record& into);
  // The notice as its record in the file was when the form last read or
  // wrote it, and as its controls were filled (see SaveCase).
  void RememberFiled(const Record& record);

  Case& case_;
  CaseList* cases_;
  const EmployeeIndex* employees_;
  Services services_;

  Record* main_ = nullptr;
  const void* loaded_employee_ = nullptr;
  std::string loaded_decision_;
  struct Filed {
    Record known, shown;
  };
  std::map<const Record*, Filed> filed_;
  bool read_only_form_ = false;
  std::array<bool, kPageCount> tab_read_only_{};
  std::array<bool, kPageCount> tab_changed_{};
  bool modified_ = false;
  bool decision_changed_ = false;
  bool manual_start_edited_ = false;
  bool manual_end_edited_ = false;
  bool relink_armed_ = false;
  int combo_reference_ = 0;
  int current_page_ = 0;

  CurrentFrameHooks current_hooks_;
  bool has_current_frame_ = false;
  std::vector<QWidget*> duration_frames_, change_frames_;

  // Header and employee panel.
  QComboBox* cb_TypDpn_ = nullptr;
  QLabel* L_Obec_Storno_ = nullptr;
  QLineEdit* se_Obec_CisloRozhodnuti_ = nullptr;
  QLabel* L_Obec_CisloRozhodnuti1_ = nullptr;
  QLineEdit *se_Obec_Prijmeni_ = nullptr, *se_Obec_Jmeno_ = nullptr, *se_Obec_RodneCislo_ = nullptr,
            *de_Obec_DatumNarozeni_ = nullptr;
  QPushButton* b_ZmenCisloRozhodnuti_ = nullptr;
  QComboBox* cb_Kmen_IDzam_ = nullptr;
  QPushButton* b_Kmen_IDzam_ = nullptr;
  QLineEdit *e_Kmen_RodneCislo_ = nullptr, *de_Kmen_DatumNarozeni_ = nullptr, *se_Kmen_Prijmeni_ = nullptr,
            *se_Kmen_Jmeno_ = nullptr;
  std::vector<std::int32_t> combo_ids_;

  QTabWidget* pages_ = nullptr;
  std::array<QWidget*, kPageCount> tabs_{};
  QScrollArea *VznikScrollBox_ = nullptr, *TrvaniScrollBox_ = nullptr, *UkonceniScrollBox_ = nullptr,
              *ZmenyScrollBox_ = nullptr;
  QWidget *trvani_frames_ = nullptr, *zmeny_frames_ = nullptr;
  QGroupBox *gb_HU_TlacitkaUkonceni_ = nullptr, *gb_Main_Aktual_ = nullptr, *gb_Aktual_Akce_ = nullptr,
            *gb_PrilPN_aktivace_ = nullptr;
  QPushButton *b_Ukonceni_TiskFormulare_ = nullptr, *b_Ukonceni_ExportXML_ = nullptr,
              *b_VytvorUkonceniRucne_ = nullptr, *b_PPN_TiskFormulare_ = nullptr, *b_PPN_ExportXML_ = nullptr;
  QPushButton *b_VytvorPrilPN_ = nullptr, *b_VytvorPrilPNvyberRozhObd_ = nullptr;
  QWidget *P_PrilohaPN_ = nullptr, *end_section_ = nullptr, *attachment_section_ = nullptr;
  // The slot of the employee table an assessment month stands in, and an
  // attachment made while no notice list was there to own it.
  tableview::TExtTableIndexFilter* assessment_table_ = nullptr;
  std::unique_ptr<Record> own_attachment_;
  QWidget* P_HU_HlaseniZamestnavatele_ = nullptr;
  QLabel *L_HU_HvezdickaOdlisneDatumyUkonceni_ = nullptr, *L_HU_TextOdlisneDatumyUkonceni_ = nullptr;
  QAction *mUlozit_ = nullptr, *m_Zavrit_ = nullptr;

  // Tab Vznik.
  std::vector<Binding> start_fields_;  // every bound control of the tab
  std::vector<QWidget*> start_person_;  // switched by ShowStartNotice
  QLineEdit *de_Vznik_DatumNeschopenOd_ = nullptr, *de_Vznik_NaposledPracoval_ = nullptr;
  QLabel *L_Vznik_Osoba_ = nullptr, *L_Vznik_ZpusobVytvoreni_ = nullptr;
  QWidget *vznik_rucni_ = nullptr, *vznik_aktualizace_ = nullptr;
  QPlainTextEdit* mem_Vznik_PoznDpn_ = nullptr;
  std::array<QGroupBox*, 4> nem_groups_{};
  QGroupBox *gb_ose_ = nullptr, *gb_ppm_ = nullptr, *gb_opp_ = nullptr, *gb_dlo_ = nullptr,
            *gb_PosledniDenPredDpn_ = nullptr;
  QComboBox *cb_Vznik_KodDruhuNemoci_ = nullptr, *cb_Vznik_OCRtypCoronaV_ = nullptr,
            *cb_Vznik_OPP_HospitalizaceDitete_ = nullptr;
  std::vector<QWidget*> opp_dates_;
  // Tab Trvání.
  std::vector<Binding> duration_fields_;
  QPlainTextEdit* mem_Trvani_PoznDpn_ = nullptr;
  // Tab Ukončení.
  std::vector<Binding> end_fields_;
  QLineEdit *de_Ukonceni_DatumNeschopenOd_ = nullptr, *de_Ukonceni_DatumNeschopenDo_ = nullptr;
  QLabel *L_Ukonceni_DatumNeschopenOd_ = nullptr, *L_Ukonceni_Osoba_ = nullptr,
         *L_Ukonceni_ZpusobVytvoreni_ = nullptr;
  QWidget *ukonceni_rucni_ = nullptr, *ukonceni_aktualizace_ = nullptr;
  QGroupBox *gb_Ukonceni_ose_ = nullptr, *gb_Ukonceni_dlo_ = nullptr;
};

using TF_KonkrDpnInfo25 = TCaseDetailForm<Form25>;
using TF_KonkrDpnInfo = TCaseDetailForm<FormOlder>;
using CaseFormServices = TCaseFormServices<Form25>;
using OlderCaseFormServices = TCaseFormServices<FormOlder>;

// Opens the form modally on the page asked (0 Vznik, 2 Ukončení, 5
// PřílohaPN; a case with a current state asked for 0 opens on 4) and
// frees it afterwards. Always true.
bool ShowCaseDetailForm(dpn25::Type_Neschopenka_obj& c, dpn25::TExtObjectListNeschopenka25* cases,
                        const EmployeeIndex* employees, int page_index, CaseFormServices services = {});
bool ShowCaseDetailForm(dpn::Type_Neschopenka_obj& c, dpn::TExtObjectListNeschopenka* cases,
                        const EmployeeIndex* employees, int page_index, OlderCaseFormServices services = {});
// The form of each generation while ShowCaseDetailForm shows it.
[[nodiscard]] TF_KonkrDpnInfo25* OpenCaseDetailForm();
[[nodiscard]] TF_KonkrDpnInfo* OpenOlderCaseDetailForm();

}  // namespace pel::sickleave::caseform
