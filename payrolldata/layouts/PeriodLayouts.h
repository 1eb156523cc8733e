#pragma once
// The records of the period files as both programs store them: the
// console's computation and the payroll program read and write the same
// bytes through these classes (monthly items MZ_MESP.DTA, gross wages
// MZ_DAZUD.DTA, work schedules MZ_ROZPD.DTA, advance changes MZ_ZALOH.DTA,
// holiday draw MZ_DOVOL.DTA, wage-item names MZ_NAZMZ.DTA, the console's
// error protocol MZ_CHYBY.DTA, the sick-pay compensations MZ_NAHPN.DTA, the
// carried-out deductions MZ_SRAZ.DTA that the computation writes and the
// payroll program reads, and the levy table MZ_ODVOD.TAB).
//
// Each record is its stored bytes; its fields are the typed constants
// generated from the kind's layout text (records/definitions/layouts/),
// read and written as rec.i32(mesp::ID_ZAM), rec.set(mesp::ID_ZAM, v),
// rec.text(nazmz::NAZEV) (UTF-8 for the Kamenický texts, the stored bytes
// for the others), arrays with their first index (rozpd::DEN_HOD, day).
// Whatever is not written stays as it was read, so a record read and
// written back is the same bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "platform/bytes/record.h"
#include "records/layouts/chyby.h"
#include "records/layouts/dazud.h"
#include "records/layouts/dovol.h"
#include "records/layouts/mesp.h"
#include "records/layouts/nahpn.h"
#include "records/layouts/nazmz.h"
#include "records/layouts/odvod.h"
#include "records/layouts/rozpd.h"
#include "records/layouts/sraz.h"
#include "records/layouts/zaloh.h"

namespace pel::payrolldata {

// The one record template (platform/bytes/record.h) with the engine's range
// errors. Its fields are reached only through their constants: the offset
// accessors of the template are not part of a period record.
template <std::size_t N>
class TPeriodRecord : public platform::ByteRecord<N, core::RecordRange> {
  using Base = platform::ByteRecord<N, core::RecordRange>;

 public:
  using Base::Base;

 private:
  using Base::I16;
  using Base::I32;
  using Base::RawText;
  using Base::SetI16;
  using Base::SetI32;
  using Base::SetRawText;
  using Base::SetU16;
  using Base::SetU8;
  using Base::U16;
  using Base::U8;
};

// Monthly input item (label M): a wage item, a deduction or a deviation.
class TVetaMesp : public TPeriodRecord<mesp::kSize> {
 public:
  // A slot is free when its employee id or its code is 0.
  [[nodiscard]] bool IsFree() const { return i32(mesp::ID_ZAM) == 0 || u16(mesp::KOD) == 0; }
};

// Gross wages (label H): an employee's header record, then one record per
// wage item, over the same bytes.
class TVetaHrubychMezd : public TPeriodRecord<dazud::kSize> {};

// Work schedule (label R).
class TVetaRozvrhu : public TPeriodRecord<rozpd::kSize> {};

// Advance change (label Z).
class TVetaZmenZaloh : public TPeriodRecord<zaloh::kSize> {};

// Holiday usage (no label).
class TVetaCerpaniDovolene : public TPeriodRecord<dovol::kSize> {};

// Wage-item name as the computation reads it.
class TVetaNazvuMzdovychPolozek : public TPeriodRecord<nazmz::kSize> {
 public:
  void SetFlags(std::string_view dopodilu, std::string_view socpoj, std::string_view prumzp);
};

// Error protocol line of the console.
class TVetaProtokoluChyb : public TPeriodRecord<chyby::kSize> {
 public:
  // Personal number right-aligned in 6, check number right-aligned in 4, the
  // text (cut to 76 characters) in Kamenický.
  void Set(std::int32_t oscis, std::int32_t cislo, std::string_view utf8_text);
};

// Sick-pay compensation (MZ_NAHPN.DTA, MZ_PNROK.DTA, no label).
class TVetaNahradPriPN : public TPeriodRecord<nahpn::kSize> {};

// Carried-out deduction (MZ_SRAZ.DTA, MZ_FOND.DTA, MZ_SRZA.DTA, MZ_UCETD.DTA,
// no label).
class TVetaSrazekProTisk : public TPeriodRecord<sraz::kSize> {};

// Levy table (one record, no label): ten other-levy rows from byte 0 (five
// in use), fifty health-insurer rows from byte 50. The levy lists of the
// payroll program and the computation's insurer codes read the same bytes.
class TOdvodyRec : public TPeriodRecord<odvod::kSize> {
 public:
  static constexpr int kInsurerRows = odvod::KODZP.kDims[0].count;
  static constexpr int kOtherRows = odvod::OS_PRIJEMCE.kDims[0].count;
  static constexpr std::size_t kInsurerTableOffset = odvod::KODZP.kOffset;
  // The bytes of each half, as each of the two levy lists owns one.
  [[nodiscard]] std::span<std::uint8_t> OtherHalf() { return std::span<std::uint8_t>(Bytes()).first(kInsurerTableOffset); }
  [[nodiscard]] std::span<std::uint8_t> InsurerHalf() { return std::span<std::uint8_t>(Bytes()).subspan(kInsurerTableOffset); }
};

}  // namespace pel::payrolldata
