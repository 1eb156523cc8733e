#include "reports/frame/LayoutTables.h"

#include <string>

namespace pel::reports::pts {

using namespace printtemplates;

void PlaceCaptions(TptsSestava& t, int area, std::initializer_list<TCaptionCell> cells) {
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

void PlaceBlockHeading(TFooterBlock& block, const char* company_right, const char* name_left, const char* name_right) {
  if (block.Company()) {
    block.Place("TextZ", "SpolUtvarZ", company_right, "SpolUtvarK", Text("Organizace: ", kLeft, kBold));
    return;
  }
  block.Place("TextZ", "SpolUtvarZ", "TextUtvarK", "SpolUtvarK", Text("ÚTVAR: ", kLeft, kBold));
  block.Place("UtvarZ", "SpolUtvarZ", "UtvarK", "SpolUtvarK", Column("Y1b", "Utvar", kLeft, kBold));
  block.Place(name_left, "SpolUtvarZ", name_right, "SpolUtvarK", Column("NUT02", "SKUPINAUTVAR", kLeft, kBold));
}

}  // namespace pel::reports::pts
