#pragma once
// The list screen of the processing year's health-insurer change notices
// (table form 39): one row per notice to review, complete, add or delete,
// and the source of the rows the export menu writes and the forms print.
// A display mode may hide the notices of other months (or of this one);
// the hidden ones are kept aside and written back with every save, so that
// no save of a partial view loses a notice.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payrolldata/accounting/insurer_change_notices.h"
#include "tableview/forms/WU_Roluj.h"
#include "ui/grid/KovraGrid.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::filings::healthnotices::forms {

inline constexpr int kHealthChangeListForm = 39;
// The form whose run builds the period's change notices before the list.
inline constexpr int kHealthChangeNoticeBuildForm = 112;
inline constexpr int kHealthChangeListHelpContext = 30050;
inline constexpr int kHealthChangeListMaxRows = 1700;
inline constexpr const char* kHealthChangeListTitle =
    "Hlášení změn zdravotních pojišťoven ( přihlášení / odhlášení )";
inline constexpr const char* kNoChosenChanges = "Výběru neodpovídají žádné položky ( řádky ) !!!";
inline constexpr const char* kNothingToPrint = "Nebyla vybrána žádná data pro tisk !!!";
inline constexpr const char* kIncompleteLoad =
    "Chyba načítání nebude možno je editovat ( kontaktujte firmu Kovra )";
inline constexpr const char* kBadChangeDate = "Chybné datum !!!";

// The window between two pay dates: from the pay day of the month before
// the processing month to the day before the pay day of the processing
// month, each pay day cut to its month's length. Ends as RRRRMMDD; both 0
// for a pay day outside 1-31 (the window then selects nothing).
struct TPayDateWindow {
  std::int32_t start = 0;
  std::int32_t end = 0;
  // The month numbers of the two ends, "1,2"; empty without a window.
  std::string default_months;
};
[[nodiscard]] TPayDateWindow PayDateWindow(int pay_day, int month, int year);
// The second item of the month sub-choice, naming the window or saying
// that no pay day is set.
[[nodiscard]] std::string PayDateChoiceText(const TPayDateWindow& window);

// The months typed for the month sub-choice: the items trimmed, padded with
// "0" to two characters (longer ones cut to two) and each 01-12. An empty
// answer (after trimming blanks and outer commas) is neither months nor a
// warning; a bad item gives the warning to show before asking again.
struct TMonthAnswer {
  std::vector<std::string> months;
  std::string warning;
};
[[nodiscard]] TMonthAnswer ParseMonthAnswer(const std::string& answer);

// 2: only the notices of the processing month; 3: only the others; any
// other: all. A parameter 0 of a company of variant 40 or 42 means 2.
[[nodiscard]] int EffectiveDisplayMode(int parameter, int variant_code);

class THzPnKovraRoluj : public tableview::TKovraRol {
 public:
  // Reads the notices of the processing year anew; throws as the file layer
  // does when they cannot be read (nothing is then shown or saved).
  THzPnKovraRoluj(tableview::TExtTableIndexFilter* data, int display_mode);
  ~THzPnKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] payrolldata::TExtObjectListHlaseniZmen& Notices() { return *list_; }
  // Every notice found its employee: only then may the list be edited.
  [[nodiscard]] bool Complete() const { return complete_; }
  [[nodiscard]] int DisplayMode() const { return display_mode_; }
  [[nodiscard]] const TPayDateWindow& Window() const { return window_; }
  [[nodiscard]] const std::vector<std::string>& PrintChoices() const { return print_choices_; }
  [[nodiscard]] const std::vector<std::string>& SubChoices() const { return sub_choices_; }
  [[nodiscard]] std::size_t SetAsideCount() const { return set_aside_.size(); }
  [[nodiscard]] bool HasPickLists() const { return pick_lists_; }
  // The frame settings the window was built with.
  std::unique_ptr<core::TParamFramu> FrameSettings;

  void ExecuteAction(int code) override;
  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;
  // The view with a new current index list of the chosen notices (0 the
  // view as it is, 1 marked rows, 2 the month or pay-date sub-choice, 4-7
  // insurer 211, 111, 209, the others), or nullptr. The list made is the
  // caller's to drop (DropChosenNotices).
  tableview::TExtTableIndexFilter* GetExportData(int choice) override;
  void DropChosenNotices();

 private:
  void BuildPickLists();
  [[nodiscard]] std::string Cell(const std::string& ident, int grid_row);
  [[nodiscard]] master::Type_Kmen_obj* EmployeeOfNumber(const std::string& text) const;
  [[nodiscard]] std::string InsurerShortName(int code) const;
  void SetCell(const std::string& ident, int grid_row, const std::string& text);
  int MakeChosen(const core::TItemFilter& filter);
  tableview::TExtTableIndexFilter* SubChoice();

  payrolldata::TExtObjectListHlaseniZmen* list_ = nullptr;
  int display_mode_ = 0;
  bool complete_ = false;
  bool pick_lists_ = false;
  TPayDateWindow window_;
  // Copies of the notices the display mode hides; saved with the shown ones.
  std::vector<payrolldata::TWVetaHlaseniZmen> set_aside_;
  std::vector<std::string> print_choices_, sub_choices_;
  // The index lists made for a selection, the last on top, and the one
  // current before the first.
  int chosen_made_ = 0;
  int before_chosen_ = -1;
  std::vector<master::Type_Kmen_obj*> employees_;
  std::vector<core::TObject*> insurers_;
  ui::TStringList numbers_, names_, birth_numbers_, insurer_codes_, insurer_names_, change_codes_, change_texts_;
  ui::TStringList employee_group_, insurer_group_, code_group_;
};

// Builds and shows the screen; the dispatcher calls it again while the
// close answers true.
void ShowHealthChangeList(const std::string& table_code, bool read_only, const std::string& parameter,
                          tableview::TExtTableIndexFilter* filter, int mode);
bool CloseHealthChangeList();
[[nodiscard]] THzPnKovraRoluj* HealthChangeListScreen();
[[nodiscard]] int HealthChangeRowCount();

// The period's change notices built from every employee's master record and
// his month's deviation entries, stored for the change list: the run of
// table form 112, true when the list is to be shown.
bool BuildPeriodHealthInsurerChangeNotices();

// Registers form 39 with the table dispatcher, and form 112's run before it.
void RegisterHealthChangeList();

}  // namespace pel::filings::healthnotices::forms
