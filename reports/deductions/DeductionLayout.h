#pragma once
// What the page layouts of the deduction lists share: the anchors laid out
// from a table, the three title rows with the page of pages and the ruled
// heading band.

#include <initializer_list>
#include <string>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"

namespace pel::reports::deductions {

using TAnchorList = std::initializer_list<std::pair<const char*, int>>;

void Anchors(printtemplates::TptsSestava& t, int area, printtemplates::TptsOddil_Skupina* group,
             TAnchorList anchors);
// Rows "Nadpis1".."Nadpis3" and the band "Usecka" holding the heading row
// "Nadpis4" of area 1; parameter 0 and 1 left from `left` to `right`, the
// date (parameter 2) right from `date_left`, the title (parameter 3)
// centred, the ruled band over the width.
void PlaceListTitle(printtemplates::TptsSestava& t, const char* left, const char* right, const char* date_left);
// A heading text over the columns in the band's row.
void Heading(printtemplates::TptsSestava& t, const char* l, const char* r, const std::string& text,
             printtemplates::TAlignSet align);
// Whether option-table entry 5 asks for a page per group.
[[nodiscard]] bool PagePerGroup();
// A number as its whole-crown text.
[[nodiscard]] std::string Whole(std::int64_t value);

}  // namespace pel::reports::deductions
