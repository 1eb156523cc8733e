// The page layout of "Výpočet průměrných výdělků": an employee per row under
// the two-level heading, departments as groups when sorted by them, and the
// notes on the marks at the report's end.

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "params/company/TParam.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statistics/U_S_Pru.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;

// Sections 1, 2 and 3 take the page heading, the data row and the report's end; section 7 takes
// the columns. An element is placed by two column names from section 7 and two row names from its
// own section, which is why section 3 can use Nadpis1Z to Nadpis6K again without touching the
// heading.
void FillSPruPts(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  t.SetPageFormat(0, 826, 1169, 30, 15, 15, 50, 1, 0);
  // The numbers are distances from the anchor before, not positions: Nadpis1Z lies at 10, Nadpis1K
  // at 30, Nadpis2Z at 35. UseckaZ comes out at 98 and UseckaK at 157, so the ruled line encloses
  // the label bands Nadpis4 to Nadpis6. Changing one distance shifts whatever follows it.
  ChainAnchors(t, 1, nullptr,
        {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3}, {"Nadpis3K", 20},
         {"UseckaZ", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 15}, {"Nadpis5Z", 5}, {"Nadpis5K", 15}, {"Nadpis6Z", 3},
         {"Nadpis6K", 15}, {"UseckaK", 3}});
  ChainAnchors(t, 2, nullptr, {{"DataZ", 3}, {"DataK", 20}});
  ChainAnchors(t, 3, nullptr,
        {{"Nadpis1Z", 30}, {"Nadpis1K", 20}, {"Nadpis2Z", 20}, {"Nadpis2K", 1}, {"Nadpis3Z", 20}, {"Nadpis3K", 1},
         {"Nadpis4Z", 20}, {"Nadpis4K", 1}, {"Nadpis5Z", 20}, {"Nadpis5K", 1}, {"Nadpis6Z", 40}, {"Nadpis6K", 1}});
  t.AddAnchor(1, "OsCisZ", nullptr, 7);
  // An entry gives the new anchor, the anchor it hangs on and the distance between them. Added up,
  // PK lies 768 to the right of OsCisZ. Str1 and Str2 are measured back from PK with negative
  // distances, so they follow the right edge when a column is widened.
  const std::pair<const char*, std::pair<const char*, int>> columns[] = {
      {"OsCisK", {"OsCisZ", 45}},       {"UtvarZ", {"OsCisK", 5}},        {"JmenoZ", {"OsCisK", 10}},
      {"JmenoK", {"JmenoZ", 170}},      {"PrumMzdaZ", {"JmenoK", 1}},     {"PrumMzdaK", {"PrumMzdaZ", 100}},
      {"DelsiObdZ", {"PrumMzdaK", 1}},  {"DelsiObdK", {"DelsiObdZ", 100}}, {"HodCtvrtZ", {"DelsiObdK", 1}},
      {"HodCtvrtK", {"HodCtvrtZ", 70}}, {"DnyCtvrtZ", {"HodCtvrtK", 5}},   {"DnyCtvrtK", {"DnyCtvrtZ", 50}},
      {"PrumZPZ", {"DnyCtvrtK", 5}},    {"PrumZPK", {"PrumZPZ", 60}},      {"VypPrumZPZ", {"PrumZPK", 5}},
      {"VypPrumZPK", {"VypPrumZPZ", 55}}, {"PrumZP38cZ", {"VypPrumZPK", 5}}, {"PrumZP38cK", {"PrumZP38cZ", 60}},
      {"PZ", {"PrumZP38cK", 5}},        {"PK", {"PZ", 20}},                {"Str1Z", {"PK", -45}},
      {"Str1K", {"PK", -25}},           {"Str2Z", {"PK", -20}},            {"Str2K", {"PK", 0}}};
  // The table names a base before the anchors that hang on it. Keep that order when inserting a
  // column, and hang the next column on the new one.
  for (const auto& [name, from] : columns) t.AddAnchorRelative(name, 7, from.second, from.first, nullptr);

  // Turns a band name into its two row anchors, so "Nadpis2" becomes Nadpis2Z and Nadpis2K; a band
  // needs both in the chain of section 1. The element is moved into the template and cannot be
  // used again by the caller.
  const auto head = [&t](const char* l, const char* r, const char* band, auto element) {
    t.PlaceElement(1, l, std::string(band) + "Z", r, std::string(band) + "K", std::move(element));
  };
  PlacePageOfPagesRight(t);
  head("OsCisZ", "PK", "Nadpis1", Parameter(0, kLeft, 12));
  // Parameters 3 and 1 share one band over the full width; just their alignment, right and left,
  // keeps the texts apart.
  head("OsCisZ", "PK", "Nadpis2", Parameter(3, kRight, 12));
  head("OsCisZ", "PK", "Nadpis2", Parameter(1, kLeft, 12));
  head("OsCisZ", "PK", "Nadpis3", Parameter(2, kCentre, 14));
  t.PlaceElement(1, "OsCisZ", "UseckaZ", "PK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 10, 3));
  struct Label {
    const char* left;
    const char* right;
    const char* band;
    const char* text;
    TAlignSet align;
  };
  // Nadpis4 carries the heading over the figures, Nadpis5 the column labels and Nadpis6 the second
  // level: "Hrubá mzda" spans two columns, which Nadpis6 splits into "čtvrtletí" and "delší obd.".
  for (const Label& l : {Label{"OsCisZ", "OsCisK", "Nadpis5", "Os.Číslo", kCentre},
                         {"JmenoZ", "JmenoK", "Nadpis5", "Příjmení a jméno", kLeft},
                         {"PrumMzdaZ", "PK", "Nadpis4", "Průměr pro pracovně právní účely", kCentre},
                         {"PrumMzdaZ", "DelsiObdK", "Nadpis5", "       Hrubá mzda", kCentre},
                         {"PrumMzdaZ", "PrumMzdaK", "Nadpis6", "čtvrtletí", kCentre},
                         {"DelsiObdZ", "DelsiObdK", "Nadpis6", "delší obd.", kCentre},
                         {"HodCtvrtZ", "HodCtvrtK", "Nadpis5", "Odpr.hod", kCentre},
                         {"DnyCtvrtZ", "DnyCtvrtK", "Nadpis5", "Dny", kCentre},
                         {"PrumZPZ", "PrumZPK", "Nadpis5", "Průměr", kCentre},
                         {"PrumZP38cZ", "PrumZP38cK", "Nadpis5", "Průměr", kCentre},
                         {"PrumZP38cZ", "PrumZP38cK", "Nadpis6", "min. Q", kCentre}})
    head(l.left, l.right, l.band, Text(l.text, l.align));
  t.SetSectionOption(1, nullptr, 10);

  // The row counterpart of `head`: the band is fixed to DataZ and DataK, so a column is described
  // by its two edges and its data alone.
  const auto body = [&t](const char* l, const char* r, const char* column, const char* format, TAlignSet align) {
    t.PlaceElement(2, l, "DataZ", r, "DataK", Column(column, format, align));
  };
  body("OsCisZ", "OsCisK", "Y1a", "Y1a", kRight);
  body("JmenoZ", "JmenoK", "JmenoTituly", "_JMENO", kLeft);
  body("PrumMzdaZ", "PrumMzdaK", "Y38b", "Y38b", kRight);
  body("DelsiObdZ", "DelsiObdK", "HrubaMzdaDelsiObd", "HrubaMzdaDelsiObd", kRight);
  body("HodCtvrtZ", "HodCtvrtK", "HodCtvrt", "HodCtvrt", kRight);
  body("DnyCtvrtZ", "DnyCtvrtK", "DnyCtvrt", "DnyCtvrt", kRight);
  body("PrumZPZ", "PrumZPK", "PrumerZP", "PrumerZP", kRight);
  body("VypPrumZPZ", "VypPrumZPK", "PrumerZPVyp", "PrumerZPVyp", kRight);
  body("PrumZP38cZ", "PrumZP38cK", "PrumerZP38c", "PrumerZP38c", kRight);
  body("PZ", "PK", "P", "P", kLeft);

  // Sections 5 and 6 are laid out for these two sort choices alone. With another order the rows of
  // one department need not stand together, and a department heading would repeat.
  if (PruSortChoice() == 3 || PruSortChoice() == 4) {
    auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Utvar", "Utvar", kLeft)));
    params::TParam* p = params::CompanyParamsOrNull();
    // Without company parameters the group simply keeps its default options.
    if (p != nullptr && p->GetOptionTableFlag(11)) group.SetOptions(1);
    ChainAnchors(t, 5, &group, {{"DataZ", 15}, {"DataK", 15}, {"Usecka1Z", 5}, {"Usecka1K", 5}});
    t.PlaceElementInGroup(group, false, "OsCisZ", "DataZ", "OsCisK", "DataK", Text("Útvar", kLeft, kBold, 10));
    t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", "PrumMzdaZ", "DataK", Column("Utvar", "Utvar", kLeft, kBold));
    t.PlaceElementInGroup(group, false, "OsCisZ", "Usecka1Z", "PrumMzdaZ", "Usecka1K",
                          TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, 2, 3));
    // DataZ and DataK now exist in sections 2, 5 and 6; the section number and the group tell them
    // apart.
    ChainAnchors(t, 6, &group, {{"UseckaZ", 5}, {"DataZ", 5}, {"DataK", 20}, {"UseckaK", 10}});
  }

  // Entry n - 1 is printed on band Nadpis n. The second entry is two literals joined by the
  // compiler, so a comma between them would make seven entries and shift the rest. Its sentence
  // runs on into the third entry, so those two must stay neighbours.
  const char* const notes[] = {
      "P O Z O R !!!",
      "Zaměstnanci  s  označením  \"\" P \"\"  u průměru  pro pracovně  právní účely  neodpracovali  v  rozhodném "
      "období 21 dnů ",
      "a bude jim vypočten pravděpodobný průměr.",
      "Překontrolujte jeho výši a případně opravte!",
      "Zaměstnanci označení (!č.skupiny!) u průměru nemají zadán údaj 4a-Skupina prací. !! Zadejte 4a !!",
      "\"\" P+ \"\" - Vypočtený pravděpodobný průměr přesáhl 1,2-násobku průměru z minulého čvtrletí"};
  // The bound 6 has to match both the number of notes and the Nadpis bands of section 3; a further
  // note needs its own pair of anchors as well. The first line is bold.
  for (int n = 1; n <= 6; ++n) {
    const std::string row = "Nadpis" + std::to_string(n);
    t.PlaceElement(3, "OsCisZ", row + "Z", "PK", row + "K", Text(notes[n - 1], kLeft, n == 1 ? kBold : 0));
  }
}

}  // namespace

// The sort choice and the title suffix are read while the layout is being written, so both must be
// settled before this is called. The result of the writing is dropped, not passed on.
void BuildAverageEarningsLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Výpočet průměrných výdělků" + PruTitleSuffix(), FillSPruPts);
}

}  // namespace pel::reports
