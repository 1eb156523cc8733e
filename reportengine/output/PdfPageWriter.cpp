// The engine's own PDF writer. A page's drawing goes into its content
// stream in device units (the stream's first operator turns them into
// points, the y axis downwards as the painter's); the content is packed at
// deflate's fastest level when the page ends and written with the page's
// object at once into the bytes held for the device. Pictures are written
// when first drawn, fonts when the file ends, as only then are all their
// glyphs known.

#include "reportengine/output/PdfPageWriter.h"

#include <QGlyphRun>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QtEndian>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QTextItem>
#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/archive/raw_deflate.h"

namespace pel::reportengine {
// Named, not anonymous: the unity build joins this file with others.
namespace pdf_page {

// A device type of its own, none of those Qt knows.
constexpr int kDevType = 0x5044;

// A page's content as it is written: a buffer kept from page to page that
// numbers and operators are written into in place. A page of payslips is
// some thousand numbers and as many short operators, and a string's own
// appending cost more than writing them.
class Content {
 public:
  void clear() { size_ = 0; }
  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] const char* data() const { return bytes_.data(); }
  [[gnu::noinline]] void reserve(std::size_t n) {
    if (n > bytes_.size()) bytes_.resize(std::max(n, 2 * bytes_.size()));
  }
  // Room for n bytes at the end, which Used then takes.
  [[gnu::always_inline]] char* Room(std::size_t n) {
    if (size_ + n > bytes_.size()) [[unlikely]]
      reserve(size_ + n + 4096);
    return bytes_.data() + size_;
  }
  void Used(std::size_t n) { size_ += n; }
  // In line where it is called: most of a page's pieces are operators of
  // a few bytes, whose copy is then a store or two, not a call.
  [[gnu::always_inline]] void append(const char* p, std::size_t n) {
    std::memcpy(Room(n), p, n);
    size_ += n;
  }
  [[gnu::always_inline]] Content& operator+=(std::string_view text) {
    append(text.data(), text.size());
    return *this;
  }
  Content& operator+=(char c) {
    *Room(1) = c;
    ++size_;
    return *this;
  }

 private:
  std::vector<char> bytes_;
  std::size_t size_ = 0;
};

// The digits of a whole number written from `out` on (room for 20 bytes);
// their end. A page's numbers are nearly all places in device units, below
// ten thousand: those are written here without the call the library's
// writer is (which takes the rest, two digits at a time).
// Their pairs of digits are copied from a table, as the library does.
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return t;
}();
[[gnu::always_inline]] inline char* Unsigned(char* out, unsigned long long u) {
  if (u < 10) {
    *out = static_cast<char>('0' + u);
    return out + 1;
  }
  if (u < 100) {
    std::memcpy(out, kDigitPairs.data() + 2 * u, 2);
    return out + 2;
  }
  if (u < 10000) {
    const auto high = static_cast<unsigned>(u / 100), low = static_cast<unsigned>(u % 100);
    if (high < 10) {
      *out++ = static_cast<char>('0' + high);
    } else {
      std::memcpy(out, kDigitPairs.data() + 2 * high, 2);
      out += 2;
    }
    std::memcpy(out, kDigitPairs.data() + 2 * low, 2);
    return out + 2;
  }
  return std::to_chars(out, out + 20, u).ptr;
}

// Numbers as the content streams take them: whole ones without a point,
// others to a hundredth of a unit (a 600th of an inch is finer than any
// printer needs), written from `out` on (room for 24 bytes); their end.
[[gnu::always_inline]] inline char* IntAt(char* out, long long v) {
  if (v < 0) *out++ = '-';
  return Unsigned(out, v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v));
}

char* NumAt(char* out, double v) {
  // Most numbers of a page are whole device units.
  if (v == static_cast<double>(static_cast<int>(v)) && std::fabs(v) < 1e9) return IntAt(out, static_cast<int>(v));
  const double r = v * 100.0;
  if (!(std::fabs(r) < 9e15)) {
    *out = '0';
    return out + 1;
  }
  auto hundredths = static_cast<long long>(r < 0 ? r - 0.5 : r + 0.5);
  if (hundredths < 0) {
    *out++ = '-';
    hundredths = -hundredths;
  }
  out = Unsigned(out, static_cast<unsigned long long>(hundredths / 100));
  if (const int frac = static_cast<int>(hundredths % 100); frac != 0) {
    *out++ = '.';
    *out++ = static_cast<char>('0' + frac / 10);
    if (frac % 10 != 0) *out++ = static_cast<char>('0' + frac % 10);
  }
  return out;
}

// The most bytes a glyph of a text takes: its code escaped, and an
// adjustment between brackets.
constexpr std::size_t kMostPerGlyph = 4 + 2 + 24;

// A glyph's two bytes in a literal string, from `out` on (room for 4
// bytes); their end. Half the length of the same code in hex, which made
// the bulk of a page's content: only the string's own brackets, the
// backslash and the line ends a reader would change are escaped.
inline char* GlyphCode(char* out, unsigned glyph) {
  static constexpr std::array<char, 256> kEscaped = [] {
    std::array<char, 256> t{};
    t['('] = '(';
    t[')'] = ')';
    t['\\'] = '\\';
    t['\r'] = 'r';
    t['\n'] = 'n';
    return t;
  }();
  const unsigned high = (glyph >> 8) & 255u, low = glyph & 255u;
  // A face's first 2560 glyphs (every one a page of payslips draws) have
  // a high byte below the line end, the lowest byte escaped.
  if ((high < '\n' || kEscaped[high] == 0) && kEscaped[low] == 0) {
    out[0] = static_cast<char>(high);
    out[1] = static_cast<char>(low);
    return out + 2;
  }
  for (const unsigned b : {high, low}) {
    if (const char e = kEscaped[b]; e != 0) {
      *out++ = '\\';
      *out++ = e;
    } else {
      *out++ = static_cast<char>(b);
    }
  }
  return out;
}

void Int(std::string& out, long long v) {
  char buffer[24];
  out.append(buffer, static_cast<std::size_t>(IntAt(buffer, v) - buffer));
}
void Int(Content& out, long long v) {
  char* room = out.Room(24);
  out.Used(static_cast<std::size_t>(IntAt(room, v) - room));
}

void Num(std::string& out, double v) {
  char buffer[32];
  out.append(buffer, static_cast<std::size_t>(NumAt(buffer, v) - buffer));
}
void Num(Content& out, double v) {
  char* room = out.Room(32);
  out.Used(static_cast<std::size_t>(NumAt(room, v) - room));
}

// A cross reference entry of an object written at `offset`: the offset in
// ten digits, zeros ahead (more digits past ten of them, as printf pads).
void XrefEntry(std::string& out, long long offset) {
  char entry[32];
  if (offset < 0 || offset > 9999999999LL) {
    const int n = std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", offset);
    out.append(entry, static_cast<std::size_t>(std::max(n, 0)));
    return;
  }
  // Two digits at a time, as Unsigned writes them.
  auto v = static_cast<unsigned long long>(offset);
  for (int k = 8; k >= 0; k -= 2, v /= 100) std::memcpy(entry + k, kDigitPairs.data() + 2 * (v % 100), 2);
  std::memcpy(entry + 10, " 00000 n \n", 10);
  out.append(entry, 20);
}

// The text of a name: letters, digits and dashes only.
std::string PdfName(const QString& text) {
  std::string out;
  for (QChar c : text)
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-')
      out += static_cast<char>(c.unicode());
  return out.empty() ? std::string("Font") : out;
}

// The font tables' numbers, big-endian; a number past a table's end reads
// as 0 (a damaged font gives a damaged subset, never a read out of bounds).
unsigned U16(const QByteArray& b, int at) {
  if (at < 0 || at + 2 > b.size()) return 0;
  return qFromBigEndian<quint16>(b.constData() + at);
}
int S16(const QByteArray& b, int at) { return static_cast<std::int16_t>(U16(b, at)); }
std::uint32_t U32(const QByteArray& b, int at) {
  if (at < 0 || at + 4 > b.size()) return 0;
  return qFromBigEndian<quint32>(b.constData() + at);
}
void Patch16(std::string& s, std::size_t at, unsigned v) {
  if (at + 2 <= s.size()) qToBigEndian<quint16>(static_cast<quint16>(v), s.data() + at);
}
void Add16(std::string& s, unsigned v) {
  char b[2];
  qToBigEndian<quint16>(static_cast<quint16>(v), b);
  s.append(b, 2);
}
void Add32(std::string& s, std::uint32_t v) {
  char b[4];
  qToBigEndian<quint32>(v, b);
  s.append(b, 4);
}

// The bytes zlib's frame adds to a bare deflate stream.
constexpr std::size_t kZlibFrameBytes = 6;
// The bare deflate stream `raw` of `data` in zlib's frame, as FlateDecode
// reads it, appended to `out`.
void AppendZlibFramed(std::string& out, std::string_view raw, const std::uint8_t* data, std::size_t size) {
  const std::uint32_t adler = libdeflate_adler32(1, data, size);
  out.reserve(out.size() + raw.size() + kZlibFrameBytes);
  out += '\x78';
  out += '\x01';
  out += raw;
  Add32(out, adler);
}
// Deflate with zlib's frame around it appended to `out`; `raw` is the room
// the bare stream is packed in where no series packs it (a series' own
// stream is appended where the series holds it).
void FlateInto(const std::uint8_t* data, std::size_t size, core::TRawDeflateSeries* series, std::string& raw,
               std::string& out) {
  if (series) return AppendZlibFramed(out, series->Pack(data, size), data, size);
  core::DeflateRawInto(data, size, 1, raw);
  AppendZlibFramed(out, raw, data, size);
}
std::string Flate(const std::uint8_t* data, std::size_t size, core::TRawDeflateSeries* series) {
  std::string raw, out;
  FlateInto(data, size, series, raw, out);
  return out;
}

// A character in UTF-16 (big-endian) as a character map's hex digits: one
// unit, or the two of a character beyond sixteen bits.
std::string Utf16Hex(char32_t c) {
  char hex[12];
  if (c < 0x10000) std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(c));
  else
    std::snprintf(hex, sizeof hex, "%04X%04X", 0xD800u + ((static_cast<unsigned>(c) - 0x10000u) >> 10),
                  0xDC00u + ((static_cast<unsigned>(c) - 0x10000u) & 0x3FFu));
  return hex;
}

// The characters the glyphs `wanted` of a face stand for, the lowest code
// point where several share one glyph, by glyph; the glyphs no character
// of the basic plane gives are left out. A face's map is read from the
// bottom of the plane up, a stretch at a time, only until every glyph
// wanted is found (a month of payslips finds its glyphs below U+2100),
// and what was read is kept for the program run: a look-up of every
// character of the plane took longer than writing a thousand pages.
std::vector<std::pair<int, char32_t>> CharsOfGlyphs(const QRawFont& raw, const QString& key, int glyphs,
                                                    const std::vector<std::uint8_t>& wanted) {
  struct Read {
    std::vector<char32_t> chars;  // by glyph, 0 for none found yet
    unsigned next = 0x20;         // the first character not read yet
  };
  static std::mutex mutex;
  static auto* maps = new std::unordered_map<QString, Read>;  // never freed
  std::lock_guard<std::mutex> lock(mutex);
  Read& read = (*maps)[key];
  if (read.chars.empty()) read.chars.assign(static_cast<std::size_t>(std::max(glyphs, 1)), 0);
  const int last = std::min(glyphs, static_cast<int>(std::min(read.chars.size(), wanted.size())));
  std::vector<int> missing;
  for (int g = 1; g < last; ++g)
    if (wanted[static_cast<std::size_t>(g)] && read.chars[static_cast<std::size_t>(g)] == 0) missing.push_back(g);
  constexpr unsigned kStretch = 0x200;
  std::vector<QChar> stretch;
  std::vector<quint32> found;
  while (!missing.empty() && read.next < 0x10000) {
    stretch.clear();
    for (unsigned c = read.next; c < read.next + kStretch && c < 0x10000; ++c)
      stretch.push_back(QChar(static_cast<char16_t>(c >= 0xD800 && c < 0xE000 ? 0x20 : c)));
    found.assign(stretch.size(), 0);
    int n = static_cast<int>(found.size());
    if (raw.glyphIndexesForChars(stretch.data(), static_cast<int>(stretch.size()), found.data(), &n)) {
      for (int i = 0; i < n && i < static_cast<int>(stretch.size()); ++i) {
        const quint32 g = found[static_cast<std::size_t>(i)];
        if (g != 0 && g < read.chars.size() && read.chars[g] == 0) read.chars[g] = stretch[static_cast<std::size_t>(i)].unicode();
      }
    }
    read.next += kStretch;
    std::erase_if(missing, [&](int g) { return read.chars[static_cast<std::size_t>(g)] != 0; });
  }
  std::vector<std::pair<int, char32_t>> out;
  for (int g = 1; g < last; ++g)
    if (wanted[static_cast<std::size_t>(g)] && read.chars[static_cast<std::size_t>(g)] != 0)
      out.emplace_back(g, read.chars[static_cast<std::size_t>(g)]);
  return out;
}

// A face embedded in the file: the TrueType tables it is rebuilt from and
// the glyphs the pages used.
struct Face {
  int index = 0;   // among the file's faces
  int number = 0;  // the Type0 font's object
  std::string resource;  // /F1
  QRawFont raw;
  QString key;
  QByteArray head, hhea, maxp, hmtx, loca, glyf;
  int glyph_count = 0, units = 1000, metrics = 0;
  bool long_loca = false;
  bool usable = false;
  std::vector<std::uint8_t> used;  // as flags
  std::vector<int> advances;  // of every glyph, in thousandths of the size
  int space_glyph = -1;  // the blank's glyph, -1 until looked up
  bool fixed_pitch = false;  // the face says so (its `post` table)

  // A glyph's bytes in `glyf`; empty for none.
  std::pair<int, int> GlyphBytes(unsigned g) const {
    if (static_cast<int>(g) >= glyph_count) return {0, 0};
    const int from = long_loca ? static_cast<int>(U32(loca, static_cast<int>(4 * g)))
                               : static_cast<int>(2 * U16(loca, static_cast<int>(2 * g)));
    const int to = long_loca ? static_cast<int>(U32(loca, static_cast<int>(4 * g + 4)))
                             : static_cast<int>(2 * U16(loca, static_cast<int>(2 * g + 2)));
    if (from < 0 || to <= from || to > glyf.size()) return {0, 0};
    return {from, to};
  }
  int Advance(unsigned g) const { return g < advances.size() ? advances[g] : 0; }
};

// The glyphs a composite glyph is made of join the used ones, down to the
// simple glyphs.
void AddComponents(Face& f) {
  for (bool more = true; more;) {
    more = false;
    for (int g = 0; g < f.glyph_count; ++g) {
      if (!f.used[static_cast<std::size_t>(g)]) continue;
      const auto [from, to] = f.GlyphBytes(static_cast<unsigned>(g));
      if (to - from < 10 || S16(f.glyf, from) >= 0) continue;
      int at = from + 10;
      for (unsigned flags = 0x20; (flags & 0x20) && at + 4 <= to;) {
        flags = U16(f.glyf, at);
        const unsigned component = U16(f.glyf, at + 2);
        if (static_cast<int>(component) < f.glyph_count && !f.used[component]) {
          f.used[component] = true;
          more = more || static_cast<int>(component) < g;
        }
        at += 4 + ((flags & 0x1) ? 4 : 2);
        if (flags & 0x8) at += 2;
        else if (flags & 0x40) at += 4;
        else if (flags & 0x80) at += 8;
      }
    }
  }
}

// The table's sum of big-endian words, its last one padded with zeros:
// the whole words read four bytes at a time (a subset's outlines are some
// ten thousand of them).
std::uint32_t TableSum(const std::string& t) {
  std::uint32_t sum = 0;
  const std::size_t whole = t.size() / 4 * 4;
  for (std::size_t i = 0; i < whole; i += 4) sum += qFromBigEndian<quint32>(t.data() + i);
  if (whole < t.size()) {
    std::uint32_t word = 0;
    for (std::size_t k = 0; k < 4; ++k)
      word = (word << 8) | (whole + k < t.size() ? static_cast<unsigned char>(t[whole + k]) : 0u);
    sum += word;
  }
  return sum;
}

// The face's font program with the glyphs the pages used: the glyphs keep
// their numbers, those behind the last one used are dropped and the others
// left empty.
// The hinting programs stay out: readers draw the outlines unhinted as
// Qt's own files have them, and at a screen's sizes hinted glyphs came out
// bolder than the same page printed as a picture.
std::string SubsetProgram(Face& f) {
  AddComponents(f);
  int count = 1;
  for (int g = f.glyph_count - 1; g > 0; --g)
    if (f.used[static_cast<std::size_t>(g)]) {
      count = g + 1;
      break;
    }
  std::string glyf, loca;
  for (int g = 0; g < count; ++g) {
    Add32(loca, static_cast<std::uint32_t>(glyf.size()));
    if (g != 0 && !f.used[static_cast<std::size_t>(g)]) continue;
    const auto [from, to] = f.GlyphBytes(static_cast<unsigned>(g));
    glyf.append(f.glyf.constData() + from, static_cast<std::size_t>(to - from));
    while (glyf.size() % 4) glyf += '\0';
  }
  Add32(loca, static_cast<std::uint32_t>(glyf.size()));
  std::string head(f.head.constData(), static_cast<std::size_t>(f.head.size()));
  std::memset(head.data() + 8, 0, 4);  // the whole file's sum, left out
  Patch16(head, 50, 1);                  // long offsets
  std::string maxp(f.maxp.constData(), static_cast<std::size_t>(f.maxp.size()));
  Patch16(maxp, 4, static_cast<unsigned>(count));
  const int metrics = std::min(f.metrics, count);
  std::string hhea(f.hhea.constData(), static_cast<std::size_t>(f.hhea.size()));
  Patch16(hhea, 34, static_cast<unsigned>(metrics));
  std::string hmtx(f.hmtx.constData(), static_cast<std::size_t>(std::min<qsizetype>(f.hmtx.size(), 4 * metrics)));
  for (int g = metrics; g < count; ++g) {
    const int at = 4 * f.metrics + 2 * (g - f.metrics);
    Add16(hmtx, at + 2 <= f.hmtx.size() ? U16(f.hmtx, at) : 0);
  }
  std::vector<std::pair<std::string, std::string>> tables = {
      {"glyf", glyf}, {"head", head}, {"hhea", hhea}, {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp}};
  std::sort(tables.begin(), tables.end());
  const unsigned n = static_cast<unsigned>(tables.size());
  unsigned power = 1, log = 0;
  while (power * 2 <= n) {
    power *= 2;
    ++log;
  }
  std::string out;
  Add32(out, 0x00010000);
  Add16(out, n);
  Add16(out, power * 16);
  Add16(out, log);
  Add16(out, n * 16 - power * 16);
  std::uint32_t offset = 12 + 16 * n;
  for (const auto& [tag, bytes] : tables) {
    out += tag;
    Add32(out, TableSum(bytes));
    Add32(out, offset);
    Add32(out, static_cast<std::uint32_t>(bytes.size()));
    offset += static_cast<std::uint32_t>((bytes.size() + 3) / 4 * 4);
  }
  for (const auto& [tag, bytes] : tables) {
    out += bytes;
    while (out.size() % 4) out += '\0';
  }
  return out;
}

// The names a page's (or a form's) resources give, each with its object.
// A page names a few fonts and forms, made again for every page: kept in
// one buffer that keeps its room, as a map's nodes were each taken and
// given back on every page. Every name is made of its object's number
// (/F of a face's, /Fm of a form's, /I of a picture's), one name an
// object: the names are told apart by their objects, and put in the
// order of the names only for the resources written.
class Named {
 public:
  using Entry = std::pair<std::string, int>;
  void clear() { entries_.clear(); }
  [[nodiscard]] bool empty() const { return entries_.empty(); }
  void try_emplace(const std::string& name, int number) {
    for (const Entry& e : entries_)
      if (e.second == number) return;
    entries_.emplace_back(name, number);
  }
  // The same objects, named in whatever order.
  friend bool operator==(const Named& a, const Named& b) {
    if (a.entries_.size() != b.entries_.size()) return false;
    for (const Entry& e : a.entries_)
      if (std::none_of(b.entries_.begin(), b.entries_.end(), [&](const Entry& f) { return f.second == e.second; }))
        return false;
    return true;
  }
  [[nodiscard]] std::vector<Entry> ByName() const {
    std::vector<Entry> sorted = entries_;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }

 private:
  std::vector<Entry> entries_;
};

// The pen and brush as the content stream has them set.
struct Drawn {
  bool stroke_known = false, fill_known = false, line_known = false;
  QRgb stroke = 0, fill = 0;
  double width = -1;
  int cap = -1, join = -1;
  std::vector<double> dash;
  double dash_offset = 0;
  // The face (by its index) and size of the texts, as the last text set
  // them: the text state stays from one text object to the next.
  int text_face = -1;
  double text_size = 0;
  double text_scaling = 100;  // the horizontal scaling (Tz), in per cent
};

// A few words and numbers of an object made in place, appended to the
// bytes held at once: a page's two objects are some twenty pieces, each
// appended apart a call of the string's.
class Words {
 public:
  // Room for any run of the pieces written between two appends (numbers
  // of 24 bytes at most, words of the objects' dictionaries).
  static constexpr std::size_t kRoom = 192;
  [[gnu::always_inline]] void Put(std::string_view text) {
    std::memcpy(w_, text.data(), text.size());
    w_ += text.size();
  }
  [[gnu::always_inline]] void Int(long long v) { w_ = IntAt(w_, v); }
  void Adler(std::uint32_t adler) {
    qToBigEndian<quint32>(adler, w_);
    w_ += 4;
  }
  void AppendTo(std::string& out) {
    out.append(bytes_, static_cast<std::size_t>(w_ - bytes_));
    w_ = bytes_;
  }

 private:
  char bytes_[kRoom];
  char* w_ = bytes_;
};

class PdfEngine : public QPaintEngine {
 public:
  PdfEngine(QIODevice& out, char version, int resolution)
      : QPaintEngine(QPaintEngine::AllFeatures), out_(out), version_(version), resolution_(resolution) {}

  bool begin(QPaintDevice*) override { return !failed_; }
  bool end() override { return !failed_; }
  Type type() const override { return QPaintEngine::User; }

  void updateState(const QPaintEngineState& s) override {
    const auto flags = s.state();
    if (flags & DirtyTransform) {
      transform_ = s.transform();
      write_ = transform_ * QTransform::fromTranslate(-shift_.x(), -shift_.y());
    }
    if (flags & DirtyPen) pen_ = s.pen();
    if (flags & DirtyBrush) brush_ = s.brush();
    if (flags & DirtyClipEnabled) {
      clip_enabled_ = s.isClipEnabled();
      ++clip_version_;
    }
    if (flags & DirtyClipRegion) {
      QPainterPath p;
      p.addRegion(s.clipRegion());
      Clip(p, s.clipOperation());
    }
    if (flags & DirtyClipPath) Clip(s.clipPath(), s.clipOperation());
  }

  // A hairline (a pen of a device unit or less) along an axis is the
  // rectangle its stroke covers, filled, as Qt's own writer drew the
  // borders of texts: readers draw a stroke thinner than their pixel a
  // whole pixel wide, and the borders came out far darker on the screen
  // than the same page printed. Wider pens are strokes.
  void drawLines(const QLineF* lines, int n) override {
    if (n <= 0 || !Stroking()) return;
    Prepare();
    mapped_lines_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
      mapped_lines_[static_cast<std::size_t>(i)] = QLineF(write_.map(lines[i].p1()), write_.map(lines[i].p2()));
    // The hairlines filled first, then the other lines stroked as one path.
    bool filled = false, stroked = false;
    for (const QLineF& line : mapped_lines_) filled = EdgeFill(line) || filled;
    if (filled) c_ += "f\n";
    for (const QLineF& line : mapped_lines_) {
      if (filled && Fillable(line)) continue;
      Point(line.p1());
      c_ += "m ";
      Point(line.p2());
      c_ += "l ";
      stroked = true;
    }
    if (stroked) c_ += "S\n";
  }

  void drawRects(const QRectF* rects, int n) override {
    const bool fill = Filling(), stroke = Stroking();
    if (n <= 0 || (!fill && !stroke)) return;
    Prepare();
    const bool plain = write_.type() <= QTransform::TxScale;
    for (int i = 0; i < n; ++i) {
      if (plain) {
        const QRectF r = write_.mapRect(rects[i]);
        if (fill) {
          FillColour(brush_.color().rgb());
          Rect(r);
          c_ += "f\n";
        }
        if (stroke) Outline(r);
      } else {
        if (fill) FillColour(brush_.color().rgb());
        const QPolygonF p = write_.map(QPolygonF(rects[i]));
        Polygon(p.constData(), static_cast<int>(p.size()) - 1, true);
        c_ += fill && stroke ? "B\n" : fill ? "f\n" : "S\n";
      }
    }
  }

  void drawPolygon(const QPointF* points, int n, PolygonDrawMode mode) override {
    const bool line = mode == PolylineMode;
    const bool fill = !line && Filling(), stroke = Stroking();
    if (n <= 0 || (!fill && !stroke)) return;
    Prepare();
    std::vector<QPointF> mapped(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) mapped[static_cast<std::size_t>(i)] = write_.map(points[i]);
    // A rectangle (a bar of a bar code) is drawn as one.
    if (!line && n == 4) {
      const QPointF* p = mapped.data();
      const bool across = p[0].y() == p[1].y() && p[1].x() == p[2].x() && p[2].y() == p[3].y() && p[3].x() == p[0].x();
      const bool down = p[0].x() == p[1].x() && p[1].y() == p[2].y() && p[2].x() == p[3].x() && p[3].y() == p[0].y();
      if (across || down) {
        const QRectF r = QRectF(p[0], p[2]).normalized();
        if (fill) {
          FillColour(brush_.color().rgb());
          Rect(r);
          c_ += "f\n";
        }
        if (stroke) Outline(r);
        return;
      }
    }
    if (fill) FillColour(brush_.color().rgb());
    Polygon(mapped.data(), n, !line);
    const bool odd = mode == OddEvenMode;
    c_ += fill && stroke ? (odd ? "B*\n" : "B\n") : fill ? (odd ? "f*\n" : "f\n") : "S\n";
  }

  void drawPath(const QPainterPath& path) override {
    const bool fill = Filling(), stroke = Stroking();
    if (path.isEmpty() || (!fill && !stroke)) return;
    Prepare();
    if (fill) FillColour(brush_.color().rgb());
    Path(write_.map(path));
    const bool odd = path.fillRule() == Qt::OddEvenFill;
    c_ += fill && stroke ? (odd ? "B*\n" : "B\n") : fill ? (odd ? "f*\n" : "f\n") : "S\n";
  }

  void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
  }

  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override {
    if (image.isNull() || r.isEmpty()) return;
    QImage shown = image;
    const QRect whole = image.rect();
    const QRect part = sr.toAlignedRect().intersected(whole);
    if (part.isEmpty()) return;
    if (part != whole) shown = image.copy(part);
    const int number = ImageObject(shown);
    if (number <= 0) return;
    Place(r, number);
  }

  // A picture's object drawn over the rectangle.
  void Place(const QRectF& r, int number) {
    Prepare(false);
    const std::string name = "/I" + std::to_string(number);
    page_images_.try_emplace(name, number);
    const QTransform place = QTransform(r.width(), 0, 0, -r.height(), r.x(), r.y() + r.height()) * write_;
    c_ += "q ";
    Matrix(place);
    c_ += " cm " + name + " Do Q\n";
  }

  void EncodedImage(const QRectF& r, int w, int h, const std::string& entries, const std::string& bytes) {
    if (w <= 0 || h <= 0 || r.isEmpty() || !in_page_) return;
    const int number = Reserve();
    StreamObject(number, "/Type/XObject/Subtype/Image/Width " + std::to_string(w) + "/Height " + std::to_string(h) + entries,
                 bytes);
    Place(r, number);
  }

  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    if (next_run_) {
      const QGlyphRun run = *next_run_;
      next_run_.reset();
      const QList<quint32> glyphs = run.glyphIndexes();
      const QList<QPointF> positions = run.positions();
      Face* face = FaceOf(run.rawFont());
      if (face && !glyphs.isEmpty() && glyphs.size() == positions.size()) {
        Glyphs(*face, run.rawFont().pixelSize(), glyphs.constData(), positions.constData(),
               static_cast<int>(glyphs.size()), p, pen_.color().rgb());
        return;
      }
      QPaintEngine::drawTextItem(p, item);
      return;
    }
    // A text drawn as text: its glyphs and advances from its font.
    const QString text = item.text();
    if (text.isEmpty()) return QPaintEngine::drawTextItem(p, item);
    const QRawFont raw = RawFont(item.font());
    Face* face = raw.isValid() ? FaceOf(raw) : nullptr;
    const QList<quint32> glyphs = face ? raw.glyphIndexesForString(text) : QList<quint32>();
    if (!face || glyphs.isEmpty() || std::find(glyphs.begin(), glyphs.end(), 0u) != glyphs.end())
      return QPaintEngine::drawTextItem(p, item);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    QPointF at(0, 0);
    for (const QPointF& a : advances) {
      positions.push_back(at);
      at += a;
    }
    Glyphs(*face, raw.pixelSize(), glyphs.constData(), positions.constData(), static_cast<int>(glyphs.size()), p,
           pen_.color().rgb());
  }

  // ---- drawing without a painter: the state a painter would set ----
  void Draw(const QPointF& origin) {
    transform_ = QTransform::fromTranslate(origin.x(), origin.y());
    // Two moves are one, made without a product of matrices for every page.
    write_ = QTransform::fromTranslate(origin.x() - shift_.x(), origin.y() - shift_.y());
    // A painter's clip ends with the painter.
    if (clip_enabled_ || !clips_.empty()) {
      clips_.clear();
      clip_enabled_ = false;
      ++clip_version_;
    }
  }
  void SetPen(const QPen& pen) { pen_ = pen; }
  void SetBrush(const QBrush& brush) { brush_ = brush; }
  int FaceIndex(const QRawFont& raw) {
    const Face* face = FaceOf(raw);
    return face ? face->index : -1;
  }
  // A form: the drawing from BeginForm to EndForm goes into an object of
  // its own that pages then draw with one operator, in the page's state as
  // it stands (its clip and move), its own pen and fill set anew.
  void BeginForm() {
    if (in_form_ || !in_page_) return;
    Prepare(false);
    std::swap(c_, page_content_);
    c_.clear();
    // The page's resources aside; the form's are gathered in their place.
    std::swap(page_fonts_, aside_fonts_);
    std::swap(page_images_, aside_images_);
    std::swap(faces_named_, aside_faces_named_);
    page_fonts_.clear();
    faces_named_.clear();
    page_images_.clear();
    page_drawn_ = drawn_;
    drawn_ = Drawn{};
    in_form_ = true;
    form_spoiled_ = false;
  }
  int EndForm(bool keep) {
    if (!in_form_) return 0;
    EndText();
    in_form_ = false;
    std::swap(c_, page_content_);
    std::swap(page_fonts_, aside_fonts_);
    std::swap(page_images_, aside_images_);
    std::swap(faces_named_, aside_faces_named_);
    drawn_ = page_drawn_;
    if (!keep || form_spoiled_) return 0;
    const int number = Reserve();
    // The box bounds the form by the page's size about its place, which
    // takes in whatever the page draws of it.
    const long long w = std::llround(width_ / 72.0 * resolution_), h = std::llround(height_ / 72.0 * resolution_);
    std::string entries = "/Type/XObject/Subtype/Form/BBox[";
    for (long long v : {-w, -h, 2 * w, 2 * h}) {
      Int(entries, v);
      entries += ' ';
    }
    entries += "]/Resources<<";
    entries += Resources(aside_fonts_, aside_images_);
    entries += ">>/Filter/FlateDecode";
    StreamObject(number, entries,
                 Flate(reinterpret_cast<const std::uint8_t*>(page_content_.data()), page_content_.size(), &series_));
    return number;
  }
  // A page draws a few forms, each its own some runs of others: a form's
  // name is made once, and named among the page's resources once a page.
  void UseForm(int number) {
    if (number <= 0 || in_form_ || !in_page_) return;
    Prepare(false);
    const auto at = static_cast<std::size_t>(number);
    if (at >= form_names_.size()) {
      form_names_.resize(at + 1);
      form_named_on_.resize(at + 1, -1);
    }
    std::string& name = form_names_[at];
    if (name.empty()) name = "/Fm" + std::to_string(number);
    const auto page = static_cast<long long>(pages_.size());
    if (form_named_on_[at] != page) {
      page_images_.try_emplace(name, number);
      form_named_on_[at] = page;
    }
    // A form's texts are drawn at the scaling it begins with.
    if (drawn_.text_scaling != 100) {
      c_ += "100 Tz\n";
      drawn_.text_scaling = 100;
    }
    c_ += name;
    c_ += " Do\n";
  }

  void Glyphs(int face, double size, const quint32* glyphs, const QPointF* positions, int n, QRgb colour) {
    if (face < 0 || face >= static_cast<int>(faces_.size()) || n <= 0) return;
    Glyphs(*faces_[static_cast<std::size_t>(face)], size, glyphs, positions, n, QPointF(0, 0), colour);
  }

  void SetPageSize(double w, double h) {
    width_ = w;
    height_ = h;
  }
  [[nodiscard]] double Width() const { return width_; }
  [[nodiscard]] double Height() const { return height_; }
  [[nodiscard]] int Resolution() const { return resolution_; }
  // The pages ended and the one being drawn.
  [[nodiscard]] int Pages() const { return static_cast<int>(pages_.size()) + (in_page_ ? 1 : 0); }
  void NextRun(const QGlyphRun& run) { next_run_ = run; }

  bool NewPage() {
    if (in_page_ && !EndPage()) return false;
    if (offsets_.empty()) {
      // The catalog and the page tree take the first numbers.
      Write(std::string("%PDF-1.") + version_ + "\n%\xE2\xE3\xCF\xD3\n");
      offsets_ = {0, 0, 0};
    }
    in_page_ = true;
    in_text_ = false;
    c_.clear();
    // A page's opening and its object's box are the same for every page
    // of one size: made once for the size.
    if (sized_width_ != width_ || sized_height_ != height_) {
      sized_width_ = width_;
      sized_height_ = height_;
      const double unit = 72.0 / resolution_;
      page_opening_.clear();
      Num(page_opening_, unit);
      page_opening_ += " 0 0 ";
      Num(page_opening_, -unit);
      page_opening_ += " 0 ";
      Num(page_opening_, height_);
      page_opening_ += " cm\nq\n";
      media_box_ = "/MediaBox[0 0 ";
      Num(media_box_, width_);
      media_box_ += ' ';
      Num(media_box_, height_);
      media_box_ += ']';
      if (file_box_.empty()) file_box_ = media_box_;
      sized_as_first_ = media_box_ == file_box_;
    }
    c_ += page_opening_;
    drawn_ = Drawn{};
    clip_drawn_ = -1;
    page_fonts_.clear();
    faces_named_.clear();
    page_images_.clear();
    return !failed_;
  }

  bool Finish() {
    if (in_page_ && !EndPage()) return false;
    if (pages_.empty()) return false;
    for (auto& face : faces_) WriteFace(*face);
    // A month of payslips is thousands of pages, each two objects: the
    // page tree's references and the cross reference's entries are written
    // digit by digit, a stretch at a time, into the bytes held for the
    // device (strings of their whole length were a third of a megabyte
    // each, new memory of the system's for every file).
    Begin(2);
    Write(std::string("<</Type/Pages/Kids["));
    std::string stretch;
    stretch.reserve(kStretch + 64);
    for (int page : pages_) {
      Int(stretch, page);
      stretch += " 0 R ";
      if (stretch.size() >= kStretch) {
        Write(stretch);
        stretch.clear();
      }
    }
    stretch += "]/Count " + std::to_string(pages_.size()) + file_box_ + ">>\nendobj\n";
    Write(stretch);
    Object(1, "<</Type/Catalog/Pages 2 0 R>>");
    const long long at = written_;
    stretch = "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
    for (std::size_t i = 1; i < offsets_.size(); ++i) {
      XrefEntry(stretch, offsets_[i]);
      if (stretch.size() >= kStretch) {
        Write(stretch);
        stretch.clear();
      }
    }
    stretch += "trailer\n<</Size " + std::to_string(offsets_.size()) + "/Root 1 0 R>>\nstartxref\n" + std::to_string(at) +
               "\n%%EOF\n";
    Write(stretch);
    Pass();
    return !failed_;
  }

 private:
  // What is written goes to the device in pieces of some hundred pages: a
  // page's objects are some hundred bytes, and the file took a write of
  // the system for every few pages, each costing the kernel more for its
  // few pages than a larger one does for its many.
  static constexpr std::size_t kPassed = 256 * 1024;
  // The stretch of the page tree or the cross reference written at a time.
  static constexpr std::size_t kStretch = 4096;
  void Write(const std::string& bytes) { Write(bytes.data(), bytes.size()); }
  void Write(const char* data, std::size_t size) {
    if (failed_) return;
    outgoing_.append(data, size);
    written_ += static_cast<long long>(size);
    if (outgoing_.size() >= kPassed) Pass();
  }
  // The bytes held passed on to the device.
  void Pass() {
    if (!failed_ && !outgoing_.empty() &&
        out_.write(outgoing_.data(), static_cast<qint64>(outgoing_.size())) != static_cast<qint64>(outgoing_.size()))
      failed_ = true;
    outgoing_.clear();
  }
  int Reserve() {
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size()) - 1;
  }
  void Begin(int number) {
    offsets_[static_cast<std::size_t>(number)] = written_;
    Write(std::to_string(number) + " 0 obj\n");
  }
  void Object(int number, const std::string& body) {
    Begin(number);
    Write(body + "\nendobj\n");
  }
  // A stream object, its dictionary's entries given without the length.
  void StreamObject(int number, const std::string& entries, const std::string& data) {
    Begin(number);
    Write("<<" + entries + "/Length " + std::to_string(data.size()) + ">>\nstream\n");
    Write(data);
    Write("\nendstream\nendobj\n");
  }

  // The page's content and object are written straight after the bytes
  // held for the device, the content packed into a room kept from page to
  // page, the resources' entries taken again while the page names what the
  // page before named.
  bool EndPage() {
    EndForm(false);
    EndText();
    in_page_ = false;
    c_ += "Q\n";
    const int content = Reserve();
    const int page = Reserve();
    const auto* const bytes = reinterpret_cast<const std::uint8_t*>(c_.data());
    // The packed bytes are appended where the series holds them.
    const std::string_view packed = series_.Pack(bytes, c_.size());
    std::string& b = outgoing_;
    const std::size_t start = b.size();
    offsets_[static_cast<std::size_t>(content)] = written_;
    // The objects' words and numbers are made in a line of their own and
    // appended at once, the packed bytes between them as they are.
    Words words;
    words.Int(content);
    words.Put(" 0 obj\n<</Filter/FlateDecode/Length ");
    words.Int(static_cast<long long>(packed.size() + kZlibFrameBytes));
    words.Put(">>\nstream\n\x78\x01");
    b.reserve(b.size() + Words::kRoom + packed.size() + Words::kRoom);
    words.AppendTo(b);
    b += packed;
    words.Adler(libdeflate_adler32(1, bytes, c_.size()));
    words.Put("\nendstream\nendobj\n");
    words.AppendTo(b);
    if (resources_.empty() || page_fonts_ != resources_fonts_ || page_images_ != resources_images_) {
      resources_ = Resources(page_fonts_, page_images_);
      resources_fonts_ = page_fonts_;
      resources_images_ = page_images_;
      // A set named by a page before is that page's object; a set not
      // named before is written into the page itself (a set of its own on
      // every page costs no object for each).
      auto [it, first] = resource_objects_.try_emplace(resources_, 0);
      resources_seen_ = !first;
      resources_object_ = &it->second;
    } else {
      resources_seen_ = true;
    }
    if (resources_seen_ && *resources_object_ == 0) {
      // The set's object, written ahead of the page that names it first.
      const int number = Reserve();
      *resources_object_ = number;
      offsets_[static_cast<std::size_t>(number)] = written_ + static_cast<long long>(b.size() - start);
      Int(b, number);
      b += " 0 obj\n<<";
      b += resources_;
      b += ">>\nendobj\n";
    }
    offsets_[static_cast<std::size_t>(page)] = written_ + static_cast<long long>(b.size() - start);
    words.Int(page);
    words.Put(" 0 obj\n<</Type/Page/Parent 2 0 R");
    // A page of the first page's size takes its box from the page tree.
    if (!sized_as_first_) {
      words.AppendTo(b);
      b += media_box_;
    }
    if (resources_seen_) {
      words.Put("/Resources ");
      words.Int(*resources_object_);
      words.Put(" 0 R/Contents ");
    } else {
      words.Put("/Resources<<");
      words.AppendTo(b);
      b += resources_;
      words.Put(">>/Contents ");
    }
    words.Int(content);
    words.Put(" 0 R>>\nendobj\n");
    words.AppendTo(b);
    if (failed_) b.resize(start);
    else written_ += static_cast<long long>(b.size() - start);
    if (b.size() >= kPassed) Pass();
    pages_.push_back(page);
    return !failed_;
  }

  // The entries of a resource dictionary naming the fonts and objects.
  static std::string Resources(const Named& fonts, const Named& objects) {
    std::string out = "/ProcSet[/PDF/Text/ImageB/ImageC]";
    if (!fonts.empty()) {
      out += "/Font<<";
      for (const auto& [name, number] : fonts.ByName()) out += name + ' ' + std::to_string(number) + " 0 R";
      out += ">>";
    }
    if (!objects.empty()) {
      out += "/XObject<<";
      for (const auto& [name, number] : objects.ByName()) out += name + ' ' + std::to_string(number) + " 0 R";
      out += ">>";
    }
    return out;
  }

  void Clip(const QPainterPath& path, Qt::ClipOperation op) {
    ++clip_version_;
    if (op == Qt::NoClip) {
      clips_.clear();
      clip_enabled_ = false;
      return;
    }
    if (op == Qt::ReplaceClip) clips_.clear();
    clips_.push_back(transform_.map(path));
    clip_enabled_ = true;
  }

  [[nodiscard]] bool Stroking() const { return pen_.style() != Qt::NoPen && pen_.color().alpha() != 0; }
  [[nodiscard]] bool Filling() const { return brush_.style() != Qt::NoBrush && brush_.color().alpha() != 0; }

  // The clip, the pen and the brush set in the content for what is drawn
  // next (the pen's line only with `lines`).
  void Prepare(bool lines = true) {
    EndText();
    PrepareClip();
    if (!lines) return;
    PreparePen();
  }
  // The clip as the painter has it set; a text object being written goes
  // on while it holds.
  void PrepareClip() {
    if (clip_drawn_ != clip_version_ && in_form_) {
      // A form's content cannot end the page's state: the form is not
      // kept.
      form_spoiled_ = true;
      clip_drawn_ = clip_version_;
    }
    if (clip_drawn_ != clip_version_) {
      EndText();
      c_ += "Q q\n";
      drawn_ = Drawn{};
      if (clip_enabled_) {
        for (const QPainterPath& p : clips_) {
          Path(p);
          c_ += p.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
        }
      }
      clip_drawn_ = clip_version_;
      // The painter's move (the page's margins) goes into the content's
      // matrix: what is drawn then stands at the page's own whole units.
      shift_ = QPointF(transform_.dx(), transform_.dy());
      if (!shift_.isNull()) {
        c_ += "1 0 0 1 ";
        Point(shift_);
        c_ += "cm\n";
      }
      write_ = transform_.type() <= QTransform::TxTranslate
                   ? QTransform::fromTranslate(transform_.dx() - shift_.x(), transform_.dy() - shift_.y())
                   : transform_ * QTransform::fromTranslate(-shift_.x(), -shift_.y());
    }
  }
  void PreparePen() {
    if (Filling()) FillColour(brush_.color().rgb());
    if (!Stroking()) return;
    const QRgb colour = pen_.color().rgb();
    if (!drawn_.stroke_known || drawn_.stroke != colour) {
      Colour(colour);
      c_ += "RG\n";
      drawn_.stroke = colour;
      drawn_.stroke_known = true;
    }
    const double scale = std::sqrt(std::fabs(transform_.determinant()));
    const double width = pen_.isCosmetic() ? pen_.widthF() : pen_.widthF() * scale;
    if (width != drawn_.width) {
      Num(c_, width);
      c_ += " w\n";
      drawn_.width = width;
    }
    const int cap = pen_.capStyle() == Qt::FlatCap ? 0 : pen_.capStyle() == Qt::RoundCap ? 1 : 2;
    const int join = pen_.joinStyle() == Qt::RoundJoin ? 1 : pen_.joinStyle() == Qt::BevelJoin ? 2 : 0;
    if (cap != drawn_.cap || join != drawn_.join) {
      Int(c_, cap);
      c_ += " J ";
      Int(c_, join);
      c_ += " j\n";
      drawn_.cap = cap;
      drawn_.join = join;
    }
    std::vector<double> dash;
    double offset = 0;
    if (pen_.style() != Qt::SolidLine) {
      const double unit = std::max(width, pen_.isCosmetic() ? 1.0 : scale);
      for (qreal d : pen_.dashPattern()) dash.push_back(d * unit);
      offset = pen_.dashOffset() * unit;
    }
    if (dash != drawn_.dash || offset != drawn_.dash_offset) {
      c_ += '[';
      for (double d : dash) {
        Num(c_, d);
        c_ += ' ';
      }
      c_ += "] ";
      Num(c_, offset);
      c_ += " d\n";
      drawn_.dash = std::move(dash);
      drawn_.dash_offset = offset;
    }
  }
  // Asked before every text and fill, and nearly always set already.
  [[gnu::always_inline]] void FillColour(QRgb colour) {
    if (drawn_.fill_known && drawn_.fill == colour) return;
    SetFillColour(colour);
  }
  [[gnu::noinline]] void SetFillColour(QRgb colour) {
    Colour(colour);
    c_ += "rg\n";
    drawn_.fill = colour;
    drawn_.fill_known = true;
  }
  // A colour's three numbers, the last one's made once: a page sets its
  // texts' black anew, and a report draws in a few colours.
  void Colour(QRgb colour) {
    if (colour_known_ && colour == colour_) {
      c_ += std::string_view(colour_text_);
      return;
    }
    colour_text_.clear();
    ColourText(colour, colour_text_);
    colour_ = colour;
    colour_known_ = true;
    c_ += std::string_view(colour_text_);
  }
  static void ColourText(QRgb colour, std::string& out) {
    static const std::array<std::string, 256> parts = [] {
      std::array<std::string, 256> t;
      // Written digit by digit: a formatted number takes the locale's
      // decimal comma, which no reader takes.
      for (int i = 0; i < 256; ++i) {
        if (i == 0) t[0] = "0";
        else if (i == 255) t[255] = "1";
        else {
          const long thousandths = std::lround(i * 1000.0 / 255.0);
          std::string s = {'.', static_cast<char>('0' + thousandths / 100), static_cast<char>('0' + thousandths / 10 % 10),
                           static_cast<char>('0' + thousandths % 10)};
          while (s.back() == '0') s.pop_back();
          t[static_cast<std::size_t>(i)] = s;  // ".502"
        }
      }
      return t;
    }();
    out += parts[static_cast<std::size_t>(qRed(colour))];
    out += ' ';
    out += parts[static_cast<std::size_t>(qGreen(colour))];
    out += ' ';
    out += parts[static_cast<std::size_t>(qBlue(colour))];
    out += ' ';
  }
  void Point(const QPointF& p) {
    Num(c_, p.x());
    c_ += ' ';
    Num(c_, p.y());
    c_ += ' ';
  }
  void Matrix(const QTransform& m) {
    Num6(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy());
  }
  void Num6(double a, double b, double c, double d, double e, double f) {
    for (double v : {a, b, c, d, e}) {
      Num(c_, v);
      c_ += ' ';
    }
    Num(c_, f);
  }
  void Polygon(const QPointF* p, int n, bool close) {
    for (int i = 0; i < n; ++i) {
      Point(p[i]);
      c_ += i == 0 ? "m " : "l ";
    }
    if (close) c_ += "h ";
  }
  void Path(const QPainterPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
      const QPainterPath::Element& e = path.elementAt(i);
      Point(e);
      switch (e.type) {
        case QPainterPath::MoveToElement: c_ += "m "; break;
        case QPainterPath::LineToElement: c_ += "l "; break;
        case QPainterPath::CurveToElement:
          if (i + 2 < path.elementCount()) {
            Point(path.elementAt(i + 1));
            Point(path.elementAt(i + 2));
            i += 2;
          }
          c_ += "c ";
          break;
        default: c_ += "l "; break;
      }
    }
  }

  void Rect(const QRectF& r) {
    Num(c_, r.x());
    c_ += ' ';
    Num(c_, r.y());
    c_ += ' ';
    Num(c_, r.width());
    c_ += ' ';
    Num(c_, r.height());
    c_ += " re ";
  }
  // The pen's four lines around a rectangle.
  void Outline(const QRectF& r) {
    const QLineF edges[4] = {{r.topLeft(), r.topRight()},
                             {r.topRight(), r.bottomRight()},
                             {r.bottomRight(), r.bottomLeft()},
                             {r.bottomLeft(), r.topLeft()}};
    bool all = true;
    for (const QLineF& e : edges) all = all && EdgeFill(e);
    if (all) {
      c_ += "f\n";
      return;
    }
    Rect(r);
    c_ += "S\n";
  }
  // The rectangle a solid hairline covers along a line of the page's axes,
  // as a path to fill in the pen's colour; false (and nothing) for another
  // line or pen.
  [[nodiscard]] bool Fillable(const QLineF& line) const {
    return pen_.style() == Qt::SolidLine && pen_.capStyle() != Qt::RoundCap && drawn_.width <= 1.0 &&
           (line.y1() == line.y2() || line.x1() == line.x2());
  }
  bool EdgeFill(const QLineF& line) {
    if (!Fillable(line)) return false;
    const bool across = line.y1() == line.y2();
    const double width = std::max(drawn_.width, 0.1);
    const double half = width / 2, cap = pen_.capStyle() == Qt::SquareCap ? half : 0;
    QRectF r;
    if (across)
      r = QRectF(std::min(line.x1(), line.x2()) - cap, line.y1() - half, std::fabs(line.dx()) + 2 * cap, width);
    else
      r = QRectF(line.x1() - half, std::min(line.y1(), line.y2()) - cap, width, std::fabs(line.dy()) + 2 * cap);
    FillColour(pen_.color().rgb());
    Rect(r);
    return true;
  }

  // A face for the file; null when its font cannot be embedded (no
  // TrueType outlines), and its texts are drawn as outlines then.
  Face* FaceOf(const QRawFont& raw) {
    // A page draws in a few fonts, each at a few sizes, over and over.
    for (const auto& [seen, face] : raw_faces_)
      if (seen == raw) return face->usable ? face : nullptr;
    const QString key = raw.familyName() + u'|' + raw.styleName() + u'|' + QString::number(raw.weight()) + u'|' +
                        QString::number(static_cast<int>(raw.style()));
    Face*& slot = face_by_key_[key];
    if (!slot) {
      auto face = std::make_unique<Face>();
      face->key = key;
      face->raw = raw;
      face->head = raw.fontTable("head");
      face->hhea = raw.fontTable("hhea");
      face->maxp = raw.fontTable("maxp");
      face->hmtx = raw.fontTable("hmtx");
      face->loca = raw.fontTable("loca");
      face->glyf = raw.fontTable("glyf");
      face->glyph_count = static_cast<int>(U16(face->maxp, 4));
      face->units = static_cast<int>(U16(face->head, 18));
      face->metrics = static_cast<int>(U16(face->hhea, 34));
      face->long_loca = S16(face->head, 50) == 1;
      const QByteArray post = raw.fontTable("post");
      face->fixed_pitch = post.size() >= 16 && U32(post, 12) != 0;
      face->usable = face->head.size() >= 54 && face->hhea.size() >= 36 && face->maxp.size() >= 6 &&
                     !face->glyf.isEmpty() && face->glyph_count > 0 && face->units > 0 && face->metrics > 0 &&
                     face->hmtx.size() >= 4 * face->metrics &&
                     face->loca.size() >= (face->long_loca ? 4 : 2) * (face->glyph_count + 1);
      if (face->usable) {
        face->used.assign(static_cast<std::size_t>(face->glyph_count), false);
        face->used[0] = true;
        for (int g = 0; g < face->glyph_count; ++g)
          face->advances.push_back(static_cast<int>(U16(face->hmtx, 4 * std::min(g, face->metrics - 1))) * 1000 /
                                   face->units);
        face->number = Reserve();
        face->index = static_cast<int>(faces_.size());
        face->resource = "/F" + std::to_string(faces_.size() + 1);
      }
      slot = face.get();
      faces_.push_back(std::move(face));
    }
    raw_faces_.emplace_back(raw, slot);
    return slot->usable ? slot : nullptr;
  }

  QRawFont RawFont(const QFont& font) {
    const QString key = font.key();
    auto it = raw_fonts_.find(key);
    if (it == raw_fonts_.end()) it = raw_fonts_.insert(key, QRawFont::fromFont(font));
    return it.value();
  }

  // Placed glyphs as text: a text matrix for each stretch of one
  // baseline, and every glyph's step beyond its own width as an
  // adjustment, so that the glyphs stand where they were placed.
  void Glyphs(Face& face, double size, const quint32* glyphs, const QPointF* positions, int n, const QPointF& origin,
              QRgb colour) {
    if (size <= 0) return;
    PrepareClip();
    FillColour(colour);
    // A page's texts name a few faces over and over: each is looked up in
    // the page's resources once.
    const auto named = static_cast<std::size_t>(face.index);
    if (named >= faces_named_.size()) faces_named_.resize(named + 1, 0);
    if (!faces_named_[named]) {
      page_fonts_.try_emplace(face.resource, face.number);
      faces_named_[named] = 1;
    }
    // Texts that follow each other are one text object, and the face and
    // size are set only where they change: a page of payslips is some ten
    // texts between a few forms, in two faces, and its content is packed
    // byte by byte.
    // With the drawing unturned at one scale (every text of a report's
    // page), the size is the font's, each stretch's matrix the unit one
    // turned upside down, and a stretch whose place and the one before it
    // are whole units is moved there from that one: the text is placed by
    // the same numbers as by a scaled matrix, written in fewer bytes.
    const bool plain = write_.m12() == 0 && write_.m21() == 0 && write_.m11() == write_.m22() && write_.m11() > 0;
    const double font_size = plain ? write_.m11() * size : 1.0;
    {
      const std::size_t font = face.resource.size();
      char* const room = c_.Room(3 + font + 1 + 32 + 4);
      char* w = room;
      if (!in_text_) {
        std::memcpy(w, "BT\n", 3);
        w += 3;
        in_text_ = true;
        line_whole_ = false;
      }
      if (drawn_.text_face != face.index || drawn_.text_size != font_size) {
        std::memcpy(w, face.resource.data(), font);
        w += font;
        *w++ = ' ';
        w = NumAt(w, font_size);
        std::memcpy(w, " Tf\n", 4);
        w += 4;
        drawn_.text_face = face.index;
        drawn_.text_size = font_size;
      }
      c_.Used(static_cast<std::size_t>(w - room));
    }
    const double per_unit = 1000.0 / size;  // thousandths of the size in a unit
    // A glyph stays where its own width takes it while that is within half
    // a device unit of its place (1/1200 inch at 600 per inch): nearly
    // every glyph's place is rounded to the unit, and an adjustment for
    // each made the text half as long again.
    const double tolerance = 0.5 * per_unit;
    // A turned text's matrix's first four numbers, the same for each
    // stretch and written again only for another size or turn.
    if (!plain) {
      const std::array<double, 4> turn = {write_.m11() * size, write_.m12() * size, -write_.m21() * size,
                                          -write_.m22() * size};
      if (turn != scale_of_) {
        scale_of_ = turn;
        char* scale_end = scale_;
        for (double v : turn) {
          scale_end = NumAt(scale_end, v);
          *scale_end++ = ' ';
        }
        scale_size_ = static_cast<std::size_t>(scale_end - scale_);
      }
    }
    const char* const scale = plain ? "1 0 0 -1 " : scale_;
    const std::size_t scale_size = plain ? 9 : scale_size_;
    // The drawing's move and scale, applied in line as QTransform maps a
    // point of a moved or scaled drawing.
    const double scale_x = write_.m11(), scale_y = write_.m22(), move_x = write_.dx(), move_y = write_.dy();
    std::uint8_t* const used = face.used.data();
    const int* const advances = face.advances.data();
    const unsigned count = static_cast<unsigned>(std::min<std::size_t>(face.used.size(), face.advances.size()));
    int i = 0;
    while (i < n) {
      const QPointF start = positions[i] + origin;
      // A character-cell page sets a fixed-pitch face's letters a cell
      // apart, wider than the face's own advance. Such a stretch is drawn
      // scaled to the cell (Tz), every glyph starting where it did: a
      // reader that parts words by the gaps between the glyphs' own boxes
      // (pdfminer) would read every letter as a word of its own.
      const int cells =
          plain && face.fixed_pitch ? CellRun(glyphs, positions, i, n, advances, count, per_unit, tolerance) : 0;
      const double scaling =
          cells > 0 ? 100.0 * (positions[i + cells - 1].x() - positions[i].x()) / (cells - 1) * per_unit /
                          advances[glyphs[i]]
                    : 100.0;
      if (scaling != drawn_.text_scaling) {
        char* const room = c_.Room(24 + 4);
        char* w = NumAt(room, scaling);
        std::memcpy(w, " Tz\n", 4);
        c_.Used(static_cast<std::size_t>(w + 4 - room));
        drawn_.text_scaling = scaling;
      }
      const QPointF at = plain ? QPointF(start.x() * scale_x + move_x, start.y() * scale_y + move_y) : write_.map(start);
      // The stretch is written through a pointer of its own into room
      // enough for its matrix and its every glyph escaped and adjusted, the
      // face's flags and widths read through theirs: a store of a byte may
      // change any memory, and through the buffer and the face each glyph
      // read them all again.
      char* const room = c_.Room(scale_size + 2 * 24 + 6 + static_cast<std::size_t>(n - i) * kMostPerGlyph + 8);
      char* w = room;
      const bool whole = plain && Whole(at.x()) && Whole(at.y());
      if (whole && line_whole_) {
        // Td moves the line's start by its numbers in the unit matrix's
        // space, whose y runs upwards.
        w = IntAt(w, static_cast<long long>(at.x()) - static_cast<long long>(line_x_));
        *w++ = ' ';
        w = IntAt(w, static_cast<long long>(line_y_) - static_cast<long long>(at.y()));
        std::memcpy(w, " Td[(", 5);
      } else {
        std::memcpy(w, scale, scale_size);
        w = NumAt(w + scale_size, at.x());
        *w++ = ' ';
        w = NumAt(w, at.y());
        std::memcpy(w, " Tm[(", 5);
      }
      w += 5;
      line_whole_ = whole;
      line_x_ = at.x();
      line_y_ = at.y();
      double pen = 0;  // where the text's own widths took it, in thousandths of the size
      int j = i;
      for (;; ++j) {
        const unsigned g = glyphs[j];
        if (g < count) [[likely]] {
          w = GlyphCode(w, g);
          used[g] = 1;
          pen += advances[g];
        } else {
          // A glyph past the face's is drawn as its first (no glyph), as
          // a reader draws a glyph the face lacks.
          w = GlyphCode(w, 0);
        }
        if (j + 1 >= n || j + 1 == i + cells) break;
        if (cells > 0) continue;
        const QPointF next = positions[j + 1] + origin;
        const double step = (next.x() - start.x()) * per_unit;
        if (next.y() != start.y() || step < 0 || step > pen + 3000) break;
        const double off = pen - step;
        const long long adjust =
            std::fabs(off) > tolerance ? static_cast<long long>(off < 0 ? off - 0.5 : off + 0.5) : 0;
        if (adjust != 0) {
          *w++ = ')';
          w = IntAt(w, adjust);
          *w++ = '(';
          pen -= static_cast<double>(adjust);
        }
      }
      std::memcpy(w, ")]TJ\n", 5);
      w += 5;
      c_.Used(static_cast<std::size_t>(w - room));
      i = j + 1;
    }
    // A form is a figure of its own to pdfminer, which lays out no text
    // inside one and joins its texts in drawing order: a blank after each
    // keeps their words apart. It draws nothing, where the text ends.
    if (in_form_) {
      const unsigned space = SpaceGlyph(face);
      if (space != 0 && space < face.used.size()) {
        char* const room = c_.Room(16);
        char* w = room;
        std::memcpy(w, "[(", 2);
        w = GlyphCode(w + 2, space);
        std::memcpy(w, ")]TJ\n", 5);
        c_.Used(static_cast<std::size_t>(w + 5 - room));
        face.used[space] = 1;
      }
    }
  }
  // How many glyphs from `from` on stand one even step apart on one
  // baseline, that step wider than their one advance by more than the
  // tolerance and less than twice it (in thousandths of the size, as
  // `advances`); 0 for fewer than three.
  static int CellRun(const quint32* glyphs, const QPointF* positions, int from, int n, const int* advances,
                     unsigned count, double per_unit, double tolerance) {
    if (from + 2 >= n || glyphs[from] >= count) return 0;
    const int own = advances[glyphs[from]];
    const double step = positions[from + 1].x() - positions[from].x();
    const double near = tolerance / per_unit;  // in device units
    int k = from + 1;
    while (k < n && glyphs[k] < count && advances[glyphs[k]] == own && positions[k].y() == positions[from].y() &&
           std::fabs(positions[k].x() - positions[k - 1].x() - step) <= near)
      ++k;
    if (k - from < 3) return 0;
    const double pitch = (positions[k - 1].x() - positions[from].x()) / (k - 1 - from) * per_unit;
    return own > 0 && pitch > own + tolerance && pitch < 2.0 * own ? k - from : 0;
  }
  // The face's glyph of the blank, 0 when it has none.
  static unsigned SpaceGlyph(Face& face) {
    if (face.space_glyph < 0) {
      const QList<quint32> g = face.raw.glyphIndexesForString(QStringLiteral(" "));
      face.space_glyph = g.isEmpty() ? 0 : static_cast<int>(g.front());
    }
    return static_cast<unsigned>(face.space_glyph);
  }

  // A number the content writes as a whole one, without a point, whose
  // differences are exact.
  static bool Whole(double v) { return v == static_cast<double>(static_cast<int>(v)) && std::fabs(v) < 1e9; }
  // The text object ends before anything but a text is drawn.
  void EndText() {
    if (!in_text_) return;
    c_ += "ET\n";
    in_text_ = false;
  }

  // The object of a picture, written when first drawn; a picture of the
  // same bytes as one written before is that one.
  int ImageObject(const QImage& image) {
    if (auto it = by_key_.find(image.cacheKey()); it != by_key_.end()) return it->second.second;
    std::uint64_t hash = 1469598103934665603ull ^ static_cast<std::uint64_t>(image.width()) << 32 ^
                         static_cast<std::uint64_t>(image.height()) ^ static_cast<std::uint64_t>(image.format()) << 48;
    const auto line_bytes = static_cast<std::size_t>((image.width() * image.depth() + 7) / 8);
    for (int y = 0; y < image.height(); ++y)
      hash = hash * 1099511628211ull ^
             std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(image.constScanLine(y)), line_bytes));
    int number = 0;
    for (const auto& [seen, object] : by_content_[hash])
      if (seen == image) number = object;
    if (number == 0) {
      number = WriteImage(image);
      by_content_[hash].emplace_back(image, number);
    }
    by_key_.emplace(image.cacheKey(), std::make_pair(image, number));
    return number;
  }

  int WriteImage(const QImage& source) {
    const bool alpha = source.hasAlphaChannel();
    const bool grey = !alpha && source.isGrayscale();
    const QImage pixels = source.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    if (pixels.isNull()) return 0;
    const int w = pixels.width(), h = pixels.height();
    const auto row = static_cast<std::size_t>(w * (grey ? 1 : 3));
    // The rows go to the packer as the picture holds them when they are
    // not padded (a form of A4 at 150 per inch is some 6 MB a copy).
    std::string bytes;
    const bool padded = static_cast<std::size_t>(pixels.bytesPerLine()) != row;
    if (padded) {
      bytes.reserve(row * static_cast<std::size_t>(h));
      for (int y = 0; y < h; ++y) bytes.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), row);
    }
    const auto* rows = padded ? reinterpret_cast<const std::uint8_t*>(bytes.data()) : pixels.constBits();
    int mask = 0;
    if (alpha) {
      const QImage a = source.convertToFormat(QImage::Format_Alpha8);
      std::string alphas;
      for (int y = 0; y < h; ++y) alphas.append(reinterpret_cast<const char*>(a.constScanLine(y)), static_cast<std::size_t>(w));
      mask = Reserve();
      StreamObject(mask, "/Type/XObject/Subtype/Image/Width " + std::to_string(w) + "/Height " + std::to_string(h) +
                             "/ColorSpace/DeviceGray/BitsPerComponent 8/Filter/FlateDecode",
                   Flate(reinterpret_cast<const std::uint8_t*>(alphas.data()), alphas.size(), nullptr));
    }
    const int number = Reserve();
    std::string entries = "/Type/XObject/Subtype/Image/Width " + std::to_string(w) + "/Height " + std::to_string(h) +
                          (grey ? "/ColorSpace/DeviceGray" : "/ColorSpace/DeviceRGB") + "/BitsPerComponent 8/Filter/FlateDecode";
    if (mask) entries += "/SMask " + std::to_string(mask) + " 0 R";
    StreamObject(number, entries, Flate(rows, row * static_cast<std::size_t>(h), nullptr));
    return number;
  }

  void WriteFace(Face& face) {
    if (!face.usable) return;
    // The characters of the glyphs the pages drew, for copying and
    // searching the text (taken before the subset adds the parts of
    // composite glyphs, which stand for no character drawn).
    const std::vector<std::pair<int, char32_t>> mapped =
        CharsOfGlyphs(face.raw, face.key, face.glyph_count, face.used);
    const std::string program = SubsetProgram(face);
    const int file = Reserve();
    StreamObject(file, "/Length1 " + std::to_string(program.size()) + "/Filter/FlateDecode",
                 Flate(reinterpret_cast<const std::uint8_t*>(program.data()), program.size(), nullptr));
    // A tag of six capitals names the subset, one for each face of the file.
    std::string tag;
    for (int k = 0, v = face.number; k < 6; ++k, v /= 26) tag += static_cast<char>('A' + v % 26);
    const std::string name = tag + '+' + PdfName(face.raw.familyName()) +
                             (face.raw.styleName().isEmpty() ? std::string() : '-' + PdfName(face.raw.styleName()));
    const double scale = 1000.0 / face.units;
    std::string descriptor = "<</Type/FontDescriptor/FontName/" + name + "/Flags " +
                             std::to_string(face.raw.style() == QFont::StyleNormal ? 4 : 4 + 64) + "/FontBBox[";
    for (int at : {36, 38, 40, 42}) {
      Int(descriptor, std::lround(S16(face.head, at) * scale));
      descriptor += ' ';
    }
    descriptor += "]/ItalicAngle 0/Ascent ";
    Int(descriptor, std::lround(S16(face.hhea, 4) * scale));
    descriptor += "/Descent ";
    Int(descriptor, std::lround(S16(face.hhea, 6) * scale));
    descriptor += "/CapHeight ";
    Int(descriptor, std::lround(S16(face.hhea, 4) * scale));
    descriptor += "/StemV 80/FontFile2 " + std::to_string(file) + " 0 R>>";
    const int descriptor_object = Reserve();
    Object(descriptor_object, descriptor);
    // The widths of the glyphs used, in stretches of consecutive glyphs.
    std::string widths = "[";
    for (int g = 0; g < face.glyph_count;) {
      if (!face.used[static_cast<std::size_t>(g)]) {
        ++g;
        continue;
      }
      Int(widths, g);
      widths += '[';
      for (; g < face.glyph_count && face.used[static_cast<std::size_t>(g)]; ++g) {
        Int(widths, face.Advance(static_cast<unsigned>(g)));
        widths += ' ';
      }
      widths += ']';
    }
    widths += ']';
    const int cid = Reserve();
    Object(cid, "<</Type/Font/Subtype/CIDFontType2/BaseFont/" + name +
                    "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor " +
                    std::to_string(descriptor_object) + " 0 R/W " + widths + "/CIDToGIDMap/Identity>>");
    // The pages draw each glyph by its number in two bytes (Identity-H),
    // the one encoding that every reader maps through the character map
    // below: a map of codes of the font's own leaves MuPDF and pdfminer
    // without the text.
    std::string cmap =
        "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/"
        "Supplement 0>>def\n/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
    char hex[32];
    for (std::size_t from = 0; from < mapped.size(); from += 100) {
      const std::size_t to = std::min(mapped.size(), from + 100);
      cmap += std::to_string(to - from) + " beginbfchar\n";
      for (std::size_t k = from; k < to; ++k) {
        cmap.append(hex, static_cast<std::size_t>(std::snprintf(hex, sizeof hex, "<%04X><%s>\n",
                                                                static_cast<unsigned>(mapped[k].first),
                                                                Utf16Hex(mapped[k].second).c_str())));
      }
      cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
    const int unicode = Reserve();
    StreamObject(unicode, "/Filter/FlateDecode", Flate(reinterpret_cast<const std::uint8_t*>(cmap.data()), cmap.size(), nullptr));
    const std::string encoding = "/Identity-H";
    Object(face.number, "<</Type/Font/Subtype/Type0/BaseFont/" + name + "/Encoding" + encoding + "/DescendantFonts[" +
                            std::to_string(cid) + " 0 R]/ToUnicode " + std::to_string(unicode) + " 0 R>>");
  }

  QIODevice& out_;
  char version_;
  int resolution_;
  double width_ = 595.276, height_ = 841.89;
  bool failed_ = false;
  bool in_page_ = false;
  long long written_ = 0;
  std::vector<long long> offsets_;  // of the objects by number; 0 is the free entry
  std::vector<int> pages_;
  Content c_;  // the page's content
  // The text matrix's first four numbers last written, as numbers and as
  // the content has them (none at first: no number equals NaN).
  std::array<double, 4> scale_of_ = {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0};
  // A text object open in the content, and the start of the line its
  // matrix was set or moved to last, when those are whole units.
  bool in_text_ = false, line_whole_ = false;
  double line_x_ = 0, line_y_ = 0;
  char scale_[4 * 32] = {};
  std::size_t scale_size_ = 0;
  // The bytes written and not yet passed on to the device.
  std::string outgoing_;
  // The pages' opening of their content and their object's box, made for
  // the size they are of (none at first: no size equals NaN).
  double sized_width_ = std::numeric_limits<double>::quiet_NaN(), sized_height_ = sized_width_;
  std::string page_opening_, media_box_;
  // The first page's box, which the page tree gives every page of its
  // size, and whether the page being drawn is of that size.
  std::string file_box_;
  bool sized_as_first_ = false;
  // The resources' entries of the page written last, and what they name.
  std::string resources_;
  Named resources_fonts_, resources_images_;
  // By the entries of a resource dictionary, its object (0: none written
  // yet); that of the entries of the page written last, and whether a page
  // before named them too (every page of a month's payslips names one of
  // a few sets, each written once and named by its object).
  std::unordered_map<std::string, int> resource_objects_;
  int* resources_object_ = nullptr;
  bool resources_seen_ = false;
  std::vector<QLineF> mapped_lines_;  // kept from one drawing to the next
  core::TRawDeflateSeries series_;
  Drawn drawn_;
  // The colour Colour wrote last, and its numbers.
  bool colour_known_ = false;
  QRgb colour_ = 0;
  std::string colour_text_;
  Named page_fonts_, page_images_;  // the images' names take in the forms as well
  // By face, whether page_fonts_ names it (the faces of the form being
  // drawn while one is).
  std::vector<char> faces_named_, aside_faces_named_;
  // By form, its name and the page (by the count of pages ended) whose
  // resources name it last.
  std::vector<std::string> form_names_;
  std::vector<long long> form_named_on_;
  // A form being drawn: the page's content, resources and state aside.
  bool in_form_ = false, form_spoiled_ = false;
  Content page_content_;
  Named aside_fonts_, aside_images_;
  Drawn page_drawn_;
  // The painter's state.
  QTransform transform_;
  // What the content's matrix moves by since the clip was set, and the
  // painter's matrix less that move, which the drawing is written through.
  QPointF shift_;
  QTransform write_;
  QPen pen_;
  QBrush brush_;
  bool clip_enabled_ = false;
  std::vector<QPainterPath> clips_;  // intersected, in device units
  int clip_version_ = 0, clip_drawn_ = -1;
  std::optional<QGlyphRun> next_run_;
  // Fonts and pictures of the file.
  std::vector<std::unique_ptr<Face>> faces_;
  QHash<QString, Face*> face_by_key_;
  std::vector<std::pair<QRawFont, Face*>> raw_faces_;
  QHash<QString, QRawFont> raw_fonts_;
  std::unordered_map<qint64, std::pair<QImage, int>> by_key_;
  std::unordered_map<std::uint64_t, std::vector<std::pair<QImage, int>>> by_content_;
};

}  // namespace pdf_page

class TPdfPageWriter::Engine : public pdf_page::PdfEngine {
 public:
  using PdfEngine::PdfEngine;
};

TPdfPageWriter::TPdfPageWriter(QIODevice& out, char version, int resolution)
    : engine_(std::make_unique<Engine>(out, version, resolution)) {}

TPdfPageWriter::~TPdfPageWriter() = default;

void TPdfPageWriter::SetPageSize(double width, double height) { engine_->SetPageSize(width, height); }
bool TPdfPageWriter::NewPage() { return engine_->NewPage(); }
int TPdfPageWriter::PageCount() const { return engine_->Pages(); }
bool TPdfPageWriter::Finish() { return engine_->Finish(); }
void TPdfPageWriter::NextGlyphRun(const QGlyphRun& run) { engine_->NextRun(run); }
QPaintEngine* TPdfPageWriter::paintEngine() const { return engine_.get(); }
int TPdfPageWriter::devType() const { return pdf_page::kDevType; }

void TPdfPageWriter::Draw(const QPointF& origin) { engine_->Draw(origin); }
void TPdfPageWriter::SetPen(const QPen& pen) { engine_->SetPen(pen); }
void TPdfPageWriter::SetBrush(const QBrush& brush) { engine_->SetBrush(brush); }
void TPdfPageWriter::Lines(const QLineF* lines, int n) { engine_->drawLines(lines, n); }
void TPdfPageWriter::Rect(const QRectF& rect) { engine_->drawRects(&rect, 1); }
void TPdfPageWriter::Polygon(const QPointF* points, int n) {
  engine_->drawPolygon(points, n, QPaintEngine::OddEvenMode);
}
void TPdfPageWriter::Path(const QPainterPath& path) { engine_->drawPath(path); }
void TPdfPageWriter::Image(const QRectF& rect, const QImage& image) {
  engine_->drawImage(rect, image, QRectF(image.rect()), Qt::AutoColor);
}
void TPdfPageWriter::EncodedImage(const QRectF& rect, int width, int height, const std::string& entries,
                                  const std::string& bytes) {
  engine_->EncodedImage(rect, width, height, entries, bytes);
}
int TPdfPageWriter::Face(const QRawFont& raw) { return engine_->FaceIndex(raw); }
void TPdfPageWriter::BeginForm() { engine_->BeginForm(); }
int TPdfPageWriter::EndForm(bool keep) { return engine_->EndForm(keep); }
void TPdfPageWriter::UseForm(int form) { engine_->UseForm(form); }
void TPdfPageWriter::Glyphs(int face, double pixel_size, const quint32* glyphs, const QPointF* positions, int n,
                            std::uint32_t rgb) {
  engine_->Glyphs(face, pixel_size, glyphs, positions, n, static_cast<QRgb>(rgb));
}

TPdfPageWriter* TPdfPageWriter::Of(QPainter& painter) {
  QPaintDevice* device = painter.device();
  return device && device->devType() == pdf_page::kDevType ? static_cast<TPdfPageWriter*>(device) : nullptr;
}

int TPdfPageWriter::metric(PaintDeviceMetric m) const {
  const double resolution = engine_->Resolution();
  switch (m) {
    case PdmWidth: return static_cast<int>(std::lround(engine_->Width() / 72.0 * resolution));
    case PdmHeight: return static_cast<int>(std::lround(engine_->Height() / 72.0 * resolution));
    case PdmWidthMM: return static_cast<int>(std::lround(engine_->Width() / 72.0 * 25.4));
    case PdmHeightMM: return static_cast<int>(std::lround(engine_->Height() / 72.0 * 25.4));
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return engine_->Resolution();
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    default: return QPaintDevice::metric(m);
  }
}

}  // namespace pel::reportengine
