// The page layout of "Skladba mezd a docházky do práce": a block per
// report row under its department and category heading, its 90 lines of
// heading, item and value in three columns.

#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statements/U_S_SKLP.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::sklp {

namespace {

// Anchors come in pairs, Z for the start edge and K for the end edge. They are looked up by these
// strings, so the spelling must agree with the anchor list below.
std::string SKLPPtsCol(int c, const char* end) { return "Sloup" + std::to_string(c) + end; }
std::string SKLPPtsRowZ(int n) { return "Rad" + std::to_string(n) + "Z"; }
std::string SKLPPtsRowK(int n) { return "Rad" + std::to_string(n) + "K"; }

// Anchors are added before the elements that name them, section by section: page heading, block
// lines, then the group heading.
void FillSKLPPts(TptsSestava& t) {
  t.SetPageFormat(0, 826, 1169, 50, 50, 10, 10, 1, 0);
  t.SetFont("Times New Roman", 8, 0, 0);

  t.AddAnchor(10, "LevyOkraj", nullptr, 7);
  // Each entry's base stands earlier in the list, so keep the order when adding one. Only the
  // first entry spells out std::tuple: it fixes the element type, which bare braces cannot do.
  // Measured from LevyOkraj, Sloup3 covers 616 to 706, while Sloup1 and Sloup2 start at 10 and 160
  // and both end at 606.
  for (const auto& [name, offset, base] :
       {std::tuple{"UtvarZ", 75, "LevyOkraj"}, {"UtvarK", 240, "UtvarZ"}, {"TextZ", 10, "UtvarK"},
        {"TextK", 225, "TextZ"}, {"PravyOkraj", 706, "LevyOkraj"}, {"Sloup1Z", 10, "LevyOkraj"},
        {"Sloup2Z", 150, "Sloup1Z"}, {"Sloup3K", 0, "PravyOkraj"}, {"Sloup3Z", -90, "Sloup3K"},
        {"Sloup1K", -10, "Sloup3Z"}, {"Sloup2K", 0, "Sloup1K"}, {"Str2K", 0, "PravyOkraj"},
        {"Str2Z", -20, "PravyOkraj"}, {"Str1K", -25, "PravyOkraj"}, {"Str1Z", -45, "PravyOkraj"}})
    t.AddAnchorRelative(name, 7, offset, base, nullptr);

  ChainAnchors(t, 1, nullptr,
               {{"Nadpis1Z", 1}, {"Nadpis1K", 10}, {"Nadpis2Z", 0}, {"Nadpis2K", 10}, {"Nadpis3Z", 0},
                {"Nadpis3K", 10}});
  t.SetSectionOption(1, nullptr, 4);
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "LevyOkraj", "Nadpis1Z", "PravyOkraj", "Nadpis1K", Parameter(0, kLeft, 0));
  // Parameters 2 and 3 share one box, one at the right edge and one at the left, so together they
  // must fit its width.
  t.PlaceElement(1, "LevyOkraj", "Nadpis2Z", "PravyOkraj", "Nadpis2K", Parameter(2, kRight, 0));
  t.PlaceElement(1, "LevyOkraj", "Nadpis2Z", "PravyOkraj", "Nadpis2K", Parameter(3, kLeft, 0));
  t.PlaceElement(1, "LevyOkraj", "Nadpis3Z", "PravyOkraj", "Nadpis3K",
                 TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", 0, 1, kCentre, kBold));

  // The block's lines.
  TAnchorChain rows;
  for (int n = 1; n <= kSklpRowLines; ++n) {
    rows.emplace_back(SKLPPtsRowZ(n), n == 1 ? 2 : 1);
    rows.emplace_back(SKLPPtsRowK(n), 11);
  }
  ChainAnchors(t, 2, nullptr, rows);
  const TSklpLineColumns& names = FillSklpLineColumnNames();
  // Lines count from 1 and the name lists from 0. Each of the three lists must hold at least
  // kSklpRowLines names.
  for (int n = 1; n <= kSklpRowLines; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    t.PlaceElement(2, SKLPPtsCol(1, "Z"), SKLPPtsRowZ(n), SKLPPtsCol(1, "K"), SKLPPtsRowK(n), Column(names.heading[i], names.heading[i], kLeft));
    t.PlaceElement(2, SKLPPtsCol(2, "Z"), SKLPPtsRowZ(n), SKLPPtsCol(2, "K"), SKLPPtsRowK(n), Column(names.item[i], names.item[i], kLeft));
    t.PlaceElement(2, SKLPPtsCol(3, "Z"), SKLPPtsRowZ(n), SKLPPtsCol(3, "K"), SKLPPtsRowK(n), Column(names.value[i], names.value[i], kRight));
  }

  // Each block under its heading.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_UtvSklMz", "_UtvSklMz", kLeft)));
  group.SetOptions(1);
  ChainAnchors(t, 5, &group, {{"DataZ", 5}, {"DataK", 10}, {"UseckaZ", 5}, {"UseckaK", 1}});
  // The headings share one band and differ only in their horizontal anchors. The box of _Text_Org
  // runs on under that of _Utvar, which starts 75 further right, so a long text would run into it.
  const auto head = [&](const char* l, const char* r, const char* column) {
    t.PlaceElementInGroup(group, false, l, "DataZ", r, "DataK", Column(column, column, kLeft, kBold));
  };
  head("LevyOkraj", "UtvarK", "_Text_Org");
  head("UtvarZ", "UtvarK", "_Utvar");
  head("TextZ", "TextK", "_Kateg");
  t.PlaceElementInGroup(group, false, "LevyOkraj", "UseckaZ", "TextK", "UseckaK",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 3, 2));
}

}  // namespace

void BuildSklpLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Skladba mezd a docházky do práce", FillSKLPPts);
}

}  // namespace pel::reports::sklp
