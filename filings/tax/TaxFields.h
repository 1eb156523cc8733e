#pragma once
// The stored fields of the employer's tax filings described once: where a
// field lies in its memory record, how it is stored, its item code and the
// attribute name under which the XML filing writes it. The records, the
// filings and the print pages read a field through its descriptor, so the
// offsets live in one place.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"

namespace pel::filings::tax {

enum class TaxFieldKind : std::uint8_t { Int32, UInt16, Byte, Char, Text, Date };

struct TTaxField {
  int item;               // item code, 0 for none
  std::string_view xml;   // attribute name of the filing, empty when not exported
  std::uint16_t offset;   // in the memory record
  TaxFieldKind kind;
  std::uint8_t capacity;  // characters of a text
};

// The identification block that the statement of withheld tax and the
// settlement of withholding tax both keep (the payer, his representative,
// the authorised person and the compiler, the tax offices), each record under
// its own item codes.
struct TTaxIdentityFields {
  TTaxField dic, typ_ds, jmeno, prijmeni, titul, zkrobchjm, ulice, c_orient, c_pop, psc, naz_obce;
  TTaxField zast_typ, zast_kod, zast_jmeno, zast_prijmeni, zast_nazev, zast_dat_nar, zast_ev_cislo, zast_ic;
  TTaxField opr_jmeno, opr_prijmeni, opr_postaveni, sest_jmeno, sest_prijmeni, sest_titul, sest_telef, sest_email;
  TTaxField c_pracufo, c_ufo_cil;
};

// The stored width of a field (a text with its length byte).
[[nodiscard]] constexpr std::size_t TaxFieldWidth(const TTaxField& f) {
  switch (f.kind) {
    case TaxFieldKind::Int32:
    case TaxFieldKind::Date: return 4;
    case TaxFieldKind::UInt16: return 2;
    case TaxFieldKind::Byte:
    case TaxFieldKind::Char: return 1;
    case TaxFieldKind::Text: return std::size_t{f.capacity} + 1;
  }
  return 0;
}

// Field access on the bytes of one record; std::out_of_range for a field
// that does not lie wholly in them.
[[nodiscard]] std::int32_t TaxFieldInt(std::span<const std::uint8_t> rec, const TTaxField& f);
void SetTaxFieldInt(std::span<std::uint8_t> rec, const TTaxField& f, std::int32_t v);
[[nodiscard]] core::TYPDATUM TaxFieldDate(std::span<const std::uint8_t> rec, const TTaxField& f);
void SetTaxFieldDate(std::span<std::uint8_t> rec, const TTaxField& f, core::TYPDATUM d);
// A text (Windows-1250 on disk) as UTF-8 and back, cut to the capacity
// without splitting a character; a char field is a text of one character.
[[nodiscard]] std::string TaxFieldText(std::span<const std::uint8_t> rec, const TTaxField& f);
void SetTaxFieldText(std::span<std::uint8_t> rec, const TTaxField& f, std::string_view utf8);
// The length byte a text carries as stored; a damaged record may hold one
// beyond the capacity, which the text read above never trusts.
[[nodiscard]] std::uint8_t TaxFieldTextLength(std::span<const std::uint8_t> rec, const TTaxField& f);

// The value as the filings and the item texts write it: whole numbers in
// decimal digits, a date as DD.MM.RRRR (empty for the empty date), texts
// and characters as stored without blanks at either end (a zero character
// is empty).
[[nodiscard]] std::string TaxFieldValueText(std::span<const std::uint8_t> rec, const TTaxField& f);

// The typed field access of a record class; Derived gives its field bytes
// through FieldBytes() (const and not), which may be private to it.
template <class Derived>
class TTaxFieldAccess {
 public:
  [[nodiscard]] std::int32_t Int(const TTaxField& f) const { return TaxFieldInt(Self().FieldBytes(), f); }
  void SetInt(const TTaxField& f, std::int32_t v) { SetTaxFieldInt(Self().FieldBytes(), f, v); }
  [[nodiscard]] std::string Text(const TTaxField& f) const { return TaxFieldText(Self().FieldBytes(), f); }
  void SetText(const TTaxField& f, std::string_view utf8) { SetTaxFieldText(Self().FieldBytes(), f, utf8); }
  [[nodiscard]] core::TYPDATUM Date(const TTaxField& f) const { return TaxFieldDate(Self().FieldBytes(), f); }
  void SetDate(const TTaxField& f, core::TYPDATUM d) { SetTaxFieldDate(Self().FieldBytes(), f, d); }

 private:
  [[nodiscard]] const Derived& Self() const { return static_cast<const Derived&>(*this); }
  [[nodiscard]] Derived& Self() { return static_cast<Derived&>(*this); }
};

}  // namespace pel::filings::tax
