// The page layout of "Vyplacene mzdy": a line per listed employee with the
// amounts paid, the group's running sums in its footer (by place of pay or
// cost centre; one group without header or footer lines when sorted by
// name) and the organisation's at the end.

#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "params/company/TParam.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/wages/U_S_Vyp.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// FillVypPts receives only the template, so the sorting reaches it through these two flags. They
// keep their values between builds; until they are first set, both are false and the layout groups
// by place of pay.
bool g_layout_by_cost_centre = false;
bool g_layout_by_name = false;

// The value bands printed, with the value, subtotal and total columns.
constexpr const char* kBands[][2] = {{"HrMzdZ", "HrMzdK"},   {"DanZ", "DanK"},       {"SocPojZ", "SocPojK"},
                                     {"ZdrPojZ", "ZdrPojK"}, {"NezdPrZ", "NezdPrK"}, {"NahrNPZ", "NahrNPK"},
                                     {"DanBonZ", "DanBonK"}, {"CistPrZ", "CistPrs"}};
// Runs parallel to kBands and to the labels in FillVypPts: index i means the same amount in all
// three, and the loops are bounded by kBands alone. An amount added or moved in one must be added
// or moved in the others. The names are also stems for the sum columns.
constexpr const char* kPrinted[] = {"_HrMzda", "_Dan", "_SocPoj", "_Zdrpoj", "_NezdPrij", "_NahrNP", "_DanBonus",
                                    "_CistPrij"};

// Fills the areas one after the other: page header 1, body 2, group header 5, group footer 6 and
// closing section 3. Within each, the anchors come before the elements that name them.
void FillVypPts(TptsSestava& t) {
  const bool by_name = g_layout_by_name, by_cost_centre = g_layout_by_cost_centre;
  t.SetFont("Fulvia Condensed", 10, 0, 0);
  // Columns are absolute positions here, not a chain, so widening one means shifting those to its
  // right by hand. MisNaz starts at 105 against 85 for UtvNaz because the caption for the place of
  // pay is given the wider band, up to MistoVK at 100.
  for (const auto& [name, at] :
       {std::pair{"UtvarZ", 30}, {"UtvarK", 80}, {"MistoVK", 100}, {"UtvNaz", 85}, {"MisNaz", 105}, {"OsCisZ", 31},
        {"OsCisK", 66}, {"JmenoZ", 71}, {"Celkem", 141}, {"JmenoK", 201}, {"HrMzdZ", 203}, {"HrMzdK", 263},
        {"UtSlZ", 171}, {"UtSlK", 221}, {"OdvodyZ", 265}, {"OdvodyK", 266}, {"HrMzdOdvZ", 268}, {"HrMzdOdvK", 269},
        {"DanZ", 271}, {"DanK", 316}, {"SocPojZ", 318}, {"SocPojK", 358}, {"DuchSporZ", 360}, {"DuchSporK", 362},
        {"ZdrPojZ", 364}, {"ZdrPojK", 404}, {"NezdPrZ", 406}, {"NezdPrK", 451}, {"NahrNPZ", 453}, {"NahrNPK", 498},
        {"DanBonZ", 500}, {"DanBonK", 545}, {"CistPrZ", 547}, {"CistPrs", 607}, {"Str1Z", 548}, {"Str1K", 567},
        {"Str2Z", 577}, {"Str2K", 607}})
    t.AddAnchor(at, name, nullptr, 7);
  ChainAnchors(t, 1, {{"Nadpis1Z", 2}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 10},
                      {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 10}, {"Nadpis4K", 15}, {"Nadpis5Z", 3},
                      {"Nadpis5K", 15}, {"UseckaK", 10}});
  PlacePageOfPages(t);
  t.PlaceElement(1, "UtvarZ", "Nadpis1Z", "CistPrs", "Nadpis1K", Parameter(0, kLeft, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis2Z", "CistPrs", "Nadpis2K", Parameter(1, kLeft, 12));
  t.PlaceElement(1, "CistPrZ", "Nadpis2Z", "CistPrs", "Nadpis2K", Parameter(3, kRight, 12));
  t.PlaceElement(1, "UtvarZ", "Nadpis3Z", "CistPrs", "Nadpis3K", Parameter(2, kCentre, 14));
  t.PlaceElement(1, "UtvarZ", "UseckaZ", "CistPrs", "UseckaK",
                 TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 3));
  // Grouping by cost centre already shows the department in the group header, so the column is
  // left out. Sorting by name prints no such header, so the column returns even when the cost
  // centre flag is set as well.
  const bool department_column = !by_cost_centre || by_name;
  // Puts a label on one or two heading lines. An empty second text places nothing on the lower
  // line; it must be "" and not null, since its first character is read.
  const auto head = [&t](const char* l, const char* r, const char* row4, const char* row5, TAlignSet align) {
    t.PlaceElement(1, l, "Nadpis4Z", r, "Nadpis4K", Text(row4, align));
    if (*row5) t.PlaceElement(1, l, "Nadpis5Z", r, "Nadpis5K", Text(row5, align));
  };
  head("OsCisZ", "OsCisK", "Os.číslo", "", kLeft);
  head("JmenoZ", "JmenoK", "Příjmení a jméno", "", kLeft);
  if (department_column) head("UtSlZ", "UtSlK", "Útvar", "", kRight);
  const char* const labels[][2] = {{"Hrubá", "mzda"},      {"Daň", "z příjmu"},   {"Sociální", "pojištění"},
                                   {"Zdravotní", "pojištění"}, {"Nezdaň.", "příjmy"}, {"Náhrada", "při PN"},
                                   {"Daňový", "bonus"},     {"Čistý", "příjem"}};
  for (std::size_t i = 0; i < std::size(kBands); ++i) head(kBands[i][0], kBands[i][1], labels[i][0], labels[i][1], kRight);
  t.SetSectionOption(1, nullptr, 10);

  ChainAnchors(t, 2, {{"DataZ", 5}, {"DataK", 20}});
  t.PlaceElement(2, "OsCisZ", "DataZ", "OsCisK", "DataK", Column("Y1a", "_OSCIS", kRight));
  t.PlaceElement(2, "JmenoZ", "DataZ", "JmenoK", "DataK", Column("JmenoTituly", "_JMENO", kLeft));
  if (department_column) t.PlaceElement(2, "UtSlZ", "DataZ", "UtSlK", "DataK", Column("Y1b", "_Utvar", kRight));
  for (std::size_t i = 0; i < std::size(kBands); ++i)
    t.PlaceElement(2, kBands[i][0], "DataZ", kBands[i][1], "DataK", Column(kPrinted[i], kPrinted[i], kRight));
  t.SetSectionOption(2, nullptr, 10);

  // Name is tested first, so with both flags set the cost centre is ignored, in line with the
  // by_name tests around the group's elements.
  auto key = by_name          ? Column("_JmenoIndex", "_JmenoIndex", kLeft)
             : by_cost_centre ? Column("Y1b", "_Utvar", kLeft)
                              : Column("Y7a", "_MistoVyplaty", kLeft);
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*key));
  // Option 14: a page per group.
  params::TParam* p = params::CompanyParamsOrNull();
  // Company parameters may be absent; that counts the same as the flag being off.
  group.SetOptions(p && p->GetOptionTableFlag(14) ? 1 : 0);
  // The anchors are added for every sorting; by_name suppresses only the elements placed on them.
  ChainAnchors(t, 5, &group, {{"DataZ", 5}, {"DataK", 15}, {"Usecka1Z", 5}, {"Usecka1K", 5}});
  if (!by_name) {
    if (by_cost_centre) {
      t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "UtvarK", "DataK", Text("Středisko :", kLeft, kBold));
      t.PlaceElementInGroup(group, false, "UtvNaz", "DataZ", "HrMzdK", "DataK",
                            Column("_UtvarNaz", "_UtvarNaz", kLeft, kBold));
    } else {
      t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "MistoVK", "DataK", Text("Výplatní místo :", kLeft, kBold));
      // Both groupings print _UtvarNaz as the group's name, so what the job writes into that
      // column has to follow the chosen grouping.
      t.PlaceElementInGroup(group, false, "MisNaz", "DataZ", "HrMzdK", "DataK",
                            Column("_UtvarNaz", "_UtvarNaz", kLeft, kBold));
    }
    t.PlaceElementInGroup(group, false, "UtvarZ", "Usecka1Z", "HrMzdK", "Usecka1K",
                          TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop, 3));
  }
  // The footer's UseckaZ and DataZ are separate from those of other areas: anchor names repeat,
  // and the area with its group tells them apart.
  ChainAnchors(t, 6, &group, {{"UseckaZ", 5}, {"DataZ", 3}, {"DataK", 15}, {"UseckaK", 15}});
  if (!by_name) {
    t.PlaceElementInGroup(group, true, "UtvarZ", "UseckaZ", "CistPrs", "UseckaK",
                          TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop, 3));
    t.PlaceElementInGroup(group, true, "UtvarZ", "DataZ", "JmenoK", "DataK",
                          Text(by_cost_centre ? "Celkem za středisko : " : "Celkem za výpl. místo : ", kLeft, kBold));
    // Prints the group's own number right-aligned between 141 and 201, on the line whose caption
    // starts at 30.
    t.PlaceElementInGroup(group, true, "Celkem", "DataZ", "JmenoK", "DataK",
                          by_cost_centre ? Column("Y1b", "_Utvar", kRight, kBold) : Column("Y7a", "_MsVpl", kRight, kBold));
    // Column names are built from the stem: _Dan gives _DanCelk here and _DanZav in the closing
    // section. The job therefore has to supply both sums for each entry of kPrinted under exactly
    // these names.
    for (std::size_t i = 0; i < std::size(kBands); ++i)
      t.PlaceElementInGroup(group, true, kBands[i][0], "DataZ", kBands[i][1], "DataK",
                            Column(std::string(kPrinted[i]) + "Celk", std::string(kPrinted[i]) + "Celk", kRight, kBold));
  }

  // Area 3 closes the listing and belongs to no group, so its organisation totals are printed for
  // every sorting, by name included.
  ChainAnchors(t, 3, {{"UseckaZ", 20}, {"DataZ", 10}, {"DataK", 20}, {"UseckaK", 5}});
  t.PlaceElement(3, "UtvarZ", "UseckaZ", "CistPrs", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop, 3));
  t.PlaceElement(3, "UtvarZ", "DataZ", "JmenoK", "DataK", Text("Organizace celkem", kLeft, kBold));
  for (std::size_t i = 0; i < std::size(kBands); ++i)
    t.PlaceElement(3, kBands[i][0], "DataZ", kBands[i][1], "DataK",
                   Column(std::string(kPrinted[i]) + "Zav", std::string(kPrinted[i]) + "Zav", kRight, kBold));
}

}  // namespace

// Must be called before BuildPaidWagesLayout, which takes no sorting of its own and would
// otherwise use the flags of the preceding call.
void SetPaidWagesLayoutFlags(bool by_cost_centre, bool by_name) {
  g_layout_by_cost_centre = by_cost_centre;
  g_layout_by_name = by_name;
}

void BuildPaidWagesLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Vyplacene mzdy", FillVypPts); }

}  // namespace pel::reports
