#pragma once
// The small programs that finish an installation from outside: Skyhop puts a
// newly delivered program file in place and starts it, Purgex deletes one
// file beside itself, Qibo unpacks the sample data. Installers call them with
// their command lines; nothing else of the suite starts them.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class DialogHost;
}

namespace pel::smallprograms {

// Makes the window system's dialog host when a program first needs it; the
// console host stands in when none is given or PEL_DIALOG_HOST=console.
using DialogHostFactory = std::function<std::unique_ptr<platform::DialogHost>()>;

// The caption of Skyhop's messages.
inline constexpr const char* kSkyhopTitle = "Instalátor";

// Replaces the program by its ".New" file, keeping the replaced one as
// ".Old"; a failed rename of the new file puts the old one back. Only plain
// files take part: a program, ".New" or ".Old" that is a symbolic link or a
// folder stops the swap before anything is renamed. True in every case.
bool SwapInNewFile(const std::filesystem::path& program);

// Appends " - " + text to the run's messages and shows the text when
// messages are on.
void ReportSwapMessage(std::string& messages, bool messages_on, const std::string& text, char kind);

// The whole run of Skyhop: args[0] is the program itself, then the message
// mode letter ('T' silences messages), the program path and the program's
// arguments, which are handed on as an argument vector. Exit code 0.
int RunSkyhop(const std::vector<std::string>& args, const DialogHostFactory& window_host = {});

// The whole run of Purgex: deletes the file named by args[1] in own_folder.
// Only a plain name is taken; a name with a folder separator, a drive or
// ".." does nothing, and neither does a folder. A symbolic link is removed
// itself, never what it points to. Exit code 0.
int RunPurgex(const std::vector<std::string>& args, const std::filesystem::path& own_folder);

// The folder the sample data go into for Qibo's argument (a drive letter or
// the folder holding the suite), as a native path ending with '/'; empty when
// a drive letter is not mapped.
[[nodiscard]] std::string SampleDataFolder(std::string_view argument);

// Unpacks "Data.zip" of the sample-data folder into that folder (folders of
// the archive restored, existing files overwritten). The missing folder and
// the missing archive are reported; false on every failure.
bool UnpackSampleData(std::string_view argument);

// Extracts the entries matching the file mask (and not the exclusion mask)
// into the target folder, created when missing, after deleting the files of
// the target that match the clean-up mask. Entries with absolute paths or
// ".." are refused. False on any failure.
bool ExtractArchive(std::string_view archive, std::string_view target_folder,
                    std::string_view file_mask, bool restore_folders, std::string_view password,
                    std::string_view cleanup_mask, std::string_view exclusion_mask);

// The whole run of Qibo (args[0] the program itself). Exit code 0.
int RunQibo(const std::vector<std::string>& args, const DialogHostFactory& window_host = {});

}  // namespace pel::smallprograms
