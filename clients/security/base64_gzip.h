#pragma once
// The labour office's answers carry their document as gzip in Base64, in the
// standard or the URL-safe alphabet, broken into lines or as a data URI.

#include <string>
#include <string_view>

namespace pel::clients::security {

// The text without tabs, line feeds, carriage returns and spaces.
[[nodiscard]] std::string StripBase64WhiteSpace(std::string_view text);

// Standard Base64 of any of the forms: white space removed, a data-URI
// prefix ("...;base64,") cut off, the URL-safe letters turned back when
// asked, "=" padding to a multiple of four.
[[nodiscard]] std::string NormalizeBase64(std::string_view text, bool url_safe);

// The document: normalized, decoded (core::DecodeBase64Lenient), unpacked (trailer not checked). An
// empty or blank text gives empty bytes; anything that is no gzip raises
// GzipError.
[[nodiscard]] std::string Base64GzipToText(std::string_view text, bool url_safe);

}  // namespace pel::clients::security
