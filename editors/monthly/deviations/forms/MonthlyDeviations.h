#pragma once
// The time deviations of all employees as documents of the month
// ("MZ_MESPO.DTA"): one row per deviation of one employee, every row checked
// against the employee's working month, the save refused while a cell
// carries its error flag, the rows written back in row order, and the
// transfer that posts them into the employees' monthly items.

#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/DeviationCodePicks.h"
#include "editors/monthly/deviations/engine/DeviationImport.h"
#include "editors/monthly/deviations/engine/DeviationRows.h"
#include "editors/monthly/deviations/engine/WorkingMonth.h"
#include "editors/monthly/deviations/forms/AttendanceImportMenu.h"
#include "tableview/engine/EmployeePicks.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::payrolldata {
class TObjectListPrevOdch;
}

namespace pel::mainwindow {
class TFrameDolni3S;
}

namespace pel::editors::deviations {

inline constexpr const char* kMonthlyDeviationsTitle = "Aktualizace souboru měsíčních položek - časové odchylky";
inline constexpr int kMonthlyDeviationsForm = 23;
inline constexpr int kMonthlyDeviationsHelpContext = 70021;

class TMespOdoklKovraRoluj : public tableview::TKovraRol {
 public:
  explicit TMespOdoklKovraRoluj(const tableview::TKovraRolArgs& args);
  ~TMespOdoklKovraRoluj() override;

  // With `lists` the employee columns offer the employees and the code
  // columns the deviation codes (the way the main menu opens the screen).
  void DeclareColumns(bool lists = false);
  [[nodiscard]] payrolldata::TExtObjectListMSO* Documents() const;
  // The grid's rows as the engine sees them (cell texts and error flags).
  [[nodiscard]] std::vector<TDeviationRow> GridRows();
  // The employee's month, built on first need.
  TPracovMes* MonthOf(std::int32_t personal_number);
  // Binds every employee's work schedule. False when the schedules cannot
  // be read or a fault names no employee: nobody's days can be checked.
  // An employee whose own schedule cannot be bound (none, no hours in the
  // month) is refused alone: see RefusedEmployees.
  bool AttachSchedules();
  // The employees whose deviations cannot be checked, by personal number,
  // with the name each is shown by ("12 Dvořák Petr").
  [[nodiscard]] const std::map<std::int32_t, std::string>& RefusedEmployees() const { return refused_; }

  bool NotifyOnRowChangeOnly() override { return true; }
  void GetCellText(int row, int col, std::string& text) override;
  void FormatCellText(const std::string& ident, int format_code, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckLoadedCell(int col, int row, int mode, std::string& message, bool& accepted, const std::string& alias,
                       const std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  // The days the row may still take, for the DZ, DK and Den(Datum) cells.
  const ui::TStringList* GetPickList(const ui::TStringList* cell_list, const tableview::TRolTexts& row_texts,
                                     std::string& message, int grid_row, const std::string& alias,
                                     const tableview::TRolTexts& col_texts) override;
  bool TransferData() override;
  // A refused employee's rows are kept from removal as from editing.
  bool CanRemoveRow(int grid_row, std::string& message) override;
  // The month panel follows the employee of the selected row.
  void RowSelected(core::TObject* detail, const tableview::TRolTexts& row_texts, int zero, int grid_col,
                   int grid_row) override;
  // The employee's working month, rechecked against the grid's rows, shown
  // in the lower frame; null without a frame or without a month (personal
  // number 0 hides the month part).
  TPracovMes* RefreshMonthPanel(std::int32_t personal_number, int row);
  TPracovMes* FillMonthPanel(mainwindow::TFrameDolni3S* panel, std::int32_t personal_number, int row);
  // Before an hours cell is edited the panel shows the row's employee.
  bool PrepareCellEdit(const tableview::TRolTexts& row_texts, const tableview::TRolTexts& col_texts, int grid_row,
                       const std::string& alias) override;
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;
  // The lower frame's switch "Nabízet i ukončené": checked, the employee
  // lists offer ended and cancelled employments too.
  void OfferEndedEmployeesChanged(bool offer_ended);
  // Ties the switch of the lower frame, when the form has one, to the lists.
  void BindOfferEndedSwitch();

  // The attendance import: a foreign code through the conversion table
  // (read once), and the rows read completed and put in place of the
  // grid's rows; false (the grid as it was) for a file that lacks the
  // identifiers the screen needs.
  std::string ConvertImportedCode(std::string_view code);
  bool ImportDeviations(TImportGrid grid, std::vector<TImportLine>& lines);

 private:
  [[nodiscard]] ::pel::master::Type_Kmen_obj* Employee(std::int32_t personal_number) const;
  // Draws the employee's month as it was last rechecked.
  void ShowMonthPanel(std::int32_t personal_number);
  // Rechecks the employee's rows (with `text` in place of the cell being
  // edited) and puts the flags and messages on the grid's cells; answers
  // the message the edited cell gets, empty when it passes.
  std::string Recheck(std::int32_t personal_number, int grid_col, int grid_row, const std::string& text);
  int GridColumn(int column);

  int year_ = 0, month_ = 0, days_ = 0;
  bool schedules_attached_ = false;
  std::map<std::int32_t, std::string> refused_;
  std::unique_ptr<TSezPracovMes> months_;
  ui::TStringList day_list_;
  std::set<ui::TStringList> code_lists_;  // the value lists the row set-ups hand to the grid
  int working_days_ = 0;
  std::map<std::int32_t, std::unique_ptr<TWorkingMonthMaster>> masters_;
  std::unique_ptr<payrolldata::TObjectListPrevOdch> conversion_;
  tableview::TEmployeePicks picks_;
  std::vector<std::string> employee_group_;
  TDeviationCodePicks code_picks_;
};

// The monthly deviations form's menu "Import docházky": the attendance file
// of the day proposed, its codes through the screen's conversion table.
class TAttendanceImportMenu : public TImportFileMenu {
 public:
  TAttendanceImportMenu(tableview::THrprik* form, TMespOdoklKovraRoluj* screen);
  bool ImportAttendanceFile() { return ImportFile(); }
};

void OpenMonthlyDeviations(const std::string& form_key, bool read_only, const std::string& parameter_text,
                           tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseMonthlyDeviations();
[[nodiscard]] TMespOdoklKovraRoluj* MonthlyDeviationsScreen();
// Table forms 23 ("W24T", all employees, with its import menu), 45 ("W46T",
// one employee) and 206 ("W207T", the deviation-code converter of the
// import) of the dispatcher.
void RegisterDeviationTableForms();

}  // namespace pel::editors::deviations
