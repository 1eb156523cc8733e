#pragma once
// The company parameter record of a run of the computation console (PR).
//
// The record (MZ_PARAM.DTA, the first 3000 bytes, no label) is read and
// written byte for byte as the payroll program stores it: the file layout
// is the one table of params/company (the field constants of
// ParamFileLayout.h), and every accessor here reads its bytes through those
// constants, so there is no second table of offsets.  The console reads the file through the parameter stream of that
// unit without its conversions, since a run must give back what it did not
// touch exactly as it was.

#include <cstdint>
#include <string>
#include <string_view>

#include "params/company/ParamFileLayout.h"
#include "params/company/Type_Param_obj.h"
#include "platform/bytes/le_bytes.h"

namespace pel::kontroly {

namespace mzparam = pel::params::mzparam;

struct TMwSoub;

// VETAPARAMETRU.
class TVetaParametru {
 public:
  TVetaParametru() { bytes_.fill(0); }

  [[nodiscard]] params::ParamFileRecord& Bytes() { return bytes_; }
  [[nodiscard]] const params::ParamFileRecord& Bytes() const { return bytes_; }

  // Any numeric field of the layout: 1 byte unsigned, 2 bytes unsigned,
  // 4 bytes signed, as the record stores them; a field of another width is
  // the engine's range error.
  //   pr.Num(mzparam::TYPSICKDAYS)
  [[nodiscard]] std::int32_t Num(const params::ParamField& f) const {
    const std::uint8_t* p = bytes_.data() + f.file_offset;
    switch (f.file_size) {
      case 1: return p[0];
      case 2: return platform::le::get_u16(p);
      case 4: return platform::le::get_i32(p);
      default: NotANumber(f);
    }
  }
  void SetNum(const params::ParamField& f, std::int32_t value);
  // A one-character field ('A'/'N' switches, MZDYIO).
  [[nodiscard]] char Char(const params::ParamField& f) const { return static_cast<char>(bytes_[f.file_offset]); }
  void SetChar(const params::ParamField& f, char c) { bytes_[f.file_offset] = static_cast<std::uint8_t>(c); }
  // The same by the field's name in the table ("MESZPRAC",
  // "NAHRSVATEKMESMZDA[3]"), for fixtures and tools that name a field at
  // run time; an unknown name is the engine's range error.
  [[nodiscard]] std::int32_t Num(std::string_view field) const;
  void SetNum(std::string_view field, std::int32_t value);
  [[nodiscard]] char Char(std::string_view field) const;
  void SetChar(std::string_view field, char c);

  [[nodiscard]] std::uint16_t ROKZPRAC() const { return static_cast<std::uint16_t>(Num(mzparam::ROKZPRAC)); }
  [[nodiscard]] std::uint8_t MESZPRAC() const { return static_cast<std::uint8_t>(Num(mzparam::MESZPRAC)); }
  [[nodiscard]] std::uint8_t MESPOCDNI() const { return static_cast<std::uint8_t>(Num(mzparam::MESPOCDNI)); }
  void SetMESPOCDNI(std::uint8_t v) { SetNum(mzparam::MESPOCDNI, v); }
  [[nodiscard]] std::uint8_t MESPOCPRACDNI() const { return static_cast<std::uint8_t>(Num(mzparam::MESPOCPRACDNI)); }
  void SetMESPOCPRACDNI(std::uint8_t v) { SetNum(mzparam::MESPOCPRACDNI, v); }
  [[nodiscard]] std::uint8_t MODIFIKACEVYPOCTU() const {
    return static_cast<std::uint8_t>(Num(mzparam::MODIFIKACEVYPOCTU));
  }
  [[nodiscard]] std::uint8_t TYPORGANIZACE() const { return static_cast<std::uint8_t>(Num(mzparam::TYPORGANIZACE)); }
  [[nodiscard]] std::uint8_t ZAVODOZNAC() const { return static_cast<std::uint8_t>(Num(mzparam::ZAVODOZNAC)); }
  [[nodiscard]] char MZDYIO() const { return Char(mzparam::MZDYIO); }
  void SetMZDYIO(char c) { SetChar(mzparam::MZDYIO, c); }
  [[nodiscard]] std::int32_t PREDZPRACVYP() const { return Num(mzparam::PREDZPRACVYP); }
  void SetPREDZPRACVYP(std::int32_t v) { SetNum(mzparam::PREDZPRACVYP, v); }
  [[nodiscard]] std::int32_t VYPOCETMEZD() const { return Num(mzparam::VYPOCETMEZD); }
  void SetVYPOCETMEZD(std::int32_t v) { SetNum(mzparam::VYPOCETMEZD, v); }
  [[nodiscard]] std::int32_t PORCISNAHRMES() const { return Num(mzparam::PORCISNAHRMES); }
  void SetPORCISNAHRMES(std::int32_t v) { SetNum(mzparam::PORCISNAHRMES, v); }
  [[nodiscard]] std::int32_t POSLPORCISNAHR() const { return Num(mzparam::POSLPORCISNAHR); }
  [[nodiscard]] std::uint8_t CISLOVATNAHR() const { return static_cast<std::uint8_t>(Num(mzparam::CISLOVATNAHR)); }
  [[nodiscard]] std::uint8_t RUNWIN() const { return static_cast<std::uint8_t>(Num(mzparam::RUNWIN)); }
  void SetRUNWIN(std::uint8_t v) { SetNum(mzparam::RUNWIN, v); }
  // NAHRADAZAPRVNI3DNYPN[1..12].
  [[nodiscard]] std::uint8_t NAHRADAZAPRVNI3DNYPN(int month) const;
  void SetNAHRADAZAPRVNI3DNYPN(int month, std::uint8_t v);
  // TABMMMES[1..4]: monthly minimum wage in crowns by column.
  [[nodiscard]] std::int16_t TABMMMES(int column) const;
  // TABMMHOD[1..5][1..4]: hourly minimum wage in hundredths of a crown.
  [[nodiscard]] std::int16_t TABMMHOD(int row, int column) const;
  // The company name's stored bytes (Kamenický), trailing blanks kept.
  [[nodiscard]] std::string PODNNAZEV() const;
  [[nodiscard]] char SITOVYDISK() const { return Char(mzparam::SITOVYDISK); }
  // KOPIEZJEDNOTKY: string[1]; its one character (0 when empty).
  [[nodiscard]] char KOPIEZJEDNOTKY() const;

 private:
  [[noreturn]] static void NotANumber(const params::ParamField& f);
  params::ParamFileRecord bytes_;
};

// The parameter file of the run's period.
[[nodiscard]] std::string ParamFilePath(const TMwSoub& folders);

// PRECTIPARAM: reads the record into pr.  A missing file stops the run after
// the message "Nejsou založeny parametry v úloze MZDY !!! " (TGorvaxHalt with
// 252: nothing was done, which must never read as success); a file shorter
// than the record is TGorvaxFileError.  Switches the stored-text scrambling
// on and repairs SITOVYDISK (the byte 0 -> blank) and KOPIEZJEDNOTKY (anything but
// A, B, a, b -> "a"); the repairs reach the file with the next write.
void PRECTIPARAM(const TMwSoub& folders, TVetaParametru& pr);
// The check of the parameter file's existence alone (what an action that
// reads nothing else of the record needs).
void PRECTIPARAM(const TMwSoub& folders);

// ZAPISPARAMETRY: the 3000 bytes at offset 0 of the file (created when
// missing); bytes beyond the record stay.  A failed write is
// TGorvaxFileError.
void ZAPISPARAMETRY(const TMwSoub& folders, const TVetaParametru& pr);

// VETA_PARAMETRU_VYPLNENA: false, after one message, when the period
// ("Nevyplněné parametry - obdobi zpracovani - STOP !!!") or the company name
// (exactly 50 blanks: "Nevyplněné parametry - nazev organizace - STOP !!!")
// is missing.
[[nodiscard]] bool VETA_PARAMETRU_VYPLNENA(const TVetaParametru& pr);

}  // namespace pel::kontroly
