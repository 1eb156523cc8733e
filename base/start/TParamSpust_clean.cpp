// Cleaning of a company's period and module folders, for the main window's
// month-back and folder-reset actions.  Whole folders go through the core
// file utilities, which remove symbolic links themselves and never descend
// through them.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/files/file_utils.h"
#include "base/start/TParamSpust_obj.h"
#include "base/start/start_util.h"
#include "platform/drives/drives.h"

namespace fs = std::filesystem;

namespace pel::base {
using namespace detail;

namespace {

// One text of paths separated by carriage returns, as the core utilities take them.
std::string PathList(const std::vector<std::string>& paths, const char* suffix) {
  std::string list;
  for (const std::string& p : paths) {
    if (!list.empty()) list += '\r';
    list += p + suffix;
  }
  return list;
}

// True when at least one of the folders directly holds a file.
bool AnyHoldsFile(const std::vector<std::string>& folders) {
  return !core::ListFileExOrNotEx(PathList(folders, "*.*"), 0, false);
}

// Deletes the folders with their content; a folder that is not there is
// already as wanted.
bool DeleteFolders(const std::vector<std::string>& folders) {
  std::vector<std::string> present;
  std::error_code ec;
  for (const std::string& f : folders)
    if (fs::exists(fs::symlink_status(f, ec))) present.push_back(f);
  if (present.empty()) return true;
  return core::ShellDelete(PathList(present, ""), false, false);
}

// The folder with every symbolic link of its existing part resolved.
fs::path Resolved(const std::string& folder) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::path(folder), ec);
  if (ec) return {};
  if (!p.has_filename()) p = p.parent_path();
  return p;
}

bool StrictlyInside(const fs::path& root, const fs::path& path) {
  return !root.empty() && !path.empty() && path != root &&
         platform::is_within(root.string() + "/", path.string());
}

}  // namespace

// A cleaning deletes whole trees: a start code without a period would name
// the company's whole payroll folder as "the month", and a folder whose path
// leads out of the suite through a link must never be emptied.
bool TParamSpust_obj::MayCleanFolders(const std::vector<std::string>& folders, const std::string& caller) const {
  if (Month_ == 0 || State_ == 0) {
    ShowMessage("Interní chyba", "Není nastaveno období, adresáře nelze vyčistit.\r" + caller);
    return false;
  }
  const fs::path data_root = Resolved(GetSuiteDataDir());
  const fs::path program_root = Resolved(GetSuiteProgramDir());
  for (const std::string& f : folders) {
    const fs::path resolved = platform::is_clean_absolute_path(f) ? Resolved(f) : fs::path();
    if (!StrictlyInside(data_root, resolved) && !StrictlyInside(program_root, resolved)) {
      ShowMessage("Interní chyba", "Adresář neleží v datech programu, nelze jej smazat: " + f + "\r" + caller);
      return false;
    }
  }
  return true;
}

bool TParamSpust_obj::CleanPayrollPeriodFolders(bool with_tables, const std::string& caller) {
  std::vector<std::string> contents = {GetPeriodDataDir(0), GetPeriodSesDir(), GetAccountingDir()};
  if (with_tables) contents.push_back(GetPeriodTabDir(true));
  const std::string period = GetPeriodDir(0);
  const std::string tables = GetPeriodTabDir(true);
  const std::string month = GetMonthDir(true);
  std::vector<std::string> all = contents;
  all.insert(all.end(), {period, tables, month});
  if (!MayCleanFolders(all, caller)) return false;

  if (AnyHoldsFile(contents) && !DeleteFolders(contents)) return false;
  // A period folder that cannot go (another program has it open) is reported
  // by the delete itself; the action counts as done and leaves the month as it is.
  if (!DeleteFolders({period})) return true;
  if (!with_tables) return true;
  if (!DeleteFolders({tables})) return false;
  (void)DeleteFolders({month});
  return true;
}

bool TParamSpust_obj::CleanBankFolders(const std::string& caller, bool files_only) {
  const std::vector<std::string> folders = {GetBankDataDir(), GetBankSesDir(), GetBankTabDir()};
  if (!MayCleanFolders(folders, caller)) return false;
  if (files_only) {
    const bool data = core::RemoveFilesByMask(folders[0], "*.*", false, false, caller);
    const bool ses = core::RemoveFilesByMask(folders[1], "*.*", false, false, caller);
    return data && ses;
  }
  return !AnyHoldsFile(folders) || DeleteFolders(folders);
}

bool TParamSpust_obj::CleanFundsFolders(const std::string& caller, bool files_only) {
  const std::vector<std::string> folders = {GetFundsDataDir(), GetFundsTabDir()};
  if (!MayCleanFolders(folders, caller)) return false;
  if (files_only) {
    const bool data = core::RemoveFilesByMask(folders[0], "*.*", false, false, caller);
    const bool tables = core::RemoveFilesByMask(folders[1], "*.*", false, false, caller);
    return data && tables;
  }
  return !AnyHoldsFile(folders) || DeleteFolders(folders);
}

bool TParamSpust_obj::CleanCompanyFolders(bool with_tables, bool also_modules, const std::string& caller) {
  bool ok = CleanPayrollPeriodFolders(with_tables, caller);
  if (also_modules) {
    ok = CleanBankFolders(caller, false) && ok;
    ok = CleanFundsFolders(caller, false) && ok;
  }
  return ok;
}

}  // namespace pel::base
