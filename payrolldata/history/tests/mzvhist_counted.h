#pragma once
// Places in a salary history entry counted by hand from its file record (the
// same in memory and in the file), so that the tests check the layout rather
// than repeat it.

#include <cstddef>

namespace pel::payrolldata::counted_mzvhist {
inline constexpr std::size_t kDate = 4;
inline constexpr std::size_t kWage = 8;  // "PFMzd", 32-bit
inline constexpr std::size_t kAllowances = 12;
inline constexpr std::size_t kAllowanceStride = 70;
inline constexpr std::size_t kAllowanceText = 4;  // within an allowance
inline constexpr std::size_t kHours = 362;
inline constexpr std::size_t kFunction = 364;
inline constexpr std::size_t kLast = 405;          // "PFOsO", 32-bit
inline constexpr std::size_t kRecordNumber = 409;  // memory only
}  // namespace pel::payrolldata::counted_mzvhist
