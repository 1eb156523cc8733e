#include "reportdesigner/forms/PaperGeometry.h"

#include "reportdesigner/design/DesignerSettings.h"

#include <charconv>
#include <cmath>

namespace pel::reportdesigner::forms {

namespace {
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

// The units and their arithmetic are the designer's own, so that the
// settings dialog and the designer show one length alike.
const std::vector<std::string>& UnitItems() { return design::DisplayUnitNames(); }
int ToDisplay(int unit, int value) { return design::ToDisplay(unit, value); }
int FromDisplay(int unit, int shown) { return design::FromDisplay(unit, shown); }

int WholeNumberOr(const std::string& text, int fallback) {
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  if (b < e && text[b] == '+') ++b;
  int v = 0;
  auto [p, ec] = std::from_chars(text.data() + b, text.data() + e, v);
  return ec == std::errc{} && p == text.data() + e && b < e ? v : fallback;
}

TPaperPreview PaperPreviewGeometry(const TPaperLayout& p, int box_w, int box_h) {
  TPaperPreview out;
  const double W = p.width > 0 ? p.width : 1, H = p.height > 0 ? p.height : 1;
  const double s = H < W ? (box_w - 3) / W : (box_h - 3) / H;
  TBox& g = out.page;
  g.left = RoundEven((box_w - W * s - 3) / 2);
  g.top = RoundEven((box_h - H * s - 3) / 2);
  g.right = RoundEven(W * s + g.left);
  g.bottom = RoundEven(H * s + g.top);
  TBox& r = out.printable;
  r.left = g.left + RoundEven(p.left * s + 1);
  r.top = g.top + RoundEven(p.top * s + 1);
  r.right = g.right - RoundEven(p.right * s + 1);
  r.bottom = g.bottom - RoundEven(p.bottom * s + 1);
  const int columns = p.columns < 1 ? 1 : p.columns;
  const int rows = columns == 1 ? 1 : 4;
  const int row_h = (r.bottom - r.top) / rows;
  const int col_w = (r.right - r.left + RoundEven(p.gap * s + 1)) / columns;
  const int gap_px = RoundEven(p.gap * s - 1);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j)
      out.labels.push_back({r.left + j * col_w, r.top + i * row_h, r.left + (j + 1) * col_w - gap_px,
                            r.top + (i + 1) * row_h});
  return out;
}

int LabelWidth(const TPaperLayout& p) {
  const int columns = p.columns < 1 ? 1 : p.columns;
  return (p.width - p.left - p.right - (columns - 1) * p.gap) / columns;
}

}  // namespace pel::reportdesigner::forms
