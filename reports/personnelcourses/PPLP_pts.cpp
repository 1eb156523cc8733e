// The page of report 100: the heading with the captions of the variant, a
// department group, and within it a block per employee (number, name,
// birth date, function) whose rows are his medical checks.

#include <ostream>

#include "reports/frame/LayoutParts.h"
#include "reports/frame/LayoutTables.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personnelcourses/CourseLayout.h"
#include "reports/personnelcourses/u_P_PLP.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::personnelcourses {

namespace {

// The builder gets nothing but the sheet and the stream behind it, so the variant comes from the
// run state. It must be set before the job builds its layout, or the page takes the shape of
// whatever variant stands there.
void FillPPLPPts(TptsSestava& t) {
  const bool completed = MedicalChecksReportRun().variant == 2;
  PlaceCourseFrame(t, 10, 80);
  PlaceCourseHeading(t, 13);
  PlaceCheckCaptions(t, "OsCisK", "JmenoZ", "JmenoK", completed);

  // A check takes two printed lines: DataZ to DataK is the first, Data2Z to Data2K the second, and
  // the separator runs from Data2K to UseckaK. The elements below refer to these anchors by name.
  ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 15}, {"Data2Z", 5}, {"Data2K", 15}, {"UseckaK", 5}});
  PlaceColumns(t, 2, {{"DatumZ", "DataZ", "DatumK", "DataK", "_Termin", "Termin"},
                      {"NazevZ", "DataZ", "NazevK", "DataK", "_Nazev", "Nazev"},
                      {"TextZ", "DataZ", "TextK", "DataK", "_Text", "Text"},
                      {"NazevZ", "Data2Z", "NazevK", "Data2K", "_Zarizeni", "Zarizeni"}});
  // The date done shares DatumZ and DatumK with the due date and stands on the line under it.
  // Variant 1 leaves that place blank.
  if (completed) t.PlaceElement(2, "DatumZ", "Data2Z", "DatumK", "Data2K", Column("_Datum", "Datum", kLeft));
  t.PlaceElement(2, "OsCisZ", "Data2K", "TextK", "UseckaK", Line(8, 1));

  PlaceDepartmentGroup(t, 15, 5, "Utvar");

  auto& employee = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1a", "_OsCis", kRight)));
  ChainAnchors(t, 5, &employee, {{"Data1Z", 15}, {"Data1K", 20}});
  // The function uses TextZ and TextK, as the check's text does, so moving either anchor shifts
  // both.
  PlaceColumns(t, employee, {{"OsCisZ", "Data1Z", "OsCisK", "Data1K", "Y1a", "OSCIS", kRight, kBold},
                             {"JmenoZ", "Data1Z", "JmenoK", "Data1K", "JmenoTituly", "_JMENO", kLeft, kBold},
                             {"NarozenZ", "Data1Z", "NarozenK", "Data1K", "Y2abc", "_NAROZEN", kLeft, kBold},
                             {"TextZ", "Data1Z", "TextK", "Data1K", "_Funkce", "_FUNKCE", kLeft, kBold}});
}

}  // namespace

void BuildMedicalChecksReportLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Pracovni smlouva", [](TptsSestava& t) { FillPPLPPts(t); });
}

}  // namespace pel::reports::personnelcourses
