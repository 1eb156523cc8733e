/*
 * Calls the services' install functions in turn and adapts the restore's month question to the
 * dialog of the levy reports. That callback captures nothing, so it does not depend on this
 * function's locals after the install returns.
 */
#include "programs/wiring/ServicesWiring.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "reports/levies/forms/F_Mesic.h"
#include "services/backup/MaintenanceDispatch.h"
#include "services/windows/DownloadWindows.h"
#include "services/windows/F_ManipS.h"
#include "services/windows/ConnectionSettingsDialog.h"
#include "services/windows/ServiceTableForms.h"

namespace pel::programs {

void InstallServicesWiring() {
  pel::services::InstallDownloadWindows(nullptr);
  pel::services::InstallMaintenanceRunner();
  {
    // A table restore asks for its month in the report-month dialog.
    pel::services::TManipChoices choices;
    choices.month = [](std::uint8_t& month, const std::array<bool, 13>& available) {
      pel::reports::TAvailableMonths months{};
      // The restore's flags are indexed by month number, the dialog's from zero: March moves from
      // available[3] to months[2], and available[0] is not read.
      for (int m = 1; m <= 12; ++m) months[static_cast<std::size_t>(m - 1)] = available[static_cast<std::size_t>(m)];
      return pel::reports::ChooseMonthForReport(month, months);
    };
    (void)pel::services::SetManipChoices(std::move(choices));
  }
  pel::services::InstallConnectionSettingsEditor();
  pel::services::RegisterServiceTableForms();
}

}  // namespace pel::programs
