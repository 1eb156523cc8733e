#pragma once
// Small definitions for the layout and writer tests: element lines built
// from a few numbers, and a report fed with rows.

#include <string>
#include <vector>

#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/run/TSestava.h"

namespace pel::reportengine::testing {

// A text-kind element line; flags are the alignment and text flags.
inline std::string TextLine(const std::string& section, int kind, const std::string& ident, int left, int top,
                            int width, int height, const std::string& text = "", int flags = 0,
                            int element_flags = 0, const std::string& font = "Arial", int size = 10,
                            int style = 0) {
  return section + "," + std::to_string(kind) + "," + ident + "," + std::to_string(left) + "," +
         std::to_string(top) + "," + std::to_string(width) + "," + std::to_string(height) + "," + font + "," +
         std::to_string(size) + ",0," + std::to_string(style) + "," + std::to_string(flags) + "," +
         std::to_string(element_flags) + ",238,\"" + text + "\",0,0,0,\"\",0,\"\"";
}

// The page line with no margins: the printable area is width x height.
inline std::string PageLine(int width, int height, int columns = 1, int gap = 0) {
  return "I,2,0," + std::to_string(width) + "," + std::to_string(height) + ",0,0,0,0," + std::to_string(columns) +
         "," + std::to_string(gap);
}

inline std::string SectionLine(int section, int height, int flags = 0) {
  return "I,3," + std::to_string(section) + ",1," + std::to_string(height) + "," + std::to_string(flags);
}

// The texts of the text elements of a page, top to bottom.
struct Placed {
  std::string text;
  int left, top, height;
};
inline std::vector<Placed> PlacedTexts(const TSestVystup& o, int page) {
  std::vector<Placed> v;
  for (const auto& e : o.Page(page).Elements()) {
    std::string t;
    if (e->lines)
      for (int i = e->first_line; i <= e->last_line; ++i) t += e->lines->Line(i).Text();
    v.push_back(Placed{t, e->left, e->top, e->height});
  }
  return v;
}

inline const Placed* Find(const std::vector<Placed>& v, const std::string& text) {
  for (const auto& p : v)
    if (p.text == text) return &p;
  return nullptr;
}

// The rows 1..n with the number as text in field 0 and "Jméno n" in field 1.
inline std::vector<std::vector<std::string>> NumberedRows(int n) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= n; ++i) rows.push_back({std::to_string(i), "Jméno " + std::to_string(i)});
  return rows;
}

}  // namespace pel::reportengine::testing
