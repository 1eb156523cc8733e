#pragma once
// The program's one Base64 codec (standard alphabet, "=" padding). Notes,
// document descriptions and other rich texts kept in INI files go through
// Base64Encode/Base64Decode; FileToBase64 encodes file contents with the
// plain standard form.

#include <string>
#include <string_view>

namespace pel::core {

// Standard Base64 of the bytes; empty input gives empty text.
[[nodiscard]] std::string EncodeBase64Standard(std::string_view bytes);

// As the stored settings expect it: standard Base64, except that empty input
// gives "A===" (the encoder pads to at least one group of three bytes).
[[nodiscard]] std::string Base64Encode(std::string_view bytes);

// The bytes of a Base64 text. A text shorter than 4 characters or whose
// length is not a multiple of 4 gives empty bytes; a character outside the
// alphabet counts as the value 61 (as the stored texts were always read), so
// "A===" gives empty bytes.
[[nodiscard]] std::string Base64Decode(std::string_view text);

}  // namespace pel::core
