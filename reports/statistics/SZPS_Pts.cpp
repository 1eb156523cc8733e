// The page layouts of the mandatory share: the report's table of hours with
// the recalculation by weekly time at its end (mode 1), and the two pages of
// the announcement filled into the pictures of the official form (modes 2
// and 3).

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statistics/U_S_ZPS.h"

namespace pel::reports {

namespace {

namespace pt = printtemplates;

// Two digits with a leading zero: row 3 with "Z" gives CtsRad03Z. The loop that creates the
// anchors and the one that places the recalculation both take their names from here, so they
// cannot drift apart.
std::string RowAnchor(int n, const char* end) {
  char b[24];
  std::snprintf(b, sizeof b, "CtsRad%02d%s", n, end);
  return b;
}

// Columns live in section 7 and are shared by the heading (1), the data row (2) and the report's
// end (3), so a sum stands exactly under its column. Widening a column moves the ones to its right
// in all three sections.
void BuildReportLayout(pt::TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  t.SetPageFormat(0, 826, 1169, 30, 70, 50, 70, 1, 0);
  // Distances again run from one anchor to the next: OsCisZ is at 1, OsCisK at 51, JmenoZ at 56,
  // and the last edge, UvazekK, comes out at 747. The names are a column's stem plus Z or K, the
  // form in which the tables below rebuild them.
  pts::ChainAnchors(t, 7, {{"OsCisZ", 1},    {"OsCisK", 50},    {"JmenoZ", 5},     {"JmenoK", 130},
                           {"UtvZ", 1},      {"UtvK", 50},      {"ZPSZ", 2},       {"ZPSK", 25},
                           {"OdprHodZ", 1},  {"OdprHodK", 80},  {"HodDovolZ", 1},  {"HodDovolK", 60},
                           {"HodNemocZ", 1}, {"HodNemocK", 60}, {"HodNahrZ", 1},   {"HodNahrK", 60},
                           {"HodCelkemZ", 1}, {"HodCelkemK", 60}, {"HodZPZ", 1},   {"HodZPK", 60},
                           {"HodTZPZ", 1},   {"HodTZPK", 60},   {"UvazekZ", 1},    {"UvazekK", 35}});
  // HodTZPZ lies at 651, so Str1 runs from 701 to 721 and Str2 from 726 to 746, just inside the
  // right edge.
  for (const auto& [name, at] : {std::pair{"Str1Z", 50}, {"Str1K", 70}, {"Str2Z", 75}, {"Str2K", 95}})
    t.AddAnchorRelative(name, 7, at, "HodTZPZ", nullptr);
  // A second chain, counted from the section's start again: Sl1 at 400, then 475, 495, 555, 575
  // and 635. These are the right edges of the recalculation's items, independent of the table's
  // column edges.
  pts::ChainAnchors(t, 7, {{"Sl1", 400}, {"Sl2", 75}, {"Sl3", 20}, {"Sl4", 60}, {"Sl5", 20}, {"Sl6", 60}});

  pts::ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                           {"Nadpis3K", 20}, {"Nadpis4Z", 5}, {"Nadpis4K", 20}, {"UseckaZ", 20}, {"Nadpis5Z", 3},
                           {"Nadpis5K", 20}, {"UseckaK", 3}});
  t.SetSectionOption(1, nullptr, 10);
  t.PlaceElement(1, "Str1Z", "Nadpis1Z", "Str1K", "Nadpis1K",
                 std::make_unique<pt::TptsCisloStrany>(0, 0, 0, 0, "", 0, pts::kRight));
  // The slash is centred over both boxes, 701 to 746, and so falls into the gap between the page
  // number and the page count.
  t.PlaceElement(1, "Str1Z", "Nadpis1Z", "Str2K", "Nadpis1K", pts::Text("/", pts::kCentre));
  t.PlaceElement(1, "Str2Z", "Nadpis1Z", "Str2K", "Nadpis1K",
                 std::make_unique<pt::TptsCelkemStran>(0, 0, 0, 0, "", 0, pts::kRight));
  t.PlaceElement(1, "OsCisZ", "Nadpis1Z", "UvazekK", "Nadpis1K", pts::Parameter(0, pts::kLeft, 12));
  t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "UvazekK", "Nadpis2K", pts::Parameter(3, pts::kRight, 11));
  t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "UvazekK", "Nadpis2K", pts::Parameter(1, pts::kLeft, 12));
  // Nadpis3 takes no element, which leaves a blank band above the title.
  t.PlaceElement(1, "OsCisZ", "Nadpis4Z", "UvazekK", "Nadpis4K", pts::Parameter(2, pts::kCentre, 14));
  t.PlaceElement(1, "OsCisZ", "UseckaZ", "UvazekK", "UseckaK",
                 pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom));
  // One entry serves both the heading and the data cell, so label and figures share edges and
  // alignment. `stem` must have its Z and K anchors in section 7; `column` is the data read and
  // `element` the name given to the placed item.
  struct Col {
    const char* stem;
    const char* heading;
    const char* element;
    const char* column;
    pt::TAlignSet align;
  };
  const Col cols[] = {{"OsCis", "Os.číslo", "OsCis", "Y1a", pts::kRight},
                      {"Jmeno", "Jméno", "_Jmeno", "JmenoTituly", pts::kLeft},
                      {"Utv", "Útvar", "Utvar", "Y1b", pts::kRight},
                      {"ZPS", "ZPS", "ZPS", "_ZPS", pts::kCentre},
                      {"OdprHod", "Odpr.hod.", "OdprHod", "_OdpracHod", pts::kRight},
                      {"HodDovol", "Dovolená", "HodDovol", "_HodDovolena", pts::kRight},
                      {"HodNemoc", "Nemoc", "HodNemoc", "_HodNemoc", pts::kRight},
                      {"HodNahr", "Náhrady", "HodNahr", "_HodNahrad", pts::kRight},
                      {"HodCelkem", "Celkem", "HodCelkem", "_HodCelkem", pts::kRight},
                      {"HodZP", "Hod.ZP", "HodZP", "_HodZP", pts::kRight},
                      {"HodTZP", "Hod.TZP", "HodTZP", "_HodTZP", pts::kRight},
                      {"Uvazek", "Úvaz.", "Uvaz", "_Uvaz", pts::kRight}};
  pts::ChainAnchors(t, 2, {{"DataZ", 3}, {"DataK", 15}});
  for (const Col& c : cols) {
    const std::string z = std::string(c.stem) + "Z", k = std::string(c.stem) + "K";
    t.PlaceElement(1, z, "Nadpis5Z", k, "Nadpis5K", pts::Text(c.heading, c.align));
    t.PlaceElement(2, z, "DataZ", k, "DataK", pts::Column(c.column, c.element, c.align));
  }

  // The report end: the sums, then the three blocks of the recalculation.
  pts::ChainAnchors(t, 3, {{"UseckaZ", 5}, {"DataZ", 10}, {"DataK", 10}, {"UseckaK", 20}});
  // Carries the name of the last anchor placed, so that the next row hangs under it. UseckaK is at
  // 45, row 1 therefore starts at 95 and row 2 at 120.
  std::string above = "UseckaK";
  for (int n = 1; n <= 18; ++n) {
    const std::string z = RowAnchor(n, "Z"), k = RowAnchor(n, "K");
    // Rows 7 and 13 open the second and third block and get a wider gap: row 6 ends at 240 and row
    // 7 starts at 270, where rows within a block are 5 apart.
    t.AddAnchorRelative(z, 3, n == 1 ? 50 : (n == 7 || n == 13) ? 30 : 5, above, nullptr);
    t.AddAnchorRelative(k, 3, 20, z, nullptr);
    above = k;
  }
  t.SetSectionOption(3, nullptr, 1);
  t.PlaceElement(3, "OsCisZ", "UseckaZ", "UvazekK", "UseckaK",
                 pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom));
  t.PlaceElement(3, "OsCisZ", "DataZ", "JmenoK", "DataK", pts::Text("C e l k e m", pts::kLeft, pts::kBold, 10));
  const std::pair<const char*, const char*> sums[] = {
      {"OdprHod", "_SumaOdpracHod"},  {"HodDovol", "_SumaHodDovol"}, {"HodNemoc", "_SumaHodNemoc"},
      {"HodNahr", "_SumaHodNahrad"},  {"HodCelkem", "_SumaHodCelkem"}, {"HodZP", "_SumaHodZP"},
      {"HodTZP", "_SumaHodTZP"}};
  // The element is named after the column without its leading underscore: _SumaHodZP is placed as
  // SumaHodZP.
  for (const auto& [stem, column] : sums)
    t.PlaceElement(3, std::string(stem) + "Z", "DataZ", std::string(stem) + "K", "DataK",
                   pts::Column(column, std::string(column).substr(1), pts::kRight, pts::kBold));
  // `hours` and `headcount` are name prefixes completed by the group number, as in _NapoctyZP2.
  // The colon and the equals sign differ between blocks just in their leading spaces.
  struct Block {
    const char* label;
    const char* hours;
    const char* headcount;
    const char* colon;
    const char* equals;
  };
  const Block blocks[] = {
      {"Přepočtený počet všech zaměstnanců se zák. úvazkem - ", "_Napocty", "_PPZ_Fond", ":", "="},
      {"Přepočtený počet zaměstnanců ZP se zák. úvazkem - ", "_NapoctyZP", "_PPZZP_Fond", "  :", "    ="},
      {"Přepočtený počet zaměstnanců TZP se zák. úvazkem - ", "_NapoctyTZP", "_PPZTZP_Fond", "  :", "    ="}};
  for (int b = 0; b < 3; ++b) {
    for (int g = 1; g <= kZpsGroupCount; ++g) {
      // Block b takes rows b * 6 + 1 to b * 6 + 6, so the last group of the last block is 2 * 6 +
      // 6 = 18, the last row with anchors. More than six groups would run into the next block's
      // rows.
      const int n = b * 6 + g;
      const std::string z = RowAnchor(n, "Z"), k = RowAnchor(n, "K"), gs = std::to_string(g);
      const auto var = [](const std::string& name) { return pts::Column(name, name, pts::kRight); };
      // The label stands once, on the row of the block's first group, to the left of that row's
      // figures.
      if (g == 1) t.PlaceElement(3, "OsCisZ", z, "UvazekK", k, pts::Text(blocks[b].label, pts::kLeft));
      t.PlaceElement(3, "OsCisZ", z, "Sl1", k, var("_Uvaz" + gs));
      t.PlaceElement(3, "HodNemocZ", z, "Sl2", k, var(blocks[b].hours + gs));
      t.PlaceElement(3, "HodNemocK", z, "Sl3", k, pts::Text(blocks[b].colon, pts::kRight));
      // _Uvaz and _FondPracHod do not depend on the block: the three blocks repeat them next to
      // hours and headcounts of their own.
      t.PlaceElement(3, "HodNahrZ", z, "Sl4", k, var("_FondPracHod" + gs));
      t.PlaceElement(3, "HodNahrK", z, "Sl5", k, pts::Text(blocks[b].equals, pts::kRight));
      t.PlaceElement(3, "HodCelkemZ", z, "Sl6", k, var(blocks[b].headcount + gs));
    }
  }
}

// Uses no anchors. The picture covers the page from 0,0 to 826 by 1169 and the four values after
// the page size are 0, so the coordinates in the tables are points on the picture. A changed
// picture needs its coordinates measured again.
void BuildAnnouncementPage(pt::TptsSestava& t, int page) {
  t.SetFont("Times New Roman", 10, 0, 0);
  t.SetPageFormat(0, 826, 1169, 0, 0, 0, 0, 1, 0);
  t.SetPageLabel(true, true, false, 0, 0, 826, 1169, base::StartParams().GetPovPodilZpImagePath(page));
  struct Place {
    int parameter, left, top, width, height;
    pt::TAlignSet align;
    int size;
    bool red;
  };
  // The first number is the job's parameter, not a place in the table, so the entries may stand in
  // any order; 11 to 13 have no place on this page.
  static const Place kPage1[] = {
      {0, 68, 354, 536, 21, pts::kLeft, 10, false},    {1, 174, 56, 562, 29, pts::kLeft, 14, true},
      {2, 72, 293, 41, 21, pts::kCentre, 12, false},   {3, 392, 382, 405, 21, pts::kLeft, 10, false},
      {4, 634, 354, 153, 21, pts::kLeft, 10, false},   {5, 531, 467, 61, 21, pts::kRight, 10, false},
      {6, 531, 498, 61, 21, pts::kRight, 10, false},   {15, 529, 605, 64, 21, pts::kRight, 10, false},
      {7, 533, 574, 61, 21, pts::kRight, 10, false},   {8, 698, 823, 61, 21, pts::kRight, 10, false},
      {10, 695, 853, 65, 21, pts::kRight, 10, false},  {9, 692, 887, 105, 21, pts::kRight, 10, false},
      {14, 131, 1131, 60, 21, pts::kCentre, 9, false}};
  // Parameters 0 and 1 mean something else here than on the first page, so the values have to be
  // set for the page being built.
  static const Place kPage2[] = {{0, 523, 60, 65, 21, pts::kRight, 10, false},
                                 {1, 523, 92, 65, 21, pts::kRight, 10, false}};
  const auto place = [&t](const Place& p) {
    auto e = pts::Parameter(p.parameter, p.align, p.size);
    // The colour must be set before the element is moved into the template, since `e` no longer
    // holds it afterwards.
    if (p.red) e->SetColor(255);
    t.PlaceElementAt(3, p.left, p.top, p.width, p.height, std::move(e));
  };
  if (page == 1)
    for (const Place& p : kPage1) place(p);
  else
    for (const Place& p : kPage2) place(p);
}

}  // namespace

// The mode must be 1 to 3. Mode 1 is the report; modes 2 and 3 become pages 1 and 2 of the
// announcement and share one title. The mode is read once and captured by value, so title and
// layout agree.
void BuildZpsLayout(std::ostream& out) {
  const int mode = ZpsLayoutMode();
  const char* title = mode == 1 ? "Plnění povinného podílu "
                                : "Oznámení o plnění povinnného podílu osob se zdrav. pos. na celkovém počtu zam.";
  (void)WriteTemplateGuarded(out, title, [mode](pt::TptsSestava& t) {
    if (mode == 1) BuildReportLayout(t);
    else BuildAnnouncementPage(t, mode - 1);
  });
}

}  // namespace pel::reports
