/*
 * Gives the month cycle's engine its ways of asking the user, as callbacks that open their lists
 * only when the engine calls them. The three employee choices all go through
 * ChooseEmployeeIdsAmong with the candidates the engine passes in.
 */
#include "programs/wiring/MonthCycleWiring.h"

#include <optional>
#include <utility>
#include <vector>

#include "codelists/forms/CodePickers.h"
#include "codelists/forms/EmployeeGroups.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "mainwindow/engine/ArchiveMove.h"
#include "mainwindow/engine/BulkCancellation.h"
#include "mainwindow/engine/EmployeeSelection.h"

namespace pel::programs {

void InstallMonthCycleWiring() {
  (void)mainwindow::SetArchiveEmployeeChooser(
      [](master::TExtObjectListKmen& list, const std::vector<std::int32_t>& candidates) {
        return mainwindow::ChooseEmployeeIdsAmong(list, candidates, 4);
      });
  // Setting empty steps hands back the installed ones, so whatever is not assigned here survives
  // when they are put back below.
  mainwindow::TSelectedCancellationSteps cancellation = mainwindow::SetSelectedCancellationSteps({});
  cancellation.choose_codes = [](int kind) -> std::optional<std::vector<int>> {
    switch (kind) {
      case 1: return codelists::PickWageItemCodes();
      case 2: return codelists::PickDeductionKinds();
      case 3: return codelists::PickDeviationCodes();
      // A kind outside 1 to 3 opens no list and yields no choice.
      default: return std::nullopt;
    }
  };
  cancellation.choose_employees = [](master::TExtObjectListKmen& list, const std::vector<std::int32_t>& holders) {
    return mainwindow::ChooseEmployeeIdsAmong(list, holders, 4);
  };
  (void)mainwindow::SetSelectedCancellationSteps(std::move(cancellation));
  // Built afresh, unlike the cancellation steps, so nothing from earlier choosers is carried over.
  mainwindow::TGroupRunChoosers group_run;
  group_run.employees = [](master::TExtObjectListKmen& list, const std::vector<std::int32_t>& candidates) {
    return mainwindow::ChooseEmployeeIdsAmong(list, candidates, 4);
  };
  group_run.groups = []() -> std::optional<std::vector<std::int32_t>> {
    codelists::OpenEmployeeGroupSelection("W123T", true, "", nullptr, nullptr, 4);
    bool locked = false;
    // The marks are read while the list is still open.
    std::vector<std::int32_t> groups = codelists::MarkedEmployeeGroups("SKZ01", locked);
    (void)codelists::CloseEmployeeGroups();
    // Locked or unmarked both return nullopt, so a returned vector holds at least one group.
    if (locked || groups.empty()) return std::nullopt;
    return groups;
  };
  (void)mainwindow::SetGroupRunChoosers(std::move(group_run));
}

}  // namespace pel::programs
