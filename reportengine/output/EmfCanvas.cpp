// The page as an enhanced metafile, written here record by record, alone
// or in a series that takes the records of what it drew the same before.

#include <QImage>

#include <algorithm>
#include <bit>
#include <cassert>
#include <climits>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>

#include "core/archive/raw_deflate.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "records/layouts/emfrec.h"
#include "reportengine/output/PageCanvas.h"

namespace pel::reportengine {

using namespace page_canvas;

namespace {

std::u16string Utf16(const std::string& cp1250) {
  std::u16string s;
  std::string u = core::ToUtf8(core::CodeTable::Windows1250, cp1250);
  QString q = QString::fromUtf8(u.c_str());
  for (QChar ch : q) s += static_cast<char16_t>(ch.unicode());
  return s;
}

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
      out = DrawPlaceableMetafile(o, page, w, h);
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
}  // namespace pel::reportengine
