#pragma once
// One field of a separated text file (CSV and the exchange's TXT form) as
// RFC 4180 writes it: a field holding the separator, the quote or a line
// break is enclosed in quotes, each quote inside doubled. Every writer of
// such files quotes through here, so that one reader takes them all.
#include <string>
#include <string_view>

namespace pel::core {

// `text` as a field between `separator`s; `always` encloses every field
// (the grid's "delimiter" option). An empty quote never quotes.
[[nodiscard]] std::string CsvField(std::string_view text, std::string_view separator, std::string_view quote = "\"",
                                   bool always = false);

}  // namespace pel::core
