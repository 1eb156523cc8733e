#pragma once
// Where the editor's item search says a control lies on its page: the
// page's width and height cut into fifths, the control's offset counted in
// them (rounded), and a word or two for each direction.

#include <string>

namespace pel::editors::master {

// The place of a control at (x, y) on a page of the given size, "vlevo
// nahoře" to "vpravo dole"; empty parts for a control outside the page.
[[nodiscard]] std::string ItemSearchPlaceText(int x, int y, int page_width, int page_height);

}  // namespace pel::editors::master
