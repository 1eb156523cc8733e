// The page layout of the unpaid leave of the year: portrait, a line per
// employee under the department's heading, twelve month cells and the
// year's total.

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "params/company/TParam.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personnelholiday/U_NepVplno.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::personnelholiday {

namespace {

// Gives the name of a month cell's left edge with 'Z' and right edge with 'K'. The loop that
// defines the edges and the calls that place elements both get their names here, so they cannot
// drift apart. Number 13 is the total's cell.
std::string Month(int m, char end) { return NumberedAnchor("CtsSloup", m, end); }

// The coordinates stay zero because the four anchors named in PlaceElement give the line box its
// place.
std::unique_ptr<TptsGraf_Usecka> NepVplnoPtsLine(int bits, int pen) {
  return TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, static_cast<TFrameSet>(bits), pen);
}

void FillNepVplnoPts(TptsSestava& t) {
  t.SetPageFormat(0, 826, 1169, 30, 20, 20, 20, 1, 0);
  t.SetOrientation(0);
  t.SetFont("Times New Roman", 10, 0, 0);

  // The column edges are stored under 7, yet the header, the employee line and the department
  // heading all refer to them, so moving one shifts all three.
  const auto col = [&t](const std::string& name, int offset, const std::string& base) {
    t.AddAnchorRelative(name, 7, offset, base, nullptr);
  };
  t.AddAnchor(1, "UtvarZ", nullptr, 7);
  col("UtvarK", 50, "UtvarZ");
  col("Utvar1Z", 5, "UtvarK");
  col("Utvar1K", 50, "Utvar1Z");
  col("UtvarNaz", 5, "Utvar1K");
  col("Utvar1Celk", 60, "Utvar1K");
  col("Jmeno", 5, "UtvarK");
  col("2Jmeno", 9, "UtvarK");
  // These four edges take three units together, 236 to 239 when the offsets are added up from
  // UtvarZ at 1, so the first month starts at 240.
  col("DovLetosniZ", 180, "Jmeno");
  col("DovLetosniK", 1, "DovLetosniZ");
  col("DovLonskaZ", 1, "DovLetosniK");
  col("DovLonskaK", 1, "DovLonskaZ");
  std::string previous = "DovLonskaK";
  // A gap of 1 and a width of 36 give a step of 37: cell 1 runs from 240 to 276, cell 2 starts at
  // 277 and cell 13 at 684. The thirteenth pass is needed because December's elements end at the
  // left edge of cell 13.
  for (int n = 1; n <= 13; ++n) {
    col(Month(n, 'Z'), 1, previous);
    col(Month(n, 'K'), 36, Month(n, 'Z'));
    previous = Month(n, 'K');
  }
  // The total's elements end at this edge, not at cell 13's own right edge, so the total runs from
  // 684 to 755 and is wider than a month.
  col("Podpis", 35, Month(13, 'K'));
  col("PravyOkraj", 5, "Podpis");
  col("Str1Z", 5, "Podpis");
  col("Str1K", 10, "Podpis");
  col("Str2Z", 15, "Podpis");
  col("Str2K", 20, "Podpis");

  const auto row = [&t](int area, const std::string& name, int offset, const std::string& base) {
    t.AddAnchorRelative(name, area, offset, base, nullptr);
  };
  t.AddAnchor(20, "Nadpis1Z", nullptr, 1);
  row(1, "Nadpis1K", 10, "Nadpis1Z");
  row(1, "Nadpis2Z", 5, "Nadpis1K");
  row(1, "Nadpis2K", 15, "Nadpis2Z");
  row(1, "Nadpis3Z", 3, "Nadpis2K");
  row(1, "Nadpis3K", 15, "Nadpis3Z");
  row(1, "UseckaZ", 15, "Nadpis3K");
  row(1, "Nadpis4Z", 3, "UseckaZ");
  row(1, "Nadpis4K", 15, "Nadpis4Z");
  // Headings of a single line use this pair, 93 to 108, which lies between the upper line at 86 to
  // 101 and the lower one at 106 to 121.
  row(1, "Nadpis4bZ", 10, "UseckaZ");
  row(1, "Nadpis4bK", 15, "Nadpis4bZ");
  row(1, "Nadpis5Z", 5, "Nadpis4K");
  row(1, "Nadpis5K", 15, "Nadpis5Z");
  row(1, "Nadpis5K2", 18, "Nadpis5Z");
  row(1, "UseckaK", 3, "Nadpis5K");
  row(1, "2UseckaK2", 4, "Nadpis5K");
  // Names such as UseckaZ and DataZ return in each area with other positions; the area number
  // tells them apart. Here the line box runs from -2 to 27 and the text from 3 to 17.
  t.AddAnchor(-2, "UseckaZ", nullptr, 2);
  row(2, "DataZ", 5, "UseckaZ");
  row(2, "DataK", 14, "DataZ");
  row(2, "UseckaK", 10, "DataK");
  row(2, "2UseckaK2", 10, "DataK");
  t.AddAnchor(5, "UseckaZ", nullptr, 3);
  row(3, "DataZ", 1, "UseckaZ");
  row(3, "DataK", 20, "DataZ");
  row(3, "UseckaK", 1, "DataK");
  row(3, "2UseckaK2", 5, "DataK");

  // The page header.
  PlacePageOfPagesRight(t);
  // Parameter 0 is the company text that RunUnpaidLeave sets; 2 below is today's date and 1 the
  // title with the year, in size 14.
  t.PlaceElement(1, "UtvarZ", "Nadpis1Z", "PravyOkraj", "Nadpis1K",
                 TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", 0, 0, kLeft, kBold));
  t.PlaceElement(1, "UtvarZ", "Nadpis2Z", "PravyOkraj", "Nadpis2K", Parameter(2, kRight, 0));
  t.PlaceElement(1, "UtvarZ", "Nadpis3Z", "PravyOkraj", "Nadpis3K",
                 TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", 14, 1, kCentre, kBold));
  t.PlaceElement(1, "UtvarZ", "UseckaZ", "Podpis", "2UseckaK2", NepVplnoPtsLine(15, 3));
  t.PlaceElement(1, Month(1, 'Z'), "Nadpis4Z", Month(12, 'K'), "Nadpis4K", Text("Měsíc", kCentre, kBold));
  t.PlaceElement(1, "UtvarZ", "Nadpis4Z", "UtvarK", "Nadpis4K", Text("Osobní", kCentre, kBold));
  t.PlaceElement(1, "UtvarZ", "Nadpis5Z", "UtvarK", "Nadpis5K", Text("číslo", kCentre, kBold));
  t.PlaceElement(1, "2Jmeno", "Nadpis4bZ", "Podpis", "Nadpis4bK", Text("Příjmení a jméno", kLeft, kBold));
  t.PlaceElement(1, "Jmeno", "UseckaZ", Month(1, 'Z'), "2UseckaK2", NepVplnoPtsLine(5, 1));
  for (int n = 1; n <= 12; ++n) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d.", n);
    // The label ends at the next month's left edge, so neighbouring cells meet without a gap.
    t.PlaceElement(1, Month(n, 'Z'), "Nadpis5Z", Month(n + 1, 'Z'), "Nadpis5K", Text(label, kCentre, kBold));
    t.PlaceElement(1, Month(n, 'Z'), "Nadpis5Z", Month(n + 1, 'Z'), "Nadpis5K2", NepVplnoPtsLine(15, 1));
  }
  t.PlaceElement(1, Month(13, 'Z'), "Nadpis4bZ", "Podpis", "Nadpis4bK", Text("Celkem", kCentre, kBold));
  t.PlaceElement(1, Month(13, 'Z'), "UseckaZ", "Podpis", "2UseckaK2", NepVplnoPtsLine(1, 1));

  // An employee: the month's unpaid leave in each month cell, the year's in
  // the total.
  t.PlaceElement(2, "UtvarZ", "DataZ", "UtvarK", "DataK", Column("Y1a", "OSCIS", kRight));
  t.PlaceElement(2, "2Jmeno", "DataZ", "Podpis", "DataK", Column("JmenoTituly", "_JMENO", kLeft));
  t.PlaceElement(2, "UtvarZ", "UseckaZ", "Jmeno", "2UseckaK2", NepVplnoPtsLine(15, 1));
  t.PlaceElement(2, "Jmeno", "UseckaZ", Month(1, 'Z'), "2UseckaK2", NepVplnoPtsLine(15, 1));
  for (int n = 1; n <= 12; ++n) {
    t.PlaceElement(2, Month(n, 'Z'), "UseckaZ", Month(n + 1, 'Z'), "2UseckaK2", NepVplnoPtsLine(15, 1));
    // The same function names the columns registered in RunUnpaidLeave, and the view reads the
    // month back from the name, so the spelling must stay common to all three.
    const std::string column = UnpaidLeaveMonthColumn(n);
    t.PlaceElement(2, Month(n, 'Z'), "DataZ", Month(n + 1, 'Z'), "DataK", Column(column, column, kCentre));
  }
  t.PlaceElement(2, Month(13, 'Z'), "DataZ", "Podpis", "DataK",
                 Column(kUnpaidLeaveTotalColumn, kUnpaidLeaveTotalColumn, kCentre));
  t.PlaceElement(2, Month(13, 'Z'), "UseckaZ", "Podpis", "2UseckaK2", NepVplnoPtsLine(15, 1));

  // The department.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Utvar", "_Utvar", kLeft)));
  // The layout can be built with no company parameters present; the group then keeps its default
  // options.
  params::TParam* p = params::CompanyParamsOrNull();
  if (p && p->GetOptionTableFlag(13)) group.SetOptions(1);
  ChainAnchors(t, 5, &group, {{"DataZ", 15}, {"DataK", 25}});
  t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "UtvarK", "DataK", Text("Útvar :", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "Utvar1Z", "DataZ", "Utvar1K", "DataK",
                        Column("_Utvar", "_Utvar", kRight, kBold));
  t.PlaceElementInGroup(group, false, "UtvarNaz", "DataZ", "Podpis", "DataK",
                        Column("NUT02", "SKUPINAUTVAR", kLeft, kBold));
  ChainAnchors(t, 6, &group, {{"UseckaZ", 0}, {"DataZ", 5}, {"DataK", 25}, {"UseckaK", 1}});
}

}  // namespace

void BuildUnpaidLeaveLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Neplacené volno zaměstnanů od začátku roku", FillNepVplnoPts);
}

}  // namespace pel::reports::personnelholiday
