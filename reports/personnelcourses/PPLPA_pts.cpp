// The page of report 166: the heading of report 100 with the date done
// always, a department group, and rows that are either an employee's
// (number, name, birth date, function) or a check's.

#include <ostream>

#include "reports/frame/LayoutParts.h"
#include "reports/frame/LayoutTables.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personnelcourses/CourseLayout.h"
#include "reports/personnelcourses/u_P_PLPA.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::personnelcourses {

namespace {

void FillPPLPAPts(TptsSestava& t) {
  PlaceCourseFrame(t, 20, 90);
  PlaceCourseHeading(t, 13);
  PlaceCheckCaptions(t, "DatumK", "NazevZ", "NazevK", true);

  ChainAnchors(t, 2, {{"DataZ", 15}, {"DataK", 10}, {"Data2Z", 5}, {"Data2K", 10}, {"UseckaZ", 2}, {"UseckaK", 1}});
  PlaceColumns(t, 2, {{"DatumZ", "DataZ", "DatumK", "DataK", "Y1a", "OSCIS", kRight, kBold},
                      {"NazevZ", "DataZ", "NazevK", "DataK", "JmenoTituly", "_JMENO", kLeft, kBold},
                      {"NarozenZ", "DataZ", "NarozenK", "DataK", "Y2abc", "_NAROZEN", kLeft, kBold},
                      {"TextZ", "DataZ", "TextK", "DataK", "_Funkce", "_FUNKCE", kLeft, kBold},
                      {"DatumZ", "DataZ", "DatumK", "DataK", "_Termin", "Termin"},
                      {"NazevZ", "DataZ", "NazevK", "DataK", "_Nazev", "Nazev"},
                      {"TextZ", "DataZ", "TextK", "DataK", "_Text", "Text"},
                      {"DatumZ", "Data2Z", "DatumK", "Data2K", "_Datum", "Datum"},
                      {"NazevZ", "Data2Z", "NazevK", "Data2K", "_Zarizeni", "Zarizeni"},
                      {"OsCisZ", "Data2K", "TextK", "UseckaK", "_Podtrzeno", "Podtrzeno"}});

  PlaceDepartmentGroup(t, 15, 5, "Utvar");
}

}  // namespace

void BuildEmployeeMedicalChecksLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Pracovni smlouva", [](TptsSestava& t) { FillPPLPAPts(t); });
}

}  // namespace pel::reports::personnelcourses
