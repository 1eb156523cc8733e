#include "kontroly/files/KmenVeta.h"

#include <algorithm>

#include "core/text/S_NUM.h"

namespace pel::kontroly {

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

}  // namespace pel::kontroly
