// The list of report 67: the page header with the period and the column
// headings, one line per employee, grouped by department.

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "params/company/TParam.h"
#include "printtemplates/PtsSestava.h"
#include "reports/confirmations/U_S_SDav.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {
// Kept outside the builder because BuildBenefitIncomeBasisLayout takes just the stream; it holds
// its value from one layout to the next.
bool g_sdav_layout_year = false;
}  // namespace

// Has to run before the builder, which reads the flag once at its start; without a call the last
// value applies, at first false.
void SetBenefitIncomeBasisLayoutYear(bool year) { g_sdav_layout_year = year; }

void BuildBenefitIncomeBasisLayout(std::ostream& out) {
  namespace pt = printtemplates;
  const bool year = g_sdav_layout_year;
  (void)WriteTemplateGuarded(out, "Potvrzení o příjmech", [year](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 10, 0, 238);
    // Steps from the left give the columns: the name runs from 50 to 210 and the dates from 540 to
    // 680. The anchors of the yearly columns are added in both variants, so when those are not
    // printed the stretch from 420 to 535 stays empty and the dates do not shift.
    pts::ChainAnchors(t, 7, {{"OsCisZ", 0}, {"OsCisK", 45}, {"JmenoZ", 5}, {"JmenoK", 160}, {"CistPrijemZ", 5},
                             {"CistPrijemK", 80}, {"NahrPNZ", 5}, {"NahrPNK", 60}, {"UcenZ", 5}, {"UcenK", 50},
                             {"PojisteniZ", 5}, {"PojisteniK", 60}, {"AutoZ", 5}, {"AutoK", 50}, {"OdZ", 5},
                             {"OdK", 70}, {"DoZ", 0}, {"DoK", 70}});
    // Measured from JmenoZ, so the department field of the group heading follows the name column:
    // 50 to 100.
    t.AddAnchorRelative("UtvarZ", 7, 0, "JmenoZ", nullptr);
    t.AddAnchorRelative("UtvarK", 7, 50, "JmenoZ", nullptr);
    pts::ChainAnchors(t, 7, {{"Str1Z", 640}, {"Str1K", 30}, {"Str2Z", 5}, {"Str2K", 30}});
    // Hlav2 follows Hlav without a gap, which puts the mark directly below its caption.
    pts::ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 0}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                             {"Nadpis3K", 25}, {"Nadpis4Z", 0}, {"Nadpis4K", 25}, {"UseckaZ", 5}, {"UseckaK", 3},
                             {"HlavZ", 3}, {"HlavK", 20}, {"Hlav2Z", 0}, {"Hlav2K", 20}});
    t.SetSectionOption(1, nullptr, 10);
    pts::ChainAnchors(t, 2, {{"DataZ", 2}, {"DataK", 20}});

    t.PlaceElement(1, "Str1Z", "Nadpis1Z", "Str1K", "Nadpis1K",
                   std::make_unique<pt::TptsCisloStrany>(0, 0, 0, 0, "", 0, pts::kRight));
    t.PlaceElement(1, "Str1K", "Nadpis1Z", "Str2Z", "Nadpis1K", pts::Text("/", pts::kCentre));
    t.PlaceElement(1, "OsCisZ", "Nadpis1Z", "PojisteniK", "Nadpis1K", pts::Parameter(0, pts::kLeft, 12));
    t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "PojisteniK", "Nadpis2K", pts::Parameter(1, pts::kLeft, 12));
    t.PlaceElement(1, "AutoZ", "Nadpis2Z", "DoK", "Nadpis2K", pts::Parameter(4, pts::kRight, 0));
    t.PlaceElement(1, "OsCisZ", "Nadpis3Z", "DoK", "Nadpis3K", pts::Parameter(2, pts::kCentre, 14));
    t.PlaceElement(1, "OsCisZ", "Nadpis4Z", "DoK", "Nadpis4K", pts::Parameter(3, pts::kCentre, 14));
    t.PlaceElement(1, "OsCisZ", "UseckaZ", "DoK", "UseckaK", pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop, 3));

    // One entry ties together a column's edges, caption, mark and data column. The pointers refer
    // to string literals, so nothing needs to be freed.
    struct Heading {
      const char *left, *right, *caption, *mark, *column;
    };
    std::vector<Heading> headings = {{"CistPrijemZ", "CistPrijemK", "Čistý příjem", "( a1 )", "Prijem"},
                                     {"NahrPNZ", "NahrPNK", "Náhr.PN", "( ab )", "NahrPN"},
                                     {"UcenZ", "UcenK", "Učeň", "( o3 )", "Ucen"}};
    // The yearly columns must join the list before the loop below, which places captions, marks
    // and data from it.
    if (year) {
      headings.push_back({"PojisteniZ", "PojisteniK", "Úhrn poj.", "( ap )", "Pojisteni"});
      headings.push_back({"AutoZ", "AutoK", "Auto", "( am )", "Auto"});
    }
    t.PlaceElement(1, "OsCisZ", "HlavZ", "OsCisK", "HlavK", pts::Text("OsČís", pts::kLeft));
    t.PlaceElement(1, "JmenoZ", "HlavZ", "JmenoK", "HlavK", pts::Text("Jméno", pts::kLeft));
    t.PlaceElement(1, "OdZ", "HlavZ", "DoK", "HlavK", pts::Text("Od - do", pts::kRight));
    t.PlaceElement(2, "OsCisZ", "DataZ", "OsCisK", "DataK", pts::Column("Y1a", "Y1a", pts::kLeft));
    t.PlaceElement(2, "JmenoZ", "DataZ", "JmenoK", "DataK", pts::Column("JmenoTituly", "JmenoTituly", pts::kLeft));
    for (const Heading& h : headings) {
      t.PlaceElement(1, h.left, "HlavZ", h.right, "HlavK", pts::Text(h.caption, pts::kRight));
      t.PlaceElement(1, h.left, "Hlav2Z", h.right, "Hlav2K", pts::Text(h.mark, pts::kRight));
      t.PlaceElement(2, h.left, "DataZ", h.right, "DataK", pts::Column(h.column, h.column, pts::kRight));
    }
    // A single data column covers OdZ to DoK, 140 wide, matching the heading above it that spans
    // the same two anchors.
    t.PlaceElement(2, "OdZ", "DataZ", "DoK", "DataK", pts::Column("Od", "Od", pts::kRight));

    // By department; a page per department when the company chose so.
    auto& group = t.AddGroup(std::make_unique<pt::TptsOddil_Skupina>(*pts::Column("Y1b", "Y1b", pts::kLeft)));
    // Without company parameters the group keeps its default options.
    if (params::TParam* p = params::CompanyParamsOrNull(); p && p->GetOptionTableFlag(10)) group.SetOptions(1);
    // These anchors belong to the group through the pointer: 5 carries its heading and 6 its
    // footer, matching false and true in PlaceElementInGroup. The heading runs from 3 to 23, with
    // the line at 26.
    t.AddAnchor(3, "SkupZ", &group, 5);
    t.AddAnchorRelative("SkupK", 5, 20, "SkupZ", &group);
    t.AddAnchorRelative("SkupL", 5, 3, "SkupK", &group);
    t.AddAnchor(2, "PataZ", &group, 6);
    t.PlaceElementInGroup(group, false, "OsCisZ", "SkupZ", "JmenoZ", "SkupK", pts::Text("Útvar", pts::kLeft, pts::kBold));
    t.PlaceElementInGroup(group, false, "JmenoZ", "SkupZ", "UtvarK", "SkupK",
                          pt::TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", 0, "Y1b", "Y1b", pts::kRight, pts::kBold));
    // Top and bottom are the same anchor, so the box has no height and its top frame prints as one
    // line across the list.
    t.PlaceElementInGroup(group, false, "OsCisZ", "SkupL", "DoK", "SkupL", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop));
    t.PlaceElementInGroup(group, true, "OsCisZ", "PataZ", "DoK", "PataZ", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop));
  });
}

}  // namespace pel::reports
