// The page layout of "Vypocet podilu": the basis of each employee, the
// department's sum in its footer and the company's at the end.

#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "params/company/TParam.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/wages/U_S_Pod.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// The number is appended without padding, so AA(2) gives "AA2" and AA(60003) gives "AA60003".
std::string AA(int code) { return "AA" + std::to_string(code); }

// Adds the anchors first and then places elements between named anchors, so an anchor has to exist
// before another one is measured from it. Area 7 holds the horizontal positions shared by the
// sections. Areas 1, 2 and 3 hold the vertical positions of the page header, the employee line and
// the closing total, and 5 and 6 those of the department's header and footer.
void FillSPodPts(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  // Each number is the distance from the previous anchor: OsCisZ 100, OsCisK 150, Utvar 160,
  // UtvarNaz 210. The name column is measured from OsCisK instead, so it runs from 170 to 440 and
  // overlaps the two department anchors, which serve the group lines.
  ChainAnchors(t, 7, {{"OsCisZ", 100}, {"OsCisK", 50}, {"Utvar", 10}, {"UtvarNaz", 50}});
  t.AddAnchorRelative("JmenoZ", 7, 20, "OsCisK", nullptr);
  t.AddAnchorRelative("JmenoK", 7, 270, "JmenoZ", nullptr);
  t.AddAnchorRelative("ZakladnaZ", 7, 20, "JmenoK", nullptr);
  t.AddAnchorRelative("ZakladnaK", 7, 90, "ZakladnaZ", nullptr);
  // Measured from ZakladnaZ, whose column is 90 wide, so Str2K falls exactly on the right edge
  // ZakladnaK. Widening that column means moving these four as well.
  for (const auto& [name, at] : {std::pair{"Str1Z", 45}, {"Str1K", 65}, {"Str2Z", 70}, {"Str2K", 90}})
    t.AddAnchorRelative(name, 7, at, "ZakladnaZ", nullptr);

  // Adds up to UseckaZ 100, Nadpis4Z 105, Nadpis4K 125 and UseckaK 130, which leaves 5 above and
  // below the column captions inside the ruled box.
  ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                      {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 5}, {"Nadpis4K", 20}, {"UseckaK", 5}});
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "OsCisZ", "Nadpis1Z", "ZakladnaK", "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "ZakladnaK", "Nadpis2K", Parameter(1, kLeft, 12));
  // Shares its box with parameter 1. The two stay apart by alignment alone, one left and one
  // right, so long texts could meet in the middle.
  t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "ZakladnaK", "Nadpis2K", Parameter(3, kRight, 12));
  t.PlaceElement(1, "OsCisZ", "Nadpis3Z", "ZakladnaK", "Nadpis3K", Parameter(2, kCentre, 14));
  t.PlaceElement(1, "OsCisZ", "UseckaZ", "ZakladnaK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  t.PlaceElement(1, "OsCisZ", "Nadpis4Z", "OsCisK", "Nadpis4K", Text("OsČís", kRight));
  t.PlaceElement(1, "JmenoZ", "Nadpis4Z", "JmenoK", "Nadpis4K", Text("Jméno", kLeft));
  t.PlaceElement(1, "ZakladnaZ", "Nadpis4Z", "ZakladnaK", "Nadpis4K", Text("Základna", kRight));
  t.SetSectionOption(1, nullptr, 10);

  ChainAnchors(t, 2, {{"DataZ", 3}, {"DataK", 20}});
  t.PlaceElement(2, "OsCisZ", "DataZ", "OsCisK", "DataK", Column(AA(2), "OSCIS", kRight));
  t.PlaceElement(2, "JmenoZ", "DataZ", "JmenoK", "DataK", Column(AA(2992), "_JMENO", kLeft));
  t.PlaceElement(2, "ZakladnaZ", "DataZ", "ZakladnaK", "DataK", Column(AA(60003), "ZaklPod", kRight));

  // The group passes into the template's ownership here, and the returned reference is what the
  // calls below use to address its header and footer.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column(AA(1), "UTVAR", kLeft)));
  // "PL113": a page per department.
  params::TParam* p = params::CompanyParamsOrNull();
  // Without company parameters the option falls back to 0 and departments follow one another on
  // the page.
  group.SetOptions(p && p->GetOptionTableFlag(13) ? 1 : 0);
  t.AddAnchor(5, "DataZ", &group, 5);
  t.AddAnchorRelative("DataK", 5, 20, "DataZ", &group);
  t.PlaceElementInGroup(group, false, "OsCisZ", "DataZ", "OsCisK", "DataK", Text("Útvar : ", kLeft));
  t.PlaceElementInGroup(group, false, "Utvar", "DataZ", "UtvarNaz", "DataK", Column(AA(1), "Utvarx", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "UtvarNaz", "DataZ", "ZakladnaK", "DataK",
                        Column(AA(60004), "SKUPINAUTVAR", kLeft, kBold));
  // The department footer (6) and the closing total (3) get the same spacing, but area 3 belongs
  // to no group, hence the null. The order inside matters, because UseckaK and TextZ hang on
  // UseckaZ and TextK on TextZ. The result is a box from 5 to 30 with the text from 8 to 28.
  for (int area : {6, 3}) {
    TptsOddil_Skupina* in = area == 6 ? &group : nullptr;
    t.AddAnchor(5, "UseckaZ", in, area);
    t.AddAnchorRelative("UseckaK", area, 25, "UseckaZ", in);
    t.AddAnchorRelative("TextZ", area, 3, "UseckaZ", in);
    t.AddAnchorRelative("TextK", area, 20, "TextZ", in);
  }
  t.PlaceElementInGroup(group, true, "OsCisZ", "UseckaZ", "ZakladnaK", "UseckaK",
                        TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 10));
  t.PlaceElementInGroup(group, true, "OsCisZ", "TextZ", "JmenoK", "TextK", Text("Celkem za útvar", kLeft, kBold));
  // Lies inside the label's box, and both are left-aligned. The label starts at 100 and this at
  // 210, so a label wider than 110 would run into the department's name.
  t.PlaceElementInGroup(group, true, "UtvarNaz", "TextZ", "JmenoK", "TextK",
                        Column("SkupinaUtvar", "SKUPINAUTVAR", kLeft, kBold));
  t.PlaceElementInGroup(group, true, "ZakladnaZ", "TextZ", "ZakladnaK", "TextK",
                        Column(AA(60001), "SumaZakl", kRight, kBold));

  t.PlaceElement(3, "OsCisZ", "UseckaZ", "ZakladnaK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 3));
  t.PlaceElement(3, "OsCisZ", "TextZ", "JmenoK", "TextK", Text("Celkem organizace", kLeft, kBold));
  // The company's sum is a column of its own, AA60002, beside the department's AA60001. The layout
  // just places them and adds nothing up.
  t.PlaceElement(3, "ZakladnaZ", "TextZ", "ZakladnaK", "TextK", Column(AA(60002), "CelkZakl", kRight, kBold));
}

}  // namespace

// The result of the guarded write is dropped and the function returns nothing, so a caller is not
// told here whether the template was written.
void BuildSharesBasisLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Vypocet podilu", FillSPodPts); }

}  // namespace pel::reports
