#pragma once
// The employer's list of the employees with a premium discount of the
// processed year ("W205T", form 204): one grid row per record of the
// discount list file, the employee columns filled together from the master
// record, the reason columns together from the built-in reasons, and the
// rows' checks of the row rules. A list whose records do not all find
// their employee is shown without editing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/app_helpers.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "tableview/forms/WU_Roluj.h"
#include "ui/grid/KovraGrid.h"

class QWidget;

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::payrolldata {
class TExtObjectListSezSlevZamPVPOJ;
}

namespace pel::filings {

inline constexpr int kPremiumRebateForm = 204;
inline constexpr int kPremiumRebateHelpContext = 60230;
inline constexpr int kPremiumRebateMaxRows = 1700;

// What the discount list asks through its context
// (base::AppContext::LayerOpeners); unset, its own.
struct TPremiumDiscountFormOpeners {
  // The print of the notice form for one employee; unset, the notice's own
  // print (PrintOzuspojForm).
  std::function<void(QWidget* owner, master::Type_Kmen_obj* employee, tableview::TExtTableIndexFilter* data)>
      print_notice_form;
  // The processed year's average wage, which caps the assessment base;
  // unset, the statutory one of the company's year.
  std::function<std::int32_t()> average_wage;
};

class TSZPVPOJKovraRoluj : public tableview::TKovraRol {
 public:
  // Reads the discount list anew for the processed year; throws (as the
  // file layer does, or std::runtime_error) when it cannot be read.
  TSZPVPOJKovraRoluj(tableview::TExtTableIndexFilter* data, int mode);
  ~TSZPVPOJKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] payrolldata::TExtObjectListSezSlevZamPVPOJ& Rebates() { return *list_; }
  // Every record found its employee: only then may the list be edited.
  [[nodiscard]] bool Complete() const { return complete_; }
  [[nodiscard]] bool Saved() const { return saved_; }
  [[nodiscard]] bool HasPickLists() const { return pick_lists_; }
  [[nodiscard]] int ShorterHoursPlace() const { return shorter_hours_at_; }
  [[nodiscard]] const std::vector<std::string>& Selections() const { return selections_; }
  [[nodiscard]] const std::vector<std::string>& Actions() const { return actions_; }
  [[nodiscard]] const std::string& OutputOption() const { return output_option_; }
  // The frame settings the window was built with (main frame, totals).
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
  void CheckLoadedCell(int col, int row, int mode, std::string& message, bool& accepted, const std::string& alias,
                       const std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) override;
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;

 private:
  void BuildPickLists();
  void SetShorterHoursEditable(int grid_row, bool editable);
  [[nodiscard]] std::string Cell(const std::string& ident, int grid_row);
  [[nodiscard]] master::Type_Kmen_obj* EmployeeOfNumber(const std::string& text) const;
  [[nodiscard]] bool RepeatedInColumn(ui::TKovraGrid& grid, const std::string& ident, int& col, int& row);

  payrolldata::TExtObjectListSezSlevZamPVPOJ* list_ = nullptr;
  payrolldata::TListEditWatch watch_;
  int mode_;
  bool complete_ = false;
  bool saved_ = false;
  bool pick_lists_ = false;
  int shorter_hours_at_ = 0;
  // The employees the pick lists offer, in the employee list's order: every
  // employee list of the group shows them in that order, so a place in one
  // list is the same employee in the others.
  std::vector<master::Type_Kmen_obj*> employees_;
  ui::TStringList numbers_, names_, birth_numbers_, birth_dates_, reason_codes_, reason_texts_;
  ui::TStringList employee_group_, reason_group_;
  std::vector<std::string> selections_, actions_;
  std::string output_option_;
};

// Builds and shows the screen; the dispatcher calls it again while the
// close answers true.
void OpenPremiumRebateList(const std::string& table_code, bool read_only, const std::string& parameter,
                           tableview::TExtTableIndexFilter* filter, std::vector<std::string>* selection, int mode);
// Frees the screen; after a save in a period without an edited list the new
// list file becomes the edited one. Answers the screen's reopen request.
bool ClosePremiumRebateList();
// The open screen (tests), else nullptr.
[[nodiscard]] TSZPVPOJKovraRoluj* PremiumRebateListScreen();
// The screen's rows: the records of its list (0 without a screen).
[[nodiscard]] int PremiumRebateRowCount();

// Registers form 204 with the table dispatcher.
void RegisterPremiumRebateList();

}  // namespace pel::filings
