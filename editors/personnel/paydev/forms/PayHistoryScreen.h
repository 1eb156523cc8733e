#pragma once
// The grid of one employee's pay and function history (table form 67,
// "W68T"): a row per record of the list the pay page hands over, saved by
// position into the same list and written to the employee's file.

#include <string>

#include "tableview/forms/WU_Roluj.h"
#include "ui/grid/KovraGrid.h"

class QWidget;

namespace pel::payrolldata {
class TExtObjectListMZVHist;
}

namespace pel::editors::personnel::paydev {

inline constexpr int kPayHistoryTableForm = 67;
inline constexpr const char* kPayHistoryTableCode = "W68T";

class THPriplKovraRoluj : public tableview::TKovraRol {
 public:
  // The list stays the caller's.
  THPriplKovraRoluj(tableview::TExtTableIndexFilter* data, payrolldata::TExtObjectListMZVHist& list);
  ~THPriplKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] payrolldata::TExtObjectListMZVHist& History() { return list_; }

  void GetCellText(int row, int col, std::string& text) override;
  void FormatCellText(const std::string& ident, int format_code, std::string& text) override;
  // Writes the grid over the list and the list to the file; false when
  // the file could not be written (the list said why).
  bool SaveChanges() override;
  bool LockData() override { return true; }
  bool UnlockData() override { return true; }
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  [[nodiscard]] int PreviousRowValueMode(const std::string& alias, std::string& text) override;
  void CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) override;

 private:
  payrolldata::TExtObjectListMZVHist& list_;
  ui::TStringList wage_systems_, grades_, classes_, scales_;
};

// The list the next opening of the screen edits (not owned); the page
// hands it over right before it opens form 67.
void HandPayHistoryToScreen(payrolldata::TExtObjectListMZVHist* list);

// Builds and shows the screen over the handed list; without one it says
// so and shows nothing.
void RunPayHistoryScreen(const std::string& table_code, bool read_only, const std::string& text, int unused,
                         tableview::TExtTableIndexFilter* view, QWidget* owner, int form_mode);
// Frees the screen; its reopen request.
bool ClosePayHistoryScreen();
// The open screen (tests), else nullptr.
[[nodiscard]] THPriplKovraRoluj* PayHistoryScreen();

// Registers form 67 with the table dispatcher.
void RegisterPayHistoryScreen();

}  // namespace pel::editors::personnel::paydev
