/*
 * Converts between UTF-8 and code points, and builds counting, slicing, case change and Czech
 * comparison on that. utf8_next and utf8_append mirror each other: a byte that fits no valid
 * sequence becomes a reserved code point and is written back as the same byte, so damaged text is
 * not lost. Case work beyond plain ASCII passes through a UTF-16 copy in ICU.
 */
#include "core/text/utf8.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include "core/text/czech_collator.h"

namespace pel::core {
namespace {

// The whole byte value is added, so bytes 0x80 to 0xFF land on 0xDD00 to 0xDD7F; 0xE8 becomes
// 0xDD68. These are surrogates, which the decoder refuses as real characters, so the two cannot
// clash.
constexpr char32_t kRawByteBase = 0xDC80;

icu::UnicodeString to_icu(std::string_view text) {
  // Raw bytes of a damaged text are kept as their escape code points so that
  // a round trip through ICU gives them back.
  icu::UnicodeString u(static_cast<int32_t>(text.size()), 0, 0);
  for (char32_t c : utf8_chars(text)) u.append(static_cast<UChar32>(c));
  return u;
}

std::string from_icu(const icu::UnicodeString& u) {
  std::string out;
  for (int32_t i = 0; i < u.length();) {
    // A raw byte is an unpaired trail surrogate here and comes back unchanged, as a lead surrogate
    // is only ever appended with its own trail.
    UChar32 c = u.char32At(i);
    utf8_append(out, static_cast<char32_t>(c));
    i += U16_LENGTH(c);
  }
  return out;
}

}  // namespace

// Needs i < text.size(). It moves i by at least one byte, which is what ends the callers' loops.
char32_t utf8_next(std::string_view text, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  }
  if (len != 0 && i + len <= text.size()) {
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
    if (ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
      i += len;
      return cp;
    }
  }
  // Only the first byte is given up, so decoding resumes at the next one and a valid character
  // after a cut sequence survives.
  ++i;
  return kRawByteBase + b0;
}

void utf8_append(std::string& out, char32_t c) {
  // Must precede the three-byte branch, which would otherwise encode these values as surrogates.
  if (c >= kRawByteBase + 0x80 && c <= kRawByteBase + 0xFF) {
    out.push_back(static_cast<char>(c - kRawByteBase));
  } else if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // For example U+0165 gives C5 A5.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c <= 0x10FFFF) {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    utf8_append(out, 0xFFFD);
  }
}

std::size_t utf8_length(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++n) (void)utf8_next(text, i);
  return n;
}

// Position and count are in characters, found by walking from the start. A position past the end
// gives an empty text, a count past it stops there.
std::string utf8_substr(std::string_view text, std::size_t pos, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t k = 0; k < pos && i < text.size(); ++k) (void)utf8_next(text, i);
  const std::size_t start = i;
  for (std::size_t k = 0; k < count && i < text.size(); ++k) (void)utf8_next(text, i);
  return std::string(text.substr(start, i - start));
}

std::u32string utf8_chars(std::string_view text) {
  std::u32string out;
  // The byte count is an upper bound for the characters.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) out.push_back(utf8_next(text, i));
  return out;
}

std::string utf8_encode(std::u32string_view chars) {
  std::string out;
  out.reserve(chars.size());
  for (char32_t c : chars) utf8_append(out, c);
  return out;
}

std::string utf8_encode(char32_t c) {
  std::string out;
  utf8_append(out, c);
  return out;
}

std::string utf8_upper(std::string_view text) {
  // Plain ASCII has no letter whose Czech upper case differs from the ASCII
  // one: sort keys of whole grid rows are built this way without ICU.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string out(text);
    for (char& c : out)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
  }
  icu::UnicodeString u = to_icu(text);
  u.toUpper(icu::Locale("cs", "CZ"));
  return from_icu(u);
}

std::string utf8_lower(std::string_view text) {
  icu::UnicodeString u = to_icu(text);
  u.toLower(icu::Locale("cs", "CZ"));
  return from_icu(u);
}

bool utf8_equal_no_case(std::string_view a, std::string_view b) {
  // Folding ignores case but not accents.
  return to_icu(a).caseCompare(to_icu(b), U_FOLD_CASE_DEFAULT) == 0;
}

int utf8_compare_czech(std::string_view a, std::string_view b) {
  return SharedCzechCollator().compare(a, b);
}

}  // namespace pel::core
