#pragma once
// The text listings that show a person what a filing holds before it is
// signed: the detailed listing by submission kind and the list of the
// employees it concerns. Both only read the filing. The lines are UTF-8;
// the caller joins them with line breaks into a fixed-pitch view (the
// column layouts rely on it), or converts them to Windows-1250 for a file.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "clients/listing/ListingOptions.h"

namespace pel::clients::listing {

// Whether the filing is to be read as UTF-8: longer than 80 characters and
// no "1250" in its first 80 (a declaration naming windows-1250 keeps it
// single-byte).
[[nodiscard]] bool LooksLikeUtf8(std::string_view text);

// The detailed listing of the filing (its bytes as read from the file),
// appended to `lines`. False, with nothing appended and `error` telling why,
// when the text is empty, `lines` is null or the text is not well-formed
// XML; true otherwise, also when nothing was listed. `data_error` is set
// when the filing is inconsistent (the caller then refuses to sign);
// `request_id` receives the labour-office filings' request identifier.
bool ListSubmissionDetails(std::string_view xml, std::vector<std::string>* lines, int kind, bool& data_error,
                           std::string& request_id, const TListingOptions& options = {},
                           std::string* error = nullptr);

// The numbered list of the employees that the filing concerns, or the note
// of a kind without people. Same results as the detailed listing; it has
// no checks of its own.
bool ListSubmissionEmployees(std::string_view xml, std::vector<std::string>* lines, int kind,
                             const TListingOptions& options = {}, std::string* error = nullptr);

// A readable outline of an indented XML text: element names followed by
// ": " and their text, end tags as empty lines, the usual declaration line
// dropped.
[[nodiscard]] std::vector<std::string> RenderXmlAsLines(std::string_view text);

// The error text of a filing that cannot be listed.
[[nodiscard]] std::string ListingErrorText(const std::string& reason);

}  // namespace pel::clients::listing
