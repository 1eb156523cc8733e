#include "core/recordlist/file_creation.h"

#include <filesystem>
#include <system_error>

#include "platform/dialogs/dialog_host.h"

namespace pel::core {

namespace fs = std::filesystem;

namespace {

bool same_name_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

void internal_error(const std::string& text) {
  platform::dialog_host().show_message(platform::Message{
      "Interní chyba", text, 'E', platform::MessageStyle::InformForm});
}

}  // namespace

bool list_file_exists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  const fs::path p(path);
  if (fs::is_regular_file(p, ec)) return true;
  const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  const std::string name = p.filename().string();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (same_name_ignoring_case(it->path().filename().string(), name) &&
        it->is_regular_file(ec))
      return true;
  }
  return false;
}

void ensure_list_file_exists(const std::string& path, const std::function<void()>& create,
                             const std::function<void()>& write_initial,
                             const std::function<void()>& close) {
  if (list_file_exists(path)) return;
  const fs::path folder = fs::path(path).parent_path();
  std::error_code ec;
  if (!folder.empty() && !fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
      internal_error("Nelze vytvořit adresář: " + folder.string() + "\r(během zakládání souboru: " +
                     path + ")\rKontaktujte prosím naši firmu");
  }
  try {
    create();
    write_initial();
  } catch (...) {
    internal_error("Nelze založit soubor: " + path + "\rKontaktujte prosím naši firmu");
  }
  close();
}

}  // namespace pel::core
