#pragma once
// Report 7 "Čtvrtletní výkaz P1-04": the quarterly education statement for
// the whole school facility, five form pages and, in September, the first
// page of P1C-01, each a print job of its own over the picture of the form
// page, joined into one preview. The figures are collected once, in the
// job of page 1 (P104Statement), and every page only reads them.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "reports/statements/P104Statement.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reportengine {
class TSestVystup;
}

namespace pel::reports {

// The run's state the view and the layout read: the page kind being built
// (see P104ValueText), the quarter's last month and the processed year, the
// title text of the pages and the finished totals.
struct TP104RunState {
  int page_kind = 1;
  int quarter_end = 0;
  int year = 0;
  int selection_mode = 0;
  std::string title;
  std::vector<std::int32_t> departments;
  TP104Totals totals;
};
[[nodiscard]] TP104RunState& P104State();

// The employee table view of every page: resolves the statement's variable
// names of the current page kind.
class PMPTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
  // Clears the totals, collects over the rows (through `index`, -1 none)
  // into P104State and gives the category corrections (empty: none).
  std::vector<std::string> CollectStatement(int index);
};

class PMPTKovraSes : public printtemplates::TExtKovraSes {
 public:
  PMPTKovraSes(printtemplates::TLayoutBuilder builder, PMPTTableIndexFilter& view);
};

// The facts the collection reads of one employee and its months 1..q.
[[nodiscard]] TP104Employee P104EmployeeFacts(master::Type_Kmen_obj& e);
[[nodiscard]] TP104Month P104MonthFacts(master::Type_Kmen_obj& e, int month);

// The row filter of every page job.
[[nodiscard]] bool PMPIncludeEmployee(master::Type_Kmen_obj& e);
// "Útvar : 1,5,7" with departments chosen, else empty.
[[nodiscard]] std::string SelectedDepartmentsText();
// The form picture of a page kind: "F_P104_" + kind + ".jpg", for the
// P1C-01 page "F_P1C01_6.jpg".
[[nodiscard]] std::string P104PictureName(int page_kind);

// The department choice of selection mode 1: false when cancelled; the
// window programs install the table. Without one the choice is cancelled.
using TP104DepartmentChooser = std::function<bool(std::vector<std::int32_t>& chosen)>;
TP104DepartmentChooser SetP104DepartmentChooser(TP104DepartmentChooser chooser);

void BuildP104Layout(std::ostream& out);

// The page jobs: the rendered job, or null when the page produced nothing.
// Page 1 also gives the processed month.
std::unique_ptr<PMPTKovraSes> RunP104Page1(int& processed_month);
std::unique_ptr<PMPTKovraSes> RunP104Page(int page_kind);

// Releases the view the pages share and the company parameters the run
// created; the run procedure calls it at its end.
void FreeP104Statement();

// The run procedure of the report dispatcher.
void RunP104Statement();

}  // namespace pel::reports
