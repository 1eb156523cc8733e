/*
 * Derives the viewer's path from the running program's own folder, answers a missing viewer with a
 * message box, and otherwise starts it detached with the file name as its argument.
 */
#include "printtemplates/ViewerStart.h"

#include <filesystem>

#include "platform/dialogs/dialog_host.h"
#include "platform/process/process.h"

namespace pel::printtemplates {

std::string StoredReportViewerPath(const std::string& program_folder) {
  std::string folder = program_folder;
  if (folder.empty() || folder.back() != '/') folder += '/';
  // The slash added above lets a folder that ends in "/KOVRA" match too: "/srv/KOVRA" becomes
  // "/srv/KOVRA/" and gives the root "/srv".
  const std::size_t at = folder.find("/KOVRA/");
  const std::string root = at == std::string::npos ? std::string() : folder.substr(0, at);
  return root + "/KOVRA/Spol/Viewora";
}

bool StartStoredReportViewer(const std::string& program_folder, const std::string& file_name) {
  const std::string viewer = StoredReportViewerPath(program_folder);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(viewer, ec)) {
    platform::show_message(platform::kInfoCaption,
                           "Chyba - nenalezen Kovra viewer VIEWORA ...kontaktujte firmu Kovra\n\r(" + viewer + ")",
                           'W');
    return false;
  }
  platform::SpawnOptions options;
  options.wait = false;
  options.own_session = true;  // the viewer lives on after the preview closes
  // Tells only that the process started, since nothing here waits for its result.
  return platform::run_process(viewer, {file_name}, options).started();
}

}  // namespace pel::printtemplates
