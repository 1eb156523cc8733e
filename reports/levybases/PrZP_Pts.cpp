// The page layout of report 76: two body lines per employee, a heading and
// a footer with the sums per insurer, the company totals and the legend.

#include <array>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "params/company/TParam.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/levybases/U_S_PrZP.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::levybases {

namespace {

// The two ends of a column share a stem: Z marks the left anchor and K the right one, so "HrMzda"
// gives "HrMzdaZ" at 269 and "HrMzdaK" at 334. The stem must match the anchors that FillPrZPPts
// adds first.
std::string PrZPPtsZ(const std::string& stem) { return stem + "Z"; }
std::string PrZPPtsK(const std::string& stem) { return stem + "K"; }

// The footers' sums are the engine's: a function adds its column up over
// the rows of the insurer (a group footer's element) or of the whole report
// (the report end's). Each column has one function of either kind.
struct TSumDef {
  const char* column;
  const char* in_group;
  const char* over_all;
};
// A row's place here is also its place in both lists of PrZPPtsTSums. "_ZpPp" and "_PojistCelk"
// must stay, because the footers dereference their lookups without a test; a key that is missing
// here prints as an ordinary column in the footer loops.
constexpr TSumDef kPrZPPtsSums[] = {{"_HrMzda", "HrMzda", "CelkemHrMzda"},
                             {"_Auto", "Auto", "CelkemAuto"},
                             {"_ZpPp", "ZpPp", "CelkemZpPp"},
                             {"_ZvysVZ", "ZvysVZ", "CelkemZvysVZ"},
                             {"_NezapPrij", "NezapPrij", "CelkemNezapPrij"},
                             {"_VymZaklMinMzd", "VymZaklMinMzd", "CelkemVymZaklMinMzd"},
                             {"_PojistPrac", "SumaPojistPrac", "CelkemPojistPrac"},
                             {"_PojistOrg", "SumaPojistOrg", "CelkemPojistOrg"},
                             {"_PojistCelk", "SumaPojistCelk", "CelkemPojist"}};

// Holds plain pointers to functions whose ownership has passed to the template, so an object of
// this class must not be used after the template is gone. FillPrZPPts builds one before it places
// the footers that refer to the functions.
class PrZPPtsTSums {
 public:
  // Declares the functions, the group footers' first. The sums print as
  // whole crowns grouped by thousands.
  explicit PrZPPtsTSums(TptsSestava& t) {
    for (const bool over_all : {false, true})
      for (std::size_t i = 0; i < std::size(kPrZPPtsSums); ++i) {
        const TSumDef& d = kPrZPPtsSums[i];
        const int precision = std::string_view(d.column) == "_Auto" ? 7 : 9;
        (over_all ? over_all_ : in_group_)[i] = &t.AddFunction(std::make_unique<TptsFunkce>(
            over_all ? d.over_all : d.in_group, 0, std::string("#") + d.column, kSumKind, precision, 0,
            kGroupedNumber));
      }
  }
  // The function of the column's sum, none for a column the footers print
  // as it is.
  [[nodiscard]] TptsFunkce* InGroup(std::string_view column) const { return Find(in_group_, column); }
  [[nodiscard]] TptsFunkce* OverAll(std::string_view column) const { return Find(over_all_, column); }

 private:
  static constexpr int kSumKind = 2;
  static constexpr int kGroupedNumber = 3;
  using TList = std::array<TptsFunkce*, std::size(kPrZPPtsSums)>;
  // A linear search by the key's text. A null result is a normal answer: "_SumaPojVZ" and
  // "_CelkemVZ" have no row in the table, and the footer loops take null as the sign to print the
  // column itself.
  static TptsFunkce* Find(const TList& list, std::string_view column) {
    for (std::size_t i = 0; i < std::size(kPrZPPtsSums); ++i)
      if (kPrZPPtsSums[i].column == column) return list[i];
    return nullptr;
  }
  TList in_group_{}, over_all_{};
};

// A right-aligned sum: over the group's rows when `group` is given (the
// instance scope of that group), else over every row; each sum starts at 0.
std::unique_ptr<TptsText_Funkce> PrZPPtsSum(TptsFunkce& f, const TptsOddil_Skupina* group, int style) {
  // The scope code and the group pointer must agree: 2 goes with a group, 0 with null. The caller
  // gets a new element each time, so one function can stand in several places, as the insurer's
  // "_PojistCelk" does.
  auto e = TptsText_Funkce::CreateStyled(0, 0, 0, 0, "", 0, f, "0", group ? 2 : 0, group, style);
  e->SetAlignment(kRight);
  return e;
}

// Fills the template section by section: 1 is the page heading, 2 the employee's lines, 5 and 6
// the heading and footer of the insurer group, 3 the report's end. Elements refer to anchors by
// name, so each anchor is added before the elements that use it, and the compiler cannot catch a
// misspelt name. The horizontal anchors come first because all sections share them.
void FillPrZPPts(TptsSestava& t) {
  t.SetFont("Fulvia Condensed", 10, 0, 0);
  t.SetPageFormat(0, 826, 1169, 40, 40, 40, 40, 1, 0);
  // Absolute horizontal positions, in pairs that bound a column: RodCis runs from 70 to 140. The
  // bare braces take their type from the one entry that spells out std::pair, so a typed entry has
  // to remain. Moving a column here moves its heading, body and footers together.
  for (const auto& [name, at] :
       {std::pair{"OsCisZ", 5}, {"OsCisK", 65}, {"RodCisZ", 70}, {"RodCisK", 140}, {"DruhZamZ", 145},
        {"DruhZamK", 155}, {"KatPojZ", 156}, {"KatPojK", 166}, {"KDZamZ", 176}, {"KDZamK", 206}, {"OdprDnyZ", 207},
        {"OdprDnyK", 237}, {"KDny191Z", 238}, {"KDny191K", 268}, {"HrMzdaZ", 269}, {"HrMzdaK", 334}, {"AutoZ", 335},
        {"AutoK", 375}, {"ZvysVZZ", 376}, {"ZvysVZK", 416}, {"NezapPrijZ", 417}, {"NezapPrijK", 457},
        {"DopMinMzdaZ", 458}, {"DopMinMzdaK", 498}, {"VymerZaklZ", 499}, {"VymerZaklK", 564}, {"PojistPracZ", 565},
        {"PojistPracK", 605}, {"PojistOrgZ", 606}, {"PojistOrgK", 646}, {"Str1Z", 606}, {"Str1K", 620},
        {"Str2Z", 625}, {"Str2K", 645}})
    t.AddAnchor(at, name, nullptr, 7);

  // Absolute heights within the page heading, each text row 20 high. Rows 4 to 6 hold the column
  // headings and lie between UseckaZ at 98 and UseckaK at 172, so an extra row means moving
  // UseckaK too.
  for (const auto& [name, at] : {std::pair{"Nadpis1Z", 10}, {"Nadpis1K", 30}, {"Nadpis2Z", 35}, {"Nadpis2K", 55},
                                 {"Nadpis3Z", 58}, {"Nadpis3K", 78}, {"UseckaZ", 98}, {"Nadpis4Z", 101},
                                 {"Nadpis4K", 121}, {"Nadpis5Z", 126}, {"Nadpis5K", 146}, {"Nadpis6Z", 149},
                                 {"Nadpis6K", 169}, {"UseckaK", 172}})
    t.AddAnchor(at, name, nullptr, 1);
  PlacePageOfPagesRight(t);
  t.PlaceElement(1, "OsCisZ", "Nadpis1Z", "PojistOrgK", "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "PojistOrgK", "Nadpis2K", Parameter(1, kLeft, 12));
  t.PlaceElement(1, "OsCisZ", "Nadpis2Z", "PojistOrgK", "Nadpis2K", Parameter(3, kRight, 12));
  t.PlaceElement(1, "OsCisZ", "Nadpis3Z", "PojistOrgK", "Nadpis3K", Parameter(2, kCentre, 14));
  t.PlaceElement(1, "OsCisZ", "UseckaZ", "PojistOrgK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  const auto head = [&t](const std::string& l, const std::string& r, int row, const char* text, TAlignSet align) {
    const std::string z = "Nadpis" + std::to_string(row) + "Z", k = "Nadpis" + std::to_string(row) + "K";
    t.PlaceElement(1, l, z, r, k, Text(text, align));
  };
  head("OsCisZ", "RodCisK", 4, "Příjmení a jméno", kLeft);
  head("OsCisZ", "OsCisK", 6, "OsČís", kLeft);
  head("RodCisZ", "RodCisK", 6, "Rodné číslo", kLeft);
  head("DruhZamZ", "DruhZamK", 6, "Z", kRight);
  head("KatPojZ", "KatPojK", 6, "P", kRight);
  // Each tuple gives the texts for rows 4, 5 and 6 of a column. An empty string means no element
  // in that row; null is not allowed, because the tests below read the first character. "Auto"
  // thus fills rows 4 and 6 and leaves 5 blank.
  for (const auto& [stem, r4, r5, r6] :
       {std::tuple{"KDZam", "KD", "zam", "V RO"}, {"OdprDny", "Odpr", "dny", ""}, {"KDny191", "KDny", " §191", ""},
        {"HrMzda", "Hrubý", "příjem", ""}, {"Auto", "Auto", "", "ZP/PP"}, {"ZvysVZ", "Zvýš.", " VZ ", ""},
        {"NezapPrij", "Nezap.", "příjmy", ""}, {"DopMinMzda", "Dopočet", "do min.", "mzdy"},
        {"VymerZakl", "Vyměř.", "základ", ""}, {"PojistPrac", "", "Pracov.", ""},
        {"PojistOrg", "", "Organiz.", "Poj.13,5%"}}) {
    if (*r4) head(PrZPPtsZ(stem), PrZPPtsK(stem), 4, r4, kRight);
    if (*r5) head(PrZPPtsZ(stem), PrZPPtsK(stem), 5, r5, kRight);
    if (*r6) head(PrZPPtsZ(stem), PrZPPtsK(stem), 6, r6, kRight);
  }
  // One heading spans both premium columns, from 565 to 646, which is why their own texts for row
  // 4 are empty.
  head("PojistPracZ", "PojistOrgK", 4, "Pojistné", kCentre);
  t.PlaceElement(1, "VymerZaklZ", "Nadpis6Z", "VymerZaklK", "Nadpis6K", Parameter(4, kRight, 10));
  t.SetSectionOption(1, nullptr, 10);

  // The numbers here are distances from the anchor before, not positions: 10, 20, 1, 20 put the
  // anchors at 10, 30, 31 and 51. Changing one shifts everything after it in the section.
  ChainAnchors(t, 2, {{"Radek1Z", 10}, {"Radek1K", 20}, {"Radek2Z", 1}, {"Radek2K", 20}});
  const auto body = [&t](const std::string& l, const std::string& r, int line, const char* column, const char* name,
                         TAlignSet align) {
    const std::string z = "Radek" + std::to_string(line) + "Z", k = "Radek" + std::to_string(line) + "K";
    t.PlaceElement(2, l, z, r, k, Column(column, name, align));
  };
  body("OsCisZ", "KatPojK", 1, "JmenoTituly", "_Jmeno", kLeft);
  body("OsCisZ", "OsCisK", 2, "Y1a", "OsCis", kLeft);
  body("RodCisZ", "RodCisK", 2, "_RodneCis", "RodCis", kLeft);
  body("DruhZamZ", "DruhZamK", 2, "_DruhZam", "DruhZam", kRight);
  body("KatPojZ", "KatPojK", 2, "_KatPoj", "KatPoj", kRight);
  // Stem and key are listed separately because they can differ: DopMinMzda shows "_VymZaklMinMzd".
  // `column + 1` drops the leading underscore for the element's name, so each key in the list must
  // have one.
  for (const auto& [stem, column] :
       {std::pair{"KDZam", "_KDZam"}, {"OdprDny", "_Odprdny"}, {"KDny191", "_KDny191"}, {"HrMzda", "_HrMzda"},
        {"Auto", "_Auto"}, {"ZvysVZ", "_ZvysVZ"}, {"NezapPrij", "_NezapPrij"}, {"DopMinMzda", "_VymZaklMinMzd"},
        {"VymerZakl", "_VymerZakl"}, {"PojistPrac", "_PojistPrac"}, {"PojistOrg", "_PojistOrg"}})
    body(PrZPPtsZ(stem), PrZPPtsK(stem), 1, column, column + 1, kRight);
  body("AutoZ", "AutoK", 2, "_ZpPp", "ZpPp", kRight);
  body("VymerZaklZ", "VymerZaklK", 2, "_ZPStat", "ZPStat", kRight);
  body("PojistOrgZ", "PojistOrgK", 2, "_PojistCelk", "PojistCelk", kRight);

  const PrZPPtsTSums sums(t);
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y65c", "Pojist", kRight)));
  params::TParam* p = params::CompanyParamsOrNull();
  // Without company parameters, or with flag 8 off, the option is 0; the null test comes first so
  // that a missing object is not read.
  group.SetOptions(p && p->GetOptionTableFlag(8) ? 1 : 0);
  // Anchor names count per section: UseckaZ is declared again in sections 6 and 3, and DataZ in 3.
  // In the PlaceElementInGroup calls `false` goes with the names of section 5, `true` with those
  // of section 6.
  ChainAnchors(t, 5, &group, {{"DataZ", 5}, {"DataK", 15}, {"UseckaZ", 5}, {"UseckaK", 5}});
  t.PlaceElementInGroup(group, false, "OsCisZ", "DataZ", "RodCisK", "DataK", Text("Zdravotní pojišťovna : ", kLeft));
  t.PlaceElementInGroup(group, false, "DruhZamZ", "DataZ", "KatPojK", "DataK", Column("Y65c", "_Pojistovna", kRight));
  t.PlaceElementInGroup(group, false, "KDZamZ", "DataZ", "OdprDnyK", "DataK",
                        Column("_ZkratkaZdr", "_ZkratkaZdr", kLeft));
  t.PlaceElementInGroup(group, false, "OsCisZ", "UseckaZ", "KatPojK", "UseckaK",
                        TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 2, 2));
  // The distances add up to 5, 10, 30, 35, 55, 60, 80 and 100. Rad4 follows Rad2 directly; there
  // is no Rad3 to place anything on.
  ChainAnchors(t, 6, &group, {{"UseckaZ", 5}, {"Rad1Z", 5}, {"Rad1K", 20}, {"Rad2Z", 5}, {"Rad2K", 20},
                              {"Rad4Z", 5}, {"Rad4K", 20}, {"UseckaK", 20}});
  t.PlaceElementInGroup(group, true, "OsCisZ", "UseckaZ", "PojistOrgK", "UseckaK",
                        TptsGraf_Usecka::CreateAt(0, 0, 0, 0, 2));
  t.PlaceElementInGroup(group, true, "OsCisZ", "Rad1Z", "KatPojK", "Rad1K", Text("Zdravotní pojišťovna :", kLeft));
  t.PlaceElementInGroup(group, true, "KDZamZ", "Rad1Z", "KDZamK", "Rad1K", Column("Y65c", "Pojistovna", kRight));
  // Chooses per column how the footer gets its number: "_HrMzda" has a function and is summed over
  // the group's rows, "_SumaPojVZ" has none and is printed as a column whose value arrives ready.
  for (const auto& [stem, column] :
       {std::pair{"HrMzda", "_HrMzda"}, {"Auto", "_Auto"}, {"ZvysVZ", "_ZvysVZ"}, {"NezapPrij", "_NezapPrij"},
        {"DopMinMzda", "_VymZaklMinMzd"}, {"VymerZakl", "_SumaPojVZ"}, {"PojistPrac", "_PojistPrac"},
        {"PojistOrg", "_PojistOrg"}}) {
    if (TptsFunkce* f = sums.InGroup(column))
      t.PlaceElementInGroup(group, true, PrZPPtsZ(stem), "Rad1Z", PrZPPtsK(stem), "Rad1K", PrZPPtsSum(*f, &group, 0));
    else
      t.PlaceElementInGroup(group, true, PrZPPtsZ(stem), "Rad1Z", PrZPPtsK(stem), "Rad1K", Column(column, column + 1, kRight));
  }
  t.PlaceElementInGroup(group, true, "OsCisZ", "Rad2Z", "KatPojK", "Rad2K", Text("Počet plátců ZP :", kLeft));
  t.PlaceElementInGroup(group, true, "RodCisK", "Rad2Z", "KDZamK", "Rad2K",
                        Column("_vnPocetPlatcuZP", "PocetZP", kRight));
  t.PlaceElementInGroup(group, true, "AutoZ", "Rad2Z", "AutoK", "Rad2K", PrZPPtsSum(*sums.InGroup("_ZpPp"), &group, 0));
  t.PlaceElementInGroup(group, true, "PojistOrgZ", "Rad2Z", "PojistOrgK", "Rad2K",
                        PrZPPtsSum(*sums.InGroup("_PojistCelk"), &group, 0));
  t.PlaceElementInGroup(group, true, "OsCisZ", "Rad4Z", "OdprDnyK", "Rad4K", Text("Celkem pojistné  :", kLeft));
  t.PlaceElementInGroup(group, true, "DruhZamK", "Rad4Z", "KDZamK", "Rad4K",
                        PrZPPtsSum(*sums.InGroup("_PojistCelk"), &group, 0));

  ChainAnchors(t, 3, {{"UseckaZ", 5}, {"DataZ", 1}, {"DataK", 20}, {"Rad1Z", 1}, {"Rad1K", 20}, {"UseckaK", 1}});
  t.PlaceElement(3, "OsCisZ", "UseckaZ", "PojistOrgK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 8, 3));
  t.PlaceElement(3, "OsCisZ", "DataZ", "OdprDnyK", "DataK", Text("Celkem za organizaci :", kLeft, kBold));
  // Works like the group footer's loop, but with the functions over all rows, no group and bold
  // type; the base comes from "_CelkemVZ" in place of "_SumaPojVZ".
  for (const auto& [stem, column] :
       {std::pair{"HrMzda", "_HrMzda"}, {"Auto", "_Auto"}, {"ZvysVZ", "_ZvysVZ"}, {"NezapPrij", "_NezapPrij"},
        {"DopMinMzda", "_VymZaklMinMzd"}, {"VymerZakl", "_CelkemVZ"}, {"PojistPrac", "_PojistPrac"},
        {"PojistOrg", "_PojistOrg"}}) {
    if (TptsFunkce* f = sums.OverAll(column))
      t.PlaceElement(3, PrZPPtsZ(stem), "DataZ", PrZPPtsK(stem), "DataK", PrZPPtsSum(*f, nullptr, kBold));
    else
      t.PlaceElement(3, PrZPPtsZ(stem), "DataZ", PrZPPtsK(stem), "DataK", Column(column, column + 1, kRight, kBold));
  }
  t.PlaceElement(3, "AutoZ", "Rad1Z", "AutoK", "Rad1K", PrZPPtsSum(*sums.OverAll("_ZpPp"), nullptr, kBold));
  t.PlaceElement(3, "PojistOrgZ", "Rad1Z", "PojistOrgK", "Rad1K", PrZPPtsSum(*sums.OverAll("_PojistCelk"), nullptr, kBold));

  // The legend: a label and its explanation per row.
  const std::tuple<const char*, const char*, const char*, const char*> kLegend[] = {
      {"OsCisZ", "Vysvětlivky :", nullptr, nullptr},
      {"OsCisZ", "Z - druh zaměstnání  -", "DruhZamZ", "0 - zaměstnanec s pracovní smlouvou"},
      {nullptr, nullptr, "DruhZamZ", "1 - dohoda o pracovní činnosti"},
      {nullptr, nullptr, "DruhZamZ", "2 - dohoda o provedení práce"},
      {nullptr, nullptr, "DruhZamZ", "3 - společní s pracovní smlouvou"},
      {nullptr, nullptr, "DruhZamZ", "4 - člen statutárního orgánu obch. společnosti bez prac. smlouvy"},
      {nullptr, nullptr, "DruhZamZ", "5 - člen družstva 1. typu"},
      {nullptr, nullptr, "DruhZamZ", "7 - jednatel s.r.o."},
      {nullptr, nullptr, "DruhZamZ", "8 - smluvní zaměstnanec"},
      {nullptr, nullptr, "DruhZamZ", "9 - člen družstva 2. typu"},
      {"OsCisZ", "P - kategorie pojištěnců:", "DruhZamZ", "1 - platí z dosaženého vyměřovacího základu"},
      {nullptr, nullptr, "DruhZamZ", "2 - platí nejméně z minimální mzdy"},
      {nullptr, nullptr, "DruhZamZ", "3 - plátce stát - 1.skupina pojištěnců"},
      {nullptr, nullptr, "DruhZamZ", "4 - plátce stát - 2.skupina pojištěnců"},
      {"OsCisZ", "KD zam.v RO", "KDZamZ", "- kalendářní dny trvání zaměstnání v měsíci"},
      {"OsCisZ", "Odpr. dny", "KDZamZ", "- odpracované dny v měsíci"},
      {"OsCisZ", "KDny 191", "KDZamZ", "- kal. dny důležitých os. překážek v práci ( par.191 ZP )"},
      {"OsCisZ", "Nezap.příjmy", "KDZamZ",
       "- příjmy nezapočitatelné do vyměř. základu podle par.3 odst.1 zák.592/92 Sb."},
      {"OsCisZ", "Dopočet do min. mzdy", "OdprDnyZ",
       "- připočitatelná položka k vyměř. zákl. vypočtená pro kat. pojištěnců 2 rozdílem mezi dosaženou"},
      {nullptr, nullptr, "OdprDnyZ", "  mzdou a min. mzdou, případně zvýšenou o vyměř. základ u jiného zaměstnavatele"},
      {"OsCisZ", "Vyměř. základ", "KDZamZ", "- vyměřovací základ celkem"},
      {"OsCisZ", "Pojistné 13,5% z toho", nullptr, nullptr},
      {"RodCisZ", "pracov. - částka pojistného sražená zaměstnanci", nullptr, nullptr},
      {"RodCisZ", "organiz. - částka pojistného hrazená zaměstnavatelem", nullptr, nullptr},
      {"OsCisZ", "Celková částka odvodu pojistného je za každou pojišťovnu uvedená v součtovém řádku sestavy.",
       nullptr, nullptr}};
  // 48 is where the chain of this section ends, 5 + 1 + 20 + 1 + 20 + 1, and 30 is the gap before
  // the legend, so its first row lies at 78. A change to that chain has to be carried over here.
  int top = 48 + 30;
  // Either half of a row may be null and is then left out; a row with only a text continues the
  // entry above. A label's box reaches the right edge even when a text follows, so the label has
  // to be short enough to end before `text_at`.
  for (const auto& [label_at, label, text_at, text] : kLegend) {
    // The height serves as the unique part of the names: Leg78Z and Leg78K, then Leg103Z and
    // Leg103K.
    const std::string z = "Leg" + std::to_string(top) + "Z", k = "Leg" + std::to_string(top) + "K";
    t.AddAnchor(top, z, nullptr, 3);
    t.AddAnchor(top + 20, k, nullptr, 3);
    if (label) t.PlaceElement(3, label_at, z, "PojistOrgK", k, Text(label, kLeft));
    if (text) t.PlaceElement(3, text_at, z, "PojistOrgK", k, Text(text, kLeft));
    // 20 for the row and 5 of space; the twenty-fifth and last row starts at 78 + 24 * 25 = 678.
    top += 25;
  }
}

}  // namespace

void BuildHealthBaseLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Přehled o vyměř. zákl na zdrav.poj.", FillPrZPPts);
}

}  // namespace pel::reports::levybases
