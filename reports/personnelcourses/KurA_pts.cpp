// The page of report 165: the heading of report 99 with both captions of
// the completed courses, a department group, and rows that are either an
// employee's (number and name) or a course's, sharing the body's places.

#include <ostream>

#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personnelcourses/CourseLayout.h"
#include "reports/personnelcourses/u_P_KurA.h"

namespace pel::reports::personnelcourses {

namespace {

using namespace printtemplates;
using namespace reports::pts;

void Fill(TptsSestava& t) {
  PlaceCourseFrame(t, 0, 0);
  PlaceCourseHeading(t, 14);
  const auto caption = [&t](const char* l, const char* row, const char* r, const char* text, TAlignSet align) {
    t.PlaceElement(1, l, std::string(row) + "Z", r, std::string(row) + "K", Text(text, align));
  };
  caption("OsCisZ", "Nadpis4", "OsCisK", "OsČís", kRight);
  caption("JmenoZ", "Nadpis4", "JmenoK", "Jméno", kLeft);
  caption("DatumZ", "Nadpis5", "DatumK", "Datum", kLeft);
  caption("NazevZ", "Nadpis5", "NazevK", "Název kurzu", kLeft);
  caption("TextZ", "Nadpis5", "TextK", "Upřesnění kurzu", kLeft);
  caption("NazevZ", "Nadpis6", "NazevK", "Školicí zařízení", kLeft);
  caption("OsCisZ", "Nadpis6", "DatumK", "Splněno", kLeft);
  caption("TextZ", "Nadpis6", "TextK", "Cena kurzu", kLeft);

  ChainAnchors(t, 2, {{"DataZ", 15}, {"DataK", 10}, {"Data2Z", 5}, {"Data2K", 10}, {"UseckaZ", 2}, {"UseckaK", 1}});
  t.PlaceElement(2, "OsCisZ", "DataZ", "OsCisK", "DataK", Column("Y1a", "OSCIS", kRight, kBold));
  t.PlaceElement(2, "JmenoZ", "DataZ", "JmenoK", "DataK", Column("JmenoTituly", "_JMENO", kLeft, kBold));
  t.PlaceElement(2, "OsCisZ", "DataZ", "DatumK", "DataK", Column("_Termin", "Termin", kLeft));
  t.PlaceElement(2, "NazevZ", "DataZ", "NazevK", "DataK", Column("_NazevKurA", "NazevKurA", kLeft));
  t.PlaceElement(2, "TextZ", "DataZ", "TextK", "DataK", Column("_TextKurA", "TextKurA", kLeft));
  t.PlaceElement(2, "NazevZ", "Data2Z", "NazevK", "Data2K", Column("_Zarizeni", "Zarizeni", kLeft));
  t.PlaceElement(2, "OsCisZ", "Data2Z", "DatumK", "Data2K", Column("_DatumOdDo", "DatumOdDo", kLeft));
  t.PlaceElement(2, "TextZ", "Data2Z", "TextK", "Data2K", Column("_Cena", "Cena", kLeft));
  t.PlaceElement(2, "OsCisZ", "Data2K", "TextK", "UseckaK", Column("_Podtrzeno", "Podtrzeno", kLeft));

  auto& department = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1b", "UTVAR", kRight)));
  ChainAnchors(t, 5, &department, {{"DataZ", 15}, {"DataK", 20}, {"UseckaK", 10}});
  t.PlaceElementInGroup(department, false, "OsCisZ", "DataZ", "OsCisK", "DataK", Text("Útvar : ", kLeft, kBold));
  t.PlaceElementInGroup(department, false, "Utvar", "DataZ", "JmenoK", "DataK", Column("Y1b", "Utvar1", kLeft, kBold));
  t.PlaceElementInGroup(department, false, "UtvarNaz", "DataZ", "JmenoK", "DataK",
                        Column("NUT02", "SKUPINAUTVAR", kLeft, kBold));
  t.PlaceElementInGroup(department, false, "OsCisZ", "DataK", "JmenoK", "UseckaK", Line(8, 3));
}

}  // namespace

void BuildEmployeeCoursesLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Pracovni smlouva", [](TptsSestava& t) { Fill(t); });
}

}  // namespace pel::reports::personnelcourses
