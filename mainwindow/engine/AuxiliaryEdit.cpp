#include "mainwindow/engine/AuxiliaryEdit.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <system_error>

#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/utf8.h"
#include "mainwindow/engine/AnonymousMode.h"
#include "mainwindow/engine/RegistryCopy.h"
#include "mainwindow/engine/PeriodStates.h"
#include "params/company/TParam.h"
#include "base/start/DataFileNames.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "records/logs/company_log.h"
#include "services/backup/PayrollMaintenance.h"

namespace pel::mainwindow {

namespace {

namespace fs = std::filesystem;

constexpr int kAuxiliaryRunMode = 2;
constexpr std::uint8_t kEventAuxiliaryEdit = 18;

// Only what lies below the run mode's own folder may go.
bool below_auxiliary_folder(const std::string& folder) {
  return core::utf8_upper(core::FolderPath(folder)).find("/PVE/") != std::string::npos;
}

bool holds_files(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec)) return true;
  return false;
}

// The folders of a state of the work copy: data, tables, report sets and
// accounting, and with `run_mode_folders` those only the work copy has (tax
// reconciliation, personnel data and tables, the run mode's log).
std::set<std::string> work_folders(const base::TParamSpust_obj& p, bool run_mode_folders) {
  std::set<std::string> folders{p.GetPeriodDataDir(0), p.GetPeriodSesDir(), p.GetAccountingDir()};
  if (run_mode_folders) {
    for (int kind = base::kMDTA; kind <= base::kGMDT; ++kind) folders.insert(p.VratCestuDleTypObecSoubor(kind));
    folders.insert(p.GetTaxReconciliationDir());
    folders.insert(p.GetModuleDataDir(2));
    folders.insert(p.GetModuleTabDir(2, false));
    folders.insert(p.GetLogDir(true, 0));
  }
  return folders;
}

bool remove_folders(const std::set<std::string>& folders) {
  for (const std::string& folder : folders) {
    std::error_code ec;
    if (!below_auxiliary_folder(folder) || !fs::exists(folder, ec)) continue;
    if (!services::RemoveFolderQuietly(folder)) return false;
  }
  return true;
}

// The folders of the month beside its data files, each with the first
// words of its failure message. The data files of the bank and fund
// modules are registered files; their folders are copied whole all the
// same, for the payment orders kept there beside them.
struct MonthFolder {
  std::string (base::TParamSpust_obj::*folder)() const;
  const char* failure;
};
constexpr MonthFolder kMonthFolders[] = {
    {&base::TParamSpust_obj::GetPeriodSesDir, "Nepodařilo se zkopírovat data MZDY z adresáře SES do "},
    {&base::TParamSpust_obj::GetAccountingDir, "Nepodařilo se zkopírovat data MZDY z adresáře UCE do "},
    {&base::TParamSpust_obj::GetBankDataDir, "Nepodařilo se zkopírovat data BANKY z adresáře DTA do "},
    {&base::TParamSpust_obj::GetBankSesDir, "Nepodařilo se zkopírovat data BANKY z adresáře SES do "},
    {&base::TParamSpust_obj::GetFundsDataDir, "Nepodařilo se zkopírovat data FONDY z adresáře DTA do "},
};

// A folder the month does not have holds nothing to copy.
bool copy_month_folders(const base::TParamSpust_obj& source, const base::TParamSpust_obj& target) {
  for (const MonthFolder& f : kMonthFolders) {
    const std::string from = (source.*f.folder)();
    std::error_code ec;
    if (!fs::is_directory(from, ec)) continue;
    if (core::CopyFilesByMask(from, "*.*", (target.*f.folder)(), 2, 0)) continue;
    core::InformOk("Chyba", std::string(f.failure) + "PVE\rPomocná editace a výpočet nelze");
    return false;
  }
  return true;
}

}  // namespace

TWorkCopyResult PrepareAuxiliaryWorkCopy(bool force, const base::TParamSpust_obj& target) {
  bool fresh = true;
  bool earlier = false;
  for (const std::string& folder : {target.GetPeriodDataDir(0), target.GetPeriodTabDir(true),
                                    target.GetPeriodSesDir(), target.GetAccountingDir()})
    earlier = earlier || holds_files(folder);
  if (earlier && !force) {
    const int answer = core::InformYesNoCancel(
        "Info",
        "V adresáři pro pomocnou editaci a výpočet se již pracovalo.\rChcete pokračovat v rozdělané práci [zvolte "
        "ANO] nebo chcete pomocná data smazat a\rudělat kopii nynějších dat-IN [zvolte NE] pro novou pomocnou "
        "editaci a výpočet?\rTaké můžete akci odvolat [zvolte STORNO]",
        false);
    if (answer != core::mrYes && answer != core::mrNo) return TWorkCopyResult::Cancelled;
    fresh = answer == core::mrNo;
  }
  // The trial computation of the earlier work is computed again.
  base::TParamSpust_obj out(target);
  out.SetPeriod(target.GetMonth(), kPeriodOut);
  if (!remove_folders(work_folders(out, false)))
    core::InformOk("Chyba", "Nelze smazat adresáře v PVE-OUT\rZkuste pomocný výpočet. Je možné, že chyba nebude mít "
                            "vliv");
  if (!fresh) return TWorkCopyResult::Continued;
  base::TParamSpust_obj in(target);
  in.SetPeriod(target.GetMonth(), kPeriodIn);
  if (!remove_folders(work_folders(in, true))) {
    core::InformOk("Kritická chyba",
                   "Nelze smazat adresáře v PVE-IN\rInformujte naši firmu, nelze zaručit správnou funkci "
                   "programu\rv akci - pomocná editace a výpočet\r{Např. máte aktuální adresář nastaven někam do "
                   "...\\MZDY\\PVE\\xxx ?}");
    return TWorkCopyResult::NotDeleted;
  }
  const base::TParamSpust_obj& source = base::StartParams();
  // Only a month before its computation is copied: its IN data are what the
  // trial works on.
  if (source.GetState() != kPeriodIn) {
    core::InformOk("Chyba", "Nepodařilo se zkopírovat data MZDY z adresáře DTA do PVE\rPomocná editace a výpočet "
                            "nelze");
    return TWorkCopyResult::CopyFailed;
  }
  if (!CopyRegisteredFilesToWorkFolder(source, in, true, true)) return TWorkCopyResult::CopyFailed;
  if (!copy_month_folders(source, in)) return TWorkCopyResult::CopyFailed;
  return TWorkCopyResult::FreshCopy;
}

bool EnterAuxiliaryEdit(int current_month) {
  base::TParamSpust_obj& sp = base::StartParams();
  if (sp.GetMonth() == current_month &&
      core::InformYesNo("Pokračovat?",
                        "Zvolili jste pomocný výpočet v aktuálním měsíci\rMožná jste se chtěli spíše nastavit přímo "
                        "do stavu IN-před výpočet\rChcete si skutečně vyzkoušet paralelní pokusný výpočet?",
                        false) != core::mrYes)
    return false;
  // The parameter file is copied below and must not be held open.
  params::ResetCompanyParams();
  bool force = false;
  for (;;) {
    std::unique_ptr<base::TParamSpust_obj> target = base::StartParams().WithRunMode(kAuxiliaryRunMode);
    if (!target) break;
    const TWorkCopyResult prepared = PrepareAuxiliaryWorkCopy(force, *target);
    if (prepared != TWorkCopyResult::FreshCopy && prepared != TWorkCopyResult::Continued) break;
    std::unique_ptr<base::TParamSpust_obj> previous = base::SetStartParams(std::move(target));
    try {
      (void)params::CompanyParams();
      (void)records::AddCompanyLogEvent(kEventAuxiliaryEdit);
      return true;
    } catch (const std::exception&) {
      params::ResetCompanyParams();
      (void)base::SetStartParams(std::move(previous));
    }
    if (prepared == TWorkCopyResult::FreshCopy) {
      core::InformOk("Interní chyba", "V adresáři PVE-IN chybí nebo nelze otevřít soubor parametrů,\rale tento měl "
                                      "být nakopírován z původního adresáře.\rKontaktujte prosím naši firmu");
      break;
    }
    core::InformOk("Chyba", "V adresáři PVE-IN chybí nebo nelze otevřít soubor parametrů.\rNelze pokračovat z "
                            "předešlé pomocné editace a výpočtu.\rPo odklepnutí nastavíme původní stav daného "
                            "měsíce");
    force = true;
  }
  ReopenCompanyParams();
  return false;
}

}  // namespace pel::mainwindow
