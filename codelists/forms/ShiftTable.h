#pragma once
// The table of working shifts (TSmenyZam.TAB in the year's global table
// folder, shared by every company): identifier, start and end, two breaks,
// abbreviation and information typed; total length, length without breaks
// and the day/night mark derived by the screen for every row.

#include <memory>
#include <string>

#include "payrolldata/pattern/list_edit_watch.h"
#include "core/app/app_helpers.h"
#include "payrolldata/schedules/Shifts.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::codelists {

inline constexpr const char* kShiftTableTitle = "Tabulka směn zaměstnanců";
inline constexpr int kShiftTableMaxRows = 100;
inline constexpr int kShiftTableHelpContext = 30033;

// The data object of the screen; it carries the shift list the opener loads.
class TSmenyZamTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  std::unique_ptr<payrolldata::TExtObjectListSmenyZam> Shifts;
};

class TSmenyZamKovraRoluj : public tableview::TKovraRol {
 public:
  explicit TSmenyZamKovraRoluj(tableview::TExtTableIndexFilter* data, payrolldata::TExtObjectListSmenyZam* shifts);
  ~TSmenyZamKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] const core::TParamFramu* InfoFrame();
  [[nodiscard]] payrolldata::TExtObjectListSmenyZam& Shifts() { return *shifts_; }
  [[nodiscard]] int ShiftRowCount() const { return shifts_->Count(); }

  // Recomputes the derived cells of the grid row and marks misplaced
  // breaks; `edited` is the column of the cell whose new text is `text`.
  void CheckShiftRow(int grid_col, int grid_row, const std::string& edited, const std::string& text,
                     bool show_messages, std::string& message, bool& accepted);

  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckLoadedCell(int col, int row, int mode, std::string& message, bool& accepted, const std::string& alias,
                       const std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) override;

 private:
  payrolldata::TExtObjectListSmenyZam* shifts_;
  payrolldata::TListEditWatch watch_;
  std::unique_ptr<core::TParamFramu> frames_;
};

// Opens the table over the caller's data object or one of its own; a shift
// file that cannot be read warns and shows nothing.
void ShowShiftTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                    core::TObject* selection, tableview::TExtTableIndexFilter* data);
bool CloseShiftTable();
[[nodiscard]] TSmenyZamKovraRoluj* ShiftTableScreen();

}  // namespace pel::codelists
