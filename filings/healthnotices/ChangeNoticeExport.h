#pragma once
// Where the collective notices go and the export of one insurer or of all
// of them: the company export folder, the month folder "MM_YYYY" and one
// folder per insurer ("111_VZPCR" ...), the text file "<IČO>.<org>" and the
// XML file "<IČO>.XML" in it. A folder that cannot be made stops the export
// with a message naming it; nothing is ever written elsewhere.

#include <optional>
#include <string>
#include <string_view>

#include "filings/healthnotices/CollectiveNotice.h"

namespace pel::filings::healthnotices {

// The company ID padded with zeros to 8 when it has 7 characters or fewer,
// "." and the organisation number padded to 2.
[[nodiscard]] std::string ChangeNoticeTextFileName(std::string_view company_id, std::string_view organisation);
// The company ID as stored and ".XML".
[[nodiscard]] std::string ChangeNoticeXmlFileName(std::string_view company_id);
// "111_VZPCR", ...; empty for a code without a folder.
[[nodiscard]] std::string InsurerFolderName(int code);
// The month folder below the company export folder, ending in "/".
[[nodiscard]] std::string MonthExportFolder(std::string_view export_dir, int month, int year);

// Makes the folder and those above it. On failure the message names the
// folder that could not be made and nothing is returned.
[[nodiscard]] std::optional<std::string> MakeExportFolder(const std::string& folder, std::string& message);

// Deletes the file of that name in every insurer folder of the month.
void DeletePreviousExports(std::string_view month_folder, std::string_view file_name);

struct ChangeNoticeExportTarget {
  std::string export_dir;  // the company export folder
  int month = 1;
  int year = 2026;
  int insurer = 0;         // 0: every insurer of the notices
  std::string company_id;
  std::string organisation;
};

// The text export and, when it succeeded, the XML export of the insurer, or
// of each insurer of the notices after the month's earlier exports were
// deleted. False when a folder could not be made (`message` says which) or
// an export reported errors.
bool ExportChangeNotices(TVzpDat& exporter, const ChangeNoticeExportTarget& target, std::string& message);

}  // namespace pel::filings::healthnotices
