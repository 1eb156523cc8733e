// The page of report 166: the heading of report 100 with the date done
// always, a department group, and rows that are either an employee's
// (number, name, birth date, function) or a check's.

#include <ostream>

#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personnelcourses/CourseLayout.h"
#include "reports/personnelcourses/u_P_PLPA.h"

namespace pel::reports::personnelcourses {

namespace {

using namespace printtemplates;
using namespace reports::pts;

void Fill(TptsSestava& t) {
  PlaceCourseFrame(t, 20, 90);
  PlaceCourseHeading(t, 13);
  const auto caption = [&t](const char* l, const char* row, const char* r, const char* text) {
    t.PlaceElement(1, l, std::string(row) + "Z", r, std::string(row) + "K", Text(text, kLeft));
  };
  caption("DatumZ", "Nadpis4", "DatumK", "OsČís");
  caption("NazevZ", "Nadpis4", "NazevK", "Jméno");
  caption("NarozenZ", "Nadpis4", "NarozenK", "Narozen(-a)");
  caption("TextZ", "Nadpis4", "TextK", "Funkce");
  caption("DatumZ", "Nadpis5", "DatumK", "Datum");
  caption("NazevZ", "Nadpis5", "NazevK", "Název prohlídky");
  caption("TextZ", "Nadpis5", "TextK", "Upřesnění");
  caption("NazevZ", "Nadpis6", "NazevK", "Lékařské zařízení");
  caption("DatumZ", "Nadpis6", "DatumK", "Splněno");

  ChainAnchors(t, 2, {{"DataZ", 15}, {"DataK", 10}, {"Data2Z", 5}, {"Data2K", 10}, {"UseckaZ", 2}, {"UseckaK", 1}});
  t.PlaceElement(2, "DatumZ", "DataZ", "DatumK", "DataK", Column("Y1a", "OSCIS", kRight, kBold));
  t.PlaceElement(2, "NazevZ", "DataZ", "NazevK", "DataK", Column("JmenoTituly", "_JMENO", kLeft, kBold));
  t.PlaceElement(2, "NarozenZ", "DataZ", "NarozenK", "DataK", Column("Y2abc", "_NAROZEN", kLeft, kBold));
  t.PlaceElement(2, "TextZ", "DataZ", "TextK", "DataK", Column("_Funkce", "_FUNKCE", kLeft, kBold));
  t.PlaceElement(2, "DatumZ", "DataZ", "DatumK", "DataK", Column("_Termin", "Termin", kLeft));
  t.PlaceElement(2, "NazevZ", "DataZ", "NazevK", "DataK", Column("_Nazev", "Nazev", kLeft));
  t.PlaceElement(2, "TextZ", "DataZ", "TextK", "DataK", Column("_Text", "Text", kLeft));
  t.PlaceElement(2, "DatumZ", "Data2Z", "DatumK", "Data2K", Column("_Datum", "Datum", kLeft));
  t.PlaceElement(2, "NazevZ", "Data2Z", "NazevK", "Data2K", Column("_Zarizeni", "Zarizeni", kLeft));
  t.PlaceElement(2, "OsCisZ", "Data2K", "TextK", "UseckaK", Column("_Podtrzeno", "Podtrzeno", kLeft));

  auto& department = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1b", "UTVAR", kRight)));
  ChainAnchors(t, 5, &department, {{"DataZ", 15}, {"DataK", 15}, {"UseckaK", 5}});
  t.PlaceElementInGroup(department, false, "OsCisZ", "DataZ", "OsCisK", "DataK", Text("Útvar : ", kLeft, kBold));
  t.PlaceElementInGroup(department, false, "Utvar", "DataZ", "JmenoK", "DataK", Column("Y1b", "Utvar", kLeft, kBold));
  t.PlaceElementInGroup(department, false, "UtvarNaz", "DataZ", "JmenoK", "DataK",
                        Column("NUT02", "SKUPINAUTVAR", kLeft, kBold));
  t.PlaceElementInGroup(department, false, "OsCisZ", "DataK", "JmenoK", "UseckaK", Line(8, 3));
}

}  // namespace

void BuildEmployeeMedicalChecksLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Pracovni smlouva", [](TptsSestava& t) { Fill(t); });
}

}  // namespace pel::reports::personnelcourses
