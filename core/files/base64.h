#pragma once
// The program's one Base64 codec, over OpenSSL's EVP_EncodeBlock and
// EVP_DecodeBlock (standard alphabet, "=" padding). Notes, document
// descriptions and other rich texts kept in INI files go through
// Base64Encode/Base64Decode; FileToBase64 encodes file contents with the
// plain standard form; the stored ciphers and mail go through the strict
// decoder, the labour office's answers through the lenient one; OAuth's values are the URL form.

#include <optional>
#include <string>
#include <string_view>

namespace pel::core {

// Standard Base64 of the bytes; empty input gives empty text.
[[nodiscard]] std::string EncodeBase64Standard(std::string_view bytes);

// The URL-safe alphabet ("-" and "_") without padding, as OAuth 2 and PKCE
// want it.
[[nodiscard]] std::string EncodeBase64Url(std::string_view bytes);

// The bytes of a standard Base64 text; line breaks and blanks in it are
// skipped. No value when the text is not Base64 (a character outside the
// alphabet, a length that is no multiple of 4 once the breaks are gone).
[[nodiscard]] std::optional<std::string> DecodeBase64Strict(std::string_view text);

// The bytes of a Base64 text read as the labour office's answers need it:
// characters outside the alphabet are skipped and the data ends at the
// first "="; a text that holds no whole byte gives empty bytes.
[[nodiscard]] std::string DecodeBase64Lenient(std::string_view text);

// As the stored settings expect it: standard Base64, except that empty input
// gives "A===" (the encoder pads to at least one group of three bytes).
[[nodiscard]] std::string Base64Encode(std::string_view bytes);

// The bytes of a Base64 text. A text shorter than 4 characters or whose
// length is not a multiple of 4 gives empty bytes; a character outside the
// alphabet counts as the value 61 (as the stored texts were always read), so
// "A===" gives empty bytes.
[[nodiscard]] std::string Base64Decode(std::string_view text);

}  // namespace pel::core
