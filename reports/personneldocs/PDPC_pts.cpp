// The pages of the two agreements outside employment: the letter frame
// with the parties, the subject the user entered, the term, and the
// numbered clauses; the agreement to complete a job leaves a dotted line
// for the reward written by hand. One agreement per employee.

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personneldocs/U_P_PDPC.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::personneldocs {

namespace {

// Nadpis1 to Nadpis9 of both agreements.
TAnchorChain PDPCPtsPartyRows() {
  // Each entry is a distance from the one before it, not a position, so the list order is the
  // order on the page: Nadpis10 stands between Nadpis3 and Nadpis4 in spite of its number. The
  // first three distances, 25, 30 and 35, put the top of Nadpis2 at 90 from the start, and the
  // block ends at 385. Changing one distance shifts everything after it in both agreements.
  return {{"Nadpis1Z", 25}, {"Nadpis1K", 30}, {"Nadpis2Z", 35}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},
          {"Nadpis3K", 20}, {"Nadpis10Z", 5}, {"Nadpis10K", 20}, {"Nadpis4Z", 5}, {"Nadpis4K", 20},
          {"Nadpis5Z", 25}, {"Nadpis5K", 20}, {"Nadpis6Z", 25}, {"Nadpis6K", 20}, {"Nadpis7Z", 5},
          {"Nadpis7K", 20}, {"Nadpis8Z", 5},  {"Nadpis8K", 20}, {"Nadpis9Z", 40}, {"Nadpis9K", 20}};
}

// Appends in the given order, which becomes the order down the page. A name given twice is not
// noticed here.
void Add(TAnchorChain& rows, std::initializer_list<std::pair<const char*, int>> more) {
  for (const auto& [name, offset] : more) rows.emplace_back(name, offset);
}

// A numbered row: the number up to Sloup2, the element beside it.
template <class E>
void Numbered(TptsSestava& t, const std::string& row, const std::string& number, std::unique_ptr<E> element) {
  // Row number and element are two elements on the same row stem, so they start at the same
  // height. The template lets the callers pass the different element types that Text and Column
  // return.
  AtRow(t, row, "LevyOkraj", "Sloup2", Text(number, kLeft, 0, 11));
  // The element is handed over for good; a unique_ptr cannot be copied, so the move is required.
  AtRow(t, row, "Sloup2", "PravyOkraj", std::move(element));
}

// The chain must be complete before ChainRows is called, and the elements are placed after that by
// row name.
void FillWorkActivity(TptsSestava& t) {
  BeginLetter(t, "Pracovni smlouva", 480);
  TAnchorChain rows = PDPCPtsPartyRows();
  // Items 1 to 3 use Nadpis13, Nadpis11 and Nadpis12, with Nadpis14 for the second paragraph of
  // item 1. The names are out of sequence; this list sets the order.
  Add(rows, {{"Nadpis13Z", 40}, {"Nadpis13K", 20}, {"Nadpis14Z", 2}, {"Nadpis14K", 20}, {"Nadpis11Z", 10},
             {"Nadpis11K", 30}, {"Nadpis12Z", 5}, {"Nadpis12K", 30}});
  // Makes seven clause rows though only six are filled below. The seventh, 5 + 30, adds 35 of
  // space before the date; dropping it would pull date and signature rows up.
  for (int n = 1; n <= 7; ++n) {
    rows.emplace_back(ClauseRow(n) + "Z", 5);
    rows.emplace_back(ClauseRow(n) + "K", 30);
  }
  Add(rows, {{"DatumZ", 60}, {"DatumK", 20}, {"PodpisZ", 60}, {"PodpisK", 20}, {"Podpis1Z", 5}, {"Podpis1K", 20}});
  ChainRows(t, rows);

  PlaceParties(t, "DOHODA O PRACOVNÍ ČINNOSTI", -1, 5, "Uzavírají tuto dohodu o pracovní činnosti:");
  Numbered(t, "Nadpis13", " 1.", Column("_Text7", "Text7", kBlock));
  // Continues item 1 without a number, starting at Sloup2 to line up with the text above. It comes
  // from a report parameter, not a column.
  AtRow(t, "Nadpis14", "Sloup2", "PravyOkraj", Parameter(4, kBlock, 0));
  Numbered(t, "Nadpis11", " 2.", Column("_Nastup", "Nastup", kLeft));
  Numbered(t, "Nadpis12", " 3.", Column("_Uvazek", "Uvazek", kLeft));
  // The clauses follow the three items above, so clause 1 is printed as number 4 and clause 6 as
  // number 9, while the columns keep their own count, _Text1 to _Text6.
  for (int n = 1; n <= 6; ++n)
    Numbered(t, ClauseRow(n), ClauseNumber(n + 3),
             Column("_Text" + std::to_string(n), "Text" + std::to_string(n), kBlock));
  AtRow(t, "Datum", "LevyOkraj", "PravyOkraj", Column("_Datum", "Datum", kLeft));
  (void)PlaceSignatures(t, 473, 850);
}

void FillJob(TptsSestava& t) {
  BeginLetter(t, "Pracovni smlouva", 485);
  TAnchorChain rows = PDPCPtsPartyRows();
  // Again the list, not the names, sets the order: Nadpis18 and Nadpis19 come between Nadpis14 and
  // Nadpis15 because they belong to item 3. Nadpis17 receives no element in this function and only
  // adds 40 of space before the date.
  Add(rows, {{"Nadpis11Z", 40}, {"Nadpis11K", 20}, {"Nadpis12Z", 5},  {"Nadpis12K", 35}, {"Nadpis13Z", 10},
             {"Nadpis13K", 35}, {"Nadpis14Z", 5},  {"Nadpis14K", 15}, {"Nadpis18Z", 15}, {"Nadpis18K", 15},
             {"Nadpis19Z", 2},  {"Nadpis19K", 30}, {"Nadpis15Z", 20}, {"Nadpis15K", 35}, {"Nadpis16Z", 20},
             {"Nadpis16K", 35}, {"Nadpis17Z", 5},  {"Nadpis17K", 35}, {"DatumZ", 100},   {"DatumK", 20},
             {"PodpisZ", 80},   {"PodpisK", 5},    {"Podpis1Z", 10},  {"Podpis1K", 20}});
  ChainRows(t, rows);

  PlaceParties(t, "DOHODA O PROVEDENÍ PRÁCE", -1, 5, "Uzavírají tuto dohodu o provedení práce:");
  Numbered(t, "Nadpis11", " 1.", Column("_Text1", "Text1", kBlock));
  AtRow(t, "Nadpis12", "Sloup2", "PravyOkraj", Parameter(4, kBlock, 0));
  Numbered(t, "Nadpis13", " 2.", Column("_Nastup", "Nastup", kLeft));
  Numbered(t, "Nadpis14", " 3.",
           Text("Za provedení úkolu ve sjednané kvalitě a lhůtě zaměstnavatel poskytne zaměstnanci odměnu ve výši:",
                kBlock));
  // The line for the handwritten reward. 173 is a count of characters, not a width, so a change of
  // font or of the Sloup2 column changes how much of the row it fills.
  AtRow(t, "Nadpis18", "Sloup2", "PravyOkraj", Text(std::string(173, '.'), kBlock));
  AtRow(t, "Nadpis19", "Sloup2", "PravyOkraj",
        Text("Odměna je splatná po ukončení práce v nejbližším výplatním termínu, je podložena počtem "
             "odpracovaných hodin a je v souladu s platnými mzdovými předpisy.",
             kBlock));
  Numbered(t, "Nadpis15", " 4.", Column("_Text2", "Text2", kBlock));
  Numbered(t, "Nadpis16", " 5.", Column("_Text3", "Text3", kBlock));
  AtRow(t, "Datum", "LevyOkraj", "PravyOkraj", Column("_Datum", "Datum", kLeft));
  // The signatures are put together here instead of by PlaceSignatures: two dotted lines share one
  // row and the full width, kept apart by alignment alone, with the captions on the row below at
  // Sloup5 and Sloup6. The numbers given to PlaceStamp are fixed and do not follow the chained
  // rows.
  AtRow(t, "Podpis", "LevyOkraj", "PravyOkraj", Text(std::string(62, '.'), kLeft));
  AtRow(t, "Podpis", "LevyOkraj", "PravyOkraj", Text(std::string(62, '.'), kRight));
  AtRow(t, "Podpis1", "Sloup5", "PravyOkraj", Text("podpis zaměstnance", kLeft));
  (void)PlaceStamp(t, 475, 876);
  AtRow(t, "Podpis1", "Sloup6", "PravyOkraj", Text("razítko a podpis zaměstnavatele", kLeft));
}

}  // namespace

// Both builders pass the same template name, so only the stream they are given tells the two
// layouts apart.
void BuildWorkActivityAgreementLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Pracovni smlouva", [](TptsSestava& t) { FillWorkActivity(t); });
}

void BuildJobAgreementLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Pracovni smlouva", [](TptsSestava& t) { FillJob(t); });
}

}  // namespace pel::reports::personneldocs
