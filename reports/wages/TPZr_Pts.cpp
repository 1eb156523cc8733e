// The page layout of the archive of payment recipients: one line per
// archived recipient with its account, symbols, note, SWIFT, IBAN and
// charges code.

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/wages/U_S_TPZr.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// The column labels in section 1 and the cells in section 2 hang on the same horizontal anchors,
// so they stay aligned when a width changes. An anchor is added before anything that refers to it
// by name.
void FillTPZrPts(TptsSestava& t) {
  t.SetFont("Fulvia Condensed", 10, 0, 0);
  t.AddAnchor(1, "KodZ", nullptr, 7);
  const char* previous = "KodZ";
  // Offsets count from the anchor before, so widening one column shifts those to its right: KodK
  // lies 35 from KodZ, PredCZ 35 + 5 = 40 and PredCK 70. The first entry spells out std::pair and
  // so fixes the type of the plain brace lists after it.
  for (const auto& [name, offset] :
       {std::pair{"KodK", 35}, {"PredCZ", 5}, {"PredCK", 30}, {"CisUZ", 5}, {"CisUK", 55}, {"SMKodZ", 5},
        {"SMKodK", 35}, {"VSZ", 5}, {"VSK", 45}, {"KSZ", 5}, {"KSK", 45}, {"SouctZ", 5}, {"SouctK", 40},
        {"PoznZ", 5}, {"PoznK", 105}, {"SwiftZ", 5}, {"SwiftK", 85}, {"IBANZ", 5}, {"IBANK", 180}, {"NaklZ", 5},
        {"NaklK", 25}}) {
    t.AddAnchorRelative(name, 7, offset, previous, nullptr);
    previous = name;
  }
  // These four count from IBANZ, not from one another. Str2K at 210 meets the right edge NaklK,
  // because 180 + 5 + 25 is 210 too; new IBAN or Nakl widths need new numbers here.
  for (const auto& [name, at] : {std::pair{"Str1Z", 165}, {"Str1K", 185}, {"Str2Z", 190}, {"Str2K", 210}})
    t.AddAnchorRelative(name, 7, at, "IBANZ", nullptr);

  ChainAnchors(t, 1, {{"NadpisZ", 10}, {"NadpisK", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                      {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 20}, {"UseckaK", 3}});
  t.PlaceElement(1, "Str1Z", "NadpisZ", "Str1K", "NadpisK", std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
  // Centred over 165 to 210, the slash falls at 187.5, inside the gap from 185 to 190 between the
  // two numbers.
  t.PlaceElement(1, "Str1Z", "NadpisZ", "Str2K", "NadpisK", Text("/", kCentre));
  t.PlaceElement(1, "Str2Z", "NadpisZ", "Str2K", "NadpisK", std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kRight));
  t.PlaceElement(1, "KodZ", "NadpisZ", "NaklK", "NadpisK", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "KodZ", "Nadpis2Z", "NaklK", "Nadpis2K", Parameter(1, kLeft, 12));
  // Shares its band with parameter 1; the opposite alignment keeps the two texts apart.
  t.PlaceElement(1, "KodZ", "Nadpis2Z", "NaklK", "Nadpis2K", Parameter(3, kRight, 12));
  t.PlaceElement(1, "KodZ", "Nadpis3Z", "NaklK", "Nadpis3K", Parameter(2, kCentre, 14));
  t.PlaceElement(1, "KodZ", "UseckaZ", "NaklK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  t.SetSectionOption(1, nullptr, 10);

  ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 20}, {"Data1Z", 5}, {"Data1K", 20}});
  // A label and its values may be aligned differently, as in the Nakl row, so both alignments are
  // listed.
  for (const auto& [l, r, label, label_align, column, name, align] :
       {std::tuple{"KodZ", "KodK", "Kod", kRight, "PjKod", "OSCIS", TAlignSet{}},
        {"PredCZ", "PredCK", "Předčíslí", kRight, "PjPre", "JMENO", kRight},
        {"CisUZ", "CisUK", "Číslo účtu", kRight, "PjCUc", "CisUctu", kRight},
        {"SMKodZ", "SMKodK", "SMKod", kRight, "PjSmK", "SMKod", kRight},
        {"VSZ", "VSK", "Var.symb.", kRight, "VarS", "VS", kRight},
        {"KSZ", "KSK", "Kost.symb.", kRight, "KonS", "KS", kRight},
        {"SouctZ", "SouctK", "Součtovat", kRight, "Souct", "Souctovat", kRight},
        {"PoznZ", "PoznK", "Poznámka", kLeft, "Pozn", "Poznamka", kLeft},
        {"SwiftZ", "SwiftK", "Swift", kLeft, "Swift", "SWIFT", kLeft},
        {"IBANZ", "IBANK", "IBAN", kLeft, "IBAN", "IBAN", kLeft},
        {"NaklZ", "NaklK", "Nákl.", kLeft, "Nakl", "Nakl", kRight}}) {
    t.PlaceElement(1, l, "Nadpis4Z", r, "Nadpis4K", Text(label, label_align));
    t.PlaceElement(2, l, "DataZ", r, "DataK", Column(column, name, align));
  }

  ChainAnchors(t, 3, {{"UseckaZ", 5}, {"DataZ", 1}, {"DataK", 20}, {"Data1Z", 5}, {"Data1K", 20}, {"UseckaK", 1}});
}

}  // namespace

// The result of the guarded write is dropped, so this function itself reports no failure to its
// caller.
void BuildCancelledPayeesLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Archiv tabulky příjemců", FillTPZrPts); }

}  // namespace pel::reports
