#include "filings/tax/TaxFields.h"

#include <stdexcept>

#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"
#include "platform/bytes/le_bytes.h"

namespace pel::filings::tax {

namespace {

constexpr int kCp1250 = 4;

const std::uint8_t* At(std::span<const std::uint8_t> rec, const TTaxField& f) {
  const std::size_t w = TaxFieldWidth(f);
  if (f.offset > rec.size() || w > rec.size() - f.offset)
    throw std::out_of_range("tax field " + std::to_string(f.item) + " outside its record");
  return rec.data() + f.offset;
}

std::uint8_t* At(std::span<std::uint8_t> rec, const TTaxField& f) {
  return const_cast<std::uint8_t*>(At(std::span<const std::uint8_t>(rec), f));
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string Two(int v) { return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)}; }

}  // namespace

std::int32_t TaxFieldInt(std::span<const std::uint8_t> rec, const TTaxField& f) {
  const std::uint8_t* p = At(rec, f);
  switch (f.kind) {
    case TaxFieldKind::Int32: return platform::le::get_i32(p);
    case TaxFieldKind::UInt16: return platform::le::get_u16(p);
    case TaxFieldKind::Byte:
    case TaxFieldKind::Char: return *p;
    default: throw std::logic_error("tax field " + std::to_string(f.item) + " is not a number");
  }
}

void SetTaxFieldInt(std::span<std::uint8_t> rec, const TTaxField& f, std::int32_t v) {
  std::uint8_t* p = At(rec, f);
  switch (f.kind) {
    case TaxFieldKind::Int32: platform::le::put_i32(p, v); return;
    case TaxFieldKind::UInt16: platform::le::put_u16(p, static_cast<std::uint16_t>(v)); return;
    case TaxFieldKind::Byte:
    case TaxFieldKind::Char: *p = static_cast<std::uint8_t>(v); return;
    default: throw std::logic_error("tax field " + std::to_string(f.item) + " is not a number");
  }
}

core::TYPDATUM TaxFieldDate(std::span<const std::uint8_t> rec, const TTaxField& f) {
  const std::uint8_t* p = At(rec, f);
  return core::TYPDATUM{p[0], p[1], platform::le::get_u16(p + 2)};
}

void SetTaxFieldDate(std::span<std::uint8_t> rec, const TTaxField& f, core::TYPDATUM d) {
  std::uint8_t* p = At(rec, f);
  p[0] = d.DEN;
  p[1] = d.MES;
  platform::le::put_u16(p + 2, d.ROK);
}

std::string TaxFieldText(std::span<const std::uint8_t> rec, const TTaxField& f) {
  const std::uint8_t* p = At(rec, f);
  if (f.kind == TaxFieldKind::Char)
    return *p == 0 ? std::string() : core::ToUtf8(kCp1250, std::string(1, static_cast<char>(*p)));
  if (f.kind != TaxFieldKind::Text) throw std::logic_error("tax field " + std::to_string(f.item) + " is not a text");
  return core::ToUtf8(kCp1250, std::string(platform::le::text_view(p, f.capacity)));
}

void SetTaxFieldText(std::span<std::uint8_t> rec, const TTaxField& f, std::string_view utf8) {
  std::uint8_t* p = At(rec, f);
  const std::size_t cap = f.kind == TaxFieldKind::Char ? 1 : f.capacity;
  const std::string bytes = core::FromUtf8(kCp1250, core::utf8_substr(std::string(utf8), 0, cap)).substr(0, cap);
  if (f.kind == TaxFieldKind::Char) {
    *p = bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes[0]);
    return;
  }
  if (f.kind != TaxFieldKind::Text) throw std::logic_error("tax field " + std::to_string(f.item) + " is not a text");
  platform::le::put_text(p, cap, bytes);
}

std::string TaxFieldValueText(std::span<const std::uint8_t> rec, const TTaxField& f) {
  switch (f.kind) {
    case TaxFieldKind::Text:
    case TaxFieldKind::Char: return std::string(Trim(TaxFieldText(rec, f)));
    case TaxFieldKind::Date: {
      const core::TYPDATUM d = TaxFieldDate(rec, f);
      if (d.DEN == 0 && d.MES == 0 && d.ROK == 0) return {};
      std::string year = std::to_string(d.ROK);
      while (year.size() < 4) year.insert(0, "0");
      return Two(d.DEN) + "." + Two(d.MES) + "." + year;
    }
    default: return std::to_string(TaxFieldInt(rec, f));
  }
}

}  // namespace pel::filings::tax
