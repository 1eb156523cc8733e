#include "tools/refresko/engine/U_Refresko.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/archive/signatures.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "base/sessions/session_locks.h"
#include "params/users/login_sessions.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/drives/drives.h"
#include "platform/files/shared_file.h"
#include "platform/process/process.h"
#include "services/net/download.h"
#include "services/net/net_settings.h"
#include "services/net/portal_files.h"
#include "launcher/engine/InstalledVersions.h"

namespace pel::refresko {
namespace fs = std::filesystem;
namespace {

constexpr const char* kCaption = "Aktualizace Kovra";

std::string upper(std::string_view s) { return core::utf8_upper(s); }

std::vector<std::string> refreskoSplit(std::string_view text, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(sep, start);
    out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool save_bytes(const std::string& path, std::string_view bytes) {
  return platform::write_file_atomically(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::string with_slash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

// ---- settings and the run state ----------------------------------------------------

UpdaterSettings LoadUpdaterSettings(const std::string& global_win_dir) {
  UpdaterSettings s;
  core::IniFile ini;
  if (!ini.Load(platform::resolve_path_case(global_win_dir + kUpdaterSettingsFile))) return s;
  // The portal and its trust anchors are the settings every portal call of
  // the suite reads; the updater adds its key.
  const services::PortalSettings portal = services::LoadPortalSettings(global_win_dir);
  s.portal = portal.portal;
  s.ca_file = portal.ca_file;
  std::string key_file = core::TrimSpaces(ini.ReadString("Update", "PublicKey", "UpdateKey.pem"));
  if (!key_file.empty() && key_file.front() != '/') key_file = global_win_dir + key_file;
  if (auto pem = read_file(key_file)) s.public_key_pem = *pem;
  return s;
}

int ParseUpdaterMode(UpdaterRunState& run, std::string_view letter) {
  if (letter.size() == 1) (void)services::SetDownloadMessageMode(letter);
  const char c = letter.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
  const auto set = [&run](bool interactive, bool ask_updates, bool ask_current, int action, bool keep_file) {
    run.interactive = interactive;
    run.ask_when_updates = ask_updates;
    run.ask_when_current = ask_current;
    run.window_action = action;
    if (!keep_file) run.file_argument.clear();
    return action;
  };
  if (letter.size() != 1) return run.window_action = 0;
  switch (c) {
    case 'H': return set(true, true, true, 0, false);
    case 'D': return set(true, false, true, 0, false);
    case 'T': return set(false, false, true, 0, false);
    case 'I': return set(true, false, false, 2, true);
    case 'S': return set(true, false, false, 3, true);
    case 'B': return set(true, false, false, 4, false);
    default: return run.window_action = 0;
  }
}

int ReportUpdaterMessage(UpdaterRunState& run, const std::string& text, char kind, int buttons) {
  run.messages += " - " + text;
  if (!run.interactive) return 0;
  if (buttons == 0) {
    platform::show_message(platform::kInfoCaption, text, kind);
    return static_cast<int>(platform::Answer::Ok);
  }
  const auto b = buttons == 2 ? platform::Buttons::YesNoCancel : platform::Buttons::YesNo;
  return static_cast<int>(platform::ask(kCaption, text, kind, b, platform::Answer::No));
}

std::string UpdateListUrl(std::string_view portal, int year) {
  const int yy = year % 100;
  return std::string(portal) + "/new1/aktuality/Update/v" + (yy < 10 ? "0" : "") + std::to_string(yy) + "x.ini";
}

bool WriteUpdateStatus(const std::string& ini_path, const std::string& summary, const std::string& messages) {
  core::IniFile ini;
  const std::string path = platform::resolve_path_case(ini_path);
  (void)ini.Load(path);
  const bool failed = !messages.empty();
  const bool offered = !failed && !summary.empty();
  ini.WriteString("WebUpdate", "ErrorVezionS", messages);
  ini.WriteString("WebUpdate", "NewVezionS", offered ? summary : "");
  ini.WriteInteger("WebUpdate", "NewVezionB", offered ? 1 : 0);
  return ini.SaveAtomically(path);
}

bool IsFileInUse(const std::string& path) {
  if (platform::is_file_held(path)) return true;
  // A running program's file cannot be opened for writing (ETXTBSY).
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return true;
  ::close(fd);
  return false;
}

std::vector<std::string> LauncherArguments(const std::vector<std::string>& args) {
  std::vector<std::string> out;
  if (args.size() > 1) out.push_back(args[1]);
  const std::string mode = args.size() > 2 ? upper(args[2]) : "";
  if (args.size() > 3 && mode != "I" && mode != "S") out.push_back(args[3]);
  for (std::size_t i = 4; i < args.size(); ++i) out.push_back(args[i]);
  return out;
}

// ---- installers ------------------------------------------------------------------------

InstallEntry ParseInstallEntry(std::string_view entry) {
  std::vector<std::string> f = refreskoSplit(entry, '*');
  f.resize(6);
  return {core::TrimSpaces(f[0]), core::TrimSpaces(f[1]), core::TrimSpaces(f[2]),
          core::TrimSpaces(f[3]), core::TrimSpaces(f[4]), core::TrimSpaces(f[5])};
}

std::size_t FirstInstallIndex(const std::vector<InstallEntry>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (upper(entries[i].type) == "F") return i;
  return entries.empty() ? 0 : entries.size() - 1;
}

bool WriteInstallerSettings(const std::string& type, const std::string& options, const std::string& folder,
                            const std::string& program_root) {
  const std::string path = with_slash(folder) + "Ilog.set";
  core::IniFile ini;
  (void)ini.Load(path);
  ini.EraseSection("SETUP");
  for (const std::string& item : refreskoSplit(options, '-')) {
    int n = 0;
    const std::string t = core::TrimSpaces(item);
    if (t.empty() || t.size() > 2 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    n = std::stoi(t);
    switch (n) {
      case 1: ini.WriteString("SETUP", "SP", "1"); break;
      case 2: ini.WriteString("SETUP", "SILENT", "1"); break;
      case 3: ini.WriteString("SETUP", "NOCANCEL", "1"); break;
      case 4: ini.WriteString("SETUP", "NORESTART", "1"); break;
      case 6: ini.WriteString("SETUP", "Dir", program_root); break;
      case 7: ini.WriteString("SETUP", "Group", "Kovra"); break;
      case 8: ini.WriteString("SETUP", "NoIcons", "1"); break;
      case 9: ini.WriteString("SETUP", "NoIcons", "0"); break;
      case 10:
        if (core::utf8_length(type) >= 2) {
          const std::size_t hash = type.find('#');
          ini.WriteString("SETUP", "Components", hash == std::string::npos ? "" : type.substr(hash + 1));
        }
        break;
      default: break;
    }
  }
  return ini.SaveAtomically(path);
}

int RunAndWait(const std::string& program, const std::string& parameter) {
  std::error_code ec;
  if (!fs::is_regular_file(program, ec)) return 1;
  const platform::ProcessResult r = platform::run_process(program, {parameter});
  switch (r.status) {
    case platform::ProcessStatus::Exited: return r.exit_code;
    case platform::ProcessStatus::Signalled: return 128 + r.signal;
    case platform::ProcessStatus::NotFound: return 1;
    default: return r.error != 0 ? r.error : 1;
  }
}

bool CheckOtherUsers(const base::TParamSpust_obj& sp, const std::string& folder, std::string& users) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return true;
  bool none = true;
  int found = 0, running = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    if (e.is_symlink(ec) || !e.is_regular_file(ec)) continue;
    const std::string login = base::SessionLoginOfFile(e.path().filename().string());
    if (login.empty()) continue;
    ++found;
    // Only a session the launcher would count keeps the update back: a file
    // another account left or planted there, readable or not, is nobody's,
    // and a stale one of this account goes.
    if (params::IsRunningSessionFile(sp, e.path().string())) {
      users += " " + login;
      ++running;
      none = false;
    }
  }
  if (found > 0) users = (running < 2 ? "Uživatel : " : "Uživatel/é : ") + users;
  return none;
}

// ---- the run -------------------------------------------------------------------------

TUpdater::TUpdater(UpdaterRunState& r, UpdaterSettings s, std::string program)
    : run(r), settings(std::move(s)), program_path(std::move(program)) {}

TUpdater::~TUpdater() {
  if (services::CurrentNetSettings() == net_.get()) services::SetCurrentNetSettings(nullptr);
}

std::string TUpdater::SettingsFile() const {
  return fs::path(program_path).replace_extension(".INI").string();
}

services::TKovraNetSet& TUpdater::NetSettings() {
  if (!net_) {
    net_ = std::make_unique<services::TKovraNetSet>(SettingsFile());
    services::SetCurrentNetSettings(net_.get());
    services::SetPortalDomain(services::PortalHostOf(settings.portal));
    services::SetPortalCaFile(settings.ca_file);
  }
  return *net_;
}

std::string TUpdater::InstallerFolder() {
  const std::string temp = core::TrimSpaces(NetSettings().TempPath);
  return with_slash(temp.empty() ? base::StartParams().GetTempDir() : temp);
}
std::string TUpdater::DownloadFolder() {
  const std::string down = core::TrimSpaces(NetSettings().DownPath);
  return with_slash(down.empty() ? base::StartParams().GetTempDir() : down);
}

void TUpdater::status(const std::string& text) {
  if (on_status) on_status(text);
}
void TUpdater::inputs(bool on) {
  if (on_inputs) on_inputs(on);
}

std::optional<std::string> TUpdater::DownloadToMemory(const std::string& address) {
  (void)NetSettings();
  std::string content;
  if (!services::GetWebData(run.messages, address, services::WebMethod::Get, content)) return std::nullopt;
  return content;
}

bool TUpdater::fetch_account() {
  (void)NetSettings();
  std::string content;
  const bool got =
      services::GetWebData(run.messages, settings.portal + "/new1/Tarnel/user.php?action=307",
                           services::WebMethod::Post, content);
  if (!got) {
    ReportUpdaterMessage(run,
                         "Nelze stáhnout seznam dostupných soborů z " + settings.portal +
                             "...zkontrolujte si své nastavení připojení k internetu a zkuste aktualizovat znovu!!!",
                         'I');
    return false;
  }
  const auto account = services::ParsePortalAccount(content);
  if (!account) {
    ReportUpdaterMessage(run, "Chyba v přijatých datech (pravděpodobně výpadek...zkuste se prosím připojit později.  )",
                         'I');
    return false;
  }
  accepted_ = account->accepted();
  account_files.clear();
  links_.clear();
  for (const services::PortalFile& f : account->files) {
    account_files.insert(upper(f.name));
    links_.emplace_back(upper(f.name), f.links.empty() ? std::string() : f.links.front());
  }
  return true;
}

int TUpdater::ReadPortalFileList() {
  if (!fetch_account()) return 1;
  if (!accepted_) return 2;
  if (account_files.empty()) return 3;
  return 0;
}

std::optional<std::string> TUpdater::FindPortalFileLink(const std::string& name) {
  const std::string wanted = upper(name);
  for (const auto& [file, link] : links_) {
    if (file != wanted) continue;
    if (link.empty()) return std::nullopt;
    return link;
  }
  return std::nullopt;
}

bool TUpdater::DownloadUpdateList() {
  const std::string address = UpdateListUrl(settings.portal, base::StartParams().GetYear());
  auto bytes = DownloadToMemory(address);
  if (!bytes || bytes->empty()) return false;
  list_bytes = *bytes;
  list.Clear();
  list.LoadFromBytes(list_bytes);
  // The signature is fetched quietly: a list without one still shows what
  // is offered, but nothing of it is installed.
  std::string ignored;
  std::string signature;
  const bool shown = services::DownloadMessagesShown();
  (void)services::SetDownloadMessageMode("T");
  const bool got = services::GetWebData(ignored, address + ".sig", services::WebMethod::Get, signature);
  (void)services::SetDownloadMessageMode(shown ? "H" : "T");
  list_signed = got && core::VerifyDetachedSignature(list_bytes, signature, settings.public_key_pem);
  return true;
}

std::optional<std::string> TUpdater::ListedSha256(const std::string& name) const {
  if (!list_signed) return std::nullopt;
  const std::string wanted = upper(name);
  for (const std::string& section : list.ReadSections()) {
    if (upper(section).rfind("V_", 0) != 0) continue;
    for (const auto& [file, digest] : {std::pair{"Soubor2", "S2Sha256"}, std::pair{"Soubor", "SSha256"}}) {
      if (upper(core::TrimSpaces(list.ReadString(section, file))) == wanted) {
        const std::string sha = core::TrimSpaces(list.ReadString(section, digest));
        if (!sha.empty()) return sha;
      }
    }
  }
  const std::string sha = core::TrimSpaces(list.ReadString("Soubory", name));
  if (!sha.empty()) return sha;
  return std::nullopt;
}

namespace {
bool bytes_match(std::string_view bytes, const std::string& md5, const std::string& sha256, bool need_md5) {
  if (need_md5 && md5.empty()) return false;
  if (sha256.empty()) return false;
  if (!md5.empty() && upper(core::Md5HexOfBytes(bytes)) != upper(md5)) return false;
  return upper(core::Sha256HexOfBytes(bytes)) == upper(sha256);
}
}  // namespace

bool TUpdater::VerifyDownloadedFile(const std::string& path, const std::string& md5, const std::string& sha256) const {
  if (!list_signed || md5.empty()) return false;
  const auto bytes = read_file(path);
  return bytes && bytes_match(*bytes, md5, sha256, true);
}

void TUpdater::report_damaged(const std::string& path, const std::string& name) {
  std::error_code ec;
  fs::remove(path, ec);
  ReportUpdaterMessage(run, "Při kontrole staženého souboru :" + name + " nalezena chyba" + "\n\r" +
                                " soubor je asi poškozen.",
                       'E');
}

void TUpdater::BuildRows(bool check_offered) {
  rows.clear();
  if (versions) rows = BuildUpdateRows(*versions, list, account_files, settings.portal, check_offered, run.summary);
  if (on_rows_changed) on_rows_changed();
}

bool TUpdater::RefreshAfterInstall(bool check_offered) {
  if (!versions || !versions->Load(base::StartParams().GetGlobalExeDir() + "SETLOOM.EXE", true)) return false;
  std::string summary;
  std::swap(summary, run.summary);
  BuildRows(check_offered);
  std::swap(summary, run.summary);
  return true;
}

void TUpdater::InstallUpdates(bool selected) {
  const std::vector<std::string> entries =
      CollectRowEntries(rows, selected ? EntryMode::InstallSelected : EntryMode::InstallAll);
  if (entries.empty()) {
    ReportUpdaterMessage(run, "Nejsou vybrány soubory pro aktualizaci !!!", 'I');
    return;
  }
  inputs(false);
  struct Restore {
    TUpdater* u;
    ~Restore() { u->inputs(true); }
  } restore{this};
  if (!fetch_account() || !accepted_) return;
  std::vector<std::string> failed;
  std::string last_code;
  const std::vector<UpdateRow> work_rows = rows;
  for (const UpdateRow& row : work_rows) {
    if (stop) {
      status("Instalace byla přerušena !!!");
      return;
    }
    const bool offered = row.obj.state == 2 || row.obj.state == 3;
    if (selected ? !row.checked : !offered) continue;
    std::vector<InstallEntry> work;
    for (const std::string& e : row.obj.installation_entries) work.push_back(ParseInstallEntry(e));
    if (work.empty()) continue;
    bool installed_any = false;
    std::optional<InstallEntry> previous;
    for (std::size_t i = FirstInstallIndex(work) + 1; i-- > 0;) {
      if (stop) break;
      const InstallEntry& e = work[i];
      const std::string folder = InstallerFolder();
      if (!platform::create_data_folders(folder)) {
        ReportUpdaterMessage(run, "Nelze stáhnout soubor do umístění: " + folder + "\n\r" +
                                      "V nastavení adresářů nastastavte temp cestu" + "\n\r" + "pro instalátor " +
                                      "\n\r" + "-aktualizace přerušena",
                             'E');
        break;
      }
      const bool same = previous && previous->code == e.code && previous->installer == e.installer &&
                        previous->md5 == e.md5 && previous->type == e.type && previous->options == e.options;
      previous = e;
      if (same || e.installer.empty() || std::find(failed.begin(), failed.end(), e.code) != failed.end()) continue;
      if (e.code != last_code) {
        status("Aktualizuji - " + e.code);
        last_code = e.code;
      }
      const std::string path = folder + e.installer;
      bool ready = platform::is_plain_name(e.installer);
      bool damaged = false;
      if (ready && !VerifyDownloadedFile(path, e.md5, e.sha256)) {
        ready = false;
        // A file left over that does not match is never run.
        std::error_code ec;
        fs::remove(path, ec);
        if (const auto link = FindPortalFileLink(e.installer)) {
          if (const auto bytes = DownloadToMemory(settings.portal + "/new1/Tarnel/" + *link)) {
            if (list_signed && bytes_match(*bytes, e.md5, e.sha256, true))
              ready = save_bytes(path, *bytes);
            else
              damaged = true;
          }
        }
      }
      if (damaged) {
        report_damaged(path, e.installer);
        failed.push_back(e.code);
        break;
      }
      if (!ready) {
        ReportUpdaterMessage(run, "Chyba ve staženém souboru " + e.code, 'I');
        failed.push_back(e.code);
        break;
      }
      if (!WriteInstallerSettings(e.type, e.options, folder, base::StartParams().GetProgramRoot())) {
        ReportUpdaterMessage(run, "Instalace nelze spustit s vhodnými parametry - " + e.code, 'I');
        failed.push_back(e.code);
        break;
      }
      if (stop) break;
      int code = 0;
      try {
        ::chmod(path.c_str(), 0700);
        code = RunAndWait(path, "/LOADINF=" + folder + "Ilog.set");
      } catch (const std::exception&) {
        ReportUpdaterMessage(run, "Chyba v instalaci aktualizace - " + e.code, 'I');
        failed.push_back(e.code);
        break;
      }
      if (code == 0) {
        installed_any = true;
        continue;
      }
      ReportUpdaterMessage(run,
                           code == 5 ? "Instalace byla přerušena - " + e.code
                                     : "Instalace se nezdařila (chyba:" + std::to_string(code) + ") - " + e.code,
                           'I');
      failed.push_back(e.code);
      break;
    }
    if (installed_any) (void)RefreshAfterInstall(!selected);
  }
}

void TUpdater::StahniSoubory(bool selected) {
  inputs(false);
  struct Restore {
    TUpdater* u;
    ~Restore() { u->inputs(true); }
  } restore{this};
  const std::vector<std::string> entries =
      CollectRowEntries(rows, selected ? EntryMode::DownloadSelected : EntryMode::DownloadAll);
  if (entries.empty()) {
    ReportUpdaterMessage(run, "Nejsou vybrány soubory pro stažení !!!", 'I');
    return;
  }
  if (!fetch_account() || !accepted_) return;
  for (const std::string& entry : entries) {
    std::vector<std::string> f = refreskoSplit(entry, '*');
    f.resize(3);
    const std::string name = core::TrimSpaces(f[0]), md5 = core::TrimSpaces(f[1]), sha = core::TrimSpaces(f[2]);
    const auto link = FindPortalFileLink(name);
    if (!link || !platform::is_plain_name(name)) continue;
    const std::string folder = DownloadFolder();
    if (!platform::create_data_folders(folder)) {
      ReportUpdaterMessage(run, "Nelze stáhnout soubor do umístění: " + folder + "\n\r" +
                                    "V nastavení adresářů nastastavte funkční cestu " + "\n\r" +
                                    "pro stahované soubory " + "\n\r" + "-Stahování přerušeno",
                           'E');
      return;
    }
    const std::string path = folder + name;
    std::error_code ec;
    if (fs::exists(path, ec) && VerifyDownloadedFile(path, md5, sha)) continue;
    const auto bytes = DownloadToMemory(settings.portal + "/new1/Tarnel/" + *link);
    if (!bytes) continue;
    if (!list_signed || !bytes_match(*bytes, md5, sha, true)) {
      report_damaged(path, name);
      continue;
    }
    if (!save_bytes(path, *bytes))
      ReportUpdaterMessage(run, "Chyba při ukládání staženého souboru :" + folder + name + "..nelze uložit.", 'E');
  }
}

bool TUpdater::DownloadNamedFile(const std::string& name, std::string& path) {
  inputs(false);
  struct Restore {
    TUpdater* u;
    ~Restore() { u->inputs(true); }
  } restore{this};
  if (!fetch_account() || !accepted_) return false;
  const auto link = FindPortalFileLink(name);
  if (!link || !platform::is_plain_name(name)) return false;
  std::string folder = core::TrimSpaces(NetSettings().TempPath);
  if (folder.empty() && pick_folder) folder = pick_folder(base::StartParams().GetTempDir());
  if (folder.empty()) {
    ReportUpdaterMessage(run, "Nelze stáhnout soubor, není nastaven tem adresář\n\rZkontrolujte si prosím.", 'I');
    return false;
  }
  folder = with_slash(folder);
  if (!platform::create_data_folders(folder)) {
    ReportUpdaterMessage(run, "Nelze stáhnout soubor do umístění: " + folder + "\n\r" + "Zkontrolujte si prosím.",
                         'I');
    return false;
  }
  const auto bytes = DownloadToMemory(settings.portal + "/new1/Tarnel/" + *link);
  if (!bytes || !save_bytes(folder + name, *bytes)) {
    ReportUpdaterMessage(run, "Chyba při stažení souboru.", 'I');
    return false;
  }
  path = folder + name;
  return true;
}

void TUpdater::DownloadAndRunInstaller(const std::string& name) {
  inputs(false);
  struct Restore {
    TUpdater* u;
    ~Restore() { u->inputs(true); }
  } restore{this};
  if (!fetch_account() || !accepted_) return;
  const std::string folder = InstallerFolder();
  if (!platform::create_data_folders(folder)) {
    ReportUpdaterMessage(run, "Nelze stáhnout soubor do umístění: " + folder + "\n\r" +
                                  "V nastavení adresářů nastastavte temp cestu" + "\n\r" + "pro instalátor " + "\n\r" +
                                  "-instalace přerušena",
                         'E');
    return;
  }
  const auto link = FindPortalFileLink(name);
  if (!link || !platform::is_plain_name(name)) return;
  const std::string path = folder + name;
  const auto bytes = DownloadToMemory(settings.portal + "/new1/Tarnel/" + *link);
  if (!bytes) {
    ReportUpdaterMessage(run, "Chyba ve staženém souboru " + name, 'I');
    return;
  }
  // A file named by hand runs only when the signed update list names it with
  // its digest.
  const auto sha = ListedSha256(name);
  if (!sha || !bytes_match(*bytes, {}, *sha, false)) {
    report_damaged(path, name);
    return;
  }
  if (!save_bytes(path, *bytes)) {
    ReportUpdaterMessage(run, "Chyba ve staženém souboru " + name, 'I');
    return;
  }
  if (!WriteInstallerSettings("", "1-4-6-7-9", folder, base::StartParams().GetProgramRoot())) {
    ReportUpdaterMessage(run, "Instalace nelze spustit s vhodnými parametry - " + name, 'I');
    return;
  }
  int code = 0;
  try {
    ::chmod(path.c_str(), 0700);
    code = RunAndWait(path, "/LOADINF=" + folder + "Ilog.set");
  } catch (const std::exception&) {
    ReportUpdaterMessage(run, "Chyba v instalaci - " + name, 'I');
    return;
  }
  if (code == 5)
    ReportUpdaterMessage(run, "Instalace byla přerušena - " + name, 'I');
  else if (code != 0)
    ReportUpdaterMessage(run, "Instalace se nezdařila (chyba:" + std::to_string(code) + ") - " + name, 'I');
}

bool TUpdater::other_users_allow(const std::string& advice) {
  std::string users;
  if (CheckOtherUsers(base::StartParams(), base::StartParams().GetSuiteProgramDir(), users)) return true;
  const std::string question = "Upozornění : nelze provést aktualizaci !!!\n\rAplikaci Kovra má spuštěnou některý "
                               "jiný uživatel.\n\r(" + users + ")!!!" + "\n\r" + advice + "\n\r" +
                               "Chcete i přes toto varování pokračovat ?";
  if (confirm_other_users) return confirm_other_users(question);
  return ReportUpdaterMessage(run, question, 'I', 2) == static_cast<int>(platform::Answer::Yes);
}

namespace {
// The frame every window operation runs in: the busy flag, the stop flag
// cleared before and after.
struct OperationFrame {
  TUpdater& u;
  bool& busy;
  OperationFrame(TUpdater& updater, bool& b) : u(updater), busy(b) {
    busy = true;
    u.stop = false;
  }
  ~OperationFrame() {
    u.stop = false;
    busy = false;
  }
};
}  // namespace

void TUpdater::RunOperation(Operation op) {
  if (op == Operation::InstallAll && busy_) return;
  if (op == Operation::InstallAll &&
      !other_users_allow("Doporučujeme odhlásit ostatní uživatele a spustit aktualizace znovu."))
    return;
  OperationFrame frame(*this, busy_);
  const bool install = op == Operation::InstallSelected || op == Operation::InstallAll;
  status(install ? "Probíhá Aktualizace" : "Probíhá stahování souborů");
  switch (op) {
    case Operation::InstallSelected: InstallUpdates(true); break;
    case Operation::InstallAll: InstallUpdates(false); break;
    case Operation::DownloadSelected: StahniSoubory(true); break;
    case Operation::DownloadAll: StahniSoubory(false); break;
  }
  status(install ? "Aktualizace ukončena" : "Stahování souborů ukončeno");
}

void TUpdater::InstallNamedFile(const std::string& name) {
  if (core::TrimSpaces(name).empty()) {
    status("Není zadán soubor pro instalaci !!!");
    return;
  }
  if (busy_) return;
  if (!other_users_allow("Doporučujeme odhlásit ostatní uživatele a spustit instalaci znovu.")) return;
  OperationFrame frame(*this, busy_);
  status("Probíhá instalace souboru " + name);
  DownloadAndRunInstaller(name);
  status("Instalace souboru ukončena");
}

void TUpdater::StahniUserSoubor(const std::string& name) {
  if (core::TrimSpaces(name).empty()) {
    status("Není zadán soubor pro stažení !!!");
    return;
  }
  if (busy_) return;
  OperationFrame frame(*this, busy_);
  status("Probíhá stažení souboru " + name);
  std::string path;
  status(DownloadNamedFile(name, path) ? "Soubor byl stažen do " + path : "Soubor nebyl stažen.");
}

void TUpdater::NainstalujPredverzi() {
  if (busy_) return;
  if (!other_users_allow("Doporučujeme odhlásit ostatní uživatele a spustit aktualizaci předverze znovu.")) return;
  OperationFrame frame(*this, busy_);
  status("Probíhá instalace předverze");
  DownloadAndRunInstaller("Akt" + base::StartParams().GetYearText(true) + "B.exe");
  status("Instalace předverze ukončena");
}

void TUpdater::PerformWindowAction() {
  switch (run.window_action) {
    case 2: InstallNamedFile(run.file_argument); break;
    case 3: StahniUserSoubor(run.file_argument); break;
    case 4: NainstalujPredverzi(); break;
    default: break;
  }
}

void RunUpdate(TUpdater& u, const std::string& address, const UpdaterWindowHooks& hooks) {
  if (upper(address).find("HTTP") == std::string::npos) return;
  services::TKovraNetSet& net = u.NetSettings();
  for (;;) {
    const int read = u.ReadPortalFileList();
    if (read == 1) return;
    if (read == 2) {
      if (!u.run.interactive) {
        ReportUpdaterMessage(u.run, "Portál Kovra nepřijal přihlašovací údaje účtu.", 'I');
        return;
      }
      const bool again = platform::ask(kCaption,
                                       "Portál Kovra nepřijal přihlašovací údaje.\rChcete zkontrolovat nastavení "
                                       "připojení a připojit se znovu ?",
                                       'I', platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes;
      if (!again || !hooks.edit_settings) return;
      hooks.edit_settings(net, 1);
      continue;
    }
    if (read == 3) {
      ReportUpdaterMessage(u.run, "Na serveru Kovra nemáte dostupný žádný soubor...kontaktujte naši firmu.", 'I');
      return;
    }
    break;
  }
  if (!u.DownloadUpdateList()) return;
  const std::string log = fs::path(u.program_path).replace_extension(".log").string();
  const std::string offered = u.list.ReadString("MZDY", "Verze", "0");
  (void)save_bytes(log, u.list_bytes);
  if (offered.empty() || offered == "0") {
    ReportUpdaterMessage(u.run,
                         "Soubor s webovou aktualizací je chybný nebo poškozen (zkuste aktualizovat později nebo "
                         "kontaktujte firmu Kovra )",
                         'I');
    return;
  }
  u.versions = std::make_unique<TAktVerzionSet>(base::StartParams().GetGlobalExeDir() + "SETLOOM.EXE", true);
  if (!u.versions->Loaded()) {
    ReportUpdaterMessage(u.run, "Nelze zjisti verze stávajících úloh Kovra.", 'I');
    return;
  }
  u.BuildRows(true);
  const core::DateTimeParts now = core::NowDateTimeRec();
  try {
    net.LastUpdateCheck = core::DateTimeFromDateAndTime(
        core::PackDate(now.day, now.month, now.year),
        core::TYPHODMINSEK{static_cast<std::uint8_t>(now.hour), static_cast<std::uint8_t>(now.minute),
                           static_cast<std::uint8_t>(now.second)});
  } catch (const std::exception&) {
  }
  (void)net.Save(u.SettingsFile());
  if (!u.run.interactive || !hooks.show_window) return;
  const bool any = std::any_of(u.rows.begin(), u.rows.end(), [](const UpdateRow& r) { return r.checked; });
  if (any && u.run.ask_when_updates &&
      platform::ask(kCaption, "Na webu Kovra je dostupná aktualizace,\rchcete pokračovat v aktualizaci ?", 'I',
                    platform::Buttons::YesNo, platform::Answer::Yes) != platform::Answer::Yes)
    return;
  if (!any && u.run.ask_when_current &&
      platform::ask(kCaption, "Stávající instalace úloh jsou aktuální,\rchcete zobrazit dostupné verze ?", 'I',
                    platform::Buttons::YesNo, platform::Answer::Yes) != platform::Answer::Yes)
    return;
  hooks.show_window(u);
}

int RunRefresko(const std::vector<std::string>& args, const UpdaterWindowHooks& hooks) {
  if (!base::InitStartUnit(args)) return 0;
  if (args.size() < 3) return 0;
  base::TParamSpust_obj& start = base::StartParams();
  UpdaterRunState run;
  if (args.size() >= 5) run.file_argument = core::TrimSpaces(args[3]);
  (void)ParseUpdaterMode(run, args[2]);
  const UpdaterSettings settings = LoadUpdaterSettings(start.GetGlobalWinDir());
  std::string own = platform::own_program_path().string();
  if (own.empty()) own = start.GetGlobalWinDir() + "Refresko";
  {
    TUpdater updater(run, settings, own);
    RunUpdate(updater, UpdateListUrl(settings.portal, start.GetYear()), hooks);
    const std::string status_file = start.GetGlobalWinDir() + "Skyhop.INI";
    if (!run.interactive)
      (void)WriteUpdateStatus(status_file, run.summary, run.messages);
    else
      (void)WriteUpdateStatus(status_file, "", "");
    if (services::ConnectionLogExists() && !services::FlushConnectionLog())
      platform::show_message(platform::kInfoCaption,
                             "Neze uložit log do adresáře :" + services::ConnectionLogFile(), 'W');
  }
  if (run.interactive) {
    const std::string launcher = start.GetGlobalExeDir() + "Kovra";
    std::error_code ec;
    if (fs::is_regular_file(launcher, ec) && !IsFileInUse(launcher)) {
      platform::SpawnOptions options;
      options.wait = false;
      options.own_session = true;
      if (!platform::run_process(launcher, LauncherArguments(args), options).started())
        platform::show_message(platform::kInfoCaption,
                               "Chyba ve volání programu Kovra po aktualizaci.( Zkuste prosím spustit znovu aplikaci "
                               "kovra ze zástupce ).",
                               'W');
    }
  }
  return 0;
}

}  // namespace pel::refresko
