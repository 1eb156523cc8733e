#include "programs/wiring/PayrollDataWiring.h"

#include <cstdint>
#include <string>

#include "params/company/param_services.h"
#include "params/startup/PelmoraApp.h"
#include "payrolldata/activity/KmenDerivedItems.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/startcheck/StartupDataCheck.h"

namespace pel::programs {

void InstallPayrollDataWiring(pel::params::TPelmoraStartServices& services) {
  services.check_data_files = pel::payrolldata::CheckDataFilesAgainstMaster;
  // The parameters keep the representative's function as its number in
  // the period's job-function table; its text comes from that table, read
  // when it is asked for, so an entry the user just added shows at once.
  pel::params::SetExtCodeListHook([](int kind, std::int32_t id) {
    if (kind != 1) return std::string();
    pel::payrolldata::TExtObjectListExtMzdyCis functions(1);
    if (functions.Load(nullptr) != pel::core::LoadResult::Loaded) return std::string();
    return functions.ContentById(id);
  });
  pel::payrolldata::InstallKmenDerivedItems();
}

}  // namespace pel::programs
