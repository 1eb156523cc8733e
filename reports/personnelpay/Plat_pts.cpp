// The wage assessment letter: the parties (employer with its seat, ID and
// representative, the employee), the opening, the wage and its variable
// part, three numbered conditions, the town and date, the two signatures
// and the optional stamp over the employer's one. Everything lies in the
// body, so the letter repeats for each chosen employee.

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personneldocs/ContractDocuments.h"
#include "reports/personnelpay/u_P_Plat.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::personnelpay {

namespace {

void FillPlatPts(TptsSestava& t) {
  personneldocs::BeginLetter(t, "Pracovni smlouva", 485);
  personneldocs::ChainRows(t, {{"Nadpis1Z", 25},  {"Nadpis1K", 30},  {"Nadpis2Z", 35},  {"Nadpis2K", 20},
                               {"Nadpis3Z", 5},   {"Nadpis3K", 20},  {"Nadpis10Z", 5},  {"Nadpis10K", 20},
                               {"Nadpis4Z", 5},   {"Nadpis4K", 20},  {"Nadpis5Z", 25},  {"Nadpis5K", 20},
                               {"Nadpis6Z", 25},  {"Nadpis6K", 20},  {"Nadpis7Z", 5},   {"Nadpis7K", 20},
                               {"Nadpis8Z", 5},   {"Nadpis8K", 20},  {"Radek1Z", 20},   {"Radek1K", 35},
                               {"Radek2Z", 5},    {"Radek2K", 20},   {"Radek3Z", 5},    {"Radek3K", 20},
                               {"Radek4Z", 25},   {"Radek4K", 20},   {"Radek5Z", 10},   {"Radek5K", 20},
                               {"Radek6Z", 10},   {"Radek6K", 20},   {"DatumZ", 60},    {"DatumK", 20},
                               {"PodpisZ", 80},   {"PodpisK", 5},    {"Podpis1Z", 10},  {"Podpis1K", 20}});
  // The heading is report parameter 4 (the wage or the salary wording), the
  // representative parameter 5.
  personneldocs::PlaceParties(t, std::string(), 4, 5, std::string());
  const auto row = [&t](const std::string& stem, const char* l, const char* r, auto element) -> auto& {
    return personneldocs::AtRow(t, stem, l, r, std::move(element));
  };
  row("Radek1", "LevyOkraj", "PravyOkraj", Column("_Text1", "_Text1", kLeft));
  row("Radek2", "Sloup1", "PravyOkraj", Column("_Mzda", "_Mzda", kLeft));
  row("Radek3", "Sloup1", "PravyOkraj", Column("_OsOhod", "_OsOhod", kLeft));
  const char* numbered[3][2] = {{"1. ", "_Text2"}, {"2. ", "_Text3"}, {"3. ", "_Platnost"}};
  for (int n = 0; n < 3; ++n) {
    const std::string stem = "Radek" + std::to_string(n + 4);
    row(stem, "LevyOkraj", "PravyOkraj", Text(numbered[n][0], kLeft));
    row(stem, "Sloup1", "PravyOkraj", Column(numbered[n][1], numbered[n][1], personneldocs::kBlock));
  }
  row("Datum", "LevyOkraj", "PravyOkraj", Parameter(2, kLeft, 0));
  (void)personneldocs::PlaceSignatures(t, 465, 602);
}

}  // namespace

void BuildWageAssessmentLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Pracovni smlouva", [](TptsSestava& t) { FillPlatPts(t); });
}

}  // namespace pel::reports::personnelpay
