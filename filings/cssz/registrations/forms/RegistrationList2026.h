#pragma once
// The list screen of the employee registration notices of the 2026 layout
// (table form 219): one row per notice of one notice type, from which the
// user opens a notice's items, cancels or restores notices, gives them a new
// variable symbol and hands the chosen ones to the export menu. Rows and
// notices meet by the row key personal number x 100 + kind code (SP001,
// SP2MR; the kind code carries the 40 of a small-scope employment), so two
// notices of one employee and kind go together.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tableview/forms/ChosenRows.h"
#include "filings/cssz/registrations/forms/NoticeRowsScreen.h"
#include "tableview/forms/WU_Roluj.h"

class QWidget;

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}
namespace pel::payrolldata {
class TExtObjectListSocPO26;
class Type_SocPO26_obj;
}  // namespace pel::payrolldata

namespace pel::filings::registrations {

inline constexpr int kRegistrationListForm = 219;
// The form that builds the notices of a kind before the list opens.
inline constexpr int kRegistrationBuildForm = 218;
inline constexpr const char* kNoRegistrationNotices = "Pro registraci nejsou žádné vyhovující položky";
inline constexpr const char* kNoChosenNotices = "Výběru neodpovídají žádné položky.";
inline constexpr const char* kPrintNotAvailable =
    "Tisk zatím není k dispozici, lze tisknou jen samostatně uvnitř editačního formuláře.";

// The screen's title for a notice type (1-15; others the general title).
[[nodiscard]] std::string RegistrationListTitle(int type);

class TSocPOKovraRoluj : public TNoticeRowsScreen {
 public:
  // Reads the employees and the notice file of the type; throws as the file
  // layer does when either cannot be read.
  TSocPOKovraRoluj(tableview::TExtTableIndexFilter* data, int type);
  ~TSocPOKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] payrolldata::TExtObjectListSocPO26& Notices() { return *notices_; }
  [[nodiscard]] int Type() const { return type_; }
  [[nodiscard]] const std::string& Title() const { return title_; }

  void GetCellText(int row, int col, std::string& text) override;
  void ExecuteAction(int code) override;
  [[nodiscard]] int FindRowById(int id) override;
  // The view with the notice list's current index list set to the notices
  // of the chosen rows in the rows' order (0 all, 1 marked, 2 current row,
  // 3 and 5 checked); nullptr after a warning when no row is chosen, and
  // for any other scope. The exports give the previous index list back.
  tableview::TExtTableIndexFilter* GetExportData(int scope) override;
  [[nodiscard]] int GetExportOption() override { return type_; }

 private:
  void ToggleCurrentRow();
  std::unique_ptr<master::TExtObjectListKmen> employees_;
  std::unordered_map<std::int32_t, master::Type_Kmen_obj*> employee_by_id_;  // the first of an ID
  std::unique_ptr<payrolldata::TExtObjectListSocPO26> notices_;
  int type_ = 0;
  std::string title_;
  // The scope names of the print and export choices.
  std::vector<std::string> scopes_;
  tableview::TChosenIndexList chosen_;
};

// Opens the editor on the notice of the row key (personal number x 100 +
// kind code): by number and kind code (a small-scope notice's key carries
// the 40), else by number and kind, else by number alone. Answers the
// notice, or nullptr (and no window) when none matches.
payrolldata::Type_SocPO26_obj* OpenRegistrationItemEditor(TSocPOKovraRoluj& screen, std::int64_t row_key);

// Builds and shows the screen; the dispatcher calls the pair again while
// the close answers true.
void ShowRegistrationNoticeList(const std::string& table_code, bool read_only, const std::string& parameter, int type,
                                tableview::TExtTableIndexFilter* filter, int mode);
bool CloseRegistrationNoticeList();
// The open screen (tests), else nullptr.
[[nodiscard]] TSocPOKovraRoluj* RegistrationNoticeListScreen();

// Registers form 219 with the table dispatcher.
void RegisterRegistrationNoticeList();

}  // namespace pel::filings::registrations
