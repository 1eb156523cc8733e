// The page as a placeable Windows metafile, written here record by record.

#include <QImage>

#include <algorithm>
#include <cstring>

#include "reportengine/output/PageCanvas.h"

namespace pel::reportengine {

using namespace page_canvas;

namespace {

// Placeable Windows metafile (MS-WMF): 16-bit coordinates, 600 per inch.
class WmfCanvas : public PageCanvas {
 public:
  // Width and height become the metafile's window, so drawing calls pass page units directly. The
  // format holds coordinates as signed 16-bit numbers, which limits a page to 32767 units, about
  // 54 inches.
  WmfCanvas(int width, int height) : width_(width), height_(height) {
    Record(0x020B, {0, 0});                 // SETWINDOWORG (y, x)
    Record(0x020C, {height, width});        // SETWINDOWEXT (y, x)
    Record(0x0102, {1});                    // SETBKMODE TRANSPARENT
    Record(0x012E, {24});                   // SETTEXTALIGN TA_BASELINE
  }
  void SetPen(const Pen& p) override {
    // A shape without an outline still needs a null pen selected, or the previous pen would draw
    // its edge.
    if (p.none) {
      Record(0x02FA, {5, 0, 0, 0, 0});  // PS_NULL
    } else {
      // Styles 0 to 4 are GDI's solid, dashed and dotted pens; another value becomes solid. The
      // colour goes out low word first.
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
  // Params stand in the reverse order of the GDI call's arguments, hence bottom first and left
  // last.
  void Rect(const TRect& r) override { Record(0x041B, {r.bottom, r.right, r.top, r.left}); }
  void Ellipse(const TRect& r) override { Record(0x0418, {r.bottom, r.right, r.top, r.left}); }
  void RoundRect(const TRect& r, int c) override { Record(0x061C, {c, c, r.bottom, r.right, r.top, r.left}); }
  void Polygon(const int* x, const int* y, int n) override {
    // The braces make a one-element list holding the point count, not n zeros. A triangle gives 7
    // params.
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
    // Centring makes x the middle of the text; without the reset below, later Text calls would be
    // centred too.
    Record(0x012E, {kTextAlignBaseline | kTextAlignCentre});
    TextOut(x, y, t, f, colour, adv, &clip);
    Record(0x012E, {kTextAlignBaseline});
  }
  // META_STRETCHDIB: the picture's pixels stretched into the rectangle.
  void Image(const TRect& r, const QImage& img) override {
    if (img.isNull() || r.Width() <= 0 || r.Height() <= 0) return;
    int w = 0, h = 0;
    std::string dib = Dib(img, w, h);
    // Raster operation, colour usage, then source height, width, y, x and target height, width, y,
    // x.
    std::vector<int> p{static_cast<int>(kSrcCopy & 0xFFFF), static_cast<int>(kSrcCopy >> 16), 0, h, w, 0, 0,
                       r.Height(), r.Width(), r.top, r.left};
    if (dib.size() % 2) dib += '\0';
    for (platform::le::Reader in(dib); in.left() > 0;) p.push_back(in.u16());
    Record(0x0F43, p);
  }

  // Call once, after the page is drawn, as it appends the end record to body_. The sizes in the
  // header count that record, so it has to come first.
  std::string Finish() {
    Record(0x0000, {});
    std::string head;
    append_u16(head, 1);
    append_u16(head, 9);
    append_u16(head, 0x0300);
    // Size in 16-bit words, without the placeable header. A page with nothing drawn has 36 bytes
    // of setup records and 6 of end record: (18 + 42) / 2 = 30.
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
    // The checksum is the XOR of the ten words before it, so it is taken once all the other fields
    // are in place.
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
  // One more slot than there are kinds of object, because Use selects the new object before it
  // deletes the old one.
  bool used_[4] = {false, false, false, false};
  int current_[3] = {-1, -1, -1};

  void TextOut(int x, int y, const std::string& t, const TextFont& f, std::uint32_t colour,
               Advances adv, const TRect* clip) {
    // A negative height asks for the character height rather than the cell height.
    std::vector<int> lf{-f.pixel, 0, f.escapement, f.escapement, (f.style & 1) ? 700 : 400};
    lf.push_back(((f.style & 2) ? 1 : 0) | ((f.style & 4) ? 1 : 0) << 8);
    // Two byte fields share each word, low byte first: strikeout (0) and the character set here,
    // italic and underline above.
    lf.push_back(f.charset << 8);
    lf.push_back(f.escapement ? kOutTrueTypeOnly : 0);
    lf.push_back(0);
    // The face name takes 32 bytes, so 31 are kept at most and a zero always ends it.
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
    // One advance per byte of the text, without the padding byte; bytes beyond the end of adv get
    // 0.
    for (std::size_t i = 0; i < t.size(); ++i) p.push_back(i < adv.size() ? adv[i] : 0);
    Record(0x0A32, p);
  }

  // The size counts itself (two words) and the function (one), hence the 3: a record with two
  // params is 5 words long.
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
    // The first pen takes index 0. A second pen, with no other object made, takes 1, is selected,
    // and then 0 is deleted and free for the next object.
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

}  // namespace

std::string page_canvas::DrawPlaceableMetafile(const TSestVystup& o, int page, int w, int h) {
  WmfCanvas c(w, h);
  DrawPage(o, c, page, o.print_background, 6.0);
  return c.Finish();
}

}  // namespace pel::reportengine
