#pragma once
// One personnel code list in a grid of number and text (table forms 50-53,
// 63, 64, 68 and 224), editable, or in pick mode read-only with the marked
// rows' numbers handed back (report 155's course choice). The list comes
// from the caller's code-list holder, which keeps it after the screen is
// gone, or is the caller's own list.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tableview/forms/WU_Roluj.h"

namespace pel::payrolldata {
class TExtObjectListCis;
}

namespace pel::editors::personnel::history {

class TPersonnelCodeLists;

inline constexpr int kCodeListHelpContext = 20231;
inline constexpr int kCodeListMaxRows = 30000;
// The mode of a pick: read-only, the marked rows are the answer.
inline constexpr int kCodeListPickMode = 4;

class TcnKovraRoluj : public tableview::TKovraRol {
 public:
  // The list of `number` from `lists`, or `given` when set; throws (the load
  // message follows) when there is none.
  TcnKovraRoluj(tableview::TExtTableIndexFilter* data, TPersonnelCodeLists* lists,
                payrolldata::TExtObjectListCis* given, int number, const std::string& table_code, int mode);
  ~TcnKovraRoluj() override;

  [[nodiscard]] const std::string& Title() const { return title_; }
  [[nodiscard]] bool PickMode() const { return pick_; }
  [[nodiscard]] int Number() const { return number_; }
  [[nodiscard]] payrolldata::TExtObjectListCis& List() const { return *list_; }
  void DeclareColumns();

  void ExecuteAction(int code) override;
  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;

 private:
  payrolldata::TExtObjectListCis* list_ = nullptr;
  int number_;
  bool pick_;
  // Set when the screen took the list from a holder (the archive is
  // refreshed at its close).
  bool own_list_ = false;
  std::string title_;
};

// Builds the screen and shows it modally (read-only in pick mode); a number
// without a list or a list that cannot be read shows the load message and
// no form. The caller closes it and opens it again while the close answers
// true.
void ShowPersonnelCodeList(const std::string& table_code, bool read_only, const std::string& text, int number,
                           TPersonnelCodeLists& lists, tableview::TExtTableIndexFilter* view, int mode);
// The same over the caller's own list of that number.
void ShowPersonnelCodeListOf(const std::string& table_code, bool read_only, const std::string& text, int number,
                             payrolldata::TExtObjectListCis& list, tableview::TExtTableIndexFilter* view, int mode);
bool ClosePersonnelCodeList();
[[nodiscard]] TcnKovraRoluj* PersonnelCodeListScreen();

// The numbers chosen in the last pick (the current row's by the confirm
// action, then the marked rows').
[[nodiscard]] std::vector<std::int32_t>& SelectionCodes();

// The pick of codes from a list the caller holds ("W25T", read-only, mode
// 4): the numbers of the marked rows (the current row when none is marked),
// without the "--" entry; false when the user left without confirming or
// the list could not be shown.
bool PickPersonnelCodes(payrolldata::TExtObjectListCis& list, int number, std::vector<int>& codes);

// Registers the table forms of the code lists with the table dispatcher;
// each opening reads its list anew.
void RegisterPersonnelCodeListForms();

}  // namespace pel::editors::personnel::history
