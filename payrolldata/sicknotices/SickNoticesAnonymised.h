#pragma once
// The anonymised copy of the stored sick-leave notices: MZ_DPN.DTA (older
// layout, 3307-byte records) and MZ_DPN25.DTA (2025 layout, 4001-byte
// records). The person of the notice, the doctor's part and the addresses of
// stay are replaced in the file record itself, in place; amounts, dates and
// codes stay.

#include <cstddef>
#include <cstdint>
#include <span>

namespace pel::payrolldata {

inline constexpr std::size_t kDpnFileRecordLength = 3307;
inline constexpr std::size_t kDpn25FileRecordLength = 4001;

namespace dpn {
void AnonymiseStoredNotice(std::span<std::uint8_t, kDpnFileRecordLength> record);
}
namespace dpn25 {
void AnonymiseStoredNotice(std::span<std::uint8_t, kDpn25FileRecordLength> record);
}

}  // namespace pel::payrolldata
