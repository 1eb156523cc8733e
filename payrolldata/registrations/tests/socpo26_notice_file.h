#pragma once
// A small notice file of the 2026 layout for the tests of the row actions
// and the list screen: the header slot and one notice per entry, each with
// codes that read back as they are written.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "payrolldata/registrations/Notices2026.h"
#include "platform/bytes/record.h"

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
// The fields the tests look at in the file.
inline constexpr auto kFileCancelMark = socpo26file::ZRUSENO;
inline constexpr auto kFileVariableSymbol = socpo26file::ZMENENY_VARIABILNI_SYMBOL;

inline std::vector<std::uint8_t> SocPO26NoticeFile(const std::vector<SocPO26NoticeSpec>& notices) {
  std::vector<std::uint8_t> file(kSocPO26Slot, 0);
  for (const SocPO26NoticeSpec& s : notices) {
    std::vector<std::uint8_t> n(kSocPO26Slot, 0);
    platform::ByteView notice{std::span(n)};
    notice.set(socpo26file::OSOBNI_CISLO_ZAMESTNANCE, s.personal_number);
    notice.set(socpo26file::DRUH_PRIHLASKY, s.kind);
    notice.set(socpo26file::DRUH_CINNOSTI, s.activity);
    notice.set(socpo26file::ZRUSENO, s.cancelled);
    notice.set(socpo26file::ID_ZAMESTNANCE, s.employee_id);
    notice.set(socpo26file::PRIJMENI, s.surname);
    notice.set(socpo26file::ZAMESTNANI_MALEHO_ROZSAHU, s.small_scope ? 'A' : 'N');
    notice.set(socpo26file::DRUH_CIZOZEMSKEHO_NOSITELE, '0');  // no foreign carrier
    notice.set(socpo26file::KONTAKTNI_ADRESA_STAT, "CZ");
    file.insert(file.end(), n.begin(), n.end());
  }
  return file;
}

// The field of notice i (1-based) in the file.
inline platform::ConstByteView SocPO26FileNotice(const std::vector<std::uint8_t>& file, int i) {
  if (file.size() < kSocPO26Slot * (static_cast<std::size_t>(i) + 1)) throw std::out_of_range("no such notice");
  return platform::ConstByteView{std::span(file).subspan(kSocPO26Slot * static_cast<std::size_t>(i), kSocPO26Slot)};
}
template <class F>
std::uint8_t SocPO26FileByte(const std::vector<std::uint8_t>& file, int i, const F& field) {
  return SocPO26FileNotice(file, i).u8(field);
}
template <class F>
std::string SocPO26FileText(const std::vector<std::uint8_t>& file, int i, const F& field) {
  return SocPO26FileNotice(file, i).text(field);
}

}  // namespace pel::payrolldata::test
