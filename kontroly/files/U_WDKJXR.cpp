/*
 * Passes text scrambling on to the core functions and turns names into sort codes that compare
 * byte by byte. The sort codes come from one table, numbered from an ordered list of letters and
 * built at the first use. KODUJCES then walks the name once, tries the C+H pairs before single
 * bytes, and replaces its argument.
 */
#include "kontroly/files/U_WDKJXR.h"

#include <array>
#include <cstdint>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"

namespace pel::kontroly {

void SetJXRKODUJ(bool on) { core::SetStoredTextScrambling(on); }

std::string JXRKODUJSTR(std::string_view bytes) { return core::ScrambleStoredText(bytes); }
std::string JXRDEKODUJSTR(std::string_view bytes) { return core::UnscrambleStoredText(bytes); }

namespace {

constexpr std::uint8_t kEscape = 0xFF;
// Codes of the pairs C+H in their three spellings.
constexpr int kPairUpper = 256;  // "CH"
constexpr int kPairMixed = 257;  // "Ch"
constexpr int kPairLower = 258;  // "ch"

// The letters in their order; the pair tokens stand after H/h.
struct NameCodeTable {
  // Indexes 0-255 are stored bytes and 256-258 the three pair tokens, hence 259 places.
  std::array<int, 259> code{};      // stored byte (or pair token) -> code byte, -1 none
  std::array<int, 256> decode{};    // code byte -> stored byte or pair token, -1 none
};

NameCodeTable BuildTable() {
  static constexpr const char* kOrder[] = {
      " ", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
      "A", "a", "Á", "á", "Ä", "ä", "B", "b", "C", "c", "Č", "č", "D", "d", "Ď", "ď",
      "E", "e", "É", "é", "Ě", "ě", "F", "f", "G", "g", "H", "h", "CH", "Ch", "ch",
      "I", "i", "Í", "í", "J", "j", "K", "k", "L", "l", "Ĺ", "ĺ", "Ľ", "ľ", "M", "m",
      "N", "n", "Ň", "ň", "O", "o", "Ó", "ó", "Ô", "ô", "Ö", "ö", "P", "p", "Q", "q",
      "R", "r", "Ŕ", "ŕ", "Ř", "ř", "S", "s", "Š", "š", "T", "t", "Ť", "ť", "U", "u",
      "Ú", "ú", "Ů", "ů", "Ü", "ü", "V", "v", "W", "w", "X", "x", "Y", "y", "Ý", "ý",
      "Z", "z", "Ž", "ž", "-", ".", "'"};
  NameCodeTable t;
  t.code.fill(-1);
  t.decode.fill(-1);
  // Codes start at 1 and the list has 113 entries, so a letter can get neither 0 nor the escape
  // value 0xFF. Blank is 1, "0" is 2, "9" is 11 and "A" is 12. Inserting a letter shifts all codes
  // after it.
  int next = 1;
  for (const char* letter : kOrder) {
    const std::string_view s(letter);
    int token = -1;
    if (s == "CH") token = kPairUpper;
    else if (s == "Ch") token = kPairMixed;
    else if (s == "ch") token = kPairLower;
    else {
      const core::Bytes b = core::FromUtf8(core::CodeTable::Kamenicky, s);
      if (b.size() != 1) continue;
      token = static_cast<std::uint8_t>(b[0]);
      // A letter the code page lacks comes back as "?"; it has no place.
      if (b[0] == '?' && s != "?") continue;
    }
    // If two entries give the same stored byte, the first keeps its place and no number is used
    // up.
    if (t.code[static_cast<std::size_t>(token)] >= 0) continue;
    t.code[static_cast<std::size_t>(token)] = next;
    t.decode[static_cast<std::size_t>(next)] = token;
    ++next;
  }
  return t;
}

const NameCodeTable& Table() {
  // Built once, at the first call; the language makes this initialization happen once even with
  // several threads.
  static const NameCodeTable table = BuildTable();
  return table;
}

}  // namespace

void KODUJCES(std::string& name_bytes) {
  const NameCodeTable& t = Table();
  std::string out;
  out.reserve(name_bytes.size());
  for (std::size_t i = 0; i < name_bytes.size(); ++i) {
    const char c = name_bytes[i];
    // "cH" is not a pair and becomes two codes, for c and for H.
    if ((c == 'C' || c == 'c') && i + 1 < name_bytes.size() &&
        (name_bytes[i + 1] == 'H' || name_bytes[i + 1] == 'h') &&
        !(c == 'c' && name_bytes[i + 1] == 'H')) {
      const int token = c == 'c' ? kPairLower : (name_bytes[i + 1] == 'H' ? kPairUpper : kPairMixed);
      out.push_back(static_cast<char>(t.code[static_cast<std::size_t>(token)]));
      ++i;
      continue;
    }
    // The cast to unsigned matters: letters above 127 would give a negative index where char is
    // signed.
    const int code = t.code[static_cast<std::uint8_t>(c)];
    if (code >= 0) {
      out.push_back(static_cast<char>(code));
    } else {
      // The escape sorts after all letter codes, and the byte follows unchanged: "a#" becomes 13,
      // 255, 35. A name may therefore grow.
      out.push_back(static_cast<char>(kEscape));
      out.push_back(c);
    }
  }
  name_bytes = std::move(out);
}

}  // namespace pel::kontroly
