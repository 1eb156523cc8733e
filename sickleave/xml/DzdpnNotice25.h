#pragma once
// One notification of a received sick-leave response turned into the record
// image of a 2025 notice, and the import of the response files of the
// company-year hand-over folder into the notice file.

#include <string>
#include <string_view>
#include <vector>

#include "sickleave/records/Dpn25List.h"
#include "sickleave/records/Dpn25Record.h"
#include "sickleave/xml/DZDPN20V2.h"
#include "sickleave/xml/ResponseImport.h"

namespace pel::sickleave::xml {

namespace dzdpn_detail {
struct NoticeImage;
}  // namespace dzdpn_detail
namespace dzdpn25_detail {
// Where the 2025 record keeps the doctor and the stays a notification
// brings: both imports of the 2025 notice file convert through it
// (dzdpn_detail::ConvertNotification).
[[nodiscard]] const dzdpn_detail::NoticeImage& Image25();
}  // namespace dzdpn25_detail

// A readable calendar date on or after 1.1.2025.
[[nodiscard]] bool IsDateOnOrAfter2025(std::string_view text);
// The variable-symbol check is off while this file is in the tests folder.
inline constexpr const char* kVariableSymbolCheckOffMarker = "DpnKontrVS.txt";

// One import pass of the sick-leave responses into the 2025 notice file.
struct DzdpnImportRun {
  std::string folder;       // the hand-over folder, with its closing separator
  std::string notice_file;  // the 2025 notice file
  std::string company_vs;   // the company parameter as stored
  bool check_vs = true;
  // Links each new notice to its employee; none leaves them unlinked.
  dpn25::INoticeMatcher* matcher = nullptr;
};

// Reads every sick-leave response of the folder (start, duration, end and
// change of an incapacity begun on or after 1.1.2025, and cancellations),
// each notification once, applies the cancellations, merges the new
// notices into the notice file and moves the files it handled into
// "UsedXML/". An error while the notifications are taken stores nothing
// and moves no file; a file that cannot be read stays for the next run.
[[nodiscard]] DzdpnImportOutcome ImportDzdpnNotifications25(const DzdpnImportRun& run);

}  // namespace pel::sickleave::xml
