// The page layouts of "Průměrná čistá mzda": the list of the employees with
// their gross, levies, tax and net (variants 2 and 3), or the certificate,
// one page per employee, with the employer, the employee, the computation
// from the average gross down to the net in words and the signature.

#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statistics/U_S_Cis.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

constexpr const char* kTitle = "Průměrná čistá mzda";

std::string Code(int code) { return "AA" + std::to_string(code); }

// The amounts in the order of both layouts: the column, its template name
// and the caption.
struct Amount {
  int code;
  const char* name;
  const char* caption;
  const char* list_caption;
};
constexpr Amount kAmounts[] = {
    {65001, "HrMzda", "Průměrný měsíční hrubý výdělek:  ", "Hrubá mzda"},
    {65002, "PojSoc", "Pojistné sociální:  ", "Soc.poj."},
    {65003, "PojZdr", "Pojistné zdravotní:  ", "Zdr.poj."},
    {65004, "PojCelk", "Pojistné sociální + zdravotní :  ", "Poj.celk."},
    {65006, "ZakladDane", "Základ daně:  ", "Zákl.daně"},
    {65007, "VypocDan", "Daň vypočtená:  ", "Vyp.daň"},
    {65010, "SlevaPopl", "Sleva na pracovníka:  ", "Sl.popl."},
    {65011, "SlevaInval", "Sleva na invaliditu:  ", "Sl.inv."},
    {65009, "SlevaDeti", "Sleva na děti:  ", "Sl.děti"},
    {65008, "DanPoSleve", "Daň po slevě:  ", "Daň po sl."},
    {65012, "DanBonus", "Daňový bonus:  ", "Bonus"},
    {65013, "CistaMzda", "Průměrný( pravděpodobný )měsíční čistý výdělek:  ", "Čistá mzda"},
};

void FillList(TptsSestava& t) {
  t.SetFont("Fulvia Condensed", 9, 0, 0);
  t.SetPageFormat(1, 1169, 826, 30, 20, 20, 40, 1, 0);
  ChainAnchors(t, 1, nullptr,
               {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                {"Nadpis3K", 20}, {"UseckaZ", 15}, {"Nadpis4Z", 3}, {"Nadpis4K", 15}, {"UseckaK", 3}});
  ChainAnchors(t, 2, nullptr, {{"DataZ", 3}, {"DataK", 16}});
  ChainAnchors(t, 7, {{"OsCisZ", 1}, {"OsCisK", 40}, {"JmenoZ", 5}, {"JmenoK", 180}});
  std::string previous = "JmenoK";
  for (const Amount& a : kAmounts) {
    const std::string z = std::string(a.name) + "Z", k = std::string(a.name) + "K";
    t.AddAnchorRelative(z, 7, 1, previous, nullptr);
    t.AddAnchorRelative(k, 7, 70, z, nullptr);
    previous = k;
  }
  for (const auto& [name, at] : {std::pair{"Str1Z", -45}, {"Str1K", -25}, {"Str2Z", -20}, {"Str2K", 0}})
    t.AddAnchorRelative(name, 7, at, previous, nullptr);
  const std::string last = previous;

  const auto head = [&t](const std::string& l, const std::string& r, const char* band, auto element) {
    t.PlaceElement(1, l, std::string(band) + "Z", r, std::string(band) + "K", std::move(element));
  };
  PlacePageOfPagesRight(t);
  head("OsCisZ", last, "Nadpis1", Parameter(0, kLeft, 12));
  head("OsCisZ", "Str1Z", "Nadpis1", Parameter(2, kRight, 10));
  head("OsCisZ", last, "Nadpis2", Parameter(1, kLeft, 10));
  head("OsCisZ", last, "Nadpis3", Parameter(3, kCentre, 14));
  t.PlaceElement(1, "OsCisZ", "UseckaZ", last, "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  head("OsCisZ", "OsCisK", "Nadpis4", Text("Os.č.", kRight));
  head("JmenoZ", "JmenoK", "Nadpis4", Text("Příjmení a jméno", kLeft));
  for (const Amount& a : kAmounts)
    head(std::string(a.name) + "Z", std::string(a.name) + "K", "Nadpis4", Text(a.list_caption, kRight));
  t.SetSectionOption(1, nullptr, 10);

  const auto body = [&t](const std::string& l, const std::string& r, int code, const char* name, TAlignSet align) {
    t.PlaceElement(2, l, "DataZ", r, "DataK", Column(Code(code), name, align));
  };
  body("OsCisZ", "OsCisK", 2, "OsCis", kRight);
  body("JmenoZ", "JmenoK", 2999, "JMENO", kLeft);
  for (const Amount& a : kAmounts) body(std::string(a.name) + "Z", std::string(a.name) + "K", a.code, a.name, kRight);
}

void FillCertificate(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 238);
  t.SetPageFormat(0, 826, 1169, 40, 40, 40, 40, 1, 0);
  t.AddAnchor(5, "LOkraj", nullptr, 7);
  for (const auto& [name, offset] : {std::pair{"Popis", 20}, {"Slova", 90}, {"Hodnota", 330}, {"HodnotaK", 470}, {"Podpis", 420},
                                     {"POkraj", 740}})
    t.AddAnchorRelative(name, 7, offset, "LOkraj", nullptr);
  TAnchorChain rows;
  const auto row = [&rows](const std::string& name, int gap, int height) {
    rows.emplace_back(name + "Z", gap);
    rows.emplace_back(name + "K", height);
  };
  for (const char* r : {"Zamestnavatel", "Firma", "Ulice", "Obec", "IC"}) row(r, 2, 18);
  row("Titul", 40, 24);
  row("Zakon", 4, 18);
  for (const char* r : {"Jmeno", "Narozen", "Ulice2", "Obec2", "Zamestnan", "Uvazek", "Prumer"}) row(r, 6, 18);
  bool first = true;
  for (const Amount& a : kAmounts) {
    row(a.name, first ? 30 : 4, 18);
    first = false;
  }
  row("Slovy", 10, 18);
  row("Datum", 60, 18);
  row("Vyrizuje", 6, 18);
  row("Razitko", 70, 18);
  ChainAnchors(t, 2, nullptr, rows);
  t.SetNewBodyOnNewPage();

  const auto band = [&t](const char* l, const std::string& r, const std::string& name, auto element) {
    t.PlaceElement(2, l, name + "Z", r, name + "K", std::move(element));
  };
  const auto column = [&band](const char* l, const std::string& r, const std::string& name, int code,
                              const char* var, TAlignSet align, int style = 0) {
    band(l, r, name, Column(Code(code), var, align, style));
  };
  band("LOkraj", "POkraj", "Zamestnavatel", Text("Zaměstnavatel:", kLeft));
  band("LOkraj", "POkraj", "Firma", Parameter(0, kLeft, 12));
  band("LOkraj", "POkraj", "Ulice", Parameter(6, kLeft, 0));
  band("LOkraj", "POkraj", "Obec", Parameter(7, kLeft, 0));
  band("LOkraj", "POkraj", "IC", Parameter(8, kLeft, 0));
  auto title = Parameter(2, kCentre, 14);
  title->SetStyle(kBold);
  band("LOkraj", "POkraj", "Titul", std::move(title));
  band("LOkraj", "POkraj", "Zakon", Parameter(3, kCentre, 9));
  band("Popis", "Hodnota", "Jmeno", Text("Zaměstnanec:", kLeft));
  column("Hodnota", "POkraj", "Jmeno", 2999, "JMENO", kLeft, kBold);
  band("Popis", "Hodnota", "Narozen", Text("datum narození:  ", kLeft));
  column("Hodnota", "POkraj", "Narozen", 6, "NAROZEN", kLeft);
  band("Popis", "Hodnota", "Ulice2", Text("Bydliště:", kLeft));
  column("Hodnota", "POkraj", "Ulice2", 65017, "AdresaUlice", kLeft);
  column("Hodnota", "POkraj", "Obec2", 65018, "AdresaObec", kLeft);
  band("Popis", "Hodnota", "Zamestnan", Text("V organizaci zaměstnán(a) od :", kLeft));
  column("Hodnota", "HodnotaK", "Zamestnan", 17, "ZamOd", kLeft);
  column("HodnotaK", "POkraj", "Zamestnan", 65016, "ZamDo", kLeft);
  band("Popis", "Hodnota", "Uvazek", Text("Pracovní úvazek - hodin týdně:  ", kLeft));
  column("Hodnota", "POkraj", "Uvazek", 65019, "SkutUvazek", kLeft);
  band("Popis", "Hodnota", "Prumer", Text("Pracovně právní průměr:  ", kLeft));
  column("Hodnota", "POkraj", "Prumer", 65023, "vnPPPrumer_k", kLeft);
  for (const Amount& a : kAmounts) {
    const int style = a.code == 65013 ? kBold : 0;
    // The caption may run under the right-aligned value.
    band("Popis", "HodnotaK", a.name, Text(a.caption, kLeft, style));
    column("Hodnota", "HodnotaK", a.name, a.code, a.name, kRight, style);
    band("HodnotaK", "POkraj", a.name, Text(" Kč", kLeft, style));
  }
  band("Popis", "Slova", "Slovy", Text("Slovy :  ", kLeft));
  column("Slova", "POkraj", "Slovy", 65020, "Slovy", kLeft);
  band("Popis", "POkraj", "Datum", Parameter(1, kLeft, 0));
  band("Popis", "Podpis", "Vyrizuje", Text("Mzdová(ý) účetní :  ", kLeft));
  band("Popis", "Podpis", "Vyrizuje", Parameter(4, kRight, 10));
  band("Podpis", "POkraj", "Razitko", Text("razítko a podpis zaměstnavatele", kCentre));
}

}  // namespace

void BuildAverageNetEarningsLayout(std::ostream& out) {
  const int variant = AverageNetVariant();
  (void)WriteTemplateGuarded(out, kTitle, variant == 2 || variant == 3 ? FillList : FillCertificate);
}

}  // namespace pel::reports
