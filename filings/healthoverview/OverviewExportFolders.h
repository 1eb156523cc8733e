#pragma once
// Where the payment overviews go: the file names by insurer, the month and
// insurer folders below the company's export folder
// (<export>/MM_YYYY/<code>_<word>_Pre/), the removal of a month's earlier
// exports, and the export of one insurer or of all of them into those
// folders. A folder that cannot be made stops the export with a message
// naming it; nothing is written anywhere else in its place.

#include <string>
#include <string_view>

namespace pel::filings::healthoverview {

class TPlehledDat;

// The company ID left-padded with "0" to 8 when it is shorter.
[[nodiscard]] std::string OverviewCompanyId(std::string_view company_id);
// 211: ID + the year's last two digits + month (two digits) + ".Txt";
// 111: ID + "." + org + "p"; any other code and 0 (all): ID + ".H" + org;
// org is the organisation number left-padded with "0" to 2.
[[nodiscard]] std::string OverviewTextFileName(std::string_view company_id, std::string_view org, int year,
                                               int month, int insurer);
[[nodiscard]] std::string OverviewXmlFileName(std::string_view company_id);
// "_VZPCR_Pre" ... for the seven insurers; empty for any other code.
[[nodiscard]] std::string OverviewFolderWord(int insurer);
// <export>/MM_YYYY/ and, for an insurer, <export>/MM_YYYY/<code><word>/.
[[nodiscard]] std::string OverviewMonthFolder(std::string_view export_dir, int year, int month);
[[nodiscard]] std::string OverviewInsurerFolder(std::string_view export_dir, int year, int month, int insurer);

// Makes every level of the folder that is missing. False after the warning
// "Nelze vytvořit složku " + the folder that failed + ", export byl ukončen.".
bool MakeOverviewFolder(const std::string& folder);
// Deletes month_folder/<code><word>/file_name for the seven insurers and
// removes an insurer folder that is empty afterwards.
void DeletePreviousOverviewExports(const std::string& month_folder, const std::string& file_name);

struct TOverviewExportPlace {
  std::string export_dir;  // the company's export folder
  std::string company_id;
  std::string org_number;
  int year = 0;
  int month = 0;
};
// One insurer (code) or all of them (0): the text export into the insurer's
// folder and, when it succeeded, the XML export beside it. All insurers
// first delete the month's earlier exports and list the insurers in the
// protocol (every insurer's own text name and the XML name are deleted);
// codes without a folder word are listed but not exported. False
// when a folder could not be made (the export stops there).
bool ExportOverviewsToFolders(TPlehledDat& exporter, const TOverviewExportPlace& place, int insurer);

}  // namespace pel::filings::healthoverview
