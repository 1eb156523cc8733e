#pragma once
// Page layouts whose elements differ only in their anchors, texts and
// columns, written as tables of cells instead of a call per element.

#include <initializer_list>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"

namespace pel::reports::pts {

// A caption from column `left` to `right` in the rows `row` + "Z" to
// `row` + "K".
struct TCaptionCell {
  const char* left;
  const char* row;
  const char* right;
  const char* text;
  printtemplates::TAlignSet align = kLeft;
};
void PlaceCaptions(printtemplates::TptsSestava& t, int area, std::initializer_list<TCaptionCell> cells);

// A column's element between four anchors.
struct TColumnCell {
  const char* left;
  const char* top;
  const char* right;
  const char* bottom;
  const char* column;
  const char* caption;
  printtemplates::TAlignSet align = kLeft;
  int style = 0;
};
void PlaceColumns(printtemplates::TptsSestava& t, int area, std::initializer_list<TColumnCell> cells);
// The same in the head of a group.
void PlaceColumns(printtemplates::TptsSestava& t, printtemplates::TptsOddil_Skupina& group,
                  std::initializer_list<TColumnCell> cells);

}  // namespace pel::reports::pts
