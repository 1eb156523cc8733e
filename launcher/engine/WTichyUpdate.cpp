/*
 * Runs the silent update check and the clean-up of company data folders. On the worker thread,
 * RunUpdateCheck opens the settings, CheckWebUpdates fetches the portal's file list and update
 * list, and CompareInstalledVersions turns them into one line of text. The outcome travels two
 * ways: through the INI file, which WriteUpdateResult fills and IsUpdateCheckDue reads back, and
 * through the mutex-guarded queue of TDUpVlakno. Messages gather in one error string, and a
 * non-empty string marks the check as failed. The folder functions at the end share none of this
 * state; they test for real folders before deleting and return what they removed or could not
 * remove.
 */
#include "launcher/engine/WTichyUpdate.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <filesystem>
#include <fnmatch.h>
#include <sys/resource.h>
#include <unistd.h>
#include <system_error>

#include "core/dates/S_DATE.h"
#include "core/files/safe_transaction.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "launcher/engine/InstalledVersions.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"
#include "services/net/download.h"
#include "services/net/net_settings.h"
#include "services/net/portal_files.h"

namespace pel::launcher {

namespace {

std::string upper(std::string_view s) { return core::utf8_upper(core::TrimSpaces(s)); }

// A version as a decimal number, '.' or ',' as the separator; 0 for a text
// that is not a number.
double version_number(std::string text) {
  // from_chars ignores the locale and accepts only '.', so the comma is replaced first: "12,5"
  // gives 12.5. The whole text must be used up, so "12.5 B" gives 0 and not 12.5.
  text = core::TrimSpaces(text);
  std::replace(text.begin(), text.end(), ',', '.');
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Splits at each separator and trims the parts. Empty parts are kept, and an empty text gives one
// empty part, so the result has at least one element.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(core::TrimSpaces(text.substr(start, at == std::string::npos ? std::string::npos : at - start)));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

// Each message carries its own leading " - ", so messages can be appended in any number and an
// empty string still means that nothing failed.
void add(std::string& errors, const std::string& message) { errors += " - " + message; }

}  // namespace

TUpdatePaths UpdatePathsOf(const base::TParamSpust_obj& sp) {
  TUpdatePaths p;
  p.net_settings = sp.GetGlobalWinDir() + "Refresko.INI";
  p.result = sp.GetGlobalWinDir() + "Skyhop.INI";
  std::filesystem::path launcher(sp.GetLauncherExePath(sp.GetYear()));
  // Only the extension changes, so the copy of the update list lies beside the launcher program
  // under the same name.
  launcher.replace_extension(".log");
  p.list_copy = launcher.string();
  p.versions = sp.GetGlobalExeDir() + "SETLOOM.EXE";
  p.year = sp.GetYear();
  return p;
}

std::string UpdateListAddress(int year) {
  const std::string site = services::PortalSite();
  if (site.empty()) return {};
  // The remainder loses a leading zero, which is put back: 2026 gives "v26x.ini" and 2005 gives
  // "v05x.ini".
  std::string yy = std::to_string(year % 100);
  if (yy.size() < 2) yy.insert(0, "0");
  return site + "/new1/aktuality/Update/v" + yy + "x.ini";
}

// Adds a program's section to the text when the web version is higher than the installed one and
// at least one missing version has its package among the customer's portal files. Console modules
// come before Windows programs.
std::string CompareInstalledVersions(const core::IniFile& list, const TAktVerzionSet& installed,
                                     const std::vector<std::string>& portal_files) {
  std::vector<std::string> available;
  // Both sides of the later search go through upper(), so package names match without regard to
  // case or outer spaces.
  for (const std::string& f : portal_files) available.push_back(upper(f));
  std::string text;
  auto compare = [&](const std::string& installed_version, const std::string& section) {
    const std::string have = core::TrimSpaces(installed_version).empty() ? "0" : core::TrimSpaces(installed_version);
    // An empty or "0" version counts as not installed, and such a program is never offered as an
    // update.
    if (have == "0" || section.empty()) return;
    std::string web = core::TrimSpaces(list.ReadString(section, "Verze"));
    if (web.empty()) web = "0";
    // Written as a negated "greater" so that equal versions end here too; a missing web version
    // counts as 0 and cannot be newer.
    if (!(version_number(web) > version_number(have))) return;
    std::vector<std::string> missing = split(list.ReadString(section, "UPGFR"), '*');
    // A single entry is the one missing version; a longer list, newest
    // first, is cut where the installed version stands.
    if (missing.size() > 1) {
      // With 260101 installed, "260203*260115*260101*251201" is cut to 260203 and 260115. If the
      // installed version is not in the list, find_if gives end() and nothing is cut.
      const auto own = std::find_if(missing.begin(), missing.end(),
                                    [&](const std::string& v) { return upper(v) == upper(have); });
      missing.erase(own, missing.end());
    }
    // A version counts only when its own section "V_" + program + version names a package that the
    // portal offers to this customer. For MZDY and 260203 that is section "V_MZDY260203".
    std::erase_if(missing, [&](const std::string& v) {
      const std::string package = upper(list.ReadString("V_" + section + v, "Soubor2"));
      return package.empty() || std::find(available.begin(), available.end(), package) == available.end();
    });
    // The separator tells the number of missing versions: "-MZDY" for exactly one, " - MZDY" for
    // several. With none left the program is not mentioned.
    if (missing.size() == 1) text += "-" + section;
    else if (missing.size() > 1) text += " - " + section;
  };
  for (int i = 1; i <= kConsoleModules; ++i) compare(installed.ConsoleVersion(i), installed.ConsoleKey(i));
  for (int i = 1; i <= kWindowsPrograms; ++i) {
    // The payroll program and the bank program come with their console tasks.
    if (i == 3 || i == 5) continue;
    compare(installed.WindowsVersion(i), installed.WindowsKey(i));
  }
  return text;
}

// Each step that fails adds its message and returns early, so the time of the check is stored only
// after a complete comparison.
TUpdateCheckResult CheckWebUpdates(services::TKovraNetSet& settings, const TUpdatePaths& paths) {
  TUpdateCheckResult r;
  // The net settings in use are a shared pointer outside this function. It must not keep pointing
  // at the caller's object after the return, so the guard below puts the previous one back on
  // every way out, exceptions included.
  services::TKovraNetSet* previous = services::CurrentNetSettings();
  services::SetCurrentNetSettings(&settings);
  struct Restore {
    services::TKovraNetSet* previous;
    ~Restore() { services::SetCurrentNetSettings(previous); }
  } restore{previous};

  const std::optional<services::PortalFileList> files = services::GetPortalFileList(r.errors);
  if (!files) return r;
  std::vector<std::string> names;
  for (const services::PortalFile& f : *files) names.push_back(upper(f.name));
  // An empty list is an error here, since without portal files the comparison could only answer
  // that nothing is new.
  if (names.empty()) {
    add(r.errors, "Na serveru Kovra nemáte dostupný žádný soubor...kontaktujte naši firmu.");
    return r;
  }
  const std::string address = UpdateListAddress(paths.year);
  if (address.empty()) {
    add(r.errors, "Adresa portálu Kovra není nastavena");
    return r;
  }
  std::string text;
  if (!services::GetWebData(r.errors, address, services::WebMethod::Get, text)) return r;
  // The copy is for whoever looks into a failed check; it may fail.
  (void)platform::write_file_atomically(paths.list_copy, std::vector<std::uint8_t>(text.begin(), text.end()));
  core::IniFile list;
  list.LoadFromBytes(text);
  // The payroll version serves as the test that the downloaded text really is an update list;
  // without it the comparison would quietly find no updates.
  const std::string payroll = core::TrimSpaces(list.ReadString("MZDY", "Verze"));
  if (payroll.empty() || payroll == "0") {
    add(r.errors,
        "Soubor s webovou aktualizací je chybný nebo poškozen (zkuste aktualizovat později nebo kontaktujte "
        "firmu Kovra )");
    return r;
  }
  // Reading the installed versions may throw; the catch turns that into a message, and
  // new_versions stays empty.
  try {
    const TAktVerzionSet installed(paths.versions, true);
    r.new_versions = CompareInstalledVersions(list, installed, names);
  } catch (const std::exception&) {
    add(r.errors, "Nelze zjisti verze stávajících úloh Kovra.");
    return r;
  }
  // IsUpdateCheckDue measures its interval from this value. A failed save does not spoil the
  // result; the next check merely comes due sooner.
  settings.LastUpdateCheck = core::NowDateTime();
  (void)settings.Save(paths.net_settings);
  return r;
}

// Errors and new versions exclude each other in the file: with an error the version text is
// written empty and the flag false. The file is loaded first so that its other entries are kept,
// and a failed load is ignored because a missing file is simply created.
bool WriteUpdateResult(const std::string& result_ini, const std::string& new_versions, const std::string& errors) {
  core::IniFile ini;
  (void)ini.Load(result_ini);
  const bool failed = !errors.empty();
  ini.WriteString("WebUpdate", "ErrorVezionS", errors);
  ini.WriteString("WebUpdate", "NewVezionS", failed ? std::string() : new_versions);
  ini.WriteBool("WebUpdate", "NewVezionB", !failed && !new_versions.empty());
  return ini.SaveAtomically(result_ini);
}

namespace {
// Resolves the path's letter case before looking, and uses the error_code form so that an
// unreadable path answers false and does not throw.
bool is_file(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(platform::resolve_path_case(path), ec);
}
}  // namespace

TUpdateResultState ReadUpdateResult(const std::string& result_ini) {
  core::IniFile ini;
  (void)ini.Load(result_ini);
  return {ini.ReadBool("WebUpdate", "NewVezionB", false), ini.ReadString("WebUpdate", "NewVezionS", ""),
          ini.ReadString("WebUpdate", "ErrorVezionS", "")};
}

bool ClearUpdateResultFile(const std::string& result_ini) {
  // A missing file already counts as cleared and is not created. A file that exists but cannot be
  // loaded is left as it is.
  if (!is_file(result_ini)) return true;
  core::IniFile ini;
  if (!ini.Load(result_ini)) return false;
  ini.WriteBool("WebUpdate", "NewVezionB", false);
  ini.WriteString("WebUpdate", "ErrorVezionS", "");
  ini.WriteString("WebUpdate", "NewVezionS", "");
  return ini.SaveAtomically(result_ini);
}

bool IsUpdateCheckDue(const TUpdatePaths& paths, core::TDateTime now) {
  // An error left behind makes a check due at once, whatever the time of the last success.
  if (is_file(paths.result) && !ReadUpdateResult(paths.result).errors.empty()) return true;
  if (!is_file(paths.net_settings)) return false;
  core::IniFile ini;
  (void)ini.Load(paths.net_settings);
  // Dates count in days, so 0.5 is twelve hours: 46000.75 - 46000.25 is just due. Without a stored
  // date the default 0 makes the check due.
  return now - ini.ReadDateTime("Downloader", "DatAktual", 0) >= 0.5;
}

// The order of the tests sets the priority: a waiting update hides everything else, and errors are
// shown only while automatic checking is on.
TUpdateView UpdateViewOf(const TUpdateResultState& result, bool automatic) {
  if (result.new_versions_waiting) return {2, "Nová aktualizace " + result.new_versions, true};
  if (!automatic) return {1, "", false};
  if (!result.errors.empty()) return {0, "Chyba při hledání dostupných aktualizací : " + result.errors, true};
  return {0, "", false};
}

TUpdateCheckResult RunUpdateCheck(const TUpdatePaths& paths) {
  TUpdateCheckResult r;
  // The check is silent; the window's own message mode comes back after it.
  const bool shown = services::DownloadMessagesShown();
  struct RestoreMode {
    bool shown;
    ~RestoreMode() {
      if (shown) (void)services::SetDownloadMessageMode("H");
    }
  } restore_mode{shown};
  try {
    (void)services::SetDownloadMessageMode("T");
    services::TKovraNetSet settings(paths.net_settings);
    // If this throws, the assignment does not happen, so r is still empty and the catch blocks
    // start from a clean error text.
    r = CheckWebUpdates(settings, paths);
  } catch (const std::exception& e) {
    add(r.errors, e.what());
  } catch (...) {
    add(r.errors, "Chyba načtení nastavení");
  }
  try {
    (void)WriteUpdateResult(paths.result, r.new_versions, r.errors);
  } catch (const std::exception&) {
    // Nothing to show it to: the window reads the queue's result.
  }
  return r;
}

TDUpVlakno::~TDUpVlakno() { Stop(); }

// Call Start and Stop from one thread, since thread_ itself has no lock.
bool TDUpVlakno::Start(Job job) {
  // The exchange tests and claims the flag in one step, so two calls cannot both start a job.
  if (running_.exchange(true)) return false;
  // A finished thread stays joinable until joined, and assigning over a joinable std::thread ends
  // the program. The wait is short, because the worker clears running_ as its last step.
  if (thread_.joinable()) thread_.join();
  thread_ = std::thread([this, job = std::move(job)] {
    // The check yields to the user's work.
    (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
    TUpdateCheckResult r;
    // An exception leaving a thread's function would end the program, so each one becomes an error
    // text in the usual " - " form.
    try {
      r = job();
    } catch (const std::exception& e) {
      r.errors = " - " + std::string(e.what());
    } catch (...) {
      r.errors = " - ?";
    }
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      // The result is queued before running_ turns false; in the other order the window could see
      // a finished check and find no result.
      results_.push_back(std::move(r));
    }
    running_ = false;
  });
  return true;
}

void TDUpVlakno::Stop() {
  // Joined without holding mutex_, because the worker needs it to deliver its result. The queue is
  // emptied afterwards so that this last result is dropped as well.
  if (thread_.joinable()) thread_.join();
  running_ = false;
  const std::lock_guard<std::mutex> lock(mutex_);
  results_.clear();
}

// Never waits for a check; results come out in the order in which they were finished.
std::optional<TUpdateCheckResult> TDUpVlakno::TakeResult() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (results_.empty()) return std::nullopt;
  TUpdateCheckResult r = std::move(results_.front());
  results_.pop_front();
  return r;
}

// ---- data-folder optimisation and clean-up ------------------------------------------------

namespace {

namespace fs = std::filesystem;

// Pads with zeros to three digits, 7 to "007"; the min keeps the subtraction from going below zero
// for longer numbers.
std::string three_digits(int n) {
  std::string t = std::to_string(n);
  return std::string(3 - std::min<std::size_t>(3, t.size()), '0') + t;
}

// A real folder (not a link to one) at the path.
bool is_plain_folder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(p, ec));
}

// Any subfolder, link or unknown file makes the folder count as holding data. A folder that cannot
// be opened does so too, through the final test of ec, and is therefore kept.
bool holds_no_data(const fs::path& folder) {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    if (!e.is_regular_file(ec) || e.is_symlink(ec)) return false;
    const std::string name = core::utf8_upper(e.path().filename().string());
    // The length test asks for at least one character before the extension, so a file named just
    // ".LCK" is no lock file.
    const bool lock = name.size() > 4 && name.ends_with(".LCK");
    if (!lock && name != "MZ_PARAM.DTA") return false;
  }
  return !ec;
}

bool remove_folder(const fs::path& folder) {
  bool safe = false;
  // Success needs both the deletion's own answer and a look at the disk that finds nothing left at
  // the path.
  return core::SmazAdresar(folder.string() + "/", false, safe, "") && !fs::exists(fs::symlink_status(folder));
}

}  // namespace

std::vector<std::string> OptimizeCompanyFolders(const std::string& data_folder) {
  std::vector<std::string> removed;
  const fs::path data(platform::resolve_path_case(data_folder));
  for (int company = 149; company >= 0; --company) {
    for (const std::string& name : {three_digits(company), "9" + three_digits(company)}) {
      const fs::path folder = data / name;
      if (!is_plain_folder(folder)) continue;
      // Company 12 gives "012" and "9012". The four-character name is deleted whatever it holds,
      // the three-digit one only when it holds no data.
      const bool temporary = name.size() == 4;
      if (!temporary && !holds_no_data(folder)) continue;
      if (remove_folder(folder)) removed.push_back(name);
    }
  }
  return removed;
}

void CleanCompanyYear(const base::TParamSpust_obj& sp, bool before_processing_year,
                      std::vector<std::string>& protocol) {
  const fs::path year_dir(sp.GetCompanyYearDir());
  const fs::path acc = year_dir / "ACC";
  // A missing "ACC" folder is no failure; only one that exists and resists deletion gives a line.
  if (is_plain_folder(acc) && !remove_folder(acc))
    protocol.push_back("Nepodařilo se promazat/vyčistit složku: " + acc.string());
  if (!before_processing_year) return;
  for (int month = 1; month <= 12; ++month) {
    const std::string mask = (month < 10 ? "0" : "") + std::to_string(month) + "_????????_????????";
    bool failed = false;
    for (const char* task : {"MZDY", "BANKY", "FONDY"}) {
      std::error_code ec;
      const fs::path folder = year_dir / task;
      if (!is_plain_folder(folder)) continue;
      for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (fnmatch(mask.c_str(), name.c_str(), 0) != 0) continue;
        std::error_code rm;
        // remove_all takes a link itself away, never what it points to.
        fs::remove_all(e.path(), rm);
        if (rm) failed = true;
      }
      if (ec) failed = true;
    }
    // One line covers the month across all three task folders, however many entries failed.
    if (failed) protocol.push_back("Nepodařilo se promazat/vyčistit složku/složky typu: " + mask);
  }
}

std::vector<std::string> CleanAllCompanyFolders(const std::string& program_root, const std::string& data_root,
                                                int processing_year) {
  std::vector<std::string> protocol;
  for (int year = 2011; year <= processing_year; ++year) {
    for (int company = 0; company <= 149; ++company) {
      const auto sp = base::TParamSpust_obj::CreateForCompanyAndYear(
          program_root, data_root, static_cast<std::uint8_t>(company), static_cast<std::uint16_t>(year));
      if (!is_plain_folder(fs::path(sp->GetCompanyYearDir()))) continue;
      // The processing year itself passes false here and loses only its "ACC" folder; its month
      // copies stay.
      CleanCompanyYear(*sp, year < processing_year, protocol);
    }
  }
  return protocol;
}

}  // namespace pel::launcher
