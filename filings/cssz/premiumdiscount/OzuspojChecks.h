#pragma once
// What ČSSZ refuses in a premium-discount notice, judged on the texts the
// file would carry before any file is written: the value ranges and
// character sets of the published OZUSPOJ23 schema and its shared types,
// and the office's own rules for the kind and dates of a notice. A notice
// with any of them is never written; an earlier file of that name stays.

#include <string>
#include <vector>

#include "filings/cssz/premiumdiscount/OzuspojNotice.h"

namespace pel::filings {

// The line the protocol shows for a missing office code (P059 empty or 0).
inline constexpr const char* kOzuspojMissingOfficeLine = "Nevyplněn kód OSSZ doplňte si v parametrech 2.1 !!!";

// Every refusal as the protocol line that tells it and where to mend it,
// in the order of the file; empty when the notice may be written.
[[nodiscard]] std::vector<std::string> OzuspojRefusals(const TOzuspojTexts& texts, const TOzuspojRecObj* record);

}  // namespace pel::filings
