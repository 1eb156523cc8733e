#pragma once
// The employee list (personal number and name) that the work-ticket wage
// module of another installation imports: written into the period's data
// folder in the format the company parameters choose, then copied to a
// diskette drive or another folder.

#include <cstdint>
#include <string>
#include <vector>

namespace pel::services {

struct TMasterListEntry {
  std::int32_t number = 0;
  std::string name;  // UTF-8
};

// "SEZNAM.TXT" for P124 = 99, else "MZ_VKMEN.DTA".
[[nodiscard]] std::string MasterListFileName(int p124);
// The file's bytes: 28-byte text lines ending with a carriage return, or
// 33-byte records (number, length 28, the name without spaces), names in
// the Kamenický code page.
[[nodiscard]] std::string BuildMasterListContent(const std::vector<TMasterListEntry>& entries, bool text_format);
// Writes the list into the period data folder under the parameters' file
// name; without entries given it loads the master list (every status),
// ordered by personal number. False (with a message where the old file
// cannot be removed) when it cannot be written.
[[nodiscard]] bool WriteMasterListFile(const std::vector<TMasterListEntry>* entries);
// The same under a given file name (its format follows the name).
[[nodiscard]] bool WriteMasterListFileAs(const std::vector<TMasterListEntry>* entries, const std::string& name);

// Trims the target; a drive ("A:", "B:\") must be ready, a folder is made
// with its parents (and gets a trailing "/"). False with the message.
[[nodiscard]] bool CheckCopyTarget(std::string& target, std::string& message);
// Copies the period's input file as the output name into the folder. Codes:
// 0 done, 1 overwrite refused, -1 missing input, name or folder, -2 the old
// copy cannot be removed, -3 the copy failed.
[[nodiscard]] bool CopyMasterListFileTo(const std::string& folder, const std::string& input_name,
                                        const std::string& output_name, std::string& message, int& code);

}  // namespace pel::services
