/*
 * Keeps the stamp pictures under fixed names in the settings folder and prepares the company's
 * documents folder. Showing, loading and removing a picture all start from StampPicturePath, whose
 * empty result marks an invalid kind. CompanyDocumentsFolder first has the stored text judged by
 * IsAcceptableDocumentsFolder, then maps it to a native path and creates what is missing. The
 * filesystem queries take an error_code, so a failure becomes a return value and not an exception.
 */
#include "editors/engine/StampPictures.h"

#include <array>
#include <filesystem>
#include <fstream>

#include "core/files/file_utils.h"
#include "core/text/utf8.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/drives/drives.h"

namespace fs = std::filesystem;

namespace pel::editors {

namespace {

// The slash stays with the folder, so folder_of plus name_of gives the path again: "/a/b.jpg"
// splits into "/a/" and "b.jpg".
std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string name_of(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An empty folder stays empty; adding a slash would turn it into the root.
std::string with_slash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// symlink_status looks at the link itself, so a link whose target is gone is still recognised.
bool is_link(const std::string& path) {
  std::error_code ec;
  return fs::is_symlink(fs::symlink_status(path, ec));
}

}  // namespace

bool IsJpegFile(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 3> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  // A file shorter than three bytes fails on gcount before its bytes are compared. Nothing after
  // the third byte is examined.
  return in.gcount() == 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
}

std::string StampPicturePath(int kind, const std::string& settings_dir) {
  if (kind != 1 && kind != 2) return {};
  return with_slash(settings_dir) + core::utf8_upper(base::VratPouzeSouborRazitkoPodpis(kind));
}

std::string StampPictureToShow(int kind, const std::string& settings_dir,
                               const std::string& placeholder) {
  const std::string path = StampPicturePath(kind, settings_dir);
  std::error_code ec;
  if (!path.empty() && fs::is_regular_file(path, ec)) return path;
  return placeholder;
}

StampLoadResult LoadStampPicture(int kind, const std::string& chosen,
                                 const std::string& settings_dir) {
  const std::string target = StampPicturePath(kind, settings_dir);
  if (target.empty()) return StampLoadResult::InvalidKind;
  // Folder and name are compared without regard to case, so "rp_007.jpg" picked in the settings
  // folder counts as RP_007.JPG. This comes before the JPEG test, so the kind's own file is left
  // alone whatever it contains.
  const std::string target_folder = folder_of(target);
  const std::string target_name = name_of(target);
  // Only the kind's own file is left as it is; a file of the same name from
  // another folder (a picture brought on a stick) is still copied.
  if (core::utf8_upper(folder_of(chosen)) == core::utf8_upper(target_folder) &&
      core::utf8_upper(name_of(chosen)) == core::utf8_upper(target_name))
    return StampLoadResult::AlreadyInPlace;
  // The check precedes any change at the target, so a refused file leaves the present picture in
  // place.
  if (!IsJpegFile(chosen)) {
    platform::show_message("Chyba", kStampNotJpeg, 'W');
    return StampLoadResult::NotJpeg;
  }
  if (is_link(target)) {
    std::error_code ec;
    fs::remove(target, ec);
  }
  if (!core::CopyFileChecked(folder_of(chosen), name_of(chosen), target_folder, target_name, 2,
                             true))
    return StampLoadResult::CopyFailed;
  return StampLoadResult::Copied;
}

bool RemoveStampPicture(int kind, const std::string& settings_dir) {
  const std::string path = StampPicturePath(kind, settings_dir);
  std::error_code ec;
  // The link's own status is asked, so a link with a missing target counts as existing and can be
  // removed.
  if (path.empty() || !fs::exists(fs::symlink_status(path, ec))) return false;
  return core::RemoveFileForce(path);
}

bool IsAcceptableDocumentsFolder(std::string_view stored) {
  if (stored.empty()) return true;
  // Every part of the stored text counts, before any drive mapping.
  std::string text(stored);
  // With one separator a single search splits both stored and native paths: "D:\Dokumenty\.."
  // gives "D:", "Dokumenty" and "..", and the last one refuses it.
  for (char& c : text)
    if (c == '\\') c = '/';
  std::size_t pos = 0;
  // The last part sets pos to size + 1, which ends the loop. Empty parts, as from a doubled or
  // trailing slash, pass here.
  while (pos <= text.size()) {
    std::size_t next = text.find('/', pos);
    if (next == std::string::npos) next = text.size();
    const std::string_view part = std::string_view(text).substr(pos, next - pos);
    if (part == "." || part == "..") return false;
    pos = next + 1;
  }
  const std::string native = platform::to_native_path(stored);
  return !native.empty() && platform::is_clean_absolute_path(native);
}

std::optional<std::string> CompanyDocumentsFolder(std::string_view stored) {
  const std::string shown = std::string(stored) + "\\";
  // Returns nullopt itself, so a failing branch can warn and leave in one statement.
  const auto warn = [&] {
    platform::show_message(platform::kInfoCaption,
                           "Cesta pro dokumenty ( " + shown + " ) nenalezena.", 'W');
    return std::nullopt;
  };
  // An empty setting passes IsAcceptableDocumentsFolder, so it has to be caught here before a path
  // is built from it.
  if (stored.empty()) return warn();
  if (!IsAcceptableDocumentsFolder(stored)) {
    platform::show_message("Chyba", kDocumentsFolderUnsafe, 'W');
    return std::nullopt;
  }
  const std::string base = with_slash(platform::to_native_path(stored));
  std::error_code ec;
  // create_directories also returns false when the folder already exists, so is_directory has to
  // be asked first.
  if (!fs::is_directory(base, ec) && !fs::create_directories(base, ec)) return warn();
  const std::string firma = base + "Firma/";
  if (is_link(firma)) return warn();  // the documents stay inside the folder
  if (!fs::is_directory(firma, ec) && !fs::create_directories(firma, ec)) return warn();
  return firma;
}

}  // namespace pel::editors
