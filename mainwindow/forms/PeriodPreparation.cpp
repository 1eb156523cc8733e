#include "mainwindow/forms/PeriodPreparation.h"

#include <exception>

#include "core/inform/F_Inform.h"
#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"

namespace pel::mainwindow {

namespace {
constexpr int kPersonnelModule = 2;
}

std::vector<std::string> PeriodFolders(const params::TParamSpust_obj& sp) {
  return {sp.GetPeriodDataDir(0), sp.GetPeriodSesDir(), sp.GetPeriodTabDir(true)};
}

bool EnsurePeriodFolders(const params::TParamSpust_obj& sp) {
  for (const std::string& folder : PeriodFolders(sp)) (void)platform::create_data_folders(folder);
  sp.EnsureDefaultCompanyFiles();
  for (const std::string& folder :
       {sp.GetTaxReconciliationDir(), sp.GetArchiveDir(), sp.GetLogDir(false, 0), sp.GetCompanyExportDir(),
        sp.GetBankTabDir(), sp.GetModuleDataDir(kPersonnelModule), sp.GetModuleTabDir(kPersonnelModule, false),
        sp.GetPersonnelArchiveDir()})
    (void)platform::create_data_folders(folder);
  return true;
}

bool PripRestrukturaPlusObnovyIndexu() {
  bool readable = false;
  try {
    EnsurePeriodFolders(params::StartParams());
    // The parameters are read afresh from the period's file; the first month
    // of 2025 before its conversion would be restructured here, and the
    // check of the data files against the master comes with the master
    // file's maintenance.
    auto params = params::TParam::Create();
    (void)params->GetMonth();
    readable = true;
  } catch (const std::exception&) {
    readable = false;
  }
  // The next reader takes the parameter file of the current folder afresh.
  params::ResetCompanyParams();
  if (!readable)
    core::InformOk("Chyba", "Nelze otevřít nebo načíst soubor parametrů\r{PripRestrukturaPlusObnovyIndexu}");
  return readable;
}

}  // namespace pel::mainwindow
