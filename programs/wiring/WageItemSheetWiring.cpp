/*
 * Plugs the month and employee choosers into the wage item sheets and puts a handler for one more
 * code in front of the employee list's report operation. The choosers run later, when the report
 * asks for them. The handler wraps whatever was installed before it, so handlers set earlier keep
 * their codes.
 */
#include "programs/wiring/WageItemSheetWiring.h"

#include <utility>

#include "codelists/forms/EmployeeList.h"
#include "core/app/message_box.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "reports/levies/forms/F_Mesic.h"
#include "reports/wageitems/U_S_Proh.h"

namespace pel::programs {

namespace {

// The selection list "S1T" over the sheets' employees: the marked ones by
// personal number as a new index list; a list left without a mark says so.
reports::TSheetSelection ChooseSheetEmployees(tableview::TExtTableIndexFilter& view, int& index_list) {
  bool cancelled = false;
  bool taken = false;
  try {
    mainwindow::SelectEmployees("S1T", true, "", 0, nullptr, &view, 0);
    taken = mainwindow::ApplyEmployeeSelectionDefault("Y1a", {}, index_list, cancelled);
  } catch (...) {
    (void)mainwindow::CloseEmployeeSelection();
    // Rethrown after the selection is closed, so the failure still reaches the caller.
    throw;
  }
  (void)mainwindow::CloseEmployeeSelection();
  // Cancelling is tested first and wins even if taken is true.
  if (cancelled) return reports::TSheetSelection::Closed;
  return taken ? reports::TSheetSelection::Chosen : reports::TSheetSelection::NothingMarked;
}

}  // namespace

void InstallWageItemSheetWiring() {
  (void)reports::SetWageItemSheetMonthChooser([](std::uint8_t& month, int available) {
    reports::TAvailableMonths months{};
    reports::ChooseAvailableMonthsInit(available, months);
    (void)reports::ChooseMonthForReport(month, months);
  });
  (void)reports::SetWageItemSheetEmployeeChooser(ChooseSheetEmployees);
  auto& report = codelists::TabAkKmUdKovraRoluj::Operations().EmployeeReport;
  // The old handler moves into the capture before report is overwritten, so others never refers to
  // this lambda itself. Code 116 stops here; 115, say, goes to others, or to the message if that
  // is empty.
  report = [others = std::move(report)](const master::Type_Kmen_obj& employee, int code) {
    if (code == 116)
      reports::ShowEmployeeWageItemsReport(employee.EmployeeId());
    else if (others)
      others(employee, code);
    else
      core::ShowInfoBox("Zatím nezadáno !!!", 'I');
  };
}

}  // namespace pel::programs
