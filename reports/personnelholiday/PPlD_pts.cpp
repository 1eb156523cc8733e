// The page layout of the holiday plan: landscape, a line per employee under
// the department's heading, the entitlement block of the variant, the
// twelve month cells of the plan, the total and the signature.

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "params/company/TParam.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personnelholiday/U_P_PlDo.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::personnelholiday {

namespace {

// Two digits with a leading zero, as in "CtsSloup03Z" for March. The name must match between the
// loop that defines the edge and the elements that use it.
std::string MonthZ(int m) {
  char b[40];
  std::snprintf(b, sizeof b, "CtsSloup%02dZ", m);
  return b;
}
// The right edge lies one unit before the next cell's left edge. It closes the thirteenth cell,
// which has no successor to end at.
std::string MonthK(int m) {
  char b[40];
  std::snprintf(b, sizeof b, "CtsSloup%02dK", m);
  return b;
}

std::unique_ptr<TptsGraf_Usecka> PPlDPtsLine(int bits, int pen) {
  return TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, static_cast<TFrameSet>(bits), pen);
}

// The parameter number comes first here but the size comes first in CreateAlignedStyled, so the
// two are swapped in the call. The title, for instance, is parameter 1 in size 14.
std::unique_ptr<TptsText_Parametr> PPlDPtsParam(int n, TAlignSet align, int style, int size) {
  return TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", size, n, align, style);
}

// Size 8 is for the three department sums of variant 0, whose cells are just 44 or 45 units wide.
std::unique_ptr<TptsText_Promenna> SmallColumn(const std::string& column, const std::string& caption, int style) {
  return TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", 8, column, caption, kCentre, style);
}

// Draws one of several forms from the settings in HolidayPlanRun, so RunHolidayPlan has to store
// them before the layout is built. Variant 0 splits the entitlement block into three columns; any
// other variant uses the whole block as one cell.
void FillPPlDPts(TptsSestava& t) {
  // This is a copy, so the variant and month stay the same through the whole build.
  const THolidayPlanRun run = HolidayPlanRun();
  const int v = run.variant;
  // The month is held within 1 to 13, since edges exist for just those numbers: 0 becomes 1 and 15
  // becomes 13. At 13 the merged cell covers all twelve months and no open month is left.
  const int m = run.first_month < 1 ? 1 : (run.first_month > 13 ? 13 : run.first_month);
  // Width and height are passed in the same order as in the portrait layout; the 1 here and in
  // SetOrientation selects landscape.
  t.SetPageFormat(1, 826, 1169, 20, 20, 20, 20, 1, 0);
  t.SetOrientation(1);
  t.SetFont("Times New Roman", 10, 0, 0);

  t.AddAnchor(1, "UtvarZ", nullptr, 7);
  const auto rel = [&t](const char* name, int offset, const std::string& base) {
    t.AddAnchorRelative(name, 7, offset, base, nullptr);
  };
  rel("UtvarK", 50, "UtvarZ");
  rel("Utvar1Z", 5, "UtvarK");
  rel("Utvar1K", 50, "Utvar1Z");
  rel("UtvarNaz", 5, "Utvar1K");
  rel("Utvar1Celk", 60, "Utvar1K");
  rel("Jmeno", 5, "UtvarK");
  rel("DovLetosniZ", 180, "Jmeno");
  // Unlike in the unpaid leave layout, these columns have real width: 236 to 281, 282 to 326 and
  // 327 to 371.
  rel("DovLetosniK", 45, "DovLetosniZ");
  rel("DovLonskaZ", 1, "DovLetosniK");
  rel("DovLonskaK", 44, "DovLonskaZ");
  rel("DovPredLonskaZ", 1, "DovLonskaK");
  rel("DovPredLonskaK", 44, "DovPredLonskaZ");
  std::string previous = "DovPredLonskaK";
  // The step is 45, so January runs from 372 to 416, February starts at 417 and the total in cell
  // 13 at 912.
  for (int n = 1; n <= 13; ++n) {
    t.AddAnchorRelative(MonthZ(n), 7, 1, previous, nullptr);
    t.AddAnchorRelative(MonthK(n), 7, 44, MonthZ(n), nullptr);
    previous = MonthK(n);
  }
  rel("Podpis", 45, MonthK(13));
  // The signature column runs from 1001 to 1131, and Str2K below ends at the same 1131.
  rel("PravyOkraj", 130, "Podpis");
  rel("Str1Z", 85, "Podpis");
  rel("Str1K", 105, "Podpis");
  rel("Str2Z", 110, "Podpis");
  rel("Str2K", 130, "Podpis");

  // The offsets are steps from the edge before, not positions: 10, 30, 35, 55 and so on down to
  // UseckaK at 149. A changed step moves all the edges after it.
  ChainAnchors(t, 1, nullptr,
               {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 20}, {"Nadpis5Z", 5},
                {"Nadpis5K", 20}, {"UseckaK", 3}});
  ChainAnchors(t, 2, nullptr, {{"UseckaZ", 0}, {"DataZ", 5}, {"DataK", 20}, {"UseckaK", 10}});
  ChainAnchors(t, 3, nullptr, {{"UseckaZ", 5}, {"DataZ", 1}, {"DataK", 20}, {"UseckaK", 1}});

  // The page header.
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "UtvarZ", "Nadpis1Z", "PravyOkraj", "Nadpis1K", PPlDPtsParam(0, kLeft, kBold, 0));
  t.PlaceElement(1, "UtvarZ", "Nadpis2Z", "PravyOkraj", "Nadpis2K", PPlDPtsParam(2, kRight, 0, 0));
  t.PlaceElement(1, "UtvarZ", "Nadpis3Z", "PravyOkraj", "Nadpis3K", PPlDPtsParam(1, kCentre, kBold, 14));
  t.PlaceElement(1, "UtvarZ", "UseckaZ", "PravyOkraj", "UseckaK", PPlDPtsLine(10, 3));
  // The caption has to suit the figure in the rows below: what remains for variant 2, the
  // entitlement for 0 and 1.
  t.PlaceElement(1, "DovLetosniZ", "Nadpis4Z", "DovPredLonskaK", "Nadpis4K",
                 Text(v == 2 ? "Dovolená zůstatek" : "Dovolená nárok", kCentre));
  t.PlaceElement(1, MonthZ(1), "Nadpis4Z", MonthK(12), "Nadpis4K", Text("Plán dovolené na měsíc", kCentre));
  t.PlaceElement(1, "UtvarZ", "Nadpis4Z", "UtvarK", "Nadpis4K", Text("Osobní", kCentre));
  t.PlaceElement(1, "UtvarZ", "Nadpis5Z", "UtvarK", "Nadpis5K", Text("číslo", kCentre));
  t.PlaceElement(1, "Jmeno", "Nadpis4Z", "Podpis", "Nadpis4K", Text("Příjmení a jméno", kLeft));
  if (v != 0) {
    // The unit matches the text of HoursAndDaysText, which gives hours with the days in brackets.
    t.PlaceElement(1, "DovLetosniZ", "Nadpis5Z", "DovPredLonskaK", "Nadpis5K", Text("hodin (dnů)", kCentre));
    t.PlaceElement(1, "DovLetosniZ", "Nadpis5Z", "DovLonskaZ", "Nadpis5K", PPlDPtsLine(1, 1));
  } else {
    t.PlaceElement(1, "DovLetosniZ", "Nadpis5Z", "DovLetosniK", "Nadpis5K", Text("letos(h)", kCentre, 0, 8));
    t.PlaceElement(1, "DovLetosniZ", "Nadpis5Z", "DovLonskaZ", "Nadpis5K", PPlDPtsLine(5, 1));
    t.PlaceElement(1, "DovLonskaZ", "Nadpis5Z", "DovLonskaK", "Nadpis5K", Text("loni(h)", kCentre, 0, 8));
    t.PlaceElement(1, "DovPredLonskaZ", "Nadpis5Z", "DovPredLonskaK", "Nadpis5K", PPlDPtsLine(1, 1));
    // The third column is in days while the two before it are in hours, just as the view answers
    // Y51w in days and Y51b in hours.
    t.PlaceElement(1, "DovPredLonskaZ", "Nadpis5Z", "DovPredLonskaK", "Nadpis5K", Text("p.loni(d)", kCentre, 0, 8));
  }
  // All twelve months are labelled whatever the first open month is; merging concerns the cells
  // below.
  for (int n = 1; n <= 12; ++n) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d.", n);
    t.PlaceElement(1, MonthZ(n), "Nadpis5Z", MonthZ(n + 1), "Nadpis5K", Text(label, kCentre));
    t.PlaceElement(1, MonthZ(n), "Nadpis5Z", MonthZ(n + 1), "Nadpis5K", PPlDPtsLine(1, 1));
  }
  t.PlaceElement(1, MonthZ(13), "Nadpis5Z", MonthK(13), "Nadpis5K", Text("Celk.", kCentre));
  t.PlaceElement(1, MonthZ(13), "Nadpis5Z", MonthK(13), "Nadpis5K", PPlDPtsLine(5, 1));
  t.PlaceElement(1, "Podpis", "Nadpis4Z", "PravyOkraj", "Nadpis4K", Text("Podpis", kLeft));

  // The month cells from the first open one, with the merged cell of the
  // months gone by before it; the body and the group footer alike.
  const auto months = [&](int area, TptsOddil_Skupina* group, const char* taken_column, const char* caption) {
    // Sends an element to the group's footer when a group is given, else to the numbered area. The
    // parameter is auto because lines and columns are different pointer types; one branch runs, so
    // the element is moved once.
    const auto place = [&](const std::string& l, const char* top, const std::string& r, const char* bottom,
                           auto element) {
      if (group) t.PlaceElementInGroup(*group, true, l, top, r, bottom, std::move(element));
      else t.PlaceElement(area, l, top, r, bottom, std::move(element));
    };
    // With May as the first open month the merged cell runs from 372 to 552, the left edge of May,
    // and shows the hours taken so far. When the first month is 1 there is nothing to merge and
    // the taken column is not placed.
    if (m != 1) {
      place(MonthZ(1), "UseckaZ", MonthZ(2), "UseckaK", PPlDPtsLine(1, 1));
      place(MonthZ(1), "DataZ", MonthZ(m), "DataK", Column(taken_column, caption, kCentre, group ? kBold : 0));
    }
    // The open months get lines but no column. At m = 13 the loop does not run.
    for (int n = m; n <= 12; ++n) place(MonthZ(n), "UseckaZ", MonthZ(n + 1), "UseckaK", PPlDPtsLine(1, 1));
    place(MonthZ(13), "UseckaZ", MonthK(13), "UseckaK", PPlDPtsLine(5, 1));
  };

  // An employee.
  t.PlaceElement(2, "UtvarZ", "DataZ", "UtvarK", "DataK", Column("Y1a", "OSCIS", kRight));
  t.PlaceElement(2, "Jmeno", "DataZ", "Podpis", "DataK", Column("JmenoTituly", "_JMENO", kLeft));
  t.PlaceElement(2, "UtvarZ", "UseckaZ", "PravyOkraj", "UseckaK", PPlDPtsLine(2, 1));
  if (v != 0) {
    t.PlaceElement(2, "DovLetosniZ", "UseckaZ", "DovLonskaZ", "UseckaK", PPlDPtsLine(1, 1));
    // Both columns hold hours and days in one text, so the cell spans the whole block up to
    // DovPredLonskaK.
    const char* column = v == 1 ? "_NarokCelkem" : "_ZustatekCelkem";
    t.PlaceElement(2, "DovLetosniZ", "DataZ", "DovPredLonskaK", "DataK", Column(column, column, kCentre));
  } else {
    t.PlaceElement(2, "DovLetosniZ", "DataZ", "DovLetosniK", "DataK", Column("_DovLetosni", "DovLetosni", kCentre));
    t.PlaceElement(2, "DovLonskaZ", "DataZ", "DovLonskaK", "DataK", Column("Y51b", "Y51b", kCentre));
    t.PlaceElement(2, "DovPredLonskaZ", "DataZ", "DovPredLonskaK", "DataK", Column("Y51w", "Y51w", kCentre));
    t.PlaceElement(2, "DovLetosniZ", "UseckaZ", "DovLonskaZ", "UseckaK", PPlDPtsLine(5, 1));
    t.PlaceElement(2, "DovPredLonskaZ", "UseckaZ", "DovPredLonskaK", "UseckaK", PPlDPtsLine(1, 1));
  }
  months(2, nullptr, "_CerpDovCelkem", "_CerpDovCelkem");

  // The department.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Utvar", "_Utvar", kLeft)));
  // Without company parameters the group keeps its default options.
  params::TParam* p = params::CompanyParamsOrNull();
  if (p && p->GetOptionTableFlag(13)) group.SetOptions(1);
  // The heading's edges belong to area 5 and its elements pass false; the footer's belong to area
  // 6 and pass true. The two must be kept in step.
  ChainAnchors(t, 5, &group, {{"DataZ", 15}, {"DataK", 25}});
  t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "UtvarK", "DataK", Text("Útvar :", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "Utvar1Z", "DataZ", "Utvar1K", "DataK",
                        Column("_Utvar", "_Utvar", kRight, kBold));
  t.PlaceElementInGroup(group, false, "UtvarNaz", "DataZ", "Podpis", "DataK",
                        Column("NUT02", "SKUPINAUTVAR", kLeft, kBold));
  ChainAnchors(t, 6, &group, {{"UseckaZ", 0}, {"DataZ", 5}, {"DataK", 25}, {"UseckaK", 1}});
  t.PlaceElementInGroup(group, true, "UtvarZ", "UseckaZ", "PravyOkraj", "UseckaK",
                        TptsGraf_Usecka::CreateAt(0, 0, 0, 0, static_cast<TFrameSet>(10)));
  t.PlaceElementInGroup(group, true, "UtvarZ", "DataZ", "Utvar1Celk", "DataK",
                        Text("Celkem hod. za útvar", kLeft, kBold));
  // The label before this starts at 1 and the number's box at 56, but both end at 166. The number
  // is set to the right so that it stands behind the label.
  t.PlaceElementInGroup(group, true, "Utvar1Z", "DataZ", "Utvar1Celk", "DataK",
                        Column("_Utvar", "_Utvar", kRight, kBold));
  if (v != 0) {
    t.PlaceElementInGroup(group, true, "DovLetosniZ", "UseckaZ", "DovLonskaZ", "UseckaK", PPlDPtsLine(1, 1));
    // The department's sums are in hours alone, without the days shown in the employee lines.
    const char* column = v == 1 ? "_SNarokCelkem" : "_SZustatekCelkem";
    t.PlaceElementInGroup(group, true, "DovLetosniZ", "DataZ", "DovPredLonskaK", "DataK",
                          Column(column, column, kCentre, kBold));
  } else {
    t.PlaceElementInGroup(group, true, "DovLetosniZ", "UseckaZ", "DovLonskaZ", "UseckaK", PPlDPtsLine(5, 1));
    t.PlaceElementInGroup(group, true, "DovPredLonskaZ", "UseckaZ", "DovPredLonskaK", "UseckaK", PPlDPtsLine(1, 1));
    t.PlaceElementInGroup(group, true, "DovLetosniZ", "DataZ", "DovLetosniK", "DataK",
                          SmallColumn("_SumaDovLetosni", "SumaDovLetosni", kBold));
    t.PlaceElementInGroup(group, true, "DovLonskaZ", "DataZ", "DovLonskaK", "DataK",
                          SmallColumn("_SumaDovLonska", "SumaDovLonska", kBold));
    t.PlaceElementInGroup(group, true, "DovPredLonskaZ", "DataZ", "DovPredLonskaK", "DataK",
                          SmallColumn("_SumaDov2020", "SumaDov2020", kBold));
  }
  // Uses the same first open month as the employee lines, so the footer's cells line up under
  // theirs.
  months(6, &group, "_SCerpDovCelkem", "_SCerpDovCelkem");
}

}  // namespace

// The result of the guarded write is dropped, so a caller of this function gets no success flag.
void BuildHolidayPlanLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Plán dovolených", FillPPlDPts); }

}  // namespace pel::reports::personnelholiday
