#pragma once
// The list screen of the pension insurance record sheets (table form 36,
// "Aktualizace evidenčních listů"): one row per half sheet of the period's
// sheet file, from which the user opens a half in the sheet editor, cancels
// or restores sheets and hands the chosen ones to the "Export" menu. Rows
// and halves meet by the sheet key personal number x 10 + sheet order; the
// two halves of one file record are cancelled and restored together.
//
// A change is written as the edited copy LZ_ELDPA.DTA in one atomic
// replace: a failed write leaves the file as it was, puts the marks in
// memory back and says so.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "filings/eldp/forms/EldpEditedSheets.h"
#include "filings/eldp/forms/EldpFormOpeners.h"
#include "tableview/forms/ChosenRows.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::master {
class TExtObjectListKmen;
}
namespace pel::payrolldata {
class TExtObjectListEvList;
}  // namespace pel::payrolldata

namespace pel::filings::eldpforms {

inline constexpr int kEldpListForm = 36;
// The mode of the table dispatcher that asks for the e-mail list.
inline constexpr int kEldpMailListMode = 23;
// The forms that build the sheets before the print and the e-mail list.
inline constexpr int kEldpPrintBuildForm = 118;
inline constexpr int kEldpMailBuildForm = 183;
inline constexpr const char* kEldpPrintListTitle = "Aktualizace evidenčních listů";
inline constexpr const char* kEldpLoadError =
    "Chyba při načítání dat do formuláře: Výběr evidenčního listu\r- formulář nebude spuštěn";
inline constexpr const char* kEldpNoChosenSheets = "Výběru neodpovídají žádné položky.";
inline constexpr const char* kEldpUnused = "Nepoužito.";
inline constexpr const char* kEldpNothingToPrint = "Výběru neodpovídají žádné položky ( řádky ) !!!";
inline constexpr const char* kEldpPrintCopyBox = "Tisk včetně kopie na stejné stránce";
inline constexpr const char* kEldpPrintNote =
    "Pozn: do výběru budou zahrnuty i neoznačené\r           listy navazující na vybraný evid. list";
inline constexpr const char* kEldpCancelledText = "ZRUŠ";
inline constexpr const char* kEldpBusyText = "S daty se již pracuje nebo jiná chyba";

// The subsets of the export menu's XML choices.
enum TEldpSubset : int { kAllSheets = 0, kMarkedSheets, kCancelledSheets, kActiveSheets, kCurrentSheet, kCheckedSheets };

class TEldpVKovraRoluj : public tableview::TKovraRol {
 public:
  // Reads the employees and every sheet of the period (the edited copy
  // when there is one), sorted by sheet key; throws std::runtime_error when
  // either cannot be read.
  explicit TEldpVKovraRoluj(tableview::TExtTableIndexFilter* data);
  ~TEldpVKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] payrolldata::TExtObjectListEvList& Sheets() { return *sheets_; }

  void GetCellText(int row, int col, std::string& text) override;
  // 1 the sheet editor of the current half, 2 the print of the sheets of a
  // choice (with "Tisk včetně kopie na stejné stránce"), 3 cancel or
  // restore the current sheet, 4 the marked sheets (the first marked row
  // decides), 5 a warning; nothing on an empty grid.
  void ExecuteAction(int code) override;
  [[nodiscard]] int FindRowById(int) override { return -1; }
  // The view with the sheet list's current index list set to the halves
  // of the subset in the grid's order (TEldpSubset); nullptr after the
  // warning when the subset is empty.
  tableview::TExtTableIndexFilter* GetExportData(int subset) override;
  // The sheet list of the subset (as GetExportData) for the export menu.
  [[nodiscard]] payrolldata::TExtObjectListEvList* ExportSheets(int subset);
  // After the export: the chosen index list is dropped again.
  bool Reactivate() override;
  // The lower frame's switch: on shows only the rows of the employees whose
  // row is checked (the form's check marks, by personal number).
  void CheckedOnlyClick(bool on);
  [[nodiscard]] bool CheckedOnly() const { return checked_only_; }

 private:
  // The sheet keys of the subset's rows, in grid order.
  [[nodiscard]] std::vector<std::int32_t> SubsetKeys(int subset);
  // The sheet key of a grid row; 0 for a row without one.
  [[nodiscard]] std::int32_t RowKey(int grid_row);
  // The keys of the grid rows `take` accepts, in grid order, with their rows.
  [[nodiscard]] std::vector<std::int32_t> RowKeys(const std::function<bool(int grid_row)>& take,
                                                  std::vector<int>* rows = nullptr);
  // The grid rows that show the key.
  [[nodiscard]] std::vector<int> RowsOfKey(std::int32_t key);
  // Sets (1), clears (0) or toggles (2) the cancel mark of the sheets of
  // the keys and both their halves and writes the edited copy; false (the
  // marks in memory as before) when the file is held or cannot be written.
  bool ChangeCancelMarks(const std::vector<std::int32_t>& keys, int value);
  void ShowCancelMarks(const std::vector<std::int32_t>& keys);
  [[nodiscard]] int GridColumn(const char* ident) { return ColumnIndexByName(ident) + 1; }

  std::unique_ptr<tableview::TExtTableIndexFilter> own_view_;
  std::unique_ptr<master::TExtObjectListKmen> employees_;
  std::unique_ptr<payrolldata::TExtObjectListEvList> sheets_;
  tableview::TChosenIndexList chosen_;
  bool checked_only_ = false;
};

// Builds and shows the print list; the dispatcher calls the pair again
// while the close answers true. A list that cannot be loaded is not shown.
void ShowEldpPrintList(const std::string& table_code, bool read_only, const std::string& parameter,
                       tableview::TExtTableIndexFilter* filter, int mode);
bool CloseEldpPrintList();
// The open screen (tests), else nullptr.
[[nodiscard]] TEldpVKovraRoluj* EldpPrintListScreen();

// Registers table form 36 with the table dispatcher and the "Export" menu
// of the grid form.
void RegisterEldpLists();

}  // namespace pel::filings::eldpforms
