#pragma once
// The two forms of the company parameter record: the 3000-byte record of
// MZ_PARAM.DTA, shared with the computation program, and the 2750-byte
// record that the window programs hold in memory and address through the
// items of definition file 17 (item::KEY, generated from that file). The
// table below ties every file field to its item; the stream converts field
// by field along it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "params/company/ParamFileLayout.h"

namespace pel::params {

// Every field of the file record, in file order; together they cover the
// 3000 bytes exactly once.
[[nodiscard]] std::span<const ParamField> ParamFields();
// The field of that name (as in the table), or nullptr.
[[nodiscard]] const ParamField* FindParamField(std::string_view field);

// The items of the in-memory record by key (item::P001, as definition file
// 17 places them) come generated with the field constants.

// ---- bytes of the in-memory record -----------------------------------------
// Texts are the stored Windows-1250 bytes after a length byte.
[[nodiscard]] std::string MemText(std::span<const std::uint8_t> rec, Item it);
void SetMemText(std::span<std::uint8_t> rec, Item it, std::string_view bytes);
[[nodiscard]] std::uint8_t MemU8(std::span<const std::uint8_t> rec, Item it);
void SetMemU8(std::span<std::uint8_t> rec, Item it, std::uint8_t v);
[[nodiscard]] std::uint16_t MemU16(std::span<const std::uint8_t> rec, Item it);
void SetMemU16(std::span<std::uint8_t> rec, Item it, std::uint16_t v);
[[nodiscard]] std::int16_t MemI16(std::span<const std::uint8_t> rec, Item it);
void SetMemI16(std::span<std::uint8_t> rec, Item it, std::int16_t v);
[[nodiscard]] std::int32_t MemI32(std::span<const std::uint8_t> rec, Item it);
void SetMemI32(std::span<std::uint8_t> rec, Item it, std::int32_t v);

// ---- fields of the file record ----------------------------------------------
// A text field of n characters (n + 1 bytes with the length byte); the
// length byte is never trusted beyond n.
[[nodiscard]] std::string FileText(std::span<const std::uint8_t> rec, int offset, int chars);
// Stores the bytes (cut to n) with their length and zeroes the rest of the
// field, so that a shorter text leaves nothing of the longer one behind.
void SetFileText(std::span<std::uint8_t> rec, int offset, int chars, std::string_view bytes);
// A 2-byte signed number of the file record (an element of the minimum-wage
// tables); a field of another width is the engine's range error.
[[nodiscard]] std::int16_t FileI16(std::span<const std::uint8_t> rec, const ParamField& f);
void SetFileI16(std::span<std::uint8_t> rec, const ParamField& f, std::int16_t v);

}  // namespace pel::params
