#pragma once
// Starting the stored-report viewer Viewora on a stored file, as the
// report preview hands its reports over: the viewer of the installation the
// running program belongs to (<root>/KOVRA/Spol/Viewora), started by
// argument vector with the file as its only argument, never through a
// shell, and not waited for.

#include <string>

namespace pel::printtemplates {

// The viewer of the installation of a program folder: the root is the part
// in front of the folder's first "/KOVRA/" (the file-system root when there
// is none).
[[nodiscard]] std::string StoredReportViewerPath(const std::string& program_folder);

// Starts the viewer on the file. A missing viewer is said ("Kovra info :")
// and gives false; so does a viewer that cannot be started.
bool StartStoredReportViewer(const std::string& program_folder, const std::string& file_name);

}  // namespace pel::printtemplates
