#pragma once
// The employer's confirmation for the other parent who claims the tax
// benefit for the same children: which children this employee claims and
// from which month (report 181, one month, or the form saying no child is
// claimed), or for how many months as first, second and third child over
// the year (report 186, made in December only). Seven children fit a
// form; the further ones go on further pages of the same employee.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "reports/frame/report_fwd.h"
#include "reports/taxdeclarations/ChildClaims.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::taxdecl {

inline constexpr int kChildrenPerForm = 7;

enum class TPzdzForm { Month, Year };

// What one page of the confirmation shows.
struct TPzdzSettings {
  TPzdzForm form = TPzdzForm::Month;
  int variant = 1;          // month form: 1 children listed, else none claimed
  int month = 1;            // month form: the chosen month 1..13
  int processed_month = 1;  // year form: the months counted
  int year = 0;             // the processed year
  int page = 0;             // 0 the first page; page n shows children 7n+1 .. 7n+7
};

// The counted children of an employee for the settings' form.
[[nodiscard]] std::vector<TChildClaim> CountedChildren(master::Type_Kmen_obj& employee, const TPzdzSettings& s);

class PZDZTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  TPzdzSettings Settings;
  // Set while the selection list shows the view: every key from the base.
  bool Plain = false;
  // The IDs of the employees whose children do not all fit up to this
  // page, noted as the page reads their surnames ("Y104a").
  std::set<std::int32_t> FurtherPage;

  // "STR_Adresa", "_Jmeno"k, "_RodCis"k, "_Prijmeni"k, "_Datum"k,
  // "_IndikaceDan"k, "_IndikaceDanA"k .. "C"k (k 1..7), "_OsCisId"; any
  // other key from the employee's items.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

 private:
  std::map<const master::Type_Kmen_obj*, std::vector<TChildClaim>> children_;
  TPzdzSettings cached_for_{};
  const std::vector<TChildClaim>& ChildrenOf(master::Type_Kmen_obj& employee);
};

// Which employees a page prints.
[[nodiscard]] bool HasClaimedChild(master::Type_Kmen_obj& employee, int month);
[[nodiscard]] bool HasNoClaimedChild(master::Type_Kmen_obj& employee, int month);
[[nodiscard]] bool HasClaimedChildInYear(master::Type_Kmen_obj& employee);

// The templates; the page and variant they build come from the settings
// of the run that writes them.
void BuildPZDZLayout(std::ostream& out);
void BuildPZDZDetiLayout(std::ostream& out);
void SetPZDZLayoutSettings(const TPzdzSettings& settings);
[[nodiscard]] const TPzdzSettings& PZDZLayoutSettings();
// The first page's title of the form, or the further pages' one.
[[nodiscard]] std::string PZDZPageTitle(const TPzdzSettings& settings);

// Declares the columns, fills the parameters and publishes the columns.
void PreparePZDZJob(printtemplates::TExtKovraSes& job, const TPzdzSettings& settings);

// The employee selection list report 181 prints from while it stays open.
// The window programs install it (it stands above the report units); the
// report units only ask it.
struct TPzdzSelectionList {
  using TPrint = std::function<void(const std::string& action_code)>;
  // Shows the list under `code` in `mode` over the view, with `print` as
  // its print action for as long as it is shown; closes it when the user
  // leaves it.
  std::function<void(tableview::TExtTableIndexFilter& view, const std::string& code, int mode, const TPrint& print)>
      show;
  // Whether the user has marked rows in the list.
  std::function<bool()> has_marked_rows;
  // The marked rows, the current row and the ticked rows, each as a new
  // index list of the view's employees; false when there are none.
  std::function<bool(int& index_list)> marked;
  std::function<bool(int& index_list)> current_row;
  std::function<bool(int& index_list)> ticked;
};
// Answers the list it replaces.
TPzdzSelectionList SetPZDZSelectionList(TPzdzSelectionList list);

// The choices of the print action's code 2, in the order the dialog lists them.
[[nodiscard]] const std::vector<std::string>& PZDZPrintChoices();

// Report 181: the month (the dialog offers 1 to the processed month + 1)
// and the employees of the variant (the action's value). With the
// selection list installed and somebody to list, the list is shown and
// prints through PrintPZDZSelection until the user leaves it; without it
// the report employee selector chooses once and the chosen employees
// print. Nobody qualifying shows nothing. Frees what it made.
void RunPZDZ();
// The print action of the list shown by RunPZDZ, given the action's code:
// "1" is refused with a warning, "2" asks which rows (all, marked, the
// current one, ticked), "3" takes the current row; the forms print for
// them page after page. A failure is shown as the report start error and
// leaves the list as it was.
void PrintPZDZSelection(const std::string& action_code);
// One page over the view's current list (narrowed to the employees of the
// list before it on pages after the first); true when a further page is
// needed.
bool RunPZDZReport(PZDZTableIndexFilter& view, int page);
void FreePZDZReport();

// Report 186, page flag 0: the selection and the first page; true when a
// further page is needed. Page flag non-zero: the further pages of the
// employees the first page noted.
bool RunPZDZDeti(int page_flag);
void FreePZDZDeti();

}  // namespace pel::reports::taxdecl
