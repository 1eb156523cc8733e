// The page of the employment contract: the letter frame with the parties,
// twelve numbered clauses (the first five with the employee's value beside
// their heading) and the signatures. One contract per employee.

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personneldocs/U_P_PSml.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::personneldocs {

namespace {

// Collects the complete row chain first, then places the elements by row name. The rows end 847
// from the start of the chain, 505 of that below the party block.
void FillPSmlPts(TptsSestava& t) {
  BeginLetter(t, "Pracovni smlouva", 485);
  TAnchorChain rows{{"Nadpis1Z", 10}, {"Nadpis1K", 30}, {"Nadpis2Z", 35},  {"Nadpis2K", 20}, {"Nadpis3Z", 5},
                    {"Nadpis3K", 20}, {"Nadpis10Z", 5}, {"Nadpis10K", 20}, {"Nadpis4Z", 5},  {"Nadpis4K", 20},
                    {"Nadpis5Z", 20}, {"Nadpis5K", 20}, {"Nadpis6Z", 20},  {"Nadpis6K", 20}, {"Nadpis7Z", 1},
                    {"Nadpis7K", 20}, {"Nadpis8Z", 1},  {"Nadpis8K", 20},  {"Nadpis9Z", 30}, {"Nadpis9K", 20}};
  // Thirteen rows are made for twelve clauses. Row 1 gets no clause text below; its 20 + 25 only
  // separate the parties from the first clause, and the others take 5 + 20 each.
  for (int n = 1; n <= 13; ++n) {
    rows.emplace_back(ClauseRow(n) + "Z", n == 1 ? 20 : 5);
    rows.emplace_back(ClauseRow(n) + "K", n == 1 ? 25 : 20);
  }
  for (const auto& [name, offset] : {std::pair{"DatumZ", 40}, {"DatumK", 15}, {"PodpisZ", 75}, {"PodpisK", 5},
                                     {"Podpis1Z", 10}, {"Podpis1K", 15}})
    rows.emplace_back(name, offset);
  ChainRows(t, rows);

  PlaceParties(t, "PRACOVNÍ SMLOUVA", -1, 4, "Uzavírají tuto pracovní smlouvu:");
  // Starts at row 2, so the printed number is one less than the row and column number: row 2 shows
  // _Text2 as clause 1, row 13 shows _Text13 as clause 12.
  for (int n = 2; n <= 13; ++n) {
    const std::string row = ClauseRow(n);
    AtRow(t, row, "LevyOkraj", "Sloup2", Text(ClauseNumber(n - 1), kLeft, 0, 11));
    AtRow(t, row, "Sloup2", "PravyOkraj",
          Column("_Text" + std::to_string(n), "Text" + std::to_string(n), kBlock));
  }
  // The employee's value goes on the row already holding the clause's heading. The heading's field
  // starts at Sloup2 and runs the full width, so its words must end before Sloup4 or the two print
  // over each other. The same holds for the next four rows; this value alone is bold.
  AtRow(t, ClauseRow(2), "Sloup4", "PravyOkraj",
        TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", 10, "_Nastup", "_Nastup", kLeft, kBold));
  AtRow(t, ClauseRow(3), "Sloup4", "PravyOkraj", Column("_Funkce", "_Funkce", kLeft));
  AtRow(t, ClauseRow(4), "Sloup4", "PravyOkraj", Column("_PracText", "_Pracoviste", kLeft));
  AtRow(t, ClauseRow(5), "Sloup4", "PravyOkraj", Column("_PracPom", "_PracPom", kLeft));
  AtRow(t, ClauseRow(6), "Sloup4", "PravyOkraj", Column("_ZkusDoba", "_ZkusDoba", kLeft));
  AtRow(t, ClauseRow(7), "Sloup2", "PravyOkraj", Column("_Uvazek", "Text7", kLeft));
  AtRow(t, "Datum", "LevyOkraj", "PravyOkraj", Column("_Datum", "Datum", kLeft));
  (void)PlaceSignatures(t, 465, 730);
}

}  // namespace

// Passes the same template name as the two agreements outside employment; the result of the write
// is dropped.
void BuildEmploymentContractLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Pracovni smlouva", [](TptsSestava& t) { FillPSmlPts(t); });
}

}  // namespace pel::reports::personneldocs
