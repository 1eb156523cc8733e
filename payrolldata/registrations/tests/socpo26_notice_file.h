#pragma once
// A small notice file of the 2026 layout for the tests of the row actions
// and the list screen: the header slot and one notice per entry, each with
// codes that read back as they are written.

#include <cstdint>
#include <string>
#include <vector>

#include "payrolldata/registrations/U_SocPO26.h"
#include "platform/bytes/le_bytes.h"

namespace pel::payrolldata::test {

struct SocPO26NoticeSpec {
  std::int32_t personal_number;
  std::uint8_t kind;
  bool small_scope = false;
  std::uint8_t cancelled = 0;
  std::string activity = "1";  // item 10239
  std::int32_t employee_id = 0;
  std::string surname = "";  // ASCII, item 10053
};

inline constexpr std::size_t kSocPO26Slot = static_cast<std::size_t>(kSocPO26FileRecordLength);
// The file places of the fields the tests look at.
inline constexpr std::size_t kFileCancelMark = 1106;
inline constexpr std::size_t kFileVariableSymbol = 1479;

inline std::vector<std::uint8_t> SocPO26NoticeFile(const std::vector<SocPO26NoticeSpec>& notices) {
  std::vector<std::uint8_t> file(kSocPO26Slot, 0);
  for (const SocPO26NoticeSpec& s : notices) {
    std::vector<std::uint8_t> n(kSocPO26Slot, 0);
    platform::le::put_i32(n.data(), s.personal_number);
    n[4] = s.kind;
    n[827] = static_cast<std::uint8_t>(s.activity.size());
    for (std::size_t i = 0; i < s.activity.size(); ++i) n[828 + i] = static_cast<std::uint8_t>(s.activity[i]);
    n[1106] = s.cancelled;
    platform::le::put_i32(n.data() + 1108, s.employee_id);
    n[68] = static_cast<std::uint8_t>(s.surname.size());
    for (std::size_t i = 0; i < s.surname.size(); ++i) n[69 + i] = static_cast<std::uint8_t>(s.surname[i]);
    n[1273] = s.small_scope ? 'A' : 'N';
    n[1274] = '0';  // no foreign carrier
    n[1264] = 2;    // contact address in "CZ"
    n[1265] = 'C';
    n[1266] = 'Z';
    file.insert(file.end(), n.begin(), n.end());
  }
  return file;
}

// The field of notice i (1-based) in the file.
inline std::uint8_t SocPO26FileByte(const std::vector<std::uint8_t>& file, int i, std::size_t offset) {
  return file.at(kSocPO26Slot * static_cast<std::size_t>(i) + offset);
}
inline std::string SocPO26FileText(const std::vector<std::uint8_t>& file, int i, std::size_t offset) {
  const std::size_t at = kSocPO26Slot * static_cast<std::size_t>(i) + offset;
  return std::string(file.begin() + static_cast<long>(at) + 1, file.begin() + static_cast<long>(at) + 1 + file.at(at));
}

}  // namespace pel::payrolldata::test
