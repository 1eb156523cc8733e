#include "core/codepages/code_pages.h"

#include "core/text/utf8.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace pel::core {
namespace {

// ---- the five tables as characters -----------------------------------------
// Bytes below 80 hex are ASCII in every table; these are the upper halves,
// byte 80 hex first. Byte values that a code page leaves unassigned stand for
// the control character of the same number, so every byte survives a trip
// through UTF-8 unchanged.
using UpperHalf = std::array<char16_t, 128>;

// A page that shares most of its upper half with another: its own
// characters from byte 80 hex + `from` on, the rest the other page's.
template <std::size_t N>
constexpr UpperHalf over_base(const UpperHalf& base, const char16_t (&own)[N], std::size_t from = 0) {
  static_assert(N <= 128);
  UpperHalf out = base;
  for (std::size_t i = 0; i < N; ++i) out[from + i] = own[i];
  return out;
}

// The C1 controls in 80-9F, each byte standing for the control of its number.
constexpr UpperHalf with_c1_controls(UpperHalf half) {
  for (std::size_t i = 0; i < 0x20; ++i) half[i] = static_cast<char16_t>(0x80 + i);
  return half;
}

constexpr UpperHalf kPcLatin2 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7,  // 80
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106,  // 88
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A,  // 90
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E,  // A0
    0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A,  // B0
    0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE,  // D0
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,  // E0
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4,  // E8
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,  // F8
};
// Kamenický: code page 437 with the Czech and Slovak letters in 80-AB and
// the section sign in AD, as the published page has it (╞ in C6, µ in E6):
// its own characters up to AF, page 437's from B0 on.
constexpr char16_t kKamenickyOwn[] = {
    0x010C, 0x00FC, 0x00E9, 0x010F, 0x00E4, 0x010E, 0x0164, 0x010D,  // 80
    0x011B, 0x011A, 0x0139, 0x00CD, 0x013E, 0x013A, 0x00C4, 0x00C1,  // 88
    0x00C9, 0x017E, 0x017D, 0x00F4, 0x00F6, 0x00D3, 0x016F, 0x00DA,  // 90
    0x00FD, 0x00D6, 0x00DC, 0x0160, 0x013D, 0x00DD, 0x0158, 0x0165,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0148, 0x0147, 0x016E, 0x00D4,  // A0
    0x0161, 0x0159, 0x0155, 0x0154, 0x00BC, 0x00A7, 0x00AB, 0x00BB,  // A8
};
// Table 3 as a source: the US PC code page 437.
constexpr UpperHalf kPc437 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};
constexpr UpperHalf kKamenicky = over_base(kPc437, kKamenickyOwn);
constexpr UpperHalf kWindows1250 = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};
// ISO 8859-2 has the C1 controls in 80-9F and its own letters in A0-BF;
// from C0 on it is Windows-1250.
constexpr UpperHalf kIso8859_2 = over_base(with_c1_controls(kWindows1250), {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7,  // A0
    0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B,  // A8
    0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,  // B0
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C,  // B8
}, 0x20);

constexpr std::array<const UpperHalf*, 5> kUpperHalves = {&kPcLatin2, &kKamenicky, &kPc437,
                                                          &kWindows1250, &kIso8859_2};

// ---- byte tables written as hexadecimal text ---------------------------------

constexpr int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Blanks between the digits are allowed; anything else, or a count other
// than N bytes, stops the compilation.
template <std::size_t N>
constexpr std::array<std::uint8_t, N> hex_bytes(std::string_view hex) {
  std::array<std::uint8_t, N> out{};
  std::size_t n = 0;
  int high = -1;
  for (char c : hex) {
    if (c == ' ') continue;
    const int d = hex_digit(c);
    if (d < 0) throw std::logic_error("bad hex digit");
    if (high < 0) {
      high = d;
    } else {
      if (n >= N) throw std::logic_error("too many bytes");
      out[n++] = static_cast<std::uint8_t>(high * 16 + d);
      high = -1;
    }
  }
  if (n != N || high >= 0) throw std::logic_error("wrong byte count");
  return out;
}

// The 89 characters that every table holds in its own code, in one order:
// Czech and Slovak small and capital letters, umlauts, ć Ć, the section
// sign, ": . | · - +" and forty box-drawing pieces.
constexpr std::size_t kAlignedCount = 89;
using Aligned = std::array<std::uint8_t, kAlignedCount>;
constexpr std::array<Aligned, 5> kAligned = {
    hex_bytes<kAlignedCount>(
        "A09FD482D8A1E5A2FDE79C85A3ECA79396B5ACD2B790D6D5E0FCE69BDEE9 "
        "EDA6E2958184949A8E99868FF53A2E7C2E2D2BB3BAB4B4B4B9BFBFBFBBD9 "
        "D9D9BCC3C3C3CCC4CDC1C1C1CAC2C2C2CBC0C0C0C8DADADAC9C5C5C5CE"),
    hex_bytes<kAlignedCount>(
        "A087838288A1A4A2A9A89F96A39891938C8F808589908BA5959E9B86A697 "
        "9D92A79C8184949A8E996343AD3A2E7C2E2D2BB3BAB4B5B6B9BFB7B8BBD9 "
        "BDBEBCC3C6C7CCC4CDC1CFD0CAC2D1D2CBC0D3D4C8DAD5D6C9C5D7D8CE"),
    hex_bytes<kAlignedCount>(
        "6163646565696E6F7273747575797A6F6C4143444545494E4F5253545555 "
        "595A4F4C75616F55414F6343AD3A2E7C2E2D2BB3BAB4B5B6B9BFB7B8BBD9 "
        "BDBEBCC3C6C7CCC4CDC1CFD0CAC2D1D2CBC0D3D4C8DAD5D6C9C5D7D8CE"),
    hex_bytes<kAlignedCount>(
        "E1E8EFE9ECEDF2F3F89A9DF9FAFD9EF4BEC1C8CFCCC9CDD2D3D88A8DD9DA "
        "DD8ED4BCFCE4F6DCC4D6E6C6A73A2E7CB72D2B7C7C7C7C7C7CB7B7B7B7B7 "
        "B7B7B77C7C7C7C2D2D2D2D2D2D2D2D2D2DB7B7B7B7B7B7B7B72B2B2B2B"),
    hex_bytes<kAlignedCount>(
        "E1E8EFE9ECEDF2F3F8B9BBF9FAFDBEF4B5C1C8CFCCC9CDD2D3D8A9ABD9DA "
        "DDAED4A5FCE4F6DCC4D6E6C6A73A2E7CB72D2B7C7C7C7C7C7CB7B7B7B7B7 "
        "B7B7B77C7C7C7C2D2D2D2D2D2D2D2D2D2DB7B7B7B7B7B7B7B72B2B2B2B"),
};

// For each table and byte: the first aligned place holding it, or -1.
constexpr std::array<std::array<std::int8_t, 256>, 5> make_aligned_index() {
  std::array<std::array<std::int8_t, 256>, 5> index{};
  for (auto& t : index) t.fill(-1);
  for (std::size_t t = 0; t < 5; ++t)
    for (std::size_t k = kAlignedCount; k-- > 0;) index[t][kAligned[t][k]] = static_cast<std::int8_t>(k);
  return index;
}
constexpr auto kAlignedIndex = make_aligned_index();

// The direct tables of the six pairs with Windows-1250, indexed by the
// source byte minus 80 hex.
using Direct = std::array<std::uint8_t, 128>;

constexpr Direct kDirect1250To852 = hex_bytes<128>(
    "45202C2022202B23202FE63C979BA68D2060EF22222A2D2D2020E73E989CA7AB"
    "20F3F49DCFA47CF5F963B8AEBF2D52AFF820F788EF7520FAF7A5ADAF952296BE"
    "E8B5B6C68E918F80AC90A8D3B7D6D7D2D1E3D5E0E28A999EFCDEE9EB9AEDDDE1"
    "EAA083C7849286879F82A989D8A18CD4D0E4E5A2938B94F6FD85A3FB81ECEEFA");
constexpr Direct kDirect852To1250 = hex_bytes<128>(
    "C7FCE9E2E4F9E6E7B3EBD5F5EE8FC4C6C9C5E5F4F6BCBE8C9CD6DC8D9DA3D7E8"
    "E1EDF3FAA5B98E9ECAEA209FC8BAABBB2020207C7CC1C2CCAA7C7CB7B7AFBFB7"
    "B72D2D7C2D2BC3E3B7B72D2D7C2D2BA4F0D0CFCBEFD2CDCEECB7B79595DED995"
    "D3DFD4D1F1F28A9AC0DAE0DBFDDDFEB4A894B2A1A2A7F7B8A8A8B7FBD8F89520");
constexpr Direct kDirect1250ToAscii = hex_bytes<128>(
    "45202C2022202B23202F533C53545A5A2060272222A82D2D2020733E73747A7A"
    "2020204C20417C15226353AEBF2D525AF8F12C6C277520FA2C6173AF4C226C7A"
    "52414141414C43434345454545494944444E4E4F4F4F4F7852555555555954E1"
    "72616161616C63636365656565696964646E6E6F6F6F6FF672757575757974FA");
constexpr Direct kDirectAsciiTo1250 = hex_bytes<128>(
    "C7FCE9E2E46161E765EB6569EEEDC441C96545F4F6F375FA79D6DC6320592066"
    "E1EDF3FA6E4E616F2020AC202020ABBB2020207C7C7C7CB7B77C7CB7B7B7B7B7"
    "B72D2D7C2D2B7C7CB7B72D2D7C2D2B2D2D2D2DB7B7B7B72B2BB7B79595959595"
    "6162475053736D7458594F646F66652020B120202020F720B095B72020209520");

constexpr Direct make_1250_to_iso() {
  const auto low = hex_bytes<64>(
      "45202C2022202B23202FA93CA6ABAEAC20602722222A2D2D2020B93EB6BBBEBC"
      "20B7A2A3A4A17CA7A863AA3C2DAD52AF2020B2B3B4752020B8B1BA3EA5BDB5BF");
  Direct d{};
  for (std::size_t i = 0; i < 64; ++i) d[i] = low[i];
  for (std::size_t i = 64; i < 128; ++i) d[i] = static_cast<std::uint8_t>(0x80 + i);
  return d;
}
constexpr Direct kDirect1250ToIso = make_1250_to_iso();

constexpr Direct make_iso_to_1250() {
  // A1-BF; B0 is among them and also becomes a space.
  const auto mid = hex_bytes<31>("A5A2A3A4BC8CA7A88AAA8D8FAD8EAF20B9B2B3B4BE9CA1B89ABA9D9FBD9EBF");
  Direct d{};
  for (std::size_t i = 0; i <= 0x20; ++i) d[i] = 0x20;
  for (std::size_t i = 0; i < 31; ++i) d[0x21 + i] = mid[i];
  for (std::size_t i = 0x40; i < 128; ++i) d[i] = static_cast<std::uint8_t>(0x80 + i);
  return d;
}
constexpr Direct kDirectIsoTo1250 = make_iso_to_1250();

// Character -> byte of one table. Characters up to 2FF hex (the Latin
// letters) by direct index, the rest (punctuation, box pieces, Greek) by a
// binary search over a sorted list. 0 means "not in the table": no byte of
// the upper half stands for an ASCII character.
constexpr char32_t kDirectLimit = 0x300;
struct Reverse {
  std::array<std::uint8_t, kDirectLimit> direct{};
  std::array<std::pair<char16_t, std::uint8_t>, 128> sorted{};
  std::size_t sorted_count = 0;

  constexpr std::uint8_t find(char32_t c) const {
    if (c < kDirectLimit) return direct[c];
    std::size_t lo = 0, hi = sorted_count;
    while (lo < hi) {
      const std::size_t mid = (lo + hi) / 2;
      if (sorted[mid].first < c) lo = mid + 1; else hi = mid;
    }
    return lo < sorted_count && sorted[lo].first == c ? sorted[lo].second : 0;
  }
};

constexpr Reverse make_reverse(const UpperHalf& upper) {
  Reverse r{};
  for (std::size_t i = 0; i < 128; ++i) {
    const char16_t c = upper[i];
    const auto b = static_cast<std::uint8_t>(0x80 + i);
    if (c < kDirectLimit) {
      if (r.direct[c] == 0) r.direct[c] = b;
    } else {
      r.sorted[r.sorted_count++] = {c, b};
    }
  }
  std::sort(r.sorted.begin(), r.sorted.begin() + static_cast<std::ptrdiff_t>(r.sorted_count));
  return r;
}
constexpr std::array<Reverse, 5> kReverse = {make_reverse(kPcLatin2), make_reverse(kKamenicky),
                                             make_reverse(kPc437), make_reverse(kWindows1250),
                                             make_reverse(kIso8859_2)};

// Kamenický and Windows-1250 hold many characters outside the aligned set
// (Ĺ ĺ Ŕ ŕ, ° ± ÷ « » ·, the no-break space); their tables go by the
// characters themselves. A character the target lacks takes the aligned
// place (the box pieces). Beyond that, Windows-1250 text going to
// Kamenický takes the letter without its diacritics or the plain sign that
// table 3 has ("-" for a dash, '"' for „“, "E" for €), and "?" last; a
// Kamenický byte whose character Windows-1250 lacks (Greek, the maths
// signs) stays as it is, since fields written in Windows-1250 and read as
// Kamenický come back through here unchanged.
constexpr Direct make_by_characters(std::size_t source, std::size_t target) {
  Direct d{};
  for (std::size_t i = 0; i < 128; ++i) {
    const auto b = static_cast<std::uint8_t>(0x80 + i);
    const char16_t c = (*kUpperHalves[source])[i];
    std::uint8_t out = kReverse[target].find(c);
    if (out == 0 && kAlignedIndex[source][b] >= 0)
      out = kAligned[target][static_cast<std::size_t>(kAlignedIndex[source][b])];
    if (out == 0 && target == 3) out = b;
    if (out == 0) {
      const std::uint8_t b1250 = kReverse[3].find(c);
      const std::uint8_t folded = b1250 != 0 ? kDirect1250ToAscii[b1250 - 0x80] : 0;
      out = folded != 0 && folded < 0x80 ? folded : '?';
    }
    d[i] = out;
  }
  return d;
}

// A table of a pair of code pages made by hand, mended by the characters:
// every byte whose character the target holds lands on it (1250's Ż on
// 852's Ż, not on »), the rest keep the hand table's plain forms.
constexpr Direct over_characters(const Direct& hand, std::size_t source, std::size_t target) {
  Direct d = hand;
  for (std::size_t i = 0; i < 128; ++i)
    if (const std::uint8_t out = kReverse[target].find((*kUpperHalves[source])[i]); out != 0) d[i] = out;
  return d;
}

// The direct table of a pair, or nullptr when the pair goes through the
// aligned tables.
const Direct* direct_table(int source, int target) {
  static constexpr Direct kDirectKamenickyTo1250 = make_by_characters(1, 3);
  static constexpr Direct kDirect1250ToKamenicky = make_by_characters(3, 1);
  // The two DOS pages share most of their letters at other places: the
  // aligned set lacks Ĺ ĺ Ŕ ŕ, so they go by characters as well.
  static constexpr Direct kDirect852ToKamenicky = make_by_characters(0, 1);
  static constexpr Direct kDirectKamenickyTo852 = make_by_characters(1, 0);
  // ISO 8859-2 holds the DOS pages' letters at places of its own, and the
  // aligned set has none of it: a byte left as it was would be another
  // character there.
  static constexpr Direct kDirect852ToIso = make_by_characters(0, 4);
  static constexpr Direct kDirectIsoTo852 = make_by_characters(4, 0);
  static constexpr Direct kDirectKamenickyToIso = make_by_characters(1, 4);
  static constexpr Direct kDirectIsoToKamenicky = make_by_characters(4, 1);
  static constexpr Direct kMended852To1250 = over_characters(kDirect852To1250, 0, 3);
  static constexpr Direct kMended1250To852 = over_characters(kDirect1250To852, 3, 0);
  static constexpr Direct kMended1250ToIso = over_characters(kDirect1250ToIso, 3, 4);
  static constexpr Direct kMendedIsoTo1250 = over_characters(kDirectIsoTo1250, 4, 3);
  if (source == 2 && target == 4) return &kDirectKamenickyTo1250;
  if (source == 4 && target == 2) return &kDirect1250ToKamenicky;
  if (source == 1 && target == 2) return &kDirect852ToKamenicky;
  if (source == 2 && target == 1) return &kDirectKamenickyTo852;
  if (source == 1 && target == 4) return &kMended852To1250;
  if (source == 4 && target == 1) return &kMended1250To852;
  if (source == 3 && target == 4) return &kDirectAsciiTo1250;
  if (source == 4 && target == 3) return &kDirect1250ToAscii;
  if (source == 4 && target == 5) return &kMended1250ToIso;
  if (source == 5 && target == 4) return &kMendedIsoTo1250;
  if (source == 1 && target == 5) return &kDirect852ToIso;
  if (source == 5 && target == 1) return &kDirectIsoTo852;
  if (source == 2 && target == 5) return &kDirectKamenickyToIso;
  if (source == 5 && target == 2) return &kDirectIsoToKamenicky;
  return nullptr;
}

// ---- UTF-8 forms of every byte, and the way back -----------------------------

struct Utf8Form {
  std::array<char, 3> bytes{};
  std::uint8_t length = 0;
};
using Utf8Forms = std::array<Utf8Form, 256>;

constexpr Utf8Forms make_utf8_forms(const UpperHalf& upper) {
  Utf8Forms forms{};
  for (std::size_t b = 0; b < 256; ++b) {
    const char32_t c = b < 0x80 ? static_cast<char32_t>(b) : upper[b - 0x80];
    Utf8Form& f = forms[b];
    if (c < 0x80) {
      f.bytes[0] = static_cast<char>(c);
      f.length = 1;
    } else if (c < 0x800) {
      f.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
      f.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
      f.length = 2;
    } else {
      f.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
      f.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      f.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
      f.length = 3;
    }
  }
  return forms;
}
constexpr std::array<Utf8Forms, 5> kUtf8Forms = {
    make_utf8_forms(kPcLatin2), make_utf8_forms(kKamenicky), make_utf8_forms(kPc437),
    make_utf8_forms(kWindows1250), make_utf8_forms(kIso8859_2)};


[[noreturn, gnu::noinline]] void refuse_table(int table) {
  throw std::invalid_argument("code table number outside 1-5: " + std::to_string(table));
}

// Checked inline: every text converted passes here.
inline int checked_table(int table) {
  if (table < 1 || table > 5) [[unlikely]]
    refuse_table(table);
  return table;
}

// The byte for a character in a table that does not hold it: what the
// conversion from Windows-1250 gives, else "?".
std::uint8_t replacement(int table, char32_t c) {
  const std::uint8_t b1250 = kReverse[3].find(c);
  if (b1250 != 0) {
    if (const Direct* d = direct_table(4, table)) return (*d)[b1250 - 0x80];
    const int k = kAlignedIndex[3][b1250];
    if (k >= 0) return kAligned[static_cast<std::size_t>(table - 1)][static_cast<std::size_t>(k)];
    // The plain letter or sign table 3 has for it (Kamenický has no direct
    // table from Windows-1250).
    const std::uint8_t folded = kDirect1250ToAscii[b1250 - 0x80];
    if (folded < 0x80) return folded;
  }
  return '?';
}

}  // namespace

bool IsCodeTableNumber(int number) { return number >= 1 && number <= 5; }

Bytes ConvertTextByAlignedTables(std::string_view bytes, int source, int target) {
  Bytes out(bytes);
  if (!IsCodeTableNumber(source) || !IsCodeTableNumber(target) || source == target) return out;
  const auto& index = kAlignedIndex[static_cast<std::size_t>(source - 1)];
  const auto& to = kAligned[static_cast<std::size_t>(target - 1)];
  for (char& ch : out) {
    const auto b = static_cast<std::uint8_t>(ch);
    if (b < 0x80) continue;
    const int k = index[b];
    if (k >= 0) ch = static_cast<char>(to[static_cast<std::size_t>(k)]);
  }
  return out;
}

Bytes ConvertCodePage(std::string_view bytes, int source, int target) {
  if (!IsCodeTableNumber(source) || source == target) return Bytes(bytes);
  if (const Direct* d = direct_table(source, target)) {
    Bytes out(bytes);
    for (char& ch : out) {
      const auto b = static_cast<std::uint8_t>(ch);
      if (b >= 0x80) ch = static_cast<char>((*d)[b - 0x80]);
    }
    return out;
  }
  return ConvertTextByAlignedTables(bytes, source, target);
}

Bytes ConvertCodePage(std::string_view bytes, CodeTable source, CodeTable target) {
  return ConvertCodePage(bytes, static_cast<int>(source), static_cast<int>(target));
}

std::string ListDisallowedPasswordChars(std::string_view password) {
  // The Windows-1250 bytes that Latin-1 has at the same place, and the em dash.
  static constexpr std::array<std::uint8_t, 45> kAllowedHigh = {
      0xA4, 0xA6, 0xA7, 0xA8, 0xA9, 0xAB, 0xAC, 0xAE, 0x97, 0xB0, 0xB1, 0xB4, 0xB5, 0xB6, 0xB7,
      0xB8, 0xBB, 0xC1, 0xC2, 0xC4, 0xC9, 0xCB, 0xCD, 0xCE, 0xD3, 0xD4, 0xD6, 0xD7, 0xDA, 0xDC,
      0xDF, 0xE1, 0xE2, 0xE4, 0xE9, 0xEB, 0xED, 0xEE, 0xF3, 0xF4, 0xF6, 0xF7, 0xFA, 0xFC, 0xFD};
  std::string out;
  std::size_t i = 0;
  while (i < password.size()) {
    const std::size_t start = i;
    const char32_t c = utf8_next(password, i);
    bool allowed = false;
    if (c >= 0x21 && c <= 0x7E) {
      allowed = c != U'\'';
    } else if (c >= 0x80) {
      const std::uint8_t b = kReverse[3].find(c);
      allowed = b != 0 && std::find(kAllowedHigh.begin(), kAllowedHigh.end(), b) != kAllowedHigh.end();
    }
    if (!allowed) out.append(password.substr(start, i - start));
  }
  return out;
}

std::string ToUtf8(int table, std::string_view bytes) {
  const Utf8Forms& forms = kUtf8Forms[static_cast<std::size_t>(checked_table(table) - 1)];
  // Plain ASCII, most of a data file's texts, is its own form in every
  // table: copied whole.
  unsigned char high = 0;
  for (char ch : bytes) high |= static_cast<unsigned char>(ch);
  if (high < 0x80) return std::string(bytes);
  std::size_t length = 0;
  for (char ch : bytes) length += forms[static_cast<std::uint8_t>(ch)].length;
  std::string out(length, '\0');
  char* p = out.data();
  for (char ch : bytes) {
    const Utf8Form& f = forms[static_cast<std::uint8_t>(ch)];
    *p++ = f.bytes[0];
    if (f.length > 1) *p++ = f.bytes[1];
    if (f.length > 2) *p++ = f.bytes[2];
  }
  return out;
}

bool IsUtf8FormOf(CodeTable table, std::string_view bytes, std::string_view utf8) {
  const Utf8Forms& forms = kUtf8Forms[static_cast<std::size_t>(checked_table(static_cast<int>(table)) - 1)];
  std::size_t at = 0;
  for (char ch : bytes) {
    const Utf8Form& f = forms[static_cast<std::uint8_t>(ch)];
    if (utf8.size() - at < f.length) return false;
    for (std::size_t k = 0; k < f.length; ++k)
      if (utf8[at + k] != f.bytes[k]) return false;
    at += f.length;
  }
  return at == utf8.size();
}

std::string ToUtf8(CodeTable table, std::string_view bytes) {
  return ToUtf8(static_cast<int>(table), bytes);
}

Bytes FromUtf8(int table, std::string_view text) {
  const Reverse& reverse = kReverse[static_cast<std::size_t>(checked_table(table) - 1)];
  const bool folding = table == static_cast<int>(CodeTable::Ascii);
  Bytes out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
      // A run of ASCII is its own form in every table: taken in one step.
      std::size_t end = i + 1;
      while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
      out.append(text.data() + i, end - i);
      i = end;
      continue;
    }
    // A damaged sequence comes back as a code no table holds, so "?".
    const char32_t ch = utf8_next(text, i);
    // Table 3 writes letters without diacritics; PC-437 codes only for the
    // few signs the folding keeps and what Windows-1250 lacks.
    std::uint8_t b = folding ? 0 : reverse.find(ch);
    if (b == 0) b = replacement(table, ch);
    if (folding && b == '?') {
      const std::uint8_t pc = reverse.find(ch);
      if (pc != 0) b = pc;
    }
    out.push_back(static_cast<char>(b));
  }
  return out;
}

Bytes FromUtf8(CodeTable table, std::string_view text) {
  return FromUtf8(static_cast<int>(table), text);
}

std::string FirstCharacterOutsideTable(CodeTable table, std::string_view text) {
  const Utf8Forms& forms = kUtf8Forms[static_cast<std::size_t>(checked_table(static_cast<int>(table)) - 1)];
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t from = i;
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    (void)utf8_next(text, i);
    const std::string_view letter = text.substr(from, i - from);
    const Bytes stored = FromUtf8(table, letter);
    const Utf8Form& back = forms[static_cast<std::uint8_t>(stored[0])];
    if (stored.size() != 1 || std::string_view(back.bytes.data(), back.length) != letter) return std::string(letter);
  }
  return {};
}

std::string Windows1250Refusal(std::string_view text) {
  const std::string letter = FirstCharacterOutsideTable(CodeTable::Windows1250, text);
  if (letter.empty()) return {};
  return "nelze uložit znak „" + letter + "“ (kódování Windows-1250 ho nemá)";
}

}  // namespace pel::core
