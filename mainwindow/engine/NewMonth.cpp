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
#include "mainwindow/engine/NextMonthFolders.h"
#include "mainwindow/engine/PersonnelMonth.h"
#include "mainwindow/engine/SalaryHistoryFill.h"
#include "mainwindow/engine/PeriodStates.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "base/start/DataFileNames.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "params/users/user_rights.h"
#include "params/users/rights_file.h"
#include "services/backup/PayrollMaintenance.h"

namespace pel::mainwindow {

namespace {

namespace fs = std::filesystem;

constexpr const char* kNewMonthParamFileFault =
    "BUĎ nelze pracovat se souborem parametrů\rNEBO nějaká jiná interní chyba\rkontaktujte naši firmu";
constexpr const char* kInNotDeleted =
    "Nelze smazat adresáře v IN\rInformujte naši firmu, nelze zaručit správnou funkci programu";

bool NewMonthFileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::int16_t new_month_user_rights() {
  const params::Type_Uziv_obj* user = params::LoggedInUser();
  return user != nullptr ? user->Rights() : std::int16_t{0};
}

// Back into the closed month after its computation, the half-made month gone.
void roll_back(const base::TParamSpust_obj& closed, TNewMonthJournal& journal) {
  params::ResetCompanyParams();
  // The closed year's wage lists back where the closed December left them.
  UndoYearChangeFiles();
  try {
    journal.Discard();
  } catch (const std::exception&) {
    core::InformOk("Kritická chyba", kInNotDeleted);
  }
  (void)base::SetStartParams(std::make_unique<base::TParamSpust_obj>(closed));
  params::ResetCompanyParams();
}

}  // namespace

bool ConfirmNewMonthBesideNextYear() {
  const base::TParamSpust_obj& sp = base::StartParams();
  if (params::MarkerNovyRokExists() || sp.GetMonth() != 12) return true;
  const std::string next = std::to_string(sp.GetYear() + 1);
  std::error_code ec;
  if (!fs::is_regular_file(sp.GetLauncherExePath(static_cast<std::uint16_t>(sp.GetYear() + 1)), ec)) return true;
  return core::InformYesNo("Zahájit do 01/" + next + "?",
                           "Zdá se, že používáte náš program nainstalovaný už i v roce " + next + "\r" +
                               "Nyní jste zvolili akci zahájit data verze " + std::to_string(sp.GetYear()) +
                               " do období 01/" + next + "\r" + "Jste si tímto postupem jistí?",
                           false) == core::mrYes;
}

bool StartNewMonth(const TNewMonthSteps& steps) {
  base::TParamSpust_obj& sp = base::StartParams();
  if (sp.GetRunMode() != 0) {
    core::InformOk("Info", "V režimu změny období nelze opětovně zahájit nový měsíc");
    return false;
  }
  if (!params::HasRightBit(new_month_user_rights(), pel::params::kRightCompute, true)) return false;

  // 3. The closed month must be computed with its reports built.
  bool december = false;
  int closed_month = 0, closed_year = 0;
  try {
    params::ResetCompanyParams();
    std::unique_ptr<params::TParam> p = params::TParam::Open(sp.GetParamFilePath());
    if (!p) return false;
    const auto record = p->Record();
    if (sp.GetState() != kPeriodOut || params::MemI32(record, params::item::P023) == 0) {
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
    core::InformOk("Interní chyba", kNewMonthParamFileFault);
    return false;
  }
  if (!(steps.confirm ? steps.confirm() : AskStartNewMonth())) return false;
  const std::string pers_zip = sp.GetPersonnelDir() + "PERS.ZIP";
  if (NewMonthFileExists(pers_zip)) (void)core::RemoveFileForce(pers_zip);
  const bool backed_up = steps.backup ? steps.backup(0) : BackupBeforeAction(0);
  if (!backed_up &&
      core::InformYesNo("Chyba",
                        "Záloha neskončila v pořádku. Při přechodu na nový měsíc\rje ovšem vhodné zálohu vašich "
                        "cenných a důležitých dat vytvořit.\rChcete pokračovat i přes toto varování?",
                        true) != core::mrYes)
    return false;

  // 4-5. The next month's folders.
  const base::TParamSpust_obj closed(sp);
  auto next = std::make_unique<base::TParamSpust_obj>(sp);
  next->SetPeriod(static_cast<std::uint8_t>(sp.GetMonth() + 1), kPeriodIn);
  params::ResetCompanyParams();
  std::error_code ec;
  const bool with_funds = fs::exists(sp.GetFundsTabDir(), ec);
  // What a stopped new month left goes first; then the journal, before
  // anything of the next month is made: until the month is whole it is not
  // offered, and a stop anywhere is discarded by the next start.
  (void)RecoverInterruptedNewMonth(closed);
  if (NextPeriodAlreadyThere(*next)) return false;
  TNewMonthJournal journal(closed, *next, closed_month, closed_year, with_funds);
  if (!journal.Begin()) return false;
  if (NachystejAdresareBanky(*next)) return false;
  if (NachystejPripAdresareFondy(*next)) return false;
  const std::uint8_t prepared = ZkontrolujNachystejAdresareIN(*next);
  if (prepared != 0) return false;

  // 6. The program moves on.
  (void)base::SetStartParams(std::move(next));
  params::ResetCompanyParams();

  // 7. The new month's data, with the day it was started.
  try {
    std::unique_ptr<params::TParam> p = params::TParam::Open(base::StartParams().GetParamFilePath());
    if (!p || p->ReadRecord(true) != base::TReadLockResult::Read) throw std::runtime_error("parameters");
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
    core::InformOk("Interní chyba", kNewMonthParamFileFault);
    roll_back(closed, journal);
    return false;
  }

  // 8. The personnel accountant's work copy: the personnel month made it in
  // the month now opened.
  {
    base::TParamSpust_obj ipe(base::StartParams());
    ipe.SetPeriod(ipe.GetMonth(), kPeriodIpe);
    bool merged = true;
    try {
      if (NewMonthFileExists(ipe.GetParamFilePath()))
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
    std::unique_ptr<params::TParam> p = params::TParam::Create(base::StartParams().GetParamFilePath());
    reinit = params::MemU8(p->Record(), params::item::P080) != 0;
  } catch (const std::exception&) {
    core::InformOk("Interní chyba", kNewMonthParamFileFault);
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
    std::unique_ptr<params::TParam> p = params::TParam::Create(base::StartParams().GetParamFilePath());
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
