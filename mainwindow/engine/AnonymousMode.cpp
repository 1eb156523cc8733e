#include "mainwindow/engine/AnonymousMode.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <set>

#include "core/app/message_box.h"
#include "core/inform/F_Inform.h"
#include "core/files/file_utils.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "mainwindow/engine/DataMaintenance.h"
#include "mainwindow/engine/RegistryCopy.h"
#include "mainwindow/engine/PeriodStates.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/DataFileNames.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "records/logs/company_log.h"
#include "services/backup/PayrollMaintenance.h"
#include "services/net/cloud.h"

namespace pel::mainwindow {

namespace {

namespace fs = std::filesystem;

constexpr int kAuxiliaryRunMode = 2;
constexpr int kAnonymousRunMode = 3;
constexpr std::uint8_t kEventModeOff = 11;
constexpr std::uint8_t kEventAnonymisedSent = 12;
constexpr std::uint8_t kEventAnonymisedExported = 15;
constexpr std::uint8_t kEventPrivateSent = 16;
constexpr std::uint8_t kEventPrivateExported = 17;
constexpr std::uint16_t kPrivateArchiveCode = 8;

std::unique_ptr<base::TParamSpust_obj>& saved() {
  struct TSlot {
    std::unique_ptr<base::TParamSpust_obj> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

TChooseBackupFolder& chooser() {
  struct TSlot {
    TChooseBackupFolder value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// Only what lies below the run mode's own folder may go.
bool BelowAnonymousFolder(const std::string& folder) {
  return core::utf8_upper(core::FolderPath(folder)).find("/ANN/") != std::string::npos;
}

// The anonymous folders emptied, then the month copied into them with its
// personal files anonymised. Report sets are not carried: they hold names
// in the clear.
bool PrepareFreshAnonymousCopy(const base::TParamSpust_obj& source, const base::TParamSpust_obj& target) {
  std::set<std::string> folders;
  for (int kind = base::kMDTA; kind <= base::kGMDT; ++kind) {
    const std::string folder = target.VratCestuDleTypObecSoubor(kind);
    if (folder != source.VratCestuDleTypObecSoubor(kind) && BelowAnonymousFolder(folder)) folders.insert(folder);
  }
  if (BelowAnonymousFolder(target.GetPeriodSesDir())) folders.insert(target.GetPeriodSesDir());
  for (const std::string& folder : folders) {
    std::error_code ec;
    if (!fs::exists(folder, ec)) continue;
    if (!services::RemoveFolderQuietly(folder)) {
      core::InformOk("Chyba", "Nelze smazat adresáře v ANN\rAnonymní režim nelze provést");
      return false;
    }
  }
  return source.GetState() == kPeriodOut ? CopyRegisteredFilesToAnonymousOut(source, target, true, true)
                                        : CopyRegisteredFilesToWorkFolder(source, target, true, true);
}

void SendOrExportAnonymArchive(bool upload) {
  base::TParamSpust_obj& sp = base::StartParams();
  std::string file;
  try {
    file = sp.GetTempDir() + params::PeriodArchiveZipName(params::CompanyParams(), sp.GetState() == kPeriodIn, true);
  } catch (const std::exception&) {
    return;
  }
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return;
  if (upload) {
    if (services::SendBackupToCloud({file}, params::CompanyParams().GetCompanyName()))
      (void)records::AddCompanyLogEvent(kEventAnonymisedSent);
    return;
  }
  if (ExportBackupToFolder({file}) != 0) (void)records::AddCompanyLogEvent(kEventAnonymisedExported);
}

}  // namespace

bool AnonymousModeSaved() { return saved() != nullptr; }

void ReopenCompanyParams() {
  params::ResetCompanyParams();
  try {
    (void)params::CompanyParams();
  } catch (const std::exception&) {
    core::InformOk("Neočekávaná chyba",
                   "V původním adresáři nelze otevřít nebo načíst soubor parametrů,\r"
                   "ale tento byl před chvílí v pořádku. Program asi nebude fungovat standardně\r"
                   "Kontaktujte prosím naši firmu");
  }
}

bool ZapnoutAnonym(bool& menu_busy) {
  base::TParamSpust_obj& sp = base::StartParams();
  if (sp.GetState() != kPeriodIn && sp.GetState() != kPeriodOut) {
    core::InformOk("Info", "Tato akce je zatím povolena pro stav IN nebo OUT");
    return false;
  }
  if (sp.GetRunMode() == kAuxiliaryRunMode) {
    core::InformOk("Info", "Tato akce není povolena pro pomocný výpočet a editaci");
    return false;
  }
  if (menu_busy) return false;
  if (saved()) {
    core::InformOk("Interní chyba",
                   "Záloha parametrů prostředí před anonymním režimem je již inicializovaná\r"
                   "Danou akci neprovedeme. Ukončete prosím mzdy a zkuste znovu");
    return false;
  }
  menu_busy = true;
  struct Release {
    bool& busy;
    ~Release() { busy = false; }
  } release{menu_busy};
  // The parameter file is copied below and must not be held open.
  params::ResetCompanyParams();
  std::unique_ptr<base::TParamSpust_obj> target = sp.WithRunMode(kAnonymousRunMode);
  if (target && PrepareFreshAnonymousCopy(sp, *target)) {
    std::unique_ptr<base::TParamSpust_obj> previous = base::SetStartParams(std::move(target));
    try {
      (void)params::CompanyParams();
      saved() = std::move(previous);
      return true;
    } catch (const std::exception&) {
      params::ResetCompanyParams();
      (void)base::SetStartParams(std::move(previous));
      core::InformOk("Interní chyba",
                     "V adresáři ANN chybí nebo nelze otevřít soubor parametrů,\r"
                     "ale tento měl být nakopírován z původního adresáře.\r"
                     "Kontaktujte prosím naši firmu");
    }
  }
  ReopenCompanyParams();
  return false;
}

bool VypnoutAnonym() {
  if (!saved()) {
    core::InformOk("Interní chyba",
                   "Záloha parametrů prostředí před ukončením anonymního režimu není inicializovaná\r"
                   "Danou akci neprovedeme. ! Ukončete ! prosím mzdy a proveďte znovu");
    return false;
  }
  (void)base::SetStartParams(std::move(saved()));
  // The company's own parameters again, for the event and whatever follows.
  ReopenCompanyParams();
  (void)records::AddCompanyLogEvent(kEventModeOff);
  return true;
}

TChooseBackupFolder SetChooseBackupFolder(TChooseBackupFolder choose) {
  TChooseBackupFolder previous = std::move(chooser());
  chooser() = std::move(choose);
  return previous;
}

int ExportBackupToFolder(const std::vector<std::string>& files) {
  if (files.empty()) return 0;
  std::string initial;
  try {
    initial = params::CompanyParams().GetParamP923();
  } catch (const std::exception&) {
    initial.clear();
  }
  const std::string chosen = chooser() ? core::TrimSpaces(chooser()(initial)) : std::string();
  std::error_code ec;
  if (chosen.empty()) {
    // The archives are not left in the temporary folder either way.
    for (const std::string& f : files) fs::remove(f, ec);
    (void)core::ShowInfoBox("Data zálohy nešlo zkopírovat. Nebylo specifikováno do které složky", 'W');
    return 0;
  }
  const std::string folder = core::FolderPath(chosen);
  fs::create_directories(folder, ec);
  bool all = true, any = false;
  std::string last;
  for (const std::string& f : files) {
    const fs::path source(f);
    const std::string name = source.filename().string();
    const bool copied =
        core::CopyFileChecked(core::FolderPath(source.parent_path().string()), name, folder, name, 2, false);
    fs::remove(source, ec);
    all = all && copied;
    any = any || copied;
    if (copied) last = folder + name;
  }
  if (!any) {
    (void)core::ShowInfoBox("Data zálohy nebyla zkopírována do složky: " + folder, 'W');
    return 0;
  }
  if (all) {
    (void)core::ShowInfoBox("Data zálohy byla vytvořena.\r(soubor : " + last + ")", 'I');
    return 2;
  }
  (void)core::ShowInfoBox("Některé soubory záloh se nepodařilo zkopírovat do složky: " + folder, 'W');
  return 1;
}

void AnonymBackupAction(bool upload, bool& menu_busy) {
  if (saved()) {
    core::InformOk("Interní chyba",
                   "Záloha parametrů prostředí před anonymním režimem je již inicializovaná\r"
                   "Danou akci neprovedeme. Ukončete prosím mzdy a proveďte znovu");
    return;
  }
  bool in_instead = false;
  if (base::StartParams().GetState() == kPeriodOut) {
    const int answer = core::InformYesNoCancel(
        "Anonymizovat stav OUT?",
        "Data jsou ve stavu po výpočtu - OUT. Skutečně jsme smluvení na stavu OUT?\r"
        "ANO - anonymizuje a zašle zálohu OUT;   NE - anonymizuje a zašle zálohu IN;   STORNO - ukončí akci;",
        true);
    if (answer == 7)
      in_instead = true;
    else if (answer != 6)
      return;
  }
  const int month = base::StartParams().GetMonth();
  if (in_instead) {
    params::ResetCompanyParams();
    base::StartParams().SetPeriod(static_cast<std::uint8_t>(month), kPeriodIn);
  }
  if (ZapnoutAnonym(menu_busy)) {
    try {
      // Packed into the temporary folder only: it goes on to the cloud or the
      // chosen folder, never into the company's backup folder.
      if (CopyAndRestore("2004", false)) SendOrExportAnonymArchive(upload);
    } catch (const std::exception&) {
      (void)core::ShowInfoBox("Anonymizovaná záloha se nepodařila.", 'E');
    }
    (void)VypnoutAnonym();
  }
  if (in_instead) {
    params::ResetCompanyParams();
    base::StartParams().SetPeriod(static_cast<std::uint8_t>(month), kPeriodOut);
    try {
      (void)params::CompanyParams();
    } catch (const std::exception&) {
      // The next reader of the parameters tells what is wrong with them.
    }
  }
}

bool CreatePrivateBackupArchive(const std::string& folder) {
  const std::uint8_t state = base::StartParams().GetState() == kPeriodOut ? 2 : 1;
  return ArchivniBezpecnostniKopie(TManipRequest{kPrivateArchiveCode, 0, folder, state});
}

void PrivateBackupAction(bool upload) {
  if (upload && core::AskYesNoInfo("Opravdu chcete poslat soukromou zálohu dat ?\r\n"
                                   "( musíte mít smluvně upraveno s KOVRA s.r.o.) ") != platform::Answer::Yes)
    return;
  base::TParamSpust_obj& sp = base::StartParams();
  const std::string temp = sp.GetTempDir();
  std::error_code ec;
  fs::create_directories(temp, ec);
  if (!CreatePrivateBackupArchive(temp)) return;
  std::vector<std::string> files;
  try {
    params::TParam& p = params::CompanyParams();
    // In OUT the request packs the IN data first, each under its own name.
    std::vector<std::string> names{"L" + params::PeriodArchiveZipName(p, true, false)};
    if (p.IsStateOut()) names.push_back("L" + params::PeriodArchiveZipName(p, false, false));
    for (const std::string& name : names)
      if (fs::is_regular_file(temp + name, ec)) files.push_back(temp + name);
  } catch (const std::exception&) {
    return;
  }
  if (files.empty()) return;
  if (upload) {
    if (services::SendBackupToCloud(files, params::CompanyParams().GetCompanyName()))
      (void)records::AddCompanyLogEvent(kEventPrivateSent);
    return;
  }
  if (ExportBackupToFolder(files) != 0) (void)records::AddCompanyLogEvent(kEventPrivateExported);
}

}  // namespace pel::mainwindow
