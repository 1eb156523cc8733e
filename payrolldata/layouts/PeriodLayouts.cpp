#include "payrolldata/layouts/PeriodLayouts.h"

#include <algorithm>
#include <string>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "platform/bytes/le_bytes.h"

namespace pel::payrolldata {

namespace le = platform::le;

std::string KamenickyToUtf8(std::string_view stored) {
  return core::ToUtf8(core::CodeTable::Kamenicky, stored);
}

std::string Utf8ToKamenicky(std::string_view utf8) {
  return core::FromUtf8(core::CodeTable::Kamenicky, utf8);
}

// ---- records ---------------------------------------------------------------------------

void TVetaRozvrhu::DayOutOfRange(int day) {
  throw core::RangeError("rozvrh: den " + std::to_string(day) + " mimo 1-31");
}

std::size_t TVetaRozvrhu::PatternOff(int weekday) {
  if (weekday < 1 || weekday > 7)
    throw core::RangeError("rozvrh: den týdne " + std::to_string(weekday) + " mimo 1-7");
  return kPattern + static_cast<std::size_t>(weekday - 1) * 4;
}

void TVetaCerpaniDovolene::MonthOutOfRange(int month) {
  throw core::RangeError("čerpání dovolené: měsíc " + std::to_string(month) + " mimo 1-12");
}

void TVetaCerpaniDovolene::DayOutOfRange(int day) {
  throw core::RangeError("čerpání dovolené: den " + std::to_string(day) + " mimo 1-31");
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

// ---- levies --------------------------------------------------------

std::size_t TOdvodyRec::OsOff(int row) {
  if (row < 1 || row > kOtherRows)
    throw core::RangeError("tabulka odvodů: řádek " + std::to_string(row) + " mimo 1-10");
  return static_cast<std::size_t>(row - 1) * 5;
}

std::size_t TOdvodyRec::ZpOff(int row) {
  if (row < 1 || row > kInsurerRows)
    throw core::RangeError("tabulka odvodů: pojišťovna " + std::to_string(row) + " mimo 1-50");
  return 50 + static_cast<std::size_t>(row - 1) * 37;
}

}  // namespace pel::payrolldata
