#include "programs/wiring/ReportChoiceWiring.h"

#include <cstdint>
#include <string>

#include "editors/monthly/EmployeeSelection.h"
#include "reports/frame/ReportSelection.h"
#include "reports/levies/forms/F_Ctvrt2.h"
#include "reports/levies/forms/F_Mesic.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::programs {

void InstallReportChoiceWiring() {
  (void)reports::SetReportEmployeeSelector(
      [](tableview::TExtTableIndexFilter& view, const std::string& selection_key, int& index_list) {
        if (!view.EOLKmen) return false;
        bool cancelled = false;
        int chosen = -1;
        bool taken = false;
        try {
          editors::SelectEmployees(selection_key, true, "", 0, nullptr, &view, 4);
          // The personal numbers of the marked rows name the employees.
          taken = editors::ApplyEmployeeSelectionDefault("Y1a", {}, chosen, cancelled);
        } catch (...) {
          (void)editors::CloseEmployeeSelection();
          throw;
        }
        (void)editors::CloseEmployeeSelection();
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
}

}  // namespace pel::programs
