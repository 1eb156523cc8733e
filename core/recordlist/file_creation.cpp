/*
 * Makes a list's data file when none is found: first the folder, then the caller's create and
 * write hooks, then close. A folder that cannot be made and a hook that throws end in an error
 * message instead of an exception.
 */
#include "core/recordlist/file_creation.h"

#include <filesystem>
#include <system_error>

#include "platform/dialogs/dialog_host.h"
#include "platform/drives/drives.h"
#include "platform/files/shared_file.h"

namespace pel::core {

namespace fs = std::filesystem;

namespace {

void internal_error(const std::string& text) {
  platform::dialog_host().show_message(platform::Message{
      "Interní chyba", text, 'E', platform::MessageStyle::InformForm});
}

}  // namespace

bool list_file_exists(const std::string& path) {
  if (path.empty()) return false;
  const auto found = platform::find_existing_case_insensitive(path);
  std::error_code ec;
  return found && fs::is_regular_file(*found, ec);
}

void ensure_list_file_exists(const std::string& path, const std::function<void()>& create,
                             const std::function<void()>& write_initial,
                             const std::function<void()>& close) {
  if (list_file_exists(path)) return;
  const fs::path folder = fs::path(path).parent_path();
  std::error_code ec;
  // A bare file name has an empty parent path and skips this step. After a failed folder the
  // creation is still tried, so two messages can appear.
  if (!folder.empty() && !fs::is_directory(folder, ec)) {
    if (!platform::create_data_folders(folder.string()) || !fs::is_directory(folder, ec))
      internal_error("Nelze vytvořit adresář: " + folder.string() + "\r(během zakládání souboru: " +
                     path + ")\rKontaktujte prosím naši firmu");
  }
  try {
    create();
    write_initial();
  } catch (...) {
    internal_error("Nelze založit soubor: " + path + "\rKontaktujte prosím naši firmu");
  }
  // Runs after a failed creation too; an exception from it reaches the caller.
  close();
}

}  // namespace pel::core
