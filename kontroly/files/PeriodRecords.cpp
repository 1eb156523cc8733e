/*
 * Takes plant, period and state out of a company parameter record and lays them down as the label
 * at the start of a file's record 0. The kind letter decides the record length, whether old bytes
 * are cleared and which fields are set. Only buffers are touched here; reading and writing the
 * file stays with the caller.
 */
#include "kontroly/files/PeriodRecords.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "params/company/ParamFileLayout.h"

namespace pel::kontroly {

// ---- the label -------------------------------------------------------------------------

TJmenovkaParams JmenovkaParamsFromParamRecord(std::span<const std::uint8_t> record) {
  if (record.size() < static_cast<std::size_t>(params::kParamFileRecordSize))
    throw core::RangeError("věta parametrů kratší než " +
                           std::to_string(params::kParamFileRecordSize) + " bajtů");
  namespace param = params::param;
  static_assert(param::kSize == static_cast<std::size_t>(params::kParamFileRecordSize));
  platform::ByteRecord<param::kSize> r{platform::ForOverwrite{}};
  // Fills the whole local record, so it needs no clearing first; input beyond the record size is
  // ignored.
  std::copy_n(record.begin(), r.kSize, r.Bytes().begin());
  TJmenovkaParams p;
  p.plant = r.u8(param::ZAVODOZNAC);
  p.year = static_cast<std::uint16_t>(r.i16(param::ROKZPRAC));
  p.month = r.u8(param::MESZPRAC);
  p.state = r.ch(param::MZDYIO);
  return p;
}

namespace {

std::span<std::uint8_t> label_bytes(std::span<std::uint8_t> record) {
  if (record.size() < kJmenovkaSize) throw core::RangeError("jmenovka: buffer kratší než 13 bajtů");
  return record.first(kJmenovkaSize);
}

}  // namespace

// A view of the caller's bytes, not a copy: each set() lands in the record itself, which must
// outlive the label.
TJmenovka::TJmenovka(std::span<std::uint8_t> record) : BasicByteView(label_bytes(record)) {}


// Takes either letter case; 0 marks an unknown kind, which the label builder answers with false.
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
  // K and P keep their bytes: ZMEN_JMENOVKU passes the label just read, and fields not set below
  // must survive.
  if (k == 'H' || k == 'M' || k == 'R' || k == 'Z') std::fill_n(record.begin(), length, 0);
  TJmenovka label(record);
  label.set(base::jmenovka::ZAVODOZNAC, params.plant);
  if (k != 'P') {
    // Two digits only: 2024 is stored as 24, 2000 as 0.
    label.set(base::jmenovka::ROKZPRAC, static_cast<std::uint8_t>(params.year % 100));
    label.set(base::jmenovka::MESZPRAC, params.month);
  }
  if (k == 'K' || k == 'M' || k == 'R') label.set(base::jmenovka::MZDYIO, params.state);
  // H and Z ignore params.state; P gets neither period nor state.
  if (k == 'H' || k == 'Z') label.set(base::jmenovka::MZDYIO, 'I');
  label.set(base::jmenovka::DELKAVETY, length);
  label.set(base::jmenovka::IDENTSOUBORU, k);
  if (k == 'M') label.set(base::jmenovka::POSLEDNIMESIC, std::uint8_t{1});
  if (k == 'H') label.set(base::jmenovka::REZERVA2, std::uint8_t{6});
  return true;
}

}  // namespace pel::kontroly
