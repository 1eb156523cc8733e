#include "kontroly/console/PS_KOD.h"

#include <array>

#include "core/text/S_NUM.h"
#include "core/text/utf8.h"

namespace pel::kontroly {
namespace {

// The 84 characters in the table's order.
constexpr std::array<char32_t, kKodCharCount> kChars = {
    U'á', U'č', U'ď', U'é', U'ě', U'í', U'ň', U'ó', U'ř', U'š', U'ť', U'ů', U'ú', U'ý', U'ž', U'ô', U'ľ',
    U'Á', U'Č', U'Ď', U'Ě', U'É', U'Í', U'Ň', U'Ó', U'Ř', U'Š', U'Ť', U'Ů', U'Ú', U'Ý', U'Ž', U'Ô', U'Ľ',
    U'ü', U'ä', U'ö', U'Ü', U'Ä', U'Ö', U'§',
    U'|', U'-', U'+',
    U'│', U'║', U'┤', U'╡', U'╢', U'╣', U'┐', U'╖', U'╕', U'╗', U'┘', U'╜', U'╛', U'╝', U'├', U'╞', U'╟', U'╠',
    U'─', U'═', U'┴', U'╧', U'╨', U'╩', U'┬', U'╤', U'╥', U'╦',
    U'└', U'╙', U'╘', U'╚', U'┌', U'╒', U'╓', U'╔',
    U'┼', U'╫', U'╪', U'╬'};

// Letters of positions 1-34 without their diacritics.
constexpr char kPlain[] = "acdeeinorstuuyzol" "ACDEEINORSTUUYZOL";

// The character as the tables without box drawing hold it (0-based position).
char32_t AsciiBox(int pos, char32_t c) {
  const int p = pos + 1;
  if (p >= 45 && p <= 62) return U'|';
  if (p >= 63 && p <= 72) return U'-';
  if (p >= 73 && p <= 80) return U'|';
  if (p >= 81) return U'+';
  return c;
}

// PC Latin 2 lacks the mixed single/double box characters: the single-line
// character of the same shape stands in for each.
char32_t Latin2Box(char32_t c) {
  switch (c) {
    case U'╡': case U'╢': return U'┤';
    case U'╖': case U'╕': return U'┐';
    case U'╜': case U'╛': return U'┘';
    case U'╞': case U'╟': return U'├';
    case U'╧': case U'╨': return U'┴';
    case U'╤': case U'╥': return U'┬';
    case U'╙': case U'╘': return U'└';
    case U'╒': case U'╓': return U'┌';
    case U'╫': case U'╪': return U'┼';
    default: return c;
  }
}

char ByteIn(core::CodeTable table, char32_t c) {
  // The section sign has no place of its own among the Kamenický letters; the
  // PC code page shows it at 15 hex.
  if (table == core::CodeTable::Kamenicky && c == U'§') return '\x15';
  const Bytes b = core::FromUtf8(table, core::utf8_encode(c));
  return b.empty() ? '?' : b[0];
}

struct KodTable {
  std::array<std::array<char, kKodCharCount>, 5> kod{};  // encodings 1-5
  std::array<char32_t, kKodCharCount> uni{};
};

KodTable Build() {
  KodTable t;
  for (int i = 0; i < kKodCharCount; ++i) {
    const char32_t c = kChars[i];
    t.kod[0][i] = ByteIn(core::CodeTable::PcLatin2, Latin2Box(c));
    t.kod[1][i] = ByteIn(core::CodeTable::Kamenicky, c);
    t.kod[2][i] = i < 34 ? kPlain[i] : t.kod[1][i];
    t.kod[3][i] = ByteIn(core::CodeTable::Windows1250, AsciiBox(i, c));
    t.kod[4][i] = ByteIn(core::CodeTable::Iso8859_2, AsciiBox(i, c));
    t.uni[i] = AsciiBox(i, c);
  }
  return t;
}

const KodTable& Table() {
  static const KodTable table = Build();
  return table;
}

void CheckSource(int from) {
  if (from < 1 || from > 5) throw core::RangeError("encoding out of range 1-5");
}

// 0-based position of the first occurrence, -1 when absent.
int Find(char c, int from) {
  CheckSource(from);
  const auto& row = Table().kod[static_cast<std::size_t>(from - 1)];
  for (int i = 0; i < kKodCharCount; ++i)
    if (row[static_cast<std::size_t>(i)] == c) return i;
  return -1;
}

}  // namespace

char KODCH2CH(char c, int from, int to) {
  const int p = Find(c, from);
  if (p < 0) return c;
  if (to < 1 || to > 5) throw core::RangeError("encoding out of range 1-5");
  return Table().kod[static_cast<std::size_t>(to - 1)][static_cast<std::size_t>(p)];
}

Bytes KODCH2UNICODES(char c, int from) {
  const int p = Find(c, from);
  if (p < 0) return Bytes{c, '\0'};
  const char32_t u = Table().uni[static_cast<std::size_t>(p)];
  return Bytes{static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF)};
}

Bytes KODCH2UNIUTF8S(char c, int from) {
  const int p = Find(c, from);
  if (p < 0) return Bytes(1, c);
  return core::utf8_encode(Table().uni[static_cast<std::size_t>(p)]);
}

}  // namespace pel::kontroly
