#include "master/kmen/KmenConvert.h"

#include <algorithm>
#include <array>
#include <bit>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "core/dates/S_RETIREMENT.h"
#include "core/text/utf8.h"
#include "master/kmen/MasterParams.h"
#include "base/files/CompanyPeriod.h"
#include "core/statutory/statutory_values.h"
#include "platform/dialogs/dialog_host.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define PEL_KMEN_WIDE_ZEROS 1
#endif

namespace pel::master {

namespace {

using core::CodeTable;

// Whether n bytes are all zero. A compare against a block of zeros reads
// the zeros as well as the bytes; the bytes alone are read here, their
// words ORed together a stretch at a time. Every load reads each
// employee's 15 KB of the companion's reserve so.
bool all_zero_narrow(const std::uint8_t* p, std::size_t n) {
  std::size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    std::uint64_t w[8];
    std::memcpy(w, p + i, 64);
    if ((w[0] | w[1] | w[2] | w[3] | w[4] | w[5] | w[6] | w[7]) != 0) return false;
  }
  std::uint8_t rest = 0;
  for (; i < n; ++i) rest |= p[i];
  return rest == 0;
}
#if defined(PEL_KMEN_WIDE_ZEROS)
[[gnu::target("avx2")]] inline __m256i load32(const std::uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
// The 256 bytes at q ORed together.
[[gnu::target("avx2")]] inline __m256i or256(const std::uint8_t* q) {
  return _mm256_or_si256(_mm256_or_si256(_mm256_or_si256(load32(q), load32(q + 32)),
                                         _mm256_or_si256(load32(q + 64), load32(q + 96))),
                         _mm256_or_si256(_mm256_or_si256(load32(q + 128), load32(q + 160)),
                                         _mm256_or_si256(load32(q + 192), load32(q + 224))));
}
[[gnu::target("avx2")]] bool all_zero_wide(const std::uint8_t* p, std::size_t n) {
  if (n < 32) return all_zero_narrow(p, n);
  // 512 bytes a step: the ORs take their bytes straight from memory, and
  // the step's test and count are paid once for sixteen of them.
  std::size_t i = 0;
  for (; i + 512 <= n; i += 512) {
    const __m256i x = _mm256_or_si256(or256(p + i), or256(p + i + 256));
    if (!_mm256_testz_si256(x, x)) return false;
  }
  for (; i + 32 <= n; i += 32) {
    const __m256i x = load32(p + i);
    if (!_mm256_testz_si256(x, x)) return false;
  }
  // The last bytes as the last 32, some of them looked at twice.
  if (i == n) return true;
  const __m256i x = load32(p + n - 32);
  return _mm256_testz_si256(x, x) != 0;
}
#endif
// The processor's wide steps, asked once when the program starts (a read
// before that takes the narrow ones, which give the same bytes); a flag
// rather than a function's static, which each read would ask whether it is
// made yet.
#if defined(PEL_KMEN_WIDE_ZEROS)
const bool kWideSteps = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif
inline bool wide_steps() {
#if defined(PEL_KMEN_WIDE_ZEROS)
  return kWideSteps;
#else
  return false;
#endif
}
inline bool all_zero(const std::uint8_t* p, std::size_t n) {
#if defined(PEL_KMEN_WIDE_ZEROS)
  if (wide_steps()) return all_zero_wide(p, n);
#endif
  return all_zero_narrow(p, n);
}

// Where the n bytes at p are those of `image`, zeroes them (true); else
// leaves them as they were (false). The wide steps compare and zero in one
// pass: bytes zeroed before a stretch that differs were those of the image,
// and are given back from it.
bool clear_where_same_narrow(std::uint8_t* p, const std::uint8_t* image, std::size_t n) {
  if (std::memcmp(p, image, n) != 0) return false;
  std::memset(p, 0, n);
  return true;
}
#if defined(PEL_KMEN_WIDE_ZEROS)
[[gnu::target("avx2")]] inline void store32(std::uint8_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}
[[gnu::target("avx2")]] inline __m256i differs32(const std::uint8_t* p, const std::uint8_t* image) {
  return _mm256_xor_si256(load32(p), load32(image));
}
[[gnu::target("avx2")]] bool clear_where_same_wide(std::uint8_t* p, const std::uint8_t* image, std::size_t n) {
  if (n < 32) return clear_where_same_narrow(p, image, n);
  // The last 32 bytes first: the last stretch below is shorter, and what
  // the pass has zeroed before it is not looked at again.
  const __m256i last = differs32(p + n - 32, image + n - 32);
  if (!_mm256_testz_si256(last, last)) return false;
  // A stretch that is the image's leaves differences of zeros, and they
  // are what is stored: stores of a constant zero the compiler would make
  // a string instruction of, slow to start for each stretch.
  std::size_t i = 0;
  for (; i + 128 <= n; i += 128) {
    const __m256i a = differs32(p + i, image + i), b = differs32(p + i + 32, image + i + 32);
    const __m256i c = differs32(p + i + 64, image + i + 64), d = differs32(p + i + 96, image + i + 96);
    const __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d));
    if (!_mm256_testz_si256(any, any)) {
      std::memcpy(p, image, i);
      return false;
    }
    store32(p + i, a);
    store32(p + i + 32, b);
    store32(p + i + 64, c);
    store32(p + i + 96, d);
  }
  for (; i + 32 <= n; i += 32) {
    const __m256i d = differs32(p + i, image + i);
    if (!_mm256_testz_si256(d, d)) {
      std::memcpy(p, image, i);
      return false;
    }
    store32(p + i, d);
  }
  if (i < n) store32(p + n - 32, last);  // the last 32 again, looked at first
  return true;
}
// clear_where_same() of `rows` stretches of n bytes (n from 32 on),
// `stride` bytes apart, each against the same image, a stretch of zeros
// taken as cleared: the bits (1 << r) of the stretches that are neither,
// left as they were. The texts of the twelve child rows of every employee
// compared in one call rather than in one each.
[[gnu::target("avx2")]] std::uint32_t clear_rows_where_same_wide(std::uint8_t* p, std::size_t stride, int rows,
                                                                 const std::uint8_t* image, std::size_t n) {
  std::uint32_t left = 0;
  for (int r = 0; r < rows; ++r, p += stride) {
    __m256i differs = differs32(p + n - 32, image + n - 32);
    for (std::size_t i = 0; i + 32 <= n; i += 32) differs = _mm256_or_si256(differs, differs32(p + i, image + i));
    if (_mm256_testz_si256(differs, differs)) {
      // The differences are zeros: stored, not a constant zero the compiler
      // would make a string instruction of.
      for (std::size_t i = 0; i + 32 <= n; i += 32) store32(p + i, differs);
      store32(p + n - 32, differs);
      continue;
    }
    __m256i any = load32(p + n - 32);
    for (std::size_t i = 0; i + 32 <= n; i += 32) any = _mm256_or_si256(any, load32(p + i));
    if (!_mm256_testz_si256(any, any)) left |= 1u << r;
  }
  return left;
}
#endif
inline bool clear_where_same(std::uint8_t* p, const std::uint8_t* image, std::size_t n) {
#if defined(PEL_KMEN_WIDE_ZEROS)
  if (wide_steps()) return clear_where_same_wide(p, image, n);
#endif
  return clear_where_same_narrow(p, image, n);
}

bool is_space(char c) { return c == ' '; }

std::string strip_right(std::string s) {
  while (!s.empty() && is_space(s.back())) s.pop_back();
  return s;
}
// Most stored texts of a record are blank padding, a few thousand bytes of
// it per employee: compared eight bytes at a time.
bool blank(std::string_view s) {
  constexpr std::uint64_t kEightSpaces = 0x2020202020202020ull;
  const char* p = s.data();
  std::size_t n = s.size();
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if (w != kEightSpaces) return false;
  }
  for (; n > 0; ++p, --n) {
    if (*p != ' ') return false;
  }
  return true;
}
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
// The sets are a few letters: compared in line rather than searched by the
// library, for the dozens of codes of every employee.
bool in_set(char c, std::string_view set) {
  for (const char x : set)
    if (x == c) return true;
  return false;
}

std::string pad(std::string s, std::size_t width) {
  s.resize(width, ' ');  // cuts a longer text, pads a shorter one
  return s;
}

enum class Strip { Right, Both };

// The byte maps of a stored text's way in: unscrambling (whose alphabet
// turns with the byte's place in the text, four places round) and, for a
// Kamenický field, the code page after it, as one lookup per byte. Built
// once through the scrambler and the code pages themselves, so they cannot
// drift from them; the plain maps serve while scrambling is switched off.
struct TextMaps {
  using Map = std::array<std::uint8_t, 256>;
  std::array<Map, 4> scrambled[2];  // [kam][place % 4]
  std::array<Map, 4> plain[2];

  TextMaps() {
    std::string all(256, '\0');
    for (std::size_t b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
    const std::string kam = core::ConvertCodePage(all, CodeTable::Kamenicky, CodeTable::Windows1250);
    for (std::size_t place = 0; place < 4; ++place) {
      // The place's alphabet back to the plain one.
      const int alphabet = static_cast<int>(place % 4) + 1;
      for (std::size_t b = 0; b < 256; ++b) {
        const auto u = static_cast<std::uint8_t>(
            core::JxrKodCh2Ch(static_cast<char>(b), static_cast<int>(place) + 1, alphabet, 0));
        scrambled[0][place][b] = u;
        scrambled[1][place][b] = static_cast<std::uint8_t>(kam[u]);
        plain[0][place][b] = static_cast<std::uint8_t>(b);
        plain[1][place][b] = static_cast<std::uint8_t>(kam[b]);
      }
    }
  }
};

const TextMaps& text_maps() {
  static const TextMaps maps;
  return maps;
}

// The byte maps by place that a stored text is read through, as scrambling
// stands now.
const std::array<TextMaps::Map, 4>& stored_text_map(bool kam) {
  const TextMaps& maps = text_maps();
  return (core::StoredTextScrambling() ? maps.scrambled : maps.plain)[kam ? 1 : 0];
}

// The child rebates' monthly flags, byte to byte: a month's flag is one of
// "-123N" (in either case), a month still to come may also be 'X'; any
// other byte reads as '-' for a month gone by and as 'X' for one to come.
// Without a month to tell them apart a flag is only put in upper case.
struct FlagMaps {
  using Map = std::array<std::uint8_t, 256>;
  Map upper, past, future;

  FlagMaps() {
    for (std::size_t b = 0; b < 256; ++b) {
      const char c = ::pel::master::upper(static_cast<char>(b));
      const bool flag = c == '-' || c == '1' || c == '2' || c == '3' || c == 'N';
      upper[b] = static_cast<std::uint8_t>(c);
      past[b] = static_cast<std::uint8_t>(flag ? c : '-');
      future[b] = static_cast<std::uint8_t>(flag || c == 'X' ? c : 'X');
    }
  }
};

const FlagMaps& flag_maps_of() {
  static const FlagMaps maps;
  return maps;
}

// As many blanks as a stored text can hold (its length is a byte).
constexpr std::array<std::uint8_t, 255> kBlankText = [] {
  std::array<std::uint8_t, 255> b{};
  b.fill(' ');
  return b;
}();

// Stored -> working: unscrambled, stripped, from Kamenický when kam is set;
// in place. A blank unscrambles to a blank and no other byte does, so the
// blanks are stripped first and only the text between them is mapped, at
// the places it had in the stored text.
void text_from_file(FieldBytes m, const Field& f, bool kam, Strip strip = Strip::Right, int index = 0) {
  std::uint8_t* p = m.at(f, index, f.elem);
  const std::size_t capacity = f.capacity();
  std::uint8_t* const text = p + 1;
  std::size_t end = std::min<std::size_t>(p[0], capacity);
  // Most stored texts are blank padding, some two hundred of them a record:
  // compared whole against blanks (the library's compare takes them a
  // vector at a time), and only a text that is not stripped byte by byte.
  if (std::memcmp(text, kBlankText.data(), end) == 0) {
    std::memset(p, 0, f.elem);
    return;
  }
  while (text[end - 1] == ' ') --end;
  std::size_t start = 0;
  if (strip == Strip::Both) {
    while (text[start] == ' ') ++start;
  }
  const auto& map = stored_text_map(kam);
  const std::size_t length = end - start;
  // Forward: each byte is read at or after the place it is written to.
  for (std::size_t i = start; i < end; ++i) text[i - start] = map[i % 4][text[i]];
  p[0] = static_cast<std::uint8_t>(length);
  std::memset(text + length, 0, capacity - length);
}

// Text fields lying one after the other in a row: stored blank, as the
// whole-file save writes the texts of a row nobody filled in (the fifty
// deduction rows and the twelve child rows of nearly every employee), or of
// no length, they read as one run of bytes, compared and cleared in one go
// instead of field by field; any other bytes go through text_from_file()
// field by field, which gives such a text the same zeros.
class BlankTexts {
 public:
  BlankTexts(std::initializer_list<const Field*> fields) : BlankTexts(std::span<const Field* const>(fields)) {}
  explicit BlankTexts(std::span<const Field* const> fields) : first_(*fields.front()) {
    for (const Field* f : fields) {
      if (f->type != FieldType::Text || f->offset != first_.offset + stored_.size())
        throw core::RangeError("Textové položky neleží za sebou: " + std::string(f->name));
      stored_.push_back(static_cast<std::uint8_t>(f->capacity()));
      stored_.insert(stored_.end(), f->capacity(), static_cast<std::uint8_t>(' '));
    }
    if (stored_.size() > kZeros.size()) throw core::RangeError("Textové položky řádku jsou delší než 256 bajtů");
  }
  // True when the texts of the row held their stored blanks: they then hold
  // zeros, as their conversion leaves a blank text.
  bool Clear(FieldBytes m, const Field& rows, int row) const {
    return ClearAt(m.at(Member(rows, row, first_), 0, stored_.size()));
  }
  // The same for texts of the record itself, not of a row.
  bool Clear(FieldBytes m) const { return ClearAt(m.at(first_, 0, stored_.size())); }
  // Clear() of every row of `rows` (at most 32 of them): the bits
  // (1 << (row - rows.first)) of the rows it leaves as they were.
  std::uint32_t ClearRows(FieldBytes m, const Field& rows) const {
#if defined(PEL_KMEN_WIDE_ZEROS)
    if (wide_steps() && stored_.size() >= 32 && rows.count <= 32) {
      const std::size_t span = static_cast<std::size_t>(rows.count - 1) * rows.elem + stored_.size();
      return clear_rows_where_same_wide(m.at(Member(rows, rows.first, first_), 0, span), rows.elem, rows.count,
                                        stored_.data(), stored_.size());
    }
#endif
    std::uint32_t left = 0;
    for (int row = rows.first; row <= rows.last(); ++row)
      if (!Clear(m, rows, row)) left |= 1u << (row - rows.first);
    return left;
  }

  // True when every text of the row is blank (of no length, or of blanks
  // up to its length): they then hold their stored blanks, as
  // text_to_file() writes a blank text, in one copy for the row.
  bool Fill(FieldBytes m, const Field& rows, int row) const {
    std::uint8_t* p = m.at(Member(rows, row, first_), 0, stored_.size());
    for (std::size_t at = 0; at < stored_.size(); at += stored_[at] + 1u) {
      const std::size_t length = std::min<std::size_t>(p[at], stored_[at]);
      if (!blank(std::string_view(reinterpret_cast<const char*>(p + at + 1), length))) return false;
    }
    std::memcpy(p, stored_.data(), stored_.size());
    return true;
  }

  // Where the texts start in their row, and their bytes as stored blank.
  [[nodiscard]] std::size_t Offset() const { return first_.offset; }
  [[nodiscard]] std::span<const std::uint8_t> Stored() const { return stored_; }

 private:
  bool ClearAt(std::uint8_t* p) const {
    if (clear_where_same(p, stored_.data(), stored_.size())) return true;
    // Texts of no length, as a record never saved whole holds them, read
    // as the zeros they are.
    return std::memcmp(p, kZeros.data(), stored_.size()) == 0;
  }
  static constexpr std::array<std::uint8_t, 256> kZeros{};
  Field first_;
  std::vector<std::uint8_t> stored_;
};

// The texts of a child rebate row and of a deduction row.
const BlankTexts& child_texts() {
  static const BlankTexts texts{&sleva_row::RODCIS1, &sleva_row::RODCIS2, &sleva_row::KRESTNI, &sleva_row::PRIJMENI};
  return texts;
}
const BlankTexts& deduction_texts() {
  static const BlankTexts texts{&sr_row::CISDOKL, &sr_row::DOPLNENI, &sr_row::POZNAMKA};
  return texts;
}

// Runs of rows nobody filled in, as the whole-file save writes them: their
// texts stored blank and every other byte zero, which read as rows of
// zeros. Nearly every employee has fifty such deduction rows: compared and
// cleared a run of rows at a time, where row by row each would cost a
// compare and a clearing of its own; a run that differs goes row by row.
class EmptyRows {
 public:
  EmptyRows(const Field& rows, int count, const BlankTexts& texts)
      : rows_(rows), count_(count), stored_(static_cast<std::size_t>(count) * rows.elem, 0) {
    if (texts.Offset() + texts.Stored().size() > rows.elem)
      throw core::RangeError("Textové položky přesahují řádek: " + std::string(rows.name));
    for (int r = 0; r < count; ++r)
      std::copy(texts.Stored().begin(), texts.Stored().end(),
                stored_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(r) * rows.elem + texts.Offset()));
  }
  [[nodiscard]] int Count() const { return count_; }
  // True when the run of rows from `row` on held the image: they now hold
  // zeros.
  bool Clear(FieldBytes m, int row) const {
    return clear_where_same(m.at(rows_, row, stored_.size()), stored_.data(), stored_.size());
  }

 private:
  Field rows_;
  int count_;
  std::vector<std::uint8_t> stored_;
};

// Working -> stored: to Kamenický when kam is set, padded (and cut) to the
// width, scrambled.
void text_to_file(FieldBytes m, const Field& f, bool kam, int index = 0) {
  // Most texts of a record are empty: stored they are their width of
  // blanks, which neither the code page nor the scrambling changes, so they
  // are written without converting anything (a whole-file save converts
  // every text of every employee).
  static const std::string kBlanks(255, ' ');
  if (f.capacity() <= kBlanks.size() && blank(m.text_view(f, index))) {
    m.set_text_bytes(f, std::string_view(kBlanks).substr(0, f.capacity()), index);
    return;
  }
  std::string raw = m.text_bytes(f, index);
  if (kam) raw = core::ConvertCodePage(raw, CodeTable::Windows1250, CodeTable::Kamenicky);
  m.set_text_bytes(f, core::ScrambleStoredText(pad(std::move(raw), f.capacity())), index);
}

struct PersonalText {
  const Field* field;
  bool kam;
};
// The personal texts of the master record, in their order of conversion.
const PersonalText kPersonalTexts[] = {
    {&kmen::RODNEJMENO, true},      {&kmen::MISTONAR, true},        {&kmen::KRESTNI, true},
    {&kmen::PRIJMENI, true},        {&kmen::TITUL, true},           {&kmen::TITULZA, false},
    {&kmen::JMENOIDX, true},        {&kmen::ZKRATKAZAM, true},      {&kmen::POZNAMKA, true},
    {&kmen::POBYTCRULICE, true},    {&kmen::POBYTCRCISLOPOP, true}, {&kmen::POBYTCRCISLOORI, true},
    {&kmen::POBYTCROBEC, true},     {&kmen::POBYTCRPSC, false},     {&kmen::ADRESAULICE, true},
    {&kmen::ADRESACISLO, true},     {&kmen::ADRESACISLOORIENTACNI, true},
    {&kmen::ADRESAOBEC, true},      {&kmen::ADRESAPSC, false},
};
const Field* const kIdentifiers[] = {&kmen::RODNECIS1, &kmen::RODNECIS2, &kmen::CISPROZP1,
                                     &kmen::CISPROZP2, &kmen::DICNEREZIDENT};

// Texts of the record read as runs of those that lie one after the other
// (the addresses' parts, the birth numbers, the names): a run stored blank,
// as the whole-file save writes the texts nobody filled in, or of no
// length, reads as zeros in one compare; any other run field by field. The
// order of the fields does not matter: each text's read touches only its
// own bytes.
class TextRuns {
 public:
  explicit TextRuns(std::span<const PersonalText> texts) {
    std::vector<PersonalText> sorted(texts.begin(), texts.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const PersonalText& a, const PersonalText& b) { return a.field->offset < b.field->offset; });
    for (const PersonalText& t : sorted) {
      if (runs_.empty() || runs_.back().end != t.field->offset) runs_.emplace_back();
      runs_.back().texts.push_back(t);
      runs_.back().end = std::size_t{t.field->offset} + t.field->width;
    }
    for (Run& run : runs_) {
      if (run.texts.size() < 2) continue;
      std::vector<const Field*> fields;
      for (const PersonalText& t : run.texts) fields.push_back(t.field);
      run.blank.emplace(std::span<const Field* const>(fields));
    }
  }
  void Read(FieldBytes m) const {
    for (const Run& run : runs_) {
      if (run.blank && run.blank->Clear(m)) continue;
      for (const PersonalText& t : run.texts) text_from_file(m, *t.field, t.kam);
    }
  }

 private:
  struct Run {
    std::vector<PersonalText> texts;
    std::size_t end = 0;
    std::optional<BlankTexts> blank;
  };
  std::vector<Run> runs_;
};

const TextRuns& personal_text_runs() {
  static const TextRuns runs(kPersonalTexts);
  return runs;
}
const TextRuns& identifier_runs() {
  static const TextRuns runs = [] {
    std::vector<PersonalText> texts;
    for (const Field* f : kIdentifiers) texts.push_back({f, false});
    return TextRuns(texts);
  }();
  return runs;
}

constexpr std::string_view kEducationCodes = "ABCDEHJKLMNPRTVZ";

void repair_education(FieldBytes m, const Field& f) {
  const char c = upper(m.ch(f));
  m.set_ch(f, in_set(c, kEducationCodes) ? c : '-');
}

bool is_empty_date(core::TYPDATUM d) { return d.DEN == 0 && d.MES == 0 && d.ROK == 0; }

// "CZ" for "ČR" in any case (the text is Windows-1250 bytes: "Č" is 0xC8,
// "č" 0xE8), compared on the bytes: every employee's two country texts pass here.
bool reads_cr(std::string_view cp1250) {
  if (cp1250.size() != 2) return false;
  const auto c = static_cast<unsigned char>(cp1250[0]);
  return (c == 0xC8 || c == 0xE8) && (cp1250[1] == 'R' || cp1250[1] == 'r');
}

void child_birth_date(FieldBytes m, int row) {
  const Field datum = Member(kmen::SLEVANADETI, row, sleva_row::DATUMNAR);
  const Field rc1 = Member(kmen::SLEVANADETI, row, sleva_row::RODCIS1);
  if (m.date(datum).ROK != 0) return;
  const std::string_view first = m.text_view(rc1);
  if (!first.empty()) m.set_date(datum, BirthNumberToDate(first));
}

// Read step 13 and write step 6: codes that must hold one of their values.
void repair_codes(FieldBytes m) {
  const char x = m.ch(kmen::XDRUHCINNOSTIPROCSSZ);
  const bool ok = (x >= '0' && x <= '9') || (x >= 'A' && x <= 'Z');
  if (!ok) m.set_ch(kmen::XDRUHCINNOSTIPROCSSZ, '-');
  if (m.text_view(kmen::DRUHCINNOSTIPROCSSZS2).empty()) {
    const char c = m.ch(kmen::XDRUHCINNOSTIPROCSSZ);
    m.set_text_bytes(kmen::DRUHCINNOSTIPROCSSZS2, std::string_view(&c, 1));
  }
  const char d = m.ch(kmen::DUVODSLEVAPOJ);
  if (!(d >= 'a' && d <= 'g')) m.set_ch(kmen::DUVODSLEVAPOJ, '-');
  if (m.u8(kmen::CIZINEC) == 0) m.set_u8(kmen::DOCASNAOCHRANACIZINEC, 0);
}

// The exit dates held as the day after the last day of employment.
void day_after_fields(FieldBytes m) {
  const auto store = [&](const Field& last, const Field& d, const Field& mo, const Field& y) {
    core::TYPDATUM after{};
    const core::TYPDATUM l = m.date(last);
    if (!is_empty_date(l)) after = core::DayAfter(l);
    m.set_u8(d, after.DEN);
    m.set_u8(mo, after.MES);
    m.set_u16(y, after.ROK);
  };
  store(kmen::SKUTVYSTUP, kmen::VYSTUPD, kmen::VYSTUPM, kmen::VYSTUPR);
  store(kmen::SKUTPREDVYST, kmen::PREDVYSTD, kmen::PREDVYSTM, kmen::PREDVYSTR);
}

// A missing pension entitlement date of an employee in the records is the
// statutory one; a date already there (typed or kept) stays.
void retirement_date(FieldBytes m) {
  core::TYPDATUM stored = m.date(kmen::VYPOCNAROKDUCH);
  if (!is_empty_date(stored) || m.u8(kmen::PRACSTAV) > 7) return;
  bool differs = false;
  core::UpdateRetirementDate(m.u8(kmen::PRACSTAV), m.u8(kmen::NAROZEND), m.u8(kmen::NAROZENM), m.u16(kmen::NAROZENR),
                             m.u8(kmen::POHLAVI) != 0, m.u8(kmen::POCETVYCHOVANYCHDETI), 1, stored, differs);
  if (!is_empty_date(stored)) m.set_date(kmen::VYPOCNAROKDUCH, stored);
}

void schedule_position(FieldBytes m) {
  const std::uint8_t k = m.u8(kmen::KALENDAR);
  if (k < 100 && m.u16(kmen::KALPOS) != k) m.set_u16(kmen::KALPOS, k);
}

void insolvency_bonus(FieldBytes m, const std::optional<MasterParamValues>& p) {
  if (!p) return;
  if (core::statutory::law_in_force(core::statutory::LawChange::kInsolvencyTaxBonusNotSeized, p->period.ROK,
                                    p->period.MES))
    m.set_u8(kmen::BANKROTSRAZETBONUS, 0);
}

void next_month_fields(FieldBytes m, const std::optional<MasterParamValues>& p) {
  const bool keep = p && p->keeps_next_month_fields;
  if (!keep) {
    m.set_u8(kmen::MZDSOUSTDALSIMES, 0);
    m.set_i32(kmen::MZDZAKLADDALSIMES, 0);
    m.set_u8(kmen::TARIFTRIDADALSIMES, 0);
    m.set_u8(kmen::TARIFSTDALSIMES, 0);
    m.set_i32(kmen::PROFESEDALSIMES, 0);
    return;
  }
  if (m.u8(kmen::MZDSOUSTDALSIMES) == 0 && m.i32(kmen::MZDZAKLADDALSIMES) == 0 &&
      m.u8(kmen::TARIFTRIDADALSIMES) == 0 && m.u8(kmen::TARIFSTDALSIMES) == 0 &&
      m.i32(kmen::PROFESEDALSIMES) == 0) {
    m.set_u8(kmen::MZDSOUSTDALSIMES, m.u8(kmen::MZDSOUST));
    m.set_i32(kmen::MZDZAKLADDALSIMES, m.i32(kmen::MZDZAKLAD));
    m.set_u8(kmen::TARIFTRIDADALSIMES, m.u8(kmen::TARIFTRIDA));
    m.set_u8(kmen::TARIFSTDALSIMES, m.u8(kmen::TARIFST));
    m.set_i32(kmen::PROFESEDALSIMES, m.i32(kmen::PROFESE));
  }
}

// A companion code that stands for none: the empty text or one of the
// characters of `none` alone (every such text is of no character or of
// one), read as `value`.
struct CompanionCode {
  const Field* field;
  std::string_view none;
  std::string_view value;
};
using namespace std::string_view_literals;
const CompanionCode kCodesBeforeHours[] = {
    {&kmen2::DUVODTRHPRACE, " -\0"sv, "0"}, {&kmen2::DRUHPRACOPRAV, " -\0"sv, "0"},
    {&kmen2::VYDALAPOBOCKAUP, " -", "0"},   {&kmen2::PRACOVNIREZIM, " -", "0"},
    {&kmen2::PRACEPREVAZNE, " -", "0"},     {&kmen2::POSTAVENIVZAM, " -", "0"},
    {&kmen2::JINYDUCHOD1, " -", "0"},       {&kmen2::DOKLADTYP, " -", "0"},
    {&kmen2::TYPPVO, " -", "0"},            {&kmen2::KATRIZIKA, " -", "0"},
    {&kmen2::ZADOSTAPZ, " -", "0"},
};
const CompanionCode kCodesAfterHours[] = {
    {&kmen2::KODSTATUREZIDENSTVI, " -", "--"}, {&kmen2::DOKLADSTAT, " -", "--"},
    {&kmen2::KODSTATCIZINEC, " ", "--"},       {&kmen2::BLIZURCPPV, "0-", "1"},
    {&kmen2::UZIVATELDPSTAT1, "0", "--"},      {&kmen2::UZIVATELDPSTAT2, "0", "--"},
};

// The codes are texts of a few bytes, nearly all of them none in every
// companion: written where they lie, the bytes after the text zeroed as
// set_text_bytes() zeroes them.
void put_code(std::uint8_t* p, std::size_t capacity, std::string_view value) {
  const std::size_t n = std::min(value.size(), capacity);
  p[0] = static_cast<std::uint8_t>(n);
  for (std::size_t i = 0; i < n; ++i) p[1 + i] = static_cast<std::uint8_t>(value[i]);
  for (std::size_t i = n; i < capacity; ++i) p[1 + i] = 0;
}

void read_codes(FieldBytes c, std::span<const CompanionCode> codes) {
  for (const CompanionCode& code : codes) {
    const Field& f = *code.field;
    std::uint8_t* const p = c.at(f, 0, f.elem);
    const std::size_t length = std::min<std::size_t>(p[0], f.capacity());
    if (length == 0 || (length == 1 && in_set(static_cast<char>(p[1]), code.none))) put_code(p, f.capacity(), code.value);
  }
}

// The bytes of the companion from its first code to the end of its last,
// and what they read as where all of them are zero (a companion beyond the
// companion file, the companions of most employees): every code its
// default, the bytes between the codes zero. Made once by the reads of the
// codes themselves.
struct ZeroCodes {
  std::size_t first = SIZE_MAX, end = 0;
  std::vector<std::uint8_t> read;

  ZeroCodes() {
    for (const std::span<const CompanionCode> codes :
         {std::span<const CompanionCode>(kCodesBeforeHours), std::span<const CompanionCode>(kCodesAfterHours)})
      for (const CompanionCode& code : codes) {
        first = std::min<std::size_t>(first, code.field->offset);
        end = std::max<std::size_t>(end, std::size_t{code.field->offset} + code.field->elem);
      }
    std::vector<std::uint8_t> companion(kmen2::kSize, 0);
    const FieldBytes c{std::span<std::uint8_t>(companion)};
    read_codes(c, kCodesBeforeHours);
    read_codes(c, kCodesAfterHours);
    read.assign(companion.begin() + static_cast<std::ptrdiff_t>(first),
                companion.begin() + static_cast<std::ptrdiff_t>(end));
  }
};

const ZeroCodes& zero_codes() {
  static const ZeroCodes codes;
  return codes;
}

void companion_codes(KmenImage& image) {
  if (!image.companion) return;
  FieldBytes c = image.companion->f();
  // Codes that are all of no length read as their defaults together: one
  // compare and one copy instead of a look at each code. The hours' rule
  // reads no code, so it comes after them as well as between them.
  const ZeroCodes& zero = zero_codes();
  static constexpr std::array<std::uint8_t, 512> kZeros{};
  std::uint8_t* const codes = image.companion->bytes().data() + zero.first;
  if (zero.read.size() <= kZeros.size() && std::memcmp(codes, kZeros.data(), zero.read.size()) == 0) {
    std::memcpy(codes, zero.read.data(), zero.read.size());
    if (image.m().i16(kmen::ZAKONUVAZEK) == 4000) c.set_text_bytes(kmen2::PRACOVNIREZIM, "1");
  } else {
    read_codes(c, kCodesBeforeHours);
    if (image.m().i16(kmen::ZAKONUVAZEK) == 4000) c.set_text_bytes(kmen2::PRACOVNIREZIM, "1");
    read_codes(c, kCodesAfterHours);
  }
  const std::int32_t mine = c.i32(kmen2::FU_KODMISTOVYKONUZUJOBCESKUTECNE);
  const std::int32_t master = image.m().i32(kmen::FU_KODMISTOVYKONUZUJOBCESMLOUVA);
  if (mine == 0 || (mine >= 1000 && master != 0)) {
    c.set_i32(kmen2::FU_KODMISTOVYKONUZUJOBCESKUTECNE, master);
  }
}

int threshold_month(const std::optional<MasterParamValues>& p, int label_month) {
  if (p) return p->period.MES;
  if (label_month < 0) {
    platform::show_message("Interní chyba", "Interní CHYBA...při čtení kmene nejsou dostupné parametry",
                           'E');
    return 0;
  }
  return label_month;
}

}  // namespace

core::TYPDATUM BirthNumberToDate(std::string_view first_part) {
  if (first_part.size() < 6) return {};
  std::int32_t yymmdd = 0;
  for (std::size_t i = 0; i < 6; ++i) {
    const char c = first_part[i];
    if (c < '0' || c > '9') return {};
    yymmdd = yymmdd * 10 + (c - '0');
  }
  int year = 0, month = 0, day = 0;
  core::BirthNumberDateParts(yymmdd, year, month, day);
  core::TYPDATUM d{};
  if (!core::TryPackDate(day, month, year, false, d)) return {};
  return d;
}

namespace {
// A field of the master record zeroed where it lies. The fields are the
// layout's constants, whose places the layout checks against the record:
// each is a store or a few rather than a call that checks the place again
// (every load clears a dozen of them for each employee).
[[gnu::always_inline]] inline void zero_field(KmenImage& image, const Field& f) {
  std::memset(image.rec.bytes().data() + f.offset, 0, f.width);
}
}  // namespace

void ClearObsoleteMasterFields(KmenImage& image) {
  zero_field(image, kmen::REZ_IDXY_KMENN);
  zero_field(image, kmen::X_REZ17_01A);
  zero_field(image, kmen::REZ_IDXY_KMENY);
  zero_field(image, kmen::X_PREMCASSAZBA);
  zero_field(image, kmen::X_DOVNADZAKNAROKMINROKHOD);
  zero_field(image, kmen::X_ZUSTDOV2020POMDPRISTIROK);
  zero_field(image, kmen::X_REZ17_797A);
  zero_field(image, kmen::X_SICKDAYSPROCNAHR);
  zero_field(image, kmen::X_NAPLNENELPLROCUCDP);
}

namespace {
void clear_master_reserve_but_companion(KmenImage& image) {
  zero_field(image, kmen::REZERVA);
  zero_field(image, kmen::REZPOSLBYTEKMEN);
  // The reference lives beside the bytes; in the bytes it is always zero.
  zero_field(image, kmen::DATAKMENE2);
}
}  // namespace

namespace {
constexpr std::size_t kCompanionReserveFirst = 568;
constexpr std::size_t kCompanionReserveEnd = kmen2::FPOS.offset;
}  // namespace

void ClearCompanionReserve(Kmen2Record& companion) {
  // Every file written since the reserve was set aside holds zeros there,
  // and so does the memory of a companion that held one: the 15 KB are
  // looked at (a vector at a time) and written only where they are not
  // zero, so a load reads each employee's reserve once instead of writing
  // it again.
  constexpr std::size_t kBytes = kCompanionReserveEnd - kCompanionReserveFirst;
  std::uint8_t* const reserve = companion.bytes().data() + kCompanionReserveFirst;
  if (!all_zero(reserve, kBytes)) std::memset(reserve, 0, kBytes);
}

void ZeroCompanion(Kmen2Record& companion) {
  auto& b = companion.bytes();
  std::memset(b.data(), 0, kCompanionReserveFirst);
  ClearCompanionReserve(companion);
  std::memset(b.data() + kCompanionReserveEnd, 0, b.size() - kCompanionReserveEnd);
}

void ClearMasterReserve(KmenImage& image) {
  clear_master_reserve_but_companion(image);
  if (image.companion) ClearCompanionReserve(*image.companion);
}

std::string PersonalTextFromFile(std::string_view stored) {
  while (!stored.empty() && stored.back() == ' ') stored.remove_suffix(1);
  std::string text(stored);
  const auto& map = stored_text_map(true);
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char>(map[i % 4][static_cast<std::uint8_t>(text[i])]);
  return text;
}

void ConvertMasterRecordFromFile(KmenImage& image, int label_month) {
  ConvertMasterRecordFromFile(image, label_month, CurrentMasterParams());
}

void ConvertMasterRecordFromFile(KmenImage& image, int label_month,
                                 const std::optional<MasterParamValues>& params, CompanionReserve reserve) {
  FieldBytes m = image.m();
  // 1. codes of the master record
  if (m.ch(kmen::STATUTARZAST) != 'S') m.set_ch(kmen::STATUTARZAST, ' ');
  if (m.u8(kmen::TARIFTRIDA) >= 17) m.set_u8(kmen::TARIFTRIDA, 0);
  if (m.u8(kmen::TARIFST) >= 13) m.set_u8(kmen::TARIFST, 0);
  if (m.u8(kmen::STUPNICEPT) >= 5) m.set_u8(kmen::STUPNICEPT, 0);
  repair_education(m, kmen::VZDELANI);
  repair_education(m, kmen::POZADOVANEVZDELANI);
  // 2. codes of the companion
  companion_codes(image);
  // 3. monthly flags of the child rebates
  const int month = threshold_month(params, label_month);
  const FlagMaps& flag_maps = flag_maps_of();
  {
    // The rows' flags taken where they lie, one byte each (fourteen a row,
    // twelve rows an employee), each through its month's map: the months
    // gone by, then those to come, the same for every row.
    constexpr const Field& flags = sleva_row::MESVYSEDANZVYH;
    static_assert(flags.elem == 1 && flags.count == 14);
    const int gone = month < 1 ? 0 : std::clamp(month - flags.first + 1, 0, static_cast<int>(flags.count));
    const FlagMaps::Map& past = month < 1 ? flag_maps.upper : flag_maps.past;
    const FlagMaps::Map& future = month < 1 ? flag_maps.upper : flag_maps.future;
    // Nearly every row is of no child: its flags are none at all (a row
    // never filled in) or what such a row reads as (a row saved since,
    // which keeps them as read), and either reads as the flags of a row of
    // none. Such a row is told by two words of its bytes; any other goes
    // byte by byte.
    static_assert(flags.count > 8 && flags.count <= 16);
    constexpr std::size_t kSecond = flags.count - 8;  // the second word overlaps the first
    std::array<std::uint8_t, flags.count> none{};
    for (int i = 0; i < flags.count; ++i) none[static_cast<std::size_t>(i)] = (i < gone ? past : future)[0];
    const auto word = [](const std::uint8_t* p) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      return w;
    };
    const std::uint64_t none_first = word(none.data()), none_second = word(none.data() + kSecond);
    for (int row = kmen::SLEVANADETI.first; row <= kmen::SLEVANADETI.last(); ++row) {
      std::uint8_t* const flag_bytes = m.at(Member(kmen::SLEVANADETI, row, flags), flags.first, flags.count);
      const std::uint64_t first = word(flag_bytes), second = word(flag_bytes + kSecond);
      if (first == none_first && second == none_second) continue;
      if ((first | second) == 0) {
        std::memcpy(flag_bytes, none.data(), none.size());
        continue;
      }
      for (int i = 0; i < gone; ++i) flag_bytes[i] = past[flag_bytes[i]];
      for (int i = gone; i < flags.count; ++i) flag_bytes[i] = future[flag_bytes[i]];
    }
  }
  // 4. yes/no codes and the yearly participation flags
  for (const Field* f : std::initializer_list<const Field*>{&kmen::VEDOUCI, &kmen::ZAMSTSPRAVY}) {
    const char c = upper(m.ch(*f));
    m.set_ch(*f, (c == 'A' || c == 'N') ? c : 'N');
  }
  {
    constexpr const Field& f = kmen::ROCNIUCASTDP;
    static_assert(f.elem == 1);
    static const FlagMaps::Map participation = [] {
      FlagMaps::Map map{};
      for (std::size_t b = 0; b < 256; ++b) {
        const char c = upper(static_cast<char>(b));
        map[b] = static_cast<std::uint8_t>(in_set(c, " ABX") ? c : ' ');
      }
      return map;
    }();
    std::uint8_t* const marks = m.at(f, f.first, f.count);
    for (int j = 0; j < f.count; ++j) marks[j] = participation[marks[j]];
  }
  // 5. identifiers
  identifier_runs().Read(m);
  {
    const char c = upper(m.ch(kmen::TYPDICNEREZIDENT));
    m.set_ch(kmen::TYPDICNEREZIDENT, in_set(c, "DJRS") ? c : '-');
  }
  // 6. child-rebate rows
  // A row without a child has no birth number to take a date from: the
  // rows of a child are those whose texts the clearing of all twelve left.
  static_assert(kmen::SLEVANADETI.count <= 32);
  for (std::uint32_t left = ::pel::master::child_texts().ClearRows(m, kmen::SLEVANADETI); left != 0;
       left &= left - 1) {
    const int row = kmen::SLEVANADETI.first + std::countr_zero(left);
    text_from_file(m, Member(kmen::SLEVANADETI, row, sleva_row::RODCIS1), false);
    text_from_file(m, Member(kmen::SLEVANADETI, row, sleva_row::RODCIS2), false);
    text_from_file(m, Member(kmen::SLEVANADETI, row, sleva_row::KRESTNI), true);
    text_from_file(m, Member(kmen::SLEVANADETI, row, sleva_row::PRIJMENI), true);
    child_birth_date(m, row);
  }
  // 7. deduction rows
  const BlankTexts& deduction_texts = ::pel::master::deduction_texts();
  // All fifty rows first, as nearly every employee has none filled: their
  // 11 KB compared and cleared in one pass, which a row that holds anything
  // stops, leaving them as they were. Then five rows a run: a run that
  // holds a filled row costs the compare of its five rows on top of theirs.
  static const EmptyRows no_deductions(kmen::SR, kmen::SR.count, deduction_texts);
  static const EmptyRows empty_deductions(kmen::SR, 5, deduction_texts);
  for (int row = no_deductions.Clear(m, kmen::SR.first) ? kmen::SR.last() + 1 : kmen::SR.first;
       row <= kmen::SR.last();) {
    const int run = std::min(empty_deductions.Count(), kmen::SR.last() - row + 1);
    if (run == empty_deductions.Count() && empty_deductions.Clear(m, row)) {
      row += run;
      continue;
    }
    for (const int end = row + run; row < end; ++row) {
      if (deduction_texts.Clear(m, kmen::SR, row)) continue;
      for (const Field* f : {&sr_row::CISDOKL, &sr_row::DOPLNENI, &sr_row::POZNAMKA}) {
        text_from_file(m, Member(kmen::SR, row, *f), false, Strip::Both);
      }
    }
  }
  // 8. personal texts
  personal_text_runs().Read(m);
  text_from_file(m, Member(kmen::BANKROT, 0, bankrot::CISDOKL), false);
  // 9. country of birth
  {
    const std::string_view stored = m.text_view(kmen::STATNAR);
    if (blank(stored)) {
      m.set_text_bytes(kmen::STATNAR, "--");
    } else {
      const std::string t = strip_right(core::UnscrambleStoredText(stored));
      m.set_text_bytes(kmen::STATNAR, t.empty() ? std::string_view("--") : std::string_view(t));
    }
  }
  // 10. citizenship
  text_from_file(m, kmen::STOBCANSTVI, true);
  {
    const std::string_view t = m.text_view(kmen::STOBCANSTVI);
    if (t.empty() || reads_cr(t)) m.set_text_bytes(kmen::STOBCANSTVI, "CZ");
  }
  // 11. country of the address
  text_from_file(m, kmen::ADRESASTAT, true);
  {
    // The country's few bytes taken out of the record before they are
    // written back: they may be its own or the citizenship's.
    static_assert(kmen::ADRESASTAT.capacity() <= 8 && kmen::STOBCANSTVI.capacity() <= 8);
    std::string_view t = m.text_view(kmen::ADRESASTAT);
    const bool address = !m.text_view(kmen::ADRESAULICE).empty() || !m.text_view(kmen::ADRESACISLO).empty() ||
                         !m.text_view(kmen::ADRESACISLOORIENTACNI).empty() || !m.text_view(kmen::ADRESAOBEC).empty();
    if (t.empty() && address) t = m.text_view(kmen::STOBCANSTVI);
    if (reads_cr(t)) t = "CZ";
    if (blank(t)) t = "--";
    std::array<char, 8> kept{};
    std::copy(t.begin(), t.end(), kept.begin());
    m.set_text_bytes(kmen::ADRESASTAT, std::string_view(kept.data(), t.size()));
  }
  // 12. district and field of education (the insolvency expenses are kept:
  // they are data like any other and must survive a read)
  text_from_file(m, kmen::LAU1, false, Strip::Both);
  text_from_file(m, kmen::OBORVZDELANI, false, Strip::Both);
  // 13.-15., 17.-19.
  repair_codes(m);
  insolvency_bonus(m, params);
  day_after_fields(m);
  retirement_date(m);
  schedule_position(m);
  next_month_fields(m, params);
  ClearObsoleteMasterFields(image);
  if (reserve == CompanionReserve::Clear)
    ClearMasterReserve(image);
  else
    clear_master_reserve_but_companion(image);
}

void ConvertMasterRecordToFile(KmenImage& image) {
  // Of the company's parameters the write takes the period alone (the
  // insolvency rule): the others are looked up by name, some thousands of
  // instructions that a save of one employee after another paid each time.
  std::optional<MasterParamValues> values;
  if (base::ICompanyPeriod* period = base::CompanyPeriod()) {
    values.emplace();
    values->period = core::TYPOBDOBI{period->PeriodMonth(), period->PeriodYear()};
  }
  ConvertMasterRecordToFile(image, values);
}

void ConvertMasterRecordToFile(KmenImage& image, const std::optional<MasterParamValues>& params) {
  ClearObsoleteMasterFields(image);
  ClearMasterReserve(image);
  FieldBytes m = image.m();
  // 1.
  for (const Field* f : std::initializer_list<const Field*>{&kmen::VZDELANI, &kmen::POZADOVANEVZDELANI, &kmen::TYPDICNEREZIDENT}) {
    if (m.ch(*f) == '-') m.set_ch(*f, ' ');
  }
  // 2.
  for (const Field* f : kIdentifiers) text_to_file(m, *f, false);
  // 3.
  // The rows nobody filled in, nearly all of them, are stored a row at a
  // time.
  const BlankTexts& child_row = child_texts();
  for (int row = kmen::SLEVANADETI.first; row <= kmen::SLEVANADETI.last(); ++row) {
    child_birth_date(m, row);
    if (child_row.Fill(m, kmen::SLEVANADETI, row)) continue;
    text_to_file(m, Member(kmen::SLEVANADETI, row, sleva_row::RODCIS1), false);
    text_to_file(m, Member(kmen::SLEVANADETI, row, sleva_row::RODCIS2), false);
    text_to_file(m, Member(kmen::SLEVANADETI, row, sleva_row::KRESTNI), true);
    text_to_file(m, Member(kmen::SLEVANADETI, row, sleva_row::PRIJMENI), true);
  }
  // 4.
  const BlankTexts& deduction_row = deduction_texts();
  for (int row = kmen::SR.first; row <= kmen::SR.last(); ++row) {
    if (deduction_row.Fill(m, kmen::SR, row)) continue;
    for (const Field* f : {&sr_row::CISDOKL, &sr_row::DOPLNENI, &sr_row::POZNAMKA}) {
      text_to_file(m, Member(kmen::SR, row, *f), false);
    }
  }
  // 5. Every personal text keeps its full width; the title too, which is
  // read with 20 characters and so is stored with 20.
  for (const PersonalText& t : kPersonalTexts) text_to_file(m, *t.field, t.kam);
  {
    const std::string t = m.text_bytes(kmen::STATNAR);
    m.set_text_bytes(kmen::STATNAR,
                     core::ScrambleStoredText(t == "--" ? std::string() : pad(t, kmen::STATNAR.capacity())));
  }
  // Only the placeholder "--" means "no country"; a code that starts with
  // "0" is a code like any other.
  for (const Field* f : std::initializer_list<const Field*>{&kmen::STOBCANSTVI, &kmen::ADRESASTAT}) {
    if (m.text_bytes(*f) == "--") m.set_text_bytes(*f, "");
    text_to_file(m, *f, true);
  }
  text_to_file(m, kmen::OBORVZDELANI, false);
  text_to_file(m, Member(kmen::BANKROT, 0, bankrot::CISDOKL), false);
  {
    const std::string t = m.text_bytes(kmen::LAU1);
    if (t.empty() || t == "--") m.set_text_bytes(kmen::LAU1, "");
    text_to_file(m, kmen::LAU1, false);
  }
  // 6.
  repair_codes(m);
  day_after_fields(m);
  schedule_position(m);
  insolvency_bonus(m, params);
  if (is_empty_date(m.date(kmen::MD_OD)) && is_empty_date(m.date(kmen::MD_DO))) {
    m.set_i32(kmen::ZUSTDOVPOMDHOD, 0);
    m.set_i32(kmen::NAROKDOVPOMDPRISTIROKHOD, 0);
  }
  if (m.u8(kmen::KATZPRAC) == 9) {
    m.set_i16(kmen::SKUTUVAZEK, 0);
    m.set_i32(kmen::DOVDODATKOVAHOD, 0);
  }
}

void NormaliseMasterRecord(KmenImage& image) {
  ConvertMasterRecordToFile(image);
  ConvertMasterRecordFromFile(image, -1);
}

}  // namespace pel::master
