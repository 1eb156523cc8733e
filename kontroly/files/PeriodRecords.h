#pragma once
// The records of the period files that the computation reads and writes
// beside the master file: monthly items (MZ_MESP.DTA), work schedules
// (MZ_ROZPD.DTA), gross wages (MZ_DAZUD.DTA), advance changes, holiday usage
// (MZ_DOVOL.DTA), wage-item names (MZ_NAZMZ.DTA), the console's error
// protocol (MZ_CHYBY.DTA), the levy table (MZ_ODVOD.TAB), and the 13-byte
// file label that record 0 of the labelled files carries.
//
// The records the payroll program also reads and writes are its classes
// (payrolldata/layouts/PeriodLayouts.h) under the console's names, read and
// written through the fields generated from their layout texts
// (rec.i32(mesp::ID_ZAM)); the file label below is the console's own.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "payrolldata/layouts/PeriodLayouts.h"
#include "core/text/S_NUM.h"
#include "platform/bytes/field.h"
#include "platform/bytes/record.h"
#include "base/layouts/jmenovka.h"

namespace pel::kontroly {

// ---- raw bytes ------------------------------------------------------------------

// The stored bytes: the one record class of the payroll files
// (payrolldata/layouts), seen here through the console's names.
template <std::size_t N>
using TPeriodRecord = payrolldata::TPeriodRecord<N>;

// ---- the file label (JMENOVKA) -------------------------------------------------------

inline constexpr std::size_t kJmenovkaSize = base::jmenovka::kSize;

// What a label is built from: the company parameter record's plant mark,
// processed year (four digits), processed month (1-13) and state letter.
struct TJmenovkaParams {
  std::uint8_t plant = 0;
  std::uint16_t year = 0;
  std::uint8_t month = 0;
  char state = 'I';
};

// The four values from the 3000-byte record of MZ_PARAM.DTA.
[[nodiscard]] TJmenovkaParams JmenovkaParamsFromParamRecord(std::span<const std::uint8_t> record);

// The label fields at the start of a record buffer, read and written in
// place (jmenovka::NAME); a field beyond the label's 13 bytes is the
// range error, whatever the buffer holds after them.
class TJmenovka : public platform::ByteViewOf<core::RecordRange> {
 public:
  explicit TJmenovka(std::span<std::uint8_t> record);

  [[nodiscard]] std::uint8_t POSLEDNIMESIC() const { return get(base::jmenovka::POSLEDNIMESIC); }
  [[nodiscard]] std::uint8_t ZAVODOZNAC() const { return get(base::jmenovka::ZAVODOZNAC); }
  [[nodiscard]] std::uint8_t ROKZPRAC() const { return get(base::jmenovka::ROKZPRAC); }
  [[nodiscard]] std::uint8_t MESZPRAC() const { return get(base::jmenovka::MESZPRAC); }
  [[nodiscard]] std::uint16_t DELKAVETY() const { return get(base::jmenovka::DELKAVETY); }
  [[nodiscard]] std::uint8_t REZERVA2() const { return get(base::jmenovka::REZERVA2); }
  [[nodiscard]] char IDENTSOUBORU() const { return get(base::jmenovka::IDENTSOUBORU); }
  [[nodiscard]] std::int32_t POZICEMESICE() const { return get(base::jmenovka::POZICEMESICE); }
  [[nodiscard]] char MZDYIO() const { return get(base::jmenovka::MZDYIO); }
  void SetPOSLEDNIMESIC(std::uint8_t v) { set(base::jmenovka::POSLEDNIMESIC, v); }
  void SetPOZICEMESICE(std::int32_t v) { set(base::jmenovka::POZICEMESICE, v); }

 private:
  // The label is reached through its constants only.
  using BasicByteView::I16;
  using BasicByteView::I32;
  using BasicByteView::RawText;
  using BasicByteView::SetI16;
  using BasicByteView::SetI32;
  using BasicByteView::SetRawText;
  using BasicByteView::SetU16;
  using BasicByteView::SetU8;
  using BasicByteView::U16;
  using BasicByteView::U8;
};

// The record length of the file of a label kind (K, M, R, H, Z, P; case
// ignored); 0 for any other letter.
[[nodiscard]] std::uint16_t JmenovkaRecordLength(char kind);

// VYTVORENIJMENOVKY_ZE_SOUBORU_PARAM: builds the label of the kind in the
// buffer of that kind's record (at least the kind's record length). Kinds
// H, M, R and Z clear the whole record first; K and P keep what the buffer
// holds beyond the fields set. Other letters change nothing and give false.
bool VYTVORENIJMENOVKY_ZE_SOUBORU_PARAM(char kind, const TJmenovkaParams& params,
                                        std::span<std::uint8_t> record);

// ---- monthly input item (MZ_MESP.DTA, 29 bytes, label M) -----------------------------

using TVetaMesp = payrolldata::TVetaMesp;

// ---- work schedule (MZ_ROZPD.DTA, 199 bytes, label R) --------------------------------

using TVetaRozvrhu = payrolldata::TVetaRozvrhu;

// ---- gross wages (MZ_DAZUD.DTA, 18 bytes, label H) ----------------------------------

using TVetaHrubychMezd = payrolldata::TVetaHrubychMezd;

// ---- advance change (47 bytes, label Z) ---------------------------------------------

using TVetaZmenZaloh = payrolldata::TVetaZmenZaloh;

// ---- holiday usage (MZ_DOVOL.DTA, 6301 bytes, no label) -------------------------------

using TVetaCerpaniDovolene = payrolldata::TVetaCerpaniDovolene;

// ---- wage-item name as the computation reads it (MZ_NAZMZ.DTA, 68 bytes) --------------

using TVetaNazvuMzdovychPolozek = payrolldata::TVetaNazvuMzdovychPolozek;

// ---- error protocol line of the console (MZ_CHYBY.DTA, 89 bytes) ----------------------

using TVetaProtokoluChyb = payrolldata::TVetaProtokoluChyb;

// ---- levy table (MZ_ODVOD.TAB, one record of 1900 bytes) ------------------------------

using TOdvodyRec = payrolldata::TOdvodyRec;

}  // namespace pel::kontroly
