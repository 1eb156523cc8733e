/*
 * Checks a name's spacing first, then its bytes one by one.
 */
#include "xml/writers/FilingNames.h"

namespace pel::xml {

bool IsAcceptedPersonName(std::string_view name) {
  if (name.empty() || name.front() == ' ' || name.back() == ' ' || name.find("  ") != std::string_view::npos)
    return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Multi-byte UTF-8 letters consist only of bytes from 0x80 up.
    if (u >= 0x80 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) continue;
    if (std::string_view("-,.' ").find(c) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace pel::xml
