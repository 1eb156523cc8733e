/*
 * Makes the elements and anchors that report layouts are put together from. The factories pass
 * zero coordinates because an element gets its place from the named anchors given to PlaceElement.
 * The placing functions rely on anchors such as "Nadpis1Z" and "Str1Z" being in the layout, and
 * ChainAnchors adds a run of such anchors in one call.
 */
#include "reports/frame/LayoutParts.h"

#include <cstdio>

#include "reports/frame/ReportFrame.h"

namespace pel::reports::pts {

using namespace printtemplates;

std::unique_ptr<TptsText_GrafText> Text(const std::string& text, TAlignSet align, int style, int size) {
  return TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, "", size, text, align, style);
}

std::unique_ptr<TptsText_Promenna> Column(const std::string& column, const std::string& caption, TAlignSet align,
                                          int style) {
  return TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", 0, column, caption, align, style);
}

std::unique_ptr<TptsText_Parametr> Parameter(int n, TAlignSet align, int size) {
  return TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", size, n, align);
}

std::string NumberedAnchor(const char* stem, int n, char end) {
  char b[48];
  // Number 7 becomes "07" and 120 keeps its three digits; a name longer than 47 characters is cut
  // to fit the buffer.
  std::snprintf(b, sizeof b, "%s%02d%c", stem, n, end);
  return b;
}

std::string TariffHeader() {
  const std::string p004 = CompanyParameterText("P004");
  // The parameter is compared as text, so "01" would get the second header.
  return p004 == "1" || p004 == "2" || p004 == "3" ? "Tarif.třída" : "Skup. prací";
}

void ChainAnchors(TptsSestava& t, int area, std::initializer_list<std::pair<const char*, int>> anchors) {
  const char* previous = nullptr;
  for (const auto& [name, at] : anchors) {
    // Offsets add up: the values 10, 20 and 5 put three anchors at 10, 30 and 35.
    if (previous) t.AddAnchorRelative(name, area, at, previous, nullptr);
    else t.AddAnchor(at, name, nullptr, area);
    previous = name;
  }
}

void ChainAnchors(TptsSestava& t, int area, TptsOddil_Skupina* group, const TAnchorChain& anchors) {
  const std::string* previous = nullptr;
  for (const auto& [name, at] : anchors) {
    if (previous) t.AddAnchorRelative(name, area, at, *previous, group);
    else t.AddAnchor(at, name, group, area);
    // The address stays valid because `name` refers to the element inside `anchors`; a loop over
    // copies would leave it dangling.
    previous = &name;
  }
}

namespace {

// The page's number up to "Str1K", the slash between `slash_left` and
// `slash_right`, the count of pages from "Str2Z".
void PlacePageOfPagesWith(TptsSestava& t, const char* slash_left, const char* slash_right, TAlignSet count) {
  t.PlaceElement(1, "Str1Z", "Nadpis1Z", "Str1K", "Nadpis1K",
                 std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
  t.PlaceElement(1, slash_left, "Nadpis1Z", slash_right, "Nadpis1K", Text("/", kCentre));
  t.PlaceElement(1, "Str2Z", "Nadpis1Z", "Str2K", "Nadpis1K",
                 std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, count));
}

}  // namespace

void PlacePageOfPagesRight(TptsSestava& t) { PlacePageOfPagesWith(t, "Str1Z", "Str2K", kRight); }

// The page number is right-aligned up to the slash and the count left-aligned after it, so "3 /
// 12" stays close together.
void PlacePageOfPages(TptsSestava& t) { PlacePageOfPagesWith(t, "Str1K", "Str2Z", kLeft); }

void PlaceTitleParameters(TptsSestava& t, const char* left, const char* first_right, const char* right, int size) {
  t.PlaceElement(1, left, "Nadpis1Z", first_right, "Nadpis1K", Parameter(0, kLeft, size));
  // Parameters 3 and 1 share one span and are kept apart by their opposite alignment.
  t.PlaceElement(1, left, "Nadpis2Z", right, "Nadpis2K", Parameter(3, kRight, size));
  t.PlaceElement(1, left, "Nadpis2Z", right, "Nadpis2K", Parameter(1, kLeft, size));
  t.PlaceElement(1, left, "Nadpis3Z", right, "Nadpis3K", Parameter(2, kCentre, 14));
}

}  // namespace pel::reports::pts
