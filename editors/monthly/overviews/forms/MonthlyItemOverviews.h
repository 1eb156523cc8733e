#pragma once
// The read-only overviews of the month's items: one employee's wage items,
// deductions and deviations side by side ("W47T", `TMesPolKmKovraRoluj`),
// stepping through the marked employees; and the items of all employees
// with the chosen employee columns in front (`TMesPolAllKovraRoluj`), which
// the selection dialog opens with its choices. Neither saves anything.

#include <memory>
#include <string>
#include <vector>

#include "core/app/app_helpers.h"
#include "editors/monthly/overviews/engine/MonthlyItemChoices.h"
#include "editors/monthly/overviews/engine/MonthlyItemOverview.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::editors::overviews {

// What both overviews answer alike: nothing is saved, every value stands.
class TOverviewScreen : public tableview::TKovraRol {
 public:
  using TKovraRol::TKovraRol;
  // The window goes before the frame settings it reads.
  ~TOverviewScreen() override { FreeForm(); }
  bool LockData() override { return true; }
  bool UnlockData() override { return true; }
  bool SaveChanges() override { return true; }
  bool TransferData() override { return true; }
  void CheckEditedCell(int, int, bool, std::string&, bool& accepted, const std::string&, std::string&,
                       const tableview::TRolTexts&, const tableview::TRolTexts&) override {
    accepted = true;
  }
  void PickObjectToCellText(core::TObject*, const std::string&, std::string& text) override { text.clear(); }

  [[nodiscard]] const std::vector<TOverviewColumn>& OverviewColumns() const { return columns_; }
  [[nodiscard]] const std::vector<TOverviewLabel>& Labels() const { return labels_; }
  [[nodiscard]] const std::string& TitleText() const { return title_; }
  void DeclareColumns();
  // The settings of the standard frames (top, header labels over the
  // sections, the two amount totals below); the columns are declared.
  [[nodiscard]] const core::TParamFramu* FrameSettings(bool one_employee);
  // The totals frame shows the amount sums of the rows shown.
  void ShowTotals(const TOverviewTotals& totals);

 protected:
  // The text of an item column of the employee's row, the day cells the
  // deviation's code leaves empty included.
  [[nodiscard]] std::string ItemCell(const ::pel::master::Type_Kmen_obj& employee, int index, const std::string& key,
                                     TOverviewKind kind) const;

  std::vector<TOverviewColumn> columns_;
  std::vector<TOverviewLabel> labels_;
  std::string title_;
  std::unique_ptr<core::TParamFramu> frames_;
};

class TMesPolKmKovraRoluj : public TOverviewScreen {
 public:
  // Throws (after its warning) when no marked employee can be shown.
  explicit TMesPolKmKovraRoluj(tableview::TExtTableIndexFilter* data);

  void GetCellText(int row, int col, std::string& text) override;
  // The marked employee's number, or -1 for the first marked one; false
  // (the previous employee stays) when none is marked, he is shown already
  // or he cannot be found.
  bool SelectEmployee(int personal_number);
  // Steps through the employee order list; false at its end.
  bool StepEmployee(bool forward);
  // A click on the label of section 1 wage items, 2 deductions, 3
  // deviations: that editing screen (forms 43, 44, 45) for the shown
  // employee, then his items read again.
  void OpenSection(int kind);
  [[nodiscard]] bool HasPrevious() const { return has_previous_; }
  [[nodiscard]] bool HasNext() const { return has_next_; }
  [[nodiscard]] bool EndedEmployment() const { return ended_; }
  [[nodiscard]] int ShownPersonalNumber() const { return shown_; }
  [[nodiscard]] TOverviewTotals Totals() const;
  // The previous/next buttons and the banner "Ukončený pracovní poměr" on
  // the window, as the shown employee and the order list ask.
  void UpdateWindow();

 private:
  void UpdateNeighbours();
  void LoadItems(::pel::master::Type_Kmen_obj& employee);

  ::pel::master::Type_Kmen_obj* employee_ = nullptr;
  int shown_ = -1;
  bool ended_ = false;
  bool has_previous_ = false;
  bool has_next_ = false;
};

class TMesPolAllKovraRoluj : public TOverviewScreen {
 public:
  // data: a caller's employees, over which the list shows no rows.
  TMesPolAllKovraRoluj(tableview::TExtTableIndexFilter* data, const TMonthlyItemChoices& choices,
                       const TMonthlyItemSelectionLists& lists);

  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] const std::vector<TOverviewRow>& Rows() const { return rows_; }
  [[nodiscard]] TOverviewTotals Totals();
  [[nodiscard]] const TMonthlyItemChoices& Choices() const { return choices_; }

 private:
  TMonthlyItemChoices choices_;
  std::vector<TOverviewRow> rows_;
};

// Form 46 "W47T": opener and closer (true: open again).
void ShowEmployeeItemsOverview(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                               tableview::TExtTableIndexFilter* data);
bool CloseEmployeeItemsOverview();
[[nodiscard]] TMesPolKmKovraRoluj* EmployeeItemsOverviewScreen();

// What the selection dialog opens the all-employee list with, set before
// each opening; closing the list clears it.
void SetAllMonthlyItemsSelection(const TMonthlyItemChoices& choices, TMonthlyItemSelectionLists lists);
void ClearAllMonthlyItemsSelection();
// The all-employee list; the selection dialog must have set its choices
// ("Chybné spuštění formuláře" otherwise).
void ShowAllMonthlyItems(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                         tableview::TExtTableIndexFilter* data);
bool CloseAllMonthlyItems();
[[nodiscard]] TMesPolAllKovraRoluj* AllMonthlyItemsScreen();

// The personal numbers of the calling list in its row order, which the
// one-employee overview steps through.
void SetEmployeeOrderList(std::vector<std::string> personal_numbers);

}  // namespace pel::editors::overviews
