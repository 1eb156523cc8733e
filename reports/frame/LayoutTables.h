#pragma once
// Page layouts whose elements differ only in their anchors, texts and
// columns, written as tables of cells instead of a call per element.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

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

// A block of rows and elements that stands in a group's footer, or in the
// report end when there is no group (the company's block).
class TFooterBlock {
 public:
  TFooterBlock(printtemplates::TptsSestava& t, printtemplates::TptsOddil_Skupina* group) : t_(t), group_(group) {}
  [[nodiscard]] bool Company() const { return group_ == nullptr; }
  void Row(const std::string& name, int at) { t_.AddAnchor(at, name, group_, Company() ? 3 : 6); }
  template <class E>
  void Place(const std::string& left, const std::string& top, const std::string& right, const std::string& bottom,
             std::unique_ptr<E> element) {
    if (group_) t_.PlaceElementInGroup(*group_, true, left, top, right, bottom, std::move(element));
    else t_.PlaceElement(3, left, top, right, bottom, std::move(element));
  }

 private:
  printtemplates::TptsSestava& t_;
  printtemplates::TptsOddil_Skupina* group_;
};

// The block's heading in the rows "SpolUtvarZ" to "SpolUtvarK":
// "Organizace: " to `company_right` for the company, else "ÚTVAR: ", the
// department's number and its name from `name_left` to `name_right`.
void PlaceBlockHeading(TFooterBlock& block, const char* company_right, const char* name_left, const char* name_right);

}  // namespace pel::reports::pts
