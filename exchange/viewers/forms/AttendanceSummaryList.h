#pragma once
// The read-only list screen of the attendance and production summary file
// of the month ("MU_souhrn_RRRRMM_Mzdy.dbf" in the period's data folder):
// one row per record of work kind 1, nine columns of the file and, over the
// production import's rows, the three values the import assigned. Nothing
// on it can be edited or saved, and it exports nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tableview/forms/WU_Roluj.h"

namespace pel::payrolldata {
class TExtObjectListIferDbf;
}

namespace pel::exchange::viewers {

inline constexpr int kDbfSummaryTableForm = 163;
inline constexpr const char* kDbfSummaryCaption = "Importní soubor Dbf - Ifer";

// "MU_souhrn_" + year (four digits) + month (two digits) + "_Mzdy.dbf".
[[nodiscard]] std::string DbfSummaryFileName(int year, int month);

class TIferDbfKovraRoluj : public tableview::TKovraRol {
 public:
  // Without given rows the screen reads the period's summary file itself
  // (a missing or unreadable file leaves it without rows); given rows (the
  // production import's) are shown as they are and never freed here.
  TIferDbfKovraRoluj(tableview::TExtTableIndexFilter* data, payrolldata::TExtObjectListIferDbf* given_rows);
  ~TIferDbfKovraRoluj() override;

  // The nine columns, and the import's three when the rows were given.
  void DeclareColumns();
  [[nodiscard]] bool RowsGiven() const { return given_; }
  [[nodiscard]] payrolldata::TExtObjectListIferDbf& Rows() { return *rows_; }

  void GetCellText(int row, int col, std::string& text) override;
  void ExecuteAction(int code) override;
  tableview::TExtTableIndexFilter* GetExportData(int choice) override;
  // Hands the table form it is given on to the dispatcher unchanged.
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;

 private:
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view_;
  std::unique_ptr<payrolldata::TExtObjectListIferDbf> own_rows_;
  payrolldata::TExtObjectListIferDbf* rows_ = nullptr;
  bool given_ = false;
};

// Builds and shows the screen modally over the caller's data object and
// rows, or its own; the dispatcher calls the pair again while the close
// answers true.
void OpenDbfSummaryTable(const std::string& table_code, bool read_only, const std::string& param_text,
                         tableview::TExtTableIndexFilter* data, payrolldata::TExtObjectListIferDbf* given_rows,
                         std::vector<std::string>* selection, int mode);
// Frees the screen; answers its closed flag (false without a screen).
bool CloseDbfSummaryTable();
// The screen while it is shown, or null.
[[nodiscard]] TIferDbfKovraRoluj* DbfSummaryScreen();
// The opener of table form 163: after the period's file was transferred
// into the payroll, over the transfer's rows with what it assigned to them.
void RegisterDbfSummaryTableForm();

}  // namespace pel::exchange::viewers
