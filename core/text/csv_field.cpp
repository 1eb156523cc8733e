#include "core/text/csv_field.h"

namespace pel::core {

std::string CsvField(std::string_view text, std::string_view separator, std::string_view quote, bool always) {
  if (quote.empty()) return std::string(text);
  const bool needed = always || (!separator.empty() && text.find(separator) != std::string_view::npos) ||
                      text.find(quote) != std::string_view::npos || text.find_first_of("\r\n") != std::string_view::npos;
  if (!needed) return std::string(text);
  std::string out(quote);
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, quote.size()) == quote) {
      out.append(quote).append(quote);
      i += quote.size();
    } else {
      out += text[i++];
    }
  }
  out.append(quote);
  return out;
}

}  // namespace pel::core
