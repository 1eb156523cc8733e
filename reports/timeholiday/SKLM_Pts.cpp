// The page layout of "Skladba mezd a docházky do práce": a page per block,
// its 142 values in six caption-value column pairs, section by section.

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/timeholiday/U_S_SKLM.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Rows per section. Sections count from 1, so entry 0 is a filler. The counts must cover what the
// placement loop at the end of FillSKLMPts produces: a row beyond them would refer to an anchor
// that was never added.
constexpr int kSKLMPtsRows[] = {0, 3, 3, 4, 3, 6, 7, 2, 2, 3, 2, 3, 3};

// Row 4 of section 5 gives "Odd5Rad4Z" for its top edge and "Odd5Rad4K" for its bottom.
std::string SKLMPtsRow(int s, int r, const char* end) {
  return "Odd" + std::to_string(s) + "Rad" + std::to_string(r) + end;
}
std::string Naz(int p, const char* end) { return "Naz" + std::to_string(p) + end; }
std::string Hodn(int p, const char* end) { return "Hodn" + std::to_string(p) + end; }

// In these sections the last item is a heading: a caption without a value, printed above the
// regular items.
bool HasHeading(int s) { return s >= 7 && s <= 9; }

void FillSKLMPts(TptsSestava& t) {
  t.SetFont("Times New Roman", 8, 0, 0);

  t.AddAnchor(0, "LevyOkraj", nullptr, 7);
  // The four pairs made with this serve the page header and the group's head. The six Naz and Hodn
  // pairs start again from LevyOkraj, so the two sets overlap and can be changed separately.
  const auto pair = [&](const char* z, const char* k, const std::string& base, int a, int b) {
    t.AddAnchorRelative(z, 7, a, base, nullptr);
    t.AddAnchorRelative(k, 7, b, z, nullptr);
  };
  pair("TextUtvarZ", "TextUtvarK", "LevyOkraj", 10, 55);
  pair("UtvarZ", "UtvarK", "TextUtvarK", 10, 240);
  pair("TextZ", "TextK", "UtvarK", 10, 225);
  pair("HodnotaZ", "HodnotaK", "TextK", 5, 90);
  t.AddAnchorRelative("PravyOkraj", 7, 10, "HodnotaK", nullptr);
  // The first pair takes 2 + 55 + 1 + 65 = 123 and each later one 5 + 50 + 1 + 65 = 121, hanging
  // from the value column before it.
  for (int p = 1; p <= 6; ++p) {
    const std::string nz = Naz(p, "Z"), nk = Naz(p, "K"), hz = Hodn(p, "Z"), hk = Hodn(p, "K");
    t.AddAnchorRelative(nz, 7, p == 1 ? 2 : 5, p == 1 ? "LevyOkraj" : Hodn(p - 1, "K"), nullptr);
    t.AddAnchorRelative(nk, 7, p == 1 ? 55 : 50, nz, nullptr);
    t.AddAnchorRelative(hz, 7, 1, nk, nullptr);
    t.AddAnchorRelative(hk, 7, 65, hz, nullptr);
  }
  // All four are measured from Hodn6Z, not from one another, so the page numbers lie within the
  // sixth value column with 5 left between them.
  for (const auto& [name, at] : {std::pair{"Str1Z", 5}, {"Str1K", 25}, {"Str2Z", 30}, {"Str2K", 50}})
    t.AddAnchorRelative(name, 7, at, "Hodn6Z", nullptr);

  // Page header.
  ChainAnchors(t, 1, {{"Nadpis1Z", 2}, {"Nadpis1K", 15}, {"Nadpis2Z", 2}, {"Nadpis2K", 15}, {"Nadpis3Z", 2},
                      {"Nadpis3K", 15}, {"Nadpis4Z", 2}, {"Nadpis4K", 15}});
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "LevyOkraj", "Nadpis1Z", "PravyOkraj", "Nadpis1K", Parameter(0, kLeft, 12));
  // Both parameters fill the same cell, one from the right and one from the left.
  t.PlaceElement(1, "LevyOkraj", "Nadpis2Z", "Hodn6K", "Nadpis2K", Parameter(2, kRight, 12));
  t.PlaceElement(1, "LevyOkraj", "Nadpis2Z", "Hodn6K", "Nadpis2K", Parameter(3, kLeft, 12));
  auto& title = t.PlaceElement(1, "LevyOkraj", "Nadpis4Z", "Hodn6K", "Nadpis4K", Parameter(1, kCentre, 12));
  title.SetStyle(kBold);
  t.SetSectionOption(1, nullptr, 10);

  // The block: a page each.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_UtvSklMz", "UtvSklMz", kLeft)));
  group.SetOptions(1);
  ChainAnchors(t, 5, &group, {{"DataZ", 5}, {"DataK", 15}, {"UseckaZ", 5}, {"UseckaK", 5}});
  t.PlaceElementInGroup(group, false, "LevyOkraj", "DataZ", "UtvarK", "DataK",
                        Column("_Text_Org", "_Text_Org", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "UtvarK", "DataK", Column("_Utvar", "_Utvar", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "TextZ", "DataZ", "TextK", "DataK", Column("_Kateg", "_Kateg", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "LevyOkraj", "UseckaZ", "TextK", "UseckaK",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 2, 3));

  // The sections, row by row.
  TAnchorChain rows;
  for (int s = 1; s <= kSklmSections; ++s)
    for (int r = 1; r <= kSKLMPtsRows[s]; ++r) {
      // The first row of the page has a gap of 2, the first row of a later section 10, and section
      // 5 has an additional break before its fourth row.
      const int gap = s == 1 && r == 1 ? 2 : r == 1 || (s == 5 && r == 4) ? 10 : 2;
      rows.emplace_back(SKLMPtsRow(s, r, "Z"), gap);
      rows.emplace_back(SKLMPtsRow(s, r, "K"), 14);
    }
  ChainAnchors(t, 2, nullptr, rows);
  const auto caption = [&](int s, int i, int r, const std::string& left, const std::string& right) {
    t.PlaceElement(2, left, SKLMPtsRow(s, r, "Z"), right, SKLMPtsRow(s, r, "K"), Column(SklmCaptionKey(s, i), "_Text", kLeft));
  };
  const auto value = [&](int s, int i, int r, const std::string& left, const std::string& right) {
    t.PlaceElement(2, left, SKLMPtsRow(s, r, "Z"), right, SKLMPtsRow(s, r, "K"), Column(SklmValueKey(s, i), "_Hodnota", kRight));
  };
  // `r` and `p` are the row and column pair of the next item. A heading takes row 1, so the
  // regular items then start in row 2.
  for (int s = 1; s <= kSklmSections; ++s) {
    int r = 1, p = 1;
    if (HasHeading(s)) {
      caption(s, SklmItemCount(s), 1, Naz(1, "Z"), Naz(3, "K"));
      r = 2;
    }
    for (int i = 1; i <= SklmRegularCount(s); ++i) {
      caption(s, i, r, Naz(p, "Z"), Naz(p, "K"));
      value(s, i, r, Hodn(p, "Z"), Hodn(p, "K"));
      // Eight regular items fill row 1 with six and leave two in row 2, with p at 3.
      if (++p > 6) {
        p = 1;
        ++r;
      }
    }
    // Closes a partly filled row. After exactly six items the row has already advanced, and a
    // second step would leave a blank one.
    if (p != 1) ++r;
    if (HasHeading(s)) continue;
    // The items after the regular ones take a row each, with a caption running across to the third
    // caption column and the value beside it. Heading sections skip this because their last item
    // is already placed.
    for (int i = SklmRegularCount(s) + 1; i <= SklmItemCount(s); ++i, ++r) {
      caption(s, i, r, Naz(1, "Z"), Naz(3, "K"));
      value(s, i, r, Hodn(3, "Z"), Hodn(3, "K"));
    }
  }
}

}  // namespace

void BuildSklmLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Skladba mezd a docházky do práce", FillSKLMPts); }

}  // namespace pel::reports
