#pragma once
// The master-record editor `TF_Aktualizace_kmene`: ten pages of controls
// bound to the items of one employee's master record, built from the
// binding table of the engine; the opening, the lock and the save are the
// engine's session, the window fills its controls from the record and back.
#include <QDialog>
#include <QPointer>
#include <QSize>
#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <memory>
#include <optional>
#include <vector>

#include "editors/master/engine/ChildrenPageStates.h"
#include "editors/master/engine/ConcurrentLinks.h"
#include "editors/master/engine/EditorChecks.h"
#include "editors/master/engine/MasterEditorEngine.h"
#include "editors/master/engine/PickerRules.h"
#include "editors/master/engine/WorkingTimeAccount.h"
#include "payrolldata/masterrules/concurrent_rules.h"
#include "payrolldata/masterrules/rule_settings.h"
#include "base/app/AppContext.h"
#include "payrolldata/rows/DeductionRows.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QListWidget;
class QLineEdit;
class QMenu;
class QPoint;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace pel::master {
class Type_Pers_obj;
}

namespace pel::payrolldata {
class Type_RozvrhPD_obj;
class Type_WKmenRadekSrazky_obj;
}

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::records {
class TExtObjectListMzPoznZamestnanci;
}
namespace ui {
class TDFDCmbBxEdit;
class TDfdBound;
}  // namespace ui

namespace pel::editors::master {

// The reports the editor's buttons run, which stand above the editors: the
// program fills them on its context (AppContext::LayerOpeners).
struct TMasterEditorReports {
  // "Srážky - sestava": the constant deductions listing of the one employee
  // (the record handed, as the screen shows it); frees its job however it
  // ends.
  std::function<void(pel::master::Type_Kmen_obj* employee)> constant_deductions;
};

class TF_Aktualizace_kmene : public QDialog {
  Q_OBJECT

 public:
  explicit TF_Aktualizace_kmene(QWidget* parent = nullptr);
  ~TF_Aktualizace_kmene() override;

  // One opening: rights, lock and mode by the engine, then the controls
  // filled from the record. The form is built once and reused.
  void OpenRecord(pel::master::TExtObjectListKmen& list, pel::master::Type_Kmen_obj& record,
                  const TOpeningFacts& facts, const TOpeningEnv& env);
  // Fills every bound control from the edited record. Anything thrown while
  // filling leaves the opening read-only: the controls may still show the
  // previous employee, and a save would write his values.
  void SetValuesForm();
  void ShowDefaultPlacesOfWork();
  // "Uložit": the controls into the record, the record under its lock.
  // Closing: the save of the close, after which an own schedule given up
  // is freed.
  TSaveOutcome SaveRecord(bool closing = false);
  // Every control follows the read-only mode; the display-only fields stay
  // read-only in every mode.
  void ApplyReadOnlyState();

  // The read-only mark of one control (kept in its "Tag" property) and of
  // every control of the editor. A locked field keeps its value, takes a
  // colour of its own and, as a combo box, ignores typing.
  void SetControlReadOnly(QWidget* control, bool read_only);
  void SetFormReadOnly(bool read_only);
  // Puts the user back on a rejected control with a red frame around it;
  // false (nothing changed) while the editor is not shown or the control
  // cannot take the focus.
  // The control is first brought into view (its page, its scroll area).
  bool FocusWithErrorFrame(QWidget* control);
  // A refusal that puts the user back on a control: told once. Leaving the
  // control again with the value it was refused with is not judged again,
  // so the clerk reaches any other control (the button that mends the
  // refused state, the search, another field); the page check and the save
  // still refuse it.
  void RememberRefusal(QWidget* control);
  // The page holding the control is shown (no page check: the refusal
  // keeps the clerk there).
  void ShowPageOf(QWidget* control);
  // A refused field: its page shown, the focus on it with the red frame,
  // the refusal remembered.
  void ShowRefusedField(QWidget* control);
  [[nodiscard]] bool LeftAsRefused(QWidget* control) const;
  // A number field left with a text that is no number: told, and back.
  bool NumberTextRefused(QWidget* control);
  void NastavRamecekOK();
  void NastavRamecekError();
  // Ctrl+F: finds an item by its key, its name or (on request) its value.
  void HledatPolozkuClick();
  // The fourteen periods and day lists of the assessment base, locked for an
  // employee in work status 30.
  void SetSicknessBasePeriods();
  // The month labels of the weekly hours, by the processing year.
  void BindWeeklyHoursMonths(int processing_year);
  // A personnel clerk sees no wage, tax, insurance, holiday or deduction data.
  void HidePayrollOnlyControls();
  void SetStatusText(const std::string& text);
  // The values that follow from a field just left: the end date after the
  // actual end, the daily hours and the processed month's weekly hours after
  // the actual weekly hours, and the remaining holiday.
  void FieldLeft(QWidget* control);
  // Recomputes the remaining holiday when `sender` is one of its inputs.
  void RemainingHolidayOnChange(QWidget* sender);
  // The length of practice selects the grade of the public-sector salary
  // scale; true when the grade changed.
  bool ne_DelkaPraxeChange();
  // The selected salary class shows its work group in `e_SkupinaPraci`.
  void cb_TarTridaChange();
  void ConnectTariffItems();
  // The holiday entitlement recomputed from what the controls hold, its
  // results shown and taken as loaded; in a month after computation only
  // the message that it was wanted.
  void RecomputeHolidayEntitlement();
  // A field left whose change recomputes the holiday entitlement (the
  // holiday category and hours, the category, state and dates of the
  // employment, "54def - Konec RD"): recomputed when its rule says so, the
  // field then taken as loaded; true when it recomputed.
  bool HolidayInputLeft(QWidget* control);
  // The holiday entitlement after a page check passed: of the field
  // focused when it is one of the page's holiday inputs, of the whole page
  // in check-all mode.
  void HolidayOnPageCheck(int page, QWidget* focused);
  // "dnů* - tj. ... týdnů." beside the annual entitlement.
  void ShowAnnualEntitlementWeeks();
  // The maternity balance "53b" and the end "54jkl" kept in step: a changed
  // one moves the other, told in a message.
  void SyncMaternityEndFromBalance();
  void SyncMaternityBalanceFromEnd();
  // The first day of the processed month (none in the annual processing).
  [[nodiscard]] std::optional<core::TYPDATUM> ProcessedMonthFirstDay() const;
  // Shows the remaining holiday in hours and days.
  void BitBtnPrepZustDovClick();
  // A changed participation in social insurance: the discount reason
  // follows the age, and a reason limited to 30 weekly hours meets the
  // actual hours; false (the user put back on the participation) when not.
  bool cb_UcastNaNP_Change();

  // The deduction rows (0..49) and the personal-bankruptcy group between
  // their controls and row records; a row outside 0..49 is a range error
  // and changes nothing. Texts are cut to the record's lengths.
  static constexpr int kDeductionRows = 50;
  static constexpr int kBankruptcyRowNumber = 100;
  void ReadDeductionRow(int r, payrolldata::Type_WKmenRadekSrazky_obj& row);
  void WriteDeductionRow(int r, payrolldata::Type_WKmenRadekSrazky_obj& row);
  void ClearDeductionRow(int r);
  // Refuses (with an internal-error message) a row that is not the bankruptcy row.
  void NastavBankrotDleBankrotWKmenRadekSrazky(payrolldata::Type_WKmenRadekSrazky_obj& row);
  // The popup of a deduction row's panel ("P_SR_{r}", the row in its "Tag"):
  // empty the row, or delete it and move the rows below it up by one, each
  // after a question. It is not offered on a row the user cannot edit (a
  // read-only opening, a concurrent employment's locked page).
  void pm_PopupSrazkyOpen(QWidget* panel, const QPoint& at);
  void pmsraz_NulovaniClick();
  void pmsraz_ZruseniPosunClick();
  QMenu* pm_PopupSrazky = nullptr;
  // The panel the popup was opened on.
  QWidget* PopupComponent = nullptr;
  // Leaving the bankruptcy debt: the notice that the bankruptcy was set or
  // deactivated; the debt is then taken as loaded.
  void NotifyPersonalBankruptcy();

  // The check of the field just left; false when it refused (the user is
  // back on the field the check names, with the red frame).
  bool FieldCheckOnExit(QWidget* control);
  // The check of the page shown, as when it is left or the record saved;
  // false when it refused.
  bool CheckShownPage();
  // Every page not yet done, each shown while it is checked; false on the
  // first refusal, from which page a later call goes on.
  bool CheckAllPages();
  // The pages' change, check and done marks and the check modes.
  [[nodiscard]] TEditorPageChecks& PageChecks() { return page_checks_; }

  // "4d - Rozvrh": the employee's calendar on the schedule chosen in the
  // combo, for viewing (table form 40 with 1000 + the number).
  void b_RozvrhPracDobyClick();
  // "Srážky - uspořádání": the order of the standing deductions (table form
  // 180); a confirmed new order is shown in the rows. Refused while the
  // rows hold changes not yet saved.
  void btb_SrazkyZamPreskupClick();
  void btb_SrazkyZamSestClick();

  // "K": the probable-earnings calculator on the record as the controls
  // hold it, purpose 0 into the current quarter's average (`ne_PrumZP`), 1
  // into the next quarter's (`ne_PrumZPNaslQ`).
  void b_pravdepPrumClick(int purpose);

  // The permanent address moved into the address of stay in the Czech
  // Republic (only an address in "CZ"; filled fields only when confirmed).
  void b_PresunZbydlisteClick();
  // The personnel record's temporary address into the address of stay.
  void b_KopieZprechodnehoClick();
  // The permanent address (1) or the address of stay (2) on the Czech or
  // the global web map; the pages of foreign tax numbers.
  void BtCzechMapClick(int address);
  void BtGlobalMapClick(int address);
  void BtOdkazDicEUClick();
  void BtOdkazDicOECDClick();
  // A new pre-registration GUID (36 characters without braces).
  void BitBGIDPredregClick();
  // The field of education ("6p - Obor vzdělání") chosen in the picker,
  // which starts from the code the field holds; cancelled, the field stays.
  void BtOborVzdelaniClick();

  // The deputy ("3h - ID zástupce", item 1576): the ID the field shows (0
  // for none, for a text that is no number) and the setting of a deputy by
  // ID, which shows him and answers the ID kept (0 when he is not in the
  // editor's master list).
  [[nodiscard]] std::int32_t GetDeputyId() const;
  std::int32_t SetDeputy(std::int32_t id);
  // The pick button: the employee selection on the current deputy.
  void b_IDzastupceClick();
  // The "0" button: no deputy.
  void b_IDzastupceNulClick();
  std::int32_t DeputyId = 0;

  // "Oznam. slevy": the premium-discount notice of the employee, filled
  // from the discount fields as they are shown (the opener installed by the
  // filing; none: nothing happens).
  void BtRegisPojClick();

  // "Nastavit jako hlavní PP": this concurrent employment becomes the main
  // one, saved at once in check-all mode.
  void BtSetHlavniPPClick();
  // "Převést zaměstnance do stavu": the employee outside the register is
  // linked to his main and previous employments and put on the work status
  // to choose; saved by the next save.
  void bb_ZamDoStavuClick();
  // The make-main button follows the mode, the concurrent flag, the work
  // status and the main employment shown.
  void UpdateSetMainButton();
  // "3g - Os.číslo hl.PP": "0", the main employment named by the personal
  // number leading `current` and the other employments of the person.
  void FillMainEmploymentCombo(const std::string& current);

  // A pick button by its name: its code list opened on the field's value,
  // the choice written back (for viewing only in read-only mode and where
  // the button's own condition says so).
  void PickerClick(const std::string& button);
  // "4f": the salary table of the scale chosen, for viewing.
  void b_StupnicePTClick();
  // The header panel onto the page shown, editable only on page 0; the
  // deduction page of a concurrent employment locked.
  void ZobrazNaVsechny();
  void ReadOnlyObrazovkaSrazek();
  // "54r" and "54s" by the start of maternity leave.
  void ShowHolidayAfterMaternityLabels();
  // "2f" and the fields of a foreigner by the foreigner mark.
  void ShowForeignerFields();
  // The non-seizable amount of the deductions page: its three labels below
  // their fields, the processing month's subsistence amount taken once an
  // opening (empty when the year is not known), and the amounts shown.
  void BuildNonSeizableLabels();
  void TakeSubsistenceAmount();
  void UpdateNonSeizableAmount();
  // The fields that follow the processing category and the activity kind.
  void ApplyCategoryStates();
  void ApplyActivityStates();
  // Every state above, as at an opening.
  void ApplyControlStates();
  // Supplement row 1..5: the rate's decimals and its "+-%" mark by the rate type.
  static constexpr int kSupplementRateRows = 5;
  void FormatSupplementRate(int row);
  // Monthly-premium row 1..2: the rate's decimals by its rate type (type 0
  // two decimals, type 1 one, others none). A changed rate type gives a
  // rate of another unit, so the rate starts again from 0; an opening only
  // shows the stored rate in its type's unit.
  void FormatMonthlyPremiumRate(int row, bool type_changed);
  // "4d - Rozvrh" changed: the number is remembered and the edited record
  // linked to that schedule of the table's schedule list (none when the list
  // lacks it or no table is there).
  void cb_RozvrhPracDobyChange();
  std::uint8_t OrigOwnScheduleNo = 0;
  // The opening reads the employee's schedules into the table's schedule
  // list (the general ones and his own, or his number's) and finds his own
  // schedule (number 100 and above, the record carrying his ID); the
  // schedule combo offers the list. True when his own schedule could not
  // be read: the opening then says so.
  bool LoadOpeningSchedules(pel::master::Type_Kmen_obj& record);
  std::uint8_t OwnScheduleNo = 0;
  std::int32_t OwnSchedulePos = 0;
  payrolldata::Type_RozvrhPD_obj* OwnScheduleRecord = nullptr;
  // The own schedule against the schedule chosen and saved: freed in the
  // schedule file at the close when he was given a general one or none,
  // told when the chosen own schedule is not his of the opening.
  void ReconcileOwnSchedule(bool closing);
  // The activity kind (3f) or its sub-kind (3e) chosen: judged at once.
  void ActivityChanged(const std::string& control);
  // Set at the opening for an employee whose activity may no longer be
  // changed: both combos read-only, their pick buttons for viewing only.
  bool ActivityChangeLocked = false;
  void LockActivityChange();
  // "<- Doplnit z Pers.": the primary identity document of the linked
  // personnel record into the document fields of page 8.
  void Bt_DoplnDokladPersClick();
  QPushButton* Bt_DoplnDokladPers = nullptr;
  // The personnel record linked to the edited employee, read for a button
  // that copies from it: a failed read is told and `use` is not called.
  void WithLinkedPersonnelRecord(const std::function<void(pel::master::Type_Pers_obj&)>& use);

  // The working-time account of the companies of client list A: its group
  // shown, the "in the account" mark enabled and the fixed wage and the
  // average locked as the work status and the dates say (at the opening and
  // after a change of the category or the work status).
  void RefreshWorkingTimeAccount();
  // The account's dates after the start or the actual end was left.
  void AdjustHoursAccountOnLeave(QWidget* control);
  QCheckBox* chb_JE_vKPD = nullptr;
  // A click on a supplement row's mark (transfer to the history, contract
  // from 2024) or on a monthly-premium row's contract mark.
  void chb_PP_DoPersClick(int row);
  void chb_PP_SmlOd2024Click(int row);
  void chb_PP_SmlOd2024MesClick(int row);
  // The children's month grid by its view (basic, overview of the past
  // months, their corrections) and the children page by the concurrent mark.
  void ShowChildMonthColumns(TChildGridView view);
  void b_DetiPrehledClick();
  void b_DetiOpravyClick();
  void ApplyConcurrentEmploymentToChildren();
  [[nodiscard]] TChildGridView ChildGridView() const { return child_view_; }
  QPushButton* b_DetiPrehled = nullptr;
  QPushButton* b_DetiOpravy = nullptr;

  [[nodiscard]] TMasterEditorSession& Session() { return session_; }
  // The employee table the editor's record belongs to, which the table
  // screens it opens work on (none: they cannot be opened).
  tableview::TExtTableIndexFilter* EditorTable = nullptr;
  // How the controls are filled (the bound controls from the record); a
  // caller may put its own step before it.
  std::function<void()> BeforeFill;
  std::string ListColumnKeys;
  // The employee notes of the program (none: no notes are kept).
  pel::records::TExtObjectListMzPoznZamestnanci* Notes = nullptr;
  // The company never has the actual daily hours recomputed from the weekly.
  bool ActualDailyHoursExempt = false;

  QMenuBar* M_Kmen = nullptr;
  QAction* M_Ulozit = nullptr;
  QAction* M_KonecBezKontrol = nullptr;
  QAction* M_Zavrit = nullptr;
  QAction* Hledat1 = nullptr;
  // The shell around the pages: printing the form, the help topic of the
  // master data, the program's version and the rescaling key.
  QMenu* mTisk = nullptr;
  QAction* mtTiskForm = nullptr;
  QMenu* MNapoveda = nullptr;
  QAction* MSezKmen = nullptr;
  QAction* MObsah = nullptr;
  QAction* M_Verze = nullptr;
  QAction* ActionResize = nullptr;
  static constexpr int kHelpContext = 50000;
  void mtTiskFormClick();
  void MSezKmenClick();
  void MObsahClick();
  void M_VerzeClick();
  // Every control's font scaled by the form's size against its size at
  // creation (between 8 and 48 points), while the form is hidden.
  void ActionResizeExecute();
  // Minimising the editor minimises the whole application, with the
  // program's main window enabled again.
  void MinimizeApplication();
  QFrame* Ramecek = nullptr;
  QDialog* FindMenuForm = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QStatusBar* SB_AktKmene = nullptr;
  QComboBox* stcb_SoubehOsCis = nullptr;
  QLineEdit* e_Jmeno = nullptr;
  QPushButton* BtRegisPoj = nullptr;
  QPushButton* bb_ZamDoStavu = nullptr;
  QPushButton* BtSetHlavniPP = nullptr;
  QPushButton* b_RozvrhPracDoby = nullptr;
  QPushButton* btb_SrazkyZamPreskup = nullptr;
  QPushButton* btb_SrazkyZamSest = nullptr;
  QPushButton* b_pravdepPrumAkt = nullptr;
  QPushButton* b_pravdepPrumPristi = nullptr;
  QPushButton* b_PresunZbydliste = nullptr;
  QPushButton* b_KopieZprechodneho = nullptr;
  QPushButton* BtCzechMap1 = nullptr;
  QPushButton* BtGlobalMap1 = nullptr;
  QPushButton* BtCzechMap2 = nullptr;
  QPushButton* BtGlobalMap2 = nullptr;
  QPushButton* BtOdkazDicEU = nullptr;
  QPushButton* BtOdkazDicOECD = nullptr;
  QPushButton* b_OborVzdelani = nullptr;
  QPushButton* BitBGIDPredreg = nullptr;
  QLineEdit* e_IDzastupce = nullptr;
  QPushButton* b_IDzastupce = nullptr;
  QPushButton* b_IDzastupceNul = nullptr;
  QPlainTextEdit* se_PoznamkaMem = nullptr;
  QLineEdit* DFDNumEditZustatekHod = nullptr;
  QLineEdit* DFDNumEditZustatekDnu = nullptr;

 private:
  // The company the window was opened for (the context current then),
  // whose help viewer shows the window's help.
  base::AppContext& context_ = base::CurrentAppContext();
  // The form's size and each control's font size at creation.
  QSize design_size_;
  std::vector<std::pair<QPointer<QWidget>, qreal>> design_fonts_;
  bool minimizing_ = false;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Esc closes through the close query: the dialog's own rejection would
  // hide the editor without asking and keep the record locked.
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildPages();
  // The account's mark, the supplement rows' marks, the grid's view buttons
  // and the captions of its month columns.
  void BuildAccountAndRowMarks();
  void LoadSupplementMarks(pel::master::Type_Kmen_obj& record);
  void StoreSupplementMarks(pel::master::Type_Kmen_obj& record);
  [[nodiscard]] TWorkingTimeAccountInput AccountInput();
  void ApplyAccountStates(const TWorkingTimeAccountStates& states);
  void SupplementMarkClicked(QCheckBox* mark, bool contract, int row, bool monthly);
  [[nodiscard]] bool ChildrenLockedForConcurrent();
  // The months' discount marks judged before the corrections view is left;
  // a refusal puts the user on the mark at fault.
  [[nodiscard]] bool ChildDiscountMonthsPass();
  TChildGridView child_view_ = TChildGridView::Basic;
  // The fixed lists of the combo boxes, once per program run.
  void SetFixedItemLists();
  // The table view's code lists the opening shows: the cost centres and
  // the payroll code table read anew, the others loaded when missing.
  void PrepareTableCodeLists();
  // The lists that follow the record, the company or the period, before the
  // values are shown: the work states, the salary scales, the accounting
  // categories and, once, the wage kinds.
  void SetOpeningItemLists(pel::master::Type_Kmen_obj& record);
  void BindCurrentMonthChildControls(int row);
  // The code-list combos with their lists and the stored values; false when
  // a combo is not bound. Each refusal text goes into `collected`.
  bool FillCodeListCombos(pel::master::Type_Kmen_obj& record, std::string& collected);
  void BuildRemainingHolidayGroup();
  // The wage form of 4c and 4c1 decides how the amount edits show their
  // hundredths (WageFormSwitch.h): at each opening and at each change.
  void BuildWageFormSwitch();
  void ApplyWageForms();
  void BuildLinkButtons();
  void BuildPickerButtons();
  void ConnectDeductionRows();
  // The deduction row the popup acts on (0 for none).
  [[nodiscard]] int PopupDeductionRow() const;
  // Whether the user may change deduction row r.
  [[nodiscard]] bool DeductionRowEditable(int r);
  // The popup's question on row r ("No" first); false also for a row the
  // user may not change.
  [[nodiscard]] bool PopupRowConfirmed(int r, const std::string& caption, const std::string& question,
                                       const std::string& more);
  // A row of its own below a field of a group's form; false when the field
  // lies in no form.
  bool InsertBelow(QWidget* field, QWidget* added);
  // The change handlers of the fields whose value shows, hides or locks others.
  void ConnectControlStates();
  [[nodiscard]] bool PickViewOnly(TPickViewOnly condition);
  void MaintainedPick(const TPickerTarget& target, ui::TDFDCmbBxEdit* combo, bool view);
  // The order number a deduction row shows (0 for none).
  [[nodiscard]] int RowOrder(int row);
  // The birth-number prefix of a non-foreigner from the sex and the date of
  // birth, and the computed retirement date.
  void BirthNumberPrefixAndRetirement(bool set_prefix);
  bool FirstPartKeyPressed(QWidget* first, QEvent* event);
  // The labels and the birth-number prefix that follow a field just left.
  void StatesOnLeave(QWidget* control);
  // A unit changed in the editor (chosen or picked) is also the unit of the
  // processed month.
  void StoreMonthUnit(pel::master::Type_Kmen_obj& record);
  bool month_unit_changed_ = false;
  // The activity kind as the opening loaded it.
  int loaded_activity_ = 0;
  // The birth-number check of the link actions (true: the action stops).
  [[nodiscard]] bool BirthNumberTaken();
  // The defaults an employee put into the register gets, into the controls.
  void FillRegisterDefaults(bool main_ended);
  [[nodiscard]] std::vector<TDefaultValue> RegisterDefaultsOfControls(const TRegisterSettings& settings,
                                                                      bool main_ended);
  void OpenAddressMap(int address, bool czech);
  [[nodiscard]] std::string TextOf(const char* control);
  void SetTextOf(const char* control, const std::string& text);
  // Each bound control marks its page changed when the user changes it; a
  // click on another tab runs the check of the page left.
  void TrackPageChanges();
  void ResetPageChecks();
  // True (the user put back on the field it names) after a refusal.
  bool Refused(const TCheckVerdict& verdict);
  // The employer's insurance discount judged over the controls; a refusal
  // puts the user on the item it is about.
  bool EmployerInsuranceDiscountRefused();
  // A new personal number left in its field: stored at once when the user
  // confirms it and no other employee has it, else the old one comes back.
  bool ValidPersonalNumberChange();
  // True when a click on another tab must be swallowed: the page refused.
  bool PageLeftByClick(QEvent* event);
  // Ctrl+Tab, Ctrl+Shift+Tab and Ctrl+PgUp/PgDn leave the page as a click
  // on another tab does: only when the page's check passes.
  bool PageLeftByKey(QEvent* event);
  // The controls' values into a record; false (told when asked) when one
  // cannot be taken.
  bool StoreControls(pel::master::Type_Kmen_obj& record, bool tell);
  // Whether the controls hold anything the record does not.
  [[nodiscard]] bool ControlsChanged();
  // Whether the deduction rows' controls changed since they were filled.
  [[nodiscard]] bool DeductionRowsChanged();
  [[nodiscard]] std::vector<std::vector<std::uint8_t>> DeductionRowsShown();
  // The 50 deduction rows and the bankruptcy row as the page shows them,
  // for the release of deposited garnishments.
  [[nodiscard]] std::vector<payrolldata::TDeductionRow> ReleaseRowsShown();
  // The deduction rows' controls from the record again, without checks.
  void RefillDeductionRows();
  void M_UlozitClick();
  void M_KonecBezKontrolClick();
  void F_NastavColor(QWidget* control);
  void F_ObnovColor(QWidget* control);
  void NastavbarvuPolozky(QWidget* control, bool focused);
  // Every control the read-only switch and the item search walk.
  [[nodiscard]] std::vector<QWidget*> EditorControls();
  void ShowFindWindow();
  // A control or label of the editor by its name (none: nullptr), from a
  // table built once: the form's controls never change after building.
  [[nodiscard]] QWidget* Named(const QString& name);
  template <typename T>
  T* RowControl(const char* prefix, int r);

  TMasterEditorSession session_;
  TEditorPageChecks page_checks_;
  // The master list as the concurrent-employment checks look into it,
  // taken when the employee is opened.
  std::unique_ptr<payrolldata::IMasterList> master_relations_;
  // The company's switches of the master-data rules while a record is open.
  std::optional<pel::payrolldata::ScopedRuleSettings> rule_settings_;
  // The places of work (control, code) the opening showed as the
  // company's default in place of an empty one.
  std::vector<std::pair<std::string, std::int32_t>> places_of_work_shown_;
  // Putting the user back on a refused field: the field that loses the
  // focus then is not checked.
  bool checking_ = false;
  QPointer<QWidget> refused_control_;
  QString refused_value_;
  std::vector<QWidget*> bound_;
  std::vector<int> bound_items_;
  // The rows' "Bez nařízení" marks, row 0 first.
  std::vector<QCheckBox*> without_order_marks_;
  // The check boxes of one item each ("1" ticked, "0" not), with the key
  // of the item they store.
  std::vector<std::pair<QCheckBox*, const char*>> plain_marks_;
  // The deduction rows as the controls were last filled.
  std::vector<std::vector<std::uint8_t>> deduction_rows_filled_;
  bool forced_close_ = false;
  bool search_list_built_ = false;
  bool wage_kind_lists_set_ = false;
  // The processed month of the opening, and the one the children's month
  // grid has its lists for (0: none yet).
  int opening_month_ = 0;
  int lists_month_ = 0;
  std::vector<QWidget*> controls_;
  // The controls locked now, so that unlocking the form walks only them.
  std::vector<QWidget*> locked_;
  std::unordered_map<std::string, QWidget*> named_;
  std::array<int, 14> base_days_shown_{};
  int processing_month_ = 0;
  int processing_year_ = 0;
  std::optional<std::int32_t> subsistence_amount_;
  bool state_out_ = false;
  // Filling the controls: their changes trigger no recomputation.
  bool opening_ = false;
  bool hourly_wage_ = false;       // ne_MzdZaklad and ne_OsOhod show crowns of stored hellers
  bool hourly_next_wage_ = false;  // ne_MzdZakladDalsiMes likewise
  // The employee was put into the register: the save logs the activation.
  bool activation_check_ = false;
  std::vector<std::pair<QString, QWidget*>> item_search_list_;
};

// Opens the editor on the employee of a master list (by employee ID, or by
// personal number when the ID is 0 or less) with the facts of the running
// program; the IDs of the employees whose rows the caller must refresh.
[[nodiscard]] std::vector<int> OpenMasterEditorForEmployee(pel::master::TExtObjectListKmen& list,
                                                           std::int32_t employee_id, std::int32_t personal_number,
                                                           const std::string& list_column_keys,
                                                           tableview::TExtTableIndexFilter* table = nullptr,
                                                           bool preview_in = false);

// The employee list's look at the master data as they were before the
// computation: the employee of the personal number in the period's state-IN
// master file, shown read-only in the editor (it has its own list, so the
// run's master list stays as it is). Refused while the period is not
// computed yet, for the personnel accountant in IPE, and without that file.
void PreviewMasterINOfRun(std::int32_t personal_number);

}  // namespace pel::editors::master
