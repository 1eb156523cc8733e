#pragma once
// The outputs prepared for e-mail in a list screen's export folder: QJF
// data sets named NNN_MMYY.LEF, shown as "MM/YY-dd.mm.yyyy-NNN".

#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pel::printtemplates {

struct MailFrameKind {
  const char* subfolder;  // below the mail module's data folder; null: none
  const char* current_report;  // null: hidden
  const char* new_output;      // null: hidden
  const char* from_disk;
  const char* label;
};
// Kinds 8, 17, 18, 19 and 21; any other has no folder and the captions of 8.
[[nodiscard]] MailFrameKind MailFrameKindOf(int kind);

// The display text of an output file, or nullopt for a name that is not
// one (longer than 12 characters, or no "_" as its 4th).
[[nodiscard]] std::optional<std::string> MailOutputDisplayText(const std::string& file_name, std::time_t modified);

// The outputs of the folder (created when missing) in the order the file
// system gives them: display text and full path.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> ScanMailOutputs(const std::string& folder);

}  // namespace pel::printtemplates
