#pragma once
// The print context: the processing year and month and the user's name that
// the page header and footer masks show. The print jobs set it before they
// print; it lives with the engine because every print job, from the table
// views up, sets it and the engine reads it.

#include <cstdint>
#include <string>

namespace pel::reportengine {

// Month 13 is the annual processing.
void SetPrintContext(std::uint16_t year, std::uint8_t month, const std::string& user_name);
[[nodiscard]] std::uint16_t PrintContextYear();
[[nodiscard]] std::uint8_t PrintContextMonth();
// Empty until set.
[[nodiscard]] std::string PrintContextUser();

}  // namespace pel::reportengine
