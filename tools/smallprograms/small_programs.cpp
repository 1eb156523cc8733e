#include "tools/smallprograms/small_programs.h"

#include <cctype>
#include <system_error>

#include "core/archive/zip_helpers.h"
#include "base/start/StartContext.h"
#include "params/startup/PelmoraApp.h"
#include "platform/dialogs/console_dialog_host.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/drives/drives.h"
#include "platform/process/process.h"

namespace fs = std::filesystem;

namespace pel::smallprograms {

namespace {

// The entry at the path itself, a link not followed.
fs::file_type EntryType(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type();
}

bool EntryExists(const fs::path& path) {
  const fs::file_type t = EntryType(path);
  return t != fs::file_type::not_found && t != fs::file_type::none && t != fs::file_type::unknown;
}

bool IsPlainFile(const fs::path& path) { return EntryType(path) == fs::file_type::regular; }

bool Rename(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

fs::path WithExtension(fs::path program, const char* extension) {
  return program.replace_extension(extension);
}

// Installs the window host (or the console host) for one program run.
std::unique_ptr<platform::ScopedDialogHost> InstallHost(const DialogHostFactory& window_host) {
  std::unique_ptr<platform::DialogHost> host;
  if (!params::ConsoleDialogHostRequested() && window_host) host = window_host();
  if (!host) host = std::make_unique<platform::ConsoleDialogHost>();
  return std::make_unique<platform::ScopedDialogHost>(std::move(host));
}

std::string Trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

bool SwapInNewFile(const fs::path& program) {
  const fs::path fresh = WithExtension(program, ".New");
  const fs::path old = WithExtension(program, ".Old");
  // A link in place of the program or the new file would make the program
  // whatever the link points to: only plain files are swapped.
  if (!IsPlainFile(program) || !IsPlainFile(fresh)) return true;
  if (EntryExists(old)) {
    if (EntryType(old) == fs::file_type::directory) return true;
    std::error_code ec;
    if (!fs::remove(old, ec) || ec) return true;
  }
  if (!Rename(program, old)) return true;
  if (!Rename(fresh, program)) (void)Rename(old, program);
  return true;
}

void ReportSwapMessage(std::string& messages, bool messages_on, const std::string& text, char kind) {
  messages += " - " + text;
  if (messages_on) platform::show_message(kSkyhopTitle, text, kind);
}

int RunSkyhop(const std::vector<std::string>& args, const DialogHostFactory& window_host) {
  if (args.size() < 3) return 0;
  const bool messages_on = args[1] != "T";
  const fs::path program = args[2];
  std::string messages;
  if (!EntryExists(program)) {
    std::unique_ptr<platform::ScopedDialogHost> host;
    if (messages_on) host = InstallHost(window_host);
    ReportSwapMessage(messages, messages_on, "Chybný parametr....nelze spustit update.", 'W');
    return 0;
  }
  (void)SwapInNewFile(program);
  // The program's arguments go on as they came, one by one: nothing in them
  // is read by a shell.
  const std::vector<std::string> program_args(args.begin() + 3, args.end());
  platform::SpawnOptions options;
  options.wait = false;
  options.own_session = true;
  (void)platform::run_process(program, program_args, options);
  return 0;
}

int RunPurgex(const std::vector<std::string>& args, const fs::path& own_folder) {
  if (args.size() < 2 || own_folder.empty()) return 0;
  const std::string& name = args[1];
  if (!platform::is_plain_name(name)) return 0;
  const fs::path path = own_folder / name;
  const fs::file_type type = EntryType(path);
  if (type == fs::file_type::not_found || type == fs::file_type::directory ||
      type == fs::file_type::none || type == fs::file_type::unknown)
    return 0;
  std::error_code ec;
  fs::remove(path, ec);
  return 0;
}

std::string SampleDataFolder(std::string_view argument) {
  std::string base = Trimmed(argument);
  if (base.size() == 1) {
    base = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(base[0])))) + ":\\";
  } else if (base.empty() || (base.back() != '\\' && base.back() != '/')) {
    base += '\\';
  }
  const auto native = platform::try_to_native_path(base + "KOVRA\\DATA\\");
  if (!native || native->empty()) return {};
  std::string folder = *native;
  if (folder.back() != '/') folder += '/';
  return folder;
}

bool ExtractArchive(std::string_view archive, std::string_view target_folder,
                    std::string_view file_mask, bool restore_folders, std::string_view password,
                    std::string_view cleanup_mask, std::string_view exclusion_mask) {
  return core::UnzipToFolder(archive, target_folder, file_mask, exclusion_mask, cleanup_mask, password,
                             restore_folders);
}

bool UnpackSampleData(std::string_view argument) {
  const std::string folder = SampleDataFolder(argument);
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) {
    const std::string shown = folder.empty() ? Trimmed(argument) + "KOVRA\\DATA\\" : folder;
    platform::show_message("Chyba",
                           "Neexistuje datová složka, kde se mají nacházet ukázková data\r" + shown +
                               "\r" + "Kontaktujte prosím naši firmu",
                           'E');
    return false;
  }
  const std::string archive = folder + "Data.zip";
  if (!IsPlainFile(archive)) {
    platform::show_message("Chyba",
                           "V datové složce neexistuje soubor s ukázkovými daty\r" + archive + "\r" +
                               "Kontaktujte prosím naši firmu",
                           'E');
    return false;
  }
  return ExtractArchive(archive, folder, "*.*", true, "", "", "");
}

int RunQibo(const std::vector<std::string>& args, const DialogHostFactory& window_host) {
  const auto host = InstallHost(window_host);
  // The suite root and its drives.ini map a drive letter to a folder.
  (void)base::NaplnGlobProgRootPath();
  (void)UnpackSampleData(args.size() > 1 ? args[1] : std::string());
  return 0;
}

}  // namespace pel::smallprograms
