// The page layouts of the two log reports: the complex log's three cells a
// line, bold for the program's own entries; the state-change log's five
// cells under their headings, a block per employee.

#include <memory>
#include <ostream>
#include <string>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personnelholiday/U_S_KomplexLog.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::personnelholiday {

namespace {

// Column ids are cut to 16 bits. The highest number written out below, 65013, still fits under the
// limit of 65535.
std::string KomplexLogPtsAa(int id) { return core::DefaultColumnName(static_cast<std::uint16_t>(id)); }

// Passes each position on as it stands, so anchors may be listed in any order: Str1Z at 655
// follows PopisK at 712. Elements find anchors by name, so a renamed anchor has to be renamed in
// the PlaceElement calls too.
void Absolute(TptsSestava& t, int kind, std::initializer_list<std::pair<const char*, int>> anchors,
              TptsOddil_Skupina* group = nullptr) {
  for (const auto& [name, at] : anchors) t.AddAnchor(at, name, group, kind);
}

void FillComplex(TptsSestava& t) {
  t.SetFont("Times New Roman", 11, 0, 0);
  ChainAnchors(t, 1, nullptr, {{"Nadpis1Z", 5}, {"Nadpis1K", 15}});
  ChainAnchors(t, 2, nullptr, {{"Data1Z", 5}, {"Data1K", 12}, {"Data2Z", 2}, {"Data2K", 12}});
  // The three cells span 5 to 137, 142 to 207 and 212 to 712, with a gap of 5 between neighbours.
  Absolute(t, 7,
           {{"DatumZ", 5}, {"DatumK", 137}, {"UcLoginZ", 142}, {"UcLoginK", 207}, {"PopisZ", 212}, {"PopisK", 712},
            {"Str1Z", 655}, {"Str1K", 675}, {"Str2Z", 680}, {"Str2K", 700}});
  // The title ends at Str1Z, position 655, which keeps the space to its right free for the page
  // numbers.
  t.PlaceElement(1, "DatumZ", "Nadpis1Z", "Str1Z", "Nadpis1K",
                 Text("Komplexní časový záznam použití software Kovra", kCentre, kBold));
  PlacePageOfPagesRight(t);
  t.SetSectionOption(1, nullptr, 10);
  const struct {
    int program, other;
    const char *left, *right, *caption;
  } cells[] = {{65001, 65011, "DatumZ", "DatumK", "Datum"},
               {65002, 65012, "UcLoginZ", "UcLoginK", "UcLogin"},
               {65003, 65013, "PopisZ", "PopisK", "Popis"}};
  // Each cell is placed twice between the same four anchors, once in bold from the `program`
  // column and once plain from the `other` column. A line of data has to fill only one of the two,
  // or the texts would print over each other. The "T" keeps the captions apart, as in "TDatum" and
  // "Datum".
  for (const auto& c : cells) {
    t.PlaceElement(2, c.left, "Data1Z", c.right, "Data1K",
                   Column(KomplexLogPtsAa(c.program), std::string("T") + c.caption, kLeft, kBold));
    t.PlaceElement(2, c.left, "Data1Z", c.right, "Data1K", Column(KomplexLogPtsAa(c.other), c.caption, kLeft));
  }
}

void FillStateChange(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  ChainAnchors(t, 1, nullptr, {{"Nadpis1Z", 0}, {"Nadpis1K", 10}, {"Nadpis2Z", 8}, {"Nadpis2K", 10}, {"DolniCara", 9}});
  ChainAnchors(t, 2, nullptr, {{"DataZ", 0}, {"DataK", 12}});
  // The right edge of the note, the right margin and the end of the page number all lie at 737,
  // and have to move together if the page width changes.
  Absolute(t, 7,
           {{"LevyOkraj", 5}, {"DatumZ", 5}, {"DatumK", 137}, {"NazevAkceZ", 142}, {"NazevAkceK", 322},
            {"ObdStavZ", 327}, {"ObdStavK", 412}, {"UcLoginZ", 417}, {"UcLoginK", 482}, {"PoznamkaZ", 487},
            {"PoznamkaK", 737}, {"PravyOkraj", 737}, {"Str2K", 737}, {"Str2Z", 717}, {"Str1K", 712}, {"Str1Z", 692}});
  t.PlaceElement(1, "DatumZ", "Nadpis1Z", "Str1Z", "Nadpis1K", Text("Zaměstnanec - změna stavu", kCentre, kBold));
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "LevyOkraj", "Nadpis2Z", "PravyOkraj", "DolniCara",
                 TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, static_cast<TFrameSet>(10), 2));
  // One row supplies both the heading in section 1 and the data cell in section 2. They share the
  // left and right anchors, so a heading cannot drift away from its column.
  const struct {
    int id;
    const char *left, *right, *heading, *caption;
  } cells[] = {{10299, "DatumZ", "DatumK", "Datum + čas", "DatumCas"},
               {10296, "NazevAkceZ", "NazevAkceK", "Název akce", "NazevAkce"},
               {10294, "ObdStavZ", "ObdStavK", "Období", "ObdStav"},
               {kGdprLogin, "UcLoginZ", "UcLoginK", "Účetní", "UcLogin"},
               {10208, "PoznamkaZ", "PoznamkaK", "Poznámka", "Poznamka"}};
  for (const auto& c : cells) {
    t.PlaceElement(1, c.left, "Nadpis2Z", c.right, "Nadpis2K", Text(c.heading, kLeft));
    // Only the note gets a smaller type of its own, 8 against the layout's 10. The other cells
    // pass 0.
    const int size = c.id == 10208 ? 8 : 0;
    t.PlaceElement(2, c.left, "DataZ", c.right, "DataK",
                   TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, KomplexLogPtsAa(c.id), c.caption, kLeft, 0));
  }
  // Blocks are formed by column 10202, while the line that heads a block prints column 65001. In
  // the complex log 65001 is the bold date cell, so a column id has its meaning only within its
  // own layout.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column(KomplexLogPtsAa(10202), "SkupIDzam", kLeft)));
  // DataZ, DataK and DolniCara also exist in the sections above. Passing the group makes these its
  // own anchors, and its elements have to be placed through PlaceElementInGroup.
  ChainAnchors(t, 5, &group, {{"DataZ", 4}, {"DataK", 8}, {"DolniCara", 9}});
  t.PlaceElementInGroup(group, false, "LevyOkraj", "DataZ", "PravyOkraj", "DataK",
                        Column(KomplexLogPtsAa(65001), "IDzamSkup", kLeft, kBold));
  // The line under the employee ends with the period cell at 412, not at the right margin like the
  // one under the headings.
  t.PlaceElementInGroup(group, false, "LevyOkraj", "DataK", "ObdStavK", "DolniCara",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, static_cast<TFrameSet>(8), 1));
}

}  // namespace

// The filler is handed over, not called here: WriteTemplateGuarded supplies the layout it fills.
void BuildComplexLogLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Komplexní log", FillComplex); }

void BuildStateChangeLogLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Zaměstnanec: změna stavu log", FillStateChange);
}

}  // namespace pel::reports::personnelholiday
