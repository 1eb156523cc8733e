// Page drawing: every placed element draws itself on a page canvas at a
// scale (6.0: 600 per inch). Four canvases take the drawing: a painter
// (the page picture, the printer), the engine's own PDF writer, an
// enhanced metafile and a placeable Windows metafile; the two metafile
// formats are written here record by record.

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <climits>
#include <cstddef>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "core/archive/raw_deflate.h"
#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"
#include "platform/bytes/le_stream.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "records/layouts/emfrec.h"
#include "reportengine/barcode/Barcode.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/SiReportElement.h"
#include "reportengine/output/PdfPageWriter.h"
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

namespace {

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

int Round(double v) { return RoundHalfEvenInt(v); }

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
std::vector<int> NaturalAdvances(const std::string& text, const TextFont& f, const std::string& utf8 = {}) {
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
const std::array<std::u32string, 256>& Cp1250Chars() {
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
std::u32string_view RunChars(const std::string& bytes, const std::u32string& chars, std::size_t from,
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

void DrawElement(PageCanvas& c, const TVystPrvek& e, double s) { DrawElementOn(c, e, s); }

// ---- the QPainter canvas ----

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

TDrawFont& DrawFont(const TextFont& f) {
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

QColor QtColour(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QPen QtPen(const Pen& pen) {
  if (pen.none) return QPen(Qt::NoPen);
  static const Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                         Qt::DashDotDotLine};
  QPen q(QtColour(pen.colour));
  q.setWidth(pen.width);
  q.setStyle(pen.style >= 0 && pen.style <= 4 ? kStyles[pen.style] : Qt::SolidLine);
  return q;
}

}  // namespace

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

TGlyphMasks::TGlyphMasks() : kept(std::make_unique<Kept>()) {}
TGlyphMasks::~TGlyphMasks() = default;

namespace {

// A glyph's mask, drawn by a fresh painter (as the sheet's draws, its texts
// smoothed) at a whole pixel's place.
const TGlyphMasks::Kept::Mask& GlyphMask(TGlyphMasks::Kept& kept, TDrawFont& font, quint32 glyph) {
  auto [it, made] = kept.masks.try_emplace({&font, glyph});
  TGlyphMasks::Kept::Mask& m = it->second;
  if (!made) return m;
  const QRectF box = font.raw.boundingRect(glyph);
  m.left = static_cast<int>(std::floor(box.left())) - 2;
  m.top = static_cast<int>(std::floor(box.top())) - 2;
  m.width = static_cast<int>(std::ceil(box.right())) + 2 - m.left;
  m.height = static_cast<int>(std::ceil(box.bottom())) + 2 - m.top;
  if (m.width <= 0 || m.height <= 0 || m.width > 0xFFFF || m.height > 0xFFFF) {
    m.width = m.height = 0;
    return m;
  }
  QImage square(m.width, m.height, QImage::Format_Grayscale8);
  square.fill(Qt::white);
  {
    QPainter q(&square);
    q.setPen(QColor(0, 0, 0));
    QGlyphRun run;
    run.setRawFont(font.raw);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(-m.left, -m.top)});
    q.drawGlyphRun(QPointF(0, 0), run);
  }
  m.grey.resize(static_cast<std::size_t>(m.width) * static_cast<std::size_t>(m.height));
  m.inked.assign(static_cast<std::size_t>(m.height), {0, 0});
  for (int y = 0; y < m.height; ++y) {
    const uchar* in = square.constScanLine(y);
    std::memcpy(m.grey.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m.width), in,
                static_cast<std::size_t>(m.width));
    int first = 0, last = m.width;
    while (first < last && in[first] == 255) ++first;
    while (last > first && in[last - 1] == 255) --last;
    m.inked[static_cast<std::size_t>(y)] = {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(last)};
  }
  return m;
}

class PainterCanvas : public PageCanvas {
 public:
  explicit PainterCanvas(QPainter& p, TGlyphMasks* masks = nullptr)
      : p_(p), to_picture_(p.device() && p.device()->devType() == QInternal::Picture) {
    // Masks are laid only on a grey picture drawn without a move or a clip.
    if (masks && p.device() && p.device()->devType() == QInternal::Image) {
      auto* image = static_cast<QImage*>(p.device());
      if (image->format() == QImage::Format_Grayscale8) {
        masks_ = masks->kept.get();
        sheet_ = image;
      }
    }
  }
  ~PainterCanvas() override { Flush(); }
  PainterCanvas(const PainterCanvas&) = delete;
  PainterCanvas& operator=(const PainterCanvas&) = delete;
  static QColor Colour(std::uint32_t c) { return QtColour(c); }
  void SetPen(const Pen& pen) override {
    QPen q = QtPen(pen);
    // Held texts are drawn in their own colour; the pen asked for after
    // them is the painter's once they are drawn (each text element sets
    // its borders' pen, so a pen between two texts does not part them).
    if (held_.font != nullptr) {
      pen_after_ = std::move(q);
      return;
    }
    // Lines of one pen go together, also when the pen is asked for again.
    if (!lines_.empty() && q != p_.pen()) Flush();
    p_.setPen(q);
  }
  // Texts are drawn in the pen's colour only, so a brush does not wait for them.
  void SetBrush(const Brush& b) override {
    if (b.none) p_.setBrush(Qt::NoBrush);
    else p_.setBrush(Colour(b.colour));
  }
  // The lines that follow each other with one pen are drawn together: a
  // device takes each drawing with its state, and a form's frame is a few
  // lines of one pen.
  void Line(int x1, int y1, int x2, int y2) override {
    if (held_.font != nullptr) Flush();
    lines_.push_back(QLine(x1, y1, x2, y2));
  }
  void Rect(const TRect& r) override {
    Flush();
    p_.drawRect(r.left, r.top, r.Width(), r.Height());
  }
  void Ellipse(const TRect& r) override {
    Flush();
    p_.drawEllipse(r.left, r.top, r.Width(), r.Height());
  }
  void RoundRect(const TRect& r, int c) override {
    Flush();
    p_.drawRoundedRect(QRect(r.left, r.top, r.Width(), r.Height()), c / 2.0, c / 2.0);
  }
  void Polygon(const int* x, const int* y, int n) override {
    Flush();
    QPolygon poly;
    for (int i = 0; i < n; ++i) poly << QPoint(x[i], y[i]);
    p_.drawPolygon(poly);
  }
  void Text(int x, int y, const std::string&, std::u32string_view chars, const TextFont& f, std::uint32_t colour,
            Advances adv) override {
    if (!lines_.empty()) Flush();
    TDrawFont& font = DrawFont(f);
    if (!to_picture_ && font.raw.isValid()) {
      // A printer or PDF device takes the line as one run of placed glyphs
      // (drawn from the run's own font, so the painter's is left alone).
      const bool underline = (f.style & 4) != 0;
      if (held_.Parts(font, colour, underline)) Flush();
      if (held_.Add(font, colour, underline, chars, x, y, adv)) return;
      // Not in the font: the text is drawn as text below, after what was
      // held.
    }
    Flush();
    p_.setPen(Colour(colour));
    // A picture keeps text as text only when it is drawn as text; a
    // character the font lacks is drawn from a font that has it.
    p_.setFont(font.font);
    int cx = x;
    for (std::size_t i = 0; i < chars.size(); ++i) {
      const char32_t point = chars[i];
      p_.drawText(cx, y, QString::fromUcs4(&point, 1));
      cx += i < adv.size() ? adv[i] : 0;
    }
  }
  void RotatedText(const TRect& clip, int x, int y, const std::string& t, std::u32string_view chars, const TextFont& f,
                   std::uint32_t colour, Advances adv) override {
    Flush();
    int total = 0;
    for (int a : adv) total += a;
    p_.save();
    p_.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
    p_.translate(x, y);
    p_.rotate(-f.escapement / 10.0);
    Text(-total / 2, 0, t, chars, f, colour, adv);
    Flush();
    p_.restore();
  }
  void Image(const TRect& r, const QImage& img) override {
    Flush();
    p_.drawImage(QRect(r.left, r.top, r.Width(), r.Height()), img);
  }
  void Flush() override {
    if (!lines_.empty()) {
      p_.drawLines(lines_.constData(), static_cast<int>(lines_.size()));
      lines_.clear();
    }
    if (held_.font == nullptr) return;
    if (masks_ && held_.colour == 0 && !held_.underline && !p_.hasClipping() &&
        p_.transform().type() == QTransform::TxNone && p_.renderHints() == QPainter::TextAntialiasing) {
      // The painter's pen as drawing the run would leave it.
      p_.setPen(Colour(held_.colour));
      LayMasks();
      held_.Clear();
      if (pen_after_) p_.setPen(*pen_after_);
      pen_after_.reset();
      return;
    }
    p_.setPen(Colour(held_.colour));
    QGlyphRun run;
    run.setRawFont(held_.font->raw);
    const auto held = static_cast<std::ptrdiff_t>(held_.count);
    run.setGlyphIndexes(QList<quint32>(held_.glyphs.begin(), held_.glyphs.begin() + held));
    run.setPositions(QList<QPointF>(held_.positions.begin(), held_.positions.begin() + held));
    run.setUnderline(held_.underline);
    // The engine's own PDF writer reads the run's glyphs from the run.
    if (TPdfPageWriter* pdf = TPdfPageWriter::Of(p_)) pdf->NextGlyphRun(run);
    p_.drawGlyphRun(QPointF(0, 0), run);
    held_.Clear();
    if (pen_after_) p_.setPen(*pen_after_);
    pen_after_.reset();
  }

 private:
  // The held glyphs laid from their masks: each pixel of the sheet darkened
  // by its mask's grey as the painter's black over it does (the sheet's
  // grey times the mask's, a white mask pixel leaving it as it was).
  void LayMasks() {
    QImage& sheet = *sheet_;
    const int sw = sheet.width(), sh = sheet.height();
    const auto stride = static_cast<std::size_t>(sheet.bytesPerLine());
    std::uint8_t* const bits = sheet.bits();
    for (std::size_t i = 0; i < held_.count; ++i) {
      const TGlyphMasks::Kept::Mask& m = GlyphMask(*masks_, *held_.font, held_.glyphs[i]);
      const int x0 = static_cast<int>(held_.positions[i].x()) + m.left;
      const int y0 = static_cast<int>(held_.positions[i].y()) + m.top;
      const int from_x = std::max(0, -x0), to_x = std::min(m.width, sw - x0);
      const int from_y = std::max(0, -y0), to_y = std::min(m.height, sh - y0);
      for (int y = from_y; y < to_y; ++y) {
        const std::uint8_t* in = m.grey.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m.width);
        std::uint8_t* out = bits + static_cast<std::size_t>(y0 + y) * stride + x0;
        // A white mask pixel gives the sheet's own grey back, so the row's
        // white ends are left out and its inside taken whole.
        const int first = std::max(from_x, static_cast<int>(m.inked[static_cast<std::size_t>(y)].first));
        const int last = std::min(to_x, static_cast<int>(m.inked[static_cast<std::size_t>(y)].second));
        for (int x = first; x < last; ++x) {
          const unsigned t = out[x] * static_cast<unsigned>(in[x]);
          out[x] = static_cast<std::uint8_t>((t + (t >> 8) + 0x80) >> 8);
        }
      }
    }
  }
  QPainter& p_;
  bool to_picture_;
  TGlyphMasks::Kept* masks_ = nullptr;
  QImage* sheet_ = nullptr;
  THeldRun held_;
  std::optional<QPen> pen_after_;
  // The lines held back, of the painter's pen.
  QList<QLine> lines_;
};

// ---- the PDF canvas ----

// The page written straight into the engine's own PDF writer: the pen, the
// brush, lines, frames, fills, pictures and placed glyphs go into the
// page's content as the writer takes them from a painter, without the
// painter's own way there (its state, glyph runs and text items cost more
// than the writing itself). What the writer takes from a painter only (a
// turned or underlined text, a character its face lacks, a face that
// cannot be embedded) is drawn by a painter begun on the same writer for
// that text alone. Lines and glyphs are held back as the painter's canvas
// holds them, so both write the same content.
// What the PDF canvas keeps from page to page of a series, for the one
// writer it draws on: the fonts it draws its texts in, each with the
// writer's face of it (a page of payslips asks for a few fonts some thirty
// times, and each asking went through the program's map of fonts by a key
// made anew), and the buffers of the texts and lines it holds back, whose
// room each page made anew.
// The font a PDF page draws a text in, of which the file takes its raw
// font alone (the face's tables, its map of characters, its size): a font
// drawn before in the same name and style at another size gives its raw
// font made at this size, without the font being matched among the
// system's again (a month of payslips draws two faces at five sizes, and
// each match cost as much as writing a dozen pages). A raw font that
// cannot be made at another size is matched as any other font. Kept for
// the program run, as DrawFont keeps its fonts.
TDrawFont& PdfDrawFont(const TextFont& f) {
  const int pixel = std::max(1, f.pixel);
  using Key = std::tuple<std::string, int, int>;  // name, style, pixel size
  static auto* sized = new std::map<Key, TDrawFont*>;  // never freed: see above
  static auto* made = new std::deque<TDrawFont>;
  Key key{std::string(f.name), f.style, pixel};
  if (auto it = sized->find(key); it != sized->end()) return *it->second;
  TDrawFont* font = nullptr;
  const auto same_face = sized->lower_bound(Key{std::get<0>(key), f.style, 0});
  if (same_face != sized->end() && std::get<0>(same_face->first) == std::get<0>(key) &&
      std::get<1>(same_face->first) == f.style) {
    TDrawFont other;
    other.font = same_face->second->font;
    other.font.setPixelSize(pixel);
    other.raw = same_face->second->raw;
    other.raw.setPixelSize(pixel);
    // The face's characters are its glyphs at any size.
    other.low = same_face->second->low;
    other.glyphs = same_face->second->glyphs;
    if (other.raw.isValid() && other.raw.pixelSize() == pixel) font = &made->emplace_back(std::move(other));
  }
  if (!font) {
    // The face's first size: the layout measured its texts in the same
    // face, a pixel for each hundredth of a point, its hinting left out,
    // and that font is loaded already; its raw font made at this size is
    // the face matched once. The page's 600 pixels an inch are a twelfth
    // of the hundredths of a point: the size is taken as whole points
    // where those give the pixels (a report's sizes are), else as the
    // nearest hundredths. A font the layout did not measure is loaded
    // then, once, as any other.
    const QString family = QString::fromUtf8(f.name.data(), static_cast<qsizetype>(f.name.size()));
    const int points = static_cast<int>(std::lround(pixel * 12 / 100.0)) * 100;
    const int hundredths = std::lround(points / 12.0) == pixel ? points : pixel * 12;
    QFont measured(family);
    measured.setPixelSize(std::max(1, hundredths));
    measured.setBold(f.style & 1);
    measured.setItalic(f.style & 2);
    measured.setUnderline(f.style & 4);
    measured.setHintingPreference(QFont::PreferNoHinting);
    measured.setKerning(false);
    TDrawFont first;
    first.raw = QRawFont::fromFont(measured);
    first.raw.setPixelSize(pixel);
    if (first.raw.isValid() && first.raw.pixelSize() == pixel) {
      first.font = QFont(family);
      first.font.setPixelSize(pixel);
      first.font.setBold(f.style & 1);
      first.font.setItalic(f.style & 2);
      first.font.setUnderline(f.style & 4);
      font = &made->emplace_back(std::move(first));
    }
  }
  if (!font) font = &DrawFont(f);
  sized->emplace(std::move(key), font);
  return *font;
}

struct TPdfDrawing {
  struct Font {
    std::string name;
    int pixel = 0, style = 0;
    TDrawFont* font = nullptr;
    int face = -1;
    // The glyph of each Windows-1250 byte, 0 for a byte that is no one
    // character or whose character the font lacks; filled the first time
    // a text in the font is drawn from its bytes.
    bool bytes_known = false;
    std::array<quint32, 256> glyph_of_byte{};
    // The laid-out texts' own one copy of the name, once a text drew in
    // the font by it.
    const std::string* interned = nullptr;
  };
  const TPdfPageWriter* writer = nullptr;
  std::vector<Font> fonts;
  std::size_t last = 0;
  THeldRun held;
  std::vector<QLineF> lines;
  std::vector<QPointF> points;

  Font& Of(const TextFont& f, TPdfPageWriter& pdf) {
    if (writer != &pdf) {
      fonts.clear();
      writer = &pdf;
    }
    const int pixel = std::max(1, f.pixel);
    const auto same = [&](const Font& k) { return k.pixel == pixel && k.style == f.style && k.name == f.name; };
    if (last < fonts.size() && same(fonts[last])) return fonts[last];
    for (std::size_t i = 0; i < fonts.size(); ++i)
      if (same(fonts[i])) {
        last = i;
        return fonts[i];
      }
    TDrawFont& font = PdfDrawFont(f);
    fonts.push_back(Font{std::string(f.name), pixel, f.style, &font, font.raw.isValid() ? pdf.Face(font.raw) : -1});
    last = fonts.size() - 1;
    return fonts.back();
  }
  // The font of a laid-out text, whose name is the one copy all texts
  // share: told apart by the copy's place, not by its letters (a page of
  // payslips asks some thirty times, in a few fonts at a few sizes).
  Font& Of(const TextFont& f, const std::string* name, TPdfPageWriter& pdf) {
    const int pixel = std::max(1, f.pixel);
    const auto same = [&](const Font& k) { return k.interned == name && k.pixel == pixel && k.style == f.style; };
    if (writer == &pdf) {
      if (last < fonts.size() && same(fonts[last])) return fonts[last];
      for (std::size_t i = 0; i < fonts.size(); ++i)
        if (same(fonts[i])) {
          last = i;
          return fonts[i];
        }
    }
    Font& font = Of(f, pdf);
    font.interned = name;
    return font;
  }
};

class PdfCanvas final : public PageCanvas {
 public:
  PdfCanvas(TPdfPageWriter& pdf, const QPointF& origin, TPdfDrawing& kept)
      : pdf_(pdf), origin_(origin), fonts_(kept), held_(kept.held), lines_(kept.lines), points_(kept.points) {
    Restart();
  }
  ~PdfCanvas() override { Flush(); }
  PdfCanvas(const PdfCanvas&) = delete;
  PdfCanvas& operator=(const PdfCanvas&) = delete;

  void SetPen(const Pen& pen) override {
    if (SamePen(pen, pen_)) return;
    // The lines held are drawn in the pen they were given.
    if (!lines_.empty()) FlushLines();
    pen_ = pen;
    pdf_.SetPen(QtPen(pen_));
  }
  void SetBrush(const Brush& b) override {
    if (b.none == brush_.none && (b.none || b.colour == brush_.colour)) return;
    brush_ = b;
    pdf_.SetBrush(QtBrush(brush_));
  }
  void Line(int x1, int y1, int x2, int y2) override {
    if (held_.font != nullptr) FlushRun();
    lines_.emplace_back(x1, y1, x2, y2);
  }
  void Rect(const TRect& r) override {
    Flush();
    pdf_.Rect(QRectF(r.left, r.top, r.Width(), r.Height()));
  }
  // As a painter draws them on a device that takes paths.
  void Ellipse(const TRect& r) override {
    Flush();
    QPainterPath path;
    path.addEllipse(QRectF(QRect(r.left, r.top, r.Width(), r.Height()).normalized()));
    pdf_.Path(path);
  }
  void RoundRect(const TRect& r, int c) override {
    Flush();
    const QRectF rect(r.left, r.top, r.Width(), r.Height());
    if (c <= 0) {
      pdf_.Rect(rect);
      return;
    }
    QPainterPath path;
    path.addRoundedRect(rect, c / 2.0, c / 2.0);
    pdf_.Path(path);
  }
  void Polygon(const int* x, const int* y, int n) override {
    Flush();
    points_.clear();
    for (int i = 0; i < n; ++i) points_.emplace_back(x[i], y[i]);
    pdf_.Polygon(points_.data(), n);
  }
  void Text(int x, int y, const std::string& cp1250, std::u32string_view chars, const TextFont& f,
            std::uint32_t colour, Advances adv) override {
    if (!lines_.empty()) FlushLines();
    if ((f.style & 4) == 0) {
      const TPdfDrawing::Font& known = fonts_.Of(f, pdf_);
      TDrawFont& font = *known.font;
      const int face = known.face;
      if (face >= 0) {
        if (held_.Parts(font, colour, false)) FlushRun();
        if (held_.Add(font, colour, false, chars, x, y, adv)) {
          held_face_ = face;
          EndTextInForm();
          return;
        }
      }
    }
    Flush();
    ByPainter([&](PainterCanvas& c) { c.Text(x, y, cp1250, chars, f, colour, adv); });
  }
  // A laid-out fragment's bytes (its font named by the texts' one copy of
  // the name) as the font's glyphs at the places laid out (`at`, `count` +
  // 1 of them, in layout units at scale `s` from the line's start at `x`),
  // held as Text holds them: the same glyphs at the same places, without
  // the characters and advances made first for every text. False, and
  // nothing held, for an underlined font, a font that cannot be embedded
  // or a byte outside the font's table: Text draws those.
  bool HeldBytes(const TextFont& f, const std::string* name, std::uint32_t colour, const std::string& bytes, int x,
                 int y, const int* at, int count, double s) {
    if (f.style & 4) return false;
    if (!lines_.empty()) FlushLines();
    TPdfDrawing::Font& known = fonts_.Of(f, name, pdf_);
    if (known.face < 0) return false;
    if (!known.bytes_known) [[unlikely]]
      KnowBytes(known);
    if (held_.Parts(*known.font, colour, false)) FlushRun();
    const std::size_t n = bytes.size();
    held_.Reserve(held_.count + n);
    quint32* const g = held_.glyphs.data() + held_.count;
    const quint32* const table = known.glyph_of_byte.data();
    const auto* const b = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < n; ++i) {
      const quint32 glyph = table[b[i]];
      if (glyph == 0) return false;
      g[i] = glyph;
    }
    QPointF* const p = held_.positions.data() + held_.count;
    const std::size_t measured = std::min(n, static_cast<std::size_t>(std::max(0, count)));
    // Each step is that between two placed positions, as Text is given it.
    int placed = (static_cast<int>(at[0] * s) + 72) / 72;
    int cx = x;
    const double fy = y;
    if (s == 6.0) {
      // A page's own scale: a position times six is whole, and
      // (6a + 72) / 72 is (a + 12) / 12, without the conversions.
      for (std::size_t i = 0; i < measured; ++i) {
        p[i] = QPointF(cx, fy);
        const int next = (at[i + 1] + 12) / 12;
        cx += next - placed;
        placed = next;
      }
    } else {
      for (std::size_t i = 0; i < measured; ++i) {
        p[i] = QPointF(cx, fy);
        const int next = (static_cast<int>(at[i + 1] * s) + 72) / 72;
        cx += next - placed;
        placed = next;
      }
    }
    for (std::size_t i = measured; i < n; ++i) p[i] = QPointF(cx, fy);
    held_.count += n;
    held_.font = known.font;
    held_.colour = colour;
    held_.underline = false;
    held_face_ = known.face;
    EndTextInForm();
    return true;
  }
  void RotatedText(const TRect& clip, int x, int y, const std::string& cp1250, std::u32string_view chars,
                   const TextFont& f, std::uint32_t colour, Advances adv) override {
    Flush();
    ByPainter([&](PainterCanvas& c) { c.RotatedText(clip, x, y, cp1250, chars, f, colour, adv); });
  }
  void Image(const TRect& r, const QImage& img) override {
    Flush();
    pdf_.Image(QRectF(r.left, r.top, r.Width(), r.Height()), img);
  }
  void Flush() override {
    if (!lines_.empty()) FlushLines();
    if (held_.font != nullptr) FlushRun();
  }
  // A text's borders as DrawBorders draws them, through this canvas's own
  // pen and lines (every text of a page asks, most of them for none).
  void Borders(const TRect& r, int flags) {
    SetPen(Pen{false, 0, 1, 0});
    if (flags & efLeft) Line(r.left, r.bottom, r.left, r.top);
    if (flags & efTop) Line(r.left, r.top, r.right, r.top);
    if (flags & efRight) Line(r.right, r.top, r.right, r.bottom);
    if (flags & efBottom) Line(r.right, r.bottom, r.left, r.bottom);
  }
  // The pen and brush the canvas holds, which a run of elements drawn
  // once as a form leaves as drawing it left them.
  struct Looks {
    Pen pen;
    Brush brush;
  };
  [[nodiscard]] Looks Held() const { return Looks{pen_, brush_}; }
  void Hold(const Looks& looks) {
    SetPen(looks.pen);
    SetBrush(looks.brush);
  }
  // While a form is drawn no painter may draw on the writer: what a
  // painter would draw is left out, and the form is spoiled.
  void Recording(bool on) {
    recording_ = on;
    spoiled_ = false;
  }
  [[nodiscard]] bool Spoiled() const { return spoiled_; }

 private:
  static bool SamePen(const Pen& a, const Pen& b) {
    const auto style = [](int s) { return s >= 0 && s <= 4 ? s : 0; };
    return a.none == b.none && (a.none || (style(a.style) == style(b.style) && a.width == b.width && a.colour == b.colour));
  }
  static QBrush QtBrush(const Brush& b) { return b.none ? QBrush(Qt::NoBrush) : QBrush(QtColour(b.colour)); }

  // The writer's state as a painter begun on the sheet has it: the
  // painter's own pen and no brush.
  void Restart() {
    pdf_.Draw(origin_);
    pen_ = Pen{false, 0, 1, 0};
    brush_ = Brush{true};
    pdf_.SetPen(QPen());
    pdf_.SetBrush(QBrush());
  }

  static void KnowBytes(TPdfDrawing::Font& known) {
    const auto& chars = Cp1250Chars();
    for (std::size_t b = 0; b < 256; ++b)
      known.glyph_of_byte[b] = chars[b].size() == 1 && chars[b][0] != U'\0' ? known.font->Glyph(chars[b][0]) : 0;
    known.bytes_known = true;
  }

  void FlushLines() {
    pdf_.Lines(lines_.data(), static_cast<int>(lines_.size()));
    lines_.clear();
  }
  // In a form each text is a run of its own, which the writer ends with a
  // blank: pdfminer joins a form's texts in drawing order, and two texts
  // of one run (the numbers of a table's row) would read as one word.
  void EndTextInForm() {
    if (recording_) FlushRun();
  }
  void FlushRun() {
    // The colour as QtColour's rgb() gives it, without the QColor between.
    const std::uint32_t c = held_.colour;
    pdf_.Glyphs(held_face_, held_.font->raw.pixelSize(), held_.glyphs.data(), held_.positions.data(),
                static_cast<int>(held_.count), qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    held_.Clear();
  }

  // A drawing by a painter on the writer, at the sheet's origin; the
  // writer then takes the canvas's own state again.
  template <class Draw>
  void ByPainter(Draw&& draw) {
    if (recording_) {
      spoiled_ = true;
      return;
    }
    {
      QPainter painter;
      if (painter.begin(&pdf_)) {
        painter.translate(origin_);
        PainterCanvas canvas(painter);
        draw(canvas);
        canvas.Flush();
        painter.end();
      }
    }
    const Pen pen = pen_;
    const Brush brush = brush_;
    Restart();
    pen_ = pen;
    brush_ = brush;
    pdf_.SetPen(QtPen(pen_));
    pdf_.SetBrush(QtBrush(brush_));
  }

  TPdfPageWriter& pdf_;
  QPointF origin_;
  Pen pen_;
  Brush brush_;
  TPdfDrawing& fonts_;
  THeldRun& held_;
  int held_face_ = -1;
  std::vector<QLineF>& lines_;
  std::vector<QPointF>& points_;
  bool recording_ = false, spoiled_ = false;
};

// A fragment HeldBytes could not take, drawn as the shared drawing draws
// it: its characters read from its bytes, its advances the steps between
// its placed positions.
[[gnu::noinline]] void FragmentAsText(PdfCanvas& c, const TFragment& fr, const TextFont& f, int x, int y,
                                      double s) {
  thread_local std::vector<int> adv;
  thread_local std::u32string scratch;
  const auto count = static_cast<std::size_t>(fr.count);
  adv.resize(count);
  FragmentAdvances(fr, s, adv.data());
  c.Text(x, y, fr.chars, RunChars(fr.chars, {}, 0, scratch), f, fr.colour, Advances(adv.data(), count));
}

// The line TRadky::Line gives, and the rounding Round does, in line: a
// page's texts ask for each some ten times.
inline const TRadek& LineOf(const TRadky& lines, int i) {
  return i >= 0 && i < lines.Count() ? *lines.lines[static_cast<std::size_t>(i)] : *lines.lines.front();
}
inline int RoundHere(double v) { return static_cast<int>(std::nearbyint(v)); }

// An element on a PDF page. A text laid out in lines of Windows-1250
// bytes alone, not turned, goes from its fragments straight to the held
// glyphs through each font's table of bytes (a page of payslips is some
// three hundred characters in a hundred fragments, and the characters,
// advances and glyph look-ups made first for every text cost more than
// the writing); any other element, and a text whose lines kept
// characters their bytes lost, is drawn as on every other canvas.
void DrawOnPdf(PdfCanvas& c, const TVystPrvek& e, double s) {
  const TSiReportElement* d = e.definition;
  if (!d || e.Kind() == 0 || !e.IsTextElement() || d->angle != 0 || !e.lines) {
    DrawElement(c, e, s);
    return;
  }
  const TRadky& lines = *e.lines;
  for (int i = e.first_line; i <= e.last_line; ++i)
    if (!LineOf(lines, i).utf8.empty()) {
      DrawElement(c, e, s);
      return;
    }
  const int left = RoundHere(e.left * s), top = RoundHere(e.top * s);
  const TRect R{left, top, left + RoundHere(e.width * s), top + RoundHere(e.height * s)};
  int y = 0;
  for (int i = e.first_line; i <= e.last_line; ++i) {
    const TRadek& line = LineOf(lines, i);
    y += line.height;
    const int y0 = static_cast<int>(y * s) / 72;
    for (const auto& fr : line.fragments) {
      if (fr->count == 0) continue;
      const TextFont tf = FragmentFont(*fr, s);
      const int x0 = (static_cast<int>((fr->positions[0] + line.offset) * s) + 72) / 72;
      if (!c.HeldBytes(tf, &fr->font_name.str(), fr->colour, fr->chars, R.left + x0, R.top + y0, fr->positions.data(), fr->count, s))
        FragmentAsText(c, *fr, tf, R.left + x0, R.top + y0, s);
    }
  }
  c.Borders(R, d->element_flags);
}

// ---- metafile records ----

// The metafiles' numbers, appended to a byte string or a record's own
// buffer; a place or a size may be negative or wider, and is kept as its
// low 16 or 32 bits.
using platform::le::append_u16;
using platform::le::append_u32;
std::u16string Utf16(const std::string& cp1250) {
  std::u16string s;
  std::string u = core::ToUtf8(core::CodeTable::Windows1250, cp1250);
  QString q = QString::fromUtf8(u.c_str());
  for (QChar ch : q) s += static_cast<char16_t>(ch.unicode());
  return s;
}

// A picture as a device-independent bitmap: the 40-byte information header
// and 24-bit rows, bottom row first, each padded to four bytes. A picture
// with transparent parts is laid on white first, as a copy onto the page
// would show it.
std::string Dib(const QImage& source, int& width, int& height) {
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

// The records of an enhanced metafile as they are written: the bytes go
// straight into room made ahead (a page is some ten thousand numbers),
// the string is cut to what was written when the page is taken.
class TEmfBytes {
 public:
  // `room` (its bytes of no account) is written over rather than made anew:
  // as far as it can hold, it is not cleared first.
  explicit TEmfBytes(std::string room = {}) : bytes_(std::move(room)) {}
  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] std::size_t Capacity() const { return bytes_.capacity(); }
  // What the room holds, written or not.
  [[nodiscard]] std::size_t Held() const { return bytes_.size(); }
  [[nodiscard]] char* data() { return bytes_.data(); }
  // Kept in line: the room is nearly always there (a page's worth is made
  // ahead), and the growing, seldom needed, is called apart.
  [[gnu::always_inline]] void Reserve(std::size_t more) {
    if (size_ + more > bytes_.size()) [[unlikely]]
      Grow(more);
  }
  // Room filled in later.
  void Skip(std::size_t n) {
    Reserve(n);
    size_ += n;
  }
  // Room for at most `most` bytes at the end, filled through the pointer
  // and then taken by Commit.
  [[gnu::always_inline]] char* Room(std::size_t most) {
    Reserve(most);
    return bytes_.data() + size_;
  }
  [[gnu::always_inline]] void Commit(std::size_t n) { size_ += n; }
  std::string Take() {
    bytes_.resize(size_);
    size_ = 0;
    return std::move(bytes_);
  }

 private:
  // Twice what is written: room given that is nearly enough grows by the
  // little it lacks, not by its own size again (every byte added is cleared).
  // Within what the room holds already, only a step beyond what is asked
  // is cleared: the tail a larger page left is cleared only once a page
  // reaches it, not for every page. A page written in the room of one
  // about its size reaches past that one's end by its last records only:
  // the step is a few records, as a step of some pages' worth of growth
  // cleared kilobytes for every page that no record took.
  [[gnu::noinline]] void Grow(std::size_t more) {
    const std::size_t need = size_ + more;
    if (need <= bytes_.capacity())
      bytes_.resize(std::min(bytes_.capacity(), need + kClearedStep));
    else
      bytes_.resize(std::max(size_ * 2, need));
  }
  static constexpr std::size_t kClearedStep = std::size_t{1} << 8;

  std::string bytes_;
  std::size_t size_ = 0;
};

// One record's bytes written into room made for it ahead: a page is some
// thousand records of a few numbers each, and a check of the room for
// every number cost as much as the numbers. The room is what the record
// can take at most (asserted).
class TEmfRecordBytes {
 public:
  TEmfRecordBytes(char* at, std::size_t most) : start_(at), at_(at), end_(at + most) {}
  [[gnu::always_inline]] void Append(const char* b, std::size_t n) {
    assert(static_cast<std::size_t>(end_ - at_) >= n);
    std::memcpy(at_, b, n);
    at_ += n;
  }
  // A number's low bytes, lowest first, stored where they go rather than
  // made apart and copied: a page is some ten thousand of them.
  [[gnu::always_inline]] void Put32(std::uint32_t v) {
    assert(end_ - at_ >= 4);
    platform::le::store_bytes_of<4>(reinterpret_cast<std::uint8_t*>(at_), v);
    at_ += 4;
  }
  [[gnu::always_inline]] void Put16(std::uint16_t v) {
    assert(end_ - at_ >= 2);
    platform::le::store_bytes_of<2>(reinterpret_cast<std::uint8_t*>(at_), v);
    at_ += 2;
  }
  TEmfRecordBytes& operator+=(char c) {
    Append(&c, 1);
    return *this;
  }
  TEmfRecordBytes& operator+=(const std::string& b) {
    Append(b.data(), b.size());
    return *this;
  }
  [[nodiscard]] std::size_t size() const { return static_cast<std::size_t>(at_ - start_); }
  [[nodiscard]] char* start() const { return start_; }
  // What was written from `size` on is written again.
  void Rewind(std::size_t size) {
    assert(size <= this->size());
    at_ = start_ + size;
  }

 private:
  char* start_;
  char* at_;
  char* end_;
};

[[gnu::always_inline]] inline void append_u32(TEmfRecordBytes& o, std::uint32_t v) { o.Put32(v); }
[[gnu::always_inline]] inline void append_u16(TEmfRecordBytes& o, std::uint16_t v) { o.Put16(v); }

void PutFloat(TEmfRecordBytes& o, float f) { append_u32(o, std::bit_cast<std::uint32_t>(f)); }

// Enhanced metafile (MS-EMF): device units are pixels at 600 per inch.
class EmfCanvas final : public PageCanvas {
  static constexpr std::size_t kHeaderBytes = 88;
  // About what a page of payslips takes, so that its records are not
  // moved a dozen times as the page grows.
  static constexpr std::size_t kPageBytes = std::size_t{1} << 16;

 public:
  using Drawn = TMetafilePageSeries::Drawn;
  // `room`: what the canvas may write in (a page's worth made before);
  // `looks`: the pens and fonts of the series the page is one of (the
  // canvas' own for a page alone).
  EmfCanvas(int width, int height, std::string room = {}, Drawn::Looks* looks = nullptr)
      : width_(width), height_(height), body_(std::move(room)), looks_(looks ? looks : &own_looks_) {
    // The records follow the header, written over its room at the end: the
    // page is then handed out as it stands, not copied behind the header.
    // A room that held a page before grows from that page's size, its
    // bytes beyond it cleared only as far as this page reaches: made up to
    // a page's worth for every page, it was cleared anew each time.
    if (body_.Capacity() < kPageBytes) body_.Reserve(kPageBytes);
    body_.Skip(kHeaderBytes);
    Record(17, [](TEmfRecordBytes& o) { append_u32(o, 1); });  // SETMAPMODE MM_TEXT
    Record(18, [](TEmfRecordBytes& o) { append_u32(o, 1); });  // SETBKMODE TRANSPARENT
    Record(22, [](TEmfRecordBytes& o) { append_u32(o, 24); });  // SETTEXTALIGN TA_BASELINE
  }
  // Its looks may be its own, which it points at.
  EmfCanvas(const EmfCanvas&) = delete;
  EmfCanvas& operator=(const EmfCanvas&) = delete;
  [[gnu::flatten]] void SetPen(const Pen& p) override {
    if (p.none) {
      Select(0x80000008);  // NULL_PEN
      Release(0);
      pen_held_ = false;
      state_.look[0] = 0;
      return;
    }
    const int style = p.style >= 0 && p.style <= 4 ? p.style : 0;
    const Drawn::PenLook want{style, p.width, p.colour};
    if (pen_held_ && pen_now_ == want) return;  // drawn with already
    // The pen, its selection and the deletion of the one it replaces go
    // through one room: every text of a page draws its borders' pen.
    const int h = FreeHandle();
    constexpr std::size_t kPen = 28, kMost = kPen + 2 * kSmallFixed;
    TEmfRecordBytes o(body_.Room(kMost), kMost);
    append_u32(o, 38);  // EMR_CREATEPEN
    append_u32(o, kPen);
    append_u32(o, h);
    append_u32(o, style);
    append_u32(o, p.width);
    append_u32(o, 0);
    append_u32(o, p.colour);
    ++records_;
    UseIn(o, 0, h);
    body_.Commit(o.size());
    pen_now_ = want;
    pen_held_ = true;
    const std::uint8_t n = PenNumber(want);
    state_.look[0] = n != 0 ? n : Drawn::kUnnumberedPen;
  }
  void SetBrush(const Brush& b) override {
    if (b.none) {
      Select(0x80000005);  // NULL_BRUSH
      Release(1);
      return;
    }
    int h = FreeHandle();
    Record(39, [&](TEmfRecordBytes& o) {
      append_u32(o, h);
      append_u32(o, 0);
      append_u32(o, b.colour);
      append_u32(o, 0);
    });
    Use(1, h);
  }
  void Line(int x1, int y1, int x2, int y2) override {
    Record(27, [&](TEmfRecordBytes& o) { append_u32(o, x1); append_u32(o, y1); });
    Record(54, [&](TEmfRecordBytes& o) { append_u32(o, x2); append_u32(o, y2); });
  }
  void Rect(const TRect& r) override { Record(43, [&](TEmfRecordBytes& o) { Rectl(o, r); }); }
  void Ellipse(const TRect& r) override { Record(42, [&](TEmfRecordBytes& o) { Rectl(o, r); }); }
  void RoundRect(const TRect& r, int c) override {
    Record(44, [&](TEmfRecordBytes& o) { Rectl(o, r); append_u32(o, c); append_u32(o, c); });
  }
  void Polygon(const int* x, const int* y, int n) override {
    Record(3, [&](TEmfRecordBytes& o) {
      TRect b{*std::min_element(x, x + n), *std::min_element(y, y + n), *std::max_element(x, x + n),
              *std::max_element(y, y + n)};
      Rectl(o, b);
      append_u32(o, n);
      for (int i = 0; i < n; ++i) {
        append_u32(o, x[i]);
        append_u32(o, y[i]);
      }
    }, 28 + 8 * static_cast<std::size_t>(std::max(n, 0)));
  }
  // The enhanced metafile writes UTF-16, which holds any script.
  void Text(int x, int y, const std::string& t, std::u32string_view chars, const TextFont& f, std::uint32_t colour,
            Advances adv) override {
    if (t.empty()) return;
    int total = 0;
    for (int a : adv) total += a;
    TextOut(x, y, chars, f, colour, adv, TRect{x, y - f.pixel, x + total, y + f.pixel / 4}, 0);
  }
  void RotatedText(const TRect& clip, int x, int y, const std::string& t, std::u32string_view chars, const TextFont& f,
                   std::uint32_t colour, Advances adv) override {
    if (t.empty()) return;
    Record(22, [](TEmfRecordBytes& o) { append_u32(o, kTextAlignBaseline | kTextAlignCentre); });
    TextOut(x, y, chars, f, colour, adv, clip, kEtoClipped);
    Record(22, [](TEmfRecordBytes& o) { append_u32(o, kTextAlignBaseline); });
  }
  // EMR_STRETCHDIBITS: the picture's pixels stretched into the rectangle.
  void Image(const TRect& r, const QImage& img) override {
    if (img.isNull() || r.Width() <= 0 || r.Height() <= 0) return;
    int w = 0, h = 0;
    std::string dib = Dib(img, w, h);
    Record(81, [&](TEmfRecordBytes& o) {
      Rectl(o, TRect{r.left, r.top, r.right - 1, r.bottom - 1});
      append_u32(o, r.left);
      append_u32(o, r.top);
      append_u32(o, 0);
      append_u32(o, 0);
      append_u32(o, w);
      append_u32(o, h);
      const int header = 8 + 16 + 24 + 16 + 8 + 8;
      append_u32(o, header);
      append_u32(o, 40);
      append_u32(o, header + 40);
      append_u32(o, static_cast<std::int64_t>(dib.size()) - 40);
      append_u32(o, 0);  // DIB_RGB_COLORS
      append_u32(o, kSrcCopy);
      append_u32(o, r.Width());
      append_u32(o, r.Height());
      o += dib;
    }, 80 + dib.size());
  }

  using State = TMetafilePageSeries::Drawn::State;
  [[nodiscard]] const State& Now() const { return state_; }
  // A state some records taken as they stand end in, its pen and font
  // numbered.
  void Set(const State& s) {
    state_ = s;
    const auto& pens = looks_->pens;
    const auto& fonts = looks_->fonts;
    pen_held_ = s.look[0] != 0 && s.look[0] <= pens.size();
    if (pen_held_) pen_now_ = pens[s.look[0] - 1u];
    font_now_ = s.look[1] != 0 && s.look[1] <= fonts.size() ? &fonts[s.look[1] - 1u] : nullptr;
  }
  [[nodiscard]] std::size_t Written() const { return body_.size(); }
  [[nodiscard]] int Records() const { return records_; }
  // Records written before, taken as they stand.
  void Append(const char* bytes, std::size_t n, int records) {
    std::memcpy(body_.Room(n), bytes, n);
    body_.Commit(n);
    records_ += records;
  }
  // Whether the room holds the next n bytes, written or not.
  [[nodiscard]] bool Holds(std::size_t n) const { return body_.Held() - body_.size() >= n; }
  // Records the room holds already where they go, left as they are.
  void Leave(std::size_t n, int records) {
    assert(Holds(n));
    body_.Commit(n);
    records_ += records;
  }

  std::string Finish() {
    Record(14, [](TEmfRecordBytes& o) { append_u32(o, 0); append_u32(o, 16); append_u32(o, 20); });
    TEmfRecordBytes head(body_.data(), kHeaderBytes);
    append_u32(head, 1);
    append_u32(head, 88);
    Rectl(head, TRect{0, 0, width_ - 1, height_ - 1});
    // The frame in hundredths of a millimetre: 600 pixels are 2540.
    Rectl(head, TRect{0, 0, (width_ - 1) * 2540 / 600, (height_ - 1) * 2540 / 600});
    append_u32(head, 0x464D4520);
    append_u32(head, 0x10000);
    append_u32(head, static_cast<std::int64_t>(body_.size()));
    append_u32(head, records_ + 1);
    append_u16(head, 5);  // handles: slot 0 and at most four objects at once
    append_u16(head, 0);
    append_u32(head, 0);
    append_u32(head, 0);
    append_u32(head, 0);
    append_u32(head, width_);
    append_u32(head, height_);
    append_u32(head, width_ * 254 / 6000);
    append_u32(head, height_ * 254 / 6000);
    assert(head.size() == kHeaderBytes);
    return body_.Take();
  }

 private:
  int width_, height_;
  TEmfBytes body_;
  Drawn::Looks own_looks_;
  Drawn::Looks* looks_;
  // The pen and font selected, as the series' looks number them or, past
  // their numbers, as they are.
  Drawn::PenLook pen_now_;
  bool pen_held_ = false;
  const Drawn::FontLook* font_now_ = nullptr;
  Drawn::FontLook unnumbered_font_;
  int records_ = 0;
  // The faces (UTF-8) of the last fonts and their 32 UTF-16 places as the
  // font record writes them: kept for the thread, as every page of a series
  // starts again with the faces the page before used. A page whose texts
  // take turns in two faces (a name in one, the figures in another) made
  // the places of each anew at every turn.
  struct Face {
    std::string name;
    const char* kept_at = nullptr;  // a name kept for the program run, once asked by it
    char units[64] = {};
  };
  static constexpr std::size_t kFacesKept = 4;
  struct Faces {
    std::array<Face, kFacesKept> kept;
    std::size_t next = 0;  // the one made over next
  };
  static Faces& LastFaces() {
    thread_local Faces faces;
    return faces;
  }
  // The places of a face, made once while it stays among the last few.
  // A name kept for the program run is known by its address once asked
  // by it: a page's every text asks its face.
  static const char* FaceUnits(std::string_view name, bool kept) {
    Faces& faces = LastFaces();
    if (kept)
      for (const Face& f : faces.kept)
        if (f.kept_at == name.data() && f.name.size() == name.size()) return f.units;
    for (Face& f : faces.kept)
      if (f.name == name) {
        if (kept) f.kept_at = name.data();
        return f.units;
      }
    Face& f = faces.kept[faces.next];
    faces.next = (faces.next + 1) % kFacesKept;
    f.name = name;
    f.kept_at = kept ? name.data() : nullptr;
    const std::u16string face = Utf16(core::FromUtf8(core::CodeTable::Windows1250, name)).substr(0, 31);
    for (std::size_t i = 0; i < 32; ++i) {
      const int u = i < face.size() ? face[i] : 0;
      f.units[2 * i] = static_cast<char>(u & 0xFF);
      f.units[2 * i + 1] = static_cast<char>((u >> 8) & 0xFF);
    }
    return f.units;
  }
  // The handles taken and the selected pen, brush and font handles.
  State state_;

  // The number of a look among those of its kind (`most` of them at most)
  // that `same` finds it in, given one the first time while there are
  // numbers left; 0 beyond them. Room is made for all at once: the
  // selected font is held by its place.
  template <typename Look, typename Same, typename Make>
  static std::uint8_t NumberAmong(std::vector<Look>& looks, std::size_t most, Same same, Make make) {
    for (std::size_t i = 0; i < looks.size(); ++i)
      if (same(looks[i])) return static_cast<std::uint8_t>(i + 1);
    if (looks.size() >= most) return 0;
    if (looks.capacity() < most) looks.reserve(most);
    looks.push_back(make());
    return static_cast<std::uint8_t>(looks.size());
  }
  std::uint8_t PenNumber(const Drawn::PenLook& want) {
    return NumberAmong(
        looks_->pens, Drawn::kPenLooks, [&](const Drawn::PenLook& l) { return l == want; }, [&] { return want; });
  }
  // The font's look as the series keeps it: the fields its record follows
  // from, as SameFont compares them.
  static Drawn::FontLook LookOf(const TextFont& f) {
    return {f.pixel, f.escapement, f.style, f.charset, std::string(f.name)};
  }
  static bool SameFont(const Drawn::FontLook& l, const TextFont& f) {
    return l.pixel == f.pixel && l.escapement == f.escapement && l.style == f.style && l.charset == f.charset &&
           l.name == f.name;
  }
  std::uint8_t FontNumber(const TextFont& f) {
    return NumberAmong(
        looks_->fonts, Drawn::kFontLooks, [&](const Drawn::FontLook& l) { return SameFont(l, f); },
        [&] { return LookOf(f); });
  }
  int FreeHandle() {
    for (int i = 1; i < 5; ++i)
      if (!state_.used[i]) return i;
    return 4;
  }
  // Selects the new object of a kind, then deletes the one it replaces.
  void Use(int kind, int h) {
    TEmfRecordBytes o(body_.Room(2 * kSmallFixed), 2 * kSmallFixed);
    UseIn(o, kind, h);
    body_.Commit(o.size());
  }
  // Use's records (the selection, and the deletion of the object of its
  // kind it replaces) written into `o`, which has room for them.
  [[gnu::always_inline]] void UseIn(TEmfRecordBytes& o, int kind, int h) {
    state_.used[h] = 1;
    append_u32(o, 37);  // EMR_SELECTOBJECT
    append_u32(o, kSmallFixed);
    append_u32(o, static_cast<std::uint32_t>(h));
    ++records_;
    const int old = state_.current[kind];
    if (old > 0) {
      append_u32(o, 40);  // EMR_DELETEOBJECT
      append_u32(o, kSmallFixed);
      append_u32(o, old);
      ++records_;
      state_.used[old] = 0;
    }
    state_.current[kind] = static_cast<std::uint8_t>(h);
  }
  void Release(int kind) {
    if (state_.current[kind] > 0) {
      const int old = state_.current[kind];
      Record(40, [&](TEmfRecordBytes& o) { append_u32(o, old); });
      state_.used[old] = 0;
      state_.current[kind] = 0;
    }
  }

  // A font's record and its selection, into a text's room, made at the
  // next free handle.
  [[gnu::always_inline]] void Font(TEmfRecordBytes& o, const TextFont& f) {
    const int h = FreeHandle();
    append_u32(o, 82);  // EMR_EXTCREATEFONTINDIRECTW
    append_u32(o, kFontRecord);
    append_u32(o, h);
    append_u32(o, -f.pixel);
    append_u32(o, 0);
    append_u32(o, f.escapement);
    append_u32(o, f.escapement);
    append_u32(o, (f.style & 1) ? 700 : 400);
    o += static_cast<char>((f.style & 2) ? 1 : 0);
    o += static_cast<char>((f.style & 4) ? 1 : 0);
    o += static_cast<char>(0);
    o += static_cast<char>(f.charset);
    o += static_cast<char>(f.escapement ? kOutTrueTypeOnly : 0);
    o.Append("\0\0\0", 3);
    // The pages of a series use a few faces for all their texts: each
    // face's 32 UTF-16 places, padded with zeros, are made once and
    // copied whole.
    o.Append(FaceUnits(f.name, f.kept_name), sizeof Face::units);
    ++records_;
    UseIn(o, 2, h);
    const std::uint8_t n = FontNumber(f);
    if (n != 0) {
      font_now_ = &looks_->fonts[n - 1u];
    } else {
      unnumbered_font_ = LookOf(f);
      font_now_ = &unnumbered_font_;
    }
    state_.look[1] = n != 0 ? n : Drawn::kUnnumberedFont;
  }

  // A text's font and its selection (deleting the font it replaces) where
  // another is selected, its colour and the text itself, written through
  // one room: a page of payslips draws some thousand texts.
  // Its numbers are written in line, as a record's are.
  [[gnu::flatten]] void TextOut(int x, int y, std::u32string_view chars, const TextFont& f, std::uint32_t colour,
                                Advances adv, const TRect& rect, int options) {
    // A character takes at most two UTF-16 units.
    const std::size_t most = kFontRecord + 3 * kSmallFixed + 76 + 12 * chars.size() + 4;
    TEmfRecordBytes o(body_.Room(most), most);
    if (font_now_ == nullptr || !SameFont(*font_now_, f)) Font(o, f);
    append_u32(o, 24);  // EMR_SETTEXTCOLOR
    append_u32(o, kSmallFixed);
    append_u32(o, colour);
    ++records_;
    // EMR_EXTTEXTOUTW, its size written once its characters are, up to
    // its characters for `units` UTF-16 units.
    const std::size_t text_from = o.size();
    const auto head = [&](std::size_t units) {
      append_u32(o, 84);
      append_u32(o, 0);
      Rectl(o, rect);
      append_u32(o, 1);
      PutFloat(o, 0);
      PutFloat(o, 0);
      const int header = 8 + 16 + 12;  // record header, bounds, mode and scales
      const int emrtext = 8 + 4 + 4 + 4 + 16 + 4;
      int off_string = header + emrtext;
      int string_bytes = static_cast<int>((units * 2 + 3) / 4 * 4);
      append_u32(o, x);
      append_u32(o, y);
      append_u32(o, static_cast<std::int64_t>(units));
      append_u32(o, off_string);
      append_u32(o, options);
      if (options & kEtoClipped) Rectl(o, rect);
      else Rectl(o, TRect{0, 0, -1, -1});
      append_u32(o, off_string + string_bytes);
    };
    // Nearly every text is one unit a character: its units go as they
    // are while whether a character needs two is gathered, and a text
    // that holds one is written again the other way.
    head(chars.size());
    char32_t wide = 0;
    for (char32_t c : chars) {
      wide |= c;
      append_u16(o, static_cast<std::uint16_t>(c));
    }
    if (wide <= 0xFFFF) {
      const std::size_t units = chars.size();
      if (units % 2) append_u16(o, 0);
      const std::size_t measured = std::min(units, adv.size());
      const int* const a = adv.data();
      for (std::size_t k = 0; k < measured; ++k) append_u32(o, static_cast<std::uint32_t>(a[k]));
      for (std::size_t k = measured; k < units; ++k) append_u32(o, 0);
    } else {
      // The advances go one to a UTF-16 unit: a character of two units has
      // its advance on the first and none on the second.
      std::size_t units = chars.size();
      for (char32_t c : chars) units += c > 0xFFFF ? 1 : 0;
      o.Rewind(text_from);
      head(units);
      for (char32_t c : chars) {
        if (c > 0xFFFF) {
          append_u16(o, static_cast<int>(0xD800 + ((c - 0x10000) >> 10)));
          append_u16(o, static_cast<int>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
          append_u16(o, static_cast<int>(c));
        }
      }
      if (units % 2) append_u16(o, 0);
      std::size_t k = 0;
      for (char32_t c : chars) {
        append_u32(o, k < adv.size() ? adv[k] : 0);
        ++k;
        if (c > 0xFFFF) append_u32(o, 0);
      }
    }
    platform::le::store_bytes_of<4>(reinterpret_cast<std::uint8_t*>(o.start() + text_from + 4),
                                    static_cast<std::uint32_t>(o.size() - text_from));
    ++records_;
    body_.Commit(o.size());
  }

  // Its four numbers stored one after the other: through a list of them,
  // every text's two rectangles were each made on the stack and looped over.
  template <typename Out>
  [[gnu::always_inline]] static void Rectl(Out& o, const TRect& r) {
    append_u32(o, r.left);
    append_u32(o, r.top);
    append_u32(o, r.right);
    append_u32(o, r.bottom);
  }
  // The most a record of a few numbers takes: its head and some eight
  // numbers, a rectangle among them.
  static constexpr std::size_t kSmallRecord = 64;
  // A record of its head and one number.
  static constexpr std::size_t kSmallFixed = 12;
  // A font's record: its head, its handle, the font's numbers and its face.
  static constexpr std::size_t kFontRecord = 8 + 32 + sizeof(Face::units);
  // Each record's numbers are written in line: a page is some thousand
  // records of a few numbers each, and a call for every number cost more
  // than the number.
  template <typename F>
  [[gnu::flatten]] void Record(int type, F&& fill, std::size_t most = kSmallRecord) {
    // The parameters go straight behind the record's head, whose size is
    // written once they are known: a page of a payslip is some thousand
    // records, each copied once more before.
    TEmfRecordBytes o(body_.Room(most), most);
    append_u32(o, type);
    append_u32(o, 0);
    fill(o);
    platform::ByteView head(std::span(reinterpret_cast<std::uint8_t*>(o.start()), emfrec::kSize));
    head.set(emfrec::SIZE, static_cast<std::uint32_t>(o.size()));
    body_.Commit(o.size());
    ++records_;
  }
  void Select(std::uint32_t handle) {
    Record(37, [&](TEmfRecordBytes& o) { append_u32(o, handle); });
  }
};

// Placeable Windows metafile (MS-WMF): 16-bit coordinates, 600 per inch.
class WmfCanvas : public PageCanvas {
 public:
  WmfCanvas(int width, int height) : width_(width), height_(height) {
    Record(0x020B, {0, 0});                 // SETWINDOWORG (y, x)
    Record(0x020C, {height, width});        // SETWINDOWEXT (y, x)
    Record(0x0102, {1});                    // SETBKMODE TRANSPARENT
    Record(0x012E, {24});                   // SETTEXTALIGN TA_BASELINE
  }
  void SetPen(const Pen& p) override {
    if (p.none) {
      Record(0x02FA, {5, 0, 0, 0, 0});  // PS_NULL
    } else {
      Record(0x02FA, {p.style >= 0 && p.style <= 4 ? p.style : 0, p.width, 0, static_cast<int>(p.colour & 0xFFFF),
                      static_cast<int>(p.colour >> 16)});
    }
    Use(0);
  }
  void SetBrush(const Brush& b) override {
    Record(0x02FC, {b.none ? 1 : 0, static_cast<int>(b.colour & 0xFFFF), static_cast<int>(b.colour >> 16), 0});
    Use(1);
  }
  void Line(int x1, int y1, int x2, int y2) override {
    Record(0x0214, {y1, x1});
    Record(0x0213, {y2, x2});
  }
  void Rect(const TRect& r) override { Record(0x041B, {r.bottom, r.right, r.top, r.left}); }
  void Ellipse(const TRect& r) override { Record(0x0418, {r.bottom, r.right, r.top, r.left}); }
  void RoundRect(const TRect& r, int c) override { Record(0x061C, {c, c, r.bottom, r.right, r.top, r.left}); }
  void Polygon(const int* x, const int* y, int n) override {
    std::vector<int> p{n};
    for (int i = 0; i < n; ++i) {
      p.push_back(x[i]);
      p.push_back(y[i]);
    }
    Record(0x0324, p);
  }
  // The placeable metafile's text is 8-bit: the Windows-1250 bytes.
  void Text(int x, int y, const std::string& t, std::u32string_view, const TextFont& f, std::uint32_t colour,
            Advances adv) override {
    if (t.empty()) return;
    TextOut(x, y, t, f, colour, adv, nullptr);
  }
  void RotatedText(const TRect& clip, int x, int y, const std::string& t, std::u32string_view, const TextFont& f,
                   std::uint32_t colour, Advances adv) override {
    if (t.empty()) return;
    Record(0x012E, {kTextAlignBaseline | kTextAlignCentre});
    TextOut(x, y, t, f, colour, adv, &clip);
    Record(0x012E, {kTextAlignBaseline});
  }
  // META_STRETCHDIB: the picture's pixels stretched into the rectangle.
  void Image(const TRect& r, const QImage& img) override {
    if (img.isNull() || r.Width() <= 0 || r.Height() <= 0) return;
    int w = 0, h = 0;
    std::string dib = Dib(img, w, h);
    std::vector<int> p{static_cast<int>(kSrcCopy & 0xFFFF), static_cast<int>(kSrcCopy >> 16), 0, h, w, 0, 0,
                       r.Height(), r.Width(), r.top, r.left};
    if (dib.size() % 2) dib += '\0';
    for (platform::le::Reader in(dib); in.left() > 0;) p.push_back(in.u16());
    Record(0x0F43, p);
  }

  std::string Finish() {
    Record(0x0000, {});
    std::string head;
    append_u16(head, 1);
    append_u16(head, 9);
    append_u16(head, 0x0300);
    append_u32(head, static_cast<std::int64_t>((18 + body_.size()) / 2));
    append_u16(head, 4);  // a pen, a brush, a font and the one that replaces them
    append_u32(head, max_record_);
    append_u16(head, 0);
    std::string placeable;
    append_u32(placeable, 0x9AC6CDD7);
    append_u16(placeable, 0);
    append_u16(placeable, 0);
    append_u16(placeable, 0);
    append_u16(placeable, width_);
    append_u16(placeable, height_);
    append_u16(placeable, 600);
    append_u32(placeable, 0);
    int sum = 0;
    for (platform::le::Reader in(placeable); in.left() > 0;) sum ^= in.u16();
    append_u16(placeable, sum);
    return placeable + head + body_;
  }

  int records() const { return records_; }

 private:
  int width_, height_;
  std::string body_;
  int records_ = 0;
  std::int64_t max_record_ = 0;
  bool used_[4] = {false, false, false, false};
  int current_[3] = {-1, -1, -1};

  void TextOut(int x, int y, const std::string& t, const TextFont& f, std::uint32_t colour,
               Advances adv, const TRect* clip) {
    std::vector<int> lf{-f.pixel, 0, f.escapement, f.escapement, (f.style & 1) ? 700 : 400};
    lf.push_back(((f.style & 2) ? 1 : 0) | ((f.style & 4) ? 1 : 0) << 8);
    lf.push_back(f.charset << 8);
    lf.push_back(f.escapement ? kOutTrueTypeOnly : 0);
    lf.push_back(0);
    std::string face = core::FromUtf8(core::CodeTable::Windows1250, f.name).substr(0, 31);
    face.resize(32, '\0');
    for (platform::le::Reader in(face); in.left() > 0;) lf.push_back(in.u16());
    Record(0x02FB, lf);
    Use(2);
    Record(0x0209, {static_cast<int>(colour & 0xFFFF), static_cast<int>(colour >> 16)});
    std::vector<int> p{y, x, static_cast<int>(t.size()), clip ? kEtoClipped : 0};
    if (clip) {
      p.push_back(clip->left);
      p.push_back(clip->top);
      p.push_back(clip->right);
      p.push_back(clip->bottom);
    }
    // The text's bytes as words, the last one padded with a zero.
    std::string words = t;
    if (words.size() % 2) words += '\0';
    for (platform::le::Reader in(words); in.left() > 0;) p.push_back(in.u16());
    for (std::size_t i = 0; i < t.size(); ++i) p.push_back(i < adv.size() ? adv[i] : 0);
    Record(0x0A32, p);
  }

  void Record(int function, const std::vector<int>& params) {
    std::int64_t words = 3 + static_cast<std::int64_t>(params.size());
    append_u32(body_, words);
    append_u16(body_, function);
    for (int p : params) append_u16(body_, p);
    max_record_ = std::max(max_record_, words);
    ++records_;
  }
  // A new object takes the lowest free index of the object table; it is
  // selected, then the object of its kind that it replaces is deleted.
  void Use(int kind) {
    int idx = 0;
    while (idx < 3 && used_[idx]) ++idx;
    used_[idx] = true;
    Record(0x012D, {idx});
    if (current_[kind] >= 0) {
      Record(0x01F0, {current_[kind]});
      used_[current_[kind]] = false;
    }
    current_[kind] = idx;
  }
};


// One page on a canvas: the background picture, then every element in
// list order. The print zoom shrinks or grows the elements only.
double DrawBackground(const TSestVystup& o, PageCanvas& canvas, int i, bool with_background, double scale) {
  if (with_background && o.print_background && !o.backgrounds.empty()) {
    const auto& ps = PageSettings();
    const TRect& b = o.background_rect;
    TRect r{Round(scale * (b.left - ps.left)), Round(scale * (b.top - ps.top)),
            Round(scale * (b.right - ps.left)) + 1, Round(scale * (b.bottom - ps.top)) + 1};
    int bi = o.ReadPage(i)->background_index;
    const TPicture* bg = nullptr;
    if (o.backgrounds.size() >= 2 && bi >= 0 && bi < static_cast<int>(o.backgrounds.size()))
      bg = o.backgrounds[static_cast<std::size_t>(bi)];
    else if (bi != -2) bg = o.backgrounds.front();
    if (bg && !bg->Empty()) canvas.Image(r, bg->Image());
  }
  return (o.print_zoom > 1 && o.print_zoom != 100) ? o.print_zoom / 100.0 * 6 : scale;
}

void DrawPage(const TSestVystup& o, PageCanvas& canvas, int i, bool with_background, double scale) {
  const double element_scale = DrawBackground(o, canvas, i, with_background, scale);
  const auto page = o.ReadPage(i);
  for (const auto& e : page->Elements()) DrawElement(canvas, *e, element_scale);
  canvas.Flush();
}

// What an element's records depend on; false for one drawn anew each time
// (a picture, a bar code, a turned text).
bool LookOf(const TVystPrvek& e, double s, TMetafilePageSeries::Drawn::Look& look) {
  const TSiReportElement* d = e.definition;
  const int k = e.Kind();
  if (!d || k == 0) return false;
  look = {};
  look.kind = k;
  look.scale = s;
  look.left = e.left;
  look.top = e.top;
  look.width = e.width;
  look.height = e.height;
  look.flags = d->element_flags;
  look.angle = d->angle;
  if (e.IsTextElement()) {
    if (look.angle != 0) return false;
    look.lines = e.lines.get();
    look.first_line = e.first_line;
    look.last_line = e.last_line;
    return true;
  }
  if (k != ekLine && k != ekFrame && k != ekRoundFrame && k != ekEllipse) return false;
  look.line_width = d->line_width;
  look.line_style = d->line_style;
  look.line_colour = d->line_colour;
  look.fill_style = d->fill_style;
  look.fill_colour = d->fill_colour;
  return true;
}

// The page's elements drawn on the enhanced metafile, each that looks as
// the one in its place on the page before and starts from the same state
// taking that one's records; a run of such elements is copied at once, and
// where the room the page is written in (`room`, the page it held) has
// the same records in the same place already they are left there.
// `before` becomes this page's account, `placed` where its records stand.
// An element drawn anew on the metafile, apart from the loop over a page's
// elements that goes in line.
[[gnu::noinline]] void DrawOnMetafile(EmfCanvas& c, const TVystPrvek& e, double s) { DrawElementOn(c, e, s); }

// An element's key: what its records depend on besides the state they
// start from and the scale.
// An element's fields two at a time as it holds them: its left and top,
// its width and height, its first and last line.
struct ElementWords {
  std::uint64_t place, size, line_range;
};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(TVystPrvek, top) == offsetof(TVystPrvek, left) + sizeof(int) &&
              offsetof(TVystPrvek, height) == offsetof(TVystPrvek, width) + sizeof(int) &&
              offsetof(TVystPrvek, last_line) == offsetof(TVystPrvek, first_line) + sizeof(int));
#pragma GCC diagnostic pop
[[gnu::always_inline]] inline ElementWords WordsOf(const TVystPrvek& e) {
  static_assert(sizeof(int) * 2 == sizeof(std::uint64_t));
  ElementWords w;
  std::memcpy(&w.place, &e.left, sizeof w.place);
  std::memcpy(&w.size, &e.width, sizeof w.size);
  std::memcpy(&w.line_range, &e.first_line, sizeof w.line_range);
  return w;
}

inline void KeyOf(const TVystPrvek& e, const TSiReportElement& d, TMetafilePageSeries::Drawn::Element& m) {
  TMetafilePageSeries::Drawn::Key& k = m.key;
  k.lines = e.lines.get();
  const ElementWords w = WordsOf(e);
  k.place = w.place;
  k.size = w.size;
  k.line_range = w.line_range;
  k.kind = d.kind;
  k.angle = d.angle;
  k.flags = d.element_flags;
  k.has_picture = e.has_picture;
  k.text = e.IsTextElement();
  m.strokes = {d.line_width, d.line_style, d.fill_style, d.line_colour, d.fill_colour};
}

// Whether the element reads as its key, the key of one whose records
// follow from it. Nearly every element of a page does: the differences of
// the fields are gathered into one word and tested once, not field by
// field. The same kind and picture make the same text or graphic.
// `state` is the difference of the state the records start from and the
// canvas' state now, which joins the same word.
[[gnu::always_inline]] inline bool ReadsAs(const TMetafilePageSeries::Drawn::Element& m, std::uint64_t state,
                                           const TVystPrvek& e, const TSiReportElement& d) {
  const TMetafilePageSeries::Drawn::Key& k = m.key;
  const ElementWords w = WordsOf(e);
  const std::uint64_t both = state | (k.place ^ w.place) | (k.size ^ w.size) |
                             static_cast<unsigned>((k.kind ^ d.kind) | (k.flags ^ d.element_flags));
  if (k.text) {
    const std::uint64_t lines =
        reinterpret_cast<std::uintptr_t>(k.lines) ^ reinterpret_cast<std::uintptr_t>(e.lines.get());
    const std::uint64_t text = (k.line_range ^ w.line_range) |
                               static_cast<unsigned>((k.angle ^ d.angle) | (k.has_picture ^ e.has_picture));
    return (lines | both | text) == 0;
  }
  const TMetafilePageSeries::Drawn::Strokes& t = m.strokes;
  const unsigned strokes = static_cast<unsigned>((t.line_width ^ d.line_width) | (t.line_style ^ d.line_style) |
                                                 (t.fill_style ^ d.fill_style)) |
                           (t.line_colour ^ d.line_colour) | (t.fill_colour ^ d.fill_colour);
  return (both | strokes) == 0;
}

// Whether the element's records follow from its key, the state and the
// scale alone (what LookOf answers): a picture, a bar code or a turned text
// is drawn anew each time.
inline bool DrawnFromKey(const TVystPrvek& e, const TSiReportElement& d) {
  const int k = d.kind;
  if (k == 0) return false;
  if (e.IsTextElement()) return d.angle == 0;
  return k == ekLine || k == ekFrame || k == ekRoundFrame || k == ekEllipse;
}

// Asked of every element of every page, all of it in line (the key of
// each element among it) but the drawing of one anew. With `kEarlierStays`
// the records taken stay where they stand in `earlier` for the pages
// after, and those drawn anew are told in `before.drawn_now` (where they
// stand on this page) to be added there: the page goes to a caller who
// does not hand it back. Each of the two is a function of its own: in
// line in the page's writer, the loop's state went through the stack.
template <bool kEarlierStays>
[[gnu::flatten, gnu::noinline]] void DrawElementsAfter(const TSestVystup& o, EmfCanvas& c, int page, double s,
                                                       TMetafilePageSeries::Drawn& before, const char* const earlier,
                                                       const std::vector<TMetafilePageSeries::Drawn::Placed>& room_placed,
                                                       std::vector<TMetafilePageSeries::Drawn::Placed>& placed_now,
                                                       std::vector<core::TKnownSame>* same = nullptr) {
  const auto held_page = o.ReadPage(page);
  const auto& page_elements = held_page->Elements();
  const std::size_t count = page_elements.size();
  const std::unique_ptr<TVystPrvek>* const elements = page_elements.data();
  auto& drawn_elements = before.elements;
  // Drawn at another scale, nothing of the page before is taken.
  const std::size_t known = before.scale == s ? std::min(before.count, count) : 0;
  before.count = 0;  // until the page is whole
  before.scale = s;
  if (drawn_elements.size() < count) drawn_elements.resize(count);
  // A page that stays with its caller becomes no room: where its elements
  // stand on it is not kept (they follow each other from the first).
  if constexpr (!kEarlierStays) placed_now.resize(count);
  // Read through plain pointers, which the stores of the loop cannot move.
  TMetafilePageSeries::Drawn::Element* const drawn = drawn_elements.data();
  [[maybe_unused]] TMetafilePageSeries::Drawn::Placed* const placed = placed_now.data();
  const TMetafilePageSeries::Drawn::Placed* const room = room_placed.data();
  const std::size_t room_count = std::min(room_placed.size(), known);
  if constexpr (kEarlierStays) before.drawn_now.clear();
  // The run of records taken as they stand and not yet copied, where the
  // next element's records go on this page and the state they start from
  // (as one word: compared for every element). Without a run, its end is
  // where no element's records begin, so that the one test of every
  // element taken finds a run to join or begins one.
  constexpr std::size_t kNoRun = ~std::size_t{0};
  std::size_t run_from = 0, run_to = kNoRun;
  int run_records = 0;
  // No run (the next element's records are written at `at`), a run to be
  // copied, or one the room holds already.
  enum : int { kNone, kCopied, kLeft };
  int run = kNone;
  std::size_t at = c.Written();
  using Drawn = TMetafilePageSeries::Drawn;
  unsigned now = Drawn::Packed(c.Now());
  // The page is drawn on the thread of the run that placed it, if any:
  // no run ends while it is.
  const std::uint64_t ended = TVystPrvek::fixed_runs_ended.load(std::memory_order_relaxed);
  if (same) same->clear();
  const auto flush = [&] {
    if (run == kNone) return;
    // The run's records are those of `earlier` from run_from, taken as they
    // stand: the packing is told so and reads them no more.
    if (same) {
      const std::size_t to = c.Written(), n = run_to - run_from;
      if (!same->empty() && same->back().at + same->back().size == to && same->back().was + same->back().size == run_from)
        same->back().size += n;
      else
        same->push_back({to, run_from, n});
    }
    if (run == kLeft && c.Holds(run_to - run_from)) c.Leave(run_to - run_from, run_records);
    else c.Append(earlier + run_from, run_to - run_from, run_records);
    c.Set(Drawn::Unpacked(now));
    run_records = 0;
    run = kNone;
    run_to = kNoRun;
  };
  const auto draw = [&](std::size_t i) {
    const TVystPrvek& e = *elements[i];
    const TSiReportElement* const d = e.definition;
    auto& m = drawn[i];
    flush();
    const int records = c.Records();
    const std::size_t from = at;
    const unsigned in = now;
    DrawOnMetafile(c, e, s);
    at = c.Written();
    // Past kMostOffset the page leaves nothing known (the writers check).
    m.from = static_cast<std::uint32_t>(from);
    m.length = static_cast<std::uint32_t>(at - from);
    m.out = Drawn::Packed(c.Now());
    assert(Drawn::Unpacked(m.out) == c.Now());
    now = m.out;
    m.records = c.Records() - records;
    m.reusable = d && DrawnFromKey(e, *d) && Drawn::Numbered(in) && Drawn::Numbered(m.out);
    m.in = m.reusable ? static_cast<std::uint16_t>(in) : Drawn::kNoState;
    m.drawing = m.reusable ? ++before.drawings : 0;
    if constexpr (kEarlierStays) before.drawn_now.push_back(i);
    else placed[i] = {from, m.drawing};
    if (m.reusable) {
      KeyOf(e, *d, m);
      // The lines the key names are held, so that no other text takes
      // their address while they are remembered.
      if (m.lines.get() != m.key.lines) m.lines = e.lines;
      m.NoteFixed(e, ended);
    } else {
      if (m.lines) m.lines.reset();
      if (m.fixed) m.fixed.reset();
    }
  };
  // The elements in the places the page before had, then the rest.
  for (std::size_t i = 0; i < known; ++i) {
    auto& m = drawn[i];
    // The element these records were found for, fixed in its run, which
    // has not ended: neither it nor its definition changed since, and it
    // is not read again.
    if (m.fixed.get() != elements[i].get() || m.fixed_while != ended || m.in != now) {
      const TVystPrvek& e = *elements[i];
      const TSiReportElement* const d = e.definition;
      if (!d || !ReadsAs(m, m.in ^ now, e, *d)) [[unlikely]] {
        draw(i);
        continue;
      }
      m.NoteFixed(e, ended);
    }
    // Whether the room holds the element's records where they go is asked
    // where a run begins and of every element of a run the room holds; a
    // run copied goes on copied (a page that goes to a caller who keeps it
    // is written in no room).
    const auto in_room = [&] { return i < room_count && room[i].drawing == m.drawing && room[i].from == at; };
    if (m.from != run_to) {
      flush();
      run_from = m.from;
      run = kCopied;
      if constexpr (!kEarlierStays)
        if (in_room()) run = kLeft;
    } else if constexpr (!kEarlierStays) {
      if (run == kLeft && !in_room()) {
        flush();
        run_from = m.from;
        run = kCopied;
      }
    }
    const std::size_t length = m.length;
    run_to = m.from + length;
    run_records += m.records;
    now = m.out;
    if constexpr (!kEarlierStays) m.from = static_cast<std::uint32_t>(at);
    if constexpr (!kEarlierStays) placed[i] = {at, m.drawing};
    at += length;
  }
  for (std::size_t i = known; i < count; ++i) draw(i);
  flush();
  before.count = count;
}

}  // namespace

void TSestVystup::DrawPageOn(QPainter& painter, int i, bool with_background, double scale) const {
  if (i < 0 || i >= PageCount()) return;
  PainterCanvas canvas(painter);
  DrawPage(*this, canvas, i, with_background, scale);
}

void TSestVystup::DrawPageOn(QPainter& painter, int i, bool with_background, double scale, TGlyphMasks& masks) const {
  if (i < 0 || i >= PageCount()) return;
  PainterCanvas canvas(painter, &masks);
  DrawPage(*this, canvas, i, with_background, scale);
}

namespace {

// Where a page's drawing can leave ink, without drawing it: a box about
// each line, shape, text and picture, widened by the pen and, for a text,
// by its font's size on every side (a glyph may stand past its advance and
// over its baseline by less than that), so that a painter drawing the page
// touches nothing outside them.
class InkCanvas final : public PageCanvas {
 public:
  InkCanvas(std::vector<TRect>& boxes, TGlyphMasks* masks) : boxes_(boxes), masks_(masks ? masks->kept.get() : nullptr) {}
  void SetPen(const Pen& p) override { reach_ = (p.none ? 0 : std::max(1, p.width)) + 2; }
  void SetBrush(const Brush&) override {}
  void Line(int x1, int y1, int x2, int y2) override {
    Add(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), reach_);
  }
  void Rect(const TRect& r) override { Add(r.left, r.top, r.right, r.bottom, reach_); }
  void Ellipse(const TRect& r) override { Add(r.left, r.top, r.right, r.bottom, reach_); }
  void RoundRect(const TRect& r, int) override { Add(r.left, r.top, r.right, r.bottom, reach_); }
  void Polygon(const int* x, const int* y, int n) override {
    if (n <= 0) return;
    const auto [left, right] = std::minmax_element(x, x + n);
    const auto [top, bottom] = std::minmax_element(y, y + n);
    Add(*left, *top, *right, *bottom, reach_);
  }
  void Text(int x, int y, const std::string&, std::u32string_view chars, const TextFont& f, std::uint32_t,
            Advances adv) override {
    if (masks_ && (f.style & 4) == 0 && GlyphsBox(x, y, chars, f, adv)) return;
    long long total = 0;
    for (int a : adv) total += a;
    const int size = std::max(1, f.pixel);
    const int from = static_cast<int>(std::min<long long>(x, x + total));
    const int to = static_cast<int>(std::max<long long>(x, x + total));
    Add(from - size, y - 2 * size, to + size, y + size, 2);
  }
  // A turned text is drawn within its clip alone.
  void RotatedText(const TRect& clip, int, int, const std::string&, std::u32string_view, const TextFont&,
                   std::uint32_t, Advances) override {
    Add(clip.left, clip.top, clip.right, clip.bottom, 2);
  }
  void Image(const TRect& r, const QImage&) override { Add(r.left, r.top, r.right, r.bottom, 2); }

 private:
  void Add(int left, int top, int right, int bottom, int reach) {
    boxes_.push_back(TRect{left - reach, top - reach, right + reach + 1, bottom + reach + 1});
  }
  // A text a painter draws as one run of glyphs placed as the painter's
  // canvas places them: the box of their masks, each of which holds all
  // its glyph's ink. False for a text drawn otherwise (a character its
  // font lacks).
  bool GlyphsBox(int x, int y, std::u32string_view chars, const TextFont& f, Advances adv) {
    TDrawFont& font = DrawFont(f);
    if (!font.raw.isValid()) return false;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    int cx = x;
    for (std::size_t i = 0; i < chars.size(); ++i) {
      const quint32 glyph = font.Glyph(chars[i]);
      if (glyph == 0) return false;
      const TGlyphMasks::Kept::Mask& m = GlyphMask(*masks_, font, glyph);
      if (m.width > 0) {
        left = std::min(left, cx + m.left);
        top = std::min(top, y + m.top);
        right = std::max(right, cx + m.left + m.width);
        bottom = std::max(bottom, y + m.top + m.height);
      }
      if (i < adv.size()) cx += adv[i];
    }
    if (left < right) boxes_.push_back(TRect{left, top, right, bottom});
    return true;
  }
  std::vector<TRect>& boxes_;
  TGlyphMasks::Kept* masks_;
  int reach_ = 3;
};

}  // namespace

void TSestVystup::InkBoxes(int i, bool with_background, double scale, std::vector<TRect>& boxes,
                           TGlyphMasks* masks) const {
  boxes.clear();
  if (i < 0 || i >= PageCount()) return;
  InkCanvas canvas(boxes, masks);
  DrawPage(*this, canvas, i, with_background, scale);
}

// The looks of the elements of the page written last and of the form.
struct TPdfPageSeries::Forms {
  using Look = TMetafilePageSeries::Drawn::Look;
  struct Seen {
    bool ok = false;  // false: no look (or no member of the form)
    Look look;
    // Keeps the lines the look names, so that no other text takes their
    // address while they are remembered.
    std::shared_ptr<const TRadky> lines;
  };
  std::vector<Seen> before;
  // The page's looks as they are found, written over those of the page
  // before the one before.
  std::vector<Seen> spare;
  std::vector<Seen> members;
  std::vector<std::size_t> member_places;  // the members' places in the page
  // The places of a page of `others_of` elements that are not the
  // members' (none made yet: npos), so that a page whose members stand
  // goes through its few others alone.
  std::vector<std::size_t> other_places;
  std::size_t others_of = static_cast<std::size_t>(-1);
  // By place, the member element a page last showed as its look says,
  // when the layout placed it shared (nobody changes it from now on), with
  // its definition: held here, its address is no other element's while a
  // later page shows it, and only what its definition says is read again.
  struct Held {
    std::unique_ptr<TVystPrvek> element;
    const TSiReportElement* definition = nullptr;
    bool text = false;
  };
  std::vector<Held> held;
  // The members in their order, each with the element held for its place
  // (null: none) and what its look says of its definition: a page checks
  // each of some three hundred members in one record, not through the
  // page's, the held and the looks' vectors by its place. Cleared whenever
  // a member's look or held element changes outside that check.
  struct Stand {
    const TVystPrvek* element = nullptr;
    const TSiReportElement* definition = nullptr;
    std::size_t place = 0;
    int kind = 0, flags = 0, angle = 0;
    bool text = false;
    int line_width = 0, line_style = 0, fill_style = 0;
    std::uint32_t line_colour = 0, fill_colour = 0;
  };
  std::vector<Stand> stands;
  // The length of the page whose members' marks `member` holds and no
  // others (npos: none): a page as long whose members stand marks none of
  // them again.
  std::size_t marked_for = static_cast<std::size_t>(-1);
  // The page before, when it drew the form found by its members alone:
  // its looks are the members' and these of its others, made one list
  // only when a page asks for them.
  bool before_by_members = false;
  std::size_t before_count = 0;
  std::vector<std::pair<std::size_t, Seen>> before_others;
  // By the others' order, the pages in a row each of them looked as on
  // the page before.
  std::vector<int> steady;
  // The runs of others drawn once as forms (a TPdfRuns, a type of this
  // file alone).
  std::shared_ptr<void> runs;
  std::vector<char> member;  // the page's, kept from page to page
  int form = 0;  // the writer's object; 0: none
  // The scale of the page the form was drawn of, which every member's
  // look was seen at (a member taken from a later page looked the same).
  double scale = 0;
  int count = 0;  // its elements
  int least = 8;  // a form of fewer elements is not worth its object
  // What the drawing keeps from page to page (a TPdfDrawing, a type of
  // this file alone).
  std::shared_ptr<void> drawing;
  // The looks a painter had to draw, kept out of every form.
  std::vector<Seen> painted;
  // The boxes the elements of the form's page covered, of the members by
  // which a later page's members are found in the same places.
  std::vector<TRect> boxes;
  // Boxes of elements drawn after the form that come near no member drawn
  // after them, by their places in the page: a page whose others stand
  // where those of a page before stood checks none of them again. Each
  // with the element's own place and size it was made of at its scale,
  // which a later element standing there shows without making its box.
  struct Clear {
    bool known = false;
    TRect near{};
    int left = 0, top = 0, width = 0, height = 0;
    double scale = 0;
  };
  std::vector<Clear> clear;
};

namespace {

using Seen = TPdfPageSeries::Forms::Seen;

// Runs of a page's others that stood as on the pages before (a table's
// captions the form could not take, drawn after a figure near them), each
// drawn once as a form of the file that later pages draw with one operator
// while the run's elements look as they looked then: a page writes and
// packs only what changes on it.
struct TPdfRuns {
  struct Run {
    std::size_t from = 0;  // its first element in the others' order
    std::vector<std::pair<std::size_t, Seen>> looks;  // its elements' places and looks
    int form = 0;
    QPointF origin;            // the sheet's origin it was drawn at
    PdfCanvas::Looks after;    // the canvas's pen and brush it left
  };
  std::vector<Run> runs, spare;
};

void SeenOf(const std::vector<std::unique_ptr<TVystPrvek>>& elements, double s, const std::vector<Seen>& painted,
            std::vector<Seen>& seen) {
  // Written over what the buffer held (a page two before): the lines an
  // element shares with the one there are kept without counting them
  // again.
  seen.resize(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    Seen& e = seen[i];
    e.ok = LookOf(*elements[i], s, e.look) &&
           std::none_of(painted.begin(), painted.end(), [&](const Seen& p) { return p.look == e.look; });
    const std::shared_ptr<const TRadky>& lines = elements[i]->lines;
    if (!e.ok) e.look = {};
    if (!e.ok || !e.look.lines) {
      if (e.lines) e.lines.reset();
    } else if (e.lines.get() != lines.get()) {
      e.lines = lines;
    }
  }
}

// The box an element keeps others off while it is a form's member.
TRect NearBox(const TVystPrvek& e, double s) {
  const int near = Round(2 * s);
  return TRect{Round(e.left * s) - near, Round(e.top * s) - near, Round((e.left + e.width) * s) + near,
               Round((e.top + e.height) * s) + near};
}

bool Overlap(const TRect& r, const TRect& b) {
  return r.left < b.right && b.left < r.right && r.top < b.bottom && b.top < r.bottom;
}

bool operator==(const TRect& a, const TRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Whether the lines `first` to `last` of two texts laid out apart draw
// alike: every line at its height and offset, every run of it the same
// characters in the same font, colour and places.
bool DrawAlike(const TRadky& a, const TRadky& b, int first, int last) {
  if (first < 0 || last >= a.Count() || last >= b.Count()) return false;
  for (int i = first; i <= last; ++i) {
    const TRadek& x = a.Line(i);
    const TRadek& y = b.Line(i);
    if (x.height != y.height || x.offset != y.offset || x.utf8 != y.utf8 || x.fragments.size() != y.fragments.size())
      return false;
    for (std::size_t k = 0; k < x.fragments.size(); ++k) {
      const TFragment& f = *x.fragments[k];
      const TFragment& g = *y.fragments[k];
      if (f.count != g.count || f.font_size != g.font_size || f.colour != g.colour || f.charset != g.charset ||
          f.bold != g.bold || f.italic != g.italic || f.underline != g.underline || !(f.font_name == g.font_name) ||
          f.chars != g.chars || f.positions != g.positions)
        return false;
    }
  }
  return true;
}

// Whether two elements draw alike: they look the same, or they are texts
// that differ only in being laid out apart (the first page's captions are
// laid out before the run keeps them, and are drawn as the later pages'
// are).
bool SameTextApart(const Seen& a, const Seen& b) {
  if (!a.look.lines || !b.look.lines || a.look.lines == b.look.lines) return false;
  TMetafilePageSeries::Drawn::Look other = a.look;
  other.lines = b.look.lines;
  return other == b.look && DrawAlike(*a.look.lines, *b.look.lines, a.look.first_line, a.look.last_line);
}
inline bool SameLook(const Seen& a, const Seen& b) { return a.look == b.look || SameTextApart(a, b); }

// The elements that look as those of `reference` in their places and can
// be drawn before every other element of the page: none drawn before one
// of them and not among them comes near it. Their count.
int FormMembers(const std::vector<std::unique_ptr<TVystPrvek>>& elements, const std::vector<Seen>& now,
                const std::vector<Seen>& reference, double s, std::vector<char>& member) {
  member.assign(now.size(), 0);
  std::vector<TRect> before;  // the boxes of the others drawn so far
  int count = 0;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const TRect r = NearBox(*elements[i], s);
    bool in = now[i].ok && i < reference.size() && reference[i].ok && SameLook(reference[i], now[i]);
    for (std::size_t k = 0; in && k < before.size(); ++k) {
      in = !Overlap(r, before[k]);
    }
    if (in) {
      member[i] = 1;
      ++count;
    } else {
      before.push_back(r);
    }
  }
  return count;
}

// KeepsOff of an element that does not stand as the one its place held
// when last looked at.
[[gnu::noinline]] bool KeepsOffAnew(const TVystPrvek& e, TPdfPageSeries::Forms& f, double s,
                                    const std::vector<char>& member, std::size_t j, std::size_t last) {
  TPdfPageSeries::Forms::Clear& c = f.clear[j];
  const TRect r = NearBox(e, s);
  if (!(c.known && r == c.near)) {
    for (std::size_t i = j + 1; i < last; ++i)
      if (member[i] && Overlap(r, f.boxes[i])) return false;
  }
  c = {true, r, e.left, e.top, e.width, e.height, s};
  return true;
}
// Whether none of the page's elements before `last` and not among the
// members comes near a member after it: of those, only a box not known to
// keep off the members after it is checked, against the members' boxes
// on the form's page. An element standing as the one its place held is
// known to in the loop over the page's some thirty others itself, without
// a call for each.
[[gnu::always_inline]] inline bool KeepsOff(const TVystPrvek& e, TPdfPageSeries::Forms& f, double s,
                                            const std::vector<char>& member, std::size_t j, std::size_t last) {
  const TPdfPageSeries::Forms::Clear& c = f.clear[j];
  if (c.known && c.scale == s && c.left == e.left && c.top == e.top && c.width == e.width && c.height == e.height)
    return true;
  return KeepsOffAnew(e, f, s, member, j, last);
}
bool OthersKeepOff(const std::vector<std::unique_ptr<TVystPrvek>>& elements, TPdfPageSeries::Forms& f, double s,
                   const std::vector<char>& member, std::size_t last) {
  if (f.clear.size() < last) f.clear.resize(last);
  for (std::size_t j = 0; j < last; ++j)
    if (!member[j] && !KeepsOff(*elements[j], f, s, member, j, last)) return false;
  return true;
}
// The same of a page whose others' places are known, in their order.
bool OthersKeepOff(const std::vector<std::unique_ptr<TVystPrvek>>& elements, TPdfPageSeries::Forms& f, double s,
                   const std::vector<char>& member, std::size_t last, const std::vector<std::size_t>& others) {
  if (f.clear.size() < last) f.clear.resize(last);
  for (const std::size_t j : others) {
    if (j >= last) break;
    if (!KeepsOff(*elements[j], f, s, member, j, last)) return false;
  }
  return true;
}

// Whether an element looks as `look` says, as LookOf would find it, read
// field by field in place: every page asks it of each of the form's some
// three hundred members.
bool LooksAsSeen(const TVystPrvek& e, double s, const TMetafilePageSeries::Drawn::Look& look) {
  const TSiReportElement* d = e.definition;
  if (!d) return false;
  // A text that reads otherwise than when seen (a page's own figure) has
  // lines of its own: told first, as most of a page's others are such.
  const bool text = e.IsTextElement();
  if (text && (e.lines.get() != look.lines || e.first_line != look.first_line || e.last_line != look.last_line))
    return false;
  if (look.scale != s || d->kind != look.kind || d->element_flags != look.flags || d->angle != look.angle ||
      e.left != look.left || e.top != look.top || e.width != look.width || e.height != look.height)
    return false;
  if (text) return look.angle == 0;
  const int k = look.kind;
  return (k == ekLine || k == ekFrame || k == ekRoundFrame || k == ekEllipse) && look.lines == nullptr &&
         d->line_width == look.line_width && d->line_style == look.line_style &&
         d->line_colour == look.line_colour && d->fill_style == look.fill_style && d->fill_colour == look.fill_colour;
}

// A member that is another element than the one held for its place: it
// looks as seen, and is held from now on when the layout placed it shared.
[[gnu::noinline]] bool HoldMember(const TVystPrvek& e, double s, const TMetafilePageSeries::Drawn::Look& look,
                                  TPdfPageSeries::Forms::Held& held) {
  if (!LooksAsSeen(e, s, look)) return false;
  held.element.reset();
  if (e.IsShared()) {
    // A share counts holders and leaves what the page shows alone.
    held.element = const_cast<TVystPrvek&>(e).Share();
    held.definition = e.definition;
    held.text = e.IsTextElement();
  }
  return true;
}

// The record a member is checked by: the element held for its place and
// its look's words of the definition.
TPdfPageSeries::Forms::Stand StandOf(const TPdfPageSeries::Forms::Held& held, const Seen& member, std::size_t place) {
  TPdfPageSeries::Forms::Stand st;
  st.element = held.element.get();
  st.definition = held.definition;
  st.place = place;
  st.text = held.text;
  const TMetafilePageSeries::Drawn::Look& look = member.look;
  st.kind = look.kind;
  st.flags = look.flags;
  st.angle = look.angle;
  st.line_width = look.line_width;
  st.line_style = look.line_style;
  st.fill_style = look.fill_style;
  st.line_colour = look.line_colour;
  st.fill_colour = look.fill_colour;
  return st;
}

// Whether a member's record stands, for the very element the look was
// seen of, which nobody changed since: what its definition says alone may
// read otherwise (a row's event changing it mid-run). The element's own
// part (its box, lines and picture) held then and holds still, and with
// the same kind it is the same text or graphic as then. The look was seen
// at the page's scale: every member's was seen at the scale of the form's
// page, which the page's is found to be once for all of them. The
// differences are gathered into one word and tested once.
[[gnu::always_inline]] inline bool DefinitionStands(const TPdfPageSeries::Forms::Stand& st) {
  const TSiReportElement& d = *st.definition;
  const unsigned both =
      static_cast<unsigned>((d.kind ^ st.kind) | (d.element_flags ^ st.flags) | (d.angle ^ st.angle));
  if (st.text) return both == 0;
  const unsigned strokes = static_cast<unsigned>((d.line_width ^ st.line_width) | (d.line_style ^ st.line_style) |
                                                 (d.fill_style ^ st.fill_style)) |
                           (d.line_colour ^ st.line_colour) | (d.fill_colour ^ st.fill_colour);
  return (both | strokes) == 0;
}

// A member whose place shows another element than the one its record
// names: it looks as seen, and its record names it from now on.
[[gnu::noinline]] bool MemberStandsAnew(const TVystPrvek& e, TPdfPageSeries::Forms& f, double s,
                                        TPdfPageSeries::Forms::Stand& st) {
  const std::size_t i = st.place;
  TPdfPageSeries::Forms::Held& held = f.held[i];
  if (!HoldMember(e, s, f.members[i].look, held)) return false;
  st = StandOf(held, f.members[i], i);
  return true;
}

// Whether each member's record stands on the page, marking its place
// unless the marks stand already. Nearly every member is the element held
// from the page before: its check stays in this loop.
template <bool kMark>
bool StandsEach(const std::unique_ptr<TVystPrvek>* placed, TPdfPageSeries::Forms& f, double s, char* marks) {
  TPdfPageSeries::Forms::Stand* const stands = f.stands.data();
  const std::size_t n = f.stands.size();
  for (std::size_t k = 0; k < n; ++k) {
    TPdfPageSeries::Forms::Stand& st = stands[k];
    const TVystPrvek* const e = placed[st.place].get();
    if (e == st.element) [[likely]] {
      // The element itself stands as it stood when its look was seen.
      if (!DefinitionStands(st)) return false;
    } else if (!MemberStandsAnew(*e, f, s, st)) {
      return false;
    }
    if constexpr (kMark) marks[st.place] = 1;
  }
  return true;
}

// FormFits of a page whose members look as they were seen, each found in
// its place alone (the lines a member's look names are kept with it, so
// that no other text takes their address); the page's other elements are
// looked at only for their boxes.
bool MembersStand(const std::vector<std::unique_ptr<TVystPrvek>>& elements, TPdfPageSeries::Forms& f, double s,
                  std::vector<char>& member) {
  if (f.form == 0 || f.member_places.empty()) return false;
  if (s != f.scale) return false;  // no member looks as seen
  const std::size_t count = elements.size();
  // The places ascend: the last one tells whether the page holds them all.
  if (f.member_places.back() >= count) return false;
  const bool marked = f.marked_for == count && member.size() == count;
  f.marked_for = static_cast<std::size_t>(-1);
  if (!marked) member.assign(count, 0);
  if (f.held.size() < f.members.size()) f.held.resize(f.members.size());
  if (f.stands.size() != f.member_places.size()) {
    f.stands.clear();
    for (const std::size_t i : f.member_places) f.stands.push_back(StandOf(f.held[i], f.members[i], i));
  }
  char* const marks = member.data();
  if (!(marked ? StandsEach<false>(elements.data(), f, s, marks) : StandsEach<true>(elements.data(), f, s, marks)))
    return false;
  f.marked_for = count;
  if (f.others_of != count) {
    f.other_places.clear();
    for (std::size_t i = 0; i < count; ++i)
      if (!marks[i]) f.other_places.push_back(i);
    f.others_of = count;
  }
  return OthersKeepOff(elements, f, s, member, f.member_places.back() + 1, f.other_places);
}

// Whether every member of the form written stands on this page as it
// stood there and can still be drawn first, as FormMembers of the form's
// members would find them all; `member` as FormMembers leaves it.
bool FormFits(const std::vector<std::unique_ptr<TVystPrvek>>& elements, const std::vector<Seen>& now,
              TPdfPageSeries::Forms& f, double s, std::vector<char>& member) {
  member.assign(now.size(), 0);
  std::size_t last = 0;  // past the last member
  for (std::size_t i = 0; i < f.members.size(); ++i) {
    if (!f.members[i].ok) continue;
    if (i >= now.size() || !now[i].ok) return false;
    if (!(now[i].look == f.members[i].look)) {
      if (!SameTextApart(now[i], f.members[i])) return false;
      // A member laid out apart from this page's element is this page's
      // from now on: the pages after it show the same lines.
      f.members[i] = now[i];
      if (i < f.held.size()) f.held[i] = {};
      f.stands.clear();
    }
    member[i] = 1;
    last = i + 1;
  }
  return OthersKeepOff(elements, f, s, member, last);
}

// The looks of the page before, made one list from the form's members
// and its others when that page's members were found alone.
const std::vector<Seen>& Before(TPdfPageSeries::Forms& f) {
  if (!f.before_by_members) return f.before;
  f.before_by_members = false;
  f.before.assign(f.before_count, Seen{});
  for (const std::size_t i : f.member_places)
    if (i < f.before_count) f.before[i] = f.members[i];
  for (auto& [i, seen] : f.before_others) f.before[i] = std::move(seen);
  f.before_others.clear();
  return f.before;
}

// The look of an element among a page's others, written over the one the
// buffer held: the lines it shares with the element there are kept
// without counting them again.
void SeeOther(const TVystPrvek& element, double s, const std::vector<Seen>& painted, Seen& e) {
  e.ok = LookOf(element, s, e.look) &&
         std::none_of(painted.begin(), painted.end(), [&](const Seen& p) { return p.look == e.look; });
  if (!e.ok) e.look = {};
  if (!e.ok || !e.look.lines) {
    if (e.lines) e.lines.reset();
  } else if (e.lines.get() != element.lines.get()) {
    e.lines = element.lines;
  }
}

// Pages in a row an other must have looked as on the page before for its
// run to become a form: a figure that happens to read as the one before
// it is no run worth an object of the file.
constexpr int kSteadyPages = 2;

// Whether the run kept stands from the `k`th of the page's others on: the
// same elements in the same places, each looking as when the run was
// drawn, the sheet at the same origin.
bool RunStands(const TPdfRuns::Run& run, const std::vector<std::pair<std::size_t, Seen>>& now, std::size_t k,
               const QPointF& origin) {
  if (run.origin != origin || k + run.looks.size() > now.size()) return false;
  for (std::size_t j = 0; j < run.looks.size(); ++j) {
    const auto& [place, e] = now[k + j];
    if (place != run.looks[j].first || !e.ok || !(e.look == run.looks[j].second.look)) return false;
  }
  return true;
}

// A page whose form's members stand: the form, then its others in their
// order, each run of them that stood as on the pages before drawn by the
// form it was drawn into once, the rest drawn anew.
void DrawOthers(const std::vector<std::unique_ptr<TVystPrvek>>& elements, TPdfPageSeries::Forms& f,
                PdfCanvas& canvas, TPdfPageWriter& pdf, double s, const QPointF& origin) {
  // The others of the page before are known only when it went this way;
  // an other that looks as the one in its place there keeps that look, the
  // rest are seen anew.
  const bool before_known = f.before_by_members;
  const std::size_t n = f.other_places.size();
  auto& now = f.before_others;
  if (!before_known) now.clear();
  const std::size_t known = now.size();
  now.resize(n);
  if (f.steady.size() < n) f.steady.resize(n, 0);
  for (std::size_t k = 0; k < n; ++k) {
    auto& [place, e] = now[k];
    const std::size_t i = f.other_places[k];
    const TVystPrvek& element = *elements[i];
    if (k < known && place == i && e.ok && LooksAsSeen(element, s, e.look)) {
      ++f.steady[k];
      continue;
    }
    f.steady[k] = 0;
    place = i;
    SeeOther(element, s, f.painted, e);
  }
  if (!f.runs) f.runs = std::make_shared<TPdfRuns>();
  TPdfRuns& kept = *static_cast<TPdfRuns*>(f.runs.get());
  std::vector<TPdfRuns::Run>& next = kept.spare;
  next.clear();
  pdf.UseForm(f.form);
  std::size_t r = 0;  // the run kept looked at next, in the order of their places
  for (std::size_t k = 0; k < n;) {
    while (r < kept.runs.size() && kept.runs[r].from < k) ++r;
    if (r < kept.runs.size() && kept.runs[r].from == k && RunStands(kept.runs[r], now, k, origin)) {
      TPdfRuns::Run& run = kept.runs[r++];
      canvas.Flush();
      pdf.UseForm(run.form);
      canvas.Hold(run.after);
      k += run.looks.size();
      next.push_back(std::move(run));
      continue;
    }
    if (f.steady[k] < kSteadyPages) {
      DrawOnPdf(canvas, *elements[now[k].first], s);
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end < n && f.steady[end] >= kSteadyPages) ++end;
    canvas.Flush();
    pdf.BeginForm();
    canvas.Recording(true);
    std::size_t spoiler = end;
    for (std::size_t j = k; j < end && spoiler == end; ++j) {
      DrawOnPdf(canvas, *elements[now[j].first], s);
      if (canvas.Spoiled()) spoiler = j;
    }
    canvas.Flush();
    canvas.Recording(false);
    const int form = pdf.EndForm(spoiler == end);
    if (form != 0) {
      pdf.UseForm(form);
      TPdfRuns::Run run;
      run.from = k;
      run.looks.assign(now.begin() + static_cast<std::ptrdiff_t>(k), now.begin() + static_cast<std::ptrdiff_t>(end));
      run.form = form;
      run.origin = origin;
      run.after = canvas.Held();
      next.push_back(std::move(run));
    } else {
      // A painter has to draw one of them: the run is drawn with the page,
      // and that look kept out of every form.
      if (spoiler < end) {
        f.painted.push_back(now[spoiler].second);
        now[spoiler].second.ok = false;
      }
      for (std::size_t j = k; j < end; ++j) {
        DrawOnPdf(canvas, *elements[now[j].first], s);
        f.steady[j] = 0;
      }
    }
    k = end;
  }
  canvas.Flush();
  std::swap(kept.runs, kept.spare);
  f.before_by_members = true;
  f.before_count = elements.size();
}

}  // namespace

TPdfPageSeries::TPdfPageSeries() : forms_(std::make_unique<Forms>()) {}
TPdfPageSeries::~TPdfPageSeries() = default;

// The page's background first, then its form (the elements drawn the same
// as on the page before, or for the first page as on the next), then the
// others in their order. A form not yet written is written from this page;
// an element a painter has to draw spoils it and is left out of it.
void TPdfPageSeries::Draw(const TSestVystup& o, TPdfPageWriter& pdf, int page, double left, double top) {
  if (page < 0 || page >= o.PageCount()) return;
  Forms& f = *forms_;
  if (!f.drawing) f.drawing = std::make_shared<TPdfDrawing>();
  PdfCanvas canvas(pdf, QPointF(left, top), *static_cast<TPdfDrawing*>(f.drawing.get()));
  const double s = DrawBackground(o, canvas, page, o.print_background, 6.0);
  canvas.Flush();
  const auto held_page = o.ReadPage(page);
  const auto& elements = held_page->Elements();
  std::vector<char>& member = f.member;
  // The form written is drawn while it holds nearly as many elements as
  // this page shares with the one before: the first page's texts are laid
  // out apart from the others', and a form taken from it may hold a few
  // of a payslip's some three hundred elements only.
  const auto enough = [&f] { return f.count + std::max(f.least, f.count / 4); };
  // A page whose form's members stand as they were seen, with too few
  // others to make a larger form, looks at its others alone: a page costs
  // what changes on it.
  if (MembersStand(elements, f, s, member) && static_cast<int>(elements.size()) < enough()) {
    DrawOthers(elements, f, canvas, pdf, s, QPointF(left, top));
    return;
  }
  // `member` is written below as FormFits and FormMembers find it.
  f.marked_for = static_cast<std::size_t>(-1);
  std::vector<Seen>& now = f.spare;
  SeenOf(elements, s, f.painted, now);
  std::vector<char> shared;
  std::vector<Seen> next;
  const std::vector<Seen>& before = Before(f);
  if (before.empty() && page + 1 < o.PageCount()) SeenOf(o.ReadPage(page + 1)->Elements(), s, f.painted, next);
  const std::vector<Seen>& reference = before.empty() ? next : before;
  bool use = false;
  if (f.form != 0 && FormFits(elements, now, f, s, member)) {
    // Compared with the page before only when the page has elements enough
    // for a form worth writing anew.
    use = std::count_if(now.begin(), now.end(), [](const Seen& e) { return e.ok; }) < enough() ||
          FormMembers(elements, now, reference, s, shared) < enough();
  }
  if (!use) {
    for (int tries = 0; tries < 8 && FormMembers(elements, now, reference, s, member) >= f.least; ++tries) {
      pdf.BeginForm();
      canvas.Recording(true);
      std::size_t spoiler = elements.size();
      for (std::size_t i = 0; i < elements.size() && spoiler == elements.size(); ++i) {
        if (!member[i]) continue;
        // The lines of one pen stay one drawing across elements, as on a
        // page without a form.
        DrawOnPdf(canvas, *elements[i], s);
        if (canvas.Spoiled()) spoiler = i;
      }
      canvas.Flush();
      canvas.Recording(false);
      const int form = pdf.EndForm(spoiler == elements.size());
      if (form != 0) {
        f.form = form;
        f.scale = s;
        f.count = static_cast<int>(std::count(member.begin(), member.end(), 1));
        f.members.assign(now.size(), Seen{});
        f.held.clear();
        f.stands.clear();
        f.boxes.assign(now.size(), TRect{});
        f.clear.clear();
        f.member_places.clear();
        f.others_of = static_cast<std::size_t>(-1);
        for (std::size_t i = 0; i < now.size(); ++i) {
          if (member[i]) {
            f.members[i] = now[i];
            f.member_places.push_back(i);
          }
          f.boxes[i] = NearBox(*elements[i], s);
        }
        use = true;
        break;
      }
      if (spoiler == elements.size()) break;
      f.painted.push_back(now[spoiler]);  // drawn with the pages
      now[spoiler].ok = false;
    }
  }
  if (use) pdf.UseForm(f.form);
  for (std::size_t i = 0; i < elements.size(); ++i)
    if (!use || !member[i]) DrawOnPdf(canvas, *elements[i], s);
  canvas.Flush();
  std::swap(f.before, f.spare);
}

bool TSestVystup::RenderPage(int i, bool with_background, double scale, QPicture& picture) const {
  if (i < 0 || i >= PageCount()) return false;
  EnsureGuiApplication();
  picture = QPicture();
  picture.setBoundingRect(QRect(0, 0, Round(scale * page_width), Round(scale * page_height)));
  QPainter p(&picture);
  PainterCanvas canvas(p);
  DrawPage(*this, canvas, i, with_background, scale);
  p.end();
  return true;
}

namespace {

// Draws page `page` of the output as a metafile of the page's size through
// `draw(w, h)`: false when there is no such page or the drawing failed,
// which with a page too large for memory, the one likely cause, is said.
template <typename Draw>
bool DrawMetafileOfPage(const TSestVystup& o, int page, Draw&& draw) {
  if (page < 0 || page >= o.PageCount()) return false;
  EnsureGuiApplication();
  const int w = Round(6.0 * o.page_width), h = Round(6.0 * o.page_height);
  try {
    draw(w, h);
    return true;
  } catch (const TPageUnreadable&) {
    // Not memory: the page could not be read, which its reader tells.
    throw;
  } catch (...) {
    platform::show_message("Chyba", "Chyba při ukládání - nedostatek paměti (strana " + std::to_string(page) + ")", 'I');
    return false;
  }
}

// The page `page` after `before`, the page a series wrote last, taking the
// records of the elements drawn as there; null when it cannot be written.
std::shared_ptr<const std::string> WriteSeriesMetafile(const TSestVystup& o, int page,
                                                       TMetafilePageSeries::Drawn& before,
                                                       core::TKnownSameAsBefore* same) {
  std::shared_ptr<std::string> written_page;
  if (same) {
    same->before = nullptr;
    same->spans.clear();
  }
  const bool written = DrawMetafileOfPage(o, page, [&](int w, int h) {
    TMetafilePageSeries::Drawn::Room room = before.FreeRoom();
    EmfCanvas c(w, h, std::move(*room.bytes), &before.looks);
    const double s = DrawBackground(o, c, page, o.print_background, 6.0);
    const char* const earlier = before.Earlier();
    if (!earlier) before.count = 0;
    // The page the records taken come from, where it is the one handed out
    // before (a page of the series' own is no caller's).
    const std::string* const from_page = !before.in_own && earlier ? before.bytes.get() : nullptr;
    // Where the room's page had its records is read while this page's are
    // placed: the two are apart.
    std::vector<TMetafilePageSeries::Drawn::Placed> placed;
    placed.swap(before.spare);
    DrawElementsAfter<false>(o, c, page, s, before, earlier, room.placed, placed,
                             same && from_page ? &same->spans : nullptr);
    *room.bytes = c.Finish();
    if (same && from_page) same->before = from_page;
    if (room.bytes->size() > TMetafilePageSeries::Drawn::kMostOffset) before.count = 0;
    written_page = room.bytes;
    before.spare = std::move(room.placed);
    room.placed = std::move(placed);
    // The page itself is where its records stand from now on.
    before.in_own = false;
    before.Keep(std::move(room));
  });
  if (written) return written_page;
  if (same) {
    same->before = nullptr;
    same->spans.clear();
  }
  // What the series knew of the page before is of no use after a failure.
  if (page >= 0 && page < o.PageCount()) before = {};
  return nullptr;
}

// The page `page` after `before` written into the caller's `out` (its
// bytes of no account) as it stands, not into a room of the series and
// copied: the records taken go from the series' own bytes into `out`,
// and those drawn anew are added to the series' own.
bool WriteSeriesMetafileInto(const TSestVystup& o, int page, TMetafilePageSeries::Drawn& before, std::string& out) {
  using Placed = TMetafilePageSeries::Drawn::Placed;
  const bool written = DrawMetafileOfPage(o, page, [&](int w, int h) {
    EmfCanvas c(w, h, std::move(out), &before.looks);
    const double s = DrawBackground(o, c, page, o.print_background, 6.0);
    // The elements' records follow each other from here.
    const std::size_t elements_from = c.Written();
    const char* const earlier = before.Earlier();
    if (!earlier) before.count = 0;
    std::vector<Placed> placed;
    placed.swap(before.spare);
    // Nothing of the caller's string is left as it stood: it is his.
    static const std::vector<Placed> kNoRoom;
    const bool stays = before.in_own;
    if (stays) DrawElementsAfter<true>(o, c, page, s, before, earlier, kNoRoom, placed);
    else DrawElementsAfter<false>(o, c, page, s, before, earlier, kNoRoom, placed);
    out = c.Finish();
    auto* const drawn = before.elements.data();
    std::size_t added = 0;
    if (stays)
      for (const std::size_t i : before.drawn_now) added += drawn[i].length;
    // Made anew of this page when there was none (or it was the page
    // before's, shared) or once the records drawn since would make it
    // larger than some pages' worth: the runs taken are then whole again.
    // A page of payslips draws a tenth of itself anew, and made anew at
    // twice the page it was copied whole every few pages; room for eight
    // small pages (a page with pictures, drawn anew every time, stays at
    // twice itself) copies it some six times less.
    constexpr std::size_t kOwnSlack = std::size_t{1} << 20;
    const std::size_t own_most = std::max(2 * out.size(), std::min(8 * out.size(), kOwnSlack));
    if (!stays || before.own.size() + added > own_most) {
      before.own.assign(out);
      std::size_t from = elements_from;
      for (std::size_t i = 0; i < before.count; ++i) {
        drawn[i].from = static_cast<std::uint32_t>(from);
        from += drawn[i].length;
      }
    } else {
      for (const std::size_t i : before.drawn_now) {
        const std::size_t from = before.own.size();
        before.own.append(out, drawn[i].from, drawn[i].length);
        drawn[i].from = static_cast<std::uint32_t>(from);
      }
    }
    using Drawn = TMetafilePageSeries::Drawn;
    if (std::max(out.size(), before.own.size()) > Drawn::kMostOffset) before.count = 0;
    before.in_own = true;
    // The series' page before, when it was handed out shared, becomes a
    // room once its holder lets it go.
    before.Keep({});
    before.spare = std::move(placed);
  });
  if (written) return true;
  if (page >= 0 && page < o.PageCount()) before = {};
  return false;
}

// A page as a metafile, alone.
bool WriteMetafile(const TSestVystup& o, std::string& out, int page, bool enhanced) {
  const bool written = DrawMetafileOfPage(o, page, [&](int w, int h) {
    if (enhanced) {
      // The caller's string, of the page it wrote before, is the room the
      // page is written in: a caller that keeps it for the next page has its
      // room made and cleared once, not for every page.
      EmfCanvas c(w, h, std::move(out));
      DrawPage(o, c, page, o.print_background, 6.0);
      out = c.Finish();
    } else {
      WmfCanvas c(w, h);
      DrawPage(o, c, page, o.print_background, 6.0);
      out = c.Finish();
    }
  });
  if (!written && page >= 0 && page < o.PageCount()) out.clear();
  return written;
}

}  // namespace

TMetafilePageSeries::TMetafilePageSeries() : before_(std::make_unique<Drawn>()) {}
TMetafilePageSeries::~TMetafilePageSeries() = default;

struct TSestVystup::KeptSeries {
  std::mutex lock;
  TMetafilePageSeries series;
};

TSestVystup::TSestVystup() : kept_series_(std::make_unique<KeptSeries>()) {
  SetPageSize(PrintableWidth(), PrintableHeight());
}
TSestVystup::~TSestVystup() = default;

bool TSestVystup::WritePageMetafile(std::string& out, int page, bool enhanced) const {
  // A page that is not there is told as alone, `out` left as it is.
  if (enhanced && page >= 0 && page < PageCount()) {
    std::unique_lock<std::mutex> hold(kept_series_->lock, std::try_to_lock);
    if (hold.owns_lock()) return kept_series_->series.Write(*this, page, out);
  }
  return WriteMetafile(*this, out, page, enhanced);
}

bool TMetafilePageSeries::Write(const TSestVystup& output, int page, std::string& out) {
  if (WriteSeriesMetafileInto(output, page, *before_, out)) return true;
  out.clear();
  return false;
}

std::shared_ptr<const std::string> TMetafilePageSeries::Write(const TSestVystup& output, int page,
                                                              core::TKnownSameAsBefore* same) {
  return WriteSeriesMetafile(output, page, *before_, same);
}

void TSestVystup::PaintPage(QPainter& painter, int i, const TRect& r) const {
  if (i < 0 || i >= PageCount()) return;
  const int w = Round(6.0 * page_width), h = Round(6.0 * page_height);
  if (w <= 0 || h <= 0) return;
  EnsureGuiApplication();
  // The page is drawn straight on the painter, as the page picture would
  // be: a picture played on a device of another resolution (a printer at
  // 600 or 1200 per inch) grows its fonts by the ratio of the resolutions
  // on top of the painter's scale, and the texts ran off the sheet.
  painter.save();
  // A page that cannot be read leaves the painter as it found it.
  struct Restore {
    QPainter& p;
    ~Restore() { p.restore(); }
  } restore{painter};
  painter.translate(r.left, r.top);
  painter.scale((r.Width() + 1.0) / w, (r.Height() + 1.0) / h);
  PainterCanvas canvas(painter);
  DrawPage(*this, canvas, i, print_background, 6.0);
}

// A picture or bar code of an HTML page as a bitmap file beside the document.
std::string WriteHtmlPicture(const TVystPrvek& e, const std::string& folder, const std::string& file_name) {
  const TSiReportElement* d = e.definition;
  if (!d || e.width <= 0 || e.height <= 0) return {};
  EnsureGuiApplication();
  QImage img(e.width, e.height, QImage::Format_RGB32);
  img.fill(Qt::white);
  int k = e.Kind();
  if (k == ekBarcode) {
    QImage big(e.width * 6, e.height * 6, QImage::Format_RGB32);
    big.fill(Qt::white);
    QPainter bp(&big);
    DrawBarcodeElement(bp, TRect{0, 0, e.width * 6, e.height * 6}, d->line_style, 6.0, d->element_flags & efBit4,
                       d->element_flags & efBit5, d->element_flags & efBit6, d->line_width, d->angle,
                       d->value.text.empty() ? d->text : d->value.text);
    bp.end();
    img = big.scaled(e.width, e.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  } else {
    const TPicture* pic = e.picture ? e.picture.get() : d->picture.get();
    if (!pic || pic->Empty()) return {};
    TRect r{0, 0, e.width, e.height};
    PlacePicture(r, d->element_flags & efBit4, d->element_flags & efBit5, 1.0, 1.0, k == ekField ? d->alignment : 0,
                 pic->Width(), pic->Height());
    QPainter p(&img);
    p.drawImage(QRect(r.left, r.top, r.Width(), r.Height()), pic->Image());
  }
  std::filesystem::path path = std::filesystem::path(folder.empty() ? "." : folder) / file_name;
  if (!img.save(QString::fromStdString(path.string()), "BMP")) throw std::runtime_error("picture not written");
  char b[256];
  std::snprintf(b, sizeof b,
                "<DIV STYLE=\"font: 0pt; position: absolute; top: %dpx; left: %dpx; width: %dpx; height: %dpx;",
                e.top, e.left, e.width, e.height);
  std::string s = b;
  if (k == ekField) {
    static const char* kNames[] = {" border-top", " border-right", " border-bottom", " border-Left"};
    const int kFlags[] = {efTop, efRight, efBottom, efLeft};
    for (int i = 0; i < 4; ++i)
      if (d->element_flags & kFlags[i]) s += std::string(kNames[i]) + ": 1px solid #000000;";
  }
  std::string name = std::filesystem::path(file_name).filename().string();
  return s + "\"><IMG SRC=\"" + core::FromUtf8(core::CodeTable::Windows1250, name) + "\" ALT=\"\"></DIV>\n";
}

}  // namespace pel::reportengine
