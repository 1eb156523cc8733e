/*
 * Moves the program back one period. After a confirmation it finds a previous month whose
 * parameters open, writes a journal, renames the current month's folders aside, swaps the global
 * start parameters and then adjusts the company and GDPR logs. Renaming the payroll month folder
 * is the turning point: a failure up to it leaves the old period current, while later results are
 * ignored and the action runs to its end. Start parameters and company parameters are shared
 * global state, so each swap of the former is followed by a reset of the latter.
 */
#include "mainwindow/engine/MonthBack.h"

#include <algorithm>
#include <filesystem>
#include <vector>
#include <memory>
#include <optional>
#include <system_error>

#include "core/dates/S_DATETEXT.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "mainwindow/engine/GdprWindBack.h"
#include "mainwindow/engine/MonthCycleJournal.h"
#include "mainwindow/engine/NewMonthInit.h"
#include "mainwindow/engine/PeriodLogEvent.h"
#include "mainwindow/engine/PeriodStates.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/ActionJournal.h"
#include "base/start/DataFileNames.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "records/logs/company_log.h"
#include "records/logs/gdpr_log.h"
#include "records/logs/log_record_io.h"

namespace pel::mainwindow {

namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kMonthBackLogEvent = 7;

TFolderRename& installed_rename() {
  struct TSlot {
    TFolderRename value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

bool rename_folder(const std::string& from, const std::string& to) {
  // An empty std::function tests false, so with nothing installed the file system's rename runs.
  if (installed_rename()) return installed_rename()(from, to);
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

// The suffix must extend the folder's own name: "x/05/" plus "_S" would name an entry inside 05,
// while "x/05" gives "x/05_S". A lone "/" is kept.
std::string without_trailing_slashes(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

// Whether the parameter file of the period opens; the object goes at once.
// Month 0 (the month before January) has none.
bool params_open(const base::TParamSpust_obj& sp) {
  if (sp.GetMonth() == 0) return false;
  try {
    return params::TParam::Create(sp.GetParamFilePath()) != nullptr;
  } catch (...) {
    // An exception counts the same as a null result, so the caller can still try another state or
    // refuse.
    return false;
  }
}

}  // namespace

TFolderRename SetMonthBackRename(TFolderRename rename) {
  TFolderRename previous = std::move(installed_rename());
  installed_rename() = std::move(rename);
  return previous;
}

std::string MonthBackSuffix(bool personnel) {
  return core::TodayText("RRRRMMDD") + "_" + core::NowTimeStampText() + (personnel ? "_P" : "");
}

bool MonthBack(bool personnel) {
  if (core::InformYesNo("Pokračovat?",
                        "Potvrďte prosím následující informace:\r1. Chcete se vrátit zpět do stavu o měsíc zpět\r2. "
                        "Jste srozuměni s tím, že o data aktuálního měsíce nenávratně přijdete - budou smazána\rChcete "
                        "skutečně pokračovat?",
                        false) != core::mrYes)
    return false;

  base::TParamSpust_obj& current = base::StartParams();
  auto previous = std::make_unique<base::TParamSpust_obj>(current);
  // Month 13 gives 12 and month 5 gives 4. Months 1 and 0 both give 0, which params_open refuses,
  // so there is no way back from them.
  previous->SetPeriod(static_cast<std::uint8_t>(current.GetMonth() > 0 ? current.GetMonth() - 1 : 0), kPeriodOut);
  if (!params_open(*previous)) {
    if (!personnel) {
      core::InformOk("Chyba", "Nelze načíst soubor parametrů OUT předchozího měsíce");
      return false;
    }
    core::InformOk("Info", "Nelze načíst parametry ve stavu OUT předchozího měsíce. Mzdy musí být tím pádem ve "
                           "stavu IN - vrátíme se do něj");
    // Only the state changes here; the month stays the one already stepped back to.
    previous->SetPeriod(previous->GetMonth(), kPeriodIn);
    if (!params_open(*previous)) {
      core::InformOk("Chyba", "Pro personální účetní nelze načíst ani soubor parametrů stavu IN předchozího měsíce");
      return false;
    }
  }

  // Made once, because the clock moves on: the journal and all renames must carry the same suffix
  // for recovery to find the folders.
  const std::string suffix = MonthBackSuffix(personnel);
  params::ResetCompanyParams();
  // What a stopped month back left is completed or undone first.
  (void)RecoverInterruptedMonthBack(current);
  const std::string month = without_trailing_slashes(current.GetMonthDir(true));

  // The journal, with the event made now for the month returned to: a month
  // back stopped before its month folder is set aside is undone by the next
  // start, one stopped after it completed, the event with it.
  const std::string journal_path = MonthBackJournalPath(current);
  base::TActionJournal journal;
  journal.Set("action", "month-back");
  journal.Set("current", std::to_string(current.GetMonth()) + "/" + std::to_string(current.GetState()));
  journal.Set("previous", std::to_string(previous->GetMonth()) + "/" + std::to_string(previous->GetState()));
  journal.Set("suffix", suffix);
  journal.Set("month_dir", month);
  for (const std::string& folder : {current.GetBankMonthDir(), current.GetFundsMonthDir()})
    journal.Add("module_dir", without_trailing_slashes(folder));
  journal.Set("log_path", previous->GetCompanyLogFilePath(0));
  {
    // The previous month is made current only for this block, so that the period and the event
    // come from its parameters. The old object lives on in held, which keeps the reference current
    // valid until it is put back.
    std::unique_ptr<base::TParamSpust_obj> held =
        base::SetStartParams(std::make_unique<base::TParamSpust_obj>(*previous));
    params::ResetCompanyParams();
    try {
      const core::TYPOBDOBI returned_to = params::CompanyParams().GetPeriod();
      // Calendar month and year, unlike "previous", which holds month and state. Recovery needs it
      // to wind back the GDPR log and skips that step when it is absent.
      journal.Set("previous_period", std::to_string(returned_to.MES) + "/" + std::to_string(returned_to.ROK));
      if (const std::optional<records::TFirmaLogEntry> entry = records::MakeCompanyLogEntry(kMonthBackLogEvent))
        journal.Set("log", JournalLogEntry(*entry));
    } catch (const std::exception&) {
      // No parameters to read: the event is tried again once back.
    }
    params::ResetCompanyParams();
    (void)base::SetStartParams(std::move(held));
  }
  const auto drop_journal = [&journal_path] { (void)base::RemoveActionJournal(journal_path); };
  if (!base::WriteActionJournal(journal_path, journal)) {
    core::InformOk("Chyba", "Nelze zapsat deník akce, akce nebude provedena.\rZkontrolujte prosím přístup k "
                            "adresáři: " + journal_path);
    return false;
  }

  // January of a new year lives in the closed year's folder 13: the wage
  // lists its year change moved go back where December had them, before the
  // folder that holds one of them is set aside.
  const bool year_changed = current.GetMonth() == 13;
  TYearChangePutBack put_back;
  const auto note = [&journal, &journal_path](const std::string& from, const std::string& to) {
    // Recovery splits each pair at the bar and undoes them last first, so they must be noted in
    // the order they are made.
    journal.Add("put_back", from + "|" + to);
    return base::WriteActionJournal(journal_path, journal);
  };
  if (year_changed && !PutYearChangeFilesBack(current, put_back, note)) {
    base::RefreshWageListArchiveNames();
    drop_journal();
    return false;
  }
  // Recovery judges by this rename: set-aside folder present and month folder gone means complete,
  // anything else means undo.
  if (!rename_folder(month, month + "_" + suffix)) {
    core::InformOk("Chyba", "Adresář ve MZDY nelze přejmenovat.\r" + month + " -->\r--> " + month + "_" + suffix +
                                "\rAkci nelze provést, Kontaktujte prosím naši firmu.");
    // The files go forward again before the journal is dropped, so a stop in between can still be
    // recovered.
    PutYearChangeFilesForward(put_back);
    base::RefreshWageListArchiveNames();
    drop_journal();
    return false;
  }
  // The module folders may not exist; the payroll month decides.
  for (const std::string& folder : {current.GetBankMonthDir(), current.GetFundsMonthDir()}) {
    const std::string f = without_trailing_slashes(folder);
    std::error_code ec;
    // A failed rename is ignored, since the payroll month has already moved.
    if (fs::exists(f, ec)) (void)rename_folder(f, f + "_" + suffix);
  }

  (void)base::SetStartParams(std::move(previous));
  base::RefreshWageListArchiveNames();
  params::ResetCompanyParams();
  // Empty when no event could be prepared beforehand; it is then made now, with the previous month
  // already current.
  if (journal.Get("log").empty())
    (void)AddPeriodLogEvent(kMonthBackLogEvent);
  else
    (void)WriteJournalLogEntry(journal.Get("log"), journal.Get("log_path"));
  {
    // Fetched anew, because the swap above replaced the object that current refers to.
    base::TParamSpust_obj& now = base::StartParams();
    const core::TYPOBDOBI period = params::CompanyParams().GetPeriod();
    const std::string log = now.GetGdprLogFilePath(0);
    const TGdprWindBack wound = WindBackGdprLog(log, period.MES, period.ROK);
    (void)MarkArchivedEmployeesMonthBack(now.GetMasterArchiveFilePath(0), wound.unarchived, period.MES, period.ROK);
    std::error_code ec;
    // If the size cannot be read, file_size returns the largest value, not 0, so the log stays.
    if (fs::exists(log, ec) && fs::file_size(log, ec) == 0) fs::remove(log, ec);
  }
  // Dropped only after both logs are handled; a stop before this lets the next start finish them.
  drop_journal();
  params::ResetCompanyParams();
  return true;
}

}  // namespace pel::mainwindow
