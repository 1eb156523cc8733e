/*
 * Joins each employee-list action to the facts of the current run, fetched anew by
 * `ListActionEnvOfRun` at every call, and passes the action's result back unchanged. Only
 * renumbering adds work of its own: it prepares the unit choice before starting the action.
 */
#include "editors/master/form/ListActionsRun.h"

#include <optional>
#include <string>
#include <vector>

#include "editors/master/archive/ArchiveDeletion.h"
#include "editors/master/listactions/ListActions.h"
#include "payrolldata/departments/Departments.h"
#include "tableview/forms/F_InpCmb.h"

namespace pel::editors::master {

bool ToggleCancelEmployeeOfRun(pel::master::TExtObjectListKmen& list, std::int32_t personal_number) {
  return ToggleCancelEmployee(list, personal_number, ListActionEnvOfRun());
}

bool RestoreEmploymentOfRun(pel::master::TExtObjectListKmen& list, std::int32_t personal_number) {
  return RestoreEmployment(list, personal_number, ListActionEnvOfRun());
}

bool CancelUnitOfRun(pel::master::TExtObjectListKmen& list, std::int32_t personal_number) {
  return CancelUnit(list, personal_number, ListActionEnvOfRun());
}

bool RestoreUnitOfRun(pel::master::TExtObjectListKmen& list, std::int32_t personal_number) {
  return RestoreUnit(list, personal_number, ListActionEnvOfRun());
}

bool RenumberUnitOfRun(pel::master::TExtObjectListKmen& list, std::int32_t personal_number) {
  std::vector<std::int32_t> units;
  payrolldata::TExtObjectListNazUt names;
  // If the load fails, `units` stays empty and no index can pass the check in `choose`, so no new
  // unit results.
  if (names.Load(nullptr) == core::LoadResult::Loaded)
    for (int i = 0; i < names.Count(); ++i)
      units.push_back(static_cast<payrolldata::Type_NazUt_obj*>(names.Items(i))->GetNumber());
  std::vector<std::string> items;
  for (const std::int32_t u : units) items.push_back(std::to_string(u));
  // Captures `units` and `items` by reference, so it may be called only while this function is
  // running.
  const auto choose = [&](std::int32_t old) -> std::optional<std::int32_t> {
    const int index = tableview::AskComboChoice("Vyberte nové středisko",
                                                "Původní: " + std::to_string(old) + ".      Vyberte nové:", -1,
                                                std::to_string(old), items, 20);
    // `items` was built from `units` in order, so the index fits both: with units 5 and 12, index
    // 1 gives 12, while -1 or 2 gives none.
    if (index < 0 || index >= static_cast<int>(units.size())) return std::nullopt;
    return units[static_cast<std::size_t>(index)];
  };
  return RenumberUnit(list, personal_number, choose, ListActionEnvOfRun());
}

// Takes employee IDs, not the personal numbers the other actions use, and passes the whole set on
// in one call.
bool DeleteEmployeesFromArchiveOfRun(pel::master::TExtObjectListKmen& list,
                                     const std::vector<std::int32_t>& employee_ids) {
  return DeleteEmployeesFromArchive(list, employee_ids, ListActionEnvOfRun());
}

}  // namespace pel::editors::master
