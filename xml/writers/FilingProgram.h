#pragma once
// What every filing says of the program that wrote it (the portals' VENDOR
// element, the tax administration's nazevSW/verzeSW): one name and one
// version for all writers, the suite's own version.

#include <string>

namespace pel::xml {

inline constexpr const char* kFilingProductName = "Mzdy Kovra";
[[nodiscard]] const char* FilingProductVersion();

// The protocol line of a filing whose every notice was refused: no file is
// written under that name (one from before stays as it was).
[[nodiscard]] std::string NothingExportedLine(const std::string& path);

}  // namespace pel::xml
