#pragma once
// The import of the sick-leave responses of the older hand-over folder into
// the notice file of the older layout: the notifications of incapacities
// begun up to January 2025 (and every cancellation).

#include <string>
#include <string_view>

#include "sickleave/records/DpnList.h"
#include "sickleave/records/DpnRecord.h"
#include "sickleave/xml/DzdpnNotice25.h"

namespace pel::sickleave::xml {

// True for a readable date of February 2025 or later; false for an empty
// or unreadable text.
[[nodiscard]] bool IsAfterJanuary2025(std::string_view text);

namespace dzdpn_older_detail {
// Where the older record keeps the doctor and the stays a notification
// brings; the older import converts through it
// (dzdpn_detail::ConvertNotification).
[[nodiscard]] const dzdpn_detail::NoticeImage& OlderImage();
}  // namespace dzdpn_older_detail

// One import pass into the older notice file.
struct NoticeImportRun {
  std::string folder;       // the hand-over folder, with its closing separator
  std::string notice_file;  // the older notice file
  std::string company_vs;   // the company parameter as stored
  bool check_vs = true;
  // Links each new notice to its employee; none leaves them unlinked.
  dpn::INoticeMatcher* matcher = nullptr;
};

// Reads every "*.xml" of the folder (the names in order, case aside),
// each notification once, applies the cancellations, merges the new
// notices into the notice file and moves the files it handled into
// "UsedXML/". An error while the notifications are taken stores nothing
// and moves no file; a file that cannot be read stays for the next run.
[[nodiscard]] DzdpnImportOutcome ImportNoticeFiles(const NoticeImportRun& run);

}  // namespace pel::sickleave::xml
