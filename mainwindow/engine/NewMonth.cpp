#include "mainwindow/engine/NewMonth.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "core/dates/S_DATE.h"
#include "core/files/file_utils.h"
#include "core/files/safe_transaction.h"
#include "core/inform/F_Inform.h"
#include "mainwindow/engine/DataMaintenance.h"
#include "mainwindow/engine/ErrorProtocolCarry.h"
#include "mainwindow/engine/MonthCycleJournal.h"
#include "mainwindow/engine/MonthStartWarnings.h"
#include "mainwindow/engine/NewMonthCleanup.h"
#include "mainwindow/engine/NewMonthInit.h"
#include "mainwindow/engine/PersonnelMonth.h"
#include "mainwindow/engine/SalaryHistoryFill.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "base/start/DataFileNames.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/U_Uziv.h"
#include "params/users/U_Wright.h"
#include "platform/dialogs/dialog_host.h"
#include "services/backup/U_Manip.h"

namespace pel::mainwindow {

namespace {

namespace fs = std::filesystem;
using params::TObecSouborIndikRec;

constexpr std::int16_t kRightCompute = 32;
constexpr std::uint8_t kStateIn = 1;
constexpr std::uint8_t kStateOut = 2;
constexpr std::uint8_t kStateIpe = 3;
constexpr const char* kParamFileText =
    "BUĎ nelze pracovat se souborem parametrů\rNEBO nějaká jiná interní chyba\rkontaktujte naši firmu";
constexpr const char* kInNotDeleted =
    "Nelze smazat adresáře v IN\rInformujte naši firmu, nelze zaručit správnou funkci programu";

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::string lock_name(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return (dot == std::string::npos ? name : name.substr(0, dot)) + ".LCK";
}

// Empties a folder of the target; mode 0 silent, 1 and 2 with their texts.
bool clean_folder(const std::string& folder, int mode) {
  std::error_code ec;
  if (!fs::exists(folder, ec)) return true;
  if (core::RemoveFilesByMaskBlankMsg(folder, "*.*", false, false)) return true;
  if (mode == 0) return true;
  core::InformOk("Chyba", mode == 1 ? "V adresáři již existovaly soubory, které se nepodařilo smazat.\rZahájení "
                                      "nebude provedeno, informujte naši firmu.\rAdresář: " + folder
                                    : "Nepodařilo se uklidit adresář=smazat soubory po předchozí chybě.\rInformujte "
                                      "naši firmu.\rAdresář: " + folder);
  return false;
}

// Whether the entry's file goes into the next month.
bool carried(const TObecSouborIndikRec& e, bool lock_file, int target_month) {
  if (e.CopyClass == 2 || e.CopyClass == 4) return true;
  if (lock_file) return true;
  return e.CopyClass == 1 && target_month != 13;
}

bool copy_entry_file(int number, const TObecSouborIndikRec& e, const std::string& source_folder,
                     const std::string& target_folder, const std::string& name, const std::string& description,
                     bool lock_file, int target_month, int bar) {
  const std::string code = params::VratZkratkuAdrDleTypObecSoubor(e.Folder);
  if (!exists(source_folder + name)) {
    if (!e.Mandatory) return true;
    core::InformOk("Chyba", "Kopie " + code + " do IN, soubor [" + description + "] neexistuje\rSoubor je povinný: " +
                                source_folder + name + "\rZahájení nebude provedeno");
    return false;
  }
  if (!carried(e, lock_file, target_month)) return true;
  if (source_folder == target_folder) return true;
  platform::dialog_host().progress_step(bar, description, number);
  std::error_code ec;
  fs::create_directories(target_folder, ec);
  if (core::CopyFileChecked(source_folder, name, target_folder, name, 2, false)) return true;
  core::InformOk("Chyba", "Nepodařilo se zkopírovat soubor z adresáře " + code + " do IN [" + description +
                              "]\rSoubor: " + source_folder + name + "\rCíl: " + target_folder +
                              "\rVýpočet nebude proveden");
  return false;
}

bool copy_registered_files(const params::TParamSpust_obj& source, const params::TParamSpust_obj& target) {
  platform::DialogHost& host = platform::dialog_host();
  const int bar = host.progress_begin("Příprava před vícenásobnou kopií dta", 1, params::kObecSouborCount);
  host.progress_step(bar, "Připravuji " + target.GetPeriodDataDir(0), 1);
  struct EndBar {
    int bar;
    ~EndBar() { platform::dialog_host().progress_end(bar); }
  } end_bar{bar};
  const auto& registry = params::ObecSouborRegistry();
  for (int i = 0; i < params::kObecSouborCount; ++i) {
    const TObecSouborIndikRec& e = registry[static_cast<std::size_t>(i)];
    const std::string from = source.VratCestuDleTypObecSoubor(e.Folder);
    const std::string to = target.VratCestuDleTypObecSoubor(e.Folder);
    if (!copy_entry_file(i + 1, e, from, to, e.FileName, e.Description, false, target.GetMonth(), bar)) return false;
    if (e.HasLockFile &&
        !copy_entry_file(i + 1, e, from, to, lock_name(e.FileName), std::string("LCK - ") + e.Description, true,
                         target.GetMonth(), bar))
      return false;
  }
  return true;
}

bool copy_table_folder(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (ec) return false;
  if (!fs::exists(from, ec)) return true;
  return core::CopyFilesByMask(from, "*.*", to, 2, 0);
}

std::int16_t user_rights() {
  const params::Type_Uziv_obj* user = params::LoggedInUser();
  return user != nullptr ? user->Rights() : std::int16_t{0};
}

// Back into the closed month after its computation, the half-made month gone.
void roll_back(const params::TParamSpust_obj& closed, TNewMonthJournal& journal) {
  params::ResetCompanyParams();
  // The closed year's wage lists back where the closed December left them.
  UndoYearChangeFiles();
  try {
    journal.Discard();
  } catch (const std::exception&) {
    core::InformOk("Kritická chyba", kInNotDeleted);
  }
  (void)params::SetStartParams(std::make_unique<params::TParamSpust_obj>(closed));
  params::ResetCompanyParams();
}

// A next month with its own parameter and master files is a month of its
// own: nothing of the closed one may be made over it.
bool next_month_already_there(const params::TParamSpust_obj& next) {
  const std::string data = next.GetPeriodDataDir(0);
  if (!core::FolderHasOtherFiles(data, ".LCK") || !exists(data + "MZ_PARAM.DTA") || !exists(data + "MZ_KMEN.DTA"))
    return false;
  core::InformOk("Interní chyba", "V adresáři již existují důležité soubory.\rZahájení nebude provedeno, "
                                  "informujte naši firmu.\rAdresář: " + data);
  return true;
}

}  // namespace

std::uint8_t ZkontrolujNachystejAdresareIN(const params::TParamSpust_obj& target) {
  const params::TParamSpust_obj& source = params::StartParams();
  const std::string data = target.GetPeriodDataDir(0);
  if (core::FolderHasOtherFiles(data, ".LCK")) {
    if (exists(data + "MZ_PARAM.DTA") && exists(data + "MZ_KMEN.DTA")) {
      core::InformOk("Interní chyba", "V adresáři již existují důležité soubory.\rZahájení nebude provedeno, "
                                      "informujte naši firmu.\rAdresář: " + data);
      return 2;
    }
    if (!clean_folder(data, 1)) return 2;
  } else {
    (void)clean_folder(data, 0);
  }
  std::error_code ec;
  fs::create_directories(data, ec);
  if (!copy_registered_files(source, target)) {
    (void)clean_folder(data, 2);
    (void)clean_folder(target.GetPeriodTabDir(true), 2);
    return 1;
  }
  const std::string from = source.GetPeriodSesDir();
  const std::string to = target.GetPeriodSesDir();
  fs::create_directories(to, ec);
  if (fs::exists(from, ec) && !core::CopyFilesByMask(from, "*.*", to, 2, 0)) {
    (void)clean_folder(data, 2);
    (void)clean_folder(target.GetPeriodTabDir(true), 2);
    core::InformOk("Chyba", "Nepodařilo se zkopírovat data z adresáře SES do IN\rZahájení nového měsíce nebude "
                            "provedeno");
    return 1;
  }
  return 0;
}

bool NachystejAdresareBanky(const params::TParamSpust_obj& target) {
  if (copy_table_folder(params::StartParams().GetBankTabDir(), target.GetBankTabDir())) return false;
  core::InformOk("Chyba", "Nepodařilo se zkopírovat data z banky adresáře TAB do dalšího měsíce\rZahájení nového "
                          "měsíce nebude provedeno");
  return true;
}

bool NachystejPripAdresareFondy(const params::TParamSpust_obj& target) {
  const std::string from = params::StartParams().GetFundsTabDir();
  std::error_code ec;
  if (!fs::exists(from, ec)) return false;
  if (copy_table_folder(from, target.GetFundsTabDir())) return false;
  core::InformOk("Chyba", "Nepodařilo se zkopírovat data z fondy adresáře TAB do dalšího měsíce\rZahájení nového "
                          "měsíce nebude provedeno");
  return true;
}

bool StartNewMonth(const TNewMonthSteps& steps) {
  params::TParamSpust_obj& sp = params::StartParams();
  if (sp.GetRunMode() != 0) {
    core::InformOk("Info", "V režimu změny období nelze opětovně zahájit nový měsíc");
    return false;
  }
  if (!params::HasRightBit(user_rights(), kRightCompute, true)) return false;

  // 3. The closed month must be computed with its reports built.
  bool december = false;
  int closed_month = 0, closed_year = 0;
  try {
    params::ResetCompanyParams();
    std::unique_ptr<params::TParam> p = params::TParam::Open(sp.GetParamFilePath());
    if (!p) return false;
    const auto record = p->Record();
    if (sp.GetState() != kStateOut || params::MemI32(record, params::item::P023) == 0) {
      core::InformOk("Info", "Nelze zahájit nový měsíc - nebyl proveden výpočet !");
      return false;
    }
    if (params::MemI32(record, params::item::P024) == 0) {
      core::InformOk("Chyba", "Nebyly vytvořeny sestavy - nelze zahájit nový měsíc !");
      return false;
    }
    if (!p->IsRecordComplete()) return false;
    closed_month = params::MemU8(record, params::item::P016);
    closed_year = params::MemU16(record, params::item::P015);
    december = closed_month == 12;
  } catch (const std::exception&) {
    core::InformOk("Interní chyba", kParamFileText);
    return false;
  }
  if (!(steps.confirm ? steps.confirm() : AskStartNewMonth())) return false;
  const std::string pers_zip = sp.GetPersonnelDir() + "PERS.ZIP";
  if (exists(pers_zip)) (void)core::RemoveFileForce(pers_zip);
  const bool backed_up = steps.backup ? steps.backup(0) : BackupBeforeAction(0);
  if (!backed_up &&
      core::InformYesNo("Chyba",
                        "Záloha neskončila v pořádku. Při přechodu na nový měsíc\rje ovšem vhodné zálohu vašich "
                        "cenných a důležitých dat vytvořit.\rChcete pokračovat i přes toto varování?",
                        true) != core::mrYes)
    return false;

  // 4-5. The next month's folders.
  const params::TParamSpust_obj closed(sp);
  auto next = std::make_unique<params::TParamSpust_obj>(sp);
  next->SetPeriod(static_cast<std::uint8_t>(sp.GetMonth() + 1), kStateIn);
  params::ResetCompanyParams();
  std::error_code ec;
  const bool with_funds = fs::exists(sp.GetFundsTabDir(), ec);
  // What a stopped new month left goes first; then the journal, before
  // anything of the next month is made: until the month is whole it is not
  // offered, and a stop anywhere is discarded by the next start.
  (void)RecoverInterruptedNewMonth(closed);
  if (next_month_already_there(*next)) return false;
  TNewMonthJournal journal(closed, *next, closed_month, closed_year, with_funds);
  if (!journal.Begin()) return false;
  if (NachystejAdresareBanky(*next)) return false;
  if (NachystejPripAdresareFondy(*next)) return false;
  const std::uint8_t prepared = ZkontrolujNachystejAdresareIN(*next);
  if (prepared != 0) return false;

  // 6. The program moves on.
  (void)params::SetStartParams(std::move(next));
  params::ResetCompanyParams();

  // 7. The new month's data, with the day it was started.
  try {
    std::unique_ptr<params::TParam> p = params::TParam::Open(params::StartParams().GetParamFilePath());
    if (!p || p->ReadRecord(true) != params::TReadLockResult::Read) throw std::runtime_error("parameters");
    params::SetMemU8(p->RecordBuffer(), params::item::P080, 0);
    params::SetMemI32(p->RecordBuffer(), params::item::P077, core::TodayDmyNumber());
    if (!p->WriteRecord(true)) throw std::runtime_error("parameters");
    p.reset();
    params::ResetCompanyParams();
    bool initialised = false;
    if (steps.initialise) {
      initialised = steps.initialise(december);
    } else {
      // Carrying the master records over unchanged would make a month
      // whose month-bound items still hold the closed month's values.
      core::InformOk("Info", "Nastavení kmenových údajů zaměstnanců pro nový měsíc není v této verzi programu k "
                             "dispozici.");
    }
    if (!initialised) {
      core::InformOk("Chyba", "Zahájení se nezdařilo");
      roll_back(closed, journal);
      return false;
    }
  } catch (const std::exception&) {
    core::InformOk("Interní chyba", kParamFileText);
    roll_back(closed, journal);
    return false;
  }

  // 8. The personnel accountant's work copy: the personnel month made it in
  // the month now opened.
  {
    params::TParamSpust_obj ipe(params::StartParams());
    ipe.SetPeriod(ipe.GetMonth(), kStateIpe);
    bool merged = true;
    try {
      if (exists(ipe.GetParamFilePath()))
        merged = steps.merge_personnel_copy ? steps.merge_personnel_copy() : MergeIpeIntoNewMonth();
    } catch (const std::exception&) {
      merged = false;
    }
    if (!merged) {
      core::InformOk("Chyba", "Nezdařilo se sloučit data OUT a IPE do IN");
      roll_back(closed, journal);
      return false;
    }
  }

  // 9. Restructure and indexes.
  bool rebuilt = false;
  try {
    rebuilt = !steps.restructure || steps.restructure();
  } catch (const std::exception&) {
    rebuilt = false;
  }
  if (!rebuilt) {
    core::InformOk("Kritická chyba", "Nepodařilo se inicializovat mzdy na nový měsíc (restruktura)\rInformujte naši "
                                     "firmu, nelze zaručit správnou funkci programu");
    roll_back(closed, journal);
    return false;
  }

  // 10. The year change asks (P080) for the data files to be checked and
  // completed against the master before they are indexed.
  bool reinit = false;
  try {
    std::unique_ptr<params::TParam> p = params::TParam::Create(params::StartParams().GetParamFilePath());
    reinit = params::MemU8(p->Record(), params::item::P080) != 0;
  } catch (const std::exception&) {
    core::InformOk("Interní chyba", kParamFileText);
    roll_back(closed, journal);
    return false;
  }
  params::ResetCompanyParams();
  if (reinit && !services::CheckPeriodDataIntegrity("(init před razizuza ) nelze zahájit měsíc")) {
    roll_back(closed, journal);
    return false;
  }
  params::ResetCompanyParams();

  // The closed month's protocol entries meant for this month.
  CarryOverErrorProtocol();

  // 11. January of the new year: the closed year's reconciliation file is
  // backed up for the next year's installation.
  if (december) {
    bool saved = false;
    try {
      core::InformOk("Info", "Nyní se provede záloha souboru pro roční zúčtování\rPokračujte stisknutím OK");
      saved = steps.backup ? steps.backup(2) : BackupBeforeAction(2);
    } catch (const std::exception&) {
      core::InformOk("Interní chyba",
                     "Interní chyba: roční zúčtování neproběhlo, nelze zahájit měsíc\rkontaktujte naši firmu");
      roll_back(closed, journal);
      return false;
    }
    if (!saved) {
      core::InformOk("Chyba", "Soubor pro roční zúčtování se musí nechat zazálohovat pro použití v nové "
                              "verzi\rVracíme zpět do 12 OUT");
      roll_back(closed, journal);
      return false;
    }
  }

  // The month is whole.
  if (!journal.Commit()) {
    roll_back(closed, journal);
    return false;
  }
  KeepYearChangeFiles();
  params::ResetCompanyParams();
  // 12. The salary history of the new month, unless the company keeps it by
  // hand; it lies beside the month, so a fill cut short is made again by
  // the next one and never undoes the month.
  bool history_by_hand = false;
  try {
    std::unique_ptr<params::TParam> p = params::TParam::Create(params::StartParams().GetParamFilePath());
    history_by_hand = params::MemU8(p->Record(), params::item::P304) != 0;
  } catch (const std::exception&) {
    history_by_hand = true;
  }
  if (!history_by_hand) (void)(steps.fill_salary_history ? steps.fill_salary_history() : FillSalaryHistoryAtMonthStart());
  params::ResetCompanyParams();
  (void)CleanWorkFoldersAfterNewMonth(closed.GetMonth());
  core::InformOk("Info", "Zahájení nového měsíce proběhlo úspěšně");
  return true;
}

}  // namespace pel::mainwindow
