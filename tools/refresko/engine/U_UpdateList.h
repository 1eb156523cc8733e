#pragma once
// The rows of the update window: for every installed task and window
// program, the installed version, the version the portal offers the account
// and the state, built from the update list (an INI text) and the account's
// file list. No window here: the window shows these rows.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/ini/ini_file.h"

namespace pel::refresko {

}  // namespace pel::refresko
namespace pel::launcher {
class TAktVerzionSet;
}
namespace pel::refresko {
// The installed versions are the launcher's set.
using launcher::TAktVerzionSet;

struct TUpdateObj {
  std::string code;
  std::vector<std::string> versions;              // newest first
  std::vector<std::string> download_entries;      // Soubor*SHash*SSha256
  std::vector<std::string> description;
  std::vector<std::string> installation_entries;  // code*Soubor2*S2Hash*TypInst*Iniakt*S2Sha256
  int state = 0;  // 0 nothing offered, 1 up to date, 2 one update, 3 several
};

struct UpdateRow {
  std::string text;        // the check list's line
  std::string state_text;  // the state list's line
  bool checked = false;
  bool enabled = true;
  TUpdateObj obj;
};

// Upper-case names of the files the account may download.
using AccountFiles = std::set<std::string>;

// The row line: code to 8, 4 spaces, installed version to 15, 6 spaces, the
// shown available version.
[[nodiscard]] std::string RowText(std::string_view code, std::string_view installed, std::string_view available);
// Both as decimal numbers ("." or "," as the separator); text that is no
// number counts as 0.
[[nodiscard]] double VersionNumber(std::string_view version);
// The chain split at "*"; with more than one entry the installed version and
// everything after it are dropped when it stands past the first place.
[[nodiscard]] std::vector<std::string> TrimUpgradeChain(std::string_view chain, std::string_view installed);

// Every row of the table's entries 1-20 but 16 and 18 that is installed;
// appends to summary as the window does.
[[nodiscard]] std::vector<UpdateRow> BuildUpdateRows(const TAktVerzionSet& versions, const core::IniFile& list,
                                                     const AccountFiles& files, std::string_view portal,
                                                     bool check_offered, std::string& summary);

enum class EntryMode { InstallAll, InstallSelected, DownloadAll, DownloadSelected, DownloadOne };
// The entries an operation works on; empty when there are none.
[[nodiscard]] std::vector<std::string> CollectRowEntries(const std::vector<UpdateRow>& rows, EntryMode mode,
                                                         int index = -1);

}  // namespace pel::refresko
