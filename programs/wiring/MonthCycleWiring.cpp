#include "programs/wiring/MonthCycleWiring.h"

#include <utility>

#include "editors/monthly/EmployeeSelection.h"
#include "mainwindow/engine/ArchiveMove.h"
#include "mainwindow/engine/BulkCancellation.h"

namespace pel::programs {

void InstallMonthCycleWiring() {
  (void)mainwindow::SetArchiveEmployeeChooser(
      [](master::TExtObjectListKmen& list, const std::vector<std::int32_t>& candidates) {
        return editors::ChooseEmployeeIdsAmong(list, candidates, 4);
      });
  mainwindow::TSelectedCancellationSteps cancellation = mainwindow::SetSelectedCancellationSteps({});
  cancellation.choose_employees = [](master::TExtObjectListKmen& list, const std::vector<std::int32_t>& holders) {
    return editors::ChooseEmployeeIdsAmong(list, holders, 4);
  };
  (void)mainwindow::SetSelectedCancellationSteps(std::move(cancellation));
}

}  // namespace pel::programs
