/*
 * Brings variable symbols to the one form in which they are compared, and tells the files of a
 * hand-over folder apart by their size and the root element named in their first bytes.
 */
#include "sickleave/xml/ResponseImport.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/text/S_STR.h"

namespace pel::sickleave::xml {

std::string NormalisedVariableSymbol(std::string_view text) {
  return core::TrimLeadingZeros(core::TrimSpaces(text));
}

int SniffNotificationFileKind(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  char head[200];
  in.read(head, sizeof head);
  const std::string_view start(head, static_cast<std::size_t>(in.gcount()));
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return 0;
  // Tested before the content, so a tiny file gives 255 even when its head names a response.
  if (size <= 58) return 255;
  if (start.find("<DZNPOdpoved") != std::string_view::npos) return 2;
  if (start.find("<DZDPNOdpoved") != std::string_view::npos) return 1;
  return 0;
}

}  // namespace pel::sickleave::xml
