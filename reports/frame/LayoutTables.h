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

// The column anchors of a list whose first column, from "UtvarZ" at `at`
// to "UtvarK" 50 further, holds the group's key when `grouped`: "OsCisZ"
// after it (or at once without a group), then each anchor of `chain` at
// its offset from the one before.
void ChainListColumns(printtemplates::TptsSestava& t, int at, bool grouped,
                      std::initializer_list<std::pair<const char*, int>> chain);

// The heading of a plain list: the rows "Nadpis1" to "Nadpis5" with the
// rule between, the page of pages at the right, the company (parameter 0),
// the date (2, from `date_left`, at the right), parameter 1 and the title
// (3) from "UtvarZ" to `right`, and the rule.
void PlaceListHeading(printtemplates::TptsSestava& t, const char* right, const char* date_left);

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
