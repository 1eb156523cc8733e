// The page layout of report 77: two body lines per employee under two-line
// headings, the company totals with the discounted groups, then the legend.

#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/levybases/U_S_PrSP.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::levybases {

namespace {

// Start and end anchor of a column stem, "Auto" giving "AutoZ" and "AutoK". Only elements that
// keep to one column can use the pair; wider ones name both edges themselves.
std::string PrSPPtsZ(const std::string& stem) { return stem + "Z"; }
std::string PrSPPtsK(const std::string& stem) { return stem + "K"; }

// Fills the sheet from top to bottom: column anchors, header, body, report end and legend. Small
// lambdas build the row anchor names, so a row or column name has to match its anchor letter for
// letter.
void FillPrSPPts(TptsSestava& t) {
  t.SetFont("Fulvia Condensed", 10, 0, 0);
  t.SetPageFormat(0, 826, 1169, 10, 10, 10, 10, 1, 0);
  // One set of column edges serves the header, the body and the totals. Neighbours lie as close as
  // 1 apart (193 and 194), so widening a column means moving all those to its right.
  for (const auto& [name, at] :
       {std::pair{"OsCisZ", 10}, {"OsCisK", 50}, {"DruhCinnostiZ", 70}, {"DruhCinnostiK", 110}, {"SlevaPojZ", 113},
        {"SlevaPojK", 138}, {"HasicZachrZ", 141}, {"HasicZachrK", 166}, {"VylDnySocZ", 168}, {"VylDnySocK", 193},
        {"HrubyPrijemZ", 194}, {"HrubyPrijemK", 249}, {"AutoZ", 250}, {"AutoK", 295}, {"PrispNad24000Z", 296},
        {"PrispNad24000K", 336}, {"ZvysZakPojZ", 337}, {"ZvysZakPojK", 397}, {"NahradyVydNedZ", 398},
        {"NahradyVydNedK", 443}, {"NahradyUrazZ", 444}, {"NahradyUrazK", 489}, {"OstatZ", 490}, {"OstatK", 535},
        {"NeUcast_NPZ", 536}, {"NeUcast_NPK", 581}, {"ZakladSPZ", 582}, {"ZakladSPK", 652}, {"MZ", 657},
        {"MKk", 662}, {"ctsNadMaxVzZ", 663}, {"ctsNadMaxVzK", 723}, {"PojistVypoc35Z", 724},
        {"PojistVypoc35K", 744}, {"PojistVypoc71Z", 745}, {"PojistVypoc71K", 785}, {"Str1Z", 748},
        {"Str1K", 770}, {"Str2Z", 775}, {"Str2K", 795}})
    t.AddAnchor(at, name, nullptr, 7);

  // Page header.
  for (const auto& [name, at] : {std::pair{"Nadpis1Z", 10}, {"Nadpis1K", 30}, {"Nadpis2Z", 35}, {"Nadpis2K", 50},
                                 {"Nadpis3Z", 55}, {"Nadpis3K", 70}, {"Nadpis7Z", 73}, {"Nadpis7K", 88},
                                 {"UseckaZ", 106}, {"Nadpis6Z", 109}, {"Nadpis6K", 124}, {"Nadpis4Z", 127},
                                 {"Nadpis4K", 142}, {"Nadpis5Z", 145}, {"Nadpis5K", 160}, {"UseckaK", 165}})
    t.AddAnchor(at, name, nullptr, 1);
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "OsCisZ", "Nadpis1Z", "PojistVypoc71K", "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "PojistVypoc71K", "Nadpis2K", Parameter(1, kLeft, 12));
  // Same rectangle as parameter 1, told apart by the right alignment alone.
  t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "PojistVypoc71K", "Nadpis2K", Parameter(3, kRight, 12));
  t.PlaceElement(1, "OsCisZ", "Nadpis3Z", "PojistVypoc71K", "Nadpis3K", Parameter(2, kCentre, 14));
  t.PlaceElement(1, "OsCisZ", "Nadpis7Z", "PojistVypoc71K", "Nadpis7K", Parameter(5, kCentre, 12));
  // Runs from 106 to 165 and takes in the three heading rows Nadpis6, Nadpis4 and Nadpis5.
  t.PlaceElement(1, "OsCisZ", "UseckaZ", "PojistVypoc71K", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  // Stands over the four columns from 398 to 535 as their common heading, in the row above their
  // own names.
  t.PlaceElement(1, "NahradyVydNedZ", "Nadpis6Z", "OstatK", "Nadpis6K", Parameter(4, kCentre, 11));
  // Takes full names for the left and right edge but only the stem of the row: "Nadpis4" becomes
  // "Nadpis4Z" at 127 and "Nadpis4K" at 142. This lets a heading span several columns.
  const auto head = [&t](const std::string& l, const std::string& r, const char* row, const char* text,
                         TAlignSet align) {
    const std::string z = std::string(row) + "Z", k = std::string(row) + "K";
    t.PlaceElement(1, l.c_str(), z.c_str(), r.c_str(), k.c_str(), Text(text, align));
  };
  head("OsCisZ", "DruhCinnostiK", "Nadpis4", "Příjmení a jméno", kLeft);
  head("OsCisZ", "OsCisK", "Nadpis5", "Os.čís.", kRight);
  head("DruhCinnostiZ", "DruhCinnostiK", "Nadpis5", "DČ", kLeft);
  // Each entry holds the two heading lines and one alignment for both.
  for (const auto& [stem, upper, lower, align] :
       {std::tuple{"SlevaPoj", "SlPoj/", "SlDuch", kCentre}, {"HasicZachr", "Hasič", "Záchr.", kCentre},
        {"VylDnySoc", "Vyl.", "Dny", kCentre}, {"HrubyPrijem", "Hrubý", "příjem", kRight},
        {"Auto", "Auto", "Benefity", kRight}, {"PrispNad24000", "ŽP+PP", "BenefZdr", kRight},
        {"ZvysZakPoj", "Zvýšení", "zák.poj.", kRight}, {"NahradyVydNed", "Náhrady", "výd.ned.", kRight},
        {"NahradyUraz", "Náhrady", "prac.úr.", kRight}, {"Ostat", "Ostatní", "", kRight},
        {"NeUcast_NP", "Neúčast", "na NP", kRight}, {"ZakladSP", "Základ", "soc.poj.", kRight}}) {
    head(PrSPPtsZ(stem), PrSPPtsK(stem), "Nadpis4", upper, align);
    // An empty second line places no element, as for "Ostat". The test reads the first character,
    // so the text must be "" and not null.
    if (*lower) head(PrSPPtsZ(stem), PrSPPtsK(stem), "Nadpis5", lower, align);
  }
  // Kept out of the loop because its two lines are aligned differently.
  head("ctsNadMaxVzZ", "ctsNadMaxVzK", "Nadpis4", "Nad", kCentre);
  head("ctsNadMaxVzZ", "ctsNadMaxVzK", "Nadpis5", "Max VZ.", kRight);
  // Spans two column stems, 724 to 785, which the pair of helpers cannot express.
  head("PojistVypoc35Z", "PojistVypoc71K", "Nadpis4", "Pojistné 7,1%", kRight);
  head("PojistVypoc35Z", "PojistVypoc71K", "Nadpis5", "Sleva 6,5%", kRight);
  t.SetSectionOption(1, nullptr, 10);

  // Body: two lines per employee.
  ChainAnchors(t, 2, {{"Radek1Z", 0}, {"Radek1K", 15}, {"Radek2Z", 1}, {"Radek2K", 15}});
  const auto body = [&t](const std::string& l, const std::string& r, int line, const char* column,
                         TAlignSet align) {
    const std::string z = "Radek" + std::to_string(line) + "Z", k = "Radek" + std::to_string(line) + "K";
    t.PlaceElement(2, l.c_str(), z.c_str(), r.c_str(), k.c_str(), Column(column, column, align));
  };
  // The name takes the whole width from 10 to 110 on the first line; the second line divides the
  // same space among three fields.
  body("OsCisZ", "DruhCinnostiK", 1, "JmenoTituly", kLeft);
  body("OsCisZ", "OsCisK", 2, "Y1a", kRight);
  body("DruhCinnostiZ", "DruhCinnostiK", 2, "_DruhCinnosti", kLeft);
  // Shares the cell 70 to 110 with _DruhCinnosti, one at the left edge and one at the right.
  body("DruhCinnostiZ", "DruhCinnostiK", 2, "_Soubeh", kRight);
  body("SlevaPojZ", "SlevaPojK", 1, "_MaSlevuPojAneboDuch", kCentre);
  body("SlevaPojZ", "SlevaPojK", 2, "_KodSlevyPoj", kCentre);
  body("HasicZachrZ", "HasicZachrK", 1, "_JeHasicZachr", kCentre);
  body("VylDnySocZ", "VylDnySocK", 1, "_vnVylDnySoc", kCentre);
  for (const auto& [stem, upper, lower] :
       {std::tuple{"HrubyPrijem", "_HrubyPrijem", ""}, {"Auto", "_Auto", "_Benefity"},
        {"PrispNad24000", "_PrispNad24000", "_BenefZdr"}, {"ZvysZakPoj", "_ZvysZakPoj", ""},
        {"NahradyVydNed", "_NahradyVydNed", ""}, {"NahradyUraz", "_NahradyUraz", ""}, {"Ostat", "_Ostat", ""},
        {"NeUcast_NP", "_NeUcast_NP", ""}, {"ZakladSP", "_ZakladSP", ""}, {"ctsNadMaxVz", "_NadMaxVz", ""}}) {
    body(PrSPPtsZ(stem), PrSPPtsK(stem), 1, upper, kRight);
    // Only Auto and PrispNad24000 have a second value; the other columns leave their second line
    // blank.
    if (*lower) body(PrSPPtsZ(stem), PrSPPtsK(stem), 2, lower, kRight);
  }
  body("PojistVypoc35Z", "PojistVypoc71K", 1, "_PojistVypoc71", kRight);
  body("PojistVypoc35Z", "PojistVypoc71K", 2, "_PojistSleva65", kRight);

  // Report end: the discounted groups, the company totals and the legend.
  ChainAnchors(t, 3, {{"UseckaZ", 5}, {"Rad1aZ", 5}, {"Rad1aK", 15}, {"Rad1bZ", 10}, {"Rad1bK", 15},
                      {"Rad1cZ", 10}, {"Rad1cK", 15}, {"Rad1Z", 10}, {"Rad1K", 15}, {"Rad2Z", 10}, {"Rad2K", 15},
                      {"UseckaK", 15}});
  // The steps above add up to 140, so this spans 5 to 140 and takes in all five total rows.
  t.PlaceElement(3, "OsCisZ", "UseckaZ", "PojistVypoc71K", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  // Unlike body, this takes the element's name apart from its data column.
  const auto end = [&t](const std::string& l, const std::string& r, const char* row, const char* column,
                        TAlignSet align, int style, const std::string& name) {
    const std::string z = std::string(row) + "Z", k = std::string(row) + "K";
    t.PlaceElement(3, l.c_str(), z.c_str(), r.c_str(), k.c_str(), Column(column, name, align, style));
  };
  const auto label = [&t](const char* row, const char* text, int style) {
    const std::string z = std::string(row) + "Z", k = std::string(row) + "K";
    t.PlaceElement(3, "OsCisZ", z.c_str(), "DruhCinnostiK", k.c_str(), Text(text, kLeft, style));
  };
  label("Rad1a", "Se slevou na pojistném", 0);
  // The count stands under the column that marks the group in the body, and the base under the
  // social base, so each figure can be read with its column.
  end("SlevaPojZ", "SlevaPojK", "Rad1a", "_SPSlevapojPocet", kCentre, 0, "PocetSlevaPoj");
  end("ZakladSPZ", "ZakladSPK", "Rad1a", "_SPSlevaPojVZ", kRight, 0, "SlevaPojVZ");
  label("Rad1b", "Za hasiče/záchranáře", 0);
  end("HasicZachrZ", "HasicZachrK", "Rad1b", "_SPZachrHasPocet", kCentre, 0, "PocetZachrHas");
  end("ZakladSPZ", "ZakladSPK", "Rad1b", "_SPZachrHasVZ", kRight, 0, "ZachrHasVZ");
  label("Rad1c", "Ostatní zaměstnanci", 0);
  // This group has a base but no count.
  end("ZakladSPZ", "ZakladSPK", "Rad1c", "_SPVzNormZam", kRight, 0, "VzNormZam");
  label("Rad1", "Celkem organizace", kBold);
  // Company totals of the values on the first body line; those of the second line follow in Rad2,
  // directly beneath, so the totals repeat the two-line pattern of an employee.
  for (const auto& [stem, column, name] :
       {std::tuple{"HrubyPrijem", "_SPoleHrubyPrijem", "SumaCelkemHrubyPrijem"},
        {"Auto", "_SPoleAuto", "SumaCelkemAuto"}, {"PrispNad24000", "_SPolePrispNad24000", "SumaCelkemPrispNad24000"},
        {"ZvysZakPoj", "_SPoleZvysZakPoj", "SumaCelkemZvysZakPoj"},
        {"NahradyVydNed", "_SPoleNahradyVydNed", "SumaCelkemNahradyVydNed"},
        {"NahradyUraz", "_SPoleNahradyUraz", "SumaCelkemNahradyUraz"}, {"Ostat", "_SPoleOstat", "SumaCelkemOstat"},
        {"NeUcast_NP", "_SPoleNeUcast_NP", "SumaCelkemNeUcast_NP"},
        {"ZakladSP", "_SPoleZakladSP", "SumaCelkemZakladSP"}, {"ctsNadMaxVz", "_SPoleNadMaxVz", "SumaNadMaxVz"}})
    end(PrSPPtsZ(stem), PrSPPtsK(stem), "Rad1", column, kRight, kBold, name);
  end("PojistVypoc35Z", "PojistVypoc71K", "Rad1", "_SPolePojistVypoc71", kRight, kBold, "SumaCelkemPojistVypoc71");
  end("AutoZ", "AutoK", "Rad2", "_SPBenefity", kRight, kBold, "SumaCelkemBenefity");
  end("PrispNad24000Z", "PrispNad24000K", "Rad2", "_SPBenefZdr", kRight, kBold, "SumaCelkemBenefZdr");
  end("PojistVypoc35Z", "PojistVypoc71K", "Rad2", "_SPPojistSleva65", kRight, kBold, "SumaCelkemPojistSleva65");

  // One entry is one printed row. Code 0 is missing here because it is placed by itself beside the
  // label.
  const char* const kLegend[] = {
      "1 - Dohoda o pracovní činnosti", "2 - Dohoda o provedení práce", "3 - Společník",
      "4 - Člen statutárního orgánu bez prac. smlouvy", "5 - Člen družstva (podmínkou členství je pracovní vztah)",
      "6 - Žák / student", "7 - Jednatel", "8 - Smluvní zaměstnanec",
      "9 - Člen orgánu družstva (podmínkou členství není pracovní vztah)", "S - Zaměstnanec v souběhu"};
  // Literals without a comma between them join into one row, so a lost comma would merge two rows.
  // The first sentence runs on from the first entry into the second because each row holds one
  // line of text.
  const char* const kNotes[] = {
      "Ve sloupci ostatní jsou příjmy, které nesouvisí s výkonem zaměstnání, tj. podíly na zisku společníků, "
      "odměny členů stat. orgánů, příspěvky",
      "do novin a časopisů a další volitelné mzdové položky, které uživatel označil - N - v tabulce mzd. položek "
      "a indikací.",
      "SlPoj-Sleva na pojistném: []...písmeno podmínky, podle které je uplatněna sleva pojistného; A = sleva "
      "zadána; A+ = sleva zadána a uplatněna",
      "SlDuch-Sleva důchodce: D. Pokud je uplatňována sleva pojistného, nachází se D za lomítkem"};
  // The legend starts at 195, below the totals, which end at 140.
  int top = 165 + 30;
  // Position of the row whose anchors exist already; -1 matches no row, so the first call adds its
  // pair.
  int placed = -1;
  // Places a text in the row at top, which the caller moves on. Two texts in one row share the
  // anchors: at 220 the label adds "Leg220Z" and "Leg220K", and the text for code 0 finds placed
  // equal to top and adds none. As only the latest row is remembered, top must never go back to an
  // earlier one.
  const auto legend = [&t, &top, &placed](const char* from, const char* text) {
    const std::string z = "Leg" + std::to_string(top) + "Z", k = "Leg" + std::to_string(top) + "K";
    if (placed != top) {
      t.AddAnchor(top, z.c_str(), nullptr, 3);
      t.AddAnchor(top + 20, k.c_str(), nullptr, 3);
      placed = top;
    }
    t.PlaceElement(3, from, z.c_str(), "PojistVypoc35K", k.c_str(), Text(text, kLeft));
  };
  legend("OsCisZ", "Vysvětlivky :");
  top += 25;
  legend("OsCisZ", "DČ - druh činnosti:  ");
  legend("HrubyPrijemZ", "0 - Zaměstnanec s pracovní smlouvou");
  // Rows are 20 high and 25 apart, so the ten entries stand at 245 to 470.
  for (const char* line : kLegend) {
    top += 25;
    legend("HrubyPrijemZ", line);
  }
  // Goes on from the same top: the four notes stand at 495, 520, 545 and 570, back at the left
  // edge of the page.
  for (const char* line : kNotes) {
    top += 25;
    legend("OsCisZ", line);
  }
}

}  // namespace

// Passes FillPrSPPts on as the callback that fills the sheet and drops the result of the write, so
// the caller gets no status from here.
void BuildSocialBaseLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Přehled_o_vyměř_zákl_na_SP_" + PeriodTitleSuffix(), FillPrSPPts);
}

}  // namespace pel::reports::levybases
