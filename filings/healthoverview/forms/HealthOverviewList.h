#pragma once
// The month's payment overview to the health insurers as an editable list
// (table forms 88, and 91 which computes the overview first): one grid row
// per record of MZ_PPPoj.DTA, the due and correction dates checked, the
// rows written back over the records on saving, and the overview forms of
// the chosen insurers printed in the insurers' order.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/app_helpers.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "tableview/forms/WU_Roluj.h"
#include "ui/grid/KovraGrid.h"

class QWidget;

namespace pel::payrolldata {
class TExtObjectListPrehledPlatPoj;
class Type_PrehledPlatPoj_obj;
}  // namespace pel::payrolldata

namespace pel::filings::healthoverview {

inline constexpr int kHealthOverviewForm = 88;
inline constexpr int kHealthOverviewRecomputeForm = 91;
inline constexpr int kHealthOverviewHelpContext = 30060;
inline constexpr const char* kHealthOverviewTitle =
    "Přehled plateb pojistného zaměstnavatele do zdravotních pojišťoven";
inline constexpr const char* kNothingSelectedText = "Výběru neodpovídají žádné položky ( řádky ) !!!";
inline constexpr const char* kBadDueDateText = "Chybně zadané datum splatnosti!!!";
inline constexpr const char* kBadCorrectionDateText = "Chybně zadané datum opravy!!!";
inline constexpr const char* kCorrectionNotLaterText =
    "Datum opravy musí být větší ( pozdější ) než datum splatnosti";

using TOverviewRecords = std::vector<payrolldata::Type_PrehledPlatPoj_obj*>;

// One insurer's overview form to print: the insurer code and the number of
// its form among the insurers other than VZP ČR (0 for VZP ČR, 1 to 6 for
// 201 ... 213).
struct TOverviewPrint {
  int insurer = 0;
  int number = 0;
  friend bool operator==(const TOverviewPrint&, const TOverviewPrint&) = default;
};

// What a date cell holds: nothing wrong, or the message of its fault.
// `due` is the row's due date text (for the correction date).
[[nodiscard]] std::string DueDateFault(const std::string& text);
[[nodiscard]] std::string CorrectionDateFault(const std::string& text, const std::string& due);

// Whether the list holds the record of the insurer (searched from the end);
// with remove, that record leaves the list.
bool TakeInsurerRecord(TOverviewRecords& list, int insurer, bool remove);
// The forms the records give, VZP ČR first and then 201 to 213; records of
// other insurers print nothing.
[[nodiscard]] std::vector<TOverviewPrint> OverviewPrintsOf(TOverviewRecords records);

class TPPPKovraRoluj : public tableview::TKovraRol {
 public:
  // Loads the overview of the processing period (computed first when the
  // file does not exist yet); throws when it cannot be read.
  TPPPKovraRoluj(tableview::TExtTableIndexFilter* data, int mode);
  ~TPPPKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] payrolldata::TExtObjectListPrehledPlatPoj& Overviews() { return *list_; }
  [[nodiscard]] bool HasPickLists() const { return pick_lists_; }
  [[nodiscard]] const std::vector<std::string>& PrintChoices() const { return print_choices_; }
  std::unique_ptr<core::TParamFramu> FrameSettings;

  // 0: every record in list order; 1: the records of the insurers of the
  // marked rows. Empty when nothing matches.
  [[nodiscard]] TOverviewRecords SelectRecords(int choice);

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
  void CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) override;
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;

 private:
  [[nodiscard]] std::string Cell(const std::string& ident, int grid_row);

  payrolldata::TExtObjectListPrehledPlatPoj* list_ = nullptr;
  payrolldata::TListEditWatch watch_;
  int mode_;
  bool pick_lists_ = false;
  ui::TStringList codes_, short_names_, group_;
  std::vector<std::string> print_choices_;
};

// The print and the export menu the screen asks through its context
// (OverviewScreenLinks.h fills them in).
struct THealthOverviewOpeners {
  // The print of the chosen insurers' forms as one output; empty: nothing
  // is printed.
  std::function<void(QWidget* owner, const std::vector<TOverviewPrint>& forms, const TOverviewRecords& records)>
      print_overviews;
  // Adds the export menu to the shown screen's window; empty: none.
  std::function<void(TPPPKovraRoluj& screen)> build_export_menu;
  // Which records a print takes: 0 cancelled, 1 all, 2 the marked rows;
  // `marked` preselects the second. Empty: the selection dialog.
  std::function<int(bool marked)> choose_records;
};

// Builds and shows the screen; the dispatcher calls it again while the
// close answers true.
void ShowHealthPaymentOverviewList(const std::string& table_code, bool read_only, const std::string& parameter,
                                   tableview::TExtTableIndexFilter* filter, std::vector<std::string>* selection,
                                   int mode);
bool CloseHealthPaymentOverviewList();
[[nodiscard]] TPPPKovraRoluj* HealthPaymentOverviewScreen();
// The screen's rows: the overview records (0 without a screen).
[[nodiscard]] int PaymentOverviewRowCount();

}  // namespace pel::filings::healthoverview
