#pragma once
// Creating a list's data file on first use, shared by both file-backed list
// bases: the folder is made when missing, the list's own hooks create the
// file and write what a new file holds, and the file is closed in any case.

#include <functional>
#include <string>

namespace pel::core {

// True when the file exists, also under another letter case of its name
// (data copied from systems that do not tell the cases apart).
[[nodiscard]] bool list_file_exists(const std::string& path);

void ensure_list_file_exists(const std::string& path, const std::function<void()>& create,
                             const std::function<void()>& write_initial,
                             const std::function<void()>& close);

}  // namespace pel::core
