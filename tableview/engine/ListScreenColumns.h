#pragma once
// The list screen's column widths and its check before a save, without a
// window: widths come from character counts (the grid never measures every
// cell), and the error list of the cells in error is cut to what a message
// box can show.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::tableview {

// What the width computation knows of the form.
struct TColumnMetrics {
  // Set while the form and its grid exist: the pixel width of a text in the
  // grid's default font.
  std::function<int(std::string_view)> MeasureText;
  // The grid's default font size; 10 without a form.
  int FontSize = 10;
  // Fixed per-character widths (7 narrow, 6 wide at size 10).
  bool FixedMetrics = false;
};

// Pixel width of a column: the measured text + 20 when there is a text and
// a form; an explicit (negative) width as it is; otherwise length
// characters wide, narrower for the number formats 1, 2 and 9 up to nine
// characters, never below width, and with a font above 10 and widen set at
// least as wide as the caption. option (the column's measuring option) is
// the caller's business.
[[nodiscard]] int ColumnPixelWidth(std::string_view text, int width, std::string_view caption, bool widen,
                                   int format_code, int option, int length, const TColumnMetrics& metrics);

// The message of the base check before a save for the messages of the
// cells in error (empty when there are none): the heading and at most 21
// errors, then the request to correct them.
[[nodiscard]] std::string CheckBeforeSaveText(const std::vector<std::string>& cell_errors);

// The base check before a save: accepted when no cell is in error, else the
// message above is shown (kind W).
[[nodiscard]] bool CheckBeforeSave(const std::vector<std::string>& cell_errors);

}  // namespace pel::tableview
