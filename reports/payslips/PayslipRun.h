#pragma once
// What the payslip units of the distribution screen share around their
// run: the employee selection of a run started without a view, and the
// view a run works on, taken from the caller and handed back as it was, or
// made and freed by the run. Their stored payslips go into the payslips'
// one data set (PayslipMemberSet, FormPayslip.h).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// How a payslip run opens the selection list: its table code, the kind
// and personal-number flag it is shown with, and the column whose values
// name the chosen employees.
struct TEmployeeChoice {
  std::string table_code;
  int kind = 0;
  int personal_flag = 0;
  std::string key_column;
};

// The employee selection over a view: the chosen employees as a new index
// list of the view; false when the user closed it without a choice. The
// window programs install the selection list; without one nothing is
// chosen.
using TEmployeeChooser =
    std::function<bool(tableview::TExtTableIndexFilter& view, const TEmployeeChoice& choice, int& index_list)>;
TEmployeeChooser SetEmployeeChooser(TEmployeeChooser chooser);
[[nodiscard]] bool EmployeeChooserInstalled();
bool ChooseEmployees(tableview::TExtTableIndexFilter& view, const TEmployeeChoice& choice, int& index_list);
// The items of an employee the selection list shows for a choice (its
// columns and the key column). A run that does not keep its employees'
// master records offers the list these alone, in the view's ChoiceRows,
// and the installed selection list hands back the rows chosen in
// ChoiceRows->Chosen; without the keys installed such a run loads its
// employees whole for the choice.
using TEmployeeChoiceKeys = std::function<std::vector<std::string>(const TEmployeeChoice& choice)>;
TEmployeeChoiceKeys SetEmployeeChoiceKeys(TEmployeeChoiceKeys keys);
[[nodiscard]] std::vector<std::string> EmployeeChoiceKeys(const TEmployeeChoice& choice);

// The client logo of the company ("P002") for the page label: the picture
// of GLOBAL/WIN named for it, or empty for a company without one.
[[nodiscard]] std::string PayslipClientLogoPath();

// The view of one payslip run and the employees it prints, as its current
// index list.
class TPayslipView {
 public:
  using TMake = std::function<std::unique_ptr<tableview::TExtTableIndexFilter>()>;
  using TFilter = std::function<bool(master::Type_Kmen_obj&)>;
  // A handed-in view: its current index list, filtered, becomes the run's
  // (the wage lists of months 1..month are loaded when the view has none).
  // Without one: a view made by `make`, filled with the employees and their
  // wage lists, filtered and then chosen in the selection list (false when
  // the choice is cancelled). Then sorted by the sort number. Load mode 2
  // keeps every place of an own view's wage lists, read by place.
  bool Start(tableview::TExtTableIndexFilter* handed, const TMake& make, int month, const TFilter& filter,
             int sort_number, int load_mode = 1);
  [[nodiscard]] tableview::TExtTableIndexFilter* View() const { return view_; }
  // Frees an own view; gives a handed-in one its index list back and drops
  // what the run loaded into it. Safe to call more than once.
  void Free();

 private:
  tableview::TExtTableIndexFilter* view_ = nullptr;
  std::unique_ptr<tableview::TExtTableIndexFilter> owned_;
  int previous_list_ = -1;
  int previous_kmen_list_ = -1;
  bool made_list_ = false;
  bool loaded_sheets_ = false;
};

}  // namespace pel::reports
