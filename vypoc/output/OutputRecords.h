#pragma once
// The records that the computation run writes into the month's output files
// and that the payroll program reads back: instructions (MZ_INSTR.DTA),
// sick-pay compensations (MZ_NAHPN.DTA), deduction print lines
// (MZ_SRAZ.DTA), the agreement incomes of a separate run (MZ_VZDPP.DTA) and
// the attendance record (MZ_DOCH.DTA).  None of these files has a label
// record.  Each record is its stored bytes with accessors at the stored
// offsets, so a record read and written back is the same bytes.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "platform/bytes/record.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "records/instr/U_Instr.h"

namespace pel::vypoc {

// Stored bytes of one output record: the one record template.
template <std::size_t N>
using TOutputRecord = platform::ByteRecord<N, core::RecordRange>;

// TVETAMZINSTR (3001 bytes): the layout of the instruction protocol's own
// unit (records::instr); texts are stored scrambled.
class TVetaMzInstr : public TOutputRecord<records::kInstrRecordSize> {
 public:
  [[nodiscard]] std::int32_t UTVAR() const { return I32(records::instr::kUtvar); }
  void SetUTVAR(std::int32_t v) { SetI32(records::instr::kUtvar, v); }
  [[nodiscard]] std::int32_t OSCIS() const { return I32(records::instr::kOscis); }
  void SetOSCIS(std::int32_t v) { SetI32(records::instr::kOscis, v); }
  // Stored bytes (the name key is copied as it stands in the master record).
  [[nodiscard]] std::string JMENOIDX() const { return RawText(records::instr::kJmenoIdx, 255); }
  void SetJMENOIDX(std::string_view bytes) { SetRawText(records::instr::kJmenoIdx, 255, bytes); }
  [[nodiscard]] std::string POPIS() const { return RawText(records::instr::kPopis, 255); }
  void SetPOPIS(std::string_view bytes) { SetRawText(records::instr::kPopis, 255, bytes); }
  // DETAIL[1..4].D (label) and .K (value), stored bytes.
  [[nodiscard]] std::string DetailD(int i) const { return RawText(DetailOff(i), 255); }
  void SetDetailD(int i, std::string_view bytes) { SetRawText(DetailOff(i), 255, bytes); }
  [[nodiscard]] std::string DetailK(int i) const {
    return RawText(DetailOff(i) + records::instr::kDetailValue, 255);
  }
  void SetDetailK(int i, std::string_view bytes) {
    SetRawText(DetailOff(i) + records::instr::kDetailValue, 255, bytes);
  }
  [[nodiscard]] std::uint8_t TYPINSTR() const { return U8(records::instr::kTypInstr); }
  void SetTYPINSTR(std::uint8_t v) { SetU8(records::instr::kTypInstr, v); }

 private:
  [[nodiscard]] static std::size_t DetailOff(int i);
};
static_assert(sizeof(TVetaMzInstr) == 3001);

// The sick-pay compensation (79 bytes) and the deduction line (401 bytes)
// are read back by the payroll program: their one layout is the period
// files' (payrolldata/layouts).
using payrolldata::TVetaNahradPriPN;
using payrolldata::TVetaSrazekProTisk;

// VETAVZDOHODKRATKODOBEZAM (61 bytes).
class TVetaVzDohod : public TOutputRecord<61> {
 public:
  [[nodiscard]] std::int32_t IDZAMHPP() const { return I32(0); }
  void SetIDZAMHPP(std::int32_t v) { SetI32(0, v); }
  [[nodiscard]] std::int32_t VZDOHODYCINNZP() const { return I32(4); }
  void SetVZDOHODYCINNZP(std::int32_t v) { SetI32(4, v); }
  [[nodiscard]] std::int32_t VZDOHODYPRACE() const { return I32(8); }
  void SetVZDOHODYPRACE(std::int32_t v) { SetI32(8, v); }
  [[nodiscard]] std::int32_t HODDOHODYPRACE() const { return I32(12); }
  void SetHODDOHODYPRACE(std::int32_t v) { SetI32(12, v); }
  [[nodiscard]] std::uint8_t ZDRAVPOJ() const { return U8(16); }
  void SetZDRAVPOJ(std::uint8_t v) { SetU8(16, v); }
  [[nodiscard]] std::uint8_t SLEVAPOJ() const { return U8(17); }
  void SetSLEVAPOJ(std::uint8_t v) { SetU8(17, v); }
  [[nodiscard]] std::int32_t VZMALYROZSAH() const { return I32(18); }
  void SetVZMALYROZSAH(std::int32_t v) { SetI32(18, v); }
  [[nodiscard]] std::int32_t VZDOHODYPRACEZEM() const { return I32(22); }
  void SetVZDOHODYPRACEZEM(std::int32_t v) { SetI32(22, v); }
  [[nodiscard]] std::int32_t DOPLATEKDPP() const { return I32(26); }
  void SetDOPLATEKDPP(std::int32_t v) { SetI32(26, v); }
  [[nodiscard]] std::int16_t SUMATYDUVAZ() const { return I16(30); }
  void SetSUMATYDUVAZ(std::int16_t v) { SetI16(30, v); }
  [[nodiscard]] std::int32_t SUMAODPRHOD() const { return I32(32); }
  void SetSUMAODPRHOD(std::int32_t v) { SetI32(32, v); }
  [[nodiscard]] std::int32_t SUMAVZNASP() const { return I32(36); }
  void SetSUMAVZNASP(std::int32_t v) { SetI32(36, v); }
  [[nodiscard]] std::uint16_t SUMAODPRDOBY() const { return U16(40); }
  void SetSUMAODPRDOBY(std::uint16_t v) { SetU16(40, v); }
  [[nodiscard]] std::int32_t HODDOHODYPRACEZEM() const { return I32(42); }
  void SetHODDOHODYPRACEZEM(std::int32_t v) { SetI32(42, v); }
  [[nodiscard]] std::uint8_t SLEVADPPZEM() const { return U8(46); }
  void SetSLEVADPPZEM(std::uint8_t v) { SetU8(46, v); }
  [[nodiscard]] bool PRISPRIZIKOKAT3() const { return U8(47) != 0; }
  void SetPRISPRIZIKOKAT3(bool v) { SetU8(47, v ? 1 : 0); }
  [[nodiscard]] std::int32_t DANBEZODSTUP() const { return I32(48); }
  void SetDANBEZODSTUP(std::int32_t v) { SetI32(48, v); }
};
static_assert(sizeof(TVetaVzDohod) == 61);

// VETADOCHAZKY (756 bytes): the employee's attendance of the month.
class TVetaDochazky : public TOutputRecord<756> {
 public:
  [[nodiscard]] std::int32_t ID_ZAM() const { return I32(0); }
  void SetID_ZAM(std::int32_t v) { SetI32(0, v); }
  // DEN[1..31]; ODCHYLKA[1..3]; core::RangeError outside.
  [[nodiscard]] std::int16_t ODPRACHOD(int day) const { return I16(DayOff(day)); }
  void SetODPRACHOD(int day, std::int16_t v) { SetI16(DayOff(day), v); }
  [[nodiscard]] std::uint8_t SMENA(int day) const { return U8(DayOff(day) + 2); }
  void SetSMENA(int day, std::uint8_t v) { SetU8(DayOff(day) + 2, v); }
  [[nodiscard]] std::uint8_t IND(int day) const { return U8(DayOff(day) + 3); }
  void SetIND(int day, std::uint8_t v) { SetU8(DayOff(day) + 3, v); }
  [[nodiscard]] std::int16_t OdchylkaHOD(int day, int slot) const { return I16(SlotOff(day, slot)); }
  void SetOdchylkaHOD(int day, int slot, std::int16_t v) { SetI16(SlotOff(day, slot), v); }
  [[nodiscard]] std::uint16_t OdchylkaKOD(int day, int slot) const { return U16(SlotOff(day, slot) + 2); }
  void SetOdchylkaKOD(int day, int slot, std::uint16_t v) { SetU16(SlotOff(day, slot) + 2, v); }

 private:
  // Expanded where the month's days are walked; the errors out of line.
  [[nodiscard]] static std::size_t DayOff(int day) {
    if (day < 1 || day > 31) [[unlikely]] OutOfRange("DEN");
    return 4 + static_cast<std::size_t>(day - 1) * 24;
  }
  [[nodiscard]] static std::size_t SlotOff(int day, int slot) {
    if (slot < 1 || slot > 3) [[unlikely]] OutOfRange("ODCHYLKA");
    return DayOff(day) + 4 + static_cast<std::size_t>(slot - 1) * 4;
  }
  [[noreturn]] static void OutOfRange(const char* array);
};
static_assert(sizeof(TVetaDochazky) == 756);

// Record lengths of the output files.
inline constexpr std::int32_t kDelkaVystu = 6;   // MZ_VYSTU.DTA
inline constexpr std::int32_t kDelkaDoch = 756;  // MZ_DOCH.DTA
inline constexpr std::int32_t kDelkaInstr = 3001;
inline constexpr std::int32_t kDelkaNahpn = 79;
inline constexpr std::int32_t kDelkaSraz = 401;
inline constexpr std::int32_t kDelkaVzdpp = 61;
inline constexpr std::int32_t kDelkaChyby = 89;

}  // namespace pel::vypoc
