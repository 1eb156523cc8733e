#pragma once
// The list screen of the foreigner notices of the month (table form 208),
// one screen per notice kind 1 to 4: one row per notice of the kind, built
// from the master data on the first opening of the month. A row opens the
// notice form (action 1); action 5 renews the whole file kind from the
// master data (both files deleted, the screen asks to be opened again).
// The XML export of the form's Export menu reads the chosen rows through
// GetExportData and the notice kind through GetExportOption.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/foreignnoticeforms/ForeignNoticeFormOpeners.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::reports::foreignnoticeforms {

inline constexpr int kForeignerNoticeListForm = 208;
inline constexpr int kForeignerNoticeGridMode = 35;
// The key column of every selection: the employee ID.
inline constexpr const char* kForeignerNoticeKey = "4";
inline constexpr const char* kNoChosenNotice = "Výběru neodpovídají žádné položky.";
inline constexpr const char* kNoticeWithoutEmployee =
    "K záznamu na disku o nástupu/ukončení jsme nenašli zaměstnance (je v archívu nebo změnil status cizince)";

// The warning of a screen that cannot be opened.
[[nodiscard]] std::string NoticeListLoadFailure(const std::string& title);

class TNastVystCizKovraRoluj : public tableview::TKovraRol {
 public:
  // Loads the employees of the kind, builds the notice file when the month
  // has none and reads the notices; throws tableview::TOpeningDeclined after
  // its own warning when that fails.
  TNastVystCizKovraRoluj(tableview::TExtTableIndexFilter* filter, int notice_kind);
  ~TNastVystCizKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] const std::string& Title() const { return title_; }
  [[nodiscard]] int NoticeKind() const { return notice_kind_; }
  [[nodiscard]] int FileKind() const { return file_kind_; }
  // Whether this opening built the notice file.
  [[nodiscard]] bool JustBuilt() const { return just_built_; }
  [[nodiscard]] payrolldata::TExtObjectListNastVystCiz* Notices() const;
  [[nodiscard]] const std::vector<std::string>& Selections() const { return selections_; }

  void ExecuteAction(int code) override;
  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  // The view with the chosen notices (0 all, 1 marked, 2 current row, 3
  // checked); for 1 to 3 a new index list of the notice list made current,
  // which the caller lets go again (FreeChosenNotices). nullptr after the
  // warning when no notice is chosen.
  tableview::TExtTableIndexFilter* GetExportData(int choice) override;
  [[nodiscard]] int GetExportOption() override { return notice_kind_; }
  void FreeChosenNotices();
  // The IDs of the last selection.
  [[nodiscard]] const std::vector<std::int32_t>& LastSelection() const { return selection_; }

 private:
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view_;
  int notice_kind_;
  int file_kind_;
  bool just_built_ = false;
  std::string title_;
  std::vector<std::string> selections_;
  std::vector<std::int32_t> selection_;
  bool chosen_made_ = false;
  int before_chosen_ = -1;
};

// Builds and shows the screen modally.
void OpenForeignerNoticeList(const std::string& table_code, bool read_only, const std::string& parameter,
                             int notice_kind, tableview::TExtTableIndexFilter* filter,
                             std::vector<std::string>* selection, int grid_mode);
// Frees the screen; true when it asked to be opened again.
bool CloseForeignerNoticeList();
// The notices of the notice list's current index list.
[[nodiscard]] int ForeignerNoticeRowCount();
// The open screen, else nullptr.
[[nodiscard]] TNastVystCizKovraRoluj* ForeignerNoticeListScreen();

// Registers form 208 with the table dispatcher; the notice kind comes with
// the call's mode (its variant when the mode is none of 1 to 4).
void RegisterForeignerNoticeList();

}  // namespace pel::reports::foreignnoticeforms
