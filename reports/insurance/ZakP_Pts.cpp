// The page layout of the liability insurance reports: the key column(s),
// the three months' bases, the quarter's base and the premium.

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/insurance/U_S_ZakP.h"

namespace pel::reports {

// Defines the page in three steps: vertical anchors from left to right, horizontal anchors per
// section, then the elements that name them. Sections 1, 2 and 3 are the heading, the body row and
// the report end. A renamed anchor has to be changed in every element that uses it.
void BuildLiabilityInsuranceLayout(std::ostream& out) {
  namespace pt = printtemplates;
  // Valid only after PrepareLiabilityInsuranceGroupsJob has stored the grouping of this run.
  const TLiabilityGrouping g = LiabilityInsuranceGrouping();
  const char* title = g == TLiabilityGrouping::Employee ? "Zákonné pojištění odpovědnosti dle zaměstnanců"
                                                         : "Zákonné pojištění odpovědnosti dle nákl.středisek";
  (void)WriteTemplateGuarded(out, title, [g](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 10, 0, 0);
    const bool pair = g == TLiabilityGrouping::DepartmentAndCostCentre;
    // Departments, employees and the pair all use the "Utvar" anchors for their first column; only
    // the cost centre report starts with "NaklStr".
    const char* first = g == TLiabilityGrouping::CostCentre ? "NaklStr" : "Utvar";
    const std::string firstZ = std::string(first) + "Z", firstK = std::string(first) + "K";
    // The column anchors: the key column(s), then five amount columns.
    t.AddAnchor(5, firstZ.c_str(), nullptr, 7);
    // Relative anchors are measured from the named one, so the column that starts at 5 ends at 55.
    t.AddAnchorRelative(firstK.c_str(), 7, 50, firstZ.c_str(), nullptr);
    // Remembers the right edge of the last key column, from which the amount columns continue.
    std::string last = firstK;
    if (pair) {
      // The second key column starts 5 after the first and moves all amounts right: the pair's
      // first amount begins at 115, against 60 with a single department column.
      t.AddAnchorRelative("NaklStrZ", 7, 5, "UtvarK", nullptr);
      t.AddAnchorRelative("NaklStrK", 7, 50, "NaklStrZ", nullptr);
      last = "NaklStrK";
    }
    // The wider gap gives room to the cost centre heading, which stretches from the key column to
    // the first amount, 65 units instead of the column's 50.
    const int gap = g == TLiabilityGrouping::CostCentre ? 15 : 5;
    t.AddAnchorRelative("VZ1Z", 7, gap, last.c_str(), nullptr);
    t.AddAnchorRelative("VZ1K", 7, 100, "VZ1Z", nullptr);
    t.AddAnchorRelative("VZ2Z", 7, 5, "VZ1K", nullptr);
    t.AddAnchorRelative("VZ2K", 7, 100, "VZ2Z", nullptr);
    t.AddAnchorRelative("VZ3Z", 7, 5, "VZ2K", nullptr);
    t.AddAnchorRelative("VZ3K", 7, 100, "VZ3Z", nullptr);
    t.AddAnchorRelative("VZCZ", 7, 5, "VZ3K", nullptr);
    t.AddAnchorRelative("VZCK", 7, 100, "VZCZ", nullptr);
    t.AddAnchorRelative("ZakPojZ", 7, 5, "VZCK", nullptr);
    t.AddAnchorRelative("ZakPojK", 7, 125, "ZakPojZ", nullptr);
    // The page number, slash and page count share the space above the premium column. All four
    // anchors are measured from its left edge: number 55 to 65, slash 65 to 70, count 70 to 90.
    t.AddAnchorRelative("Str1Z", 7, 55, "ZakPojZ", nullptr);
    t.AddAnchorRelative("Str1K", 7, 65, "ZakPojZ", nullptr);
    t.AddAnchorRelative("Str2Z", 7, 70, "ZakPojZ", nullptr);
    t.AddAnchorRelative("Str2K", 7, 90, "ZakPojZ", nullptr);

    // Each number is the step from the anchor before it, so a changed step moves everything below.
    // The frame from "UseckaZ" to "UseckaK" is 3 + 20 + 3 + 20 + 3 = 49 high and holds the two
    // lines of column headings.
    pts::ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                             {"Nadpis3K", 20}, {"Nadpis6Z", 5}, {"Nadpis6K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 3},
                             {"Nadpis4K", 20}, {"Nadpis5Z", 3}, {"Nadpis5K", 20}, {"UseckaK", 3}});
    pts::ChainAnchors(t, 2, {{"DataZ", 3}, {"DataK", 20}});
    pts::ChainAnchors(t, 3, {{"Usecka1Z", 10}, {"Usecka1K", 1}, {"SumaZ", 5}, {"SumaK", 20}, {"PoznZ", 5},
                             {"PoznK", 25}});
    t.SetSectionOption(1, nullptr, 10);

    t.PlaceElement(1, "Str1Z", "Nadpis1Z", "Str1K", "Nadpis1K",
                   std::make_unique<pt::TptsCisloStrany>(0, 0, 0, 0, "", 0, pts::kRight));
    t.PlaceElement(1, "Str1K", "Nadpis1Z", "Str2Z", "Nadpis1K", pts::Text("/", pts::kCentre));
    t.PlaceElement(1, "Str2Z", "Nadpis1Z", "Str2K", "Nadpis1K",
                   std::make_unique<pt::TptsCelkemStran>(0, 0, 0, 0, "", 0, pts::kLeft));
    // Ends where the premium column starts, which keeps a long text clear of the page numbers on
    // the same line.
    t.PlaceElement(1, firstZ.c_str(), "Nadpis1Z", "ZakPojZ", "Nadpis1K", pts::Parameter(0, pts::kLeft, 12));
    t.PlaceElement(1, firstZ.c_str(), "Nadpis2Z", "ZakPojK", "Nadpis2K", pts::Parameter(1, pts::kLeft, 12));
    // Shares its box with parameter 1: that one is aligned left, the date right.
    t.PlaceElement(1, firstZ.c_str(), "Nadpis2Z", "ZakPojK", "Nadpis2K", pts::Parameter(4, pts::kRight, 12));
    t.PlaceElement(1, firstZ.c_str(), "Nadpis3Z", "ZakPojK", "Nadpis3K", pts::Parameter(2, pts::kCentre, 14));
    t.PlaceElement(1, firstZ.c_str(), "Nadpis6Z", "ZakPojK", "Nadpis6K", pts::Parameter(3, pts::kCentre, 12));
    t.PlaceElement(1, firstZ.c_str(), "UseckaZ", "ZakPojK", "UseckaK",
                   pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom));
    // The key column headings.
    if (g == TLiabilityGrouping::CostCentre) {
      t.PlaceElement(1, "NaklStrZ", "Nadpis4Z", "VZ1Z", "Nadpis4K", pts::Text("Nákladové", pts::kCentre));
      t.PlaceElement(1, "NaklStrZ", "Nadpis5Z", "VZ1Z", "Nadpis5K", pts::Text("středisko", pts::kCentre));
    } else {
      // Employee numbers are printed in the "Utvar" column, so only the heading tells the two
      // reports apart.
      t.PlaceElement(1, "UtvarZ", "Nadpis4Z", "UtvarK", "Nadpis4K",
                     pts::Text(g == TLiabilityGrouping::Employee ? "IdZam" : "Útvar", pts::kRight));
      if (pair) {
        t.PlaceElement(1, "NaklStrZ", "Nadpis4Z", "NaklStrK", "Nadpis4K", pts::Text("Náklad.", pts::kRight));
        t.PlaceElement(1, "NaklStrZ", "Nadpis5Z", "NaklStrK", "Nadpis5K", pts::Text("střed.", pts::kRight));
      }
    }
    const char* const months[][2] = {{"VZ1Z", "VZ1K"}, {"VZ2Z", "VZ2K"}, {"VZ3Z", "VZ3K"}};
    for (int i = 0; i < 3; ++i) {
      // The label and the month number lie in the same box, one at each side, which puts the month
      // right after the label's text.
      t.PlaceElement(1, months[i][0], "Nadpis4Z", months[i][1], "Nadpis4K", pts::Text("   VZ za měsíc", pts::kLeft));
      t.PlaceElement(1, months[i][0], "Nadpis4Z", months[i][1], "Nadpis4K", pts::Parameter(5 + i, pts::kRight, 0));
    }
    t.PlaceElement(1, "VZCZ", "Nadpis4Z", "VZCK", "Nadpis4K", pts::Text("VZ celkem", pts::kRight));
    t.PlaceElement(1, "ZakPojZ", "Nadpis4Z", "ZakPojK", "Nadpis4K", pts::Text("Zákonné pojištění", pts::kRight));
    t.PlaceElement(1, "ZakPojZ", "Nadpis5Z", "ZakPojK", "Nadpis5K", pts::Parameter(8, pts::kRight, 0));

    // The body row.
    if (g == TLiabilityGrouping::CostCentre)
      t.PlaceElement(2, "NaklStrZ", "DataZ", "NaklStrK", "DataK", pts::Column("_NaklStr", "NaklStr", pts::kRight));
    else
      t.PlaceElement(2, "UtvarZ", "DataZ", "UtvarK", "DataK", pts::Column("_Utvar", "Utvar", pts::kRight));
    if (pair)
      t.PlaceElement(2, "NaklStrZ", "DataZ", "NaklStrK", "DataK", pts::Column("_NaklStr", "NaklStr", pts::kRight));
    // The order of this table is also the order of the totals: the report end below walks it with
    // the same index.
    const char* const amounts[][3] = {{"VZ1Z", "VZ1K", "_VymZakl1"}, {"VZ2Z", "VZ2K", "_VymZakl2"},
                                      {"VZ3Z", "VZ3K", "_VymZakl3"}, {"VZCZ", "VZCK", "_VymZaklCelk"},
                                      {"ZakPojZ", "ZakPojK", "_ZakPoj"}};
    // The column names are the ones the job registers and the view answers by key.
    for (const auto& a : amounts) t.PlaceElement(2, a[0], "DataZ", a[1], "DataK", pts::Column(a[2], a[2], pts::kRight));

    // The report end: the totals and the minimum premium's note.
    t.PlaceElement(3, firstZ.c_str(), "Usecka1Z", "ZakPojK", "Usecka1K",
                   pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom));
    // Runs up to the first amount column, so the word also covers the second key column of the
    // pair.
    t.PlaceElement(3, firstZ.c_str(), "SumaZ", "VZ1Z", "SumaK", pts::Text("Celkem", pts::kLeft, pts::kBold));
    for (int i = 0; i < 5; ++i) {
      // Parameter 9 + i holds Totals[i]: 9 to 11 the months, 12 the quarter's base, 13 the
      // premium, each below its own column.
      auto e = pts::Parameter(9 + i, pts::kRight, 10);
      e->SetStyle(pts::kBold);
      t.PlaceElement(3, amounts[i][0], "SumaZ", amounts[i][1], "SumaK", std::move(e));
    }
    auto note = pts::Parameter(14, pts::kRight, 0);
    note->SetStyle(pts::kBold);
    t.PlaceElement(3, "VZ1Z", "PoznZ", "ZakPojK", "PoznK", std::move(note));
  });
}

}  // namespace pel::reports
