#include "programs/wiring/HolidayReportWiring.h"

#include <string>

#include "mainwindow/forms/EmployeeSelection.h"
#include "reports/timeholiday/U_S_DoA.h"
#include "reports/timeholiday/U_S_Dov.h"

namespace pel::programs {

namespace {

// The selection list over the report's view: the marked ones by personal
// number as a new index list; a list left without a mark says so.
reports::THolidaySelection ChooseFrom(const std::string& table, int kind, bool sort,
                                      tableview::TExtTableIndexFilter& view, int& index_list) {
  bool cancelled = false;
  bool taken = false;
  try {
    mainwindow::ShowEmployeeSelection(table, true, sort, "", kind, nullptr, &view, 0);
    taken = mainwindow::ApplyEmployeeSelectionDefault("Y1a", {}, index_list, cancelled);
  } catch (...) {
    (void)mainwindow::CloseEmployeeSelection();
    throw;
  }
  (void)mainwindow::CloseEmployeeSelection();
  if (cancelled) return reports::THolidaySelection::Closed;
  return taken ? reports::THolidaySelection::Chosen : reports::THolidaySelection::NothingMarked;
}

}  // namespace

void InstallHolidayReportWiring() {
  (void)reports::SetHolidayOverviewChooser([](tableview::TExtTableIndexFilter& view, int& index_list) {
    // The sort button only where the list's own order is printed.
    const auto& s = static_cast<reports::DovTTableIndexFilter&>(view).Settings;
    return ChooseFrom("S26T", 14, s.sort_number == 0 || s.cost_centre_list, view, index_list);
  });
  (void)reports::doa::SetHolidayReserveChooser([](tableview::TExtTableIndexFilter& view, int& index_list) {
    return ChooseFrom("W14T", 4, true, view, index_list);
  });
}

}  // namespace pel::programs
