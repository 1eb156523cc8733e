#pragma once
// The console's conversions of stored texts between seven encodings through
// its one table of the 84 characters that differ between them (Czech and
// Slovak letters, a few German letters, the section sign and the box-drawing
// characters of the PC code pages).
//
// These routines work on stored bytes: they take and return raw byte
// strings, never UTF-8 (except encoding 7 as a target).  Texts the program
// holds in memory are already UTF-8 and reach the screen unconverted.
//
// Encodings: 1 PC Latin 2, 2 Kamenický, 3 plain ASCII (letters without
// diacritics; the rest as in Kamenický), 4 Windows-1250, 5 ISO 8859-2,
// 6 UTF-16 little-endian, 7 UTF-8.  Encodings 4, 5, 6 and 7 hold "|", "-" and
// "+" for the box-drawing characters; PC Latin 2 holds the single-line shape
// for the mixed ones it lacks.

#include <string>
#include <string_view>

#include "core/codepages/code_pages.h"

namespace pel::kontroly {

using core::Bytes;

inline constexpr int kKodCharCount = 84;
// The result of KOD2KOD is a short string.
inline constexpr std::size_t kKodMaxBytes = 255;

// A character between encodings 1-5; unchanged when it is not in the table.
// core::RangeError for a source outside 1-5, or a target outside 1-5 when the
// character is in the table.
[[nodiscard]] char KODCH2CH(char c, int from, int to);
// Two bytes, low byte first; a character not in the table followed by a zero byte.
[[nodiscard]] Bytes KODCH2UNICODES(char c, int from);
// One or two bytes of UTF-8; a character not in the table as it is.
[[nodiscard]] Bytes KODCH2UNIUTF8S(char c, int from);

}  // namespace pel::kontroly
