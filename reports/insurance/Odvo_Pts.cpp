// The page layout of "Odvody od počátku roku": one landscape page whose
// header holds the table of the months; the report end has the sums, the
// refunds and the liability insurance premiums.

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/insurance/U_S_Odvo.h"

namespace pel::reports {

namespace {

// A column of the month table: its anchor stem, width, gap before it, the
// levy line it shows (0 none) and its two heading lines.
struct TLevyYearColumn {
  const char* stem;
  int width, gap, line;
  // The lower heading line only. The upper one is placed separately, since most of its texts span
  // several columns.
  const char* heading;
};

std::vector<TLevyYearColumn> LevyYearColumns(bool show_bases) {
  std::vector<TLevyYearColumn> c = {{"Mes", 30, 1, 0, "Měs."}, {"HrPrij", 80, 3, 1, "příjem"}};
  if (show_bases) c.push_back({"OrgVZSp", 75, 2, 16, "vz sp."});
  // Without the base column before it, the gap grows from 2 to 10 to keep the insurance columns
  // apart from the gross income.
  c.push_back({"SPOrg", 70, show_bases ? 2 : 10, 2, "organizace"});
  c.push_back({"SPPrac", 65, 2, 3, "pracovník"});
  c.push_back({"SPCelk", 70, 2, 4, "celkem"});
  if (show_bases) c.push_back({"OrgVZZp", 75, 2, 15, "vz.zp"});
  c.push_back({"ZPOrg", 65, 2, 5, "organizace"});
  c.push_back({"ZPPrac", 65, 2, 6, "pracovník"});
  c.push_back({"ZPCelk", 70, 2, 7, "celkem"});
  c.push_back({"DanZal", 75, 2, 8, "zálohová"});
  c.push_back({"DanBon", 50, 1, 10, "bonus"});
  c.push_back({"SPRozdil", 70, 1, 13, " (zál.-bon.)"});
  c.push_back({"DanSraz", 60, 1, 9, "srážková"});
  c.push_back({"CelkOrg", 70, 2, 11, "organizace"});
  c.push_back({"CelkPr", 70, 2, 12, "pracovník"});
  return c;
}

std::string LevyYearAnchor(const char* stem, const char* end) { return std::string(stem) + end; }

// Row 3 gives CtsRad03Z for the top edge and CtsRad03K for the bottom one.
std::string LevyYearRowAnchor(int p, const char* end) {
  char b[32];
  std::snprintf(b, sizeof b, "CtsRad%02d%s", p, end);
  return b;
}

}  // namespace

// Anchors come first, then the elements that name them: columns, page number, header lines and
// month rows, and after these the report end in section 3. The column anchors are shared by both
// sections, which keeps the sums exactly under their months.
void BuildLeviesFromStartOfYearLayout(std::ostream& out) {
  namespace pt = printtemplates;
  const bool show_bases = LeviesFromStartOfYearShowBases();
  // The names are captured again by value below, because C++17 does not let a lambda capture
  // structured bindings directly.
  const auto [from, to] = LeviesFromStartOfYearMonths();
  (void)WriteTemplateGuarded(out, "Odvody od počátku roku", [&, from = from, to = to](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 9, 0, 0);
    t.SetPageFormat(1, 826, 1169, 10, 5, 5, 5, 1, 0);
    const auto cols = LevyYearColumns(show_bases);
    std::string previous;
    for (const auto& c : cols) {
      const std::string z = LevyYearAnchor(c.stem, "Z"), k = LevyYearAnchor(c.stem, "K");
      // An empty previous marks the first column, which stands at 1; each later one starts its gap
      // after the right edge of the one before. With the bases, Mes covers 1 to 31, HrPrij 34 to
      // 114 and OrgVZSp 116 to 191, so a changed width moves everything to its right.
      if (previous.empty()) t.AddAnchor(1, z.c_str(), nullptr, 7);
      else t.AddAnchorRelative(z.c_str(), 7, c.gap, previous.c_str(), nullptr);
      t.AddAnchorRelative(k.c_str(), 7, c.width, z.c_str(), nullptr);
      previous = k;
    }
    // The page number hangs on the last column and moves with it when the bases are hidden. Str2K
    // lies at 80 while CelkPr is 70 wide, so it reaches 10 past the table.
    for (const auto& [name, at] : {std::pair{"Str1Z", 2}, {"Str1K", 55}, {"Str2Z", 60}, {"Str2K", 80}})
      t.AddAnchorRelative(name, 7, at, "CelkPrZ", nullptr);

    pts::ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                             {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 5}, {"Nadpis4K", 20}, {"Nadpis5Z", 5},
                             {"Nadpis5K", 20}, {"UseckaK", 10}});
    // Both ends count: months 3 to 5 give 3 rows. An end before the start gives no rows.
    const int months = to - from + 1;
    std::string above = "UseckaK";
    for (int p = 1; p <= months; ++p) {
      const std::string z = LevyYearRowAnchor(p, "Z"), k = LevyYearRowAnchor(p, "K");
      // The first row keeps 20 from the heading frame and the others 1 from the row above. With a
      // height of 20, row p starts 20 + 21 * (p - 1) below UseckaK, so row 12 starts at 251.
      t.AddAnchorRelative(z.c_str(), 1, p == 1 ? 20 : 1, above.c_str(), nullptr);
      t.AddAnchorRelative(k.c_str(), 1, 20, z.c_str(), nullptr);
      above = k;
    }
    t.SetSectionOption(1, nullptr, 10);
    t.PlaceElement(1, "Str1Z", "Nadpis1Z", "Str1K", "Nadpis1K",
                   std::make_unique<pt::TptsCisloStrany>(0, 0, 0, 0, "", 0, pts::kRight));
    t.PlaceElement(1, "Str1K", "Nadpis1Z", "Str2Z", "Nadpis1K", pts::Text("/", pts::kCentre));
    t.PlaceElement(1, "Str2Z", "Nadpis1Z", "Str2K", "Nadpis1K",
                   std::make_unique<pt::TptsCelkemStran>(0, 0, 0, 0, "", 0, pts::kLeft));
    // Ends at CelkOrgK, one column short of the table's edge, to leave the last column to the page
    // number on the same line.
    t.PlaceElement(1, "MesZ", "Nadpis1Z", "CelkOrgK", "Nadpis1K", pts::Parameter(0, pts::kLeft, 12));
    t.PlaceElement(1, "MesZ", "Nadpis2Z", "CelkPrK", "Nadpis2K", pts::Parameter(1, pts::kLeft, 12));
    // Shares its box with parameter 1: that one is aligned left, this one right.
    t.PlaceElement(1, "MesZ", "Nadpis2Z", "CelkPrK", "Nadpis2K", pts::Parameter(3, pts::kRight, 12));
    // Styled while still held here, since placing it hands over ownership.
    auto title = pts::Parameter(2, pts::kCentre, 12);
    title->SetStyle(pts::kBold);
    t.PlaceElement(1, "MesZ", "Nadpis3Z", "CelkPrK", "Nadpis3K", std::move(title));
    // The box runs from above the group headings to below the column headings, so its top and
    // bottom edges frame both lines.
    t.PlaceElement(1, "MesZ", "UseckaZ", "CelkPrK", "UseckaK",
                   pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom));
    t.PlaceElement(1, "HrPrijZ", "Nadpis4Z", "HrPrijK", "Nadpis4K", pts::Text("Hrubý", pts::kRight));
    // A group heading runs from the left edge of its first column to the right edge of its last.
    // The optional base columns stand outside these spans, so the headings hold with and without
    // them.
    t.PlaceElement(1, "SPOrgZ", "Nadpis4Z", "SPCelkK", "Nadpis4K", pts::Text("Sociální pojištění", pts::kCentre));
    t.PlaceElement(1, "ZPOrgZ", "Nadpis4Z", "ZPCelkK", "Nadpis4K", pts::Text("Zdravotní pojištění", pts::kCentre));
    t.PlaceElement(1, "DanZalZ", "Nadpis4Z", "DanBonK", "Nadpis4K", pts::Text("Daně", pts::kCentre));
    t.PlaceElement(1, "CelkOrgZ", "Nadpis4Z", "CelkPrK", "Nadpis4K", pts::Text("C e l k e m", pts::kCentre));
    for (const auto& c : cols)
      t.PlaceElement(1, LevyYearAnchor(c.stem, "Z").c_str(), "Nadpis5Z", LevyYearAnchor(c.stem, "K").c_str(),
                     "Nadpis5K", pts::Text(c.heading, pts::kRight));
    for (int p = 1; p <= months; ++p) {
      const std::string z = LevyYearRowAnchor(p, "Z"), k = LevyYearRowAnchor(p, "K");
      char month[16];
      // p counts rows, not calendar months: with from = 3 the first row is labelled "03.".
      std::snprintf(month, sizeof month, "%02d.", from - 1 + p);
      for (const auto& c : cols) {
        const std::string left = LevyYearAnchor(c.stem, "Z"), right = LevyYearAnchor(c.stem, "K");
        if (c.line == 0) {
          t.PlaceElement(1, left.c_str(), z.c_str(), right.c_str(), k.c_str(), pts::Text(month, pts::kRight));
          continue;
        }
        // Named by levy line and row, so with from = 3 the total social insurance of March is
        // _S4R1. Whoever fills the data must count the rows from the first month printed.
        const std::string column = "_S" + std::to_string(c.line) + "R" + std::to_string(p);
        t.PlaceElement(1, left.c_str(), z.c_str(), right.c_str(), k.c_str(), pts::Column(column, column, pts::kRight));
      }
    }

    // The report end.
    pts::ChainAnchors(t, 3, {{"UseckaZ", 20}, {"UseckaK", 1}, {"SumaZ", 5}, {"SumaK", 20}, {"VratkaZ", 10},
                             {"VratkaK", 20}, {"ZPoj1Z", 5}, {"ZPoj1K", 20}, {"ZPoj2Z", 1}, {"ZPoj2K", 20},
                             {"ZPoj3Z", 1}, {"ZPoj3K", 20}, {"ZPoj4Z", 1}, {"ZPoj4K", 20}, {"ZPojCZ", 1},
                             {"ZPojCK", 20}});
    t.PlaceElement(3, "MesZ", "UseckaZ", "CelkPrK", "UseckaK",
                   pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop | pt::kFrameBottom));
    // Reaches to the start of the next column, a little wider than the month column, which has no
    // sum of its own.
    t.PlaceElement(3, "MesZ", "SumaZ", "HrPrijZ", "SumaK", pts::Text("Celkem", pts::kLeft, pts::kBold, 9));
    for (const auto& c : cols) {
      if (c.line == 0) continue;
      const std::string column = "_Sum" + std::to_string(c.line);
      t.PlaceElement(3, LevyYearAnchor(c.stem, "Z").c_str(), "SumaZ", LevyYearAnchor(c.stem, "K").c_str(), "SumaK",
                     pts::Column(column, column, pts::kRight, pts::kBold));
    }
    t.PlaceElement(3, "MesZ", "VratkaZ", "SPCelkK", "VratkaK",
                   pts::Text("Úhrn vratek z ročního zúčtování daně:", pts::kLeft, pts::kBold));
    // Ends at DanZalK, so the amount lines up with the advance tax column, while its label starts
    // at the left edge of the same line.
    t.PlaceElement(3, "MesZ", "VratkaZ", "DanZalK", "VratkaK", pts::Column("_Vratka", "_Vratka", pts::kRight));
    t.PlaceElement(3, "MesZ", "ZPoj1Z", "SPCelkK", "ZPoj1K",
                   pts::Text("Zákonné pojištění odpovědnosti:", pts::kLeft, pts::kBold));
    // The amounts end at SPCelkK. The first one shares its line with the label placed above; the
    // other three stand alone below it.
    for (int q = 1; q <= 4; ++q) {
      const std::string z = "ZPoj" + std::to_string(q) + "Z", k = "ZPoj" + std::to_string(q) + "K";
      const std::string column = "_ZPoj" + std::to_string(q);
      t.PlaceElement(3, "MesZ", z.c_str(), "SPCelkK", k.c_str(), pts::Column(column, column, pts::kRight));
    }
    // The total comes as a report parameter, not as a data column like the four amounts above it.
    auto total = pts::Parameter(4, pts::kRight, 0);
    total->SetStyle(pts::kBold);
    t.PlaceElement(3, "MesZ", "ZPojCZ", "SPCelkK", "ZPojCK", std::move(total));
  });
}

}  // namespace pel::reports
