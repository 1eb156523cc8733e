#pragma once
// The list screen of the older-layout registration notices (table form 37),
// the ones the ONZ filing writes: one row per notice of one builder kind,
// from which the user opens a notice in its form, cancels or restores
// notices, gives them a new variable symbol, prints them on the official
// form and hands the chosen ones to the export menu. Rows and notices meet
// by the row key personal number x 100 + kind code (SP001, SP2MR; the kind
// code carries the 40 of a small-scale employment).
//
// The class bears the name of the 2026 screen's; it lives in a namespace of
// its own.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "tableview/forms/ChosenRows.h"
#include "filings/cssz/registrations/forms/NoticeRowsScreen.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}
namespace pel::payrolldata {
class TExtObjectListSocPO;
class Type_SocPO_obj;
}  // namespace pel::payrolldata

namespace pel::filings::registrations::onzlist {

inline constexpr int kOnzListForm = 37;
// The table form that runs the ONZ builder before form 37 opens.
inline constexpr int kOnzBuildForm = 80;
inline constexpr const char* kNoOnzNotices = "Pro ONZ nejsou žádné vyhovující položky";
inline constexpr const char* kNoChosenRows = "Výběru neodpovídají žádné položky ( řádky ) !!!";

// The screen's title for a builder kind (1-9; others the general title).
[[nodiscard]] std::string OnzListTitle(int type);

class TSocPOKovraRoluj : public TNoticeRowsScreen {
 public:
  // Reads the employees and the notice file of the kind; throws when either
  // cannot be read.
  TSocPOKovraRoluj(tableview::TExtTableIndexFilter* data, int type);
  ~TSocPOKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] payrolldata::TExtObjectListSocPO& Notices() { return *notices_; }
  [[nodiscard]] int Type() const { return type_; }
  [[nodiscard]] const std::string& Title() const { return title_; }
  [[nodiscard]] const std::vector<std::string>& Scopes() const { return scopes_; }

  void GetCellText(int row, int col, std::string& text) override;
  void ExecuteAction(int code) override;
  [[nodiscard]] int FindRowById(int) override { return -1; }
  // The view with the notice list's current index list set to the notices
  // of the chosen rows in the rows' order: 0 all rows, 1 marked, 2 the
  // cancelled ones, 3 the not cancelled ones, 4 the current row, 5 the
  // checked rows. Nothing chosen: a warning and nullptr, except for 2 and 3,
  // which give an empty index list. Any other scope: nullptr.
  tableview::TExtTableIndexFilter* GetExportData(int scope) override;
  // The index list made for an export or print goes; the one before is
  // current again.
  void FreeChosenNotices() { chosen_.Free(); }

 private:
  void Print();
  void ToggleCurrentRow();
  std::unique_ptr<master::TExtObjectListKmen> employees_;
  std::unordered_map<std::int32_t, master::Type_Kmen_obj*> employee_by_number_;  // the first of a number
  std::unique_ptr<payrolldata::TExtObjectListSocPO> notices_;
  int type_ = 0;
  std::string title_;
  std::vector<std::string> scopes_;
  tableview::TChosenIndexList chosen_;
};

void ShowOnzNoticeList(const std::string& table_code, bool read_only, const std::string& parameter, int type,
                       tableview::TExtTableIndexFilter* filter, int mode);
bool CloseOnzNoticeList();
// The open screen, else nullptr.
[[nodiscard]] TSocPOKovraRoluj* OnzNoticeListScreen();

// Registers form 37 and the builder run before it with the table dispatcher.
void RegisterOnzNoticeList();

}  // namespace pel::filings::registrations::onzlist
