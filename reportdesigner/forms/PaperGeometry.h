#pragma once
// The arithmetic of the report settings dialog, kept apart from the
// widgets: the display units of lengths and the paper preview's rectangles.
// Lengths are report units of a hundredth of an inch.

#include <string>
#include <vector>

namespace pel::reportdesigner::forms {

// The five display units ("0,01 inch", "0,1 mm", "0,1 pica", "1 point",
// "10 twips"); any other index is the first.
[[nodiscard]] const std::vector<std::string>& UnitItems();
// Report units in the display unit and back, halves to even (the
// designer's conversions).
[[nodiscard]] int ToDisplay(int unit, int value);
[[nodiscard]] int FromDisplay(int unit, int shown);
// A whole number in the text, else the fallback.
[[nodiscard]] int WholeNumberOr(const std::string& text, int fallback);

struct TBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const TBox&) const = default;
};

struct TPaperPreview {
  TBox page;       // the white page (its shadow lies 3 pixels right and down)
  TBox printable;  // inside the margins
  std::vector<TBox> labels;  // rows x columns
};

struct TPaperLayout {
  int width = 0, height = 0;  // by orientation
  int left = 0, right = 0, top = 0, bottom = 0;
  int columns = 1, gap = 0;
};

// The preview of a paper in a box of box_w x box_h pixels.
[[nodiscard]] TPaperPreview PaperPreviewGeometry(const TPaperLayout& paper, int box_w = 85, int box_h = 85);
// The width of one label (report units): the printable width less the
// gaps, shared by the columns.
[[nodiscard]] int LabelWidth(const TPaperLayout& paper);

}  // namespace pel::reportdesigner::forms
