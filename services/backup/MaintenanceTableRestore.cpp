// The table and settings restores of PayrollMaintenance.
#include <string>

#include "core/archive/zip_helpers.h"
#include "core/files/file_utils.h"
#include "core/files/safe_transaction.h"
#include "core/text/S_NUM.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "services/backup/PayrollMaintenance.h"
#include "services/backup/archive_settings.h"

namespace pel::services {
namespace {

// The "\r" goes before each line but the first, so the list never ends in an empty entry and an
// untouched list stays empty, which RestoreTables tests.
void add(std::string& list, const std::string& line) {
  if (!list.empty()) list += "\r";
  list += line;
}

// Only an explicit Yes returns true; with any other answer the caller leaves that group out of the
// lists.
bool insists(const std::string& caption, const std::string& what, const std::string& it) {
  const std::string month = core::IntToStrPadLeft("0", base::StartParams().GetMonth(), 2);
  return platform::ask(caption,
                       "Chcete v režimu změny období obnovit " + what + "\rz měsíce: " + month +
                           " do aktuálního měsíce?\r" + "Důrazně NEDOPORUČUJEME !! Přesto to lze. Chcete " + it +
                           " obnovit?",
                       'Q', platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes;
}

// Replaces the listed files from the archive as a whole, then commits.
bool restore_lists(const TManipBar& bar, const std::string& direct, const std::string& by_date) {
  // A request without a progress bar leaves the callback empty, and calling an empty std::function
  // would throw. A callback that is set may throw as well, which the code below allows for.
  const auto step = [&](std::string_view text, int position) {
    if (bar) bar(text, position);
  };
  step("Sestavení seznamu souborů", 14);
  step("Dekomprimace souborů", 15);
  const std::string base = base::StartParams().GetTempDir();
  std::string unzip;
  core::TSafeCopyLists lists;
  if (!core::RestoreFromZipSafely(ManipState().BackupFolder + ManipState().ArchiveName, "", direct, by_date, base,
                                  unzip, lists, GetArchiveSettings().period_password))
    return false;
  // The files are already replaced here, so an exception from the progress callback has to undo
  // the replacement. That works only before FinishZipRestore, while the lists still describe what
  // can be taken back.
  try {
    step("Úklid pracovních souborů", 16);
  } catch (const std::exception&) {
    (void)core::UndoZipRestore(base, unzip, lists);
    return false;
  }
  (void)core::FinishZipRestore(base, unzip, lists);
  step("Obnova souborů - závěr", 17);
  platform::show_message("Obnova provedena", "Obnova v pořádku provedena", 'I');
  return true;
}

}  // namespace

bool RestoreTables(const TManipBar& bar, int groups) {
  const auto& sp = base::StartParams();
  const auto step = [&](std::string_view text, int position) {
    if (bar) bar(text, position);
  };
  // Both are "\r"-separated masks. With only kTablesAccounting set, direct holds the MZ_UCE*.TAB
  // and MZ_PREV.TAB masks and by_date stays empty.
  std::string direct, by_date;
  // The groups are bit flags, so each one is tested by itself and several can be restored in one
  // call.
  if (groups & kTablesAccounting) {
    step("Dekomprimace - účetní tabulky", 10);
    add(direct, sp.GetPeriodTabDir(true) + "MZ_UCE*.TAB");
    add(direct, sp.GetPeriodTabDir(true) + "MZ_PREV.TAB");
  }
  const std::string banks = sp.GetBankTabDir() + "PRI*.TAB";
  const std::string funds = sp.GetFundsTabDir() + "FONDY.TAB";
  // In a run mode other than 0, banks and funds are considered only if such files already exist in
  // their folders, and each needs its own confirmation. In mode 0 the chosen groups are taken
  // without a question or an existence test.
  if (sp.GetRunMode() != 0) {
    if ((groups & kTablesBanks) && core::FileMaskExists(banks)) {
      step("Dekomprimace - banky - tabulky", 11);
      if (insists("Obnovit tabulky Bank?", "tabulky BANKY", "je")) add(by_date, banks);
    }
    if ((groups & kTablesFunds) && core::FileMaskExists(funds)) {
      step("Dekomprimace - fondy - tabulky", 12);
      if (insists("Obnovit tabulky Fondů?", "tabulku FONDY", "ji")) add(direct, funds);
    }
  } else {
    step("Sestavení seznamu souborů - banky, fondy", 13);
    if (groups & kTablesBanks) add(by_date, banks);
    if (groups & kTablesFunds) add(by_date, funds);
  }
  if (direct.empty() && by_date.empty()) return true;  // every group declined: nothing changes
  return restore_lists(bar, direct, by_date);
}

// Takes the same replace, undo and commit path as the tables, with one mask for the INI files and
// no by-date list.
bool RestoreUserSettings(const TManipBar& bar) {
  if (bar) bar("Dekomprimace - INI soubory", 10);
  return restore_lists(bar, base::StartParams().GetGlobalWinDir() + "*.INI", "");
}

}  // namespace pel::services
