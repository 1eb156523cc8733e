// The page of report 165: the heading of report 99 with both captions of
// the completed courses, a department group, and rows that are either an
// employee's (number and name) or a course's, sharing the body's places.

#include <ostream>

#include "reports/frame/LayoutParts.h"
#include "reports/frame/LayoutTables.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personnelcourses/CourseLayout.h"
#include "reports/personnelcourses/u_P_KurA.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::personnelcourses {

namespace {

void FillKurAPts(TptsSestava& t) {
  PlaceCourseFrame(t, 0, 0);
  PlaceCourseHeading(t, 14);
  PlaceCourseCaptions(t, true);

  ChainAnchors(t, 2, {{"DataZ", 15}, {"DataK", 10}, {"Data2Z", 5}, {"Data2K", 10}, {"UseckaZ", 2}, {"UseckaK", 1}});
  PlaceColumns(t, 2, {{"OsCisZ", "DataZ", "OsCisK", "DataK", "Y1a", "OSCIS", kRight, kBold},
                      {"JmenoZ", "DataZ", "JmenoK", "DataK", "JmenoTituly", "_JMENO", kLeft, kBold},
                      {"OsCisZ", "DataZ", "DatumK", "DataK", "_Termin", "Termin"},
                      {"NazevZ", "DataZ", "NazevK", "DataK", "_NazevKurA", "NazevKurA"},
                      {"TextZ", "DataZ", "TextK", "DataK", "_TextKurA", "TextKurA"},
                      {"NazevZ", "Data2Z", "NazevK", "Data2K", "_Zarizeni", "Zarizeni"},
                      {"OsCisZ", "Data2Z", "DatumK", "Data2K", "_DatumOdDo", "DatumOdDo"},
                      {"TextZ", "Data2Z", "TextK", "Data2K", "_Cena", "Cena"},
                      {"OsCisZ", "Data2K", "TextK", "UseckaK", "_Podtrzeno", "Podtrzeno"}});

  PlaceDepartmentGroup(t, 20, 10, "Utvar1");
}

}  // namespace

void BuildEmployeeCoursesLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Pracovni smlouva", [](TptsSestava& t) { FillKurAPts(t); });
}

}  // namespace pel::reports::personnelcourses
