#include "kontroly/files/PeriodRecords.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "params/company/ParamFileLayout.h"
#include "records/dfd/le_bytes.h"

namespace pel::kontroly {

namespace le = records::le;

// ---- the label -------------------------------------------------------------------------

TJmenovkaParams JmenovkaParamsFromParamRecord(std::span<const std::uint8_t> record) {
  if (record.size() < static_cast<std::size_t>(params::kParamFileRecordSize))
    throw core::RangeError("věta parametrů kratší než " +
                           std::to_string(params::kParamFileRecordSize) + " bajtů");
  namespace mzparam = params::mzparam;
  TJmenovkaParams p;
  p.plant = record[mzparam::ZAVODOZNAC.file_offset];
  p.year = le::get_u16(record.data() + mzparam::ROKZPRAC.file_offset);
  p.month = record[mzparam::MESZPRAC.file_offset];
  p.state = static_cast<char>(record[mzparam::MZDYIO.file_offset]);
  return p;
}

TJmenovka::TJmenovka(std::span<std::uint8_t> record) : b_(record) {
  if (record.size() < kJmenovkaSize) throw core::RangeError("jmenovka: buffer kratší než 13 bajtů");
}

std::uint16_t TJmenovka::DELKAVETY() const { return le::get_u16(b_.data() + 4); }
std::int32_t TJmenovka::POZICEMESICE() const { return le::get_i32(b_.data() + 8); }
void TJmenovka::SetPOZICEMESICE(std::int32_t v) { le::put_i32(b_.data() + 8, v); }

std::uint16_t JmenovkaRecordLength(char kind) {
  switch (std::toupper(static_cast<unsigned char>(kind))) {
    case 'K': return 16381;
    case 'M': return 29;
    case 'R': return 199;
    case 'H': return 18;
    case 'Z': return 47;
    case 'P': return 79;
    default: return 0;
  }
}

bool VYTVORENIJMENOVKY_ZE_SOUBORU_PARAM(char kind, const TJmenovkaParams& params,
                                        std::span<std::uint8_t> record) {
  const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(kind)));
  const std::uint16_t length = JmenovkaRecordLength(k);
  if (length == 0) return false;
  if (record.size() < length)
    throw core::RangeError(std::string("jmenovka ") + k + ": buffer kratší než věta souboru");
  if (k == 'H' || k == 'M' || k == 'R' || k == 'Z') std::fill_n(record.begin(), length, 0);
  record[1] = params.plant;
  if (k != 'P') {
    record[2] = static_cast<std::uint8_t>(params.year % 100);
    record[3] = params.month;
  }
  if (k == 'K' || k == 'M' || k == 'R') record[12] = static_cast<std::uint8_t>(params.state);
  if (k == 'H' || k == 'Z') record[12] = 'I';
  le::put_u16(record.data() + 4, length);
  record[7] = static_cast<std::uint8_t>(k);
  if (k == 'M') record[0] = 1;
  if (k == 'H') record[6] = 6;
  return true;
}

}  // namespace pel::kontroly
