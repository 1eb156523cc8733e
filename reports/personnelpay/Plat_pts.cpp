// The wage assessment letter: the parties (employer with its seat, ID and
// representative, the employee), the opening, the wage and its variable
// part, three numbered conditions, the town and date, the two signatures
// and the optional stamp over the employer's one. Everything lies in the
// body, so the letter repeats for each chosen employee.

#include <memory>
#include <ostream>
#include <string>

#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personnelpay/u_P_Plat.h"

namespace pel::reports::personnelpay {

namespace {

using namespace printtemplates;
using namespace pts;

// Block text: justified, and the band grows with a long text.
constexpr TAlignSet kBlock = static_cast<TAlignSet>(96);

std::unique_ptr<TptsGraf_Usecka> SignatureLine() {
  return TptsGraf_Usecka::CreateWithPenAndStyle(0, 0, 0, 0, kFrameBottom, 1, 2);
}

void Fill(TptsSestava& t) {
  t.SetFont("Times New Roman", 11, 0, 238);
  t.AddAnchor(0, "LevyOkraj", nullptr, 7);
  for (const auto& [name, offset] : {std::pair{"Sloup1", 20}, {"Sloup2", 30}, {"Sloup3", 110}, {"Sloup4", 270},
                                     {"Sloup5", 60}, {"Sloup6", 485}, {"Sloup7", 440}, {"PravyOkraj", 700}})
    t.AddAnchorRelative(name, 7, offset, "LevyOkraj", nullptr);
  ChainAnchors(t, 2, {{"Nadpis1Z", 25},  {"Nadpis1K", 30},  {"Nadpis2Z", 35},  {"Nadpis2K", 20},
                      {"Nadpis3Z", 5},   {"Nadpis3K", 20},  {"Nadpis10Z", 5},  {"Nadpis10K", 20},
                      {"Nadpis4Z", 5},   {"Nadpis4K", 20},  {"Nadpis5Z", 25},  {"Nadpis5K", 20},
                      {"Nadpis6Z", 25},  {"Nadpis6K", 20},  {"Nadpis7Z", 5},   {"Nadpis7K", 20},
                      {"Nadpis8Z", 5},   {"Nadpis8K", 20},  {"Radek1Z", 20},   {"Radek1K", 35},
                      {"Radek2Z", 5},    {"Radek2K", 20},   {"Radek3Z", 5},    {"Radek3K", 20},
                      {"Radek4Z", 25},   {"Radek4K", 20},   {"Radek5Z", 10},   {"Radek5K", 20},
                      {"Radek6Z", 10},   {"Radek6K", 20},   {"DatumZ", 60},    {"DatumK", 20},
                      {"PodpisZ", 80},   {"PodpisK", 5},    {"Podpis1Z", 10},  {"Podpis1K", 20}});
  t.SetNewBodyOnNewPage();
  const auto row = [&t](const std::string& stem, const char* l, const char* r, auto element) -> auto& {
    return t.PlaceElement(2, l, stem + "Z", r, stem + "K", std::move(element));
  };
  row("Nadpis1", "LevyOkraj", "PravyOkraj", Parameter(4, kCentre, 15)).SetStyle(kBold);
  row("Nadpis2", "LevyOkraj", "PravyOkraj", Text("Zaměstnavatel:", kLeft, 0, 11));
  row("Nadpis2", "Sloup3", "PravyOkraj", Parameter(0, kLeft, 0)).SetStyle(kBold);
  row("Nadpis3", "LevyOkraj", "PravyOkraj", Text("Se sídlem:", kLeft));
  row("Nadpis3", "Sloup3", "PravyOkraj", Parameter(1, kLeft, 0));
  row("Nadpis10", "LevyOkraj", "PravyOkraj", Text("IČ:", kLeft));
  row("Nadpis10", "Sloup3", "PravyOkraj", Parameter(3, kLeft, 0));
  row("Nadpis4", "LevyOkraj", "PravyOkraj", Text("Zastoupené:", kLeft));
  row("Nadpis4", "Sloup3", "PravyOkraj", Parameter(5, kLeft, 0));
  row("Nadpis5", "LevyOkraj", "PravyOkraj", Text("a", kLeft));
  row("Nadpis6", "LevyOkraj", "PravyOkraj", Text("Zaměstnanec:", kLeft));
  row("Nadpis6", "Sloup3", "PravyOkraj", Column("_Jmeno", "_Jmeno", kLeft, kBold));
  row("Nadpis7", "LevyOkraj", "PravyOkraj", Text("Datum narození:", kLeft));
  row("Nadpis7", "Sloup3", "PravyOkraj", Column("_Narozen", "_narozen", kLeft));
  row("Nadpis8", "LevyOkraj", "PravyOkraj", Text("Trvalé bydliště:", kLeft));
  row("Nadpis8", "Sloup3", "PravyOkraj", Column("_Adresa", "_Adresa", kLeft));

  row("Radek1", "LevyOkraj", "PravyOkraj", Column("_Text1", "_Text1", kLeft));
  row("Radek2", "Sloup1", "PravyOkraj", Column("_Mzda", "_Mzda", kLeft));
  row("Radek3", "Sloup1", "PravyOkraj", Column("_OsOhod", "_OsOhod", kLeft));
  const char* numbered[3][2] = {{"1. ", "_Text2"}, {"2. ", "_Text3"}, {"3. ", "_Platnost"}};
  for (int n = 0; n < 3; ++n) {
    const std::string stem = "Radek" + std::to_string(n + 4);
    row(stem, "LevyOkraj", "PravyOkraj", Text(numbered[n][0], kLeft));
    row(stem, "Sloup1", "PravyOkraj", Column(numbered[n][1], numbered[n][1], kBlock));
  }
  row("Datum", "LevyOkraj", "PravyOkraj", Parameter(2, kLeft, 0));
  row("Podpis", "LevyOkraj", "Sloup4", SignatureLine());
  row("Podpis", "Sloup7", "PravyOkraj", SignatureLine());
  row("Podpis1", "LevyOkraj", "Sloup4", Text("podpis zaměstnance", kCentre));
  if (const params::TParamSpust_obj* sp = params::StartParamsOrNull()) {
    if (const std::string stamp = sp->GetStampImagePathAsk(); !stamp.empty())
      t.PlaceElementAt(2, 465, 602, 224, 104, std::make_unique<TptsObec_Obrazek>(0, 0, 0, 0, stamp));
  }
  row("Podpis1", "Sloup7", "PravyOkraj", Text("razítko a podpis zaměstnavatele", kCentre));
}

}  // namespace

void BuildWageAssessmentLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Pracovni smlouva", [](TptsSestava& t) { Fill(t); });
}

}  // namespace pel::reports::personnelpay
