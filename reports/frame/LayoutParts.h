#pragma once
// Small pieces the page-layout builders of the reports share: text,
// column and parameter elements with the section's font, and the tariff
// column's header.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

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
// "Tarif.třída" when the company parameter "P004" is 1, 2 or 3, else
// "Skup. prací".
[[nodiscard]] std::string TariffHeader();
// Anchors of one area: the first at its position, each next one at an
// offset from the one before.
void ChainAnchors(printtemplates::TptsSestava& t, int area,
                  std::initializer_list<std::pair<const char*, int>> anchors);

}  // namespace pel::reports::pts
