// The page of report 99: the heading with the captions of the variant, a
// department group, and within it a block per employee whose rows are his
// courses.

#include <ostream>

#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personnelcourses/CourseLayout.h"
#include "reports/personnelcourses/U_P_Kurz.h"

namespace pel::reports::personnelcourses {

namespace {

using namespace printtemplates;
using namespace reports::pts;

void Fill(TptsSestava& t) {
  const bool completed = CoursesReportRun().variant == 2;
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
  if (completed) {
    caption("OsCisZ", "Nadpis6", "DatumK", "Splněno", kLeft);
    caption("TextZ", "Nadpis6", "TextK", "Cena kurzu", kLeft);
  }

  ChainAnchors(t, 2, {{"DataZ", 3}, {"DataK", 15}, {"Data2Z", 5}, {"Data2K", 15}, {"UseckaK", 5}});
  t.PlaceElement(2, "OsCisZ", "DataZ", "DatumK", "DataK", Column("_Termin", "Termin", kLeft));
  t.PlaceElement(2, "NazevZ", "DataZ", "NazevK", "DataK", Column("_NazevSko", "NazevSko", kLeft));
  t.PlaceElement(2, "TextZ", "DataZ", "TextK", "DataK", Column("_TextSko", "TextSko", kLeft));
  t.PlaceElement(2, "NazevZ", "Data2Z", "NazevK", "Data2K", Column("_Zarizeni", "Zarizeni", kLeft));
  if (completed) {
    t.PlaceElement(2, "OsCisZ", "Data2Z", "DatumK", "Data2K", SizedColumn("_DatumOdDo", "DatumOdDo", kLeft, 0, 8));
    t.PlaceElement(2, "TextZ", "Data2Z", "TextK", "Data2K", Column("_Cena", "Cena", kLeft));
  }
  t.PlaceElement(2, "OsCisZ", "Data2K", "TextK", "UseckaK", Line(8, 1));

  auto& department = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1b", "UTVAR", kRight)));
  ChainAnchors(t, 5, &department, {{"DataZ", 15}, {"DataK", 20}, {"UseckaK", 10}});
  t.PlaceElementInGroup(department, false, "OsCisZ", "DataZ", "OsCisK", "DataK", Text("Útvar : ", kLeft, kBold));
  t.PlaceElementInGroup(department, false, "Utvar", "DataZ", "JmenoK", "DataK", Column("Y1b", "Utvar1", kLeft, kBold));
  t.PlaceElementInGroup(department, false, "UtvarNaz", "DataZ", "JmenoK", "DataK",
                        Column("NUT02", "SKUPINAUTVAR", kLeft, kBold));
  t.PlaceElementInGroup(department, false, "OsCisZ", "DataK", "JmenoK", "UseckaK", Line(8, 3));

  auto& employee = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1a", "_OsCis", kRight)));
  ChainAnchors(t, 5, &employee, {{"Data1Z", 5}, {"Data1K", 15}});
  ChainAnchors(t, 6, &employee, {{"UseckaZ", 5}, {"DataZ", 1}, {"DataK", 10}, {"UseckaK", 1}});
  t.PlaceElementInGroup(employee, false, "OsCisZ", "Data1Z", "OsCisK", "Data1K", Column("Y1a", "OSCIS", kRight, kBold));
  t.PlaceElementInGroup(employee, false, "JmenoZ", "Data1Z", "JmenoK", "Data1K",
                        Column("JmenoTituly", "Zamestnanec", kLeft, kBold));
}

}  // namespace

void BuildCoursesReportLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Pracovni smlouva", [](TptsSestava& t) { Fill(t); });
}

}  // namespace pel::reports::personnelcourses
