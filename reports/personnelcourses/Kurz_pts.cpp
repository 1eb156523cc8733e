// The page of report 99: the heading with the captions of the variant, a
// department group, and within it a block per employee whose rows are his
// courses.

#include <ostream>

#include "reports/frame/LayoutParts.h"
#include "reports/frame/LayoutTables.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personnelcourses/CourseLayout.h"
#include "reports/personnelcourses/U_P_Kurz.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::personnelcourses {

namespace {

// The variant is read from the current run when the template is built, so it has to be set before
// that. The one flag governs both the captions and the columns under them, which keeps the two in
// step.
void FillKurzPts(TptsSestava& t) {
  const bool completed = CoursesReportRun().variant == 2;
  PlaceCourseFrame(t, 0, 0);
  PlaceCourseHeading(t, 14);
  PlaceCourseCaptions(t, completed);

  // As running positions the edges are 3, 18, 23, 38 and 43: two text rows of 15 and the closing
  // line.
  ChainAnchors(t, 2, {{"DataZ", 3}, {"DataK", 15}, {"Data2Z", 5}, {"Data2K", 15}, {"UseckaK", 5}});
  PlaceColumns(t, 2, {{"OsCisZ", "DataZ", "DatumK", "DataK", "_Termin", "Termin"},
                      {"NazevZ", "DataZ", "NazevK", "DataK", "_NazevSko", "NazevSko"},
                      {"TextZ", "DataZ", "TextK", "DataK", "_TextSko", "TextSko"},
                      {"NazevZ", "Data2Z", "NazevK", "Data2K", "_Zarizeni", "Zarizeni"}});
  if (completed) {
    // Size 8 against the page's 11, for a field only 85 wide, from "OsCisZ" to "DatumK".
    t.PlaceElement(2, "OsCisZ", "Data2Z", "DatumK", "Data2K", SizedColumn("_DatumOdDo", "DatumOdDo", kLeft, 0, 8));
    t.PlaceElement(2, "TextZ", "Data2Z", "TextK", "Data2K", Column("_Cena", "Cena", kLeft));
  }
  t.PlaceElement(2, "OsCisZ", "Data2K", "TextK", "UseckaK", Line(8, 1));

  // Has to come before the employee group, so that the employees nest within their department.
  PlaceDepartmentGroup(t, 20, 10, "Utvar1");

  // Grouping by "Y1a" prints the number and name once in the group's header, and the data rows
  // carry only course columns.
  auto& employee = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1a", "_OsCis", kRight)));
  ChainAnchors(t, 5, &employee, {{"Data1Z", 5}, {"Data1K", 15}});
  ChainAnchors(t, 6, &employee, {{"UseckaZ", 5}, {"DataZ", 1}, {"DataK", 10}, {"UseckaK", 1}});
  PlaceColumns(t, employee, {{"OsCisZ", "Data1Z", "OsCisK", "Data1K", "Y1a", "OSCIS", kRight, kBold},
                             {"JmenoZ", "Data1Z", "JmenoK", "Data1K", "JmenoTituly", "Zamestnanec", kLeft, kBold}});
}

}  // namespace

void BuildCoursesReportLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Pracovni smlouva", [](TptsSestava& t) { FillKurzPts(t); });
}

}  // namespace pel::reports::personnelcourses
