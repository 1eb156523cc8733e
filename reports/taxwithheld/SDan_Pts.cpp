// The page layout of the disabled-employee tax credit: one line per
// employee with his hours of both groups, and at the end the year's hours,
// the converted headcounts, the two credits and their total.

#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/taxwithheld/U_S_Dan.h"

namespace pel::reports {

namespace {

namespace pt = printtemplates;

// Elements made without alignment stand to the right.
constexpr pt::TAlignSet kDefault = pts::kRight;

// Section 1 is the page head, section 2 the employee line and section 3 the closing sums.
// Horizontal anchors are chained first because the elements of all three sections hang on them; an
// anchor has to exist before PlaceElement names it.
void FillSDanPts(pt::TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  // The numbers are gaps from the previous anchor, not positions: OsCisZ stands at 80, OsCisK at
  // 80 + 50 = 130, JmenoZ at 150, and the last one, HodZPSK2, at 640. Widening one column
  // therefore shifts all that follow it.
  pts::ChainAnchors(t, 7, {{"OsCisZ", 80}, {"OsCisK", 50}, {"JmenoZ", 20}, {"JmenoK", 150}, {"HodZPSZ", 20},
                           {"HodZPSK", 120}, {"HodZPSZ2", 80}, {"HodZPSK2", 120}});
  // These four are measured from HodZPSZ2 and not from one another, so Str2K at 120 falls exactly
  // on HodZPSK2, the right edge. The first entry spells out std::pair to give the list its element
  // type; the bare braces after it can't be deduced alone.
  for (const auto& [name, at] : {std::pair{"Str1Z", 75}, {"Str1K", 95}, {"Str2Z", 100}, {"Str2K", 120}})
    t.AddAnchorRelative(name, 7, at, "HodZPSZ2", nullptr);

  pts::ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 15},
                           {"Nadpis3K", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 20}, {"UseckaZ", 20}, {"UseckaK", 1},
                           {"Nadpis5Z", 5}, {"Nadpis5K", 20}, {"Nadpis6Z", 15}, {"Nadpis6K", 20},
                           {"Usecka2Z", 3}, {"Usecka2K", 1}});
  t.SetSectionOption(1, nullptr, 10);
  const char* left = "OsCisZ";
  const char* right = "HodZPSK2";
  // The number given to Parameter is the index that PrepareDisabledEmployeeTaxCreditJob fills: 0
  // and 1 come from the company parameters, 2 is the title, 5 today's date, 6 and 4 the fund's
  // label and value. Renumbering there has to be repeated here.
  t.PlaceElement(1, left, "Nadpis1Z", right, "Nadpis1K", pts::Parameter(0, pts::kLeft, 12));
  pts::PlacePageOfPagesRight(t);
  t.PlaceElement(1, left, "Nadpis2Z", right, "Nadpis2K", pts::Parameter(1, pts::kLeft, 12));
  t.PlaceElement(1, left, "Nadpis2Z", right, "Nadpis2K", pts::Parameter(5, pts::kRight, 12));
  t.PlaceElement(1, left, "Nadpis3Z", right, "Nadpis3K", pts::Parameter(2, pts::kCentre, 14));
  t.PlaceElement(1, left, "Nadpis4Z", right, "Nadpis4K", pts::Parameter(3, pts::kCentre, 14));
  t.PlaceElement(1, left, "UseckaZ", right, "UseckaK", pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop, 3));
  t.PlaceElement(1, left, "Nadpis5Z", "HodZPSZ2", "Nadpis5K", pts::Parameter(6, pts::kLeft, 12));
  t.PlaceElement(1, "HodZPSZ2", "Nadpis5Z", right, "Nadpis5K", pts::Parameter(4, pts::kRight, 12));
  t.PlaceElement(1, "OsCisZ", "Nadpis6Z", "OsCisK", "Nadpis6K", pts::Text("OsČís", kDefault));
  t.PlaceElement(1, "JmenoZ", "Nadpis6Z", "JmenoK", "Nadpis6K", pts::Text("Jméno", pts::kLeft));
  t.PlaceElement(1, "HodZPSZ", "Nadpis6Z", "HodZPSK", "Nadpis6K", pts::Text("HodZPS a)", kDefault));
  t.PlaceElement(1, "HodZPSZ2", "Nadpis6Z", "HodZPSK2", "Nadpis6K", pts::Text("HodZPS b)", kDefault));
  t.PlaceElement(1, left, "Usecka2Z", right, "Usecka2K", pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop, 3));

  pts::ChainAnchors(t, 2, {{"DataZ", 3}, {"DataK", 20}});
  // The first name has to equal a column added in PrepareDisabledEmployeeTaxCreditJob; the second
  // one is free to differ, as OSCIS does from Y1a.
  t.PlaceElement(2, "OsCisZ", "DataZ", "OsCisK", "DataK", pts::Column("Y1a", "OSCIS", kDefault));
  t.PlaceElement(2, "JmenoZ", "DataZ", "JmenoK", "DataK", pts::Column("JmenoTituly", "_JMENO", pts::kLeft));
  t.PlaceElement(2, "HodZPSZ", "DataZ", "HodZPSK", "DataK", pts::Column("_ZPS_Hod", "HODZPS", kDefault));
  t.PlaceElement(2, "HodZPSZ2", "DataZ", "HodZPSK2", "DataK", pts::Column("_ZPS_Hod2", "HOD2ZPS", kDefault));

  pts::ChainAnchors(t, 3, {{"UseckaZ", 5}, {"UseckaK", 1}, {"Radek1Z", 5}, {"Radek1K", 20}, {"Radek2Z", 5},
                           {"Radek2K", 20}, {"Radek3Z", 5}, {"Radek3K", 20}, {"Radek4Z", 5}, {"Radek4K", 20},
                           {"Radek5Z", 5}, {"Radek5K", 20}});
  t.PlaceElement(3, left, "UseckaZ", right, "UseckaK", pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop, 3));
  // Takes top and bottom before left and right, unlike PlaceElement, so that the calls below read
  // row first. The element comes by value and is moved on, which lets one lambda serve texts,
  // parameters and columns.
  const auto place = [&](const char* top, const char* bottom, const char* l, const char* r, auto element) {
    t.PlaceElement(3, l, top, r, bottom, std::move(element));
  };
  place("Radek1Z", "Radek1K", "OsCisZ", "JmenoK", pts::Text("Celkem", pts::kLeft, pts::kBold));
  // The sums are cells of the employee rows and grow from row to row, so the full year's figure
  // stands in the last row collected.
  place("Radek1Z", "Radek1K", "HodZPSZ", "HodZPSK", pts::Column("_SumaZPS", "_SumaZPS", kDefault));
  place("Radek1Z", "Radek1K", "HodZPSZ2", "HodZPSK2", pts::Column("_SumaZPS2", "_SumaZPS2", kDefault));
  place("Radek2Z", "Radek2K", "OsCisZ", "HodZPSZ", pts::Parameter(7, pts::kLeft, 12));
  place("Radek2Z", "Radek2K", "HodZPSZ", "HodZPSK", pts::Column("_PodilZPS", "_PodilZPS", kDefault));
  place("Radek2Z", "Radek2K", "HodZPSZ2", "HodZPSK2", pts::Column("_PodilZPS2", "_PodilZPS2", kDefault));
  place("Radek3Z", "Radek3K", "OsCisZ", "HodZPSZ", pts::Parameter(8, pts::kLeft, 12));
  // The headcount of group a is printed a second time as the first factor of a written-out
  // product: headcount, then parameter 10 with the amount, then the credit.
  place("Radek3Z", "Radek3K", "HodZPSZ", "HodZPSK", pts::Column("_PodilZPS", "_PodilZPS", kDefault));
  place("Radek3Z", "Radek3K", "HodZPSK", "HodZPSZ2", pts::Parameter(10, pts::kRight, 0));
  place("Radek3Z", "Radek3K", "HodZPSZ2", "HodZPSK2", pts::Column("_SlevaZPS", "_SlevaZPS", kDefault));
  place("Radek4Z", "Radek4K", "OsCisZ", "HodZPSZ", pts::Parameter(9, pts::kLeft, 12));
  // The headcount of group b stands here in the column of group a, so that this line reads as a
  // product from left to right like the one above it.
  place("Radek4Z", "Radek4K", "HodZPSZ", "HodZPSK", pts::Column("_PodilZPS2", "_PodilZPS2", kDefault));
  place("Radek4Z", "Radek4K", "HodZPSK", "HodZPSZ2", pts::Parameter(11, pts::kRight, 0));
  place("Radek4Z", "Radek4K", "HodZPSZ2", "HodZPSK2", pts::Column("_SlevaZPS2", "_SlevaZPS2", kDefault));
  place("Radek5Z", "Radek5K", "OsCisZ", "JmenoK", pts::Text("Celkem", pts::kLeft, pts::kBold));
  place("Radek5Z", "Radek5K", "HodZPSZ2", "HodZPSK2", pts::Column("_SlevaCelkem", "_SlevaCelkem", kDefault));
}

}  // namespace

void BuildDisabledEmployeeTaxCreditLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Sleva na dani", FillSDanPts); }

}  // namespace pel::reports
