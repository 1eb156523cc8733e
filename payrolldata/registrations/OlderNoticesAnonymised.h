#pragma once
// The anonymised copy of the registration notices of the older layout
// (MZ_PRHn.DTA / MZ_PRHAn.DTA, 1777-byte records behind the file's parameter
// record): names, birth data, the addresses, the foreign insurer and the
// sickness-insurance bodies are replaced in the raw file record, in place.

#include <cstddef>
#include <cstdint>
#include <span>

namespace pel::payrolldata {

inline constexpr std::size_t kSocPOOldFileRecordLength = 1777;

void AnonymizeSocPOOldFileRecord(std::span<std::uint8_t, kSocPOOldFileRecordLength> record);

}  // namespace pel::payrolldata
