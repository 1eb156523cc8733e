#include "kontroly/files/KmenVeta.h"

#include <algorithm>

#include "core/text/S_NUM.h"
#include "records/dfd/le_bytes.h"

namespace pel::kontroly {

namespace le = records::le;

const std::uint8_t* TKmenVeta::At(const master::Field& f, int index, std::size_t size) const {
  const std::size_t off = f.at(index);
  if (off + size > TKmenRecord::kSize)
    throw core::RangeError("pole " + std::string(f.name) + " mimo větu kmene");
  return r_->bytes().data() + off;
}

std::uint8_t* TKmenVeta::At(const master::Field& f, int index, std::size_t size) {
  return const_cast<std::uint8_t*>(static_cast<const TKmenVeta*>(this)->At(f, index, size));
}

std::int32_t TKmenVeta::I32(const master::Field& f, int index) const { return le::get_i32(At(f, index, 4)); }
std::int16_t TKmenVeta::I16(const master::Field& f, int index) const { return le::get_i16(At(f, index, 2)); }
std::uint16_t TKmenVeta::U16(const master::Field& f, int index) const { return le::get_u16(At(f, index, 2)); }
std::uint8_t TKmenVeta::U8(const master::Field& f, int index) const { return *At(f, index, 1); }

core::TYPDATUM TKmenVeta::Date(const master::Field& f, int index) const {
  const std::uint8_t* p = At(f, index, 4);
  core::TYPDATUM d;
  d.DEN = p[0];
  d.MES = p[1];
  d.ROK = le::get_u16(p + 2);
  return d;
}

std::int32_t TKmenVeta::Num(const master::Field& f, int index) const {
  switch (f.type) {
    case master::FieldType::Int32: return I32(f, index);
    case master::FieldType::Int16: return I16(f, index);
    case master::FieldType::UInt16: return U16(f, index);
    case master::FieldType::UInt8:
    case master::FieldType::Char:
    case master::FieldType::Bool8: return U8(f, index);
    default: throw core::RangeError("pole " + std::string(f.name) + " není číselné");
  }
}

std::string TKmenVeta::RawText(const master::Field& f, int index) const {
  const std::size_t cap = f.capacity();
  const std::uint8_t* p = At(f, index, cap + 1);
  const std::size_t len = std::min<std::size_t>(p[0], cap);
  return std::string(reinterpret_cast<const char*>(p + 1), len);
}

void TKmenVeta::SetI32(const master::Field& f, std::int32_t v, int index) { le::put_i32(At(f, index, 4), v); }
void TKmenVeta::SetI16(const master::Field& f, std::int16_t v, int index) { le::put_i16(At(f, index, 2), v); }
void TKmenVeta::SetU16(const master::Field& f, std::uint16_t v, int index) { le::put_u16(At(f, index, 2), v); }
void TKmenVeta::SetU8(const master::Field& f, std::uint8_t v, int index) { *At(f, index, 1) = v; }

void TKmenVeta::SetDate(const master::Field& f, core::TYPDATUM d, int index) {
  std::uint8_t* p = At(f, index, 4);
  p[0] = d.DEN;
  p[1] = d.MES;
  le::put_u16(p + 2, d.ROK);
}

void TKmenVeta::SetNum(const master::Field& f, std::int32_t v, int index) {
  auto check = [&](std::int64_t lo, std::int64_t hi) {
    if (v < lo || v > hi)
      throw core::RangeError("hodnota " + std::to_string(v) + " se nevejde do pole " + std::string(f.name));
  };
  switch (f.type) {
    case master::FieldType::Int32: SetI32(f, v, index); return;
    case master::FieldType::Int16: check(-32768, 32767); SetI16(f, static_cast<std::int16_t>(v), index); return;
    case master::FieldType::UInt16: check(0, 65535); SetU16(f, static_cast<std::uint16_t>(v), index); return;
    case master::FieldType::UInt8:
    case master::FieldType::Char:
    case master::FieldType::Bool8: check(0, 255); SetU8(f, static_cast<std::uint8_t>(v), index); return;
    default: throw core::RangeError("pole " + std::string(f.name) + " není číselné");
  }
}

void TKmenVeta::SetRawText(const master::Field& f, const std::string& bytes, int index) {
  const std::size_t cap = f.capacity();
  std::uint8_t* p = At(f, index, cap + 1);
  const std::size_t len = std::min(bytes.size(), cap);
  std::fill_n(p, cap + 1, 0);
  p[0] = static_cast<std::uint8_t>(len);
  std::copy_n(bytes.data(), len, p + 1);
}

}  // namespace pel::kontroly
