// The page layouts of "Srážky na úhradu dluhu" and "Nedoplatky srážek": a
// line per deduction under its creditor's header, the sums of each kind and
// of each creditor in their footers and the report's at the end.

#include <memory>
#include <ostream>
#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/deductions/DeductionLayout.h"
#include "reports/deductions/U_S_Srz.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::deductions {

namespace {

bool CostCentreNames() {
  // Both an empty parameter and "0" mean no; any other text, such as "1", switches the names on.
  const std::string p = CompanyParameterText("P325");
  return !p.empty() && p != "0";
}

// The amount columns of the two reports: their anchors, headings, body
// cells and the sums of the kind, creditor and report.
struct TAmountColumn {
  // The strings come in pairs after the first four: a data column and the name of the element that
  // shows it. A null sum column means that the amount has no sum at that level, and its partner is
  // then null as well.
  const char *left, *right, *heading, *cell, *kind_sum, *kind_name, *creditor_sum, *creditor_name, *total,
      *total_name;
};

// Fills either of the two templates. The flag picks a set of horizontal anchors and a table of
// amount columns, and everything after that runs over the chosen table, so an amount is added or
// removed in its table and its anchors, not in the sections.
void FillSrz(TptsSestava& t, bool arrears) {
  t.SetFont("Times New Roman", 10, 0, 0);
  const bool names = CostCentreNames();
  // The first number applies when cost centres are shown by name, the second when by number. In
  // the debt list the centre column then ends at 93 instead of 63; the 30 units come from the
  // personal number (10) and the name (20), and everything from 303 on stays where it is.
  const auto pick = [names](int with, int without) { return names ? with : without; };
  if (!arrears) {
    Anchors(t, 7, nullptr,
            {{"UtvarZ", 3}, {"UtvarK", pick(93, 63)}, {"OsCisZ", pick(98, 68)}, {"OsCisK", pick(148, 128)},
             {"JmenoZkratkaVerZ", pick(153, 133)}, {"ZkratkaVerK", pick(228, 203)}, {"NazevVerZ", pick(233, 208)},
             {"JmenoK", 303}, {"CisDoklZ", 304}, {"CisDoklK", 404}, {"SplatkaZ", 409}, {"SplatkaK", 479},
             {"DosudUhrZ", 484}, {"DosudUhrK", 544}, {"NedoplatekZ", 549}, {"NedoplatekK", 609},
             {"ZustatekZ", 614}, {"ZustatekK", 684}, {"DrSrzZ", 689}, {"DrSrzK", 719}, {"Str1Z", 685},
             {"Str1K", 704}, {"Str2Z", 719}, {"Str2K", 729}});
  } else {
    // Here the wider centre column takes 35 units, of which the personal number and the name give
    // up 30. The other 5 move all later columns to the right, so the last edge is 745 instead of
    // 740.
    Anchors(t, 7, nullptr,
            {{"UtvarZ", 1}, {"UtvarK", pick(96, 61)}, {"OsCisZ", pick(99, 64)}, {"OsCisK", pick(149, 124)},
             {"JmenoZkratkaVerZ", pick(152, 127)}, {"ZkratkaVerK", pick(227, 197)}, {"NazevVerZ", pick(230, 200)},
             {"JmenoK", pick(300, 295)}, {"CisDoklZ", pick(301, 296)}, {"CisDoklK", pick(401, 396)},
             {"SplatkaZ", pick(403, 398)}, {"SplatkaK", pick(498, 493)}, {"MeloBytSplacenoZ", pick(500, 495)},
             {"MeloBytSplacenoK", pick(610, 605)}, {"NedoplatekZ", pick(612, 607)}, {"NedoplatekK", pick(712, 707)},
             {"DrSrzZ", pick(715, 710)}, {"DrSrzK", pick(745, 740)}, {"Str1Z", pick(700, 695)},
             {"Str1K", pick(720, 715)}, {"Str2Z", pick(735, 730)}, {"Str2K", pick(745, 740)}});
  }
  Anchors(t, 1, nullptr,
          {{"Nadpis1Z", 10}, {"Nadpis1K", 30}, {"Nadpis2Z", 35}, {"Nadpis2K", 55}, {"Nadpis3Z", 58},
           {"Nadpis3K", 78}, {"UseckaZ", 98}, {"UseckaK", 124}, {"Nadpis4Z", 101}, {"Nadpis4K", 121}});
  // The date starts at the last amount column. The arrears layout has no "ZustatekZ" anchor, so it
  // has to name "NedoplatekZ" instead.
  PlaceListTitle(t, "UtvarZ", "DrSrzK", arrears ? "NedoplatekZ" : "ZustatekZ");
  Heading(t, "UtvarZ", "UtvarK", "Útvar", kLeft);
  Heading(t, "OsCisZ", "OsCisK", "OsČís", kRight);
  Heading(t, "JmenoZkratkaVerZ", "JmenoK", "Jméno", kLeft);
  Heading(t, "CisDoklZ", "CisDoklK", "Čís.dokl.", kLeft);
  // The left and right strings must be anchors of the debt layout above. "Uhrazeno" has a heading
  // and a body cell but null sums, so the footers leave its place blank.
  static const TAmountColumn kDebts[] = {
      {"SplatkaZ", "SplatkaK", "Splátka", "sSraz", "_SumaSplatkaSkupinaDruh", "SumaDruhSkupina",
       "_SumaSplatkaSkupinaVer", "SumaVeritelSkupina", "_SumaSplatkaCelkem", "SumaVeritel"},
      {"DosudUhrZ", "DosudUhrK", "Uhrazeno", "sDoUh", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
      {"NedoplatekZ", "NedoplatekK", "Nedopl.", "sNedo", "_SumaNedoplatekSkupinaDruh", "SumaDruhSkupinaNedoplatek",
       "_SumaNedoplatekSkupinaVer", "SumaVeritelSkupinaNedoplatek", "_SumaNedoplatekCelkem",
       "SumaVeritelNedoplatek"},
      {"ZustatekZ", "ZustatekK", "Zůstatek", "sZust", "_SumaZustatekSkupinaDruh", "SumaDruhSkupinaZustatek",
       "_SumaZustatekSkupinaVer", "SumaVeritelSkupinaZustatek", "_SumaZustatekCelkem", "SumaVeritelZustatek"}};
  // Only the third string of each row is display text. The others are identifiers that go on as
  // they are spelt, so even an odd one such as "_SumaMeloBytSplacenoazenoVer" has to stay equal to
  // the name used for the data column.
  static const TAmountColumn kArrears[] = {
      {"SplatkaZ", "SplatkaK", "Bylo splaceno", "sSraz", "_SumaSplatkaSkupinaDruh", "SumaDruhSkupina",
       "_SumaSplatkaSkupinaVer", "SumaVeritelSkupina", "_SumaSplatkaCelkem", "SumaVeritel"},
      {"MeloBytSplacenoZ", "MeloBytSplacenoK", "Mělo být splaceno", "sMelBSpl", "_SumaMelBytSplacSkupDruh",
       "SumaDruhSkupinaUhrazeno", "_SumaMeloBytSplacenoazenoVer", "SumaVeritelSkupinaMeloBytSplacenoazeno",
       "_SumaMeloBytSplacenoazenoCelkem", "SumaVeritelUhrazeno"},
      {"NedoplatekZ", "NedoplatekK", "Nebylo splaceno", "sNedo", "_SumaNedoplatekSkupinaDruh",
       "SumaDruhSkupinaNedoplatek", "_SumaNedoplatekSkupinaVer", "SumaVeritelSkupinaNedoplatek",
       "_SumaNedoplatekCelkem", "SumaVeritelNedoplatek"}};
  // The tables differ in length, four rows against three, and a pointer no longer knows its size.
  // The count is therefore taken from the array itself, by the same flag that chose the pointer.
  const TAmountColumn* columns = arrears ? kArrears : kDebts;
  const std::size_t column_count = arrears ? std::size(kArrears) : std::size(kDebts);
  for (std::size_t i = 0; i < column_count; ++i) Heading(t, columns[i].left, columns[i].right, columns[i].heading, kRight);
  Heading(t, "DrSrzZ", "DrSrzK", "Druh", kRight);

  Anchors(t, 2, nullptr, {{"DataZ", 5}, {"DataK", 20}});
  const auto body = [&t](const char* l, const char* r, const char* column, const char* name, TAlignSet align) {
    t.PlaceElement(2, l, "DataZ", r, "DataK", Column(column, name, align));
  };
  // Names of cost centres start at the left edge, while bare numbers line up at the right.
  body("UtvarZ", "UtvarK", "Y1b", "UTVAR", CostCentreNames() ? kLeft : kRight);
  body("OsCisZ", "OsCisK", "Y1a", "OSCIS", kRight);
  body("JmenoZkratkaVerZ", "JmenoK", "JmenoTituly", "_JMENO", kLeft);
  body("CisDoklZ", "CisDoklK", "sCisD", "sCisD", kLeft);
  // The data column serves as the element's name too, since each amount appears only once in a
  // body line.
  for (std::size_t i = 0; i < column_count; ++i)
    body(columns[i].left, columns[i].right, columns[i].cell, columns[i].cell, kRight);
  body("DrSrzZ", "DrSrzK", "sDruh", "sDruh", kRight);
  t.SetSectionOption(2, nullptr, 10);

  // The creditor, outer: a page each when the option table says so.
  auto& creditor = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("sVeri", "Věřitel", kRight)));
  creditor.SetOptions(PagePerGroup() ? 1 : 0);
  Anchors(t, 5, &creditor, {{"RadekZ", 5}, {"RadekK", 25}});
  // The header of the creditor borrows the columns of the body: caption under the cost centre,
  // number under the personal number, short name under the employee's name. Moving a body anchor
  // moves these as well.
  t.PlaceElementInGroup(creditor, false, "UtvarZ", "RadekZ", "UtvarK", "RadekK", Text("Věřitel", kLeft, kBold));
  t.PlaceElementInGroup(creditor, false, "OsCisZ", "RadekZ", "OsCisK", "RadekK",
                        Column("sVeri", "Věřitel", kRight, kBold));
  t.PlaceElementInGroup(creditor, false, "JmenoZkratkaVerZ", "RadekZ", "JmenoK", "RadekK",
                        Column("ZkrVer", "Zkratka věřitele", kLeft, kBold));
  t.PlaceElementInGroup(creditor, false, "NazevVerZ", "RadekZ", "SplatkaZ", "RadekK",
                        Column("NazVer", "Název věřitele", kLeft, kBold));
  t.PlaceElementInGroup(creditor, false, "UtvarZ", "RadekZ", "SplatkaZ", "RadekK",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 3));
  Anchors(t, 6, &creditor,
          {{"UseckaZ", 10}, {"UseckaK", 76}, {"Radek1Z", 15}, {"Radek1K", 35}, {"Radek2Z", 38}, {"Radek2K", 53},
           {"Radek3Z", 56}, {"Radek3K", 71}});
  t.PlaceElementInGroup(creditor, true, "UtvarZ", "UseckaZ", "DrSrzK", "UseckaK",
                        TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 8));
  t.PlaceElementInGroup(creditor, true, "UtvarZ", "Radek1Z", "OsCisK", "Radek1K",
                        Text("Součet za věř.", kLeft, kBold));
  // Amounts without a creditor sum are skipped. In the debt list that leaves three sums for four
  // columns; in the arrears list all three columns have one.
  for (std::size_t i = 0; i < column_count; ++i)
    if (columns[i].creditor_sum)
      t.PlaceElementInGroup(creditor, true, columns[i].left, "Radek1Z", columns[i].right, "Radek1K",
                            Column(columns[i].creditor_sum, columns[i].creditor_name, kRight, kBold));

  // The deduction kind within the creditor: its footer only.
  auto& kind = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("sDruh", "Druh", kRight)));
  Anchors(t, 6, &kind, {{"UseckaZ", 15}, {"UseckaK", 41}, {"RadekZ", 20}, {"RadekK", 40}, {"DataZ1", 51}});
  t.PlaceElementInGroup(kind, true, "UtvarZ", "UseckaZ", "DrSrzK", "UseckaK", TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 10));
  t.PlaceElementInGroup(kind, true, "UtvarZ", "RadekZ", "JmenoZkratkaVerZ", "RadekK",
                        Text("Celkem srážka", kLeft, kBold));
  t.PlaceElementInGroup(kind, true, "OsCisZ", "RadekZ", "OsCisK", "RadekK", Column("sDruh", "Druh", kRight, kBold));
  // The name of the kind takes the whole width of the employee's name, which is free in a footer.
  t.PlaceElementInGroup(kind, true, "JmenoZkratkaVerZ", "RadekZ", "JmenoK", "RadekK",
                        Column("NazSr", "NazSr", kLeft, kBold));
  for (std::size_t i = 0; i < column_count; ++i)
    if (columns[i].kind_sum)
      t.PlaceElementInGroup(kind, true, columns[i].left, "RadekZ", columns[i].right, "RadekK",
                            Column(columns[i].kind_sum, columns[i].kind_name, kRight, kBold));

  Anchors(t, 3, nullptr,
          {{"UseckaZ", 0}, {"UseckaK", 80}, {"Radek1Z", 5}, {"Radek1K", 25}, {"Radek2Z", 30}, {"Radek2K", 50},
           {"Radek3Z", 55}, {"Radek3K", 75}});
  t.PlaceElement(3, "UtvarZ", "UseckaZ", "DrSrzK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 3));
  t.PlaceElement(3, "UtvarZ", "Radek1Z", "OsCisK", "Radek1K", Text("CELKEM", kLeft, kBold));
  // The report's sums follow the same rule as the footers: a null total leaves the column empty,
  // and the rest stand under their body cells.
  for (std::size_t i = 0; i < column_count; ++i)
    if (columns[i].total)
      t.PlaceElement(3, columns[i].left, "Radek1Z", columns[i].right, "Radek1K",
                     Column(columns[i].total, columns[i].total_name, kRight, kBold));
}

}  // namespace

// The callback receives nothing but the template, so a small lambda supplies the flag. Both
// layouts thus come from FillSrz and need no run state to tell them apart.
void BuildDebtDeductionsLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Srážky na úhradu dluhu", [](TptsSestava& t) { FillSrz(t, false); });
}

void BuildDeductionArrearsLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Nedoplatky srážek", [](TptsSestava& t) { FillSrz(t, true); });
}

}  // namespace pel::reports::deductions
