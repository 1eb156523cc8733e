// The salary and function development: a page header with the company,
// the date and the title over the column captions, the records of each
// employee under his name within his department, and the premiums of a
// record on the rows below it.

#include <memory>
#include <ostream>
#include <string>

#include "params/company/TParam.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personnelpay/u_P_MVyv.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::personnelpay {

namespace {

// Anchors go in before the elements that name them, because an element is given nothing but the
// names of its left, top, right and bottom anchors. Section 1 holds the page header, section 2 the
// record row, section 5 with a group pointer that group's heading, and 7 marks the column anchors.
void FillPMzVPts(TptsSestava& t) {
  t.SetFont("Times New Roman", 11, 0, 238);
  t.AddAnchor(1, "OsCisZ", nullptr, 7);
  // Each entry gives a name, the anchor it is measured from and the distance, and each base stands
  // earlier in the table or is OsCisZ. Counted from OsCisZ, Sl1Z lies at 70 + 5 = 75, Sl1K at 125,
  // Sl8Z at 130, Sl8K at 155 and Sl2Z at 160. Widening one column therefore moves the ones after
  // it, while PravyOkraj stays at 730; the chain ends at Sl7K = 726, so 4 remain to spare.
  const std::pair<const char*, std::pair<const char*, int>> columns[] = {
      {"OsCisK", {"OsCisZ", 70}}, {"JmenoZ", {"OsCisK", 5}}, {"JmenoK", {"JmenoZ", 250}},
      {"Utvar", {"OsCisK", 10}},  {"UtvarNaz", {"Utvar", 45}}, {"Sl1Z", {"OsCisK", 5}},
      {"Sl1K", {"Sl1Z", 50}},     {"Sl8Z", {"Sl1K", 5}},       {"Sl8K", {"Sl8Z", 25}},
      {"Sl2Z", {"Sl8K", 5}},      {"Sl2K", {"Sl2Z", 80}},      {"Sl3Z", {"Sl2K", 5}},
      {"Sl3K", {"Sl3Z", 70}},     {"Sl4Z", {"Sl3K", 5}},       {"Sl4K", {"Sl4Z", 320}},
      {"Sl5Z", {"Sl4K", 2}},      {"Sl5K", {"Sl5Z", 25}},      {"Sl6Z", {"Sl5K", 2}},
      {"Sl6K", {"Sl6Z", 25}},     {"Sl7Z", {"Sl6K", 2}},       {"Sl7K", {"Sl7Z", 30}},
      {"PravyOkraj", {"OsCisZ", 730}}, {"Str1Z", {"OsCisZ", 685}}, {"Str1K", {"OsCisZ", 705}},
      {"Str2Z", {"OsCisZ", 710}}, {"Str2K", {"OsCisZ", 730}}};
  for (const auto& [name, base] : columns) t.AddAnchorRelative(name, 7, base.second, base.first, nullptr);
  // Distances run from one anchor to the next: the three title rows end at 80, the caption frame
  // spans 100 to 151, and its two caption rows lie at 103 to 123 and 126 to 146.
  ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                      {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 20}, {"Nadpis5Z", 3},
                      {"Nadpis5K", 20}, {"UseckaK", 5}});
  // Records and premiums share this single row, 3 of gap and 20 of text.
  ChainAnchors(t, 2, {{"DataZ", 3}, {"DataK", 20}});
  PlacePageOfPages(t);
  // The parameter numbers don't follow the rows: the second row takes parameter 2 and the centred
  // third row parameter 1, so the job must fill them by number.
  t.PlaceElement(1, "OsCisZ", "Nadpis1Z", "PravyOkraj", "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "PravyOkraj", "Nadpis2K", Parameter(2, kRight, 12));
  t.PlaceElement(1, "OsCisZ", "Nadpis3Z", "PravyOkraj", "Nadpis3K", Parameter(1, kCentre, 14));
  t.PlaceElement(1, "OsCisZ", "UseckaZ", "PravyOkraj", "UseckaK",
                 TptsGraf_Usecka::CreateWithPenAndStyle(0, 0, 0, 0, kFrameTop | kFrameBottom, 3, 0));
  t.PlaceElement(1, "OsCisZ", "Nadpis4Z", "OsCisK", "Nadpis4K", Text("OsČís", kRight));
  t.PlaceElement(1, "JmenoZ", "Nadpis4Z", "JmenoK", "Nadpis4K", Text("Jméno", kLeft));
  const struct Caption {
    const char *l, *r, *text;
    TAlignSet align;
  } captions[] = {{"OsCisZ", "Sl1K", "DatumZm", kLeft}, {"Sl1Z", "Sl1K", "Úvazek", kRight},
                  {"Sl8Z", "Sl2Z", "MS", kLeft},         {"Sl2Z", "Sl2K", "Mzda", kRight},
                  {"Sl3Z", "Sl3K", "OsOhod", kRight},    {"Sl4Z", "Sl4K", "Funkce", kLeft},
                  {"Sl5Z", "Sl5K", "PT", kRight},        {"Sl6Z", "Sl6K", "PS", kRight},
                  {"Sl7Z", "PravyOkraj", "SPT", kRight}};
  for (const Caption& c : captions) t.PlaceElement(1, c.l, "Nadpis5Z", c.r, "Nadpis5K", Text(c.text, c.align));
  // The three premium cells lie over the record cells: _PriplHodn has exactly the span of PFMzd,
  // and _TextPripl covers the date, SkUv and MS. A row must therefore fill one set and leave the
  // other empty, or the texts print over each other.
  const struct Cell {
    const char *l, *r, *column, *text;
    TAlignSet align;
    int style;
  } cells[] = {{"OsCisZ", "Sl1Z", "PFZmD", "Datum", kLeft, kBold}, {"Sl1Z", "Sl1K", "PFSkU", "SkUv", kRight, 0},
               {"Sl8Z", "Sl8K", "PFMzS", "MS", kRight, 0},          {"Sl2Z", "Sl2K", "PFMzd", "Mzd", kRight, 0},
               {"Sl3Z", "Sl3K", "PFOsO", "OsOh", kRight, 0},        {"Sl4Z", "Sl4K", "PFFun", "Fce", kLeft, 0},
               {"Sl4K", "Sl5K", "PFTTr", "PT", kRight, 0},          {"Sl6Z", "Sl6K", "PFTSt", "PS", kRight, 0},
               {"Sl7Z", "PravyOkraj", "PFSPT", "SPT", kRight, 0},   {"OsCisZ", "Sl2Z", "_TextPripl", "TextPripl", kRight, 0},
               {"Sl2Z", "Sl2K", "_PriplHodn", "PriplHodn", kRight, 0},
               {"Sl3Z", "PravyOkraj", "_PriplText", "PriplText", kLeft, 0}};
  for (const Cell& c : cells) t.PlaceElement(2, c.l, "DataZ", c.r, "DataK", Column(c.column, c.text, c.align, c.style));

  // The department is added before the employee, which makes it the outer of the two groups.
  auto& department = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1b", "UTVAR", kLeft)));
  // The layout can also be built with no company parameters loaded; the null test comes first and
  // the group then keeps its default options.
  if (params::CompanyParamsOrNull() != nullptr && params::CompanyParams().ItemBool("PL113")) department.SetOptions(1);
  // The group pointer ties these anchors to the department. The header and the employee group use
  // some of the same names, such as UseckaK, for places of their own.
  ChainAnchors(t, 5, &department, {{"Data1Z", 15}, {"Data1K", 20}, {"UseckaK", 1}});
  t.PlaceElementInGroup(department, false, "OsCisZ", "Data1Z", "OsCisK", "Data1K", Text("Útvar : ", kLeft, kBold));
  // This cell starts at 80 and the name's cell at 125, both ending at JmenoK, so a code wider than
  // 45 would run into the name.
  t.PlaceElementInGroup(department, false, "Utvar", "Data1Z", "JmenoK", "Data1K", Column("Y1b", "Utvar1", kLeft, kBold));
  t.PlaceElementInGroup(department, false, "UtvarNaz", "Data1Z", "JmenoK", "Data1K",
                        Column("NUT02", "SKUPINAUTVAR", kLeft, kBold));
  t.PlaceElementInGroup(department, false, "OsCisZ", "Data1K", "JmenoK", "UseckaK",
                        TptsGraf_Usecka::CreateWithPenAndStyle(0, 0, 0, 0, kFrameBottom, 3, 0));
  auto& employee = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1a", "_OsCis", kLeft)));
  // The number and name take 16 to 36 and the underline the strip of 1 below them.
  ChainAnchors(t, 5, &employee, {{"UseckaZ", 15}, {"Data1Z", 1}, {"Data1K", 20}, {"UseckaK", 1}});
  t.PlaceElementInGroup(employee, false, "OsCisZ", "Data1Z", "OsCisK", "Data1K", Column("Y1a", "OSCIS", kRight, kBold));
  t.PlaceElementInGroup(employee, false, "JmenoZ", "Data1Z", "JmenoK", "Data1K",
                        Column("JmenoTituly", "_JMENO", kLeft, kBold));
  t.PlaceElementInGroup(employee, false, "OsCisZ", "Data1K", "Sl3K", "UseckaK",
                        TptsGraf_Usecka::CreateWithPenAndStyle(0, 0, 0, 0, kFrameBottom, 1, 0));
}

}  // namespace

// Serves as the layout callback handed to the report job. The writer's result is dropped, so a
// caller has just the stream to go by.
void BuildPayDevelopmentLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Platový vývoj", [](TptsSestava& t) { FillPMzVPts(t); });
}

}  // namespace pel::reports::personnelpay
