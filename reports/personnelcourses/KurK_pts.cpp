// The page of report 155: a group per chosen course with its count of
// employees in the footer, within it a group per department with its own
// count, and a line per employee's required course.

#include <ostream>
#include <utility>

#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personnelcourses/CourseLayout.h"
#include "reports/personnelcourses/U_P_KurK.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::personnelcourses {

namespace {

// Does not use PlaceCourseFrame, because its columns start at "DatumZ" and its margins differ;
// only the heading rows are shared. The anchors come first, then the heading and captions, the
// data row and the two groups.
void FillKurKPts(TptsSestava& t) {
  t.SetPageFormat(0, 826, 1169, 50, 70, 50, 70, 1, 0);
  t.SetFont("Times New Roman", 11, 0, 0);
  t.SetSectionOption(1, nullptr, 10);
  PlaceCourseHeadingRows(t);
  t.AddAnchor(10, "DatumZ", nullptr, 7);
  // Each base is placed before the entry that counts from it. From "DatumZ", "JmenoK" lies at 80 +
  // 10 + 50 + 10 + 270 = 420 and "TextK" at 420 + 10 + 300 = 730. "Kurs" and "Utvar" share the
  // place 50, and their names follow at 70; they can overlap as they print in different groups.
  const std::pair<const char*, std::pair<const char*, int>> columns[] = {
      {"DatumK", {"DatumZ", 80}},  {"Kurs", {"DatumZ", 50}},    {"KursNaz", {"Kurs", 20}},
      {"Utvar", {"DatumZ", 50}},   {"UtvarNaz", {"Utvar", 20}}, {"OsCisZ", {"DatumK", 10}},
      {"OsCisK", {"OsCisZ", 50}},  {"JmenoZ", {"OsCisK", 10}},  {"JmenoK", {"JmenoZ", 270}},
      {"TextZ", {"JmenoK", 10}},   {"TextK", {"TextZ", 300}},   {"Str1Z", {"TextZ", 255}},
      {"Str1K", {"TextZ", 275}},   {"Str2Z", {"TextZ", 280}},   {"Str2K", {"TextZ", 300}}};
  for (const auto& [name, base] : columns) t.AddAnchorRelative(name, 7, base.second, base.first, nullptr);
  // The heading needs the "Str" anchors and "TextK" from the list above, and "DatumZ" as its left
  // edge in place of the default "OsCisZ".
  PlaceCourseHeading(t, 14, "DatumZ");
  // The captions use only row 6, the lowest of the three caption rows, so they stand right above
  // the lower heading line.
  const auto caption = [&t](const char* l, const char* r, const char* text) {
    t.PlaceElement(1, l, "Nadpis6Z", r, "Nadpis6K", Text(text, kLeft));
  };
  caption("DatumZ", "DatumK", "Datum");
  caption("OsCisZ", "OsCisK", "Os.číslo");
  caption("JmenoZ", "JmenoK", "Zaměstnanec");
  caption("TextZ", "TextK", "Upřesnění kurzu");

  ChainAnchors(t, 2, {{"DataZ", 3}, {"DataK", 15}, {"Data2Z", 5}, {"Data2K", 15}, {"UseckaK", 5}});
  t.PlaceElement(2, "DatumZ", "DataZ", "DatumK", "DataK", Column("UH002", "Termin", kLeft));
  t.PlaceElement(2, "OsCisZ", "DataZ", "OsCisK", "DataK", Column("Y1a", "OsCislo", kRight));
  t.PlaceElement(2, "JmenoZ", "DataZ", "JmenoK", "DataK", Column("JmenoTituly", "Zamestnanec", kLeft));
  t.PlaceElement(2, "TextZ", "DataZ", "TextK", "DataK", Column("UH001", "TextSko", kLeft));

  // The group added first is the outer one; the department group added below nests inside it. The
  // group belongs to the template, and the reference serves only to place its parts.
  auto& course = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("UHKCi", "KursCislo", kRight)));
  ChainAnchors(t, 5, &course, {{"DataZ", 15}, {"DataK", 20}, {"UseckaK", 10}});
  // Section 5 is the group's header and section 6 its footer. The anchor names repeat, but each
  // section has its own positions, and the flag of PlaceElementInGroup (false for the header, true
  // for the footer) must match the section meant.
  ChainAnchors(t, 6, &course, {{"UseckaZ", 10}, {"DataZ", 5}, {"DataK", 20}, {"UseckaK", 5}});
  t.PlaceElementInGroup(course, false, "DatumZ", "DataZ", "OsCisK", "DataK", Text("Kurz : ", kLeft, kBold));
  t.PlaceElementInGroup(course, false, "Kurs", "DataZ", "JmenoK", "DataK", Column("UHKCi", "Kurs1", kLeft, kBold));
  t.PlaceElementInGroup(course, false, "KursNaz", "DataZ", "JmenoK", "DataK", Column("UHKTe", "KursText", kLeft, kBold));
  t.PlaceElementInGroup(course, false, "DatumZ", "DataK", "JmenoK", "UseckaK", Line(8, 3));
  // One element draws both lines around the count: they lie 5 + 20 + 5 = 30 apart.
  t.PlaceElementInGroup(course, true, "DatumZ", "UseckaZ", "TextK", "UseckaK", Line(10, 3));
  // The count is read from a column like any other value; the layout adds nothing up.
  t.PlaceElementInGroup(course, true, "DatumZ", "DataZ", "JmenoK", "DataK", Column("PocetKurs", "PocetKurs", kLeft, kBold));

  auto& department = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1b", "UTVAR", kRight)));
  ChainAnchors(t, 5, &department, {{"DataZ", 15}, {"DataK", 20}, {"UseckaK", 10}});
  // Tighter than the course footer: the line lies 1 above the count instead of 5.
  ChainAnchors(t, 6, &department, {{"UseckaZ", 10}, {"DataZ", 1}, {"DataK", 20}, {"UseckaK", 1}});
  t.PlaceElementInGroup(department, false, "DatumZ", "DataZ", "OsCisK", "DataK", Text("Útvar : ", kLeft));
  t.PlaceElementInGroup(department, false, "Utvar", "DataZ", "JmenoK", "DataK", Column("Y1b", "Utvar1", kLeft));
  t.PlaceElementInGroup(department, false, "UtvarNaz", "DataZ", "JmenoK", "DataK",
                        Column("NUT02", "SKUPINAUTVAR", kLeft));
  // Departments use thinner pens than courses, 2 here and 1 in the footer against 3, and plain
  // text instead of bold, so the outer group stands out.
  t.PlaceElementInGroup(department, false, "DatumZ", "DataK", "JmenoK", "UseckaK", Line(8, 2));
  t.PlaceElementInGroup(department, true, "DatumZ", "UseckaZ", "TextK", "UseckaK", Line(2, 1));
  t.PlaceElementInGroup(department, true, "DatumZ", "DataZ", "JmenoK", "DataK",
                        Column("PocetUtvar", "PocetUtvar", kLeft));
}

}  // namespace

void BuildCoursesByCourseLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Budoucí kurzy dle kurzů", [](TptsSestava& t) { FillKurKPts(t); });
}

}  // namespace pel::reports::personnelcourses
