// The pages of the change and the termination agreement: the letter frame
// with the parties, the change (its date and text, a block that grows with
// the text) or the last day and the reason, the town with today's date and
// the signatures. One agreement per employee.

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personneldocs/U_P_ZmPS.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::personneldocs {

namespace {

TAnchorChain PZPSPtsPartyRows() {
  // Distances from entry to entry, as ChainRows takes them, with Nadpis10 again between Nadpis3
  // and Nadpis4. Nadpis11 is included because both agreements open their own part on it; it begins
  // 485 from the start of the chain and ends at 505.
  return {{"Nadpis1Z", 25}, {"Nadpis1K", 30}, {"Nadpis2Z", 55}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
          {"Nadpis3K", 20}, {"Nadpis10Z", 5}, {"Nadpis10K", 20}, {"Nadpis4Z", 5}, {"Nadpis4K", 20},
          {"Nadpis5Z", 25}, {"Nadpis5K", 20}, {"Nadpis6Z", 25}, {"Nadpis6K", 20}, {"Nadpis7Z", 5},
          {"Nadpis7K", 20}, {"Nadpis8Z", 5},  {"Nadpis8K", 20}, {"Nadpis9Z", 60}, {"Nadpis9K", 20},
          {"Nadpis11Z", 60}, {"Nadpis11K", 20}};
}

// Parties and signatures frame the change itself, which comes wholly from report parameters 4 and
// 5 instead of columns.
void FillChange(TptsSestava& t) {
  BeginLetter(t, "Rozvázání PP", 485);
  TAnchorChain rows = PZPSPtsPartyRows();
  // Nadpis12 reserves 100 for the text of the change, and the closing sentence in Nadpis13 follows
  // 5 below it. The order of the entries is the order on the page.
  for (const auto& [name, offset] : {std::pair{"Nadpis12Z", 5}, {"Nadpis12K", 100}, {"Nadpis13Z", 5},
                                     {"Nadpis13K", 20}, {"DatumZ", 100}, {"DatumK", 10}, {"PodpisZ", 120},
                                     {"PodpisK", 5}, {"Podpis1Z", 10}, {"Podpis1K", 10}})
    rows.emplace_back(name, offset);
  ChainRows(t, rows);
  PlaceParties(t, "DOHODA O ZMĚNĚ PRACOVNÍ SMLOUVY", -1, 6,
               "Uzavírají dle §40 zákoníku práce dohodu o změně pracovní smlouvy:");
  AtRow(t, "Nadpis11", "LevyOkraj", "PravyOkraj", Parameter(4, kBlock, 0));
  AtRow(t, "Nadpis12", "LevyOkraj", "PravyOkraj", Parameter(5, kBlock, 0));
  AtRow(t, "Nadpis13", "LevyOkraj", "PravyOkraj",
        Text("Ostatní ustanovení pracovní smlouvy zůstávají beze změny. Tato dohoda se podpisem smluvních stran "
             "stává nedílnou součástí pracovní smlouvy.",
             kBlock));
  // The whole line is one parameter, where the other letters read a _Datum column. Parameter
  // numbers belong to the single report: on the boxed agreement forms number 2 is a line in the
  // employer's box. The numbers handed to PlaceSignatures next are fixed, so they stay as they are
  // when row distances change.
  AtRow(t, "Datum", "LevyOkraj", "PravyOkraj", Parameter(2, kLeft, 0));
  (void)PlaceSignatures(t, 465, 771);
}

// Same frame as FillChange, but the last day and the reason come from the employee's columns.
void FillTermination(TptsSestava& t) {
  BeginLetter(t, "Rozvázání PP", 485);
  TAnchorChain rows = PZPSPtsPartyRows();
  // The reason gets 60 instead of 100 and there is no Nadpis13, so Nadpis12 is followed directly
  // by the date, and the rows end at 825 instead of 890.
  for (const auto& [name, offset] : {std::pair{"Nadpis12Z", 5}, {"Nadpis12K", 60}, {"DatumZ", 100}, {"DatumK", 20},
                                     {"PodpisZ", 100}, {"PodpisK", 5}, {"Podpis1Z", 10}, {"Podpis1K", 20}})
    rows.emplace_back(name, offset);
  ChainRows(t, rows);
  PlaceParties(t, "DOHODA O ROZVÁZÁNÍ PRACOVNÍHO POMĚRU", -1, 4,
               "Uzavírají tuto dohodu o rozvázání pracovního poměru:");
  AtRow(t, "Nadpis11", "LevyOkraj", "PravyOkraj", Column("_Vystup", "_Vystup", kLeft));
  AtRow(t, "Nadpis12", "LevyOkraj", "PravyOkraj", Column("_vnDuvodVyst", "_DuvodVyst", kLeft));
  AtRow(t, "Datum", "LevyOkraj", "PravyOkraj", Parameter(2, kLeft, 0));
  (void)PlaceSignatures(t, 465, 698);
}

}  // namespace

// The change agreement is written under the same template name as the termination, and FillChange
// repeats that name in BeginLetter.
void BuildContractChangeLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Rozvázání PP", [](TptsSestava& t) { FillChange(t); });
}

void BuildTerminationAgreementLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Rozvázání PP", [](TptsSestava& t) { FillTermination(t); });
}

}  // namespace pel::reports::personneldocs
