#pragma once
// The payroll program's central employee list (`TabAkKmUdKovraRoluj`): one
// grid row per employee with the key items of the master record. The
// dispatcher's mode chooses what it lists: -666 the induction list of new
// employees ("a_ZAVL.DTA"), -14 the archive of removed employees
// ("MZ_KMARC.DTA"), anything else the current employees. The action menu
// leaves a result code (108-111, 120) with the selected employees for the
// main window, which computes them and opens the list again.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "codelists/engine/EmployeeNotes.h"
#include "codelists/engine/HiddenEmployeeFilter.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::codelists {

inline constexpr int kInductionListMode = -666;
inline constexpr int kArchiveMode = -14;
inline constexpr const char* kEmployeeListTitle = "Aktualizace kmenových a personálních údajů zaměstnanců ";
inline constexpr const char* kArchiveTitle = "Archiv zaměstnanců";
inline constexpr const char* kInductionTitle = "Zaváděcí list - seznam nových zaměstnanců";

class TabAkKmUdKovraRoluj : public tableview::TKovraRol {
 public:
  TabAkKmUdKovraRoluj(const tableview::TKovraRolArgs& args, int mode, bool own_data);

  // The list whose records are the rows: the induction list in mode -666,
  // the view's master list otherwise.
  [[nodiscard]] master::TExtObjectListKmen* EmployeeRecords() const;
  [[nodiscard]] int Mode() const { return mode_; }
  void DeclareColumns(bool extra_columns);

  // The hidden-employee filter: whether it applies and its text as the
  // dialog "Výběr skrytých zaměstnanců" composed it. A new text is parsed
  // at once; the rows follow at the next reload.
  void SetHideFilterActive(bool active) { hide_filter_active_ = active; }
  [[nodiscard]] bool IsHideFilterActive() const { return hide_filter_active_; }
  void SetHiddenFilterText(const std::string& text);
  [[nodiscard]] const std::string& GetHiddenFilterText() const { return hidden_filter_text_; }
  [[nodiscard]] const THiddenEmployeeFilter& HiddenFilter() const { return filter_; }
  // The "Nezobrazovat zaměstnance z " box: the option, then a reload.
  void ApplyHideFilter(bool active);
  // The groups of other users (-6), as the opening took them.
  std::vector<std::string> OtherUsersGroups;

  // "Kmenová data" (editor mode 0) and the master data after a restored
  // employment (mode 1): the master-data editor over the current row's
  // employee, whose ID (personal number in the induction list) must be 100
  // or more; afterwards the rows of the employees it changed are read
  // again, except in the archive, the induction list and state OUT.
  // Answers whether the editor was opened.
  bool OpenMasterData(int editor_mode);

  // "Nový zaměstnanec": adds employees to the list's master list through
  // the installed action (the master-record editor's adding), then reloads
  // the grid on the last new employee's row. Answers whether one was added.
  bool AddNewEmployee();
  using TAddNewEmployeeAction =
      std::function<bool(master::TExtObjectListKmen& list, std::vector<std::int32_t>& keys)>;
  static inline TAddNewEmployeeAction AddNewEmployeeAction;

  // The frame's actions on the current row's employee. Each refuses a
  // personnel clerk and an employee the action may not touch with the
  // message of the refusal.
  // "Mzdové položky" (kind 1), "Srážky ze mzdy" (2), "Odchylky od ZFPD" (3)
  // and "Měsíční položky (náhled)" (4): the monthly screen of the kind
  // ("W44T" ... "W47T") through the table dispatcher, the employee's
  // personal number in the employee-number array. True when it was asked
  // to open.
  bool OpenMonthlyItems(int kind);
  // "Rozvrh pracovní doby": the schedule table "W41T" on the employee's
  // schedule, opened again while it asks for it; true when the employee's
  // schedule number changed meanwhile.
  bool OpenWorkSchedule();
  // "Výpočet hrubé mzdy zam.": the net-to-gross dialog for the employee,
  // his record read afresh in a multi-user installation.
  void NetToGross();
  // "Vyřazení/Obnova zam." (company action 2), "Vyřazení celého útvaru" (4),
  // "Obnova celého útvaru" (5) and "Přečíslování celého útvaru" (6) through
  // the installed action on the current row's personal number; the changed
  // row, or for a unit the grid, is read again. True when something changed.
  bool RunMasterAction(int action);
  using TMasterListAction =
      std::function<bool(master::TExtObjectListKmen& list, int action, std::int32_t personal_number)>;
  static inline TMasterListAction MasterListAction;
  // The actions whose screens this version does not have.
  static bool ReportActionNotAvailable();

  // Action guard: actions run only while it is on.
  bool ActionGuard = false;

  // The employees' shared notes, loaded by the opening of the current list
  // when the note file exists (none in the archive and the induction list).
  std::unique_ptr<TEmployeeNotes> Notes;
  // Gives every row its key for the note: "-" and the personal number.
  void MarkInstructionRows();
  // The note of the row whose key the form passes in `text`.
  void GetRowNote(int grid_col, int grid_row, std::string& text) override;

  void ExecuteAction(int code) override;
  void GetCellText(int row, int col, std::string& text) override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;

  // The main window's table opener the related-form command hands on to.
  static inline std::function<void(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                    tableview::THrprik* form, int mode, const std::string& alias)>
      OpenTableForm;

 private:
  void HideRowIfFiltered(int row, master::Type_Kmen_obj& record);
  // The current row's employee by personal number; nullptr after the message.
  [[nodiscard]] master::Type_Kmen_obj* CurrentEmployee();

  int mode_;
  bool own_data_;
  bool filter_parsed_ = false;
  bool hide_filter_active_ = false;
  std::string hidden_filter_text_;
  THiddenEmployeeFilter filter_;
};

// The open functions of the table dispatcher (read-only, no parameter
// text, no table view from the dispatcher):
//   1007 "W7T"   OpenEmployeeList        mode -1
//   1008 "W8T"   OpenEmployeeListFramed  frame, mode -9
//   1087 "W87T"  OpenEmployeeListFull    extra columns, mode -9
//   1141 "W141T" OpenEmployeeListFramed  frame, mode -14 (archive)
//   1183 "W183T" OpenEmployeeListFramed  frame, mode -666 (induction list)
void OpenEmployeeListFull(const std::string& form_key, bool read_only, const std::string& parameter_text,
                          bool extra_columns, bool frame, tableview::TExtTableIndexFilter* table_view,
                          core::TObject* selection, int mode);
void OpenEmployeeListFramed(const std::string& form_key, bool read_only, const std::string& parameter_text,
                            bool frame, tableview::TExtTableIndexFilter* table_view, core::TObject* selection,
                            int mode);
void OpenEmployeeList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                      tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
// Frees the form, the screen and, in modes -14 and -666, the list's own
// table view; answers the reopen flag (false without a screen).
bool CloseEmployeeList();
// The action code with which the user left the list (0 none); the selected
// employees are in tableview::SelectedEmployees().list.
[[nodiscard]] int GetEmployeeListResult();
// The list being shown, for the callers that drive it.
[[nodiscard]] TabAkKmUdKovraRoluj* EmployeeListScreen();

}  // namespace pel::codelists
