#pragma once
// The list screen of the month's wage assessment letters (table form 177,
// opened after the letters are created or found): one row per letter whose
// employee is on the master list, work status 30 included. Action 1 opens
// the current row's letter in its form, action 2 prints the chosen letters;
// form 179 opens the parameter letter the letters are created from.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "tableview/forms/ChosenRows.h"
#include "tableview/forms/WU_Roluj.h"

class QWidget;

namespace pel::reports::wagelettersforms {

inline constexpr int kLetterListForm = 177;
inline constexpr int kLetterParametersForm = 179;

// What the letter list asks through the current context
// (base::AppContext::LayerOpeners); unset, it opens its own.
struct TWageLetterFormOpeners {
  // The letter's form, shown modally; unset, TF_MzVym.
  std::function<void(payrolldata::TExtObjectListMzdVym& letters, payrolldata::Type_MzdVym_obj& letter)>
      open_letter_form;
  // The choice among the selections: the index chosen, or -1 when closed
  // without one; unset, the selection dialog.
  std::function<int(const std::vector<std::string>& choices, int start)> choose_rows;
  // The print of the letters of the list's current index list over the
  // screen's view; false when there is no print to run, which the user is
  // told. Unset, PrintWageAssessmentLetters.
  std::function<bool(tableview::TExtTableIndexFilter* view, payrolldata::TExtObjectListMzdVym& letters)> print_letters;
};

class TMzdVymKovraRoluj : public tableview::TKovraRol {
 public:
  // Reads the period's letters (the edited file when there is one); throws
  // as the file layer does when they cannot be read.
  explicit TMzdVymKovraRoluj(tableview::TExtTableIndexFilter* filter);
  ~TMzdVymKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] payrolldata::TExtObjectListMzdVym& Letters() { return *letters_; }
  [[nodiscard]] const std::vector<std::string>& Selections() const { return selections_; }

  void GetCellText(int row, int col, std::string& text) override;
  void ExecuteAction(int code) override;
  // The view with the letter list's current index list set to the chosen
  // letters in the grid's order (0 all, 1 marked, 2 current row, 3
  // checked); nullptr after the warning when the choice holds no row.
  tableview::TExtTableIndexFilter* GetExportData(int choice) override;
  void FreeChosenLetters();
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;

 private:
  std::unique_ptr<payrolldata::TExtObjectListMzdVym> letters_;
  std::vector<std::string> selections_;
  tableview::TChosenIndexList chosen_;
};

// True when the letter list's current index list has rows; else, when
// asked, the warning "Výběru neodpovídají žádné položky ( řádky ) !!!".
[[nodiscard]] bool HasSelectedLetters(payrolldata::TExtObjectListMzdVym& letters, bool warn);

void OpenWageAssessmentList(const std::string& table_code, bool read_only, const std::string& parameter,
                            tableview::TExtTableIndexFilter* filter, int mode);
bool CloseWageAssessmentList();
[[nodiscard]] TMzdVymKovraRoluj* WageAssessmentListScreen();
// The parameter letter's form; nothing without a parameter letter.
void OpenWageAssessmentParameters();

// Forms 177 and 179 with the table dispatcher.
void RegisterWageAssessmentForms();

}  // namespace pel::reports::wagelettersforms
