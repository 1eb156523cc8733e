#pragma once
// What every listing of a filing goes by: the kinds the clients know, the
// client that lists and the separator lines.

#include <functional>
#include <string>
#include <string_view>

namespace pel::clients::listing {

// The submission kinds that the e-submission client's recognition assigns
// (0 none, up to 38); the sick-leave client knows the kinds up to 19.
inline constexpr int kHighestSubmissionKind = 38;
inline constexpr int kHighestSickLeaveClientKind = 19;

// Which client lists: the sick-leave client keeps the older forms of the
// notices, the attachment and the premium statement and its own kinds
// 17 to 19.
enum class TListingClient { EFiling, SickLeave };

struct TListingOptions {
  TListingClient client = TListingClient::EFiling;
  // Shows the warning of an inconsistent filing; without one it goes to the
  // suite's message box. A hidden run routes it to its own log.
  std::function<void(const std::string&)> show_message;
};

// The line of the main separator and of an empty line.
inline const std::string kMainSeparator =
    "*****************************************************************************";
inline const std::string kEmptyLine = " ";

}  // namespace pel::clients::listing
