/*
 * Keeps the path in two forms: `shown`, ending in a separator, for the messages, and `base`, the
 * native path used on the disk and returned with the employee ID appended.
 */
#include "codelists/engine/EmployeeDocuments.h"

#include <filesystem>
#include <system_error>

#include "editors/engine/StampPictures.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/drives/drives.h"

namespace pel::codelists {

namespace fs = std::filesystem;

std::optional<std::string> EmployeeDocumentsFolder(std::string_view stored, std::int32_t employee_id) {
  const auto missing = [](const std::string& shown) {
    platform::show_message(platform::kInfoCaption, "Cesta pro dokumenty ( " + shown + " ) nenalezena.", 'W');
    return std::nullopt;
  };
  std::string shown(stored);
  if (shown.empty() || (shown.back() != '\\' && shown.back() != '/')) shown += '\\';
  // An empty stored value has just become "\", so it leaves here as a missing folder.
  if (shown == "\\") return missing(shown);
  if (!editors::IsAcceptableDocumentsFolder(stored)) {
    platform::show_message("Chyba", editors::kDocumentsFolderUnsafe, 'W');
    return std::nullopt;
  }
  std::string base = platform::to_native_path(stored);
  if (base.back() != '/') base += '/';
  std::error_code ec;
  // The directory test comes first because create_directories also returns false for a folder that
  // already exists.
  if (!fs::is_directory(base, ec) && !fs::create_directories(base, ec)) return missing(shown);
  const std::string id = std::to_string(employee_id);
  const std::string own = base + id + "/";
  if (!fs::is_directory(own, ec) && !fs::create_directories(own, ec)) return missing(shown + id + "\\");
  return own;
}

}  // namespace pel::codelists
