#pragma once
// What the page canvases share: a canvas's calls, the pen, brush and font
// they take, the drawing of one element on any canvas, the painter's fonts,
// the metafiles' common records, and the account a metafile series keeps of
// the page it wrote last. Private to the page drawing of this folder.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"
#include "platform/bytes/le_stream.h"
#include "reportengine/barcode/Barcode.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/SiReportElement.h"
#include "reportengine/output/SestVystup.h"

namespace pel::reportengine {

// The page a series wrote last, element by element: what each element's
// records depended on and where they stand in the page's bytes.
struct TMetafilePageSeries::Drawn {
  // What the records of an element depend on besides the state they start
  // from: the laid-out lines (shared, read only, between the pages that
  // show the same text), the box as placed (the drawn one follows from it
  // and the scale), the borders and strokes.
  // Two looks are the same when their bytes are: no field leaves a gap.
  struct Look {
    const TRadky* lines = nullptr;
    double scale = 0;
    int kind = 0, first_line = 0, last_line = -1;
    int left = 0, top = 0, width = 0, height = 0;
    int angle = 0, flags = 0, line_width = 0, line_style = 0, fill_style = 0;
    std::uint32_t line_colour = 0, fill_colour = 0;
    bool operator==(const Look& o) const { return std::memcmp(this, &o, sizeof(Look)) == 0; }
  };
  static_assert(sizeof(Look) == sizeof(const TRadky*) + sizeof(double) + 14 * sizeof(int));
  // The pens and fonts the pages of a series select, numbered from 1 in
  // the order they were first drawn with. A text or line drawn with the
  // pen or font selected already makes, selects and deletes none of its
  // own (a page of payslips draws some three hundred texts and lines with
  // three pens and five fonts, and each made its own before: half the
  // page's bytes), so its records depend on the pen and font selected: a
  // state names them by these numbers, the series' for as long as it lasts
  // (the states of the elements it keeps name them). One past the last
  // number is a pen or font the numbers ran out for, whose records are
  // drawn anew each time.
  struct PenLook {
    int style = 0, width = 0;
    std::uint32_t colour = 0;
    bool operator==(const PenLook&) const = default;
  };
  struct FontLook {
    int pixel = 0, escapement = 0, style = 0, charset = 0;
    std::string name;
  };
  static constexpr std::size_t kPenLooks = 14, kFontLooks = 30;
  static constexpr std::uint8_t kUnnumberedPen = kPenLooks + 1, kUnnumberedFont = kFontLooks + 1;
  struct Looks {
    std::vector<PenLook> pens;
    std::vector<FontLook> fonts;
  };
  // The metafile's objects in use: which handles are taken, which pen,
  // brush and font are selected (handles 0 to 4), and the numbers of the
  // pen and the font among the series' looks (0: none selected).
  struct State {
    std::uint8_t used[5] = {1, 0, 0, 0, 0};
    std::uint8_t current[3] = {0, 0, 0};
    std::uint8_t look[2] = {0, 0};  // the pen's, the font's
    bool operator==(const State& o) const { return std::memcmp(this, &o, sizeof(State)) == 0; }
  };
  static_assert(sizeof(State) == 10);
  // A state as the bits it holds (the pen's, the brush's and the font's
  // handle, 0 to 4 each, as one number below 125 in seven bits, then the
  // pen's number in four and the font's in five): an element's first and
  // last states go in the cache line a page reads of every element. The
  // handles taken follow from the selected ones: the canvas selects every
  // object it makes at once and deletes it when another of its kind takes
  // its place.
  [[nodiscard]] static std::uint16_t Packed(const State& s) {
    const unsigned handles = s.current[0] + 5u * s.current[1] + 25u * s.current[2];
    return static_cast<std::uint16_t>(handles | s.look[0] << 7 | s.look[1] << 11);
  }
  [[nodiscard]] static State Unpacked(unsigned w) {
    State s;
    const unsigned handles = w & 0x7F;
    s.current[0] = static_cast<std::uint8_t>(handles % 5);
    s.current[1] = static_cast<std::uint8_t>(handles / 5 % 5);
    s.current[2] = static_cast<std::uint8_t>(handles / 25);
    for (const std::uint8_t h : s.current)
      if (h != 0) s.used[h] = 1;
    s.look[0] = static_cast<std::uint8_t>((w >> 7) & 15);
    s.look[1] = static_cast<std::uint8_t>((w >> 11) & 31);
    return s;
  }
  // Whether the pen and font a packed state has selected are numbered.
  [[nodiscard]] static bool Numbered(unsigned w) {
    return ((w >> 7) & 15) != kUnnumberedPen && ((w >> 11) & 31) != kUnnumberedFont;
  }
  // What an element's records depend on, as the metafile series compares
  // it from page to page: the look's fields read straight from the element
  // and its definition. A text's records follow from its lines, box,
  // borders and kind, a line's or frame's from its box and strokes; each
  // is compared by its own fields alone.
  // The element's own fields are held as it holds them side by side, two
  // to a word (its left and top, width and height, first and last line),
  // and compared a word at a time.
  struct Key {
    std::uint64_t place = 0, size = 0;
    const TRadky* lines = nullptr;
    std::uint64_t line_range = 0;
    int kind = 0, angle = 0, flags = 0;
    bool has_picture = false;
    bool text = false;
  };
  // A line's or frame's strokes, which no text is compared by.
  struct Strokes {
    int line_width = 0, line_style = 0, fill_style = 0;
    std::uint32_t line_colour = 0, fill_colour = 0;
  };
  // No state the records of an element can start from: its handles' number
  // is above 124.
  static constexpr std::uint16_t kNoState = 0xFFFF;
  // The most an element's place in a page's bytes is held in: a larger
  // page (or series' own bytes) leaves nothing of it known for the next.
  static constexpr std::size_t kMostOffset = ~std::uint32_t{0};
  // A page asks every element it takes for its key, its states and where
  // its records stand, which fill the element's first cache line; what
  // only a line or frame, a page written into a room or an element drawn
  // anew asks follows in the second. Spread over three lines as they were,
  // a page of payslips' some five hundred elements missed the first cache
  // some five hundred times more.
  struct alignas(64) Element {
    Key key;
    // The state the records start from, kNoState for an element drawn
    // anew each time: a page asks it of every element, and the one test
    // answers both.
    std::uint16_t in = kNoState;
    std::uint16_t out = 0;
    std::uint32_t from = 0, length = 0;  // the records in `bytes`
    int records = 0;
    Strokes strokes;
    bool reusable = false;
    // Which drawing of the element its records are: taken over from page
    // to page as they stand, drawn anew they are another (0: none kept).
    std::uint64_t drawing = 0;
    // Keeps the lines the look names, so that no other text takes their
    // address while they are remembered.
    std::shared_ptr<const TRadky> lines;
    // The element these records were last found for, when it was fixed in
    // its run (TVystPrvek::fixed_in_run), held so that its address is no
    // other element's while it is remembered: standing here again, still
    // so, it takes them without its definition read.
    std::unique_ptr<TVystPrvek> fixed;
    // TVystPrvek::fixed_runs_ended when `fixed` was seen so.
    std::uint64_t fixed_while = 0;
    // Remembers `e`, whose records these are, when it is fixed in its run,
    // `ended` the runs ended then.
    void NoteFixed(const TVystPrvek& e, std::uint64_t ended) {
      if (!e.fixed_in_run) {
        if (fixed) fixed.reset();
        return;
      }
      if (fixed.get() != &e) fixed = const_cast<TVystPrvek&>(e).Share();
      fixed_while = ended;
    }
  };
  static_assert(sizeof(Key) <= 48 && offsetof(Element, strokes) == 64 && sizeof(Element) == 128);
  // Where an element's records stand on a page and which drawing they are:
  // a page written in the room of an earlier one leaves the records that
  // would go where that page had the same drawing as they are.
  struct Placed {
    std::size_t from = 0;
    std::uint64_t drawing = 0;
  };
  // A page's bytes and where its elements' records stand in them.
  struct Room {
    std::shared_ptr<std::string> bytes;
    std::vector<Placed> placed;
  };
  // The page's bytes, shared with the caller it was handed to (the data
  // set's packer) rather than copied for it.
  std::shared_ptr<std::string> bytes;
  std::vector<Placed> placed;  // of that page
  // Pages written before it, each the next page's room to write in once
  // no caller holds it any more: made once, a room is not made and cleared
  // anew for every page.
  std::vector<Room> rooms;
  std::vector<Element> elements;
  std::size_t count = 0;  // the elements of that page
  double scale = 0;       // they were drawn at
  std::uint64_t drawings = 0;
  std::vector<Placed> spare;  // kept to be the next page's account
  Looks looks;
  // The records the elements stand for when the pages go into the
  // callers' own strings: what a caller holds may have changed by the
  // next page, and a copy of every page for the series cost as much as
  // the page. Made of one page, with the records drawn anew on the pages
  // after it behind that one's, so that a page copies into the caller's
  // string what it takes and adds here only what it drew.
  std::string own;
  bool in_own = false;  // the elements' records stand in `own`, not in `bytes`
  std::vector<std::size_t> drawn_now;  // the elements of the page drawn anew, in order

  // The bytes the elements' records stand in.
  [[nodiscard]] const char* Earlier() const {
    if (in_own) return own.data();
    return bytes ? bytes->data() : nullptr;
  }

  // A room no caller holds, or a new one.
  Room FreeRoom() {
    for (auto it = rooms.begin(); it != rooms.end(); ++it) {
      if (it->bytes.use_count() != 1) continue;
      // The holder let it go on another thread: what it read there comes
      // before what is written here now.
      std::atomic_thread_fence(std::memory_order_acquire);
      Room room = std::move(*it);
      rooms.erase(it);
      return room;
    }
    return Room{std::make_shared<std::string>(), {}};
  }
  // `page` is the page written last; the one before becomes a room.
  void Keep(Room page) {
    // Rooms still held so long after are not waited for (a caller that
    // keeps its pages): they go with their holders.
    constexpr std::size_t kMostRooms = 8;
    if (rooms.size() >= kMostRooms)
      std::erase_if(rooms, [](const Room& r) { return r.bytes.use_count() != 1; });
    if (bytes) rooms.push_back(Room{std::move(bytes), std::move(placed)});
    bytes = std::move(page.bytes);
    placed = std::move(page.placed);
  }
};

struct TGlyphMasks::Kept {
  struct Mask {
    int left = 0, top = 0, width = 0, height = 0;  // from the glyph's place
    std::vector<std::uint8_t> grey;                 // its square as the painter left it on white
    std::vector<std::pair<std::uint16_t, std::uint16_t>> inked;  // by row, from its first pixel not white to past its last
  };
  struct KeyHash {
    std::size_t operator()(const std::pair<const void*, quint32>& k) const noexcept {
      return std::hash<const void*>{}(k.first) ^ (static_cast<std::size_t>(k.second) * 0x9E3779B97F4A7C15ull);
    }
  };
  std::unordered_map<std::pair<const void*, quint32>, Mask, KeyHash> masks;
};

namespace page_canvas {

struct Pen {
  bool none = false;
  int style = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
  int width = 1;
  std::uint32_t colour = 0;
};
struct Brush {
  bool none = false;
  std::uint32_t colour = 0xFFFFFF;
};
struct TextFont {
  // The name of the font of the element or fragment being drawn, which
  // outlives the drawing of its text: not copied for each run.
  std::string_view name;
  int pixel = 10;
  int style = 0;
  int charset = 1;
  int escapement = 0;  // tenths of a degree, counter-clockwise
  // The name is kept for the program run (a laid-out fragment's): two
  // such names are the same when their addresses are.
  bool kept_name = false;
};

// A text's advances, one a character: a view of the drawer's own buffer,
// kept from text to text rather than sized anew for each.
using Advances = std::span<const int>;

class PageCanvas {
 public:
  virtual ~PageCanvas() = default;
  virtual void SetPen(const Pen& p) = 0;
  virtual void SetBrush(const Brush& b) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  virtual void Rect(const TRect& r) = 0;
  virtual void Ellipse(const TRect& r) = 0;
  virtual void RoundRect(const TRect& r, int corner) = 0;
  virtual void Polygon(const int* x, const int* y, int n) = 0;
  // A text at a baseline point with the advance of each character: its
  // Windows-1250 bytes as laid out and the same characters as code points,
  // which keep the letters the bytes lost ("?" for a Cyrillic name).
  // Canvases that hold any script draw the code points.
  virtual void Text(int x, int y, const std::string& cp1250, std::u32string_view chars, const TextFont& f,
                    std::uint32_t colour, Advances advances) = 0;
  // One line turned by the font's escapement about its baseline centre
  // (x, y), cut to the clip rectangle.
  virtual void RotatedText(const TRect& clip, int x, int y, const std::string& cp1250, std::u32string_view chars,
                           const TextFont& f, std::uint32_t colour, Advances advances) = 0;
  virtual void Image(const TRect& r, const QImage& img) = 0;
  // Whatever the canvas holds back goes out now (the page is drawn).
  virtual void Flush() {}
};

inline int Round(double v) { return RoundHalfEvenInt(v); }

// Round's value (half to even, as the default rounding mode rounds) in
// line: an element drawn rounds its box and font size, some five calls
// through the library's nearbyint for each text of a page. Below 2^51 the
// sum with 1.5 * 2^52 falls where the doubles are the whole numbers, so the
// addition rounds as nearbyint does; the rest goes through Round.
inline int RoundInLine(double v) {
  constexpr double kWhole = 6755399441055744.0;  // 1.5 * 2^52
  if (std::fabs(v) < 2251799813685248.0) [[likely]]
    return static_cast<int>((v + kWhole) - kWhole);
  return Round(v);
}

// `utf8`, the same characters, measures those the bytes lost as themselves.
inline std::vector<int> NaturalAdvances(const std::string& text, const TextFont& f, const std::string& utf8 = {}) {
  TFontSpec spec;
  spec.name = f.name;
  spec.style = f.style;
  std::vector<int> adv;
  const std::u32string chars = core::utf8_chars(utf8);
  const bool wide = chars.size() == text.size() && utf8 != core::ToUtf8(core::CodeTable::Windows1250, text);
  // Measured at 100 per inch with the size scaled to the pixel size.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int size = f.pixel * 72 * 72 / 100;
    const auto c = static_cast<unsigned char>(text[i]);
    const bool lost = wide && core::utf8_encode(chars[i]) != core::ToUtf8(core::CodeTable::Windows1250, std::string(1, text[i]));
    adv.push_back((lost ? MeasureCodePointWidth72(spec, size, chars[i]) : MeasureCharWidth72(spec, size, c)) / 72);
  }
  return adv;
}

// The characters each Windows-1250 byte stands for, as the code page's own
// conversion reads it: a page of payslips draws some thousand runs, and
// each went through a UTF-8 string and back before.
inline const std::array<std::u32string, 256>& Cp1250Chars() {
  static const std::array<std::u32string, 256> table = [] {
    std::array<std::u32string, 256> t;
    for (int b = 0; b < 256; ++b)
      t[static_cast<std::size_t>(b)] =
          core::utf8_chars(core::ToUtf8(core::CodeTable::Windows1250, std::string(1, static_cast<char>(b))));
    return t;
  }();
  return table;
}

// The characters of a run of a laid-out line: the line's own from `from`
// on when it kept them, else the bytes read as Windows-1250 (into
// `scratch`, which the view then shows).
inline std::u32string_view RunChars(const std::string& bytes, const std::u32string& chars, std::size_t from,
                             std::u32string& scratch) {
  if (bytes.empty()) return {};
  if (chars.size() >= from + bytes.size()) return std::u32string_view(chars).substr(from, bytes.size());
  // Nearly every byte stands for one character: those go by a flat table,
  // a run holding another byte is read entry by entry.
  static const std::array<char32_t, 256> single = [] {
    std::array<char32_t, 256> t{};
    const auto& chars = Cp1250Chars();
    for (std::size_t b = 0; b < 256; ++b) t[b] = chars[b].size() == 1 ? chars[b][0] : U'\0';
    return t;
  }();
  // The scratch only grows: the view shows as much of it as the run holds.
  if (scratch.size() < bytes.size()) [[unlikely]]
    scratch.resize(std::max(bytes.size(), 2 * scratch.size()));
  char32_t* const out = scratch.data();
  std::size_t n = 0;
  for (unsigned char b : bytes) {
    const char32_t c = single[b];
    if (c == U'\0') break;
    out[n++] = c;
  }
  if (n == bytes.size()) return std::u32string_view(out, n);
  scratch.clear();
  const auto& table = Cp1250Chars();
  for (unsigned char b : bytes) scratch += table[b];
  return scratch;
}

template <typename Canvas>
void DrawBorders(Canvas& c, const TRect& r, int flags) {
  c.SetPen(Pen{false, 0, 1, 0});
  if (flags & efLeft) c.Line(r.left, r.bottom, r.left, r.top);
  if (flags & efTop) c.Line(r.left, r.top, r.right, r.top);
  if (flags & efRight) c.Line(r.right, r.top, r.right, r.bottom);
  if (flags & efBottom) c.Line(r.right, r.bottom, r.left, r.bottom);
}

// A laid-out fragment's face at the page's scale.
inline TextFont FragmentFont(const TFragment& fr, double s) {
  return TextFont{fr.font_name.str(), std::max(1, RoundInLine(fr.font_size * 100.0 / 72.0 * s)),
                  (fr.bold ? 1 : 0) | (fr.italic ? 2 : 0) | (fr.underline ? 4 : 0), fr.charset, 0, true};
}

// A fragment's advances into `a` (room for its count): each the step
// between two of its placed positions at the page's scale. (A conversion
// to a whole number drops the fraction as trunc does, without trunc's call
// for every character.)
inline void FragmentAdvances(const TFragment& fr, double s, int* const a) {
  const auto* const at = fr.positions.data();
  int placed = (static_cast<int>(at[0] * s) + 72) / 72;
  for (int j = 0; j < fr.count; ++j) {
    const int next = (static_cast<int>(at[j + 1] * s) + 72) / 72;
    a[j] = next - placed;
    placed = next;
  }
}

// The buffers of a text's runs, kept for the thread from one run to the
// next (a page is some thousand runs of a few characters each), reached
// once for an element rather than once each.
struct TextRunBuffers {
  std::vector<int> adv;
  std::u32string scratch, line_chars;
};

// Drawn on a canvas of a type known here (the enhanced metafile's, whose
// texts and pens are called straight rather than through the table of a
// canvas of any type: a page of payslips draws some thirty texts anew,
// each a few calls) or on any canvas.
template <typename Canvas>
void DrawElementOn(Canvas& c, const TVystPrvek& e, double s) {
  const TSiReportElement* d = e.definition;
  int k = e.Kind();
  if (!d || k == 0) return;
  const int left = RoundInLine(e.left * s), top = RoundInLine(e.top * s);
  const TRect R{left, top, left + RoundInLine(e.width * s), top + RoundInLine(e.height * s)};
  if (e.IsTextElement()) {
    if (d->angle != 0) {
      TFontSpec f = MapRomanFont(d->font);
      TextFont tf{f.name, Round(f.size * 100.0 / 72.0 * s), f.style, f.charset,
                  static_cast<int>(std::trunc(d->angle * 10.0))};
      // The text alone is centred: padding it to its 256 places would move
      // the centre off the visible characters.
      std::string t = e.Text().substr(0, 256);
      std::u32string scratch;
      const std::u32string chars = core::utf8_chars(e.rotated_text);
      const std::u32string_view wide = RunChars(t, chars, 0, scratch);
      auto adv = NaturalAdvances(t, tf, core::utf8_encode(wide));
      TRect clip{R.left + 1, R.top + 1, R.right - 1, R.bottom - 1};
      c.RotatedText(clip, (clip.left + clip.right) / 2 + 5, (clip.top + clip.bottom) / 2, t, wide, tf, f.colour, adv);
    } else if (e.lines) {
      thread_local TextRunBuffers buffers;
      std::vector<int>& adv = buffers.adv;
      std::u32string& scratch = buffers.scratch;
      std::u32string& line_chars = buffers.line_chars;
      int y = 0;
      for (int i = e.first_line; i <= e.last_line; ++i) {
        const TRadek& line = e.lines->Line(i);
        y += line.height;
        // A line keeps its own characters only when its bytes lost some.
        if (!line.utf8.empty()) line_chars = core::utf8_chars(line.utf8);
        else line_chars.clear();
        const std::u32string& chars = line_chars;
        std::size_t from = 0;
        for (const auto& fr : line.fragments) {
          const std::size_t run = from;
          from += fr->chars.size();
          if (fr->count == 0) continue;
          const TextFont tf = FragmentFont(*fr, s);
          const auto count = static_cast<std::size_t>(fr->count);
          if (adv.size() < count) [[unlikely]]
            adv.resize(std::max<std::size_t>(count, 2 * adv.size()));
          int* const a = adv.data();
          FragmentAdvances(*fr, s, a);
          int x0 = (static_cast<int>((fr->positions[0] + line.offset) * s) + 72) / 72;
          int y0 = static_cast<int>(y * s) / 72;
          c.Text(R.left + x0, R.top + y0, fr->chars, RunChars(fr->chars, chars, run, scratch), tf, fr->colour,
                 Advances(a, count));
        }
      }
    }
    DrawBorders(c, R, d->element_flags);
    return;
  }
  int w = d->line_width;
  auto narrow = [&](TRect r) {
    r.left += w / 2;
    r.top += w / 2;
    r.right -= (w + 1) / 2;
    r.bottom -= (w + 1) / 2;
    return r;
  };
  switch (k) {
    case ekLine: {
      c.SetBrush(Brush{true});
      c.SetPen(Pen{false, d->line_style, MulRound(w - 1, s) + 1, d->line_colour});
      TRect r = narrow(R);
      int f = d->element_flags;
      if (f & efLeft) c.Line(r.left, r.bottom, r.left, r.top);
      if (f & efTop) c.Line(r.left, r.top, r.right, r.top);
      if (f & efRight) c.Line(r.right, r.top, r.right, r.bottom);
      if (f & efBottom) c.Line(r.right, r.bottom, r.left, r.bottom);
      if (f & efBit4) c.Line(r.left, r.bottom, r.right, r.top);
      if (f & efBit5) c.Line(r.left, r.top, r.right, r.bottom);
      if (f & efBit6) c.Ellipse(r);
      break;
    }
    case ekFrame: case ekRoundFrame: case ekEllipse: {
      c.SetBrush(Brush{d->fill_style == 1, d->fill_colour});
      if (w != 0) c.SetPen(Pen{false, 0, MulRound(w - 1, s) + 1, d->line_colour});
      else c.SetPen(Pen{true});
      TRect r = narrow(R);
      if (k == ekFrame) c.Rect(r);
      else if (k == ekEllipse) c.Ellipse(r);
      else c.RoundRect(r, std::min((r.bottom - r.top) / 2, Round(40 * s)));
      break;
    }
    case ekPicture: case ekDrawingArea: case ekField: {
      const TPicture* pic = e.picture ? e.picture.get() : (d->picture ? d->picture.get() : nullptr);
      if (!pic || pic->Empty()) break;
      TRect r = R;
      int align = k == ekField ? d->alignment : 0;
      PlacePicture(r, d->element_flags & efBit4, d->element_flags & efBit5, s, s, align, pic->Width(), pic->Height());
      c.Image(r, pic->Image());
      if (k == ekField) DrawBorders(c, r, d->element_flags);
      break;
    }
    case ekBarcode: {
      std::vector<TBarShape> shapes;
      std::vector<TBarText> texts;
      BarcodeGeometry(R, d->line_style, RoundHalfEvenInt(d->line_width * s / 6.0), d->angle, d->element_flags & efBit4,
                      d->element_flags & efBit5, d->element_flags & efBit6, d->value.text.empty() ? d->text : d->value.text,
                      shapes, texts);
      for (const auto& sh : shapes) {
        std::uint32_t colour = sh.black ? 0 : 0xFFFFFF;
        c.SetPen(Pen{false, 0, 1, colour});
        c.SetBrush(Brush{false, colour});
        c.Polygon(sh.x, sh.y, 4);
      }
      for (const auto& t : texts) {
        TextFont tf{"Arial", std::max(1, t.pixel_size), 0, 1};
        std::u32string scratch;
        c.Text(t.x, t.y, t.text, RunChars(t.text, {}, 0, scratch), tf, 0, NaturalAdvances(t.text, tf));
      }
      break;
    }
    default: break;
  }
}

void DrawElement(PageCanvas& c, const TVystPrvek& e, double s);

// A font the page drawing draws in, with the placed-glyph form of it and
// the glyphs of the characters asked so far. Kept for the program run, as
// the measuring keeps its fonts: a month's PDF of payslips draws a few
// fonts some million times, and each text made its font, its raw font's
// lookup and its glyphs anew.
struct TDrawFont {
  QFont font;
  QRawFont raw;
  // The characters of Czech and its neighbours by a flat table (a page's
  // every character is looked up), the others by a map.
  static constexpr char32_t kLow = 0x180;
  static constexpr quint32 kUnknown = 0xFFFFFFFFu;
  std::vector<quint32> low = std::vector<quint32>(kLow, kUnknown);
  std::unordered_map<char32_t, quint32> glyphs;

  // The glyph of a character, 0 where the font has none of its own. The
  // table's answer is taken in line: a page asks it for every character.
  [[gnu::always_inline]] quint32 Glyph(char32_t c) {
    if (c < kLow && low[c] != kUnknown) [[likely]]
      return low[c];
    return Lookup(c);
  }
  [[gnu::noinline]] quint32 Lookup(char32_t c) {
    auto it = glyphs.find(c);
    if (it != glyphs.end()) return it->second;
    const QList<quint32> found = raw.glyphIndexesForString(QString::fromUcs4(&c, 1));
    const quint32 g = found.size() == 1 ? found.front() : 0;
    if (c < kLow) low[c] = g;
    else glyphs.emplace(c, g);
    return g;
  }
};

inline TDrawFont& DrawFont(const TextFont& f) {
  using Key = std::tuple<std::string, int, int>;
  static auto* fonts = new std::map<Key, TDrawFont>;  // never freed: see above
  static TDrawFont* last = nullptr;
  static Key last_key;
  const int pixel = std::max(1, f.pixel);
  if (last && std::get<1>(last_key) == pixel && std::get<2>(last_key) == f.style && std::get<0>(last_key) == f.name)
    return *last;
  Key key{std::string(f.name), pixel, f.style};
  auto it = fonts->find(key);
  if (it == fonts->end()) {
    TDrawFont d;
    d.font = QFont(QString::fromUtf8(f.name.data(), static_cast<qsizetype>(f.name.size())));
    d.font.setPixelSize(pixel);
    d.font.setBold(f.style & 1);
    d.font.setItalic(f.style & 2);
    d.font.setUnderline(f.style & 4);
    d.raw = QRawFont::fromFont(d.font);
    it = fonts->emplace(key, std::move(d)).first;
  }
  last = &it->second;
  last_key = std::move(key);
  return *last;
}

// The placed glyphs of texts held back to be drawn as one run: the runs
// of one font and colour that follow each other are one (a device writes
// each run with its own state and font setting, a PDF page of payslips is
// a hundred and fifty of them), and the glyphs stay where they were
// placed. An underlined run stands alone, as its line spans the run.
struct THeldRun {
  TDrawFont* font = nullptr;  // null: nothing held
  std::uint32_t colour = 0;
  bool underline = false;
  // The first `count` of each are held; the rest is room kept from run to
  // run, written through its pointer (a page of payslips is some thousand
  // texts, and a check of the room for every character cost as much as
  // the character).
  std::size_t count = 0;
  std::vector<quint32> glyphs;
  std::vector<QPointF> positions;

  // Whether a text in the font and colour cannot join what is held.
  [[nodiscard]] bool Parts(const TDrawFont& f, std::uint32_t c, bool u) const {
    return font != nullptr && (font != &f || colour != c || underline || u);
  }
  // The text's glyphs joined at their places, every character at its
  // measured place whatever the font's own widths (one advance per
  // character, one beyond 16 bits included); false, and nothing joined,
  // when the font lacks a character.
  bool Add(TDrawFont& f, std::uint32_t c, bool u, std::u32string_view chars, int x, int y, Advances adv) {
    const std::size_t n = chars.size();
    if (glyphs.size() < count + n) [[unlikely]]
      Grow(count + n);
    quint32* const g = glyphs.data() + count;
    // The font's table read through a pointer taken once: the glyphs
    // written would otherwise have it read anew for every character.
    const quint32* const low = f.low.data();
    for (std::size_t i = 0; i < n; ++i) {
      const char32_t ch = chars[i];
      const quint32 glyph = ch < TDrawFont::kLow && low[ch] != TDrawFont::kUnknown ? low[ch] : f.Lookup(ch);
      if (glyph == 0) return false;
      g[i] = glyph;
    }
    QPointF* const at = positions.data() + count;
    const std::size_t measured = std::min(n, adv.size());
    const int* const a = adv.data();
    int cx = x;
    const double fy = y;
    for (std::size_t i = 0; i < measured; ++i) {
      at[i] = QPointF(cx, fy);
      cx += a[i];
    }
    for (std::size_t i = measured; i < n; ++i) at[i] = QPointF(cx, fy);
    count += n;
    font = &f;
    colour = c;
    underline = u;
    return true;
  }
  void Clear() {
    font = nullptr;
    count = 0;
  }
  // Room for `need` glyphs and places in all, for a drawer that writes
  // them itself.
  void Reserve(std::size_t need) {
    if (glyphs.size() < need) [[unlikely]]
      Grow(need);
  }

 private:
  [[gnu::noinline]] void Grow(std::size_t need) {
    const std::size_t room = std::max({need, 2 * glyphs.size(), std::size_t{256}});
    glyphs.resize(room);
    positions.resize(room);
  }
};

inline QColor QtColour(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

inline QPen QtPen(const Pen& pen) {
  if (pen.none) return QPen(Qt::NoPen);
  static const Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                         Qt::DashDotDotLine};
  QPen q(QtColour(pen.colour));
  q.setWidth(pen.width);
  q.setStyle(pen.style >= 0 && pen.style <= 4 ? kStyles[pen.style] : Qt::SolidLine);
  return q;
}

// A glyph's mask, drawn by a fresh painter (as the sheet's draws, its texts
// smoothed) at a whole pixel's place.
const TGlyphMasks::Kept::Mask& GlyphMask(TGlyphMasks::Kept& kept, TDrawFont& font, quint32 glyph);

// The metafiles' numbers, appended to a byte string or a record's own
// buffer; a place or a size may be negative or wider, and is kept as its
// low 16 or 32 bits.
using platform::le::append_u16;
using platform::le::append_u32;

// A picture as a device-independent bitmap: the 40-byte information header
// and 24-bit rows, bottom row first, each padded to four bytes. A picture
// with transparent parts is laid on white first, as a copy onto the page
// would show it.
inline std::string Dib(const QImage& source, int& width, int& height) {
  QImage img(source.size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    p.drawImage(0, 0, source);
  }
  width = img.width();
  height = img.height();
  const int stride = (width * 3 + 3) / 4 * 4;
  std::string dib;
  append_u32(dib, 40);
  append_u32(dib, width);
  append_u32(dib, height);
  append_u16(dib, 1);
  append_u16(dib, 24);
  append_u32(dib, 0);  // BI_RGB
  append_u32(dib, static_cast<std::int64_t>(stride) * height);
  append_u32(dib, 0);
  append_u32(dib, 0);
  append_u32(dib, 0);
  append_u32(dib, 0);
  std::string row(static_cast<std::size_t>(stride), '\0');
  for (int y = height - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      row[static_cast<std::size_t>(3 * x)] = static_cast<char>(qBlue(line[x]));
      row[static_cast<std::size_t>(3 * x + 1)] = static_cast<char>(qGreen(line[x]));
      row[static_cast<std::size_t>(3 * x + 2)] = static_cast<char>(qRed(line[x]));
    }
    dib += row;
  }
  return dib;
}

constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr int kTextAlignBaseline = 24, kTextAlignCentre = 6, kEtoClipped = 4, kOutTrueTypeOnly = 7;

// One page on a canvas: the background picture, then every element in
// list order. The print zoom shrinks or grows the elements only.
double DrawBackground(const TSestVystup& o, PageCanvas& canvas, int i, bool with_background, double scale);
void DrawPage(const TSestVystup& o, PageCanvas& canvas, int i, bool with_background, double scale);
// What an element's records depend on; false for one drawn anew each time
// (a picture, a bar code, a turned text).
bool LookOf(const TVystPrvek& e, double s, TMetafilePageSeries::Drawn::Look& look);

// The page as a placeable Windows metafile of `w` by `h`.
std::string DrawPlaceableMetafile(const TSestVystup& o, int page, int w, int h);

}  // namespace page_canvas

}  // namespace pel::reportengine
