/*
 * Reads and writes single values in the two byte forms of the parameter record and finds a file
 * field by its name. The Mem functions take an Item, the File functions an offset or a ParamField;
 * both work directly on the caller's bytes and keep no state. Texts are cut to the room of their
 * field, and the wider numbers go through the range-checked record views.
 */
#include "params/company/ParamLayout.h"

#include <algorithm>
#include <array>

#include "core/text/S_NUM.h"
#include "platform/bytes/record.h"

namespace pel::params {

namespace {

// The generated fields, every array element its own, by offset.
constexpr const auto& kFields = mzparam::kFields;

// The record's bytes through the records' accessors: an item (a field) is
// read only inside the bytes given.
using View = platform::ByteViewOf<core::RecordRange>;
using ConstView = platform::ConstByteViewOf<core::RecordRange>;

}  // namespace

std::span<const ParamField> ParamFields() { return kFields; }

// Compares names exactly, one field after another; array elements have entries of their own. The
// pointer stays valid because the table is constant, so a caller may keep it instead of searching
// again.
const ParamField* FindParamField(std::string_view field) {
  for (const ParamField& f : kFields) {
    if (field == f.field) return &f;
  }
  return nullptr;
}

std::string MemText(std::span<const std::uint8_t> rec, Item it) {
  // The item size counts the length byte: an item of 11 bytes has room for 10 characters, so a
  // length byte of 200 still gives 10.
  const std::size_t room = it.size > 0 ? it.size - 1u : 0u;
  const std::size_t n = std::min<std::size_t>(rec[it.offset], room);
  return std::string(reinterpret_cast<const char*>(rec.data() + it.offset + 1), n);
}

void SetMemText(std::span<std::uint8_t> rec, Item it, std::string_view bytes) {
  const std::size_t room = it.size > 0 ? it.size - 1u : 0u;
  const std::size_t n = std::min(bytes.size(), room);
  // The whole item is cleared before the copy, so `bytes` must not point into the same item.
  std::fill_n(rec.begin() + it.offset, it.size, std::uint8_t{0});
  rec[it.offset] = static_cast<std::uint8_t>(n);
  std::copy_n(bytes.begin(), n, rec.begin() + it.offset + 1);
}

// This index does not pass through a view, so the offset has to lie inside `rec`.
std::uint8_t MemU8(std::span<const std::uint8_t> rec, Item it) { return rec[it.offset]; }
void SetMemU8(std::span<std::uint8_t> rec, Item it, std::uint8_t v) { rec[it.offset] = v; }
std::uint16_t MemU16(std::span<const std::uint8_t> rec, Item it) {
  return ConstView(rec).U16(it.offset);
}
void SetMemU16(std::span<std::uint8_t> rec, Item it, std::uint16_t v) {
  View(rec).SetU16(it.offset, v);
}
std::int16_t MemI16(std::span<const std::uint8_t> rec, Item it) {
  return ConstView(rec).I16(it.offset);
}
void SetMemI16(std::span<std::uint8_t> rec, Item it, std::int16_t v) {
  View(rec).SetI16(it.offset, v);
}
std::int32_t MemI32(std::span<const std::uint8_t> rec, Item it) {
  return ConstView(rec).I32(it.offset);
}
void SetMemI32(std::span<std::uint8_t> rec, Item it, std::int32_t v) {
  View(rec).SetI32(it.offset, v);
}

std::string FileText(std::span<const std::uint8_t> rec, int offset, int chars) {
  const std::size_t n = std::min<std::size_t>(rec[static_cast<std::size_t>(offset)],
                                              static_cast<std::size_t>(chars));
  return std::string(reinterpret_cast<const char*>(rec.data() + offset + 1), n);
}

void SetFileText(std::span<std::uint8_t> rec, int offset, int chars, std::string_view bytes) {
  // `chars` leaves out the length byte: with 5, a text of 7 characters is cut to 5 and 6 bytes are
  // rewritten.
  const std::size_t n = std::min(bytes.size(), static_cast<std::size_t>(chars));
  const auto at = rec.begin() + offset;
  std::fill_n(at, chars + 1, std::uint8_t{0});
  *at = static_cast<std::uint8_t>(n);
  std::copy_n(bytes.begin(), n, at + 1);
}

std::int16_t FileI16(std::span<const std::uint8_t> rec, const ParamField& f) {
  if (f.file_size != 2 || static_cast<std::size_t>(f.file_offset) + 2u > rec.size()) {
    throw core::RangeError("Položka parametrů není dvoubajtové číslo: " + std::string(f.field));
  }
  return ConstView(rec).I16(f.file_offset);
}

void SetFileI16(std::span<std::uint8_t> rec, const ParamField& f, std::int16_t v) {
  // Tested before the write, so a refused field leaves the record unchanged and the error can name
  // it.
  if (f.file_size != 2 || static_cast<std::size_t>(f.file_offset) + 2u > rec.size()) {
    throw core::RangeError("Položka parametrů není dvoubajtové číslo: " + std::string(f.field));
  }
  View(rec).SetI16(f.file_offset, v);
}

}  // namespace pel::params
