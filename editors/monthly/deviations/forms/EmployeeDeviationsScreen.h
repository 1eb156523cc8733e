#pragma once
// The time deviations of one employee edited in his monthly items directly:
// the grid is his deviation list, every edited cell rechecks his rows
// against a working month built from the grid alone (nothing is stored
// apart from the grid while the month is open), the save is refused while
// a cell carries its error flag and replaces exactly his deviation list.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/DeviationCodePicks.h"
#include "editors/monthly/deviations/engine/DeviationRows.h"
#include "editors/monthly/deviations/engine/WorkingMonth.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::editors::deviations {

inline constexpr const char* kEmployeeDeviationsTitle = "Aktualizace souboru měsíčních položek - časové odchylky";
inline constexpr int kEmployeeDeviationsForm = 45;

class TMespOdoklKmKovraRoluj : public tableview::TKovraRol {
 public:
  TMespOdoklKmKovraRoluj(const tableview::TKovraRolArgs& args, bool read_only, std::vector<std::string> navigation);
  ~TMespOdoklKmKovraRoluj() override;

  // With `lists` (a negative mode, as the employee list opens the screen)
  // the code columns offer the deviation codes and their abbreviations.
  void DeclareColumns(bool lists = false);
  // Makes the employee the shown one (-1: the first handed over); false
  // when he is already shown or cannot be read.
  bool SelectEmployee(std::int32_t personal_number);
  // The form follows the shown employee's access and caption.
  void ApplyAccess();
  // The previous and next buttons (more than one employee handed over) and
  // the banner of an ended employment above the grid; the buttons step
  // through the grid form, which asks about pending changes first.
  void AddStepBar();
  [[nodiscard]] std::int32_t PersonalNumber() const { return personal_number_; }
  [[nodiscard]] bool Editable() const { return editable_; }
  [[nodiscard]] bool EndedEmployment() const { return ended_; }
  [[nodiscard]] const std::string& CaptionText() const { return caption_; }
  [[nodiscard]] std::vector<TDeviationRow> GridRows();

  bool NotifyOnRowChangeOnly() override { return true; }
  void GetCellText(int row, int col, std::string& text) override;
  void FormatCellText(const std::string& ident, int format_code, std::string& text) override;
  bool SaveChanges() override;
  // The employee's record lock is taken when he is shown and held while
  // he is: editing is open only under it.
  bool LockData() override { return !lock_refused_; }
  bool UnlockData() override { return true; }
  [[nodiscard]] bool HoldsRecordLock() const { return hold_.Holds(); }
  [[nodiscard]] bool LockRefused() const { return lock_refused_; }
  bool TransferData() override { return true; }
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
  // The month panel below the grid shows his working month: rechecked
  // from the grid while the month is open, his posted deviations after the
  // computation. Null without a lower frame or a month.
  void RowSelected(core::TObject* detail, const tableview::TRolTexts& row_texts, int zero, int grid_col,
                   int grid_row) override;
  bool PrepareCellEdit(const tableview::TRolTexts& row_texts, const tableview::TRolTexts& col_texts, int grid_row,
                       const std::string& alias) override;
  TPracovMes* RefreshMonthPanel(int row);
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;

 private:
  // The month the panel shows (rechecked from the grid while it is open).
  TPracovMes* PanelMonth(int row);
  void ShowMonthPanel();
  [[nodiscard]] payrolldata::TExtObjectListMSO* DeviationList() const;
  std::string Recheck(int grid_col, int grid_row, const std::string& text);
  int GridColumn(int column);
  // False when no other employee could be shown.
  bool Step(int direction);

  bool read_only_ = false, editable_ = false, ended_ = false, input_state_ = true, lock_refused_ = false;
  payrolldata::TMonthlyItemsHold hold_;
  // Opened by a list that holds the first employee's record: each step
  // moves that hold to the employee shown.
  bool follows_list_hold_ = false;
  int year_ = 0, month_ = 0, days_ = 0;
  std::int32_t personal_number_ = -1;
  std::string caption_;
  std::vector<std::string> navigation_;
  ::pel::master::Type_Kmen_obj* employee_ = nullptr;
  std::unique_ptr<TWorkingMonthMaster> master_;
  std::unique_ptr<TPracovMes> working_month_;
  std::vector<TDeviationEntry> stored_;  // after the computation: his posted deviations
  ui::TStringList day_list_;
  std::set<ui::TStringList> code_lists_;  // the value lists the row set-ups hand to the grid
  int working_days_ = 0;
  TDeviationCodePicks code_picks_;
};

void OpenEmployeeDeviations(const std::string& form_key, bool read_only, const std::string& form_text, int mode,
                            std::vector<std::string> selection, tableview::TExtTableIndexFilter* table_view);
bool CloseEmployeeDeviations();
[[nodiscard]] TMespOdoklKmKovraRoluj* EmployeeDeviationsScreen();

}  // namespace pel::editors::deviations
