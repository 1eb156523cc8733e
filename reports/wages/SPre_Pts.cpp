// The page layout of "Premie": a line per employee with both premiums,
// the department's sums in its footer and the company's at the end.

#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "params/company/TParam.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/wages/U_S_Pre.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Builds the template from absolute positions, then fills the page header, the employee line, the
// department group and the company total. Since the anchors are not chained, changing one column's
// width means shifting the numbers of the columns to its right by hand.
void FillSPrePts(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  // The second premium block repeats the first one shifted by 258: Obd1Z 207 becomes Obd2Z 465 and
  // Prem1K 455 becomes Prem2K 713. Columns in a block are 1 apart and the blocks 10. Str2K repeats
  // the 713 of Prem2K and has to follow it. The first entry spells out std::pair so that the
  // list's type can be deduced; the others take it over.
  for (const auto& [name, at] :
       {std::pair{"OsCisZ", 1}, {"OsCisK", 51}, {"JmenoZ", 56}, {"Utvar", 106}, {"JmenoK", 206}, {"Obd1Z", 207},
        {"Obd1K", 252}, {"Zakl1Z", 253}, {"Zakl1K", 333}, {"Proc1Z", 334}, {"Proc1K", 384}, {"Prem1Z", 385},
        {"Prem1K", 455}, {"Obd2Z", 465}, {"Obd2K", 510}, {"Zakl2Z", 511}, {"Zakl2K", 591}, {"Proc2Z", 592},
        {"Proc2K", 642}, {"Prem2Z", 643}, {"Prem2K", 713}, {"Str1Z", 668}, {"Str1K", 688}, {"Str2Z", 693},
        {"Str2K", 713}})
    t.AddAnchor(at, name, nullptr, 7);
  // The ruled box from 95 to 125 encloses the caption row from 100 to 120, with 5 to spare on both
  // sides.
  for (const auto& [name, at] : {std::pair{"Nadpis1Z", 5}, {"Nadpis1K", 25}, {"Nadpis2Z", 30}, {"Nadpis2K", 50},
                                 {"Nadpis3Z", 55}, {"Nadpis3K", 75}, {"UseckaZ", 95}, {"UseckaK", 125},
                                 {"Nadpis4Z", 100}, {"Nadpis4K", 120}})
    t.AddAnchor(at, name, nullptr, 1);
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "OsCisZ", "Nadpis1Z", "Prem2K", "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "Prem2K", "Nadpis2K", Parameter(1, kLeft, 12));
  t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "Prem2K", "Nadpis2K", Parameter(3, kRight, 12));
  t.PlaceElement(1, "OsCisZ", "Nadpis3Z", "Prem2K", "Nadpis3K", Parameter(2, kCentre, 14));
  t.PlaceElement(1, "OsCisZ", "UseckaZ", "Prem2K", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  // Fixes the section and the caption row, so that a caller names just the column's edges, the
  // text and the alignment.
  const auto head = [&t](const char* l, const char* r, const char* text, TAlignSet align) {
    t.PlaceElement(1, l, "Nadpis4Z", r, "Nadpis4K", Text(text, align));
  };
  head("OsCisZ", "OsCisK", "OsČís", kRight);
  head("JmenoZ", "JmenoK", "Jméno", kLeft);
  // The anchors are numbered 1 and 2, but the captions carry nothing and "1". The second pass
  // therefore puts "Základna1" over Zakl2Z to Zakl2K and "Prémie1" over Prem2Z to Prem2K.
  for (const auto& [n, suffix] : {std::pair{"1", ""}, {"2", "1"}}) {
    const std::string k = n;
    // The joined strings are temporaries that live until the call to head returns, so the pointers
    // from c_str() are good for that call but must not be kept. The test on the first character of
    // suffix tells the empty suffix from "1".
    head(("Obd" + k + "Z").c_str(), ("Obd" + k + "K").c_str(), (std::string(*suffix ? "Obd1" : "Obd") + ".").c_str(),
         kRight);
    head(("Zakl" + k + "Z").c_str(), ("Zakl" + k + "K").c_str(), ("Základna" + std::string(suffix)).c_str(), kRight);
    head(("Proc" + k + "Z").c_str(), ("Proc" + k + "K").c_str(), ("Proc" + std::string(suffix) + ".").c_str(), kRight);
    head(("Prem" + k + "Z").c_str(), ("Prem" + k + "K").c_str(), ("Prémie" + std::string(suffix)).c_str(), kRight);
  }
  t.SetSectionOption(1, nullptr, 10);

  ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 20}});
  // The counterpart of head for the employee line: the first text is the source column, the second
  // the name given to the element.
  const auto body = [&t](const char* l, const char* r, const char* column, const char* name, TAlignSet align) {
    t.PlaceElement(2, l, "DataZ", r, "DataK", Column(column, name, align));
  };
  body("OsCisZ", "OsCisK", "Y1a", "OSCIS", kRight);
  body("JmenoZ", "JmenoK", "JmenoTituly", "_JMENO", kLeft);
  // The first block reads the Y18 columns and the second the Y19 ones, with the same letters in
  // both: b for the months, c for the base, a for the percentage.
  body("Obd1Z", "Obd1K", "Y18b", "MesObd", kRight);
  body("Zakl1Z", "Zakl1K", "Y18c", "ZAKLADNA", kRight);
  body("Proc1Z", "Proc1K", "Y18a", "Proc", kRight);
  body("Prem1Z", "Prem1K", "_Premie", "Premie", kRight);
  body("Obd2Z", "Obd2K", "Y19b", "MesObd2", kRight);
  body("Zakl2Z", "Zakl2K", "Y19c", "ZAKLADNA2", kRight);
  body("Proc2Z", "Proc2K", "Y19a", "Proc2", kRight);
  body("Prem2Z", "Prem2K", "_Premie2", "Premie2", kRight);

  // The department changes when _Utvar1 does. The template owns the group from here on, and the
  // reference serves the placing below.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("_Utvar1", "UTVAR", kLeft)));
  // "PL113": a page per department.
  params::TParam* p = params::CompanyParamsOrNull();
  // Missing company parameters count as the option being off, so the value is 0.
  group.SetOptions(p && p->GetOptionTableFlag(13) ? 1 : 0);
  t.AddAnchor(5, "DataZ", &group, 5);
  t.AddAnchorRelative("DataK", 5, 20, "DataZ", &group);
  t.PlaceElementInGroup(group, false, "OsCisZ", "DataZ", "OsCisK", "DataK", Text("Útvar : ", kLeft, kBold));
  t.PlaceElementInGroup(group, false, "JmenoZ", "DataZ", "Obd1K", "DataK", Column("_Utvar", "Utvar", kLeft, kBold));
  // One pass for the department's footer and one for the company's total, which takes null because
  // it belongs to no group. The positions are absolute within the area: text from 10 to 30 in a
  // box from 5 to 35.
  for (int area : {6, 3}) {
    TptsOddil_Skupina* in = area == 6 ? &group : nullptr;
    t.AddAnchor(5, "UseckaZ", in, area);
    t.AddAnchor(35, "UseckaK", in, area);
    t.AddAnchor(10, "TextZ", in, area);
    t.AddAnchor(30, "TextK", in, area);
  }
  t.PlaceElementInGroup(group, true, "OsCisZ", "UseckaZ", "Prem2K", "UseckaK",
                        TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 10));
  t.PlaceElementInGroup(group, true, "OsCisZ", "TextZ", "JmenoK", "TextK", Text("Celkem za útvar", kLeft, kBold));
  // Starts at 106 inside the label's box, which begins at 1, so the label has 105 before it would
  // touch the department.
  t.PlaceElementInGroup(group, true, "Utvar", "TextZ", "JmenoK", "TextK", Column("_Utvar1", "Utvar", kLeft, kBold));
  // The bases and premiums of both blocks are summed. Months and percentages get no total, and
  // their columns stay empty in the footer.
  for (const auto& [l, r, column, name] :
       {std::tuple{"Zakl1Z", "Zakl1K", "_SumaZakl", "ZAKL"}, {"Prem1Z", "Prem1K", "_SumaPrem", "PREM"},
        {"Zakl2Z", "Zakl2K", "_SumaZakl2", "ZAKL2"}, {"Prem2Z", "Prem2K", "_SumaPrem2", "PREM2"}})
    t.PlaceElementInGroup(group, true, l, "TextZ", r, "TextK", Column(column, name, kRight, kBold));

  t.PlaceElement(3, "OsCisZ", "UseckaZ", "Prem2K", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 3));
  t.PlaceElement(3, "OsCisZ", "TextZ", "JmenoK", "TextK", Text("Celkem organizace", kLeft, kBold));
  // Uses the same four column boxes as the department's sums, so the company's figures stand
  // straight below them.
  for (const auto& [l, r, column, name] :
       {std::tuple{"Zakl1Z", "Zakl1K", "_CelkZakl", "Celk_Z"}, {"Prem1Z", "Prem1K", "_CelkPrem", "Celk_P"},
        {"Zakl2Z", "Zakl2K", "_CelkZakl2", "Celk_Z2"}, {"Prem2Z", "Prem2K", "_CelkPrem2", "Celk_P2"}})
    t.PlaceElement(3, l, "TextZ", r, "TextK", Column(column, name, kRight, kBold));
}

}  // namespace

// Drops the outcome of the guarded write, so a failure is not reported to the caller by this
// function.
void BuildPremiumBaseLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Premie", FillSPrePts); }

}  // namespace pel::reports
