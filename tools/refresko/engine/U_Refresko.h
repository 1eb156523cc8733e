#pragma once
// The updater Refresko without its window: the run state of one start, the
// account answer of the portal, the update list with its signature, the
// verified downloads, the installer options file and the installer runs,
// the check for other users and the silent result for the launcher.
//
// Nothing downloaded is run or kept unless the update list that names it
// carries a valid signature of the maker's key (a setting of the
// installation) and the file's MD5 and SHA-256 digests match the list.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ini/ini_file.h"
#include "tools/refresko/engine/U_UpdateList.h"

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::services {
class TKovraNetSet;
}

namespace pel::refresko {


// What the installation sets for the updater (GLOBAL/WIN/UPDATE.INI, section
// "Update"): the portal's address, the maker's public key (a PEM file named
// relative to that folder) and extra trust anchors for the portal.
struct UpdaterSettings {
  std::string portal = "https://www.kovra.cz";
  std::string public_key_pem;
  std::string ca_file;
};
inline constexpr const char* kUpdaterSettingsFile = "UPDATE.INI";
// Missing file or keys keep the defaults; a key file that cannot be read
// leaves the key empty, so nothing can be verified.
[[nodiscard]] UpdaterSettings LoadUpdaterSettings(const std::string& global_win_dir);

struct UpdaterRunState {
  bool interactive = true;
  bool ask_when_updates = true;
  bool ask_when_current = true;
  int window_action = 0;  // 0 nothing, 2 install, 3 download a named file, 4 the previous version
  std::string file_argument;
  std::string summary;
  std::string messages;
};

// Sets the run state by the mode letter; the window action, 0 for an
// unknown letter.
int ParseUpdaterMode(UpdaterRunState& run, std::string_view letter);
// Appends " - " + text; shows it (and gives the answer) only when
// interactive, else 0.
int ReportUpdaterMessage(UpdaterRunState& run, const std::string& text, char kind, int buttons = 0);
[[nodiscard]] std::string UpdateListUrl(std::string_view portal, int year);
// Writes the WebUpdate section of Skyhop.INI.
bool WriteUpdateStatus(const std::string& ini_path, const std::string& summary, const std::string& messages);
// True when the file cannot be opened for writing (a running program) or
// a running program holds it.
[[nodiscard]] bool IsFileInUse(const std::string& path);
// The launcher's arguments after an interactive run.
[[nodiscard]] std::vector<std::string> LauncherArguments(const std::vector<std::string>& args);

// One installation entry of a row.
struct InstallEntry {
  std::string code, installer, md5, type, options, sha256;
};
[[nodiscard]] InstallEntry ParseInstallEntry(std::string_view entry);
// Index of the first entry to run (newest first order): the newest of type
// "F", else the oldest.
[[nodiscard]] std::size_t FirstInstallIndex(const std::vector<InstallEntry>& entries);

// Rewrites section SETUP of Ilog.set in the folder; false when writing fails.
bool WriteInstallerSettings(const std::string& type, const std::string& options, const std::string& folder,
                            const std::string& program_root);
// The program's exit code; 1 when it does not exist, the system error when it
// cannot start, 128 + signal when killed.
[[nodiscard]] int RunAndWait(const std::string& program, const std::string& parameter);

// Session files "*.usr" of the folder, judged as a log-in judges them
// (params::IsRunningSessionFile): stale ones of this account are removed,
// running ones name their user. True when nobody runs.
bool CheckOtherUsers(const base::TParamSpust_obj& sp, const std::string& folder, std::string& users);

// One update run with its window's data.
class TUpdater {
 public:
  TUpdater(UpdaterRunState& run, UpdaterSettings settings, std::string program_path);
  ~TUpdater();

  UpdaterRunState& run;
  UpdaterSettings settings;
  std::string program_path;  // Refresko.INI and the .log file lie beside it

  // The window's side: status line, inputs and rows.
  std::function<void(const std::string&)> on_status;
  std::function<void(bool)> on_inputs;
  std::function<void()> on_rows_changed;
  // The folder dialog; empty when cancelled.
  std::function<std::string(const std::string&)> pick_folder;
  // The other-user question; true to continue.
  std::function<bool(const std::string&)> confirm_other_users;
  std::atomic<bool> stop{false};

  core::IniFile list;
  std::string list_bytes;
  bool list_signed = false;
  AccountFiles account_files;
  std::unique_ptr<TAktVerzionSet> versions;
  std::vector<UpdateRow> rows;

  [[nodiscard]] services::TKovraNetSet& NetSettings();
  [[nodiscard]] std::string SettingsFile() const;
  [[nodiscard]] std::string InstallerFolder();
  [[nodiscard]] std::string DownloadFolder();

  // 0 read, 1 no usable answer, 2 account not accepted, 3 no file.
  int ReadPortalFileList();
  // Fetches the account answer; nullopt after reporting.
  [[nodiscard]] std::optional<std::string> FindPortalFileLink(const std::string& name);
  [[nodiscard]] std::optional<std::string> DownloadToMemory(const std::string& address);
  // The list and its detached signature (address + ".sig").
  bool DownloadUpdateList();
  // The digests the signed list gives a file (Soubor2/S2Sha256, Soubor/SSha256
  // of any version section, else section "Soubory"); nullopt when the list is
  // not signed or does not name the file.
  [[nodiscard]] std::optional<std::string> ListedSha256(const std::string& name) const;
  // The file matches the MD5 (either letter case), the SHA-256 and the list
  // is signed.
  [[nodiscard]] bool VerifyDownloadedFile(const std::string& path, const std::string& md5,
                                          const std::string& sha256) const;

  void BuildRows(bool check_offered);
  bool RefreshAfterInstall(bool check_offered);

  void InstallUpdates(bool selected);
  void StahniSoubory(bool selected);
  [[nodiscard]] bool DownloadNamedFile(const std::string& name, std::string& path);
  void DownloadAndRunInstaller(const std::string& name);

  // The operations of the window with their frame (status before and after,
  // the other-user check, the busy guard).
  enum class Operation { InstallSelected, InstallAll, DownloadSelected, DownloadAll };
  void RunOperation(Operation op);
  void InstallNamedFile(const std::string& name);
  void StahniUserSoubor(const std::string& name);
  void NainstalujPredverzi();
  void PerformWindowAction();

  [[nodiscard]] bool busy() const { return busy_; }

 private:
  void status(const std::string& text);
  void inputs(bool on);
  bool fetch_account();
  bool other_users_allow(const std::string& advice);
  bool install_downloaded(const std::string& folder, const std::string& name, const std::string& link,
                          const std::string& md5, const std::string& sha256);
  void report_damaged(const std::string& path, const std::string& name);

  std::unique_ptr<services::TKovraNetSet> net_;
  std::vector<std::pair<std::string, std::string>> links_;  // upper-case name, link
  bool busy_ = false;
  bool accepted_ = false;
};

// Hooks of the window program.
struct UpdaterWindowHooks {
  // Shows the update window modally (interactive runs only).
  std::function<void(TUpdater&)> show_window;
  // Opens the connection settings on the given page.
  std::function<void(services::TKovraNetSet&, int)> edit_settings;
};

// The update run of one start.
void RunUpdate(TUpdater& updater, const std::string& address, const UpdaterWindowHooks& hooks);
// The whole program after the start-up: arguments as given (argument 0 the
// program). Returns the exit code.
int RunRefresko(const std::vector<std::string>& args, const UpdaterWindowHooks& hooks);

}  // namespace pel::refresko
