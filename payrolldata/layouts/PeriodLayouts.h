#pragma once
// The records of the period files as both programs store them: the
// console's computation and the payroll program read and write the same
// bytes through these classes (monthly items MZ_MESP.DTA, work schedules
// MZ_ROZPD.DTA, advance changes MZ_ZALOH.DTA, holiday draw MZ_DOVOL.DTA,
// wage-item names MZ_NAZMZ.DTA, the console's error protocol MZ_CHYBY.DTA,
// the sick-pay compensations MZ_NAHPN.DTA and the carried-out deductions
// MZ_SRAZ.DTA that the computation writes and the payroll program reads).
//
// Each record is its stored bytes with typed accessors at the documented
// offsets; whatever an accessor does not touch stays as it was read, so a
// record read and written back is the same bytes. Texts are Kamenický on
// disk and UTF-8 through Text()/SetText(); RawText() gives the stored bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/text/S_NUM.h"
#include "platform/bytes/record.h"
#include "core/dates/S_DATE.h"

namespace pel::payrolldata {

// The stored (Kamenický) form of a period file's text and its working form.
[[nodiscard]] std::string KamenickyToUtf8(std::string_view stored);
[[nodiscard]] std::string Utf8ToKamenicky(std::string_view utf8);

// ---- raw bytes ------------------------------------------------------------------

// The one record template (platform/bytes/record.h) with the period files'
// texts: Kamenický on disk, UTF-8 through Text()/SetText().
template <std::size_t N>
class TPeriodRecord : public platform::ByteRecord<N, core::RecordRange> {
 public:
  using platform::ByteRecord<N, core::RecordRange>::ByteRecord;
  [[nodiscard]] std::string Text(std::size_t off, std::size_t capacity) const {
    return KamenickyToUtf8(this->RawText(off, capacity));
  }
  void SetText(std::size_t off, std::size_t capacity, std::string_view utf8) {
    this->SetRawText(off, capacity, Utf8ToKamenicky(utf8));
  }
};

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

// ---- gross wages (MZ_DAZUD.DTA, 18 bytes, label H) ----------------------------------

// Two forms over the same bytes: an employee's header record, then one
// record per wage item. Bytes a form does not name stay as they were read.
class TVetaHrubychMezd : public TPeriodRecord<18> {
 public:
  // Employee id in the period's file, the personal number in the module's
  // and the workplaces' files (same bytes).
  [[nodiscard]] std::int32_t ID_ZAM() const { return I32(0); }
  void SetID_ZAM(std::int32_t v) { SetI32(0, v); }
  [[nodiscard]] std::int32_t OSCIS() const { return I32(0); }
  // Wage item.
  [[nodiscard]] std::uint8_t DRUHMZDY() const { return U8(4); }
  [[nodiscard]] std::uint8_t DRUHPRACE() const { return U8(5); }
  [[nodiscard]] std::int32_t KCS() const { return I32(6); }
  [[nodiscard]] std::int32_t HOD() const { return I32(10); }
  [[nodiscard]] std::int32_t DNYSTR() const { return I32(14); }
  void SetDRUHMZDY(std::uint8_t v) { SetU8(4, v); }
  void SetDRUHPRACE(std::uint8_t v) { SetU8(5, v); }
  void SetKCS(std::int32_t v) { SetI32(6, v); }
  void SetHOD(std::int32_t v) { SetI32(10, v); }
  void SetDNYSTR(std::int32_t v) { SetI32(14, v); }
  // The same bytes in the wage coding of production data.
  [[nodiscard]] std::int16_t DRUHEMV() const { return I16(4); }
  [[nodiscard]] std::int32_t KCSEMV() const { return I32(6); }
  [[nodiscard]] std::int32_t HODEMV() const { return I32(10); }
  [[nodiscard]] std::int32_t DNYSTREMV() const { return I32(14); }
  // Employee header.
  [[nodiscard]] std::uint16_t POCETVET() const { return U16(4); }
  void SetPOCETVET(std::uint16_t v) { SetU16(4, v); }
  [[nodiscard]] std::uint8_t VYPOCPRUM() const { return U8(6); }
  void SetVYPOCPRUM(std::uint8_t v) { SetU8(6, v); }
  [[nodiscard]] std::uint8_t PRACLIST() const { return U8(7); }
  void SetPRACLIST(std::uint8_t v) { SetU8(7, v); }
  [[nodiscard]] std::int32_t NORMOHOD() const { return I32(8); }
  void SetNORMOHOD(std::int32_t v) { SetI32(8, v); }
};
static_assert(sizeof(TVetaHrubychMezd) == 18);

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
  void SetZADAL(std::uint8_t v) { SetU8(151, v); }
  [[nodiscard]] std::uint8_t ZTYDENSABL() const { return U8(152); }
  void SetZTYDENSABL(std::uint8_t v) { SetU8(152, v); }
  [[nodiscard]] std::uint8_t SablSMENA(int weekday) const { return U8(PatternOff(weekday) + 2); }
  void SetSablSMENA(int weekday, std::uint8_t v) { SetU8(PatternOff(weekday) + 2, v); }
  [[nodiscard]] std::uint8_t SablIND(int weekday) const { return U8(PatternOff(weekday) + 3); }
  void SetSablIND(int weekday, std::uint8_t v) { SetU8(PatternOff(weekday) + 3, v); }
  [[nodiscard]] std::int32_t PLANOD() const { return I32(181); }
  void SetPLANOD(std::int32_t v) { SetI32(181, v); }
  [[nodiscard]] std::int32_t PLANDDO() const { return I32(185); }
  void SetPLANDDO(std::int32_t v) { SetI32(185, v); }
  [[nodiscard]] std::uint8_t DNY1SM() const { return U8(189); }
  void SetDNY1SM(std::uint8_t v) { SetU8(189, v); }

 private:
  // The checks are small enough to be expanded where the days are walked;
  // their errors are built out of line.
  [[nodiscard]] static std::size_t DayOff(int day) {
    if (day < 1 || day > 31) [[unlikely]] DayOutOfRange(day);
    return kDays + static_cast<std::size_t>(day - 1) * 4;
  }
  [[nodiscard]] static std::size_t PatternOff(int weekday);
  [[noreturn]] static void DayOutOfRange(int day);
};
static_assert(sizeof(TVetaRozvrhu) == 199);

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
  [[nodiscard]] static std::size_t MonthOff(int month) {
    if (month < 1 || month > 12) [[unlikely]] MonthOutOfRange(month);
    return 4 + static_cast<std::size_t>(month - 1) * 524;
  }
  [[nodiscard]] static std::size_t DayOff(int month, int day) {
    if (day < 1 || day > 31) [[unlikely]] DayOutOfRange(day);
    return MonthOff(month) + 8 + static_cast<std::size_t>(day - 1) * 16;
  }
  [[noreturn]] static void MonthOutOfRange(int month);
  [[noreturn]] static void DayOutOfRange(int day);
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

// ---- sick-pay compensation (MZ_NAHPN.DTA, MZ_PNROK.DTA, 79 bytes, no label) ----------

class TVetaNahradPriPN : public TPeriodRecord<79> {
 public:
  [[nodiscard]] std::uint8_t MESIC() const { return U8(0); }
  void SetMESIC(std::uint8_t v) { SetU8(0, v); }
  [[nodiscard]] std::int32_t ID_ZAM() const { return I32(1); }
  void SetID_ZAM(std::int32_t v) { SetI32(1, v); }
  [[nodiscard]] std::int32_t UTVAR() const { return I32(5); }
  void SetUTVAR(std::int32_t v) { SetI32(5, v); }
  [[nodiscard]] std::int16_t KODODCH() const { return I16(9); }
  void SetKODODCH(std::int16_t v) { SetI16(9, v); }
  [[nodiscard]] std::uint8_t DENZAC() const { return U8(11); }
  void SetDENZAC(std::uint8_t v) { SetU8(11, v); }
  [[nodiscard]] std::uint8_t DENKON() const { return U8(12); }
  void SetDENKON(std::uint8_t v) { SetU8(12, v); }
  [[nodiscard]] std::int32_t NAHRADAVYPLAC() const { return I32(13); }
  void SetNAHRADAVYPLAC(std::int32_t v) { SetI32(13, v); }
  [[nodiscard]] std::int32_t REDPRUMNP() const { return I32(17); }
  void SetREDPRUMNP(std::int32_t v) { SetI32(17, v); }
  [[nodiscard]] std::int32_t HODNEMOCI() const { return I32(21); }
  void SetHODNEMOCI(std::int32_t v) { SetI32(21, v); }
  [[nodiscard]] std::int32_t HODNAHR() const { return I32(25); }
  void SetHODNAHR(std::int32_t v) { SetI32(25, v); }
  [[nodiscard]] std::uint8_t X_DNYNIZ() const { return U8(29); }
  [[nodiscard]] std::uint8_t DNYNAHR() const { return U8(30); }
  void SetDNYNAHR(std::uint8_t v) { SetU8(30, v); }
  [[nodiscard]] std::int16_t DNYPRAC() const { return I16(31); }
  void SetDNYPRAC(std::int16_t v) { SetI16(31, v); }
  [[nodiscard]] std::int16_t DNYKAL() const { return I16(33); }
  void SetDNYKAL(std::int16_t v) { SetI16(33, v); }
  [[nodiscard]] std::uint8_t DNYKALMES() const { return U8(35); }
  void SetDNYKALMES(std::uint8_t v) { SetU8(35, v); }
  [[nodiscard]] std::uint8_t DNYPRACMES() const { return U8(36); }
  void SetDNYPRACMES(std::uint8_t v) { SetU8(36, v); }
  [[nodiscard]] std::int32_t NAHRADAZAK() const { return I32(37); }
  void SetNAHRADAZAK(std::int32_t v) { SetI32(37, v); }
  [[nodiscard]] std::int32_t NAHRADAVYS() const { return I32(41); }
  void SetNAHRADAVYS(std::int32_t v) { SetI32(41, v); }
  [[nodiscard]] std::int32_t NAHRADACELK() const { return I32(45); }
  void SetNAHRADACELK(std::int32_t v) { SetI32(45, v); }
  [[nodiscard]] char KODM() const { return static_cast<char>(U8(49)); }
  void SetKODM(char c) { SetU8(49, static_cast<std::uint8_t>(c)); }
  [[nodiscard]] std::int32_t DOKLAD() const { return I32(50); }
  void SetDOKLAD(std::int32_t v) { SetI32(50, v); }
  [[nodiscard]] std::uint8_t PRIPAD() const { return U8(54); }
  void SetPRIPAD(std::uint8_t v) { SetU8(54, v); }
  [[nodiscard]] std::uint8_t DOS_POHLAVI() const { return U8(55); }
  void SetDOS_POHLAVI(std::uint8_t v) { SetU8(55, v); }
  [[nodiscard]] std::uint8_t DOS_NAROZEND() const { return U8(56); }
  void SetDOS_NAROZEND(std::uint8_t v) { SetU8(56, v); }
  [[nodiscard]] std::uint8_t DOS_NAROZENM() const { return U8(57); }
  void SetDOS_NAROZENM(std::uint8_t v) { SetU8(57, v); }
  [[nodiscard]] std::uint16_t DOS_NAROZENR() const { return U16(58); }
  void SetDOS_NAROZENR(std::uint16_t v) { SetU16(58, v); }
  [[nodiscard]] std::int32_t VYPPRUMNP() const { return I32(60); }
  void SetVYPPRUMNP(std::int32_t v) { SetI32(60, v); }
  [[nodiscard]] std::uint16_t PROCZAK() const { return U16(64); }
  void SetPROCZAK(std::uint16_t v) { SetU16(64, v); }
  [[nodiscard]] std::uint8_t PROCVYS() const { return U8(66); }
  void SetPROCVYS(std::uint8_t v) { SetU8(66, v); }
  [[nodiscard]] std::uint8_t NAHRDODEN() const { return U8(67); }
  void SetNAHRDODEN(std::uint8_t v) { SetU8(67, v); }
  [[nodiscard]] core::TYPDATUM DAT21DNE() const;
  void SetDAT21DNE(const core::TYPDATUM& d);
  [[nodiscard]] std::uint16_t ZVLDNP() const { return U16(72); }
  void SetZVLDNP(std::uint16_t v) { SetU16(72, v); }
};
static_assert(sizeof(TVetaNahradPriPN) == 79);

// ---- carried-out deduction (MZ_SRAZ.DTA, MZ_FOND.DTA, MZ_SRZA.DTA, MZ_UCETD.DTA,
//      401 bytes, no label) ------------------------------------------------------

class TVetaSrazekProTisk : public TPeriodRecord<401> {
 public:
  [[nodiscard]] std::int32_t ID_ZAM() const { return I32(0); }
  void SetID_ZAM(std::int32_t v) { SetI32(0, v); }
  [[nodiscard]] std::int32_t UTVAR() const { return I32(4); }
  void SetUTVAR(std::int32_t v) { SetI32(4, v); }
  [[nodiscard]] std::int32_t OSCIS() const { return I32(8); }
  void SetOSCIS(std::int32_t v) { SetI32(8, v); }
  // Stored bytes of the name key, 28 characters.
  [[nodiscard]] std::string JMENO() const { return RawText(12, 28); }
  void SetJMENO(std::string_view bytes) { SetRawText(12, 28, bytes); }
  [[nodiscard]] std::uint8_t DRUH() const { return U8(41); }
  void SetDRUH(std::uint8_t v) { SetU8(41, v); }
  [[nodiscard]] std::int32_t SRAZKA() const { return I32(42); }
  void SetSRAZKA(std::int32_t v) { SetI32(42, v); }
  [[nodiscard]] std::int32_t NEDOPLATEK() const { return I32(46); }
  void SetNEDOPLATEK(std::int32_t v) { SetI32(46, v); }
  [[nodiscard]] std::int32_t ZUSTATEK() const { return I32(50); }
  void SetZUSTATEK(std::int32_t v) { SetI32(50, v); }
  [[nodiscard]] std::int16_t VERITEL() const { return I16(54); }
  void SetVERITEL(std::int16_t v) { SetI16(54, v); }
  [[nodiscard]] std::string CISDOKL() const { return RawText(56, 50); }
  void SetCISDOKL(std::string_view bytes) { SetRawText(56, 50, bytes); }
  [[nodiscard]] std::uint8_t DRUHZAM() const { return U8(107); }
  void SetDRUHZAM(std::uint8_t v) { SetU8(107, v); }
  [[nodiscard]] std::int32_t PENUSTAV() const { return I32(108); }
  void SetPENUSTAV(std::int32_t v) { SetI32(108, v); }
  [[nodiscard]] std::uint8_t VYSTUP() const { return U8(112); }
  void SetVYSTUP(std::uint8_t v) { SetU8(112, v); }
  [[nodiscard]] std::int32_t DOSUDUHRAZENO() const { return I32(113); }
  void SetDOSUDUHRAZENO(std::int32_t v) { SetI32(113, v); }
  [[nodiscard]] std::string DOPLNENI() const { return RawText(117, 50); }
  void SetDOPLNENI(std::string_view bytes) { SetRawText(117, 50, bytes); }
  [[nodiscard]] std::string POZNAMKA() const { return RawText(168, 90); }
  void SetPOZNAMKA(std::string_view bytes) { SetRawText(168, 90, bytes); }
  [[nodiscard]] std::int32_t DEPONOVANO() const { return I32(259); }
  void SetDEPONOVANO(std::int32_t v) { SetI32(259, v); }
  [[nodiscard]] core::TYPDATUM DATUMDORUCENI() const;
  void SetDATUMDORUCENI(const core::TYPDATUM& d);
  [[nodiscard]] std::uint8_t CISLORADKU() const { return U8(267); }
  void SetCISLORADKU(std::uint8_t v) { SetU8(267, v); }
};
static_assert(sizeof(TVetaSrazekProTisk) == 401);

// ---- levy table (MZ_ODVOD.TAB, one record of 1900 bytes, no label) -----------------

// Ten other-levy entries of 5 bytes from 0 (five in use), fifty health-insurer
// entries of 37 bytes from 50. The levy lists of the payroll program and the
// computation's insurer codes read the same bytes through this class.
class TOdvodyRec : public TPeriodRecord<1900> {
 public:
  static constexpr int kInsurerRows = 50;
  static constexpr int kOtherRows = 10;
  static constexpr std::size_t kOtherRowSize = 5;
  static constexpr std::size_t kInsurerRowSize = 37;
  static constexpr std::size_t kInsurerTableOffset = 50;
  // Rows 1-10 of the other levies and 1-50 of the insurers; core::RangeError outside.
  [[nodiscard]] std::int32_t OsPRIJEMCE(int row) const { return I32(OsOff(row)); }
  void SetOsPRIJEMCE(int row, std::int32_t v) { SetI32(OsOff(row), v); }
  [[nodiscard]] std::uint8_t OsKODVYST(int row) const { return U8(OsOff(row) + 4); }
  void SetOsKODVYST(int row, std::uint8_t v) { SetU8(OsOff(row) + 4, v); }
  [[nodiscard]] std::uint16_t KODZP(int row) const { return U16(ZpOff(row)); }
  void SetKODZP(int row, std::uint16_t v) { SetU16(ZpOff(row), v); }
  [[nodiscard]] std::string NAZEVZP(int row) const { return Text(ZpOff(row) + 2, 20); }
  void SetNAZEVZP(int row, std::string_view utf8) { SetText(ZpOff(row) + 2, 20, utf8); }
  [[nodiscard]] std::string ZKRATKA(int row) const { return Text(ZpOff(row) + 23, 8); }
  void SetZKRATKA(int row, std::string_view utf8) { SetText(ZpOff(row) + 23, 8, utf8); }
  [[nodiscard]] std::int32_t PRIJEMCEZP(int row) const { return I32(ZpOff(row) + 32); }
  void SetPRIJEMCEZP(int row, std::int32_t v) { SetI32(ZpOff(row) + 32, v); }
  [[nodiscard]] std::uint8_t KODVYST(int row) const { return U8(ZpOff(row) + 36); }
  void SetKODVYST(int row, std::uint8_t v) { SetU8(ZpOff(row) + 36, v); }

  // The bytes of each half, as each of the two levy lists owns one.
  [[nodiscard]] std::span<std::uint8_t> OtherHalf() { return std::span<std::uint8_t>(Bytes()).first(kInsurerTableOffset); }
  [[nodiscard]] std::span<std::uint8_t> InsurerHalf() { return std::span<std::uint8_t>(Bytes()).subspan(kInsurerTableOffset); }

  [[nodiscard]] static std::size_t OsOff(int row);
  [[nodiscard]] static std::size_t ZpOff(int row);
};
static_assert(sizeof(TOdvodyRec) == 1900);

}  // namespace pel::payrolldata
