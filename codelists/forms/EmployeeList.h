#pragma once
// The payroll program's central employee list (`TabAkKmUdKovraRoluj`): one
// grid row per employee with the key items of the master record. The
// dispatcher's mode chooses what it lists: -666 the induction list of new
// employees ("a_ZAVL.DTA"), -14 the archive of removed employees
// ("MZ_KMARC.DTA"), anything else the current employees. The action menu
// leaves a result code (108-111, 120) with the selected employees for the
// main window, which computes them and opens the list again.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codelists/engine/EmployeeInstructions.h"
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
  // Installed on the current company's context.
  static TAddNewEmployeeAction& AddNewEmployeeAction();

  // The employee operations behind the frame's buttons. The subsystems that
  // own them install them; a button whose operation is not installed says
  // "Zatím nezadáno !!!" as every frame does. Each answers whether it
  // changed something the rows show.
  struct TOperations {
    using TOnEmployee = std::function<bool(tableview::TExtTableIndexFilter* data, std::int32_t personal_number)>;
    using TOnEmployees =
        std::function<bool(tableview::TExtTableIndexFilter* data, const std::vector<std::int32_t>& employee_ids)>;
    // The monthly items of one kind (4 all of them for viewing, 1 wage
    // items, 2 deductions, 3 deviations) from the employee with this
    // personal number, moving between the rows' personal numbers in grid
    // order; answers the personal number the editor ended on (0 none).
    std::function<std::int32_t(tableview::TExtTableIndexFilter* data, std::int32_t personal_number, int kind,
                               const std::vector<std::string>& row_numbers)>
        MonthlyData;
    TOnEmployee WorkSchedule, RenumberDepartment, RestoreDepartment, CancelDepartment, MasterDataBeforeComputation,
        RestoreEmployment, CancelOrRestoreEmployee, GrossWageCalculation;
    std::function<void(tableview::TExtTableIndexFilter* data, std::int32_t employee_id)> PersonnelData;
    TOnEmployees PersonnelTemplates, DeleteArchivedEmployees;
    // The reports of one employee by the action code: 113 the payroll
    // ledger, 116 the wage items, 117 and 118 the payslip on the form and
    // on plain paper.
    std::function<void(const master::Type_Kmen_obj& employee, int code)> EmployeeReport;
    // The viewer of an employee's documents: folder, user text, name and
    // the ID text.
    std::function<void(const std::string& folder, const std::string& user_text, const std::string& name,
                       const std::string& id_text)>
        ShowDocuments;
    // The export for the outside payroll application over the IDs.
    TOnEmployees ExportEmployees;
  };
  // Those of the current company's context.
  static TOperations& Operations();

  // The frame's operations on the current row (or the marked rows). An
  // exception of the operation is shown as "Chyba aplikace - " and its
  // text; the list stays open.
  void OpenMonthlyData(int kind);
  void RunOnCurrentEmployee(const TOperations::TOnEmployee& operation, int refresh);
  void RunOnMarkedEmployees(const TOperations::TOnEmployees& operation, bool close_after);
  void OpenPersonnelData();
  // "Dokumenty zam.": the employee's folder below the company's documents
  // folder (parameter P329), made when missing, in the documents viewer.
  void OpenEmployeeDocuments();
  // "Filtru": a new text of the hidden-employee filter, parsed at once and
  // the grid reloaded; an unchanged text changes nothing.
  void ApplyFilterText(const std::string& text);

  // Action guard: actions run only while it is on.
  bool ActionGuard = false;

  // The employees' shared notes, loaded by the opening of the current list
  // when the note file exists (none in the archive and the induction list).
  std::unique_ptr<TEmployeeNotes> Notes;
  // The instructions of the last computation, loaded by the opening of the
  // current list when its protocol holds any.
  std::unique_ptr<TEmployeeInstructions> Instructions;
  // Gives every row its key for the note and the instructions: the
  // personal number of an employee with instructions (the row marked 1 for
  // an error, 2 otherwise), "-" and the personal number for the others.
  void MarkInstructionRows();
  void GetRowMessage(int grid_col, int grid_row, std::string& text) override;
  // "Vymazat text": deletes the current employee's instructions from the
  // protocol and its file.
  void ClearEmployeeInstructions();
  // "Zobrazit pouze řádky s instrukcemi": only the rows of employees with
  // instructions, then the rows marked again.
  void ApplyInstructionsOnly(bool on);
  [[nodiscard]] bool InstructionsOnly() const { return instructions_only_; }
  // The status bar's box: only the rows whose personal number the form
  // keeps checked.
  void ApplyCheckedRowsOnly(bool on);
  // The note of the row whose key the form passes in `text`.
  void GetRowNote(int grid_col, int grid_row, std::string& text) override;

  void ExecuteAction(int code) override;
  void GetCellText(int row, int col, std::string& text) override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;

 private:
  void HideRowIfFiltered(int row, master::Type_Kmen_obj& record);
  // Runs an operation of the frame, showing its exception.
  void Guarded(const std::function<void()>& call);
  // The current row's employee ID or personal number (0 without a row).
  [[nodiscard]] std::int32_t CurrentRowValue(const char* column);
  void RefreshCurrentRow();

  int mode_;
  bool own_data_;
  bool instructions_only_ = false;
  bool checked_only_ = false;
  bool filter_parsed_ = false;
  bool hide_filter_active_ = false;
  std::string hidden_filter_text_;
  THiddenEmployeeFilter filter_;
};

// The operations of the screens the list opens itself: the monthly items
// (forms 43-46) and the work schedule (form 40) through the table
// dispatcher, and the net-to-gross dialog. Each refuses a personnel clerk
// and an employee it may not touch with the refusal's message.
void InstallEmployeeScreenOperations();

// The table dispatcher opens every list through OpenEmployeeListFull
// (read-only, no parameter text, no table view):
//   1007 "W7T"   mode -1
//   1008 "W8T"   frame, mode -9
//   1087 "W87T"  extra columns, mode -9
//   1141 "W141T" frame, mode -14 (archive)
//   1183 "W183T" frame, mode -666 (induction list)
void OpenEmployeeListFull(const std::string& form_key, bool read_only, const std::string& parameter_text,
                          bool extra_columns, bool frame, tableview::TExtTableIndexFilter* table_view,
                          core::TObject* selection, int mode);
// Frees the form, the screen and, in modes -14 and -666, the list's own
// table view; answers the reopen flag (false without a screen).
bool CloseEmployeeList();
// The action code with which the user left the list (0 none); the selected
// employees are in tableview::SelectedEmployees().list.
[[nodiscard]] int GetEmployeeListResult();
// The list being shown, for the callers that drive it.
[[nodiscard]] TabAkKmUdKovraRoluj* EmployeeListScreen();

}  // namespace pel::codelists
