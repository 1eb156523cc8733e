// The banded layout engine of a report definition: steps through the
// records and places the sections into the pages of the output.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "platform/dialogs/dialog_host.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/progress/TFormInfo.h"
#include "reportengine/richtext/SmallBlocks.h"

namespace pel::reportengine {

namespace {

// The text of a parameter the report does not hold (see ParameterText).
const std::string kNoParameterText;

// The text parameter `e` shows, without a translator: the one its owner
// holds for it, or, where none is given (no owner, or fewer parameters
// than its number), the empty text, as GetValueTextInto gives it.
const std::string& ShownParameterText(const TSiReportElement& e) {
  const std::string* p = e.owner != nullptr ? e.owner->ParameterOf(e.number) : nullptr;
  return p != nullptr ? *p : kNoParameterText;
}

// A placed element the run holds for one place of its element, with the
// numbers the element read when it was kept, or last found to show as it
// reads: its box, kind, alignment, text flags, turn, pitch and print event,
// read as they lie in the element (from `width` to `print_event`, see
// TSiReportElement), and the field's type. One cache line: the first look
// at a form's element reads nothing else of what the run keeps of it but
// the few numbers its lines were laid out from.
struct alignas(64) TPlacedHold {
  static constexpr std::size_t kWords = 4;
  std::array<std::uint64_t, kWords> numbers{};
  std::unique_ptr<TVystPrvek> item;
  // The item's lines, which stay as they are once it is shared.
  const TRadky* lines = nullptr;
  int left = 0, top = 0;
  // The type `value_type` held, for a field; kNoType for any other kind,
  // kNever for a field read as a memo or a picture, which the first look
  // leaves to the whole one (their text's wrapping and showing depend on
  // the element's owner too).
  static constexpr int kNoType = -1, kNever = -2;
  int field_type = kNoType;

  // Whether the element's numbers lie as `numbers` reads them: asked once
  // a process, the first look is not taken otherwise.
  static bool Readable() {
    static const bool readable = [] {
      const TSiReportElement e(nullptr);
      const auto at = [&](const void* m) { return static_cast<const char*>(m) - reinterpret_cast<const char*>(&e); };
      return at(&e.height) - at(&e.width) == sizeof(int) && at(&e.kind) - at(&e.width) == 2 * sizeof(int) &&
             at(&e.alignment) - at(&e.width) == 3 * sizeof(int) &&
             at(&e.text_flags) - at(&e.width) == 4 * sizeof(int) && at(&e.angle) - at(&e.width) == 5 * sizeof(int) &&
             at(&e.pitch) - at(&e.width) == 6 * sizeof(int) && at(&e.print_event) - at(&e.width) == 7 * sizeof(int);
    }();
    return readable;
  }

  static int FieldTypeOf(const TSiReportElement& e) {
    if (e.kind != ekField) return kNoType;
    if (!e.value_type) return kNever;
    const TFieldTypeS t = *e.value_type;
    if (t == TFieldTypeS::ftsBlob || t == TFieldTypeS::ftsGraphic || t == TFieldTypeS::ftsTypedBinary ||
        t == TFieldTypeS::ftsMemo || t == TFieldTypeS::ftsFmtMemo)
      return kNever;
    return static_cast<int>(t);
  }

  // Notes what `e` reads now.
  void Read(const TSiReportElement& e) {
    std::memcpy(numbers.data(), &e.width, sizeof numbers);
    field_type = FieldTypeOf(e);
  }

  // Whether the kind and text flags are the ones the item was made with:
  // its place in a page's drawing order was taken from them, so it is
  // shown again only while they stay. `numbers` holds them as they were
  // then: it is read again only while they read so.
  [[nodiscard]] bool DrawnInItsOrder(const TSiReportElement& e) const {
    return e.kind == NumberAt(2) && e.text_flags == NumberAt(4);
  }
  [[nodiscard]] int NumberAt(std::size_t i) const {
    int n;
    std::memcpy(&n, reinterpret_cast<const char*>(numbers.data()) + i * sizeof(int), sizeof n);
    return n;
  }

  // In line: asked of nearly every element of a form's page, `differ` not
  // 0 when the caller already tells it reads otherwise.
  [[gnu::always_inline]] bool ReadsAs(const TSiReportElement& e, std::uint64_t differ) const {
    const char* const at = reinterpret_cast<const char*>(&e.width);
    for (std::size_t i = 0; i < kWords; ++i) differ |= Word<std::uint64_t>(at + i * 8) ^ numbers[i];
    if (__builtin_expect(differ != 0, 0)) return false;
    if (__builtin_expect(field_type == kNoType, 1)) return true;
    return field_type != kNever && e.value_type && static_cast<int>(*e.value_type) == field_type;
  }

  template <typename W>
  [[gnu::always_inline]] static W Word(const char* at) {
    W w;
    std::memcpy(&w, at, sizeof w);
    return w;
  }
};

// What a text element was last laid out from, and, once the same text came
// twice, the lines it gave. Every payslip of a month lays out the same
// captions of its template: they are laid out once and their lines shared
// by every page after that (placed lines are only read), while a figure
// that changes from one payslip to the next costs no more than the
// comparison. What the first look at an element reads lies in the first
// two cache lines (the numbers, then the text and the font's name), the
// rest after them.
struct alignas(64) TLaidOutText {
  const TSiReportElement* element = nullptr;
  std::shared_ptr<const TRadky> lines;
  double line_height = 0;
  int columns = 0;
  // The font laid out in, its name below.
  int font_size = 0;
  std::uint32_t font_colour = 0;
  int font_style = 0;
  std::uint8_t font_charset = 0;
  bool font_fixed_pitch = false;
  // The hold a new place takes once all of them are taken.
  std::uint8_t next_place = 0;
  int width = 0, height = 0, alignment = 0;
  std::string text;
  std::string font_name;
  int flags = 0;
  double pitch = 0;
  // The run's hold of the elements placed last from a definition alone,
  // one for each of the last few places it stood at: the next page that
  // places it at one of them, showing the same lines, shows that one. A
  // sheet of three payslips places every element at three places in turn,
  // a form's page at one.
  static constexpr std::size_t kPlaces = 4;
  std::array<TPlacedHold, kPlaces> placed;

  // In line: asked of nearly every element of a form's page, which finds
  // it in the first hold.
  [[gnu::always_inline]] TPlacedHold* PlacedAt(int left, int top) {
    TPlacedHold& first = placed[0];
    if (first.left == left && first.top == top && first.item) [[likely]] return &first;
    return first.item ? PlacedFurtherAt(left, top) : nullptr;
  }
  // The same past the first hold: a sheet of several records' places.
  TPlacedHold* PlacedFurtherAt(int left, int top) {
    for (std::size_t i = 1; i < kPlaces; ++i) {
      TPlacedHold& p = placed[i];
      if (!p.item) return nullptr;
      if (p.left == left && p.top == top) return &p;
    }
    return nullptr;
  }
  // The same, looked for first in hold `slot`, where the element placed
  // before this one in its section was found; `slot` then tells the hold
  // found, when there is one. A record's elements were kept together, so
  // each of them stands in the same hold, the one of the record's place:
  // on a sheet of three records two places in three are past the first
  // hold, and their elements are found with one look instead of a walk.
  // In line: asked of nearly every element of every page.
  [[gnu::always_inline]] TPlacedHold* PlacedAt(int left, int top, std::size_t& slot) {
    TPlacedHold& hinted = placed[slot];
    if (hinted.left == left && hinted.top == top && hinted.item) [[likely]] return &hinted;
    const std::size_t found = PlaceOf(left, top);
    if (found == kPlaces) return nullptr;
    slot = found;
    return &placed[found];
  }
  // The hold of the place, kPlaces when none holds it. The holds fill from
  // the first and no two hold one place, so the first that does is the
  // only one.
  [[nodiscard]] std::size_t PlaceOf(int left, int top) const {
    for (std::size_t i = 0; i < kPlaces; ++i) {
      const TPlacedHold& p = placed[i];
      if (!p.item) return kPlaces;
      if (p.left == left && p.top == top) return i;
    }
    return kPlaces;
  }
  // Holds `item` of `e` for its place, in place of what was held for it
  // before. The holds fill from the first, so that an empty one ends the
  // look.
  void Keep(std::unique_ptr<TVystPrvek> item, const TSiReportElement& e) {
    TPlacedHold* to = nullptr;
    for (auto& p : placed) {
      if (!p.item || (p.left == item->left && p.top == item->top)) {
        to = &p;
        break;
      }
    }
    if (to == nullptr) {
      to = &placed[next_place];
      next_place = static_cast<std::uint8_t>((next_place + 1) % kPlaces);
    }
    to->left = item->left;
    to->top = item->top;
    to->lines = item->lines.get();
    to->item = std::move(item);
    to->Read(e);
  }

  // Whether the element held at a place shows `e` as it reads now, `e`
  // reading as it did when the element was kept: nothing beyond the text,
  // the font and the report's line height and columns can have changed
  // what it shows, and those are what its lines were laid out from while
  // they are still the ones kept. In line: asked of nearly every element
  // of a form's page.
  [[gnu::always_inline]] bool StillShows(const TSiReportElement& e, const TPlacedHold& hold,
                                         double report_line_height, int report_columns) const {
    if (__builtin_expect(
            !hold.ReadsAs(e, e.condition.size() | reinterpret_cast<std::uintptr_t>(e.picture.get())), 0))
      return false;
    if (!e.IsTextKind()) return true;
    if (__builtin_expect(hold.lines == nullptr || hold.lines != lines.get(), 0)) return false;
    // A form shows a few of the report's parameters on every page: the
    // text the owner holds for one is read here as any field's.
    const std::string& shown =
        e.kind == ekField ? e.value.text : e.kind == ekParameter ? ShownParameterText(e) : e.text;
    return line_height == report_line_height && columns == report_columns && SameFontNumbers(e.font) &&
           Equal(shown, text) && Equal(e.font.name, font_name);
  }

  // Whether the font's numbers (size, colour, style, charset, fixed pitch)
  // lie one after another in fourteen bytes, here as in TFontSpec: asked
  // once a process, the first look is not taken otherwise.
  static bool FontNumbersReadable() {
    static const bool readable = [] {
      const TFontSpec fs;
      const TLaidOutText t;
      const auto in_spec = [&](const void* m) {
        return static_cast<const char*>(m) - reinterpret_cast<const char*>(&fs.size);
      };
      const auto here = [&](const void* m) {
        return static_cast<const char*>(m) - reinterpret_cast<const char*>(&t.font_size);
      };
      return in_spec(&fs.colour) == 4 && in_spec(&fs.style) == 8 && in_spec(&fs.charset) == 12 &&
             in_spec(&fs.fixed_pitch) == 13 && sizeof fs.size == 4 && sizeof fs.colour == 4 &&
             sizeof fs.style == 4 && sizeof fs.charset == 1 && sizeof fs.fixed_pitch == 1 &&
             here(&t.font_colour) == 4 && here(&t.font_style) == 8 && here(&t.font_charset) == 12 &&
             here(&t.font_fixed_pitch) == 13;
    }();
    return readable;
  }
  // SameFont where FontNumbersReadable: the fourteen bytes read as two
  // words that overlap by two, as they lie in both. In line: asked of
  // nearly every text element of a form's page.
  [[gnu::always_inline]] bool SameFontNumbers(const TFontSpec& fs) const {
    const char* const a = reinterpret_cast<const char*>(&font_size);
    const char* const b = reinterpret_cast<const char*>(&fs.size);
    return ((Word<std::uint64_t>(a) ^ Word<std::uint64_t>(b)) |
            (Word<std::uint64_t>(a + 6) ^ Word<std::uint64_t>(b + 6))) == 0;
  }

  [[gnu::always_inline]] bool SameFont(const TFontSpec& fs) const {
    return ((font_size ^ fs.size) | (font_colour ^ fs.colour) | (font_style ^ fs.style) |
            (font_charset ^ fs.charset) | (static_cast<int>(font_fixed_pitch) ^ static_cast<int>(fs.fixed_pitch))) == 0;
  }

  // In line: asked of every text element of every page.
  [[gnu::always_inline]] bool Same(const std::string& t, int w, int h, int a, double lh, double p, int c, int f,
                                   const TFontSpec& fs) const {
    // The numbers first: they tell most changes without reading a text.
    return width == w && height == h && alignment == a && flags == f && columns == c && line_height == lh &&
           pitch == p && SameFont(fs) && Equal(text, t) && Equal(font_name, fs.name);
  }
  // Lays out from now on what `text` and `font` give.
  void Note(int w, int h, int a, double lh, double p, int c, int f, const TFontSpec& fs) {
    width = w;
    height = h;
    alignment = a;
    line_height = lh;
    pitch = p;
    columns = c;
    flags = f;
    if (font_name != fs.name) font_name = fs.name;
    font_size = fs.size;
    font_colour = fs.colour;
    font_style = fs.style;
    font_charset = fs.charset;
    font_fixed_pitch = fs.fixed_pitch;
  }
  // Two strings compared where they lie, without a call of its own: most
  // of a page's texts and fonts read as they did. A page compares some
  // three hundred of them, most a figure or a font's name of up to sixteen
  // bytes: those are read as two words each, the first and the last bytes
  // of the text, overlapping where it is shorter than both; a text of up
  // to three bytes (an empty cell, a small figure) without a loop.
  [[gnu::always_inline]] static bool Equal(const std::string& a, const std::string& b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* const p = a.data();
    const char* const q = b.data();
    if (n >= 8) {
      if (n > 16) return std::memcmp(p, q, n) == 0;
      return Word<std::uint64_t>(p) == Word<std::uint64_t>(q) &&
             Word<std::uint64_t>(p + n - 8) == Word<std::uint64_t>(q + n - 8);
    }
    if (n >= 4)
      return Word<std::uint32_t>(p) == Word<std::uint32_t>(q) &&
             Word<std::uint32_t>(p + n - 4) == Word<std::uint32_t>(q + n - 4);
    // Up to three bytes: the first, the middle and the last are all of them.
    return n == 0 || (p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1]);
  }
  template <typename W>
  [[gnu::always_inline]] static W Word(const char* at) {
    W w;
    std::memcpy(&w, at, sizeof w);
    return w;
  }
};

}  // namespace

struct TSestavaTyp::RunState {
  std::unique_ptr<TFormInfo> form;
  std::vector<TVystPrvek*> total_pages;
  // What the run made of each element it laid out, in the order it first
  // came; the element keeps where it lies (`layout_held`) under the run's
  // number, which no other run has, so that an element a run never laid
  // out, or one laid out by another run, is given a place anew.
  std::uint64_t id = NextId();
  std::vector<std::unique_ptr<TLaidOutText>> laid_out;
  // A number no run has (the runs count from 1, an element laid out by
  // none holds 0).
  static constexpr std::uint64_t kNoRun = ~std::uint64_t{0};

  // What the run keeps of `e`, when it laid it out before.
  [[gnu::always_inline]] TLaidOutText* Held(const TSiReportElement& e) const {
    if (__builtin_expect(e.layout_run != id, 0)) return nullptr;
    auto* const held = static_cast<TLaidOutText*>(e.layout_held);
    return __builtin_expect(held->element == &e, 1) ? held : nullptr;
  }

  TLaidOutText& Of(const TSiReportElement& e) {
    if (TLaidOutText* held = Held(e)) [[likely]] return *held;
    return Add(e);
  }

  [[gnu::noinline]] TLaidOutText& Add(const TSiReportElement& e) {
    laid_out.push_back(std::make_unique<TLaidOutText>());
    laid_out.back()->element = &e;
    e.layout_run = id;
    e.layout_held = laid_out.back().get();
    return *laid_out.back();
  }

  static std::uint64_t NextId() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
  }
  // The elements of a section that show the same at the same place on
  // every page of the run: captions, lines, frames and ellipses with
  // neither condition nor event, neither growing nor turned, in a section
  // that nothing below it pushes, of a report whose owner changes no
  // definition and where no element has an event. The first time a
  // section is placed at a place with all of them shown again, what was
  // shown for them is held here, and later pages at that place take it
  // without looking at the elements. `section` is the section's index,
  // `count` its elements then; `fixed` tells, in placing order (the last
  // element first), which of them are.
  struct FixedPart {
    int section = -1;
    std::size_t count = 0;
    std::vector<std::uint8_t> fixed;
    struct Place {
      int origin = 0, column_offset = 0;
      double line_height = 0;
      int columns = 0;
      // Shares of what was shown for the fixed elements, in placing order.
      std::vector<std::unique_ptr<TVystPrvek>> items;
    };
    std::vector<Place> places;
    // The placings that held no place: a section placed at ever other
    // places (a list's body) stops looking for one.
    int misses = 0;
    static constexpr int kMostMisses = 16;
  };
  std::vector<FixedPart> fixed_parts;
  // What it held as fixed is so no longer once it ends.
  ~RunState() {
    bool held = false;
    for (auto& part : fixed_parts)
      for (auto& place : part.places)
        for (auto& item : place.items) {
          item->fixed_in_run = false;
          held = true;
        }
    if (held) TVystPrvek::fixed_runs_ended.fetch_add(1, std::memory_order_relaxed);
  }
  // Whether the run may hold fixed parts: -1 until asked.
  int fixed_allowed = -1;

  // The text of the cell being laid out, and its Windows-1250 bytes,
  // reused from cell to cell.
  std::string value_text;
  std::string value_bytes;
  // The number each field's caption read as when it last was one that
  // may read as a number, with that caption (up to kMost bytes, a longer
  // one is read every time) and the program's decimal separator then: most
  // of a payslip's figures read as the payslip before's, and are not read
  // again. Compared and kept in line, word by word, without a call: a
  // figure that changes costs little more than reading it.
  struct CaptionNumber {
    static constexpr std::size_t kMost = 24;
    std::array<char, kMost> text{};
    // kNone before the first caption kept.
    static constexpr std::uint8_t kNone = 0xFF;
    std::uint8_t size = kNone;
    char separator = 0;
    double number = 0;
  };
  std::vector<CaptionNumber> caption_numbers;
  // TextToNumber of `caption`, the caption of field `index` (below the
  // size of caption_numbers), under the separator `separator`.
  [[gnu::always_inline]] double NumberOfCaption(std::size_t index, const std::string& caption, char separator) {
    const std::size_t n = caption.size();
    if (n > CaptionNumber::kMost) return TextToNumber(caption);
    CaptionNumber& known = caption_numbers[index];
    if (known.size == n && known.separator == separator && SameBytes(known.text.data(), caption.data(), n))
      return known.number;
    known.number = TextToNumber(caption);
    CopyBytes(known.text.data(), caption.data(), n);
    known.size = static_cast<std::uint8_t>(n);
    known.separator = separator;
    return known.number;
  }
  // The first `n` bytes (up to CaptionNumber::kMost) of `a` and `b` alike,
  // read as words that overlap where `n` is not a multiple of one, never
  // past the `n` bytes: up to three bytes, the first, the middle and the
  // last are all of them.
  [[gnu::always_inline]] static bool SameBytes(const char* a, const char* b, std::size_t n) {
    using W = std::uint64_t;
    using H = std::uint32_t;
    if (n >= 8) {
      const W far = TLaidOutText::Word<W>(a + n - 8) ^ TLaidOutText::Word<W>(b + n - 8);
      const W near = TLaidOutText::Word<W>(a) ^ TLaidOutText::Word<W>(b);
      const W middle = n > 16 ? TLaidOutText::Word<W>(a + 8) ^ TLaidOutText::Word<W>(b + 8) : 0;
      return (far | near | middle) == 0;
    }
    if (n >= 4)
      return ((TLaidOutText::Word<H>(a) ^ TLaidOutText::Word<H>(b)) |
              (TLaidOutText::Word<H>(a + n - 4) ^ TLaidOutText::Word<H>(b + n - 4))) == 0;
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
  }
  // The first `n` bytes (up to CaptionNumber::kMost) of `from` into `to`,
  // by the same words.
  [[gnu::always_inline]] static void CopyBytes(char* to, const char* from, std::size_t n) {
    if (n >= 8) {
      if (n > 16) std::memcpy(to + 8, from + 8, 8);
      std::memcpy(to, from, 8);
      std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n != 0) {
      to[0] = from[0];
      to[n / 2] = from[n / 2];
      to[n - 1] = from[n - 1];
    }
  }
};

namespace {

// The Windows-1250 byte of each character written in two UTF-8 bytes
// (U+0080 to U+07FF, where the Czech and Slovak letters lie) that the
// conversion gives back whole; 0 for the others. Taken from the conversion
// itself, so that a text of such characters comes out as it would.
const std::array<unsigned char, 0x800>& Cp1250OfTwoByteCharacters() {
  static const std::array<unsigned char, 0x800> table = [] {
    std::array<unsigned char, 0x800> t{};
    for (unsigned c = 0x80; c < 0x800; ++c) {
      const char form[2] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
      const std::string_view utf8(form, 2);
      const std::string b = core::FromUtf8(core::CodeTable::Windows1250, utf8);
      if (b.size() == 1 && core::IsUtf8FormOf(core::CodeTable::Windows1250, b, utf8))
        t[c] = static_cast<unsigned char>(b[0]);
    }
    return t;
  }();
  return table;
}

// A cell's UTF-8 text into Windows-1250 bytes, in the run's reused string,
// when it holds nothing but ASCII and characters the table above knows (a
// Czech name): the bytes then give the text back whole. False, with `out`
// left half written, for any other text, which the general conversion
// takes; most cells of a month's list are of the first kind, and neither
// take storage of their own nor are checked again character by character.
bool ConvertCommonCharacters(std::string_view text, std::string& out) {
  const auto& table = Cp1250OfTwoByteCharacters();
  // No more bytes than the text's: written in place, the length set once.
  out.resize(text.size());
  char* const first = out.data();
  char* to = first;
  for (std::size_t i = 0; i < text.size();) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
      *to++ = static_cast<char>(b0);
      ++i;
      continue;
    }
    if ((b0 & 0xE0) != 0xC0 || i + 1 >= text.size()) return false;
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    if ((b1 & 0xC0) != 0x80) return false;
    const unsigned c = ((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu);
    if (c < 0x80 || table[c] == 0) return false;
    *to++ = static_cast<char>(table[c]);
    i += 2;
  }
  out.resize(static_cast<std::size_t>(to - first));
  return true;
}

}  // namespace

namespace {

double NowDateTime() {
  core::DateTimeParts p = core::NowDateTimeRec();
  // Days since 30.12.1899 and the time of day as the fraction.
  auto days_from_civil = [](int y, int m, int d) {
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int>(doe) - 719468;
  };
  double days = days_from_civil(p.year, p.month, p.day) - days_from_civil(1899, 12, 30);
  return days + (p.hour * 3600.0 + p.minute * 60.0 + p.second) / 86400.0;
}

// The bands of one section print: the growing elements (and sub-reports)
// that start at the same top form one entry.
struct TPosuv {
  std::vector<TSiReportElement*> elements;
  int top = 0;
  int bottom = 0;
};

class TPosuvy {
 public:
  explicit TPosuvy(int section_height) : height_(section_height) {}
  std::vector<TPosuv> entries;

  void AddShift(TSiReportElement* e, int top, int bottom) {
    if (entries.empty() || entries.back().bottom <= top) {
      entries.push_back(TPosuv{{e}, top, bottom});
      return;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].top == top) {
        entries[i].elements.push_back(e);
        entries[i].bottom = std::max(entries[i].bottom, bottom);
        return;
      }
      if (entries[i].top > top) {
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(i), TPosuv{{e}, top, bottom});
        return;
      }
    }
    // A box that starts inside the last entry (below its top, above its
    // bottom) belongs to no entry; it gets an entry of its own after the
    // last one so that it is printed and pushes what lies below it.
    entries.push_back(TPosuv{{e}, top, std::max(bottom, entries.back().bottom)});
  }

  bool InBand(const TSiReportElement* e, int i) const {
    int n = static_cast<int>(entries.size());
    if (i == n) return e->top >= entries.back().bottom;
    for (int k = 0; k < n; ++k) {
      const TPosuv& p = entries[static_cast<std::size_t>(k)];
      if (p.bottom > e->top) {
        if (k != i) return false;
        return std::find(p.elements.begin(), p.elements.end(), e) == p.elements.end();
      }
    }
    return false;
  }

  int BandHeight(int i) const {
    int n = static_cast<int>(entries.size());
    if (i == 0) return entries[0].bottom;
    if (i < n) return entries[static_cast<std::size_t>(i)].bottom - entries[static_cast<std::size_t>(i) - 1].bottom;
    return height_ - entries.back().bottom;
  }
  int BandTop(int i) const { return i <= 0 ? 0 : entries[static_cast<std::size_t>(i) - 1].bottom; }

 private:
  int height_;
};

}  // namespace

// The steps of the layout, as members of one run over a definition.
struct LayoutRun {
  TSestavaTyp& d;
  // How many times the run gave the owner's code a chance to change what a
  // record reads (a section printed, with its events and the dialogs'
  // events, or a system value asked of the run class).
  long owner_turns = 0;
  TSestVystup& out() { return *d.output; }
  // Whether StartNewPage left the system values of the sections the next
  // RefreshValues reads to it.
  bool system_pending = false;
  // The groups' counters (row in the group, group's number) when it did.
  std::vector<std::pair<int, int>> page_counters{};
  // The bar codes the last RefreshValues walked past.
  std::vector<TSiReportElement*> barcodes{};

  int PageHeaderHeight() {
    if (d.master) return LayoutRun{*d.master}.PageHeaderHeight();
    return d.Section(osPageHeader).PrintedHeight();
  }
  int PageFooterHeight() {
    if (d.master) return LayoutRun{*d.master}.PageFooterHeight();
    if (out().layout_page > 0 && d.PageFooterFirstOnly()) return 0;
    return d.Section(osPageFooter).PrintedHeight();
  }
  bool FitsBody(int extra) {
    if (d.continuous_page) return true;
    return out().bottom_limit - PageFooterHeight() - out().position >= extra + d.Section(osBody).PrintedHeight();
  }
  bool FitsSection(const TOddilSestavy& s) {
    if (d.continuous_page) return true;
    return out().bottom_limit - PageFooterHeight() - out().position >= s.PrintedHeight();
  }
  bool Cancelled() { return d.run_ && d.run_->form && d.run_->form->Cancelled(); }

  void ResetOutput() {
    out().Clear();
    out().layout_page = 0;
    out().bottom_limit = PrintableHeight();
    out().position = 0;
    out().pages_ahead = 0;
    out().column_offset = 0;
    out().column = 1;
  }

  void StartRun() {
    d.first_record_pending = true;
    d.run_time_stamp = d.clock ? d.clock() : NowDateTime();
    d.row_number = 1;
    d.page_number = 1;
    d.run_->total_pages.clear();
    d.stop = false;
    for (auto& g : d.groups) g->current_key = EvaluateToText(g->expression);
  }

  // What a walk over the record's fields reads them by: whether as their
  // captions, and the record's captions and the program's separator then.
  // Nothing but the owner's code changes those, and they are read again
  // after a system value or a picture, whose reading may run some.
  struct Walk {
    bool captions = false;
    bool system_alone = false;
    bool alone = true;
    bool pending = false;
    const std::string* captions_at = nullptr;
    std::size_t caption_count = 0;
    char separator = 0;
  };
  void ReadCaptions(Walk& w) {
    w.captions_at = d.field_captions.data();
    w.caption_count = d.field_captions.size();
    w.separator = core::DecimalSeparator();
    TSestavaTyp::RunState* const run = d.run_.get();
    if (run && run->caption_numbers.size() < w.caption_count) run->caption_numbers.resize(w.caption_count);
  }

  // Returns whether the walk ran no code of the owner's; the bar codes of
  // the sections walked are gathered into `barcodes` meanwhile.
  bool RefreshValues(bool h, bool f) {
    Walk w;
    // Asked once, and again after a picture is loaded: reading a caption or
    // a system value runs no code of the owner's.
    w.captions = d.FieldsReadAsCaptions();
    w.system_alone = d.SystemValuesReadAlone();
    barcodes.clear();
    // Left by StartNewPage only for this walk's sections (h and f false).
    w.pending = system_pending && !h && !f;
    system_pending = false;
    if (w.captions) ReadCaptions(w);
    TSestavaTyp::RunState* const run = d.run_.get();
    for (auto& s : d.sections) {
      if (s->index == osReportHeader && !h) continue;
      if (s->index == osReportFooter && !f) continue;
      for (auto& held : s->elements) {
        TSiReportElement* e = held.get();
        const int kind = e->kind;
        if (kind == ekField && w.captions) [[likely]] {
          RefreshCaption(*e, w, run);
          continue;
        }
        // Only these kinds read anything: a form's page holds some two
        // hundred captions, lines and frames.
        constexpr unsigned kRead = (1u << ekField) | (1u << ekSystem) | (1u << ekPicture) | (1u << ekBarcode);
        if (static_cast<unsigned>(kind) < 32 && ((1u << kind) & kRead) != 0) RefreshOther(s, held, w);
      }
    }
    return w.alone;
  }

  // GetFieldValue's answer for a field read as its caption (CaptionValueInto's
  // text and number), read without a call for each field.
  [[gnu::always_inline]] void RefreshCaption(TSiReportElement& e, const Walk& w, TSestavaTyp::RunState* run) {
    TCalcType& v = e.value;
    v.kind = kCalcAny;
    v.null = false;
    // A negative number reads as past the captions: one test for both.
    const auto index = static_cast<std::size_t>(static_cast<unsigned>(e.number));
    if (index < w.caption_count) [[likely]] {
      const std::string& c = w.captions_at[index];
      if (!TSestavaTyp::SameText(v.text, c)) v.text = c;
      v.number = !TSestavaTyp::CaptionMayReadAsNumber(c) ? 0
                 : run ? run->NumberOfCaption(index, c, w.separator)
                       : TextToNumber(c);
    } else {
      d.CaptionValueInto(e.number, v);
    }
    e.value_type = TFieldTypeS::ftsUnknown;
  }

  // The rest of RefreshValues' walk, apart so that the look at a caption
  // stays small: element `held` of section `s`.
  [[gnu::noinline]] void RefreshOther(const std::unique_ptr<TOddilSestavy>& s,
                                      const std::unique_ptr<TSiReportElement>& held, Walk& w) {
    TSiReportElement* const e = held.get();
    // Where the walk stands, told by the places of the section and the
    // element in their lists.
    const auto at = [&] {
      SystemValuesFrom(static_cast<std::size_t>(&s - d.sections.data()),
                       static_cast<std::size_t>(&held - s->elements.data()));
    };
    if (e->kind == ekField) {
      if (w.pending && w.alone) at();
      w.alone = false;
      const TFieldTypeS t = d.GetFieldValue(e->number, e->value);
      e->value_type = t;
      if (t == TFieldTypeS::ftsBlob || t == TFieldTypeS::ftsGraphic || t == TFieldTypeS::ftsTypedBinary)
        e->SetPicture(d.GetFieldPicture(e->number));
    } else if (e->kind == ekSystem) {
      w.alone = w.alone && w.system_alone;
      d.GetSystemValue(e->number, e->value);
      if (w.captions) ReadCaptions(w);
    } else if (e->kind == ekPicture) {
      if (w.pending && w.alone) at();
      w.alone = false;
      e->SetPictureFiles(e->text);
      // A picture is loaded by the element's owner, which may be
      // another definition's class.
      w.captions = d.FieldsReadAsCaptions();
      if (w.captions) ReadCaptions(w);
    } else if (e->kind == ekBarcode) {
      barcodes.push_back(e);
    }
  }

  // The bar codes are set after the functions are computed, from the
  // texts they hold then. `alone` tells that the values were read by a walk
  // (RefreshValues) with no code of the owner's: unless the computing runs
  // some (its event, or the fields and system values its functions read),
  // the bar codes are the ones that walk gathered, and the sections are not
  // walked again for them.
  void RefreshBarcodes(bool h, bool f, bool alone) {
    if (alone && d.ComputesAlone() && d.FieldsReadAsCaptions() && d.SystemValuesReadAlone()) {
      for (TSiReportElement* e : barcodes) e->SetBarcodeText(e->text);
      return;
    }
    for (auto& s : d.sections) {
      if (s->index == osReportHeader && !h) continue;
      if (s->index == osReportFooter && !f) continue;
      for (auto& e : s->elements)
        if (e->kind == ekBarcode) e->SetBarcodeText(e->text);
    }
  }

  void ComputeFunctions() {
    SetCalcResolver(&d);
    d.functions.ComputeAll();
    d.DoComputeFunctions();
  }

  // The lines of an element that shows none (a line, a frame, a turned
  // text): one empty set for all of them, read only as every placed
  // element's lines are. A form's page has some seventy such elements,
  // and each made and freed a set of its own.
  static std::shared_ptr<const TRadky> NoLines() {
    static const auto* const none = new std::shared_ptr<const TRadky>(std::make_shared<const TRadky>());
    return *none;
  }

  // Whether the lines laid out from a caption's definition alone are the
  // ones it shows as its definition reads now, the font taken as it stands.
  // A "Roman" font needs no look of its own: a text is laid out in the font
  // it maps to, whose name is no "Roman" one, so an element in a "Roman"
  // font never reads as what was laid out. Nor does the font matter beyond
  // that: lines laid out from the same text, box, font, pitch and line
  // height are the same lines, whichever way they were come to.
  bool StillLaidOut(const TSiReportElement& e, const TLaidOutText& entry,
                    const std::shared_ptr<const TRadky>& lines) const {
    const int flags = ((e.text_flags & tfWordWrap) ? 1 : 0) | (e.IsRichText() ? 2 : 0);
    return lines && lines == entry.lines &&
           entry.Same(e.text, e.width, e.height, e.EffectiveAlignment(), d.line_height, e.pitch, d.columns, flags,
                      e.font);
  }

  // Everything the lines depend on besides the text, the box and the
  // font: the element's text flags (wrapping, rich text, growing).
  static int TextFlags(const TSiReportElement& e, TFieldTypeS field_type) {
    return (e.IsWordWrap(field_type) ? 1 : 0) | (e.IsRichText() ? 2 : 0) | (e.Grows() ? 4 : 0);
  }

  void FillItem(TSiReportElement& e, TVystPrvek& item) { FillItem(e, item, TextTranslator() != nullptr); }

  // The text a parameter shows, where its owner holds it (GetValueTextInto
  // copies it), unless a translator is set; none for any other kind. A
  // form shows a few of the report's parameters on every page.
  // A parameter the owner does not hold (none given, or fewer than its
  // number) shows the empty text, as GetValueTextInto gives it: held here
  // too, so that it is placed again as any other parameter rather than
  // laid out anew on every page.
  static const std::string* ParameterText(const TSiReportElement& e, bool translating) {
    if (e.kind != ekParameter || translating) return nullptr;
    return &ShownParameterText(e);
  }
  // The text the element holds as it is shown (HeldValueText, or a
  // parameter's), if it holds one.
  static const std::string* ShownText(const TSiReportElement& e, TFieldTypeS field_type, bool translating) {
    return e.kind == ekParameter ? ParameterText(e, translating) : e.HeldValueText(field_type, translating);
  }

  // The same, `translating` telling whether a text translator is set.
  void FillItem(TSiReportElement& e, TVystPrvek& item, bool translating) {
    if (!e.IsTextKind()) {
      item.lines = NoLines();
      return;
    }
    FillText(e, item, d.run_ && d.reuse_laid_out ? &d.run_->Of(e) : nullptr, e.LaidOutFromDefinitionAlone(translating),
             translating);
  }

  // A text element's item, `entry` what the run keeps of the element,
  // `from_definition` whether its result follows from its definition alone
  // and `translating` whether a text translator is set.
  void FillText(TSiReportElement& e, TVystPrvek& item, TLaidOutText* entry, bool from_definition, bool translating) {
    // A caption that follows from its definition alone is laid out once a
    // run: its lines are placed again while the definition reads as what
    // they were laid out from, the font taken as it stands (a "Roman" font
    // never reads so, see StillLaidOut).
    if (entry && from_definition && StillLaidOut(e, *entry, entry->lines)) {
      item.ShareLines(entry->lines);
      return;
    }
    // The text the element holds came as it was last laid out from, in the
    // same box and font: the lines are shared before anything is made for
    // the cell. Most of a form's fields read as on the page before.
    if (entry && entry->lines && e.angle == 0) {
      const TFieldTypeS field_type = e.FieldType();
      const std::string* held = ShownText(e, field_type, translating);
      if (held && entry->Same(*held, e.width, e.height, e.EffectiveAlignment(), d.line_height, e.pitch, d.columns,
                              TextFlags(e, field_type), e.font)) {
        item.ShareLines(entry->lines);
        return;
      }
    }
    // A font other than the "Roman" ones is laid out as it stands, not copied.
    const bool roman = IsRomanFont(e.font.name);
    LayOutText(e, item, entry, roman, entry && from_definition && !roman);
  }

  // The rest of FillText: the text is laid out, or its lines shared the
  // second time it comes. Apart, so that the lines shared above take no
  // room for what laying out needs.
  [[gnu::noinline]] void LayOutText(TSiReportElement& e, TVystPrvek& item, TLaidOutText* entry, bool roman,
                                    bool alone) {
    std::optional<TFontSpec> mapped;
    if (roman) mapped = MapRomanFont(e.font);
    const TFontSpec& font = roman ? *mapped : e.font;
    double pitch = roman ? RomanCharWidth(e.font.name, e.pitch) : e.pitch;
    double lh = roman ? RomanLineHeight(e.font.name, d.line_height) : d.line_height;
    // The field's type as it was read with the value: asked once a cell.
    const TFieldTypeS field_type = e.FieldType();
    // A text the element holds is compared where it lies. A text made for
    // the cell goes into the run's reused string; when it differs from what
    // the element was last laid out from, the two swap places, so that
    // neither is allocated again for the next row.
    std::string own_text;
    std::string& made = d.run_ ? d.run_->value_text : own_text;
    const std::string* held = ShownText(e, field_type, TextTranslator() != nullptr);
    if (held == nullptr) {
      e.GetValueTextInto(made, field_type);
      held = &made;
    }
    if (e.angle != 0) {
      item.rotated_text = *held;
      item.lines = NoLines();
      return;
    }
    LayOutHeld(e, item, entry, *held, held == &made ? &made : nullptr, e.IsWordWrap(field_type),
               e.EffectiveAlignment(), TextFlags(e, field_type), lh, pitch, font, alone);
  }

  // The rest of LayOutText, once the text, the font and what the lines are
  // laid out by are known: `made`, where not null, is the run's reused
  // string `text` lies in, which may change places with what `entry` last
  // laid out from.
  void LayOutHeld(TSiReportElement& e, TVystPrvek& item, TLaidOutText* entry, const std::string& text,
                  std::string* made, bool wrap, int alignment, int flags, double lh, double pitch,
                  const TFontSpec& font, bool alone) {
    bool keep = false;
    if (entry && entry->Same(text, e.width, e.height, alignment, lh, pitch, d.columns, flags, font)) {
      if (entry->lines) {
        item.ShareLines(entry->lines);
        return;
      }
      keep = true;
    } else if (entry) {
      if (made != nullptr) entry->text.swap(*made);
      else entry->text = text;
      entry->Note(e.width, e.height, alignment, lh, pitch, d.columns, flags, font);
      entry->lines.reset();
    }
    const std::string& value = entry ? entry->text : text;
    // Most cells are numbers and plain names: ASCII is its own
    // Windows-1250 form and has no UTF-8 form to keep.
    const bool ascii =
        std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::string own_bytes;
    std::string& converted = d.run_ ? d.run_->value_bytes : own_bytes;
    // A Czech name lost nothing to Windows-1250 either: known here, the
    // layout measures no character of its own and there is no UTF-8 form to
    // keep.
    bool whole = ascii;
    if (!ascii) {
      whole = ConvertCommonCharacters(value, converted);
      if (!whole) {
        converted = core::FromUtf8(core::CodeTable::Windows1250, value);
        whole = core::IsUtf8FormOf(core::CodeTable::Windows1250, converted, value);
      }
    }
    const std::string_view bytes = ascii ? std::string_view(value) : std::string_view(converted);
    // Laid out where the item shares them from, held as the item holds
    // lines it takes over.
    std::shared_ptr<TRadky> laid = std::allocate_shared<TRadky>(SmallBlockAllocator<TRadky>());
    TRadky& lines = *laid;
    LayoutRichText(TRect{0, 0, e.width, e.height}, bytes, lines, wrap, pitch, lh, alignment, font, e.IsRichText(),
                   whole ? std::string_view() : std::string_view(value));
    if (!e.IsRichText() && !whole) KeepUtf8Lines(lines, value, bytes);
    // The lines are the item's alone: all of them handed over where they
    // were laid out (a growing text's, a single line), or those that fit
    // the box moved in. Either way the layout's working marks stay behind,
    // as a move leaves them.
    int to = lines.Count() - 1;
    if (!(e.Grows() && d.columns < 2) && lines.Count() > 1) {
      int used = 0, last = 0;
      lines.FitLines(0, e.height, used, last);
      to = std::max(last, 0);
    }
    if (to >= lines.Count() - 1) {
      lines.ForgetWorkingMarks();
      item.ShareLines(std::shared_ptr<const TRadky>(std::move(laid)));
    } else {
      item.TakeLineRange(lines, 0, to);
    }
    // The second time of the same text, or the first of a caption laid out
    // from its definition alone: its lines are shared from now on.
    if (keep || alone) entry->lines = item.lines;
  }

  // How an element's place may be taken again from what the run kept of
  // it: not at all, as a caption, line, frame or ellipse that follows from
  // its definition alone, as a field read as its text alone, or as a
  // parameter, by the text its owner holds.
  enum class Kept { kNo, kDefinition, kField, kParameter };
  static Kept KeptAs(const TSiReportElement& e, bool translating) {
    if (!e.condition.empty() || e.print_event != 0) return Kept::kNo;
    switch (e.kind) {
      case ekText:
        return translating || e.Grows() || e.angle != 0 ? Kept::kNo : Kept::kDefinition;
      case ekField:
        return translating || e.Grows() || e.angle != 0 || e.picture ? Kept::kNo : Kept::kField;
      case ekParameter:
        return e.Grows() || e.angle != 0 || ParameterText(e, translating) == nullptr ? Kept::kNo : Kept::kParameter;
      case ekLine:
      case ekFrame:
      case ekRoundFrame:
      case ekEllipse:
        return Kept::kDefinition;
      default:
        return Kept::kNo;
    }
  }

  // What every element of a section is placed against, read once for the
  // section and again after any element placed anew: a condition, an
  // event or laying out may change any of it.
  struct Frame {
    TSestavaTyp::RunState* run;
    TSestVystup* output;
    int page;
    int column_offset;
    int columns;
    double line_height;
    bool translating;
    // The run's number where an element is first looked at as it read
    // when the run kept what it placed (TLaidOutText::StillShows); where
    // not, a number no run has.
    std::uint64_t quick_run;
  };
  Frame FrameNow(int pa, bool translating) {
    return Frame{d.run_ && d.reuse_laid_out ? d.run_.get() : nullptr,
                 &out(),
                 out().layout_page + pa,
                 out().column_offset,
                 d.columns,
                 static_cast<double>(d.line_height),
                 translating,
                 d.run_ && d.reuse_laid_out && !translating && TPlacedHold::Readable() &&
                         TLaidOutText::FontNumbersReadable()
                     ? d.run_->id : TSestavaTyp::RunState::kNoRun};
  }

  // Whether the element the run placed last for `e` at the place it takes
  // now is the one `e` places there: the same box, and for a text the
  // lines laid out from what it shows now (a caption's definition, a
  // field's text held as it is shown; none for a picture's field), the
  // font taken as it stands (see StillLaidOut). In line: asked of nearly
  // every element of a form's page.
  [[gnu::always_inline]] static bool PlacedAgain(const TSiReportElement& e, const TLaidOutText& entry,
                                                   const TVystPrvek& placed, Kept how, const Frame& f) {
    if (placed.width != e.width || placed.height != e.height) return false;
    if (!e.IsTextKind()) return true;
    if (!placed.lines || placed.lines != entry.lines) return false;
    int flags = ((e.text_flags & tfWordWrap) ? 1 : 0) | (e.IsRichText() ? 2 : 0);
    const std::string* held = &e.text;
    if (how == Kept::kField) {
      // HeldValueText and TextFlags of a field that neither grows nor is
      // placed under a translator, asked of its type once.
      const TFieldTypeS t = e.FieldType();
      if (e.owner) {
        if (t == TFieldTypeS::ftsBlob || t == TFieldTypeS::ftsGraphic || t == TFieldTypeS::ftsTypedBinary)
          return false;
        if (t == TFieldTypeS::ftsMemo || t == TFieldTypeS::ftsFmtMemo) flags |= 1;
      }
      held = &e.value.text;
    } else if (how == Kept::kParameter) {
      held = ParameterText(e, f.translating);
      if (held == nullptr) return false;
    }
    return entry.Same(*held, e.width, e.height, e.EffectiveAlignment(), f.line_height, e.pitch, f.columns, flags,
                      e.font);
  }

  using FixedPart = TSestavaTyp::RunState::FixedPart;
  // Whether the run may hold fixed parts (RunState::FixedPart): asked once.
  bool FixedPartsAllowed() {
    int& allowed = d.run_->fixed_allowed;
    if (allowed < 0) {
      bool ok = d.details.empty() && !d.IsDetail() && d.KeepsDefinitions();
      for (const auto& section : d.sections)
        for (const auto& e : section->elements) ok = ok && e->print_event == 0;
      allowed = ok ? 1 : 0;
    }
    return allowed == 1;
  }

  // The fixed part of section `s` (`elements` as PlaceElements is given
  // them), none where the run holds none.
  FixedPart* FixedPartOf(const TOddilSestavy& s, std::span<TSiReportElement* const> elements, const Frame& f) {
    if (f.quick_run == TSestavaTyp::RunState::kNoRun || f.translating || !FixedPartsAllowed()) return nullptr;
    for (auto& part : d.run_->fixed_parts)
      if (part.section == s.index) return part.count == elements.size() ? &part : nullptr;
    FixedPart& part = d.run_->fixed_parts.emplace_back();
    part.section = s.index;
    part.count = elements.size();
    part.fixed.reserve(elements.size());
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
      const TSiReportElement& e = **it;
      part.fixed.push_back(KeptAs(e, false) == Kept::kDefinition && !e.picture ? 1 : 0);
    }
    return &part;
  }

  // A section placed with its fixed part: where the part holds what was
  // shown at this place, that is shown for the fixed elements and the rest
  // are placed as PlaceElements places them; otherwise the section is
  // placed so, and what its fixed elements showed held when every one of
  // them was shown again.
  void PlaceSection(const TOddilSestavy& s, std::span<TSiReportElement* const> elements, int& origin, int& pa) {
    const Frame f = FrameNow(pa, TextTranslator() != nullptr);
    FixedPart* const part = FixedPartOf(s, elements, f);
    if (part == nullptr) {
      PlaceElements(elements, origin, pa);
      return;
    }
    for (auto& place : part->places) {
      if (place.origin == origin && place.column_offset == f.column_offset && place.line_height == f.line_height &&
          place.columns == f.columns) {
        PlaceElements(elements, origin, pa, part, &place, nullptr);
        return;
      }
    }
    if (part->places.size() >= TLaidOutText::kPlaces || part->misses >= FixedPart::kMostMisses) {
      PlaceElements(elements, origin, pa);
      return;
    }
    std::vector<std::unique_ptr<TVystPrvek>> shown;
    PlaceElements(elements, origin, pa, part, nullptr, &shown);
    std::size_t fixed = 0;
    for (const std::uint8_t x : part->fixed) fixed += x;
    if (fixed == 0 || shown.size() != fixed) {
      ++part->misses;
      return;
    }
    for (auto& item : shown) item->fixed_in_run = true;
    part->places.push_back(FixedPart::Place{origin, f.column_offset, f.line_height, f.columns, std::move(shown)});
  }

  void PlaceElements(std::span<TSiReportElement* const> elements, int& origin, int& pa,
                     const FixedPart* part = nullptr, const FixedPart::Place* held_place = nullptr,
                     std::vector<std::unique_ptr<TVystPrvek>>* shown = nullptr) {
    // Asked once for the section, and again after an element's event.
    Frame f = FrameNow(pa, TextTranslator() != nullptr);
    // The page the elements shown again go to, once the output holds it:
    // found after the first of them, and again after an element placed
    // anew (its event may add or drop pages). Nothing else runs between
    // two elements shown again, so it is the page AddElement finds.
    TStranaPrvku* page = nullptr;
    // The hold the element before was found in (TLaidOutText::PlacedAt).
    std::size_t slot = 0;
    // The next of the held place's items, and the next of the shown.
    std::size_t next_held = 0;
    std::size_t at = 0;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it, ++at) {
      if (held_place != nullptr && part->fixed[at] != 0) {
        TVystPrvek* const item = held_place->items[next_held++].get();
        if (page != nullptr) [[likely]] {
          page->InsertElement(item->Share());
        } else {
          f.output->AddElement(item->Share(), f.page);
          page = PageAt(*f.output, f.page);
        }
        continue;
      }
      TSiReportElement& e = **it;
      const int left = f.column_offset + e.left;
      const int top = origin + e.top;
      // Read as when the run kept what it placed here: that is shown again.
      if (e.layout_run == f.quick_run) {
        auto* const held = static_cast<TLaidOutText*>(e.layout_held);
        TPlacedHold* const hold = held->element == &e ? held->PlacedAt(left, top, slot) : nullptr;
        if (hold && held->StillShows(e, *hold, f.line_height, f.columns)) [[likely]] {
          if (shown != nullptr && part->fixed[at] != 0) shown->push_back(hold->item->Share());
          if (page != nullptr) [[likely]] {
            page->InsertElement(hold->item->Share());
          } else {
            f.output->AddElement(hold->item->Share(), f.page);
            page = PageAt(*f.output, f.page);
          }
          continue;
        }
      }
      // A fixed element placed otherwise than shown again: the place's
      // part is not held this time.
      if (shown != nullptr && part->fixed[at] != 0) {
        shown->clear();
        shown = nullptr;
      }
      PlaceAsItReads(e, left, top, f, pa);
      page = nullptr;
    }
  }

  // The page `index` of the output, which AddElement puts an element of
  // that page into; none past the pages it holds.
  static TStranaPrvku* PageAt(TSestVystup& output, int index) {
    return static_cast<std::size_t>(static_cast<unsigned>(index)) < output.pages.size()
               ? output.pages[static_cast<std::size_t>(index)].get()
               : nullptr;
  }

  // The rest of PlaceElements, apart so that the look above stays small:
  // the element is placed as it was, when it reads as what was placed
  // (its place taken again from what the run kept of it), or else anew,
  // and `f` read again after an element placed anew.
  [[gnu::noinline]] void PlaceAsItReads(TSiReportElement& e, int left, int top, Frame& f, int& pa) {
    // Neither condition nor event: it is printed, and as it was placed.
    const Kept how = f.run ? KeptAs(e, f.translating) : Kept::kNo;
    TLaidOutText* fixed = how != Kept::kNo ? &f.run->Of(e) : nullptr;
    if (fixed) {
      TPlacedHold* const hold = fixed->PlacedAt(left, top);
      if (hold && hold->DrawnInItsOrder(e) && PlacedAgain(e, *fixed, *hold->item, how, f)) {
        // It shows what the element reads now: the next page compares
        // the element with that (its kind and flags are as the item was
        // made by).
        hold->Read(e);
        f.output->AddElement(hold->item->Share(), f.page);
        return;
      }
      if (how == Kept::kField && PlaceFieldAnew(e, left, top, *fixed, f)) return;
    }
    bool translating = f.translating;
    PlaceAnew(e, left, top, fixed, how == Kept::kDefinition, translating, pa);
    f = FrameNow(pa, translating);
  }

  // A field read as its text alone that reads otherwise than what was
  // placed for it (most often its figure changed): laid out as PlaceAnew
  // lays it out, without the steps that ask for the owner's code, which a
  // field without condition, event or picture never meets, so that `f`
  // still holds after it. False, with nothing done, for a field whose type
  // the owner tells (none read with its value), a picture's field or a
  // "Roman" font: PlaceAnew places those.
  bool PlaceFieldAnew(TSiReportElement& e, int left, int top, TLaidOutText& entry, const Frame& f) {
    if (!e.value_type) return false;
    const TFieldTypeS t = *e.value_type;
    if (e.IsPicture(t) || IsRomanFont(e.font.name)) return false;
    auto item = std::make_unique<TVystPrvek>(&e, left, top, e.width, e.height);
    LayOutHeld(e, *item, &entry, e.value.text, nullptr, e.IsWordWrap(t), e.EffectiveAlignment(), TextFlags(e, t),
               d.line_height, e.pitch, e.font, false);
    if (item->lines && item->lines == entry.lines) entry.Keep(item->Share(), e);
    f.output->AddElement(std::move(item), f.page);
    return true;
  }

  // The rest of PlaceElements: the element is placed from its definition
  // as it reads now, and kept for the pages after when that may pay.
  [[gnu::noinline]] void PlaceAnew(TSiReportElement& e, int left, int top, TLaidOutText* fixed, bool from_definition,
                                   bool& translating, int pa) {
    auto item = std::make_unique<TVystPrvek>(&e, left, top, e.width, e.height);
    bool print = true;
    if (!e.condition.empty()) {
      SetCalcResolver(&d);
      print = EvaluateCondition(e.condition);
    }
    if (e.print_event == 1) {
      d.DoPrintElement(e, print);
      translating = TextTranslator() != nullptr;
    }
    if (!print) return;
    // Any other element is asked again: its event may have changed it.
    if (fixed && e.IsTextKind()) FillText(e, *item, fixed, from_definition, translating);
    else FillItem(e, *item, translating);
    if (e.kind == ekField && e.picture) {
      if (!e.picture_file.empty()) item->SetPictureName(e.picture_file);
      else item->SetPicture(*e.picture);
    } else if (e.kind == ekSystem && e.number == 4) {
      d.run_->total_pages.push_back(item.get());
    } else if (e.kind == ekPicture) {
      item->SetPictureName(e.picture_file);
      if (e.picture && (e.element_flags & efBit6)) item->SetPicture(*e.picture);
    } else if (e.kind == ekDrawingArea) {
      e.PaintDrawingArea();
      if (e.picture) item->SetPicture(*e.picture);
    }
    if (fixed && (!e.IsTextKind() || (item->lines && item->lines == fixed->lines))) fixed->Keep(item->Share(), e);
    out().AddElement(std::move(item), out().layout_page + pa);
  }

  // The elements of a section as they stand when it is placed: an
  // element's event may change the section's list while it runs. A list's
  // body is placed for every record and a form's page holds some three
  // hundred elements, so a section of up to 512 is held on the stack.
  // The same look at each element tells whether any of them pushes what
  // lies below it: a growing text, where `texts_grow`, or a sub-report,
  // where `sub_reports`.
  class All {
   public:
    explicit All(TOddilSestavy& s, bool texts_grow = false, bool sub_reports = false) {
      TSiReportElement** to = few_.data();
      if (s.elements.size() > few_.size()) {
        many_.resize(s.elements.size());
        to = many_.data();
      }
      // Gathered without a branch an element: most sections have neither.
      const int grows = texts_grow ? tfGrows : 0;
      const int sub_report = sub_reports ? 1 : 0;
      int found = 0;
      for (std::size_t i = 0; i < s.elements.size(); ++i) {
        TSiReportElement* const e = s.elements[i].get();
        to[i] = e;
        found |= (e->IsTextKind() ? e->text_flags & grows : 0) | (sub_report & (e->kind == ekSubReport ? 1 : 0));
      }
      shifting_ = found != 0;
      elements_ = std::span<TSiReportElement* const>(to, s.elements.size());
    }
    operator std::span<TSiReportElement* const>() const { return elements_; }  // NOLINT(google-explicit-constructor)
    [[nodiscard]] bool Shifting() const { return shifting_; }

   private:
    bool shifting_ = false;
    // Not cleared: only what the constructor wrote is read.
    std::array<TSiReportElement*, 512> few_;
    std::vector<TSiReportElement*> many_;
    std::span<TSiReportElement* const> elements_;
  };

  void PlaceGrowingElement(TSiReportElement& e, int& y, int& p) {
    auto item = std::make_unique<TVystPrvek>(&e, out().column_offset + e.left, y, e.width, e.height);
    TRadky lines;
    TFontSpec font = MapRomanFont(e.font);
    std::string value;
    e.GetValueTextInto(value, e.FieldType());
    const std::string text = core::FromUtf8(core::CodeTable::Windows1250, value);
    LayoutRichText(TRect{0, 0, e.width, e.height}, text, lines, true, RomanCharWidth(e.font.name, e.pitch),
                   RomanLineHeight(e.font.name, 0), e.EffectiveAlignment(), font, e.IsRichText(), value);
    if (!e.IsRichText()) KeepUtf8Lines(lines, value, text);
    int h = lines.TotalHeight();
    if (h <= e.height) {
      item->SetLines(&lines);
      out().AddElement(std::move(item), out().layout_page + p);
    } else if (d.continuous_page || out().RemainingHeight(y, PageFooterHeight()) >= h) {
      item->SetLines(&lines);
      item->height = h;
      out().AddElement(std::move(item), out().layout_page + p);
    } else {
      int used = 0, last = 0;
      lines.FitLines(0, out().RemainingHeight(y, PageFooterHeight()), used, last);
      item->height = used;
      item->SetLineRange(&lines, 0, last);
      out().AddElement(std::move(item), out().layout_page + p);
      int next = last + 1;
      while (next < lines.Count()) {
        ++p;
        y = PageHeaderHeight();
        lines.FitLines(next, out().RemainingHeight(PageHeaderHeight(), PageFooterHeight()), used, last);
        // A line taller than a whole page still goes on a page of its own,
        // so that the split always moves on.
        if (last < next) {
          last = next;
          used = (lines.Line(next).height + 72) / 72;
        }
        auto part = std::make_unique<TVystPrvek>(&e, out().column_offset + e.left, y, e.width, used);
        part->SetLineRange(&lines, next, last);
        out().AddElement(std::move(part), out().layout_page + p);
        next = last + 1;
      }
      h = used;
    }
    y = y + h - e.top - e.height;
  }

  void PlaceDetail(TSestavaTyp& detail, TSiReportElement& e, int& y, int& p) {
    int kept_position = out().position, kept_ahead = out().pages_ahead, kept_page = out().layout_page;
    std::swap(detail.output, d.output);
    detail.output->position = y;
    detail.output->pages_ahead = p;
    (void)detail.RunLayout(false);
    std::swap(detail.output, d.output);
    p = out().layout_page + out().pages_ahead - kept_page;
    y = out().position - e.height - e.top;
    out().position = kept_position;
    out().pages_ahead = kept_ahead;
    out().layout_page = kept_page;
  }

  void PrintPageFooter(int delta) {
    int y = out().bottom_limit - PageFooterHeight();
    int p = out().pages_ahead + delta;
    if (d.IsDetail() || !d.Section(osPageFooter).visible) return;
    if (out().layout_page > 0 && d.PageFooterFirstOnly()) return;
    PrintSection(d.Section(osPageFooter), y, p);
  }

  // `refreshed`: RefreshValues(false, false) follows, with the groups' keys
  // read and their counters moved in between. Where neither runs code of
  // the owner's (the fields read as their captions), a system value that
  // walk reads again is not read here, unless the walk meets code of the
  // owner's first (SystemValuesFrom): nothing else reads what would be set
  // here before it is overwritten. A report's page holds some three
  // hundred elements and most no system value.
  void StartNewPage(bool refreshed = false) {
    if (d.IsDetail()) return;
    ++d.page_number;
    out().captions.push_back(d.previous_group_key);
    system_pending = refreshed && d.SystemValuesReadAlone() && (d.groups.empty() || d.FieldsReadAsCaptions());
    if (system_pending) {
      page_counters.clear();
      for (auto& g : d.groups) page_counters.emplace_back(g->row_in_group, g->group_number);
    }
    for (auto& s : d.sections) {
      if (system_pending && s->index != osReportHeader && s->index != osReportFooter) continue;
      for (auto& e : s->elements)
        if (e->kind == ekSystem) {
          ++owner_turns;
          d.GetSystemValue(e->number, e->value);
        }
    }
  }

  // The system values StartNewPage left to the walk, read as it would have
  // read them (the groups' counters as they stood then), from element `k`
  // of section `i` of the sections the walk reads (all but the report's
  // header and footer) on: the walk is about to run code of the owner's,
  // which may read them.
  void SystemValuesFrom(std::size_t i, std::size_t k) {
    system_pending = false;
    auto swap_counters = [this] {
      for (std::size_t n = 0; n < d.groups.size() && n < page_counters.size(); ++n) {
        std::swap(d.groups[n]->row_in_group, page_counters[n].first);
        std::swap(d.groups[n]->group_number, page_counters[n].second);
      }
    };
    swap_counters();
    for (; i < d.sections.size(); ++i, k = 0) {
      TOddilSestavy& s = *d.sections[i];
      if (s.index == osReportHeader || s.index == osReportFooter) continue;
      for (; k < s.elements.size(); ++k) {
        TSiReportElement& e = *s.elements[k];
        if (e.kind == ekSystem) {
          ++owner_turns;
          d.GetSystemValue(e.number, e.value);
        }
      }
    }
    swap_counters();
  }

  void PrintPageHeader(bool continuing, int delta, bool last_page) {
    if (!continuing) {
      ++out().layout_page;
      out().position = 0;
    }
    int y = 0;
    int p = out().pages_ahead + delta;
    if (d.IsDetail()) {
      y = PageHeaderHeight();
    } else if (d.Section(osPageHeader).visible && !(d.NoPageHeaderLast() && last_page)) {
      PrintSection(d.Section(osPageHeader), y, p);
    }
    if (!continuing) out().position = y;
  }

  void Advance(TOddilSestavy& s, int& origin) {
    if (s.index == osBody && d.columns > 1) {
      if (out().column < d.columns) {
        ++out().column;
        out().column_offset += (PrintableWidth() + d.column_gap) / d.columns;
      } else {
        out().column = 1;
        out().column_offset = 0;
        origin += s.height;
      }
    } else if (s.index != osPageFooter) {
      origin += s.height;
      if (d.IsCharacterMode() && d.line_height > 0) {
        double lh = d.line_height;
        origin = RoundHalfEvenInt(RoundHalfEvenInt(origin / lh) * lh);
      }
    }
  }

  void PrintSection(TOddilSestavy& s, int& origin, int& pa) {
    ++owner_turns;
    platform::dialog_host().process_events();
    if (d.stop) {
      Advance(s, origin);
      return;
    }
    if (s.index == osPageHeader) d.new_page_request = false;
    bool print = true;
    d.DoPrintSection(s, print);
    if (!print) return;
    bool may_break = !(s.index == osPageHeader || s.index == osPageFooter) &&
                     !(s.index == osReportHeader && !d.IsDetail()) &&
                     !(s.index == osReportFooter && d.NoPageFooterLast());
    if (may_break && (d.new_page_request || !FitsSection(s))) {
      PrintPageFooter(0);
      StartNewPage();
      if (!d.stop) PrintPageHeader(false, 0, false);
    }
    if (d.stop) {
      Advance(s, origin);
      return;
    }
    if (s.index == osPageHeader || s.index == osPageFooter) {
      PlaceSection(s, All(s), origin, pa);
      Advance(s, origin);
      return;
    }
    // Most sections hold neither a growing text nor a sub-report: one look
    // at each element tells it, and they are placed at once.
    const bool body = s.index == osBody;
    const bool texts_grow = !(body && d.columns != 1);
    const All all(s, texts_grow, body);
    if (!all.Shifting()) {
      PlaceSection(s, all, origin, pa);
      Advance(s, origin);
      return;
    }
    TPosuvy shifts(s.height);
    if (texts_grow) {
      for (auto it = s.elements.rbegin(); it != s.elements.rend(); ++it)
        if ((*it)->IsTextKind() && (*it)->Grows()) shifts.AddShift(it->get(), (*it)->top, (*it)->top + (*it)->height - 1);
    }
    if (body) {
      for (auto it = s.elements.rbegin(); it != s.elements.rend(); ++it)
        if ((*it)->kind == ekSubReport) shifts.AddShift(it->get(), (*it)->top, (*it)->top + (*it)->height - 1);
    }
    if (shifts.entries.empty()) {
      PlaceElements(all, origin, pa);
      Advance(s, origin);
      return;
    }
    int n = static_cast<int>(shifts.entries.size());
    for (int i = 0; i <= n; ++i) {
      std::vector<TSiReportElement*> fixed;
      for (auto& e : s.elements) {
        bool grows = (e->IsTextKind() && e->Grows()) || e->kind == ekSubReport;
        if (!grows && shifts.InBand(e.get(), i)) fixed.push_back(e.get());
      }
      if (!d.continuous_page &&
          shifts.BandHeight(i) + shifts.BandTop(i) > out().RemainingHeight(origin, PageFooterHeight())) {
        PrintPageFooter(0);
        ++pa;
        StartNewPage();
        PrintPageHeader(true, 0, false);
        origin = PageHeaderHeight() - shifts.BandTop(i);
      }
      PlaceElements(fixed, origin, pa);
      if (i < n) {
        int max_page = 0, max_y = 0;
        for (TSiReportElement* e : shifts.entries[static_cast<std::size_t>(i)].elements) {
          int y = origin + e->top;
          int p = pa;
          if (e->kind == ekSubReport) {
            if (e->number >= 0 && e->number < static_cast<int>(d.details.size()))
              PlaceDetail(*d.details[static_cast<std::size_t>(e->number)], *e, y, p);
            else
              y = origin;
          } else {
            PlaceGrowingElement(*e, y, p);
          }
          if (p > max_page) {
            max_page = p;
            max_y = y;
          } else if (p == max_page && y > max_y) {
            max_y = y;
          }
        }
        for (int k = pa; k < max_page; ++k) {
          PrintPageFooter(k - out().pages_ahead);
          StartNewPage();
          PrintPageHeader(true, k + 1 - out().pages_ahead, false);
        }
        if (pa < max_page) {
          pa = max_page;
          origin = max_y;
        } else if (pa == max_page && origin < max_y) {
          origin = max_y;
        }
      }
    }
    Advance(s, origin);
  }

  void PrintReportHeader() {
    TOddilSestavy& s = d.Section(osReportHeader);
    if (!s.visible) return;
    for (auto& e : s.elements)
      if (e->kind == ekPicture) e->SetPictureFiles(e->text);
    PrintSection(s, out().position, out().pages_ahead);
  }

  void PrintGroupHeaders() {
    for (auto& g : d.groups)
      if (g->header->visible) PrintSection(*g->header, out().position, out().pages_ahead);
  }

  // Passes the references of an evaluation on to the run and notes whether
  // all of them were fields of the record (or names of fields).
  struct RecordOnlyResolver final : ICalcResolver {
    explicit RecordOnlyResolver(ICalcResolver& run) : run(run) { SetCalcResolver(this); }
    ~RecordOnlyResolver() override { SetCalcResolver(&run); }
    RecordOnlyResolver(const RecordOnlyResolver&) = delete;
    RecordOnlyResolver& operator=(const RecordOnlyResolver&) = delete;
    int Resolve(int code, TCalcType& value) override {
      if (!(code == 2 || (code >= 4000 && code < 6000))) record_only = false;
      return run.Resolve(code, value);
    }
    ICalcResolver& run;
    bool record_only = true;
  };

  // How far the last look for a changed group read the keys (the groups
  // before `keys_read` read their current key, the last one read its next
  // key when a group changed), and whether every key read came from the
  // record's fields alone.
  std::size_t keys_read = 0;
  bool keys_from_record = false, key_changed = false;

  bool DetectGroupChange() {
    RecordOnlyResolver reads(d);
    keys_read = 0;
    keys_from_record = false;
    bool changed = false;
    for (std::size_t i = 0; i < d.groups.size() && !changed; ++i) {
      std::string key = EvaluateToText(d.groups[i]->expression);
      keys_read = i + 1;
      if (key != d.groups[i]->current_key) {
        d.groups[i]->changed = true;
        d.groups[i]->next_key = std::move(key);
        for (std::size_t k = i + 1; k < d.groups.size(); ++k) d.groups[k]->changed = true;
        changed = true;
      }
    }
    keys_from_record = reads.record_only;
    key_changed = changed;
    return changed;
  }

  void AdvanceGroupCounters() {
    for (std::size_t i = 0; i < d.groups.size(); ++i) {
      TPolSkup& g = *d.groups[i];
      ++g.row_in_group;
      if (g.changed) {
        g.row_in_group = 1;
        ++g.group_number;
        if (i > 0 && d.groups[i - 1]->changed) g.group_number = 1;
      }
    }
  }

  // The groups' keys for the record. A key read from the record's fields
  // alone is the one read when the record came, unless the owner's code has
  // had a turn since `turns`: those are not read again.
  void UpdateKeys(long turns) {
    const std::size_t known = keys_from_record && owner_turns == turns ? keys_read : 0;
    for (std::size_t i = 0; i < d.groups.size(); ++i) {
      TPolSkup& g = *d.groups[i];
      if (i >= known) g.current_key = EvaluateToText(g.expression);
      else if (key_changed && i + 1 == known) g.current_key = g.next_key;
    }
  }

  void NextRecord() {
    SetCalcResolver(&d);
    int extra = 0;
    bool brk = false;
    const long turns = owner_turns;
    if (DetectGroupChange()) {
      if (d.columns > 1 && out().column > 1) {
        out().column = 1;
        out().column_offset = 0;
        out().position += d.Section(osBody).height;
      }
      for (auto it = d.groups.rbegin(); it != d.groups.rend(); ++it) {
        TPolSkup& g = **it;
        if (!g.changed) continue;
        d.previous_group_key = g.current_key;
        d.next_group_key = g.next_key;
        if (g.footer->visible) PrintSection(*g.footer, out().position, out().pages_ahead);
        d.functions.RequestReset(g.number + 2);
        brk = brk || g.new_page;
        if (g.header->visible) extra += g.header->height;
      }
    }
    if (brk || d.NewBodyNewPage() || !FitsBody(extra)) {
      PrintPageFooter(0);
      ++d.row_number;
      StartNewPage(true);
      UpdateKeys(turns);
      AdvanceGroupCounters();
      const bool alone = RefreshValues(false, false);
      d.functions.RequestReset(1);
      ComputeFunctions();
      RefreshBarcodes(false, false, alone);
      PrintPageHeader(false, 0, false);
    } else {
      ++d.row_number;
      UpdateKeys(turns);
      AdvanceGroupCounters();
      const bool alone = RefreshValues(false, false);
      ComputeFunctions();
      RefreshBarcodes(false, false, alone);
    }
    for (auto& g : d.groups) {
      if (!g->changed) continue;
      g->changed = false;
      if (g->header->visible) PrintSection(*g->header, out().position, out().pages_ahead);
    }
    if (out().layout_page + 1 > d.EndPage) d.stop = true;
  }

  void PrintBody(bool top) {
    if (d.Section(osBody).visible) PrintSection(d.Section(osBody), out().position, out().pages_ahead);
    if (top) {
      out().layout_page += out().pages_ahead;
      out().pages_ahead = 0;
    }
    d.first_record_pending = false;
  }

  void CloseGroups() {
    if (d.columns > 1 && out().column > 1) {
      out().column = 1;
      out().column_offset = 0;
      out().position += d.Section(osBody).height;
    }
    for (auto it = d.groups.rbegin(); it != d.groups.rend(); ++it)
      if ((*it)->footer->visible) PrintSection(*(*it)->footer, out().position, out().pages_ahead);
  }

  void FinishReport(bool top) {
    if (!d.stop) {
      std::string caption;
      if (!d.next_group_key.empty()) caption = d.next_group_key;
      else if (d.groups.size() == 1) caption = d.groups[0]->current_key;
      out().captions.push_back(caption);
    }
    TOddilSestavy& rf = d.Section(osReportFooter);
    TOddilSestavy& pf = d.Section(osPageFooter);
    if (top && d.continuous_page) out().bottom_limit = out().position + rf.PrintedHeight() + pf.PrintedHeight();
    if (rf.visible) {
      if (top && d.ReportFooterToPageFooter()) {
        int dd = out().bottom_limit - rf.height;
        if (!d.NoPageFooterLast() && !d.PageFooterFirstOnly()) dd -= pf.PrintedHeight();
        if (out().position > dd) {
          PrintPageFooter(0);
          StartNewPage();
          if (!d.stop) PrintPageHeader(false, 0, true);
        }
        out().position = dd;
      }
      PrintSection(rf, out().position, out().pages_ahead);
    }
    if (top && pf.visible && !d.NoPageFooterLast() && !d.PageFooterFirstOnly()) {
      out().position = out().bottom_limit - pf.height;
      PrintSection(pf, out().position, out().pages_ahead);
    }
    if (top) {
      const auto fill = [&](const std::vector<TVystPrvek*>& items) {
        for (TVystPrvek* item : items) {
          TSiReportElement* e = item->definition;
          e->value.text = std::to_string(out().PageCount());
          e->value.number = out().PageCount();
          FillItem(*e, *item);
        }
      };
      fill(d.run_->total_pages);
      // Those of the pages kept packed (the preview's) are filled in where
      // the pages name them.
      fill(out().KeptPageCountItems());
      // The pages packed while the count was not known come back one by
      // one, are filled in and go on in their turn.
      std::vector<TVystPrvek*> packed_items;
      for (int page; (page = out().UnpackNextPage(packed_items)) >= 0; packed_items.clear()) {
        fill(packed_items);
        out().HandOverPagesBefore(page + 1);
      }
    }
    d.run_->total_pages.clear();
  }
};

TSestError TSestavaTyp::RunLayout(bool top) {
  auto kept_run = std::move(run_);
  run_ = std::make_shared<RunState>();
  LayoutRun L{*this};
  SetCalcResolver(this);
  first_record_pending = true;
  record_count = 0;
  TSestError result = TSestError::seOK;
  TStepResult step;
  if (TiskJedenZaznam) {
    DoGetData();
    step = TStepResult::srOK;
  } else {
    step = StepData(TStepDir::sdFirst);
  }
  if (top || step == TStepResult::srOK || step == TStepResult::srBof) {
    run_->form = std::make_unique<TFormInfo>();
    new_page_request = false;
    if (top) {
      run_->form->ShowPreparingItem(1);
      L.ResetOutput();
      output->keep_finished_pages_packed = keep_pages_packed && !output->finished_page_sink;
    }
    L.StartRun();
    functions.SetNullAware(AllowNullValues);
    functions.RequestReset(-1);
    const bool alone = L.RefreshValues(true, false);
    L.ComputeFunctions();
    L.RefreshBarcodes(true, false, alone);
    L.PrintReportHeader();
    auto& o = *output;
    if (top && Section(osReportHeader).visible && BreakAfterReportHeader()) {
      if (!stop && !L.Cancelled()) L.PrintPageFooter(0);
      L.StartNewPage();
      L.RefreshValues(true, false);
      if (!stop && !L.Cancelled()) L.PrintPageHeader(false, 0, false);
    } else if (!IsDetail() && Section(osPageHeader).visible && !NoPageHeaderFirst()) {
      L.PrintSection(Section(osPageHeader), o.position, o.pages_ahead);
    }
    if (!L.Cancelled()) L.PrintGroupHeaders();
    for (int k = 0; k < skipped_positions; ++k) {
      if (columns < 2) {
        o.position += Section(osBody).height;
      } else if (o.column < columns) {
        ++o.column;
        o.column_offset += (PrintableWidth() + column_gap) / columns;
      } else {
        o.column = 1;
        o.column_offset = 0;
        o.position += Section(osBody).height;
      }
    }
    long i = 1;
    do {
      if (!first_record_pending) L.NextRecord();
      if (first_record_pending && !L.FitsBody(0)) {
        L.PrintPageFooter(0);
        L.StartNewPage();
        if (!stop && !L.Cancelled()) L.PrintPageHeader(false, 0, false);
      }
      L.PrintBody(top);
      // The pages behind the one being filled are final, but for the page
      // count where the report prints it, which the last page fills in on
      // all of them.
      if (top) o.FinishPagesBefore(o.layout_page, run_->total_pages);
      ++record_count;
      if (TiskJedenZaznam || (MaxRecords > 0 && record_count >= MaxRecords)) break;
      step = StepData(TStepDir::sdNext);
      ++i;
      if (top) run_->form->ShowPreparingItem(i);
    } while (!stop && !L.Cancelled() && step == TStepResult::srOK);
    if (!L.Cancelled()) L.CloseGroups();
    if (top && Section(osReportFooter).visible && BreakBeforeReportFooter()) {
      if (!stop && !L.Cancelled()) L.PrintPageFooter(0);
      L.StartNewPage();
      if (!stop && !L.Cancelled()) L.PrintPageHeader(false, 0, true);
    }
    L.RefreshValues(false, true);
    if (!L.Cancelled()) L.FinishReport(top);
    // A cancelled run leaves its pages as they were laid out, the packed
    // ones too.
    if (top) {
      std::vector<TVystPrvek*> items;
      while (o.UnpackNextPage(items) >= 0) {
      }
      // The pages still open at the end go into the kept ones.
      if (o.keep_finished_pages_packed) o.HandOverPagesBefore(o.PageCount());
      o.keep_finished_pages_packed = false;
    }
    result = L.Cancelled() ? TSestError::sePreruseno : TSestError::seOK;
    run_->form.reset();
  }
  if (top) output->SetPrintRange(StartPage, EndPage, ExportLanguage, PrintCopies);
  output->SetCurrentPage(0);
  run_ = std::move(kept_run);
  return result;
}

}  // namespace pel::reportengine
