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

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
// The vertical rules of the form and the rows of the department footer.
std::string C(int n) { return "CtsCara" + Two(n); }
std::string R(int n) { return "CtsRad" + Two(n); }

std::unique_ptr<TptsGraf_Usecka> Rule(int kind, int pen) { return TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kind, pen); }

std::unique_ptr<TptsText_Promenna> Code(int code, const char* caption, TAlignSet align) {
  return Column("AA" + std::to_string(code), caption, align);
}

void Fill(TptsSestava& t) {
  const int days = TallySheetDays();
  t.SetFont("Fulvia Condensed", 10, 0, 0);
  t.AddAnchor(0, C(1), nullptr, 7);
  t.AddAnchor(2, "Jmeno", nullptr, 7);
  t.AddAnchor(17, "Text", nullptr, 7);
  t.AddAnchor(127, C(2), nullptr, 7);
  for (int i = 3; i <= 18; ++i) t.AddAnchor(142 + 15 * (i - 3), C(i), nullptr, 7);
  for (int i = 19; i <= 21; ++i) t.AddAnchor(387 + 20 * (i - 19), C(i), nullptr, 7);
  for (int i = 22; i <= 25; ++i) t.AddAnchor(497 + 70 * (i - 22), C(i), nullptr, 7);

  ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 15}, {"Nadpis2Z", 5}, {"Nadpis2K", 15}, {"UseckaZ", 20},
                      {"Nadpis3Z", 3}, {"Nadpis3K", 10}, {"Nadpis4Z", 1}, {"Nadpis4K", 8}, {"UseckaK", 8},
                      {"Nadpis5Z", 1}, {"Nadpis5K", 8}, {"Usecka1Z", 8}, {"Nadpis6Z", 1}, {"Nadpis6K", 6},
                      {"Usecka1K", 10}});
  auto head = [&t](const std::string& l, const char* row, const std::string& r, auto element) {
    t.PlaceElement(1, l, std::string(row) + "Z", r, std::string(row) + "K", std::move(element));
  };
  head("Jmeno", "Nadpis1", C(25), Parameter(0, kLeft, 12));
  head("Jmeno", "Nadpis2", C(25), Parameter(1, kLeft, 12));
  head("Jmeno", "Nadpis2", C(25), Parameter(2, kRight, 12));
  head("Jmeno", "Nadpis2", C(25), Text("Období:        ", kRight, 0, 12));
  head(C(21), "Nadpis2", C(25), Code(60001, "Utvar", kLeft));
  head(C(21), "Nadpis2", C(25), Text("Středisko:", kLeft, 0, 12));
  t.PlaceElement(1, C(1), "UseckaZ", C(25), "UseckaZ", Rule(2, 2));
  head("Jmeno", "Nadpis3", C(2), Parameter(3, kLeft, 12));
  head(C(2), "Nadpis3", C(18), Text("D o ch á z k a", kCentre, 0, 11));
  const std::pair<int, const char*> upper[] = {{18, "Dny"}, {21, "Hodiny"}, {22, "Nadtarifní"}, {23, "Jiné"}, {24, "Cestovní"}};
  const std::pair<int, const char*> lower[] = {{18, "odp.  neodp."}, {21, "neodp."}, {22, "složka"}, {23, "mzdy"}, {24, "náhrady"}};
  auto right_of = [](int c) { return c == 18 ? 21 : c + 1; };
  for (const auto& [c, text] : upper) head(C(c), "Nadpis3", C(right_of(c)), Text(text, kCentre, 0, 12));
  for (const auto& [c, text] : lower) head(C(c), "Nadpis4", C(right_of(c)), Text(text, kCentre, 0, 12));
  t.PlaceElement(1, C(1), "UseckaZ", C(21), "UseckaK", Rule(8, 2));
  t.PlaceElement(1, "Jmeno", "UseckaK", C(20), "Usecka1Z", Text("Osobní číslo", kLeft, 0, 12));
  // The day numbers: 1 to 15 over the first line of boxes, the rest of the
  // month over the second.
  for (int d = 1; d <= 15; ++d)
    t.PlaceElement(1, C(d + 1), "UseckaK", C(d + 2), "Usecka1Z", Parameter(12 + d, kCentre, 10));
  for (int d = 16; d <= days; ++d)
    t.PlaceElement(1, C(d - 14), "Usecka1Z", C(d - 13), "Usecka1K", Parameter(12 + d, kCentre, 10));
  t.PlaceElement(1, C(19), "UseckaK", C(20), "Usecka1Z", Text("D", kCentre, 0, 12));
  t.PlaceElement(1, C(20), "UseckaK", C(21), "Usecka1Z", Text("N", kCentre, 0, 12));
  t.PlaceElement(1, "Jmeno", "Usecka1Z", C(20), "Usecka1K", Text("J m é n o", kLeft, 0, 12));
  t.PlaceElement(1, C(19), "Usecka1Z", C(20), "Usecka1K", Text("§", kCentre, 0, 12));
  t.PlaceElement(1, C(2), "Usecka1Z", C(21), "Usecka1Z", Rule(2, 2));
  t.PlaceElement(1, C(1), "Usecka1K", C(25), "Usecka1K", Rule(8, 2));
  for (const auto& [l, r] : {std::pair{1, 2}, {18, 21}, {22, 23}, {24, 25}})
    t.PlaceElement(1, C(l), "UseckaZ", C(r), "Usecka1K", Rule(5, 2));
  for (int c = 3; c <= 17; ++c) t.PlaceElement(1, C(c), "UseckaK", C(c), "Usecka1K", Rule(1, 2));
  t.PlaceElement(1, C(19), "UseckaK", C(20), "Usecka1K", Rule(5, 2));
  t.SetSectionOption(1, nullptr, 1);

  // Two lines a row; only the list of employees fills them in.
  ChainAnchors(t, 2, {{"DataZ", 0}, {"DataK", 10}, {"UseckaZ", 9}, {"Data1Z", 1}, {"Data1K", 10}, {"UseckaK", 9}});
  if (TallySheetVariant() == 1) {
    t.PlaceElement(2, "Jmeno", "DataZ", C(25), "DataK", Code(2, "OsCis", kLeft));
    t.PlaceElement(2, "Jmeno", "Data1Z", C(25), "Data1K", Code(376, "Jmeno", kLeft));
  }
  t.PlaceElement(2, C(2), "UseckaZ", C(18), "UseckaK", Rule(2, 1));
  t.PlaceElement(2, C(19), "UseckaZ", C(21), "UseckaK", Rule(2, 1));
  t.PlaceElement(2, C(1), "UseckaZ", C(25), "UseckaK", Rule(8, 2));
  t.PlaceElement(2, C(1), "DataZ", C(25), "UseckaK", Rule(5, 2));
  for (int c = 2; c <= 24; ++c) t.PlaceElement(2, C(c), "DataZ", C(c), "UseckaK", Rule(1, 1));
  t.SetSectionOption(2, nullptr, 0);

  // A page per department, closed by the legend and the signatures.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Code(1, "_Utvar", kLeft)));
  group.SetOptions(1);
  t.SetSectionOption(5, &group, 0);
  t.AddAnchor(0, R(1), &group, 6);
  for (int r = 2; r <= 6; ++r) t.AddAnchorRelative(R(r), 6, 15, R(r - 1), &group);
  t.AddAnchorRelative(R(7), 6, 30, R(6), &group);
  for (int r = 8; r <= 10; ++r) t.AddAnchorRelative(R(r), 6, 25, R(r - 1), &group);
  auto foot = [&t, &group](const std::string& l, int top, const std::string& r, int bottom, auto element) {
    t.PlaceElementInGroup(group, true, l, R(top), r, R(bottom), std::move(element));
  };
  foot("Jmeno", 1, C(25), 3, Text("S o u č e t :", kLeft, 0, 11));
  foot(C(1), 1, C(25), 3, Rule(5, 2));
  for (const auto& [l, r] : {std::pair{18, 19}, {20, 21}, {22, 23}}) foot(C(l), 1, C(r), 3, Rule(5, 1));
  foot(C(24), 1, C(25), 3, Rule(1, 1));
  foot(C(19), 2, C(21), 3, Rule(2, 1));
  foot(C(1), 2, C(25), 3, Rule(8, 2));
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
    foot("Jmeno", g.row, C(25), g.row + 1, Text(g.mark, kLeft, 0, 11));
    foot("Text", g.row, C(25), g.row + 1, Parameter(g.parameter, kLeft, 11));
    if (g.mark2) {
      foot(C(11), g.row, C(25), g.row + 1, Text(g.mark2, kLeft, 0, 11));
      foot(C(12), g.row, C(25), g.row + 1, Parameter(g.parameter2, kLeft, 11));
      foot(C(17), g.row, C(25), g.row + 1, Text(g.mark3, kLeft, 0, 11));
      foot(C(18), g.row, C(25), g.row + 1, Parameter(g.parameter3, kLeft, 11));
      foot(C(22), g.row, C(25), g.row + 1, Text(g.note, kLeft, 0, 11));
    }
  }
  foot("Jmeno", 6, C(25), 7, Parameter(11, kLeft, 11));
  const std::string points(145, '.');
  foot(C(1), 7, C(16), 8, Text("Sdělení pro účtárnu : " + std::string(97, '.'), kLeft, 0, 11));
  foot(C(22), 7, C(25), 8, Text("V " + CompanyParameterText("P012") + " dne " + std::string(89, '.'), kLeft, 0, 11));
  foot(C(1), 8, C(16), 9, Text(points, kLeft, 0, 11));
  foot(C(22), 8, C(25), 9, Text("Vypracoval : " + std::string(88, '.'), kLeft, 0, 11));
  foot(C(1), 9, C(16), 10, Text(points, kLeft, 0, 11));
  foot(C(22), 9, C(25), 10, Text("Odpovědný vedoucí : " + std::string(81, '.'), kLeft, 0, 11));
}

}  // namespace

void BuildTallySheetLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Morvan docházka", Fill); }

}  // namespace pel::reports
