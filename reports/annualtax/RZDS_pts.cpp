// The page layout of the overpayment list: a line per employee, the
// department's sums in its footer (sort modes 2 and 3) and the company's at
// the end.

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/annualtax/U_S_RZDS.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Builds a six-column table as a print template. The Sloupec anchors fix the columns once for the
// whole page, while each section chains its own vertical anchors: 1 for the headings, 2 for the
// employee line, 3 for the closing totals and 6 for the department footer. Names such as DataZ and
// UseckaZ recur between sections, so an element has to be placed in the section whose anchors it
// means. The mode travels from the public function through a lambda and affects only the
// department group.
std::string RZDSPtsAa(int code) { return "AA" + std::to_string(code); }

void FillRZDSPts(TptsSestava& t, int mode) {
  t.SetFont("Times New Roman", 10, 0, 0);
  for (const auto& [name, at] :
       {std::pair{"Sloupec1Z", 40}, {"Sloupec1K", 100}, {"Sloupec2Z", 110}, {"Sloupec2K", 170}, {"Sloupec3Z", 180},
        {"Sloupec3K", 380}, {"Sloupec4Z", 390}, {"Sloupec4K", 490}, {"Sloupec5Z", 500}, {"Sloupec5K", 600},
        {"Sloupec6Z", 610}, {"Sloupec6K", 710}, {"Str1Z", 665}, {"Str1K", 685}, {"Str2Z", 690}, {"Str2K", 710}})
    t.AddAnchor(at, name, nullptr, 7);
  // Each number is a step from the anchor before it, so Nadpis1Z to Nadpis2K fall at 10, 30, 33
  // and 53. UseckaK comes last so that the frame begun at UseckaZ encloses both heading rows.
  ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 3}, {"Nadpis2K", 20}, {"UseckaZ", 10},
                      {"Nadpis3Z", 5}, {"Nadpis3K", 20}, {"Nadpis4Z", 5}, {"Nadpis4K", 20}, {"UseckaK", 5}});
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "Sloupec1Z", "Nadpis1Z", "Sloupec6K", "Nadpis1K", Parameter(1, kLeft, 0));
  t.PlaceElement(1, "Sloupec1Z", "Nadpis2Z", "Sloupec6K", "Nadpis2K", Parameter(0, kRight, 0));
  // Shares its band with parameter 0; only the alignment, centre against right, keeps the two
  // apart.
  auto& title = t.PlaceElement(1, "Sloupec1Z", "Nadpis2Z", "Sloupec6K", "Nadpis2K", Parameter(2, kCentre, 13));
  title.SetStyle(kBold);
  t.PlaceElement(1, "Sloupec1Z", "UseckaZ", "Sloupec6K", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  const auto head = [&t](const char* l, const char* row, const char* r, const char* text, TAlignSet align) {
    t.PlaceElement(1, l, std::string(row) + "Z", r, std::string(row) + "K", Text(text, align, 0, 10));
  };
  head("Sloupec1Z", "Nadpis3", "Sloupec1K", "Útvar", kLeft);
  head("Sloupec2Z", "Nadpis3", "Sloupec2K", "Os.číslo", kLeft);
  head("Sloupec3Z", "Nadpis3", "Sloupec3K", "Příjmení a jméno", kLeft);
  // Spans columns 4 and 5, whose own captions follow on the Nadpis4 row. Column 6 splits one
  // caption over both rows.
  head("Sloupec4Z", "Nadpis3", "Sloupec5K", "Rozdíly na", kCentre);
  head("Sloupec6Z", "Nadpis3", "Sloupec6K", "Přeplatek", kRight);
  head("Sloupec4Z", "Nadpis4", "Sloupec4K", "dani", kRight);
  head("Sloupec5Z", "Nadpis4", "Sloupec5K", "bonusu", kRight);
  head("Sloupec6Z", "Nadpis4", "Sloupec6K", "celkem", kRight);

  ChainAnchors(t, 2, {{"DataZ", 10}, {"DataK", 20}});
  for (const auto& [col, code, name, align] :
       {std::tuple{1, 5301, "Utvar", kLeft}, {2, 5303, "OsCis", kLeft}, {3, 5355, "Jmeno", kLeft},
        {4, 5327, "VyuctovaniDane", kRight}, {5, 5332, "VyuctovaniBonusu", kRight}, {6, 65001, "Preplatek", kRight}}) {
    // Column 4 gives Sloupec4Z and Sloupec4K, so AA5327 is printed between 390 and 490.
    const std::string c = "Sloupec" + std::to_string(col);
    t.PlaceElement(2, c + "Z", "DataZ", c + "K", "DataK", Column(RZDSPtsAa(code), name, align));
  }

  if (mode == 2 || mode == 3) {
    // Groups by AA5301, the code that also fills the first column of the employee line, under a
    // different name.
    auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column(RZDSPtsAa(5301), "_Utvar", kLeft)));
    // Modes 2 and 3 print the same footer and differ only in this option.
    group.SetOptions(mode == 3 ? 1 : 0);
    ChainAnchors(t, 6, &group, {{"UseckaZ", 5}, {"DataZ", 5}, {"DataK", 15}, {"UseckaK", 1}});
    t.PlaceElementInGroup(group, true, "Sloupec1Z", "UseckaZ", "Sloupec6K", "UseckaK",
                          TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
    t.PlaceElementInGroup(group, true, "Sloupec1Z", "DataZ", "Sloupec3K", "DataK", Text("Útvar celkem", kLeft, kBold));
    // Nothing is added up here: the sums arrive as columns with codes of their own, separate from
    // the company's 65005 to 65007.
    for (const auto& [col, code, name] : {std::tuple{4, 65002, "VyuctovaniDaneUtvar"},
                                          {5, 65003, "VyuctovaniBonusuUtvar"}, {6, 65004, "PreplatekUtvar"}}) {
      const std::string c = "Sloupec" + std::to_string(col);
      t.PlaceElementInGroup(group, true, c + "Z", "DataZ", c + "K", "DataK", Column(RZDSPtsAa(code), name, kRight, kBold));
    }
  }

  // Added in every mode, so the company totals do not depend on the department group.
  ChainAnchors(t, 3, {{"UseckaZ", 5}, {"DataZ", 1}, {"DataK", 15}, {"UseckaK", 5}});
  t.PlaceElement(3, "Sloupec1Z", "UseckaZ", "Sloupec6K", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 2, 3));
  t.PlaceElement(3, "Sloupec1Z", "DataZ", "Sloupec3K", "DataK", Text("Celkem organizace", kLeft, kBold));
  for (const auto& [col, code, name] :
       {std::tuple{4, 65005, "VyuctovaniDaneCelk"}, {5, 65006, "VyuctovaniBonusuCelk"}, {6, 65007, "PreplatekCelk"}}) {
    const std::string c = "Sloupec" + std::to_string(col);
    t.PlaceElement(3, c + "Z", "DataZ", c + "K", "DataK", Column(RZDSPtsAa(code), name, kRight, kBold));
  }
}

}  // namespace

// The lambda carries the mode, because the filling function is called with the template alone.
void BuildTaxOverpaymentListLayout(std::ostream& out, int mode) {
  (void)WriteTemplateGuarded(out, "Roční zúčtování daně", [mode](TptsSestava& t) { FillRZDSPts(t, mode); });
}

}  // namespace pel::reports
