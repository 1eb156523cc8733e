/*
 * Gives typed access to a record kept as plain bytes. The numeric readers and setters get their
 * offset from Place, which compares the requested width with the field's stored one, and then go
 * through a record view; texts take FileText instead. Nothing is cached, so a value that was set
 * is seen by the next read.
 */
#include "params/company/StoredParamRecord.h"

#include "core/text/S_NUM.h"
#include "params/company/ParamLayout.h"
#include "platform/bytes/record.h"

namespace pel::params {
namespace {

const ParamField& FieldOf(std::string_view name) {
  const ParamField* f = FindParamField(name);
  if (f == nullptr) throw core::RangeError("Neznámá položka parametrů " + std::string(name));
  return *f;
}

// Does not return, which lets num() end its default case without a value.
[[noreturn]] void NotANumber(const ParamField& f) {
  throw core::RangeError("Položka parametrů není číslo: " + std::string(f.field));
}

using View = platform::ByteViewOf<core::RecordRange>;
using ConstView = platform::ConstByteViewOf<core::RecordRange>;

}  // namespace

std::size_t StoredParamRecord::Place(const ParamField& f, std::size_t width) const {
  // Runs before a view touches the bytes: a 2-byte field given to set_i32 throws here and nothing
  // is written.
  if (f.file_size != width || static_cast<std::size_t>(f.file_offset) + width > bytes_.size()) NotANumber(f);
  return f.file_offset;
}

std::int32_t StoredParamRecord::i32(const ParamField& f) const { return ConstView(bytes_).I32(Place(f, 4)); }
std::uint16_t StoredParamRecord::u16(const ParamField& f) const { return ConstView(bytes_).U16(Place(f, 2)); }
std::uint8_t StoredParamRecord::u8(const ParamField& f) const { return ConstView(bytes_).U8(Place(f, 1)); }
char StoredParamRecord::ch(const ParamField& f) const { return static_cast<char>(u8(f)); }

std::int16_t StoredParamRecord::i16(const ParamField& f) const { return ConstView(bytes_).I16(Place(f, 2)); }

std::int32_t StoredParamRecord::num(const ParamField& f) const {
  switch (f.file_size) {
    case 1: return u8(f);
    // Unsigned here: the bytes FF FF give 65535, while i16() reads them as -1.
    case 2: return u16(f);
    case 4: return i32(f);
    default: NotANumber(f);
  }
}

std::string StoredParamRecord::text_bytes(const ParamField& f) const {
  // The stored size includes the length byte, so a field of 31 bytes holds up to 30 characters.
  return FileText(bytes_, f.file_offset, f.file_size - 1);
}

void StoredParamRecord::set_i32(const ParamField& f, std::int32_t v) { View(bytes_).SetI32(Place(f, 4), v); }
void StoredParamRecord::set_u8(const ParamField& f, std::uint8_t v) { View(bytes_).SetU8(Place(f, 1), v); }
void StoredParamRecord::set_ch(const ParamField& f, char c) { set_u8(f, static_cast<std::uint8_t>(c)); }

std::int32_t StoredParamRecord::num(std::string_view field) const { return num(FieldOf(field)); }

}  // namespace pel::params
