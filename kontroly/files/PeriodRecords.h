#pragma once
// The records of the period files that the computation reads and writes
// beside the master file: monthly items (MZ_MESP.DTA), work schedules
// (MZ_ROZPD.DTA), gross wages (MZ_DAZUD.DTA), advance changes, holiday usage
// (MZ_DOVOL.DTA), wage-item names (MZ_NAZMZ.DTA), the console's error
// protocol (MZ_CHYBY.DTA), the levy table (MZ_ODVOD.TAB), and the 13-byte
// file label that record 0 of the labelled files carries.
//
// Each record is its stored bytes with typed accessors at the documented
// offsets; whatever an accessor does not touch stays as it was read, so a
// record read and written back is the same bytes. Texts are Kamenický on
// disk and UTF-8 through Text()/SetText(); RawText() gives the stored bytes.
// The payroll program may use the same classes for the same files.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pel::kontroly {

// ---- raw bytes ------------------------------------------------------------------

template <std::size_t N>
class TPeriodRecord {
 public:
  static constexpr std::size_t kSize = N;
  TPeriodRecord() { bytes_.fill(0); }

  [[nodiscard]] std::array<std::uint8_t, N>& Bytes() { return bytes_; }
  [[nodiscard]] const std::array<std::uint8_t, N>& Bytes() const { return bytes_; }
  [[nodiscard]] std::span<std::uint8_t> Span() { return bytes_; }
  [[nodiscard]] std::span<const std::uint8_t> Span() const { return bytes_; }
  void Clear() { bytes_.fill(0); }
  friend bool operator==(const TPeriodRecord&, const TPeriodRecord&) = default;

  [[nodiscard]] std::int32_t I32(std::size_t off) const;
  [[nodiscard]] std::int16_t I16(std::size_t off) const;
  [[nodiscard]] std::uint16_t U16(std::size_t off) const;
  [[nodiscard]] std::uint8_t U8(std::size_t off) const;
  void SetI32(std::size_t off, std::int32_t v);
  void SetI16(std::size_t off, std::int16_t v);
  void SetU16(std::size_t off, std::uint16_t v);
  void SetU8(std::size_t off, std::uint8_t v);
  // A short string of `capacity` characters at off (length byte first); the
  // length byte is never trusted beyond the capacity.
  [[nodiscard]] std::string RawText(std::size_t off, std::size_t capacity) const;
  // Stores the bytes cut to the capacity and zeroes the rest of the field.
  void SetRawText(std::size_t off, std::size_t capacity, std::string_view bytes);
  [[nodiscard]] std::string Text(std::size_t off, std::size_t capacity) const;
  void SetText(std::size_t off, std::size_t capacity, std::string_view utf8);

 private:
  void Check(std::size_t off, std::size_t width) const;
  std::array<std::uint8_t, N> bytes_;
};

// ---- the file label (JMENOVKA) -------------------------------------------------------

inline constexpr std::size_t kJmenovkaSize = 13;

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

// The label fields at the start of a record buffer.
class TJmenovka {
 public:
  explicit TJmenovka(std::span<std::uint8_t> record);
  [[nodiscard]] std::uint8_t POSLEDNIMESIC() const { return b_[0]; }
  [[nodiscard]] std::uint8_t ZAVODOZNAC() const { return b_[1]; }
  [[nodiscard]] std::uint8_t ROKZPRAC() const { return b_[2]; }
  [[nodiscard]] std::uint8_t MESZPRAC() const { return b_[3]; }
  [[nodiscard]] std::uint16_t DELKAVETY() const;
  [[nodiscard]] std::uint8_t REZERVA2() const { return b_[6]; }
  [[nodiscard]] char IDENTSOUBORU() const { return static_cast<char>(b_[7]); }
  [[nodiscard]] std::int32_t POZICEMESICE() const;
  [[nodiscard]] char MZDYIO() const { return static_cast<char>(b_[12]); }
  void SetPOSLEDNIMESIC(std::uint8_t v) { b_[0] = v; }
  void SetPOZICEMESICE(std::int32_t v);

 private:
  std::span<std::uint8_t> b_;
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

class TVetaMesp : public TPeriodRecord<29> {
 public:
  // Common part.
  [[nodiscard]] std::int32_t ID_ZAM() const { return I32(0); }
  void SetID_ZAM(std::int32_t v) { SetI32(0, v); }
  [[nodiscard]] std::int32_t KC() const { return I32(4); }
  void SetKC(std::int32_t v) { SetI32(4, v); }
  [[nodiscard]] std::uint8_t ZADAL() const { return U8(8); }
  void SetZADAL(std::uint8_t v) { SetU8(8, v); }
  [[nodiscard]] std::int32_t NAKLSTRED() const { return I32(9); }
  void SetNAKLSTRED(std::int32_t v) { SetI32(9, v); }
  // The code word at bytes 15-16, whatever the variant.
  [[nodiscard]] std::uint16_t Kod() const { return U16(15); }
  void SetKod(std::uint16_t v) { SetU16(15, v); }
  // A slot is free when its employee id or its code is 0.
  [[nodiscard]] bool IsFree() const { return ID_ZAM() == 0 || Kod() == 0; }

  // Wage item.
  [[nodiscard]] std::uint16_t KODMPOL() const { return U16(15); }
  void SetKODMPOL(std::uint16_t v) { SetU16(15, v); }
  [[nodiscard]] std::uint16_t OBDOBI() const { return U16(17); }
  void SetOBDOBI(std::uint16_t v) { SetU16(17, v); }

  // Deduction.
  [[nodiscard]] std::uint16_t DRUHSRAZ() const { return U16(15); }
  void SetDRUHSRAZ(std::uint16_t v) { SetU16(15, v); }
  [[nodiscard]] std::uint16_t VERITEL() const { return U16(17); }
  void SetVERITEL(std::uint16_t v) { SetU16(17, v); }
  [[nodiscard]] std::uint8_t KODVYSTB() const { return U8(19); }
  void SetKODVYSTB(std::uint8_t v) { SetU8(19, v); }
  [[nodiscard]] std::int32_t KODPRIJ() const { return I32(21); }
  void SetKODPRIJ(std::int32_t v) { SetI32(21, v); }

  // Deviation.
  [[nodiscard]] std::uint16_t KODODCH() const { return U16(15); }
  void SetKODODCH(std::uint16_t v) { SetU16(15, v); }
  [[nodiscard]] std::uint16_t ZVLDNP() const { return U16(17); }
  void SetZVLDNP(std::uint16_t v) { SetU16(17, v); }
  [[nodiscard]] std::uint8_t DENKON() const { return U8(19); }
  void SetDENKON(std::uint8_t v) { SetU8(19, v); }
  [[nodiscard]] std::uint8_t DENZAC() const { return U8(20); }
  void SetDENZAC(std::uint8_t v) { SetU8(20, v); }
  [[nodiscard]] std::int32_t REZDL() const { return I32(21); }
  [[nodiscard]] std::int16_t REZDT1() const { return I16(25); }

  // Hourly deviation overlay.
  [[nodiscard]] std::uint8_t DEN() const { return U8(19); }
  void SetDEN(std::uint8_t v) { SetU8(19, v); }
  [[nodiscard]] std::int32_t HOD() const { return I32(21); }
  void SetHOD(std::int32_t v) { SetI32(21, v); }
  [[nodiscard]] std::int16_t DNU() const { return I16(25); }
  void SetDNU(std::int16_t v) { SetI16(25, v); }
};
static_assert(sizeof(TVetaMesp) == 29);

// ---- work schedule (MZ_ROZPD.DTA, 199 bytes, label R) --------------------------------

class TVetaRozvrhu : public TPeriodRecord<199> {
 public:
  static constexpr std::size_t kDays = 4;
  static constexpr std::size_t kPattern = 153;

  [[nodiscard]] std::int32_t KALENDAR() const { return I32(0); }
  void SetKALENDAR(std::int32_t v) { SetI32(0, v); }
  // Days 1-31 (pattern days 1-7, Monday first); core::RangeError outside.
  [[nodiscard]] std::int16_t DenHOD(int day) const { return I16(DayOff(day)); }
  void SetDenHOD(int day, std::int16_t v) { SetI16(DayOff(day), v); }
  [[nodiscard]] std::uint8_t DenSMENA(int day) const { return U8(DayOff(day) + 2); }
  void SetDenSMENA(int day, std::uint8_t v) { SetU8(DayOff(day) + 2, v); }
  [[nodiscard]] std::uint8_t DenIND(int day) const { return U8(DayOff(day) + 3); }
  void SetDenIND(int day, std::uint8_t v) { SetU8(DayOff(day) + 3, v); }
  [[nodiscard]] std::int16_t SablHOD(int weekday) const { return I16(PatternOff(weekday)); }
  void SetSablHOD(int weekday, std::int16_t v) { SetI16(PatternOff(weekday), v); }

  [[nodiscard]] std::int32_t HODZFPDSKUT() const { return I32(128); }
  void SetHODZFPDSKUT(std::int32_t v) { SetI32(128, v); }
  [[nodiscard]] std::int32_t HODZFPDPLNY() const { return I32(132); }
  void SetHODZFPDPLNY(std::int32_t v) { SetI32(132, v); }
  [[nodiscard]] std::int32_t HODNOC() const { return I32(136); }
  void SetHODNOC(std::int32_t v) { SetI32(136, v); }
  [[nodiscard]] std::int32_t HODSVATEK() const { return I32(140); }
  void SetHODSVATEK(std::int32_t v) { SetI32(140, v); }
  [[nodiscard]] std::uint8_t DNYPRAC() const { return U8(144); }
  void SetDNYPRAC(std::uint8_t v) { SetU8(144, v); }
  [[nodiscard]] std::uint8_t DNYKALEND() const { return U8(145); }
  void SetDNYKALEND(std::uint8_t v) { SetU8(145, v); }
  [[nodiscard]] std::uint8_t DNYSVATEK() const { return U8(146); }
  void SetDNYSVATEK(std::uint8_t v) { SetU8(146, v); }
  [[nodiscard]] std::uint8_t DNYNEPRAC() const { return U8(147); }
  void SetDNYNEPRAC(std::uint8_t v) { SetU8(147, v); }
  [[nodiscard]] std::uint8_t DNY2SM() const { return U8(148); }
  void SetDNY2SM(std::uint8_t v) { SetU8(148, v); }
  [[nodiscard]] std::uint8_t DNY3SM() const { return U8(149); }
  void SetDNY3SM(std::uint8_t v) { SetU8(149, v); }
  [[nodiscard]] std::uint8_t DNY4SM() const { return U8(150); }
  void SetDNY4SM(std::uint8_t v) { SetU8(150, v); }
  [[nodiscard]] std::uint8_t ZADAL() const { return U8(151); }
  [[nodiscard]] std::uint8_t ZTYDENSABL() const { return U8(152); }
  [[nodiscard]] std::int32_t PLANOD() const { return I32(181); }
  [[nodiscard]] std::int32_t PLANDDO() const { return I32(185); }
  [[nodiscard]] std::uint8_t DNY1SM() const { return U8(189); }

 private:
  [[nodiscard]] static std::size_t DayOff(int day);
  [[nodiscard]] static std::size_t PatternOff(int weekday);
};
static_assert(sizeof(TVetaRozvrhu) == 199);

// ---- gross wages (MZ_DAZUD.DTA, 18 bytes, label H) ----------------------------------

class TVetaHrubychMezd : public TPeriodRecord<18> {
 public:
  // Employee id, or the personal number in the A overlays (same bytes).
  [[nodiscard]] std::int32_t ID_ZAM() const { return I32(0); }
  void SetID_ZAM(std::int32_t v) { SetI32(0, v); }
  // Wage.
  [[nodiscard]] std::uint8_t DRUHMZDY() const { return U8(4); }
  [[nodiscard]] std::uint8_t DRUHPRACE() const { return U8(5); }
  [[nodiscard]] std::int32_t KCS() const { return I32(6); }
  [[nodiscard]] std::int32_t HOD() const { return I32(10); }
  [[nodiscard]] std::int32_t DNYSTR() const { return I32(14); }
  void SetDRUHMZDY(std::uint8_t v) { SetU8(4, v); }
  void SetKCS(std::int32_t v) { SetI32(6, v); }
  // External wage type.
  [[nodiscard]] std::int16_t DRUHEMV() const { return I16(4); }
  // Employee header.
  [[nodiscard]] std::uint16_t POCETVET() const { return U16(4); }
  void SetPOCETVET(std::uint16_t v) { SetU16(4, v); }
  [[nodiscard]] std::uint8_t VYPOCPRUM() const { return U8(6); }
  [[nodiscard]] std::uint8_t PRACLIST() const { return U8(7); }
  [[nodiscard]] std::int32_t NORMOHOD() const { return I32(8); }
};
static_assert(sizeof(TVetaHrubychMezd) == 18);

// ---- advance change (47 bytes, label Z) ---------------------------------------------

class TVetaZmenZaloh : public TPeriodRecord<47> {
 public:
  [[nodiscard]] std::int32_t ID_ZAM() const { return I32(0); }
  void SetID_ZAM(std::int32_t v) { SetI32(0, v); }
  [[nodiscard]] std::string PUVODNIZALOHA() const { return RawText(33, 6); }
  void SetPUVODNIZALOHA(std::string_view digits) { SetRawText(33, 6, digits); }
  [[nodiscard]] std::string NOVAZALOHA() const { return RawText(40, 6); }
  void SetNOVAZALOHA(std::string_view digits) { SetRawText(40, 6, digits); }
};
static_assert(sizeof(TVetaZmenZaloh) == 47);

// ---- holiday usage (MZ_DOVOL.DTA, 6301 bytes, no label) -------------------------------

class TVetaCerpaniDovolene : public TPeriodRecord<6301> {
 public:
  [[nodiscard]] std::int32_t ID_ZAM() const { return I32(0); }
  void SetID_ZAM(std::int32_t v) { SetI32(0, v); }
  // Month 1-12, day 1-31; core::RangeError outside.
  [[nodiscard]] std::int16_t POCDNU(int month) const { return I16(MonthOff(month)); }
  void SetPOCDNU(int month, std::int16_t v) { SetI16(MonthOff(month), v); }
  [[nodiscard]] std::int16_t POCHOD(int month) const { return I16(MonthOff(month) + 2); }
  void SetPOCHOD(int month, std::int16_t v) { SetI16(MonthOff(month) + 2, v); }
  [[nodiscard]] std::int32_t NAHRADA(int month) const { return I32(MonthOff(month) + 4); }
  void SetNAHRADA(int month, std::int32_t v) { SetI32(MonthOff(month) + 4, v); }
  [[nodiscard]] std::int16_t HODSMENA(int month, int day) const { return I16(DayOff(month, day)); }
  void SetHODSMENA(int month, int day, std::int16_t v) { SetI16(DayOff(month, day), v); }
  [[nodiscard]] std::int16_t HODDOV(int month, int day) const { return I16(DayOff(month, day) + 2); }
  void SetHODDOV(int month, int day, std::int16_t v) { SetI16(DayOff(month, day) + 2, v); }

 private:
  [[nodiscard]] static std::size_t MonthOff(int month);
  [[nodiscard]] static std::size_t DayOff(int month, int day);
};
static_assert(sizeof(TVetaCerpaniDovolene) == 6301);

// ---- wage-item name as the computation reads it (MZ_NAZMZ.DTA, 68 bytes) --------------

class TVetaNazvuMzdovychPolozek : public TPeriodRecord<68> {
 public:
  [[nodiscard]] std::string KOD() const { return RawText(0, 2); }
  void SetKOD(std::string_view v) { SetRawText(0, 2, v); }
  [[nodiscard]] std::string ZKRATKA() const { return Text(3, 13); }
  void SetZKRATKA(std::string_view utf8) { SetText(3, 13, utf8); }
  [[nodiscard]] std::string NAZEV() const { return Text(17, 44); }
  void SetNAZEV(std::string_view utf8) { SetText(17, 44, utf8); }
  [[nodiscard]] std::string DOPODILU() const { return RawText(62, 1); }
  [[nodiscard]] std::string SOCPOJ() const { return RawText(64, 1); }
  [[nodiscard]] std::string PRUMZP() const { return RawText(66, 1); }
  void SetFlags(std::string_view dopodilu, std::string_view socpoj, std::string_view prumzp);
};
static_assert(sizeof(TVetaNazvuMzdovychPolozek) == 68);

// ---- error protocol line of the console (MZ_CHYBY.DTA, 89 bytes) ----------------------

class TVetaProtokoluChyb : public TPeriodRecord<89> {
 public:
  // Personal number right-aligned in 6, check number right-aligned in 4, the
  // text (cut to 76 characters) in Kamenický.
  void Set(std::int32_t oscis, std::int32_t cislo, std::string_view utf8_text);
  [[nodiscard]] std::string OSCIS() const { return RawText(0, 6); }
  [[nodiscard]] std::string CISLO() const { return RawText(7, 4); }
  [[nodiscard]] std::string NAZEV() const { return Text(12, 76); }
};
static_assert(sizeof(TVetaProtokoluChyb) == 89);

// ---- levy table (MZ_ODVOD.TAB, one record of 1900 bytes) ------------------------------

class TOdvodyRec : public TPeriodRecord<1900> {
 public:
  static constexpr int kInsurerRows = 50;
  static constexpr int kOtherRows = 10;
  // Rows 1-10 of the other levies and 1-50 of the insurers; core::RangeError outside.
  [[nodiscard]] std::int32_t OsPRIJEMCE(int row) const { return I32(OsOff(row)); }
  [[nodiscard]] std::uint8_t OsKODVYST(int row) const { return U8(OsOff(row) + 4); }
  [[nodiscard]] std::uint16_t KODZP(int row) const { return U16(ZpOff(row)); }
  void SetKODZP(int row, std::uint16_t v) { SetU16(ZpOff(row), v); }
  [[nodiscard]] std::string NAZEVZP(int row) const { return Text(ZpOff(row) + 2, 20); }
  void SetNAZEVZP(int row, std::string_view utf8) { SetText(ZpOff(row) + 2, 20, utf8); }
  [[nodiscard]] std::string ZKRATKA(int row) const { return Text(ZpOff(row) + 23, 8); }
  [[nodiscard]] std::int32_t PRIJEMCEZP(int row) const { return I32(ZpOff(row) + 32); }
  [[nodiscard]] std::uint8_t KODVYST(int row) const { return U8(ZpOff(row) + 36); }

 private:
  [[nodiscard]] static std::size_t OsOff(int row);
  [[nodiscard]] static std::size_t ZpOff(int row);
};
static_assert(sizeof(TOdvodyRec) == 1900);

}  // namespace pel::kontroly
