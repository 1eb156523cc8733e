/*
 * Reads and writes single fields of a tax record's raw bytes as directed by their descriptors.
 * Each access first passes through Fields, which checks that the whole field lies in the record,
 * and then goes by the field's kind to a number, a date or a text. TaxFieldValueText builds on
 * these readers to give one printable form for all kinds. A field of the wrong kind raises
 * std::logic_error in the number and text functions.
 */
#include "filings/tax/TaxFields.h"

#include <stdexcept>

#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"
#include "core/dates/S_DATE.h"
#include "platform/bytes/record.h"

namespace pel::filings::tax {

namespace {

constexpr int kCp1250 = 4;

// The record's bytes seen through the accessors, once the field is known to
// lie inside them (the error names the item).
platform::ConstByteView Fields(std::span<const std::uint8_t> rec, const TTaxField& f) {
  const std::size_t w = TaxFieldWidth(f);
  // The offset is tested first so that the subtraction cannot wrap below zero. With a 10-byte
  // record, a 4-byte field at offset 8 has 2 bytes left and is refused, while one at offset 6 just
  // fits.
  if (f.offset > rec.size() || w > rec.size() - f.offset)
    throw std::out_of_range("tax field " + std::to_string(f.item) + " outside its record");
  return platform::ConstByteView(rec);
}

// The writable view relies on the same check; the const view it yields is dropped.
platform::ByteView Fields(std::span<std::uint8_t> rec, const TTaxField& f) {
  (void)Fields(std::span<const std::uint8_t>(rec), f);
  return platform::ByteView(rec);
}

// Removes spaces only, not tabs or inner blanks. The result points into the caller's text, which
// must outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The last two decimal digits of a number that is not negative: 7 gives "07".
std::string Two(int v) { return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)}; }

}  // namespace

std::int32_t TaxFieldInt(std::span<const std::uint8_t> rec, const TTaxField& f) {
  const platform::ConstByteView r = Fields(rec, f);
  switch (f.kind) {
    case TaxFieldKind::Int32: return r.I32(f.offset);
    case TaxFieldKind::UInt16: return r.U16(f.offset);
    case TaxFieldKind::Byte:
    case TaxFieldKind::Char: return r.U8(f.offset);
    default: throw std::logic_error("tax field " + std::to_string(f.item) + " is not a number");
  }
}

// The value is narrowed to the stored width without a check, so the caller keeps it in range:
// 65537 in a UInt16 field is stored as 1.
void SetTaxFieldInt(std::span<std::uint8_t> rec, const TTaxField& f, std::int32_t v) {
  platform::ByteView r = Fields(rec, f);
  switch (f.kind) {
    case TaxFieldKind::Int32: r.SetI32(f.offset, v); return;
    case TaxFieldKind::UInt16: r.SetU16(f.offset, static_cast<std::uint16_t>(v)); return;
    case TaxFieldKind::Byte:
    case TaxFieldKind::Char: r.SetU8(f.offset, static_cast<std::uint8_t>(v)); return;
    default: throw std::logic_error("tax field " + std::to_string(f.item) + " is not a number");
  }
}

core::TYPDATUM TaxFieldDate(std::span<const std::uint8_t> rec, const TTaxField& f) {
  return core::GetTypDatum(Fields(rec, f).At(f.offset, core::kTypDatumSize));
}

void SetTaxFieldDate(std::span<std::uint8_t> rec, const TTaxField& f, core::TYPDATUM d) {
  core::PutTypDatum(Fields(rec, f).At(f.offset, core::kTypDatumSize), d);
}

std::string TaxFieldText(std::span<const std::uint8_t> rec, const TTaxField& f) {
  const platform::ConstByteView r = Fields(rec, f);
  if (f.kind == TaxFieldKind::Char) {
    const std::uint8_t c = r.U8(f.offset);
    // A zero byte is the empty character field, matching what SetTaxFieldText stores for an empty
    // text.
    return c == 0 ? std::string() : core::ToUtf8(kCp1250, std::string(1, static_cast<char>(c)));
  }
  if (f.kind != TaxFieldKind::Text) throw std::logic_error("tax field " + std::to_string(f.item) + " is not a text");
  return core::ToUtf8(kCp1250, r.RawText(f.offset, f.capacity));
}

void SetTaxFieldText(std::span<std::uint8_t> rec, const TTaxField& f, std::string_view utf8) {
  platform::ByteView r = Fields(rec, f);
  const std::size_t cap = f.kind == TaxFieldKind::Char ? 1 : f.capacity;
  // Cut twice: first as UTF-8, so that no multi-byte character is split, then as converted bytes,
  // so that no more than the capacity reaches the record.
  const std::string bytes = core::FromUtf8(kCp1250, core::utf8_substr(std::string(utf8), 0, cap)).substr(0, cap);
  if (f.kind == TaxFieldKind::Char) {
    r.SetU8(f.offset, bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes[0]));
    return;
  }
  // Tested before anything is written, so a field of another kind leaves the record as it was.
  if (f.kind != TaxFieldKind::Text) throw std::logic_error("tax field " + std::to_string(f.item) + " is not a text");
  r.SetRawText(f.offset, cap, bytes);
}

std::uint8_t TaxFieldTextLength(std::span<const std::uint8_t> rec, const TTaxField& f) {
  if (f.kind != TaxFieldKind::Text) throw std::logic_error("tax field " + std::to_string(f.item) + " is not a text");
  return Fields(rec, f).U8(f.offset);
}

std::string TaxFieldValueText(std::span<const std::uint8_t> rec, const TTaxField& f) {
  switch (f.kind) {
    case TaxFieldKind::Text:
    // The trimmed view is copied into a string before the temporary text it points into is gone.
    case TaxFieldKind::Char: return std::string(Trim(TaxFieldText(rec, f)));
    case TaxFieldKind::Date: {
      const core::TYPDATUM d = TaxFieldDate(rec, f);
      // Only a date with all three parts zero is empty; a partly filled one is still written out.
      // Day 5, month 3, year 2024 gives "05.03.2024".
      if (d.DEN == 0 && d.MES == 0 && d.ROK == 0) return {};
      std::string year = std::to_string(d.ROK);
      while (year.size() < 4) year.insert(0, "0");
      return Two(d.DEN) + "." + Two(d.MES) + "." + year;
    }
    default: return std::to_string(TaxFieldInt(rec, f));
  }
}

}  // namespace pel::filings::tax
