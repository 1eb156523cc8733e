/*
 * Lays out a grid with an employee on two lines, twelve month columns and the sum and average
 * columns after them. PlaceColumnAnchors makes the columns and PlaceHeader makes the rows of both
 * the header and the employee, so PlaceRows and PlaceValues depend on the two. The functions share
 * no state but the report they are given; they meet only through the anchor names.
 */
#include "reports/statistics/MonthGridLayout.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "reports/frame/LayoutParts.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::monthgrid {

// Month 3 with "Z" gives "CtsSl03Z". The buffer leaves room for a short ending only; snprintf
// would cut a longer one.
std::string MonthAnchor(int m, const char* end) {
  char b[16];
  std::snprintf(b, sizeof b, "CtsSl%02d%s", m, end);
  return b;
}

void PlaceHeader(TptsSestava& t) {
  ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 15}, {"Nadpis3Z", 3},
                      {"Nadpis3K", 15}, {"UseckaZ", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 15}, {"Nadpis5Z", 3},
                      {"Nadpis5K", 15}, {"UseckaK", 5}});
  ChainAnchors(t, 2, {{"Data1Z", 10}, {"Data1K", 18}, {"Data2Z", 1}, {"Data2K", 18}});
  t.SetSectionOption(1, nullptr, 10);

  const auto head = [&t](const std::string& l, const std::string& r, const char* band, auto element) {
    t.PlaceElement(1, l, std::string(band) + "Z", r, std::string(band) + "K", std::move(element));
  };
  PlacePageOfPagesRight(t);
  head("OsCisZ", "MesMzdaK", "Nadpis1", Parameter(0, kLeft, 12));
  head("OsCisZ", "MesMzdaK", "Nadpis2", Parameter(3, kRight, 12));
  head("OsCisZ", "MesMzdaK", "Nadpis3", Parameter(2, kCentre, 14));
  t.PlaceElement(1, "OsCisZ", "UseckaZ", "MesMzdaK", "UseckaK", TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameTop));
  head("OsCisZ", "OsCisK", "Nadpis4", Text("OsČís", kLeft));
  head("JmenoZ", "JmenoK", "Nadpis4", Text("Jméno", kLeft));
  // Parameters 4 to 15 hold the month captions, after the title parameters 0, 2 and 3.
  for (int m = 1; m <= 12; ++m)
    head(MonthAnchor(m, "Z"), MonthAnchor(m, "K"), "Nadpis4", Parameter(3 + m, kRight, 0));
}

// months must not exceed 12. A month 13 would name a column that was never made, and its wage code
// 65017 would be the hours code of month 1. With 0 only the number and name are placed.
void PlaceRows(TptsSestava& t, int months) {
  const auto body = [&t](const std::string& l, const std::string& r, const char* band, int code, const char* format,
                         TAlignSet align) {
    t.PlaceElement(2, l, std::string(band) + "Z", r, std::string(band) + "K",
                   Column("AA" + std::to_string(code), format, align));
  };
  body("OsCisZ", "OsCisK", "Data1", 2, "OsCis", kLeft);
  body("JmenoZ", "JmenoK", "Data1", 376, "Jmeno", kLeft);
  for (int m = 1; m <= months; ++m) {
    // Wages take the codes 65005 to 65016 and hours 65017 to 65028, on the two lines of the same
    // column.
    body(MonthAnchor(m, "Z"), MonthAnchor(m, "K"), "Data1", 65004 + m, "Mzda", kRight);
    body(MonthAnchor(m, "Z"), MonthAnchor(m, "K"), "Data2", 65016 + m, "Hodiny", kRight);
  }
}

void PlaceColumnAnchors(TptsSestava& t, const TGridColumns& c) {
  ChainAnchors(t, 7, {{"OsCisZ", 1}, {"OsCisK", 35}, {"JmenoZ", 3}, {"JmenoK", c.name_end}});
  std::string previous = "JmenoK";
  for (int m = 1; m <= 12; ++m) {
    // Each month hangs on the end of the one before. Only the first gap can be set; the rest is
    // fixed, so twelve months take 12 * 40 + 11 = 491 beyond that gap.
    t.AddAnchorRelative(MonthAnchor(m, "Z"), 7, m == 1 ? c.first_month_gap : 1, previous, nullptr);
    t.AddAnchorRelative(MonthAnchor(m, "K"), 7, 40, MonthAnchor(m, "Z"), nullptr);
    previous = MonthAnchor(m, "K");
  }
  // After the loop, previous is the end of month 12, so the sum column stands there whatever
  // number of months PlaceRows fills.
  t.AddAnchorRelative("SoucetZ", 7, c.sum_gap, previous, nullptr);
  t.AddAnchorRelative("SoucetK", 7, c.sum_width, "SoucetZ", nullptr);
  t.AddAnchorRelative("PrumZ", 7, c.average_gap, "SoucetK", nullptr);
  t.AddAnchorRelative("PrumK", 7, c.average_width, "PrumZ", nullptr);
  t.AddAnchorRelative("MesMzdaZ", 7, c.monthly_gap, "PrumK", nullptr);
  t.AddAnchorRelative("MesMzdaK", 7, c.monthly_width, "MesMzdaZ", nullptr);
  for (const auto& [name, at] : {std::pair{"Str1Z", 1}, {"Str1K", 20}, {"Str2Z", 25}, {"Str2K", 45}})
    t.AddAnchorRelative(name, 7, at, "MesMzdaZ", nullptr);
}

// A row "Data2" becomes the anchors Data2Z and Data2K. The values share section 2 with the cells
// of PlaceRows, and an empty list adds nothing.
void PlaceValues(TptsSestava& t, std::initializer_list<TGridValue> values) {
  for (const TGridValue& v : values)
    t.PlaceElement(2, v.left, std::string(v.row) + "Z", v.right, std::string(v.row) + "K",
                   Column("AA" + std::to_string(v.code), v.caption, kRight));
}

}  // namespace pel::reports::monthgrid
