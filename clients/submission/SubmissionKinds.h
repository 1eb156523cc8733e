#pragma once
// The kinds of filings the two portal clients accept. A kind is a small
// number found from the filing's elements; it picks the GovTalk Class and
// eType of the envelope and the description the query list shows.

#include <string>

#include "clients/store/FilingKinds.h"

namespace pel::clients::submission {

// The sick-leave notice client knows kinds 0 to 19, the e-submission
// client 0 to 38; kind 0 is a filing that was not recognised.
enum class TClientVariant { SickLeave, ESubmission };

inline constexpr int kSickLeaveKindCount = store::kSickLeaveKindCount;
inline constexpr int kESubmissionKindCount = store::kESubmissionKindCount;

struct TSubmissionKindInfo {
  std::string element;      // the element searched ("" for kinds reached only by refinement)
  std::string description;  // the item's type text
  std::string govtalk_class;
  std::string etype;        // empty for kind 0
  bool labour_office = false;  // sent in the labour-office envelope, not encrypted
};

// The row of a kind; kinds outside the variant's range give the row of kind 0.
[[nodiscard]] const TSubmissionKindInfo& KindInfo(TClientVariant variant, int kind);
[[nodiscard]] int KindCount(TClientVariant variant);

}  // namespace pel::clients::submission
