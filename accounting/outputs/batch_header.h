#pragma once
// The header file of the import batch of format 52: one dBASE record (with
// memo fields) that describes the month's postings as an internal document.

#include <array>
#include <cstdint>
#include <string>

namespace pel::accounting::outputs {

inline constexpr int kBatchHeaderFields = 65;

// Writes the file in place of an earlier one; false when a step failed (the
// file is then absent). The numbers of the 65 fields go to `numbers`.
bool WriteImportBatchHeader(const std::string& path, const std::string& designation, int today_year,
                            int today_month, int today_day, std::array<std::int32_t, kBatchHeaderFields>& numbers);

}  // namespace pel::accounting::outputs
