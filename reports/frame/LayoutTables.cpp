/*
 * Places table captions, columns and headings from short cell lists, one element per cell. For a
 * list, ChainListColumns sets the column anchors from "UtvarZ" onwards, while PlaceListHeading
 * adds the heading rows and spans them from "UtvarZ" to the caller's right anchor. The heading
 * also places the page count, so the layout needs the "Str1" and "Str2" anchors too.
 */
#include "reports/frame/LayoutTables.h"

#include <string>

namespace pel::reports::pts {

using namespace printtemplates;

void PlaceCaptions(TptsSestava& t, int area, std::initializer_list<TCaptionCell> cells) {
  // A cell names only the stem of its row: "Nadpis5" spans "Nadpis5Z" to "Nadpis5K".
  for (const TCaptionCell& c : cells)
    t.PlaceElement(area, c.left, std::string(c.row) + "Z", c.right, std::string(c.row) + "K", Text(c.text, c.align));
}

void PlaceColumns(TptsSestava& t, int area, std::initializer_list<TColumnCell> cells) {
  for (const TColumnCell& c : cells)
    t.PlaceElement(area, c.left, c.top, c.right, c.bottom, Column(c.column, c.caption, c.align, c.style));
}

void PlaceColumns(TptsSestava& t, TptsOddil_Skupina& group, std::initializer_list<TColumnCell> cells) {
  for (const TColumnCell& c : cells)
    t.PlaceElementInGroup(group, false, c.left, c.top, c.right, c.bottom, Column(c.column, c.caption, c.align, c.style));
}

void ChainListColumns(TptsSestava& t, int at, bool grouped, std::initializer_list<std::pair<const char*, int>> chain) {
  t.AddAnchor(at, "UtvarZ", nullptr, 7);
  // With `at` 20, a grouped list gets "UtvarK" at 70 and "OsCisZ" at 80; otherwise "OsCisZ" stands
  // at 21. The caller's chain goes on from there.
  if (grouped) {
    t.AddAnchorRelative("UtvarK", 7, 50, "UtvarZ", nullptr);
    t.AddAnchorRelative("OsCisZ", 7, 10, "UtvarK", nullptr);
  } else {
    t.AddAnchorRelative("OsCisZ", 7, 1, "UtvarZ", nullptr);
  }
  const char* previous = "OsCisZ";
  for (const auto& [name, offset] : chain) {
    t.AddAnchorRelative(name, 7, offset, previous, nullptr);
    previous = name;
  }
}

void PlaceListHeading(TptsSestava& t, const char* right, const char* date_left) {
  // The offsets add up to "UseckaZ" at 98, "Nadpis5Z" at 101, "Nadpis5K" at 121 and "UseckaK" at
  // 124, so the pen element placed last surrounds row 5 with 3 units above and below.
  ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                      {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis5Z", 3}, {"Nadpis5K", 20}, {"UseckaK", 3}});
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "UtvarZ", "Nadpis1Z", right, "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, date_left, "Nadpis2Z", right, "Nadpis2K", Parameter(2, kRight, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis2Z", right, "Nadpis2K", Parameter(1, kLeft, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis3Z", right, "Nadpis3K", Parameter(3, kCentre, 14));
  t.PlaceElement(1, "UtvarZ", "UseckaZ", right, "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
}

void PlaceBlockHeading(TFooterBlock& block, const char* company_right, const char* name_left, const char* name_right) {
  // A company block gets its label alone; `name_left` and `name_right` matter only for the other
  // blocks.
  if (block.Company()) {
    block.Place("TextZ", "SpolUtvarZ", company_right, "SpolUtvarK", Text("Organizace: ", kLeft, kBold));
    return;
  }
  block.Place("TextZ", "SpolUtvarZ", "TextUtvarK", "SpolUtvarK", Text("ÚTVAR: ", kLeft, kBold));
  block.Place("UtvarZ", "SpolUtvarZ", "UtvarK", "SpolUtvarK", Column("Y1b", "Utvar", kLeft, kBold));
  block.Place(name_left, "SpolUtvarZ", name_right, "SpolUtvarK", Column("NUT02", "SKUPINAUTVAR", kLeft, kBold));
}

}  // namespace pel::reports::pts
