#pragma once
// The report "Informační text" of a window's text. The report stands above
// the windows: the program fills TInfoTextReports on its context
// (AppContext::LayerOpeners), and a window of a program without it offers
// no report.

#include <functional>
#include <string>
#include <vector>

namespace ui {

// What a window hands over: the face to print in and the lines.
struct TInfoTextReportText {
  std::string FontName;
  std::vector<std::string> Lines;
};

struct TInfoTextReports {
  // Prints the text to the preview, or hands it to the viewer.
  std::function<void(const TInfoTextReportText& text, bool to_viewer)> info_text;
};

// Whether the program prints windows' texts as reports.
[[nodiscard]] bool HasInfoTextReport();
// Runs the program's report of the text; false when it has none.
bool RunInfoTextReport(const TInfoTextReportText& text, bool to_viewer);

}  // namespace ui
