/*
 * Builds the common part of the course and medical-check print templates and runs their print
 * jobs. PlaceCourseFrame sets the page, the rows and the column anchors; the heading, caption and
 * department functions then hang their elements on those anchors by name, so the anchors have to
 * come first. A layout with its own columns can take the heading rows alone and give
 * PlaceCourseHeading its own left anchor. PrintPersonnelCourseJob fills the three parameters which
 * that heading prints, so the parameter numbers in the two functions must agree.
 */
#include "reports/personnelcourses/CourseLayout.h"

#include <utility>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/LayoutTables.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::personnelcourses {

// The numbers are steps from the edge before, not positions: 10, 30, 35, 55 and so on. "UseckaZ"
// stands before rows 4 to 6 and "UseckaK" after them, so one line element between the two encloses
// all the captions.
void PlaceCourseHeadingRows(TptsSestava& t) {
  ChainAnchors(t, 1, {{"NadpisZ", 10}, {"NadpisK", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                      {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 20}, {"Nadpis5Z", 3},
                      {"Nadpis5K", 20}, {"Nadpis6Z", 3}, {"Nadpis6K", 20}, {"UseckaK", 3}});
}

void PlaceCourseFrame(TptsSestava& t, int born_offset, int born_width) {
  t.SetPageFormat(0, 826, 1169, 30, 40, 30, 40, 1, 0);
  t.SetFont("Times New Roman", 11, 0, 0);
  t.SetSectionOption(1, nullptr, 10);
  PlaceCourseHeadingRows(t);
  t.AddAnchor(10, "OsCisZ", nullptr, 7);
  // Each entry counts from an anchor placed before it, so the order of the list matters. Measured
  // from "OsCisZ", "JmenoK" lies at 50 + 20 + 220 = 290 and "TextK" at 5 + 80 + 20 + 300 + 20 +
  // 300 = 725, the same place as "Str2K".
  const std::pair<const char*, std::pair<const char*, int>> columns[] = {
      {"OsCisK", {"OsCisZ", 50}},   {"JmenoZ", {"OsCisK", 20}}, {"JmenoK", {"JmenoZ", 220}},
      {"Utvar", {"OsCisK", 10}},    {"UtvarNaz", {"Utvar", 50}}, {"DatumZ", {"OsCisZ", 5}},
      {"DatumK", {"DatumZ", 80}},   {"NazevZ", {"DatumK", 20}}, {"NazevK", {"NazevZ", 300}},
      {"TextZ", {"NazevK", 20}},    {"TextK", {"TextZ", 300}},  {"Str1Z", {"TextZ", 255}},
      {"Str1K", {"TextZ", 275}},    {"Str2Z", {"TextZ", 280}},  {"Str2K", {"TextZ", 300}}};
  for (const auto& [name, base] : columns) t.AddAnchorRelative(name, 7, base.second, base.first, nullptr);
  // With an offset of 0 the "Narozen" anchors do not exist, and PlaceCheckCaptions, which names
  // them, does not fit such a layout.
  if (born_offset > 0) {
    t.AddAnchorRelative("NarozenZ", 7, born_offset, "JmenoK", nullptr);
    t.AddAnchorRelative("NarozenK", 7, born_width, "NarozenZ", nullptr);
  }
}

void PlaceCourseHeading(TptsSestava& t, int title_size, const char* left) {
  t.PlaceElement(1, "Str1Z", "NadpisZ", "Str1K", "NadpisK", std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
  // The field is 45 wide, so the centred slash falls 277.5 from "TextZ", between the end of the
  // page number at 275 and the start of the page count at 280.
  t.PlaceElement(1, "Str1Z", "NadpisZ", "Str2K", "NadpisK", Text("/", kCentre));
  t.PlaceElement(1, "Str2Z", "NadpisZ", "Str2K", "NadpisK", std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kRight));
  t.PlaceElement(1, left, "NadpisZ", "TextK", "NadpisK", Parameter(0, kLeft, 12));
  t.PlaceElement(1, left, "Nadpis2Z", "TextK", "Nadpis2K", Parameter(2, kRight, 12));
  t.PlaceElement(1, left, "Nadpis3Z", "TextK", "Nadpis3K", Parameter(1, kCentre, title_size));
  t.PlaceElement(1, left, "UseckaZ", "TextK", "UseckaK", Line(10, 3));
}

// Style comes before size here but after it in the factory call; both are plain ints, so a mix-up
// still compiles.
std::unique_ptr<TptsText_Promenna> SizedColumn(const std::string& column, const std::string& caption,
                                               TAlignSet align, int style, int size) {
  return TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, column, caption, align, style);
}

std::unique_ptr<TptsGraf_Usecka> Line(int bits, int pen) {
  return TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, static_cast<TFrameSet>(bits), pen);
}

// The row table is built before the rows are collected, and Execute comes last, when the
// parameters and column names are set. Its result is dropped.
void PrintPersonnelCourseJob(printtemplates::TExtKovraSes& job, int index, const std::string& title) {
  job.ProgressInitialized();
  job.BuildLayout();
  job.BuildRowTable();
  job.CollectRows(index);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, title);
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
  (void)job.Execute(false);
}

void PlaceCourseCaptions(TptsSestava& t, bool completed) {
  PlaceCaptions(t, 1, {{"OsCisZ", "Nadpis4", "OsCisK", "OsČís", kRight},
                       {"JmenoZ", "Nadpis4", "JmenoK", "Jméno"},
                       {"DatumZ", "Nadpis5", "DatumK", "Datum"},
                       {"NazevZ", "Nadpis5", "NazevK", "Název kurzu"},
                       {"TextZ", "Nadpis5", "TextK", "Upřesnění kurzu"},
                       {"NazevZ", "Nadpis6", "NazevK", "Školicí zařízení"}});
  // These two captions take the sides of row 6 that "Školicí zařízení" leaves free between
  // "NazevZ" and "NazevK".
  if (completed)
    PlaceCaptions(t, 1, {{"OsCisZ", "Nadpis6", "DatumK", "Splněno"}, {"TextZ", "Nadpis6", "TextK", "Cena kurzu"}});
}

void PlaceCheckCaptions(TptsSestava& t, const char* number_right, const char* name_left, const char* name_right,
                        bool completed) {
  PlaceCaptions(t, 1, {{"DatumZ", "Nadpis4", number_right, "OsČís"},
                       {name_left, "Nadpis4", name_right, "Jméno"},
                       {"NarozenZ", "Nadpis4", "NarozenK", "Narozen(-a)"},
                       {"TextZ", "Nadpis4", "TextK", "Funkce"},
                       {"DatumZ", "Nadpis5", "DatumK", "Datum"},
                       {"NazevZ", "Nadpis5", "NazevK", "Název prohlídky"},
                       {"TextZ", "Nadpis5", "TextK", "Upřesnění"},
                       {"NazevZ", "Nadpis6", "NazevK", "Lékařské zařízení"}});
  if (completed) PlaceCaptions(t, 1, {{"DatumZ", "Nadpis6", "DatumK", "Splněno"}});
}

// Needs the "Utvar" and "UtvarNaz" anchors of PlaceCourseFrame. They lie 50 apart, which is the
// room the number has before the name begins.
void PlaceDepartmentGroup(TptsSestava& t, int data_offset, int line_offset, const char* number_caption) {
  auto& department = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1b", "UTVAR", kRight)));
  ChainAnchors(t, 5, &department, {{"DataZ", 15}, {"DataK", data_offset}, {"UseckaK", line_offset}});
  t.PlaceElementInGroup(department, false, "OsCisZ", "DataZ", "OsCisK", "DataK", Text("Útvar : ", kLeft, kBold));
  PlaceColumns(t, department, {{"Utvar", "DataZ", "JmenoK", "DataK", "Y1b", number_caption, kLeft, kBold},
                               {"UtvarNaz", "DataZ", "JmenoK", "DataK", "NUT02", "SKUPINAUTVAR", kLeft, kBold}});
  t.PlaceElementInGroup(department, false, "OsCisZ", "DataK", "JmenoK", "UseckaK", Line(8, 3));
}

}  // namespace pel::reports::personnelcourses
