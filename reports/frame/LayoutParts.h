#pragma once
// Small pieces the page-layout builders of the reports share: text,
// column and parameter elements with the section's font, and the tariff
// column's header.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "printtemplates/PtsSestava.h"

namespace pel::reports::pts {

inline constexpr printtemplates::TAlignSet kLeft = printtemplates::AlignMember(0);
inline constexpr printtemplates::TAlignSet kRight = printtemplates::AlignMember(1);
inline constexpr printtemplates::TAlignSet kCentre = printtemplates::AlignMember(2);
inline constexpr int kBold = 1;

[[nodiscard]] std::unique_ptr<printtemplates::TptsText_GrafText> Text(const std::string& text,
                                                                      printtemplates::TAlignSet align,
                                                                      int style = 0, int size = 0);
[[nodiscard]] std::unique_ptr<printtemplates::TptsText_Promenna> Column(const std::string& column,
                                                                        const std::string& caption,
                                                                        printtemplates::TAlignSet align,
                                                                        int style = 0);
[[nodiscard]] std::unique_ptr<printtemplates::TptsText_Parametr> Parameter(int n, printtemplates::TAlignSet align,
                                                                           int size);
// The name of a numbered anchor: the stem, the number in two digits at
// least and the end letter ("CtsData07Z").
[[nodiscard]] std::string NumberedAnchor(const char* stem, int n, char end);
// "Tarif.třída" when the company parameter "P004" is 1, 2 or 3, else
// "Skup. prací".
[[nodiscard]] std::string TariffHeader();
// Anchors of one area: the first at its position, each next one at an
// offset from the one before.
void ChainAnchors(printtemplates::TptsSestava& t, int area,
                  std::initializer_list<std::pair<const char*, int>> anchors);
// The same within a group (or the whole layout when `group` is null), for
// chains whose rows are built at run time.
using TAnchorChain = std::vector<std::pair<std::string, int>>;
void ChainAnchors(printtemplates::TptsSestava& t, int area, printtemplates::TptsOddil_Skupina* group,
                  const TAnchorChain& anchors);
// "n / m" in the first heading row of area 1: the page's number between
// the anchors "Str1Z" and "Str1K", the slash, the count of pages up to
// "Str2K".
void PlacePageOfPages(printtemplates::TptsSestava& t);
// The same with both numbers to the right of their spans and the slash
// centred over the whole span from "Str1Z" to "Str2K".
void PlacePageOfPagesRight(printtemplates::TptsSestava& t);
// The title of a list in the heading rows "Nadpis1" to "Nadpis3" of area
// 1, all from `left` and at `size`: parameter 0 to the left up to
// `first_right`; up to `right`, parameter 3 to the right and 1 to the left,
// then parameter 2 centred at size 14.
void PlaceTitleParameters(printtemplates::TptsSestava& t, const char* left, const char* first_right,
                          const char* right, int size);

}  // namespace pel::reports::pts
