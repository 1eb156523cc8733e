#pragma once
// Small UTF-8 helpers under the text helpers: everything counts characters
// (code points), never bytes, and never splits a sequence.
//
// A byte that is not part of a well-formed sequence counts as one character
// of its own and comes back unchanged when encoded again (it is carried as
// U+DC80 + byte), so no helper loses data from a damaged text.

#include <cstddef>
#include <string>
#include <string_view>

namespace pel::core {

// Number of characters.
[[nodiscard]] std::size_t utf8_length(std::string_view text);
// Up to count characters starting at the 0-based character position pos.
[[nodiscard]] std::string utf8_substr(std::string_view text, std::size_t pos,
                                      std::size_t count = std::string_view::npos);
// The characters of a text as code points.
[[nodiscard]] std::u32string utf8_chars(std::string_view text);
// Back to UTF-8.
[[nodiscard]] std::string utf8_encode(std::u32string_view chars);
[[nodiscard]] std::string utf8_encode(char32_t c);
void utf8_append(std::string& out, char32_t c);
// Decodes the character at byte offset i and moves i past it.
[[nodiscard]] char32_t utf8_next(std::string_view text, std::size_t& i);
// Upper and lower case of Czech (and any other) letters.
[[nodiscard]] std::string utf8_upper(std::string_view text);
[[nodiscard]] std::string utf8_lower(std::string_view text);
// Case-insensitive equality (full case folding).
[[nodiscard]] bool utf8_equal_no_case(std::string_view a, std::string_view b);
// Czech order (so "Ch" sorts after "H"): negative, 0 or positive; the
// process's one collator (core/text/czech_collator.h).
[[nodiscard]] int utf8_compare_czech(std::string_view a, std::string_view b);

}  // namespace pel::core
