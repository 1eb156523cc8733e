#include "programs/wiring/ReportChoiceWiring.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "codelists/forms/CostCentreTable.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "reports/frame/ReportSelection.h"
#include "reports/levies/forms/F_Ctvrt2.h"
#include "reports/levies/forms/F_Mesic.h"
#include "reports/statements/U_S_PMP.h"
#include "reports/statements/U_S_PMPZ.h"
#include "reports/taxdeclarations/TaxForms.h"
#include "reports/taxdeclarations/U_S_PZDZ.h"
#include "reports/taxdeclarations/forms/F_Mesic13.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::programs {

namespace {

// The departments of the P1-04 statement: the rows marked in the
// cost-centre table in choice mode; nothing when the user closes it.
std::optional<std::vector<std::int32_t>> ChooseP104Departments(tableview::TExtTableIndexFilter& view) {
  namespace cc = codelists::costcentres;
  std::vector<std::int32_t> marked;
  bool closed = true;
  try {
    cc::ShowCostCentreTable("W25T", true, "", 4, nullptr, &view);
    if (const cc::TSesStrKovraRoluj* s = cc::CostCentreScreen()) closed = s->GetClosedFlag() != 0;
    std::uint8_t lock = 0;
    if (!cc::CostCentreTableMarkedColumnIntegers("NUT01", marked, lock)) marked.clear();
  } catch (...) {
    (void)cc::CloseCostCentreTable();
    throw;
  }
  (void)cc::CloseCostCentreTable();
  if (closed) return std::nullopt;
  return marked;
}

// The selection list of the confirmation for the other parent: it stays
// open while the user prints from it, its print action installed for just
// that time.
reports::taxdecl::TPzdzSelectionList PzdzSelectionList() {
  reports::taxdecl::TPzdzSelectionList list;
  list.show = [](tableview::TExtTableIndexFilter& view, const std::string& code, int mode,
                 const reports::taxdecl::TPzdzSelectionList::TPrint& print) {
    struct Close {
      mainwindow::TSelectionPrintAction before;
      ~Close() {
        (void)mainwindow::SetEmployeeSelectionPrintAction(std::move(before));
        (void)mainwindow::CloseEmployeeSelection();
      }
    } close{mainwindow::SetEmployeeSelectionPrintAction(print)};
    mainwindow::ShowEmployeeSelection(code, true, true, "", mode, nullptr, &view, 4);
  };
  list.has_marked_rows = [] { return mainwindow::EmployeeSelectionHasMarkedRows(); };
  // The personal numbers name the employees of the rows.
  list.marked = [](int& index_list) {
    bool cancelled = false;
    return mainwindow::ApplyEmployeeSelectionDefault("Y1a", {}, index_list, cancelled) && !cancelled;
  };
  list.current_row = [](int& index_list) {
    return mainwindow::ApplyEmployeeSelectionCurrentRow("Y1a", {}, index_list);
  };
  list.ticked = [](int& index_list) {
    bool cancelled = false;
    return mainwindow::ApplyEmployeeSelection("Y1a", {}, "xxx", index_list, cancelled) && !cancelled;
  };
  return list;
}

}  // namespace

void InstallReportChoiceWiring() {
  (void)reports::p104departments::SetP104DepartmentChooser(ChooseP104Departments);
  // The whole facility's statement by cost centres chooses in the same table.
  (void)reports::SetP104DepartmentChooser([](std::vector<std::int32_t>& chosen) {
    tableview::TExtTableIndexFilter view;
    std::optional<std::vector<std::int32_t>> marked = ChooseP104Departments(view);
    if (!marked) return false;
    chosen = std::move(*marked);
    return true;
  });
  (void)reports::SetReportEmployeeSelector(
      [](tableview::TExtTableIndexFilter& view, const std::string& selection_key, int& index_list) {
        if (!view.EOLKmen) return false;
        bool cancelled = false;
        int chosen = -1;
        bool taken = false;
        try {
          mainwindow::SelectEmployees(selection_key, true, "", 0, nullptr, &view, 4);
          // The personal numbers of the marked rows name the employees.
          taken = mainwindow::ApplyEmployeeSelectionDefault("Y1a", {}, chosen, cancelled);
        } catch (...) {
          (void)mainwindow::CloseEmployeeSelection();
          throw;
        }
        (void)mainwindow::CloseEmployeeSelection();
        if (!taken || cancelled) return false;
        index_list = chosen;
        return true;
      });
  (void)reports::SetReportQuarterDialog(reports::ShowQuarterDialog);
  (void)reports::SetReportMonthDialog([](int offered, int available) {
    reports::TAvailableMonths months{};
    reports::ChooseAvailableMonthsInit(available, months);
    auto month = static_cast<std::uint8_t>(offered);
    (void)reports::ChooseMonthForReport(month, months);
    return static_cast<int>(month);
  });
  reports::taxdecl::InstallMonth13Dialog();
  (void)reports::taxdecl::SetPZDZSelectionList(PzdzSelectionList());
  // The tax forms' list carries three options in its print frame: page 1
  // alone, the "B" pictures, and the other year of the form.
  (void)reports::taxdecl::SetTaxFormSelector([](tableview::TExtTableIndexFilter& view, const std::string& key,
                                                int mode, int& index_list, reports::taxdecl::TTaxFormOptions& options) {
    if (!view.EOLKmen) return false;
    bool cancelled = false;
    int chosen = -1;
    bool taken = false;
    try {
      mainwindow::SelectEmployees(key, true, "", mode, nullptr, &view, 4);
      taken = mainwindow::ApplyEmployeeSelectionDefault("Y1a", {}, chosen, cancelled);
      options.page1_directly = mainwindow::EmployeeSelectionLabelOption();
      options.b_pictures = mainwindow::EmployeeSelectionColourLabelOption();
      options.other_year = mainwindow::EmployeeSelectionYearOption();
    } catch (...) {
      (void)mainwindow::CloseEmployeeSelection();
      throw;
    }
    (void)mainwindow::CloseEmployeeSelection();
    if (!taken || cancelled) return false;
    index_list = chosen;
    return true;
  });
}

}  // namespace pel::programs
