// Where a page's drawing can leave ink, without drawing it.

#include <algorithm>
#include <climits>
#include <vector>

#include "reportengine/output/PageCanvas.h"

namespace pel::reportengine {

using namespace page_canvas;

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

}  // namespace pel::reportengine
