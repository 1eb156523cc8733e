#include "payrolldata/layouts/PeriodLayouts.h"

#include <algorithm>
#include <string>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "platform/bytes/le_bytes.h"

namespace pel::payrolldata {

namespace le = platform::le;

// ---- TPeriodRecord -------------------------------------------------------------------

template <std::size_t N>
void TPeriodRecord<N>::Check(std::size_t off, std::size_t width) const {
  if (off + width > N)
    throw core::RangeError("pole mimo větu o délce " + std::to_string(N) + " (" +
                           std::to_string(off) + "+" + std::to_string(width) + ")");
}

template <std::size_t N>
std::int32_t TPeriodRecord<N>::I32(std::size_t off) const {
  Check(off, 4);
  return le::get_i32(bytes_.data() + off);
}
template <std::size_t N>
std::int16_t TPeriodRecord<N>::I16(std::size_t off) const {
  Check(off, 2);
  return le::get_i16(bytes_.data() + off);
}
template <std::size_t N>
std::uint16_t TPeriodRecord<N>::U16(std::size_t off) const {
  Check(off, 2);
  return le::get_u16(bytes_.data() + off);
}
template <std::size_t N>
std::uint8_t TPeriodRecord<N>::U8(std::size_t off) const {
  Check(off, 1);
  return bytes_[off];
}
template <std::size_t N>
void TPeriodRecord<N>::SetI32(std::size_t off, std::int32_t v) {
  Check(off, 4);
  le::put_i32(bytes_.data() + off, v);
}
template <std::size_t N>
void TPeriodRecord<N>::SetI16(std::size_t off, std::int16_t v) {
  Check(off, 2);
  le::put_i16(bytes_.data() + off, v);
}
template <std::size_t N>
void TPeriodRecord<N>::SetU16(std::size_t off, std::uint16_t v) {
  Check(off, 2);
  le::put_u16(bytes_.data() + off, v);
}
template <std::size_t N>
void TPeriodRecord<N>::SetU8(std::size_t off, std::uint8_t v) {
  Check(off, 1);
  bytes_[off] = v;
}

template <std::size_t N>
std::string TPeriodRecord<N>::RawText(std::size_t off, std::size_t capacity) const {
  Check(off, capacity + 1);
  const std::size_t len = std::min<std::size_t>(bytes_[off], capacity);
  return std::string(reinterpret_cast<const char*>(bytes_.data() + off + 1), len);
}

template <std::size_t N>
void TPeriodRecord<N>::SetRawText(std::size_t off, std::size_t capacity, std::string_view bytes) {
  Check(off, capacity + 1);
  const std::size_t len = std::min(bytes.size(), capacity);
  std::fill(bytes_.begin() + static_cast<std::ptrdiff_t>(off),
            bytes_.begin() + static_cast<std::ptrdiff_t>(off + capacity + 1), 0);
  bytes_[off] = static_cast<std::uint8_t>(len);
  std::copy_n(bytes.data(), len, bytes_.begin() + static_cast<std::ptrdiff_t>(off + 1));
}

template <std::size_t N>
std::string TPeriodRecord<N>::Text(std::size_t off, std::size_t capacity) const {
  return core::ToUtf8(core::CodeTable::Kamenicky, RawText(off, capacity));
}

template <std::size_t N>
void TPeriodRecord<N>::SetText(std::size_t off, std::size_t capacity, std::string_view utf8) {
  const core::Bytes stored = core::FromUtf8(core::CodeTable::Kamenicky, utf8);
  SetRawText(off, capacity, std::string_view(stored.data(), stored.size()));
}

template class TPeriodRecord<29>;
template class TPeriodRecord<199>;
template class TPeriodRecord<18>;
template class TPeriodRecord<47>;
template class TPeriodRecord<6301>;
template class TPeriodRecord<68>;
template class TPeriodRecord<89>;
template class TPeriodRecord<1900>;
template class TPeriodRecord<79>;
template class TPeriodRecord<401>;

// ---- records ---------------------------------------------------------------------------

std::size_t TVetaRozvrhu::DayOff(int day) {
  if (day < 1 || day > 31) throw core::RangeError("rozvrh: den " + std::to_string(day) + " mimo 1-31");
  return kDays + static_cast<std::size_t>(day - 1) * 4;
}

std::size_t TVetaRozvrhu::PatternOff(int weekday) {
  if (weekday < 1 || weekday > 7)
    throw core::RangeError("rozvrh: den týdne " + std::to_string(weekday) + " mimo 1-7");
  return kPattern + static_cast<std::size_t>(weekday - 1) * 4;
}

std::size_t TVetaCerpaniDovolene::MonthOff(int month) {
  if (month < 1 || month > 12)
    throw core::RangeError("čerpání dovolené: měsíc " + std::to_string(month) + " mimo 1-12");
  return 4 + static_cast<std::size_t>(month - 1) * 524;
}

std::size_t TVetaCerpaniDovolene::DayOff(int month, int day) {
  if (day < 1 || day > 31)
    throw core::RangeError("čerpání dovolené: den " + std::to_string(day) + " mimo 1-31");
  return MonthOff(month) + 8 + static_cast<std::size_t>(day - 1) * 16;
}

void TVetaNazvuMzdovychPolozek::SetFlags(std::string_view dopodilu, std::string_view socpoj,
                                         std::string_view prumzp) {
  SetRawText(62, 1, dopodilu);
  SetRawText(64, 1, socpoj);
  SetRawText(66, 1, prumzp);
}

namespace {
std::string RightAligned(std::int32_t v, std::size_t width) {
  std::string s = std::to_string(v);
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}
}  // namespace

void TVetaProtokoluChyb::Set(std::int32_t oscis, std::int32_t cislo, std::string_view utf8_text) {
  SetRawText(0, 6, RightAligned(oscis, 6));
  SetRawText(7, 4, RightAligned(cislo, 4));
  SetText(12, 76, utf8_text);
}

core::TYPDATUM TVetaNahradPriPN::DAT21DNE() const { return {U8(68), U8(69), U16(70)}; }
void TVetaNahradPriPN::SetDAT21DNE(const core::TYPDATUM& d) {
  SetU8(68, d.DEN);
  SetU8(69, d.MES);
  SetU16(70, d.ROK);
}

core::TYPDATUM TVetaSrazekProTisk::DATUMDORUCENI() const { return {U8(263), U8(264), U16(265)}; }
void TVetaSrazekProTisk::SetDATUMDORUCENI(const core::TYPDATUM& d) {
  SetU8(263, d.DEN);
  SetU8(264, d.MES);
  SetU16(265, d.ROK);
}

}  // namespace pel::payrolldata
