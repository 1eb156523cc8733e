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

}  // namespace pel::reports::pts
