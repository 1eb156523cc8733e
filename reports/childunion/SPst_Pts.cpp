// The page of the children list for the study confirmations: a line per
// child, the captions of the months column by the range, and the
// department's group when grouping or a page per department is chosen.

#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/childunion/U_S_PSt.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::childunion {

namespace {

void FillSPstPts(TptsSestava& t) {
  const TStudyListRun& run = StudyListRun();
  // The two flags give three forms of the page. With May as the processed month, May alone sets
  // both, March alone sets just the first, and March to May sets neither.
  const bool single = run.from.MES == run.to.MES;
  const bool processed_month = single && run.from.MES == run.processed.MES;
  // A single month before the processed one prints roomier.
  const bool roomy = single && !processed_month;
  // The roomy page starts 45 further right and its last column is 45 narrower, so UplatMesK ends
  // at 767 in both forms. A change to one of these widths needs the matching change to the other.
  const int months_width = roomy ? 85 : 130;
  t.SetFont("Times New Roman", roomy ? 10 : 9, 0, 238);
  t.SetPageFormat(0, 826, 1169, 25, 25, 50, 50, 1, 0);
  t.SetSectionOption(1, nullptr, 10);
  t.SetSectionOption(2, nullptr, 10);

  t.AddAnchor(roomy ? 50 : 5, "UtvarZ", nullptr, 7);
  std::string base = "UtvarZ";
  // Each anchor is measured from the one before it, so a changed offset moves everything to its
  // right.
  for (const auto& [name, offset] :
       {std::pair{"UtvarK", 50}, {"OsCisZ", 5}, {"OsCisK", 50}, {"JmenoZ", 5}, {"JmenoK", 160}, {"DetiJmenoZ", 10},
        {"DetiJmenoK", 130}, {"DetiRodCis1Z", 10}, {"DetiRodCis1K", 45}, {"DetiRodCis2Z", 5}, {"DetiRodCis2K", 30},
        {"OdObdobiZ", 20}, {"OdObdobiK", 50}, {"DoObdobiZ", 2}, {"DoObdobiK", 50}, {"UplatMesZ", 10},
        {"UplatMesK", months_width}}) {
    t.AddAnchorRelative(name, 7, offset, base, nullptr);
    base = name;
  }
  // Str2K closes the heading lines. It falls at 637 + 130 = 767 on the dense page and at 622 + 85
  // = 707 on the roomy one.
  const std::string page_base = roomy ? "DoObdobiZ" : "UplatMesZ";
  for (const auto& [name, offset] : {std::pair{"Str1Z", months_width - 45}, {"Str1K", months_width - 25},
                                     {"Str2Z", months_width - 20}, {"Str2K", months_width}})
    t.AddAnchorRelative(name, 7, offset, page_base, nullptr);

  ChainAnchors(t, 1, {{"Nadpis1Z", 5}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                      {"Nadpis3K", 20}, {"UseckaZ", 3}, {"UseckaK", 5}, {"Nadpis4Z", 3}, {"Nadpis4K", 20}});
  PlacePageOfPagesRight(t);
  // Parameter numbers are those PrepareStudyConfirmationChildJob fills: 0 and 1 from the company
  // parameters, 2 the title, 3 today's date. This line ends at Str1Z, so the strip from there to
  // Str2K stays free.
  t.PlaceElement(1, "UtvarZ", "Nadpis1Z", "Str1Z", "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis2Z", "Str2K", "Nadpis2K", Parameter(1, kLeft, 12));
  // Shares its box with parameter 1, which is aligned left while the date is aligned right.
  t.PlaceElement(1, "UtvarZ", "Nadpis2Z", "Str2K", "Nadpis2K", Parameter(3, kRight, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis3Z", "Str2K", "Nadpis3K", Parameter(2, kCentre, 14));
  t.PlaceElement(1, "UtvarZ", "UseckaZ", "Str2K", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameBottom, 3));
  const auto caption = [&t](const char* l, const char* r, const char* text, TAlignSet align) {
    t.PlaceElement(1, l, "Nadpis4Z", r, "Nadpis4K", Text(text, align));
  };
  caption("UtvarZ", "UtvarK", "Útvar", kRight);
  caption("OsCisZ", "OsCisK", "OsČís", kRight);
  caption("JmenoZ", "JmenoK", "Příjmení a jméno", kLeft);
  caption("DetiJmenoZ", "DetiJmenoK", "Dítě - příjmení a jméno", kLeft);
  caption("DetiRodCis1Z", "DetiRodCis2K", "Rodné číslo", kCentre);
  // These branches must match the cells placed below: three columns for the processed month,
  // otherwise one caption over a single wide cell.
  if (processed_month) {
    caption("OdObdobiZ", "OdObdobiK", "OD", kCentre);
    caption("DoObdobiZ", "DoObdobiK", "DO", kCentre);
    caption("UplatMesZ", "UplatMesK", "Výše zvýh. na dítě", kCentre);
  } else if (single) {
    caption("OdObdobiZ", "DoObdobiK", "Výše zv. na dítě", kCentre);
  } else {
    caption("OdObdobiZ", "DoObdobiK", "Uplatněné měsíce", kLeft);
  }

  ChainAnchors(t, 2, {{"DataZ", 3}, {"DataK", 15}});
  const auto cell = [&t](const char* l, const char* r, std::unique_ptr<TptsText_Promenna> e) {
    t.PlaceElement(2, l, "DataZ", r, "DataK", std::move(e));
  };
  // When grouping, the department stands in the group's heading and is left out of the lines.
  if (!run.grouping) cell("UtvarZ", "UtvarK", Column("_UtvarEmpty", "_UTVAREMPTY", kRight));
  cell("OsCisZ", "OsCisK", Column("_OsCisEmpty", "_OSCISEMPTY", kRight));
  cell("JmenoZ", "JmenoK", Column("_JmenoEmpty", "_JMENOEMPTY", kLeft));
  cell("DetiJmenoZ", "DetiJmenoK", Column("DetiJmeno", "DetiJmeno", kLeft));
  cell("DetiRodCis1Z", "DetiRodCis1K", Column("DetiRodCis1", "DetiRodCis1", kRight));
  // The slash is fixed text, because CollectRows delivers the two parts of the number in separate
  // cells.
  t.PlaceElement(2, "DetiRodCis1K", "DataZ", "DetiRodCis2Z", "DataK", Text("/", kCentre));
  cell("DetiRodCis2Z", "DetiRodCis2K", Column("DetiRodCis2", "DetiRodCis2", kLeft));
  if (processed_month) {
    cell("OdObdobiZ", "OdObdobiK", Column("DetiOdObd", "DetiOdObd", kCentre));
    cell("DoObdobiZ", "DoObdobiK", Column("DetiDoObd", "DetiDoObd", kCentre));
    cell("UplatMesZ", "UplatMesK", Column("UplatMes", "UplatMes", kCentre));
  } else {
    // CollectRows still fills the from and to cells in this form; the page just has no place for
    // them, and the claim text takes the whole width.
    cell("OdObdobiZ", "UplatMesK", Column("UplatMes", "UplatMes", single ? kCentre : kLeft));
  }

  if (run.grouping || run.page_break) {
    // The group follows Y1b, which every row carries. _UtvarEmpty would not do, as it is blank
    // from an employee's second child on and the value would change in the middle of a department.
    auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1b", "_Utvar", kRight)));
    group.SetOptions(run.page_break ? 1 : 0);
    // A page break without grouping needs the group for the break alone, so it gets no heading.
    // With grouping, the number stands in the department column and the name runs over the number
    // and name columns of the employee.
    if (run.grouping) {
      ChainAnchors(t, 5, &group, {{"DataZ", 15}, {"DataK", 15}, {"UseckaZ", 0}, {"UseckaK", 5}});
      t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "UtvarK", "DataK", Column("Y1b", "Y1b", kRight, kBold));
      t.PlaceElementInGroup(group, false, "OsCisZ", "DataZ", "JmenoK", "DataK",
                            Column("_UtvarNaz", "_UtvarNaz", kLeft, kBold));
      t.PlaceElementInGroup(group, false, "UtvarZ", "UseckaZ", "JmenoK", "UseckaK",
                            TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameBottom, 3));
    }
  }
}

}  // namespace

void BuildStudyConfirmationChildLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Seznam dětí pro potvrzení o studiu", [](TptsSestava& t) { FillSPstPts(t); });
}

}  // namespace pel::reports::childunion
