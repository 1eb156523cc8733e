// The page layout of "Přesčasové hodiny" for the overtime calculation: a
// line per employee, no groups and no totals.

#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/timeholiday/U_S_fpd.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Lays out a plain list with a line per employee and five hour figures, written through
// WriteTemplateGuarded. This table drives it: the stem names a figure's column anchors and its
// data field, and the text is the first line of its heading. Columns follow the order of the
// table, and both the page header and the employee line are placed by walking it.
constexpr std::pair<const char*, const char*> kFigures[] = {
    {"FondPD", "Fond"}, {"NeodpracDoba", "Neodprac."}, {"Rozdil", "Rozdíl"}, {"OdpracDoba", "Odprac."},
    {"Prescas", "Přesčas"}};

void FillPfpdPts(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  ChainAnchors(t, 7, {{"UtvarZ", 0}, {"UtvarK", 60}, {"JmenoZ", 5}, {"JmenoK", 180}});
  std::string previous = "JmenoK";
  for (const auto& [stem, caption] : kFigures) {
    // Each figure takes 85 units, a gap of 5 and a width of 80, so FondPD lies at 250 to 330 and
    // Prescas at 590 to 670.
    t.AddAnchorRelative(std::string(stem) + "Z", 7, 5, previous, nullptr);
    t.AddAnchorRelative(std::string(stem) + "K", 7, 80, std::string(stem) + "Z", nullptr);
    previous = std::string(stem) + "K";
  }
  for (const auto& [name, at] : {std::pair{"Str1Z", 35}, {"Str1K", 45}, {"Str2Z", 50}, {"Str2K", 70}})
    t.AddAnchorRelative(name, 7, at, "PrescasZ", nullptr);
  // The right edge of the page is tied to Prescas by name, so that figure has to stay last in the
  // table.
  const std::string right = "PrescasK";

  ChainAnchors(t, 1, {{"Nadpis1Z", 5}, {"Nadpis1K", 15}, {"Nadpis2Z", 3}, {"Nadpis2K", 15}, {"Nadpis3Z", 3},
                      {"Nadpis3K", 15}, {"UseckaZ", 15}, {"Nadpis4Z", 3}, {"Nadpis4K", 15}, {"Nadpis5Z", 3},
                      {"Nadpis5K", 15}, {"UseckaK", 3}});
  // The helper receives just the template, so the page number anchors and the heading rows are set
  // up before it is called.
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "UtvarZ", "Nadpis1Z", right, "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis2Z", right, "Nadpis2K", Parameter(3, kLeft, 12));
  t.PlaceElement(1, "PrescasZ", "Nadpis2Z", right, "Nadpis2K", Parameter(1, kRight, 10));
  t.PlaceElement(1, "UtvarZ", "Nadpis3Z", right, "Nadpis3K", Parameter(2, kCentre, 14));
  // The rectangle takes in both heading lines: 3 + 15 + 3 + 15 + 3 makes it 39 high.
  t.PlaceElement(1, "UtvarZ", "UseckaZ", right, "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  t.PlaceElement(1, "UtvarZ", "Nadpis4Z", "UtvarK", "Nadpis4K", Text("OsČís", kRight));
  t.PlaceElement(1, "JmenoZ", "Nadpis4Z", "JmenoK", "Nadpis4K", Text("Jméno", kLeft));
  for (const auto& [stem, caption] : kFigures)
    t.PlaceElement(1, std::string(stem) + "Z", "Nadpis4Z", std::string(stem) + "K", "Nadpis4K", Text(caption, kRight));
  // Headings of two words continue on a second line; Rozdil and Prescas have one word and are left
  // out.
  for (const auto& [stem, caption] : {std::pair{"FondPD", "PD"}, {"NeodpracDoba", "doba"}, {"OdpracDoba", "doba"}})
    t.PlaceElement(1, std::string(stem) + "Z", "Nadpis5Z", std::string(stem) + "K", "Nadpis5K", Text(caption, kRight));
  t.SetSectionOption(1, nullptr, 10);

  ChainAnchors(t, 2, {{"DataZ", 2}, {"DataK", 12}});
  t.PlaceElement(2, "UtvarZ", "DataZ", "UtvarK", "DataK", Column("Y1a", "_Oscis", kRight));
  t.PlaceElement(2, "JmenoZ", "DataZ", "JmenoK", "DataK", Column("JmenoTituly", "_JMENO", kLeft));
  // The field name is the stem with an underscore, as in _FondPD, so renaming a stem also changes
  // the data field that is read.
  for (const auto& [stem, caption] : kFigures)
    t.PlaceElement(2, std::string(stem) + "Z", "DataZ", std::string(stem) + "K", "DataK",
                   Column("_" + std::string(stem), "_" + std::string(stem), kRight));
  t.SetSectionOption(2, nullptr, 10);
}

}  // namespace

void BuildOvertimeCalculationLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Přesčasové hodiny", FillPfpdPts); }

}  // namespace pel::reports
