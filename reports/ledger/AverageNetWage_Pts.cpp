// The page layout of "Průměrná čistá mzda": the confirmation (variants 1
// and 4) and the list (variants 2 and 3).

#include <memory>
#include <ostream>
#include <string>

#include "core/text/S_STR.h"
#include "params/app/AppContext.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/ledger/AverageNetWageLayout.h"

namespace pel::reports {

using namespace printtemplates;
using namespace pts;

namespace {

int& VariantSlot() {
  struct TState {
    int variant = 1;
  };
  return params::CurrentAppContext().LayerState<TState>().variant;
}

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string DataRow(int n) { return "CtsData" + Two(n); }

std::unique_ptr<TptsText_Promenna> Variable(int id, const std::string& name, TAlignSet align, int style = 0,
                                            int size = 0) {
  return TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, core::DefaultColumnName(static_cast<std::uint16_t>(id)),
                                                name, align, style);
}
std::unique_ptr<TptsText_Parametr> Param(int n, TAlignSet align, int size = 0, int style = 0) {
  return TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", size, n, align, style);
}

// The page header's bands, both layouts.
void HeaderRows(TptsSestava& t) {
  for (const auto& [name, at] : {std::pair{"Nadpis1Z", 10}, {"Nadpis1K", 30}, {"Nadpis2Z", 35}, {"Nadpis2K", 55},
                                 {"Nadpis3Z", 58}, {"Nadpis3K", 78}, {"UseckaZ", 98}, {"Nadpis4Z", 101},
                                 {"Nadpis4K", 121}, {"Nadpis5Z", 126}, {"Nadpis5K", 146}, {"UseckaK", 149},
                                 {"Nadpis6Z", 152}, {"Nadpis6K", 172}})
    t.AddAnchor(at, name, nullptr, 1);
  t.Section(1).SetOptions(10);
}

void ConfirmationColumns(TptsSestava& t) {
  for (const auto& [name, at] :
       {std::pair{"LevyOkraj", 1}, {"Sloupec1Z", 11}, {"Sloupec1K", 111}, {"StredZ", 346}, {"StredK", 356},
        {"ICO", 231}, {"Od", 236}, {"Sloupec2Z", 366}, {"Sloupec2K", 616}, {"Do", 399}, {"PravyOkraj", 700},
        {"Sv1Z", 11}, {"Sv1K", 101}, {"Sv8Z", 51}, {"Sv2Z", 103}, {"Sv10Z", 188}, {"Sv3Z", 253}, {"Sv3K", 403},
        {"Sv4Z", 258}, {"Sv5Z", 283}, {"Sv6Z", 503}, {"Sv7Z", 583}, {"Sv9Z", 473}, {"Sv7K", 661}})
    t.AddAnchor(at, name, nullptr, 7);
}

void ConfirmationRows(TptsSestava& t) {
  t.AddAnchor(10, "ctsRadek1Z", nullptr, 2);
  t.AddAnchor(11, "ctsRadek1K", nullptr, 2);
  // Three short lines of the two addresses, two closer ones, the figures
  // 20 high and 5 apart, then the words and the signature further down.
  const auto band = [&t](int n, int top, int height) {
    t.AddAnchor(top, DataRow(n) + "Z", nullptr, 2);
    t.AddAnchor(top + height, DataRow(n) + "K", nullptr, 2);
  };
  for (int n = 1; n <= 3; ++n) band(n, 12 + 20 * (n - 1), 10);
  band(4, 67, 10);
  band(5, 82, 10);
  for (int n = 6; n <= 22; ++n) band(n, 97 + 25 * (n - 6), 20);
  band(23, 542, 20);
  band(24, 607, 20);
}

void ConfirmationElements(TptsSestava& t) {
  const auto head = [&t](const char* l, const char* r, const std::string& rows, auto element) {
    t.PlaceElement(1, l, rows + "Z", r, rows + "K", std::move(element));
  };
  head("LevyOkraj", "PravyOkraj", "Nadpis1", Param(0, kLeft, 12));
  head("LevyOkraj", "PravyOkraj", "Nadpis1", Param(1, kRight, 12));
  head("LevyOkraj", "PravyOkraj", "Nadpis2", Param(2, kCentre, 14));
  head("LevyOkraj", "PravyOkraj", "Nadpis3", Param(3, kCentre, 12));

  const auto body = [&t](const char* l, const char* r, int row, auto element) {
    t.PlaceElement(2, l, DataRow(row) + "Z", r, DataRow(row) + "K", std::move(element));
  };
  t.PlaceElement(2, "LevyOkraj", "ctsRadek1Z", "StredZ", DataRow(5) + "K", TptsGraf_Ramecek::CreateWithPen(0, 0, 0, 0, 0, 2));
  t.PlaceElement(2, "StredK", "ctsRadek1Z", "PravyOkraj", DataRow(5) + "K",
                 TptsGraf_Ramecek::CreateWithPen(0, 0, 0, 0, 0, 2));
  body("Sloupec1Z", "StredZ", 1, Text("Zaměstnavatel:", kLeft));
  body("ICO", "Sloupec2Z", 1, Param(8, kLeft, 9));
  body("Sloupec2Z", "Sloupec2K", 1, Text("Zaměstnanec:", kLeft));
  body("Sloupec2Z", "Sloupec2K", 1, Text("datum narození:  ", kRight, 0, 9));
  body("Sloupec2K", "PravyOkraj", 1, Variable(6, "NAROZEN", kLeft, 0, 9));
  body("Sloupec1Z", "StredZ", 2, Param(0, kLeft, 10, kBold));
  body("Sloupec2Z", "Sloupec2K", 2, Variable(2999, "JMENO", kLeft, kBold, 10));
  body("Sloupec1Z", "StredZ", 3, Param(6, kLeft, 9));
  body("Sloupec2Z", "PravyOkraj", 3, Variable(65017, "AdresaUlice", kLeft, 0, 9));
  body("Sloupec1Z", "StredZ", 4, Param(7, kLeft, 9));
  body("Sloupec2Z", "PravyOkraj", 4, Variable(65018, "AdresaObec", kLeft, 0, 9));
  body("Sv1Z", "Sv3Z", 7, Text("V organizaci zaměstnán(a) od :", kLeft));
  body("Sv10Z", "Sv4Z", 7, Variable(17, "ZamOd", kLeft));
  body("Sv4Z", "Sv6Z", 7, Variable(65016, "ZamDo", kLeft));
  body("Sv1Z", "Sv3K", 8, Text("Pracovní úvazek - hodin týdně:  ", kLeft));
  body("Sv3Z", "Sv3K", 8, Variable(65019, "SkutUvazek", kRight));
  struct Figure {
    int row;
    const char* label;
    int column;
    const char* name;
  };
  for (const Figure& f : {Figure{9, "Pracovně právní průměr:  ", 65023, "vnPPPrumer_k"},
                          {10, "Průměrný měsíční hrubý výdělek:  ", 65001, "HrMzda"},
                          {11, "Pojistné sociální:  ", 65002, "PojSoc"},
                          {12, "Pojistné zdravotní:  ", 65003, "PojZdr"},
                          {13, "Pojistné sociální + zdravotní :  ", 65004, "PojCelk"},
                          {14, "Základ daně:  ", 65006, "ZakladDane"},
                          {15, "Daň vypočtená:  ", 65007, "VypocDan"},
                          {16, "Sleva na pracovníka:  ", 65010, "SlevaPopl"},
                          {17, "Sleva na invaliditu:  ", 65011, "SlevaInval"},
                          {18, "Sleva na děti:  ", 65009, "SlevaDeti"},
                          {19, "Daň po slevě:  ", 65008, "DanPoSleve"},
                          {20, "Průměrný( pravděpodobný )měsíční čistý výdělek:  ", 65013, "CistaMzda"}}) {
    // The net earnings, the figure the confirmation is for, stand out.
    const int style = f.row == 20 ? kBold : 0;
    body("Sv1Z", "Sv3K", f.row, Text(f.label, kLeft, style));
    body("Sv3Z", "Sv3K", f.row, Variable(f.column, f.name, kRight, style));
  }
  body("Sv1Z", "Sv3K", 23, Text("Slovy :  ", kLeft));
  body("Sv2Z", "Sv7K", 23, Variable(65020, "Slovy", kLeft, 0, 9));
  body("Sloupec2Z", "Sv7K", 24, Text("Mzdová(ý) účetní :  ", kLeft));
  body("Sloupec2Z", "Sv7K", 24, Param(4, kRight, 10));
  t.Section(2).SetOptionBits(1);
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Variable(10998, "AA10998", kLeft)));
  group.SetOptions(1);
}

void ListLayout(TptsSestava& t) {
  t.AddAnchor(3, "DataZ", nullptr, 2);
  t.AddAnchor(23, "DataK", nullptr, 2);
  for (const auto& [name, at] :
       {std::pair{"OsCisZ", 1}, {"OsCisK", 31}, {"JmenoZ", 33}, {"JmenoK", 153}, {"CastkaZ", 34}, {"CastkaK", 94},
        {"HrMzdaZ", 156}, {"HrMzdaK", 216}, {"PojPracZ", 217}, {"PojPracK", 267}, {"PojOrgZ", 268}, {"PojOrgK", 318},
        {"ZaklDaneZ", 319}, {"ZaklDaneK", 379}, {"VypocDanZ", 380}, {"VypocDanK", 430}, {"SlevaPoplZ", 431},
        {"SlevaPoplK", 471}, {"SlevaInvalZ", 472}, {"SlevaInvalK", 512}, {"SlevaDetiZ", 513}, {"SlevaDetiK", 553},
        {"DanPoSleveZ", 554}, {"DanPoSleveK", 604}, {"DanBonusZ", 605}, {"DanBonusK", 640}, {"CistMzdaZ", 641},
        {"CistMzdaK", 701}, {"Str1Z", 656}, {"Str1K", 676}, {"Str2Z", 681}, {"Str2K", 701}})
    t.AddAnchor(at, name, nullptr, 7);

  const auto head = [&t](const std::string& l, const std::string& r, const char* rows, auto element) {
    t.PlaceElement(1, l, std::string(rows) + "Z", r, std::string(rows) + "K", std::move(element));
  };
  head("Str1Z", "Str1K", "Nadpis1", std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
  head("Str1Z", "Str2K", "Nadpis1", Text("/", kCentre));
  head("Str2Z", "Str2K", "Nadpis1", std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kRight));
  head("OsCisZ", "CistMzdaK", "Nadpis1", Param(0, kLeft, 12));
  head("OsCisZ", "CistMzdaK", "Nadpis2", Param(1, kRight, 12));
  head("OsCisZ", "CistMzdaK", "Nadpis2", Param(2, kLeft, 12));
  head("OsCisZ", "CistMzdaK", "Nadpis3", Param(3, kCentre, 14));
  t.PlaceElement(1, "OsCisZ", "UseckaZ", "CistMzdaK", "UseckaK",
                 TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 3));
  // The column labels in two lines; a label over two columns is centred.
  struct Label {
    const char* left;
    const char* right;
    const char* band;
    const char* text;
    TAlignSet align;
  };
  for (const Label& l : {Label{"OsCisZ", "OsCisK", "Nadpis5", "OsČís", kRight},
                         {"JmenoZ", "JmenoK", "Nadpis5", "Příjmení a jméno", kLeft},
                         {"HrMzdaZ", "HrMzdaK", "Nadpis4", "Hrubá", kRight},
                         {"HrMzdaZ", "HrMzdaK", "Nadpis5", "mzda", kRight},
                         {"PojPracZ", "PojOrgK", "Nadpis4", "  Pojistné zaměstnanec", kCentre},
                         {"PojPracZ", "PojPracK", "Nadpis5", "sociální", kRight},
                         {"PojOrgZ", "PojOrgK", "Nadpis5", "zdravotní", kRight},
                         {"ZaklDaneZ", "ZaklDaneK", "Nadpis4", "Základ", kRight},
                         {"ZaklDaneZ", "ZaklDaneK", "Nadpis5", "daně", kRight},
                         {"VypocDanZ", "VypocDanK", "Nadpis5", "Daň", kRight},
                         {"SlevaPoplZ", "SlevaDetiK", "Nadpis4", "Slevy na dani", kCentre},
                         {"SlevaPoplZ", "SlevaPoplK", "Nadpis5", "prac.", kRight},
                         {"SlevaInvalZ", "SlevaInvalK", "Nadpis5", "inval.", kRight},
                         {"SlevaDetiZ", "SlevaDetiK", "Nadpis5", "děti", kRight},
                         {"DanPoSleveZ", "DanPoSleveK", "Nadpis4", "Daň po", kRight},
                         {"DanPoSleveZ", "DanPoSleveK", "Nadpis5", "slevě", kRight},
                         {"DanBonusZ", "DanBonusK", "Nadpis4", "Daň", kRight},
                         {"DanBonusZ", "DanBonusK", "Nadpis5", "bonus", kRight},
                         {"CistMzdaZ", "CistMzdaK", "Nadpis4", "Čistá", kRight},
                         {"CistMzdaZ", "CistMzdaK", "Nadpis5", "mzda", kRight}})
    head(l.left, l.right, l.band, Text(l.text, l.align));

  struct Cell {
    const char* band;
    int column;
    const char* name;
    TAlignSet align;
  };
  for (const Cell& c : {Cell{"OsCis", 2, "OsCis", kRight},
                        {"Jmeno", 2999, "Jmeno", kLeft},
                        {"HrMzda", 65001, "HrMzda", kRight},
                        {"PojPrac", 65002, "vnPojSoc_k", kRight},
                        {"PojOrg", 65003, "vnPojZdr_k", kRight},
                        {"ZaklDane", 65006, "ZakladDane", kRight},
                        {"VypocDan", 65007, "VypocDan", kRight},
                        {"SlevaPopl", 65010, "SlevaPopl", kRight},
                        {"SlevaInval", 65011, "SlevaInval", kRight},
                        {"SlevaDeti", 65009, "SlevaDeti", kRight},
                        {"DanPoSleve", 65008, "DanPoSleve", kRight},
                        {"DanBonus", 65012, "DanBonus", kRight},
                        {"CistMzda", 65022, "CistaMzda", kRight}})
    t.PlaceElement(2, std::string(c.band) + "Z", "DataZ", std::string(c.band) + "K", "DataK",
                   Variable(c.column, c.name, c.align));
}

}  // namespace

void SetAverageNetWageVariant(int variant) { VariantSlot() = variant; }

void WriteAverageNetWageLayout(std::ostream& out) {
  const int variant = VariantSlot();
  (void)WriteTemplateGuarded(out, "Průměrná čistá mzda", [variant](TptsSestava& t) {
    const bool list = variant == 2 || variant == 3;
    t.SetFont(list ? "Fulvia Condensed" : "Times New Roman", 10, 0, 0);
    HeaderRows(t);
    if (list) {
      ListLayout(t);
      return;
    }
    ConfirmationColumns(t);
    // Any other variant has no body rows: its first element is refused.
    if (variant == 1 || variant == 4) ConfirmationRows(t);
    ConfirmationElements(t);
  });
}

}  // namespace pel::reports
