/*
 * Makes the folders a period works in and then runs the start-up's preparation on it. The bank
 * folders come first, and their failure ends the preparation; an exception from the other folders
 * does not. The company parameters are reset once the preparation returns, whatever its result.
 */
#include "mainwindow/engine/PeriodPreparation.h"

#include <exception>

#include "core/inform/F_Inform.h"
#include "params/company/TParam.h"
#include "payrolldata/banks/BankFolders.h"
#include "params/startup/PelmoraStart.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"

namespace pel::mainwindow {

namespace {
constexpr int kPersonnelModule = 2;
}

std::vector<std::string> PeriodFolders(const base::TParamSpust_obj& sp) {
  return {sp.GetPeriodDataDir(0), sp.GetPeriodSesDir(), sp.GetPeriodTabDir(true)};
}

bool EnsurePeriodFolders(const base::TParamSpust_obj& sp) {
  // A false result does not stop the loop; only an exception does, and
  // PripRestrukturaPlusObnovyIndexu catches it.
  for (const std::string& folder : PeriodFolders(sp)) (void)platform::create_data_folders(folder);
  sp.EnsureDefaultCompanyFiles();
  for (const std::string& folder :
       {sp.GetTaxReconciliationDir(), sp.GetArchiveDir(), sp.GetLogDir(false, 0), sp.GetCompanyExportDir(),
        sp.GetBankTabDir(), sp.GetModuleDataDir(kPersonnelModule), sp.GetModuleTabDir(kPersonnelModule, false),
        sp.GetPersonnelArchiveDir()})
    (void)platform::create_data_folders(folder);
  // Callers learn of trouble through an exception, not through this value.
  return true;
}

bool PripRestrukturaPlusObnovyIndexu(const std::function<bool(bool, bool)>& check_data_files) {
  if (!payrolldata::EnsureBankFolders(base::StartParams())) return false;
  try {
    EnsurePeriodFolders(base::StartParams());
  } catch (const std::exception&) {
    // A folder that cannot be made is told by the readers that need it.
  }
  const bool ready = params::PrepareRestructure(check_data_files);
  // The next reader takes the parameter file of the current folder afresh.
  params::ResetCompanyParams();
  return ready;
}

}  // namespace pel::mainwindow
