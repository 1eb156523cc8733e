#pragma once
// The result screen of a user column view ("Výběrová tabulka"): one row per
// employee, one column per item and month (and the sum columns), every cell
// computed by the selection-table engine from the values the screen's data
// hands it. The column-view form makes its output through
// `SelectionOutputBuilder`, which loads the employees and their wage
// sheets into a table view and opens the screen over them.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "filings/jmhz/selection/SelectionTable.h"
#include "tableview/engine/ViewOutput.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::tableview {
class TSerchPolozkaObj;
}
namespace pel::master {
class TExtObjectListKmen;
}
namespace pel::payrolldata {
class TExtObjectListRZD;
class Type_VypRZD_obj;
}

namespace pel::printtemplates::rtf {
class SystemVariables;
}
namespace pel::printtemplates::values {
class ViewItemTexts;
}

namespace pel::filings::jmhzselection {

inline constexpr int kSelectionTableHelpContext = 60030;
inline constexpr int kSelectionTableRowLimit = 4000;
inline constexpr const char* kSelectionTableTitle = "Výběrová tabulka";

// The values of the employees of a table view: the master items of its
// employee list and of the master files of earlier months (read once per
// month, the employee found by his ID), the wage sheets loaded onto them
// (this year's and last year's), the company parameters, the bank payees of
// the view's bank order lists (loaded on first use), and the annual tax
// settlements with their refunds (read on first use), the numbered
// calendar values of the processing year (the year's calendar made on first
// use) and the texts of coded items from the fixed tables and the company's
// code lists (each list read on first use and kept).
class ViewSelectionData : public SelectionData {
 public:
  // A processing year of 0 is the company's.
  ViewSelectionData(tableview::TExtTableIndexFilter& view, int processing_month, int processing_year = 0);
  ~ViewSelectionData() override;
  [[nodiscard]] int EmployeeCount() const override;
  [[nodiscard]] std::string MasterItem(int row, const std::string& code) override;
  [[nodiscard]] std::optional<std::string> MasterItemInMonth(int row, const std::string& code, int month) override;
  [[nodiscard]] std::string WageListText(int row, char table, int item, int month) override;
  [[nodiscard]] std::string CompanyParameter(const std::string& code) override;
  [[nodiscard]] std::string CalendarValue(const std::string& code, int month) override;
  [[nodiscard]] std::string TaxRefundItem(int row, const std::string& code) override;
  [[nodiscard]] std::string AnnualSettlementItem(int row, const std::string& code) override;
  [[nodiscard]] std::string PersonalCodeListText(int list, const std::string& number) override;
  [[nodiscard]] std::string BankPayeeField(const std::string& payee_code, const std::string& field) override;
  [[nodiscard]] std::string CodeListText(const std::string& item_name, const std::string& value,
                                         bool abbreviation) override;

 private:
  // The master file of a month index (1-12 this year, -1..-12 last year's);
  // null when that month has none.
  master::TExtObjectListKmen* MonthSnapshot(int month);
  void LoadSettlements();

  [[nodiscard]] printtemplates::values::ViewItemTexts& Texts();

  tableview::TExtTableIndexFilter& view_;
  int processing_month_;
  int processing_year_;
  std::unique_ptr<printtemplates::rtf::SystemVariables> calendar_values_;
  std::unique_ptr<printtemplates::values::ViewItemTexts> texts_;
  std::map<int, std::unique_ptr<master::TExtObjectListKmen>> snapshots_;
  bool settlements_read_ = false;
  std::unique_ptr<payrolldata::TExtObjectListRZD> settlements_;
  std::vector<payrolldata::Type_VypRZD_obj> refunds_;
};

class TVyberTabKovraRoluj : public tableview::TKovraRol {
 public:
  TVyberTabKovraRoluj(tableview::TExtTableIndexFilter* view, std::vector<SelectionColumn> defs,
                      const SelectionTableRun& run, SelectionData& data, int processing_month, int processing_year);
  ~TVyberTabKovraRoluj() override;

  [[nodiscard]] SelectionTable& Engine() { return table_; }
  void DeclareColumns();

  void GetCellText(int row, int col, std::string& text) override;
  void FormatCellText(const std::string&, int, std::string&) override {}
  bool SaveChanges() override { return true; }
  bool LockData() override { return true; }
  bool UnlockData() override { return true; }
  void CheckEditedCell(int, int, bool, std::string&, bool& accepted, const std::string&, std::string&,
                       const tableview::TRolTexts&, const tableview::TRolTexts&) override {
    accepted = true;
  }
  core::TObject* GetPickListObject(int, int, const std::string&) override { return nullptr; }
  void PickObjectToCellText(core::TObject*, const std::string&, std::string& text) override { text.clear(); }

 private:
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view_;
  SelectionTable table_;
  bool removes_rows_ = false;
};

// Builds the screen over the data and shows it modally (nothing for no
// definitions); the screen stays until CloseSelectionTable.
void OpenSelectionTable(const std::string& screen_id, const std::string& caption_prefix,
                        std::vector<SelectionColumn> defs, const SelectionTableRun& run, SelectionData& data,
                        int processing_month, int processing_year, tableview::TExtTableIndexFilter* view = nullptr);
// The grid's sort setting into `sort` and the screen freed; the closed flag,
// false when no screen was open.
bool CloseSelectionTable(std::string& sort);
// The open screen (tests), else nullptr.
[[nodiscard]] TVyberTabKovraRoluj* SelectionTableScreen();

// A column of the column view as the screen's engine reads it, and the
// request's settings as its run.
[[nodiscard]] SelectionColumn SelectionColumnOf(const tableview::TSerchPolozkaObj& item);
[[nodiscard]] SelectionTableRun SelectionRunOf(const tableview::TViewOutputRequest& request);

// The wage-sheet months a run loads: last year's from..to (0 for none) and
// this year's (always at least one month, since the employee list comes
// with them; a month not asked for is never read from).
struct WageSheetMonths {
  int last_from = 0, last_to = 0;
  int this_from = 1, this_to = 1;
};
[[nodiscard]] WageSheetMonths WageSheetMonthsOf(const SelectionTableRun& run, int processing_month, bool period_in);

// The program's output table builder of the column-view form.
class SelectionOutputBuilder : public tableview::IViewOutputBuilder {
 public:
  void SetArchive(bool load_archive) override { archive_ = load_archive; }
  void SetEmployeeFilter(const tableview::TViewEmployeeFilter& filter) override { filter_ = filter; }
  void Build(const tableview::TViewOutputRequest& request) override;
  std::optional<std::string> Finish() override;

 private:
  bool archive_ = false;
  tableview::TViewEmployeeFilter filter_;
  std::unique_ptr<tableview::TExtTableIndexFilter> view_;
  std::unique_ptr<ViewSelectionData> data_;
};

}  // namespace pel::filings::jmhzselection
