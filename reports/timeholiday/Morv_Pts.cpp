// The ruled form of the summary wage tally sheet.

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/timeholiday/U_S_Morv.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Draws a ruled attendance form in which an employee takes two lines of day boxes, with a page per
// department that ends in totals, a legend and signature lines. Numbered vertical rules, from 1 at
// the left edge to 25 at the right, form the grid that the page header, the employee rows and the
// department footer share, so moving one rule moves it in each band. The builder at the end passes
// the fill function to WriteTemplateGuarded. The fill function reads the number of days, the sheet
// variant and a company parameter while it runs, so these must be in place before the builder is
// called.
std::string MorvPtsTwo(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
// The vertical rules of the form and the rows of the department footer.
std::string MorvPtsC(int n) { return "CtsCara" + MorvPtsTwo(n); }
// Rows are padded to two digits like the rules, so row 1 is CtsRad01 and row 10 is CtsRad10.
std::string MorvPtsR(int n) { return "CtsRad" + MorvPtsTwo(n); }

std::unique_ptr<TptsGraf_Usecka> MorvPtsRule(int kind, int pen) { return TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kind, pen); }

// The code goes into the field name without padding: 2 gives AA2 and 376 gives AA376.
std::unique_ptr<TptsText_Promenna> MorvPtsCode(int code, const char* caption, TAlignSet align) {
  return Column("AA" + std::to_string(code), caption, align);
}

void FillMorvPts(TptsSestava& t) {
  const int days = TallySheetDays();
  t.SetFont("Fulvia Condensed", 10, 0, 0);
  t.AddAnchor(0, MorvPtsC(1), nullptr, 7);
  t.AddAnchor(2, "Jmeno", nullptr, 7);
  // Start of the legend explanations; the marks start at Jmeno, 15 units to the left.
  t.AddAnchor(17, "Text", nullptr, 7);
  t.AddAnchor(127, MorvPtsC(2), nullptr, 7);
  // Rules 2 to 18 stand 15 apart, from 127 to 367, and enclose 16 day boxes. Sixteen are needed
  // because the second line holds days 16 to 31.
  for (int i = 3; i <= 18; ++i) t.AddAnchor(142 + 15 * (i - 3), MorvPtsC(i), nullptr, 7);
  for (int i = 19; i <= 21; ++i) t.AddAnchor(387 + 20 * (i - 19), MorvPtsC(i), nullptr, 7);
  for (int i = 22; i <= 25; ++i) t.AddAnchor(497 + 70 * (i - 22), MorvPtsC(i), nullptr, 7);

  // UseckaK, Usecka1Z and Usecka1K bound the two lines of day numbers. The steps between them add
  // up to 1 + 8 + 8 and 1 + 6 + 10, so both lines are 17 high; change one step and its neighbours
  // must make up for it.
  ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 15}, {"Nadpis2Z", 5}, {"Nadpis2K", 15}, {"UseckaZ", 20},
                      {"Nadpis3Z", 3}, {"Nadpis3K", 10}, {"Nadpis4Z", 1}, {"Nadpis4K", 8}, {"UseckaK", 8},
                      {"Nadpis5Z", 1}, {"Nadpis5K", 8}, {"Usecka1Z", 8}, {"Nadpis6Z", 1}, {"Nadpis6K", 6},
                      {"Usecka1K", 10}});
  // Fixes section 1 and turns a row stem into its top and bottom anchors, so "Nadpis3" means
  // Nadpis3Z to Nadpis3K. The element comes in by value and is moved on, since the unique_ptr it
  // holds cannot be copied.
  auto head = [&t](const std::string& l, const char* row, const std::string& r, auto element) {
    t.PlaceElement(1, l, std::string(row) + "Z", r, std::string(row) + "K", std::move(element));
  };
  head("Jmeno", "Nadpis1", MorvPtsC(25), Parameter(0, kLeft, 12));
  head("Jmeno", "Nadpis2", MorvPtsC(25), Parameter(1, kLeft, 12));
  head("Jmeno", "Nadpis2", MorvPtsC(25), Parameter(2, kRight, 12));
  // Label and value are both set against the right edge of the same band; the trailing blanks keep
  // the label to the left of the value.
  head("Jmeno", "Nadpis2", MorvPtsC(25), Text("Období:        ", kRight, 0, 12));
  head(MorvPtsC(21), "Nadpis2", MorvPtsC(25), MorvPtsCode(60001, "Utvar", kLeft));
  head(MorvPtsC(21), "Nadpis2", MorvPtsC(25), Text("Středisko:", kLeft, 0, 12));
  t.PlaceElement(1, MorvPtsC(1), "UseckaZ", MorvPtsC(25), "UseckaZ", MorvPtsRule(2, 2));
  head("Jmeno", "Nadpis3", MorvPtsC(2), Parameter(3, kLeft, 12));
  head(MorvPtsC(2), "Nadpis3", MorvPtsC(18), Text("D o ch á z k a", kCentre, 0, 11));
  const std::pair<int, const char*> upper[] = {{18, "Dny"}, {21, "Hodiny"}, {22, "Nadtarifní"}, {23, "Jiné"}, {24, "Cestovní"}};
  const std::pair<int, const char*> lower[] = {{18, "odp.  neodp."}, {21, "neodp."}, {22, "složka"}, {23, "mzdy"}, {24, "náhrady"}};
  // The heading at rule 18 covers three columns, 367 to 427, and so ends at rule 21. The others
  // end at the next rule, for example 21 at 22.
  auto right_of = [](int c) { return c == 18 ? 21 : c + 1; };
  for (const auto& [c, text] : upper) head(MorvPtsC(c), "Nadpis3", MorvPtsC(right_of(c)), Text(text, kCentre, 0, 12));
  for (const auto& [c, text] : lower) head(MorvPtsC(c), "Nadpis4", MorvPtsC(right_of(c)), Text(text, kCentre, 0, 12));
  t.PlaceElement(1, MorvPtsC(1), "UseckaZ", MorvPtsC(21), "UseckaK", MorvPtsRule(8, 2));
  t.PlaceElement(1, "Jmeno", "UseckaK", MorvPtsC(20), "Usecka1Z", Text("Osobní číslo", kLeft, 0, 12));
  // The day numbers: 1 to 15 over the first line of boxes, the rest of the
  // month over the second.
  for (int d = 1; d <= 15; ++d)
    t.PlaceElement(1, MorvPtsC(d + 1), "UseckaK", MorvPtsC(d + 2), "Usecka1Z", Parameter(12 + d, kCentre, 10));
  // Day 16 starts again at rule 2 and day 31 ends at rule 18. A month of 30 days leaves the last
  // box without a number, but its rules are still drawn. Day numbers come from parameters 13 to
  // 43, clear of the ones used by the headings and the legend.
  for (int d = 16; d <= days; ++d)
    t.PlaceElement(1, MorvPtsC(d - 14), "Usecka1Z", MorvPtsC(d - 13), "Usecka1K", Parameter(12 + d, kCentre, 10));
  t.PlaceElement(1, MorvPtsC(19), "UseckaK", MorvPtsC(20), "Usecka1Z", Text("D", kCentre, 0, 12));
  t.PlaceElement(1, MorvPtsC(20), "UseckaK", MorvPtsC(21), "Usecka1Z", Text("N", kCentre, 0, 12));
  t.PlaceElement(1, "Jmeno", "Usecka1Z", MorvPtsC(20), "Usecka1K", Text("J m é n o", kLeft, 0, 12));
  t.PlaceElement(1, MorvPtsC(19), "Usecka1Z", MorvPtsC(20), "Usecka1K", Text("§", kCentre, 0, 12));
  t.PlaceElement(1, MorvPtsC(2), "Usecka1Z", MorvPtsC(21), "Usecka1Z", MorvPtsRule(2, 2));
  t.PlaceElement(1, MorvPtsC(1), "Usecka1K", MorvPtsC(25), "Usecka1K", MorvPtsRule(8, 2));
  for (const auto& [l, r] : {std::pair{1, 2}, {18, 21}, {22, 23}, {24, 25}})
    t.PlaceElement(1, MorvPtsC(l), "UseckaZ", MorvPtsC(r), "Usecka1K", MorvPtsRule(5, 2));
  // Left and right are the same anchor, which gives a vertical line. Rules 2 and 18 are left out
  // because they are already edges of the rectangles placed just above.
  for (int c = 3; c <= 17; ++c) t.PlaceElement(1, MorvPtsC(c), "UseckaK", MorvPtsC(c), "Usecka1K", MorvPtsRule(1, 2));
  t.PlaceElement(1, MorvPtsC(19), "UseckaK", MorvPtsC(20), "Usecka1K", MorvPtsRule(5, 2));
  t.SetSectionOption(1, nullptr, 1);

  // MorvPtsTwo lines a row; only the list of employees fills them in.
  ChainAnchors(t, 2, {{"DataZ", 0}, {"DataK", 10}, {"UseckaZ", 9}, {"Data1Z", 1}, {"Data1K", 10}, {"UseckaK", 9}});
  // The number stands on the first line and the name on the second, matching the two captions in
  // the page header. The rules below are placed for every variant, so the others still print the
  // boxes, without number or name.
  if (TallySheetVariant() == 1) {
    t.PlaceElement(2, "Jmeno", "DataZ", MorvPtsC(25), "DataK", MorvPtsCode(2, "OsCis", kLeft));
    t.PlaceElement(2, "Jmeno", "Data1Z", MorvPtsC(25), "Data1K", MorvPtsCode(376, "Jmeno", kLeft));
  }
  // This rule and the next divide the row in half but leave out the stretch from rule 18 to 19, so
  // that box is not split between the two lines.
  t.PlaceElement(2, MorvPtsC(2), "UseckaZ", MorvPtsC(18), "UseckaK", MorvPtsRule(2, 1));
  t.PlaceElement(2, MorvPtsC(19), "UseckaZ", MorvPtsC(21), "UseckaK", MorvPtsRule(2, 1));
  t.PlaceElement(2, MorvPtsC(1), "UseckaZ", MorvPtsC(25), "UseckaK", MorvPtsRule(8, 2));
  t.PlaceElement(2, MorvPtsC(1), "DataZ", MorvPtsC(25), "UseckaK", MorvPtsRule(5, 2));
  // The inner rules use pen 1; rules 1 and 25 belong to the rectangle above, which uses pen 2.
  for (int c = 2; c <= 24; ++c) t.PlaceElement(2, MorvPtsC(c), "DataZ", MorvPtsC(c), "UseckaK", MorvPtsRule(1, 1));
  t.SetSectionOption(2, nullptr, 0);

  // A page per department, closed by the legend and the signatures.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*MorvPtsCode(1, "_Utvar", kLeft)));
  group.SetOptions(1);
  t.SetSectionOption(5, &group, 0);
  t.AddAnchor(0, MorvPtsR(1), &group, 6);
  // Rows 1 to 6 lie 15 apart, at 0 to 75. Row 7 follows at 105, and rows 8 to 10 at 130, 155 and
  // 180, which leaves more height for the lines filled in by hand.
  for (int r = 2; r <= 6; ++r) t.AddAnchorRelative(MorvPtsR(r), 6, 15, MorvPtsR(r - 1), &group);
  t.AddAnchorRelative(MorvPtsR(7), 6, 30, MorvPtsR(6), &group);
  for (int r = 8; r <= 10; ++r) t.AddAnchorRelative(MorvPtsR(r), 6, 25, MorvPtsR(r - 1), &group);
  auto foot = [&t, &group](const std::string& l, int top, const std::string& r, int bottom, auto element) {
    t.PlaceElementInGroup(group, true, l, MorvPtsR(top), r, MorvPtsR(bottom), std::move(element));
  };
  // The totals box spans two row steps, 0 to 30, so that it can be halved like an employee's row.
  foot("Jmeno", 1, MorvPtsC(25), 3, Text("S o u č e t :", kLeft, 0, 11));
  foot(MorvPtsC(1), 1, MorvPtsC(25), 3, MorvPtsRule(5, 2));
  for (const auto& [l, r] : {std::pair{18, 19}, {20, 21}, {22, 23}}) foot(MorvPtsC(l), 1, MorvPtsC(r), 3, MorvPtsRule(5, 1));
  foot(MorvPtsC(24), 1, MorvPtsC(25), 3, MorvPtsRule(1, 1));
  foot(MorvPtsC(19), 2, MorvPtsC(21), 3, MorvPtsRule(2, 1));
  foot(MorvPtsC(1), 2, MorvPtsC(25), 3, MorvPtsRule(8, 2));
  // One legend line holds up to three marks with the parameters that explain them, and a note at
  // the right. The row number is also its top anchor: row 3 lies between footer rows 3 and 4, at
  // 30 to 45.
  struct Legend {
    int row;
    const char* mark;
    int parameter;
    const char* mark2;
    int parameter2;
    const char* mark3;
    int parameter3;
    const char* note;
  };
  for (const Legend& g : {Legend{3, "-", 4, "D", 7, "NV", 9, "Souhrnná výčetka se předává mzdové účtárně "},
                          Legend{4, "§", 5, "S", 8, "A", 10, "nejpozději třetí pracovní den do 12:00 hod."},
                          Legend{5, "N", 6, nullptr, 0, nullptr, 0, nullptr}}) {
    foot("Jmeno", g.row, MorvPtsC(25), g.row + 1, Text(g.mark, kLeft, 0, 11));
    foot("Text", g.row, MorvPtsC(25), g.row + 1, Parameter(g.parameter, kLeft, 11));
    // This one test covers the second mark, the third mark and the note, which are passed on
    // unchecked. A line that sets mark2 must therefore set mark3 and note as well.
    if (g.mark2) {
      foot(MorvPtsC(11), g.row, MorvPtsC(25), g.row + 1, Text(g.mark2, kLeft, 0, 11));
      foot(MorvPtsC(12), g.row, MorvPtsC(25), g.row + 1, Parameter(g.parameter2, kLeft, 11));
      foot(MorvPtsC(17), g.row, MorvPtsC(25), g.row + 1, Text(g.mark3, kLeft, 0, 11));
      foot(MorvPtsC(18), g.row, MorvPtsC(25), g.row + 1, Parameter(g.parameter3, kLeft, 11));
      foot(MorvPtsC(22), g.row, MorvPtsC(25), g.row + 1, Text(g.note, kLeft, 0, 11));
    }
  }
  foot("Jmeno", 6, MorvPtsC(25), 7, Parameter(11, kLeft, 11));
  // The dots are the writing lines. A line that begins with a label gets fewer of them, 97 against
  // 145 here, so a longer label needs its count lowered.
  const std::string points(145, '.');
  foot(MorvPtsC(1), 7, MorvPtsC(16), 8, Text("Sdělení pro účtárnu : " + std::string(97, '.'), kLeft, 0, 11));
  // The company parameter is joined into fixed text while the layout is built, so a changed value
  // shows up once the layout is built again.
  foot(MorvPtsC(22), 7, MorvPtsC(25), 8, Text("V " + CompanyParameterText("P012") + " dne " + std::string(89, '.'), kLeft, 0, 11));
  foot(MorvPtsC(1), 8, MorvPtsC(16), 9, Text(points, kLeft, 0, 11));
  foot(MorvPtsC(22), 8, MorvPtsC(25), 9, Text("Vypracoval : " + std::string(88, '.'), kLeft, 0, 11));
  foot(MorvPtsC(1), 9, MorvPtsC(16), 10, Text(points, kLeft, 0, 11));
  foot(MorvPtsC(22), 9, MorvPtsC(25), 10, Text("Odpovědný vedoucí : " + std::string(81, '.'), kLeft, 0, 11));
}

}  // namespace

// The result of WriteTemplateGuarded is dropped, so the caller learns nothing from this function
// about how the writing went.
void BuildTallySheetLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Morvan docházka", FillMorvPts); }

}  // namespace pel::reports
