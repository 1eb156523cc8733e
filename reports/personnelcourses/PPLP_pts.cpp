// The page of report 100: the heading with the captions of the variant, a
// department group, and within it a block per employee (number, name,
// birth date, function) whose rows are his medical checks.

#include <ostream>

#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personnelcourses/CourseLayout.h"
#include "reports/personnelcourses/u_P_PLP.h"

namespace pel::reports::personnelcourses {

namespace {

using namespace printtemplates;
using namespace reports::pts;

void Fill(TptsSestava& t) {
  const bool completed = MedicalChecksReportRun().variant == 2;
  PlaceCourseFrame(t, 10, 80);
  PlaceCourseHeading(t, 13);
  const auto caption = [&t](const char* l, const char* row, const char* r, const char* text) {
    t.PlaceElement(1, l, std::string(row) + "Z", r, std::string(row) + "K", Text(text, kLeft));
  };
  caption("DatumZ", "Nadpis4", "OsCisK", "OsČís");
  caption("JmenoZ", "Nadpis4", "JmenoK", "Jméno");
  caption("NarozenZ", "Nadpis4", "NarozenK", "Narozen(-a)");
  caption("TextZ", "Nadpis4", "TextK", "Funkce");
  caption("DatumZ", "Nadpis5", "DatumK", "Datum");
  caption("NazevZ", "Nadpis5", "NazevK", "Název prohlídky");
  caption("TextZ", "Nadpis5", "TextK", "Upřesnění");
  caption("NazevZ", "Nadpis6", "NazevK", "Lékařské zařízení");
  if (completed) caption("DatumZ", "Nadpis6", "DatumK", "Splněno");

  ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 15}, {"Data2Z", 5}, {"Data2K", 15}, {"UseckaK", 5}});
  t.PlaceElement(2, "DatumZ", "DataZ", "DatumK", "DataK", Column("_Termin", "Termin", kLeft));
  t.PlaceElement(2, "NazevZ", "DataZ", "NazevK", "DataK", Column("_Nazev", "Nazev", kLeft));
  t.PlaceElement(2, "TextZ", "DataZ", "TextK", "DataK", Column("_Text", "Text", kLeft));
  t.PlaceElement(2, "NazevZ", "Data2Z", "NazevK", "Data2K", Column("_Zarizeni", "Zarizeni", kLeft));
  if (completed) t.PlaceElement(2, "DatumZ", "Data2Z", "DatumK", "Data2K", Column("_Datum", "Datum", kLeft));
  t.PlaceElement(2, "OsCisZ", "Data2K", "TextK", "UseckaK", Line(8, 1));

  auto& department = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1b", "UTVAR", kRight)));
  ChainAnchors(t, 5, &department, {{"DataZ", 15}, {"DataK", 15}, {"UseckaK", 5}});
  t.PlaceElementInGroup(department, false, "OsCisZ", "DataZ", "OsCisK", "DataK", Text("Útvar : ", kLeft, kBold));
  t.PlaceElementInGroup(department, false, "Utvar", "DataZ", "JmenoK", "DataK", Column("Y1b", "Utvar", kLeft, kBold));
  t.PlaceElementInGroup(department, false, "UtvarNaz", "DataZ", "JmenoK", "DataK",
                        Column("NUT02", "SKUPINAUTVAR", kLeft, kBold));
  t.PlaceElementInGroup(department, false, "OsCisZ", "DataK", "JmenoK", "UseckaK", Line(8, 3));

  auto& employee = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1a", "_OsCis", kRight)));
  ChainAnchors(t, 5, &employee, {{"Data1Z", 15}, {"Data1K", 20}});
  t.PlaceElementInGroup(employee, false, "OsCisZ", "Data1Z", "OsCisK", "Data1K", Column("Y1a", "OSCIS", kRight, kBold));
  t.PlaceElementInGroup(employee, false, "JmenoZ", "Data1Z", "JmenoK", "Data1K",
                        Column("JmenoTituly", "_JMENO", kLeft, kBold));
  t.PlaceElementInGroup(employee, false, "NarozenZ", "Data1Z", "NarozenK", "Data1K",
                        Column("Y2abc", "_NAROZEN", kLeft, kBold));
  t.PlaceElementInGroup(employee, false, "TextZ", "Data1Z", "TextK", "Data1K", Column("_Funkce", "_FUNKCE", kLeft, kBold));
}

}  // namespace

void BuildMedicalChecksReportLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Pracovni smlouva", [](TptsSestava& t) { Fill(t); });
}

}  // namespace pel::reports::personnelcourses
