#pragma once
// The background update check: a worker thread asks the maker's portal
// which updates exist for the processing year, compares them with the
// installed versions and leaves the result in "Skyhop.INI"; it never
// installs anything. It shows nothing: its messages are collected into one
// error text. The window learns the result through a queue it polls on its
// own thread (TDUpVlakno::TakeResult) and through the INI file.
//
// The portal is the one of the connection settings (services::
// PortalBaseAddress, HTTPS with checked certificates through services/net);
// the check writes only its INI files and the copy of the update list.

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/ini/ini_file.h"

namespace pel::base {
class TParamSpust_obj;
}
namespace pel::services {
class TKovraNetSet;
}

namespace pel::launcher {

class TAktVerzionSet;

struct TUpdatePaths {
  std::string net_settings;  // GLOBAL\WIN\Refresko.INI
  std::string result;        // GLOBAL\WIN\Skyhop.INI
  std::string list_copy;     // the launcher's program path with ".log"
  std::string versions;      // GLOBAL\EXE\SETLOOM.EXE
  int year = 0;
};
[[nodiscard]] TUpdatePaths UpdatePathsOf(const base::TParamSpust_obj& sp);

// The update list of the year on the portal's site: scheme, host and port
// of services::PortalBaseAddress() + "/new1/aktuality/Update/v" + two
// digits of the year + "x.ini"; empty without a portal address.
[[nodiscard]] std::string UpdateListAddress(int year);

// The programs with missing updates that the customer may download, as
// "-MZDY - PERS" (see the comparison rules in the .cpp).
[[nodiscard]] std::string CompareInstalledVersions(const core::IniFile& list, const TAktVerzionSet& installed,
                                                   const std::vector<std::string>& portal_files);

struct TUpdateCheckResult {
  std::string new_versions;
  std::string errors;  // each message as " - " + message
};

// One check with the given settings: the portal's file list, the update
// list (copied to paths.list_copy), the comparison; on success the time of
// the check goes into the settings file ("DatAktual").
[[nodiscard]] TUpdateCheckResult CheckWebUpdates(services::TKovraNetSet& settings, const TUpdatePaths& paths);
// "Skyhop.INI" section "WebUpdate": the error text, or the new versions.
bool WriteUpdateResult(const std::string& result_ini, const std::string& new_versions, const std::string& errors);
// What "Skyhop.INI" holds now (all empty when it is missing).
struct TUpdateResultState {
  bool new_versions_waiting = false;
  std::string new_versions;
  std::string errors;
};
[[nodiscard]] TUpdateResultState ReadUpdateResult(const std::string& result_ini);
// ClearUpdateResult's file part: the result emptied when the file exists;
// false when it could not be read or written.
bool ClearUpdateResultFile(const std::string& result_ini);
// A check is due when the last one left an error, or when the last
// successful one ("DatAktual" of the settings) lies 12 hours or more back.
[[nodiscard]] bool IsUpdateCheckDue(const TUpdatePaths& paths, core::TDateTime now);

// What the window shows of a result: the update panel's state (0 searching
// on, 1 searching off, 2 an update waiting) and the status text, scrolling
// or still.
struct TUpdateView {
  int panel_state = 0;
  std::string status;
  bool scrolling = false;
  friend bool operator==(const TUpdateView&, const TUpdateView&) = default;
};
[[nodiscard]] TUpdateView UpdateViewOf(const TUpdateResultState& result, bool automatic);

// The worker's whole job: silent messages, the settings from the paths'
// settings file, CheckWebUpdates, WriteUpdateResult. Never throws.
[[nodiscard]] TUpdateCheckResult RunUpdateCheck(const TUpdatePaths& paths);

// The check thread and its result queue.
class TDUpVlakno {
 public:
  using Job = std::function<TUpdateCheckResult()>;
  TDUpVlakno() = default;
  ~TDUpVlakno();
  TDUpVlakno(const TDUpVlakno&) = delete;
  TDUpVlakno& operator=(const TDUpVlakno&) = delete;

  // StartBackgroundUpdateCheck: runs the job on a new thread unless a check
  // runs already; false then.
  bool Start(Job job);
  // StopBackgroundUpdateCheck: waits for a running check; results not taken
  // are dropped.
  void Stop();
  // False once a check's result is in the queue.
  [[nodiscard]] bool Running() const { return running_; }
  // The result of a finished check, for the window's thread; nullopt when
  // none is waiting.
  [[nodiscard]] std::optional<TUpdateCheckResult> TakeResult();

 private:
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::mutex mutex_;
  std::deque<TUpdateCheckResult> results_;
};

// ---- data-folder optimisation and clean-up ------------------------------------------------
//
// Deletions never follow symbolic links; a single failure is a protocol
// line, never the end of the clean-up.

// OptimizeCompanyFolders: in the suite's "DATA" folder deletes every company
// folder (three digits, 149 down to 0) that is empty or holds nothing but
// lock files (".LCK") and "MZ_PARAM.DTA", and every folder "9" + three
// digits (000-149). The names of the folders deleted.
std::vector<std::string> OptimizeCompanyFolders(const std::string& data_folder);
// CleanCompanyYear: deletes the company year's "ACC" folder and, for a year
// before the processing year, the month copies (month + "_????????_????????")
// of its "MZDY", "BANKY" and "FONDY" folders; failures become protocol lines.
void CleanCompanyYear(const base::TParamSpust_obj& company_year, bool before_processing_year,
                      std::vector<std::string>& protocol);
// CleanAllCompanyFolders: CleanCompanyYear for every company 0-149 and year
// 2011 to the processing year whose company year folder exists; the
// protocol lines (none when nothing failed).
[[nodiscard]] std::vector<std::string> CleanAllCompanyFolders(const std::string& program_root,
                                                              const std::string& data_root, int processing_year);

}  // namespace pel::launcher
