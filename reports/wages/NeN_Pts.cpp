// The page layout of "Náhrady NP": a header per employee with his averages,
// a line per compensation case, and in variant 1 the month's totals paid by
// kind at the end.

#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/wages/U_S_NeN.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::nen {

namespace {

// Lays out the compensation report as a print template: page header, a line per case, a header per
// employee and a closing section. The choice of variant lives in this variable because the
// callback given to WriteTemplateGuarded takes the template alone. SetCompensationLayoutVariant
// therefore has to run before BuildCompensationLayout, and its value stays for later layouts until
// it is set again; without a call variant 1 applies. The variant decides on one column heading, on
// the source of the document number and on the totals at the end.
int g_variant = 1;

void FillNeNPts(TptsSestava& t) {
  // Any value other than 1 gives the second form; there is no check of the range.
  const bool first_variant = g_variant == 1;
  t.SetFont("Fulvia Condensed", 10, 0, 0);
  // Names ending in Z are left edges and those in K right edges. The positions are absolute, so
  // widening a column means moving its neighbours by hand as well.
  for (const auto& [name, at] :
       {std::pair{"UtvarZ", 1}, {"UtvarK", 41}, {"OsCisZ", 42}, {"OsCisK", 82}, {"JmenoZ", 87}, {"JmenoK", 237},
        {"KodMZ", 1}, {"KodMK", 16}, {"ZkrNemZ", 17}, {"ZkrNemK", 67}, {"DokladZ", 117}, {"DokladK", 197},
        {"NahrVyplZ", 198}, {"NahrVyplK", 238}, {"KodOdchZ", 242}, {"KodOdchK", 267}, {"DenZacZ", 272},
        {"DenZacK", 292}, {"DenKonZ", 297}, {"DenKonK", 317}, {"NahrDoZ", 322}, {"NahrDoK", 377},
        {"DnyKalMesZ", 387}, {"DnyKalMesK", 407}, {"DnyKalZ", 408}, {"DnyKalK", 433}, {"DnyMesZ", 438},
        {"DnyMesK", 463}, {"DnyPracZ", 464}, {"DnyPracK", 489}, {"DnyNahrZ", 499}, {"DnyNahrK", 524},
        {"HodNahrZ", 529}, {"HodNahrK", 559}, {"SazbaProcZ", 564}, {"SazbaProcK", 609}, {"NahrVypocZ", 614},
        {"NahrVypocK", 664}, {"NahrCelkZ", 665}, {"NahrCelkK", 715}, {"Str1Z", 666}, {"Str1K", 685},
        {"Str2Z", 690}, {"Str2K", 710}})
    t.AddAnchor(at, name, nullptr, 7);
  // Here each number is a distance from the anchor before it. The first heading row lies at 10-30,
  // the second at 35-55, the third at 58-78; the framed band opens at 98 and closes at 144, round
  // the column headings at 101-116 and 119-134.
  ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                      {"Nadpis3K", 20}, {"UseckaZ", 20}, {"Nadpis4Z", 3}, {"Nadpis4K", 15}, {"Nadpis5Z", 3},
                      {"Nadpis5K", 15}, {"UseckaK", 10}});
  t.SetSectionOption(1, nullptr, 10);
  PlacePageOfPagesRight(t);
  PlaceTitleParameters(t, "UtvarZ", "NahrCelkK", "NahrCelkK", 12);
  t.PlaceElement(1, "UtvarZ", "UseckaZ", "NahrCelkK", "UseckaK",
                 TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 3));
  struct Head {
    const char *left, *right, *text;
    TAlignSet align;
  };
  // The upper row of headings, some of them spanning several columns: "Neschopnost" runs from 242
  // to 317 over the kind and both dates of the lower row, "Prac.dny" from 438 to 489 over the
  // month's days and the total.
  const Head h4[] = {{"UtvarZ", "UtvarK", "Útvar", kLeft},
                     {"OsCisZ", "OsCisK", "Os.Číslo", kRight},
                     {"JmenoZ", "JmenoK", "Příjmení a jméno", kLeft},
                     {"NahrVyplZ", "NahrVyplK", "Náhrada", kRight},
                     {"KodOdchZ", "DenKonK", "Neschopnost", kCentre},
                     {"NahrDoZ", "NahrDoK", "Náhrada", kCentre},
                     {"DnyKalMesZ", "DnyKalK", "Kal.dny", kCentre},
                     {"DnyMesZ", "DnyPracK", "Prac.dny", kCentre},
                     {"DnyNahrZ", "HodNahrK", " Náhrada", kCentre},
                     {"SazbaProcZ", "SazbaProcK", "Sazba %", kRight},
                     {"NahrVypocZ", "NahrVypocK", "Náhrada", kRight},
                     {"NahrCelkZ", "NahrCelkK", "Náhrada", kRight}};
  for (const Head& h : h4) t.PlaceElement(1, h.left, "Nadpis4Z", h.right, "Nadpis4K", Text(h.text, h.align));
  const Head h5[] = {{"UtvarZ", "JmenoK", "Kód dávky", kLeft},     {"NahrVyplZ", "NahrVyplK", "vyplacená", kRight},
                     {"KodOdchZ", "KodOdchK", "druh", kRight},     {"DenZacZ", "DenZacK", "od", kRight},
                     {"DenKonZ", "DenKonK", "do", kRight},         {"NahrDoZ", "NahrDoK", "do", kCentre},
                     {"DnyKalMesZ", "DnyKalMesK", "měs.", kRight}, {"DnyKalZ", "DnyKalK", "celk.", kRight},
                     {"DnyMesZ", "DnyMesK", "měs.", kRight},       {"DnyPracZ", "DnyPracK", "celk.", kRight},
                     {"DnyNahrZ", "DnyNahrK", "dny", kRight},      {"HodNahrZ", "HodNahrK", "hod", kRight},
                     {"NahrVypocZ", "NahrVypocK", "vypočtená", kRight}};
  // The heading to leave out is found by its text, so rewording it in h5 needs the same change in
  // the condition. The std::string makes the comparison one of characters and not of pointers.
  for (const Head& h : h5) {
    // Only variant 1 pays out what it lists.
    if (!first_variant && std::string(h.text) == "vyplacená") continue;
    t.PlaceElement(1, h.left, "Nadpis5Z", h.right, "Nadpis5K", Text(h.text, h.align));
  }

  ChainAnchors(t, 2, {{"Data2Z", 1}, {"Data2K", 15}});
  // Fixes the section and the row, so that the calls below differ just in the column's edges,
  // source, name and alignment.
  const auto body = [&t](const char* l, const char* r, const char* column, const char* name, TAlignSet align) {
    t.PlaceElement(2, l, "Data2Z", r, "Data2K", Column(column, name, align));
  };
  // The box runs on to JmenoK, over the next column that starts at 17; the two texts stay apart as
  // long as the code fits into its first 16 units.
  body("KodMZ", "JmenoK", "KodM", "KodM", kLeft);
  body("ZkrNemZ", "NahrVyplK", "_ZkrNahrNP", "ZkrNahrNP", kLeft);
  // Variant 1 prints the document from the data; otherwise the same box gets a dotted line to be
  // filled in on paper.
  if (first_variant) body("DokladZ", "DokladK", "_Doklad", "Dokl", kLeft);
  else t.PlaceElement(2, "DokladZ", "Data2Z", "DokladK", "Data2K", Text("Doklad : ................", kLeft));
  // Left anchor, right anchor, source column and element name; the loop below right-aligns them
  // all.
  const char* const values[][4] = {
      {"NahrVyplZ", "NahrVyplK", "NahrV", "NahrVypl"},      {"KodOdchZ", "KodOdchK", "KodOd", "KodOdch"},
      {"DenZacZ", "DenZacK", "DenZ", "DenZac"},             {"DenKonZ", "DenKonK", "DenK", "DenKon"},
      {"NahrDoZ", "NahrDoK", "Dat21", "Dat21Dne"},          {"DnyKalMesZ", "DnyKalMesK", "DnyKM", "DnyKalMes"},
      {"DnyKalZ", "DnyKalK", "DnyKa", "DnyKal"},            {"DnyMesZ", "DnyMesK", "DPMes", "DnyPracMes"},
      {"DnyPracZ", "DnyPracK", "DnyPr", "DnyPrac"},         {"DnyNahrZ", "DnyNahrK", "DnyNa", "DnyNahr"},
      {"HodNahrZ", "HodNahrK", "HodNa", "HodNahr"},         {"SazbaProcZ", "SazbaProcK", "_SazbaProc", "SazbaProc"},
      {"NahrVypocZ", "NahrVypocK", "_NahrVypoc", "NahradaVypoc"}, {"NahrCelkZ", "NahrCelkK", "NahCe", "NahrCelk"}};
  for (const auto& v : values) body(v[0], v[1], v[2], v[3], kRight);

  // The group is keyed on Y1a, the same column that the header prints as the personal number. The
  // template takes ownership of the group, and the reference points to the object it holds.
  auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column("Y1a", "_OsCis", kLeft)));
  ChainAnchors(t, 5, &group, {{"Data1Z", 20}, {"Data1K", 15}});
  const auto head = [&t, &group](const char* l, const char* r, const char* column, const char* name, TAlignSet align,
                                 int style) {
    t.PlaceElementInGroup(group, false, l, "Data1Z", r, "Data1K", Column(column, name, align, style));
  };
  head("UtvarZ", "UtvarK", "Utvar", "UTVAR", kRight, kBold);
  head("OsCisZ", "OsCisK", "Y1a", "OSCIS", kRight, kBold);
  head("JmenoZ", "JmenoK", "JmenoTituly", "_JMENO", kLeft, kBold);
  // The averages borrow the edges of other columns: this one starts at 238, where NahrVypl ends,
  // and the next at 463, where DnyMes ends, both left-aligned.
  head("NahrVyplK", "NahrDoK", "_PrumPlny", "PrumPlny", kLeft, 0);
  head("DnyMesK", "NahrCelkK", "_PrumReduk", "PrumReduk", kLeft, 0);

  // UseckaZ, Data1Z and Data2Z already exist in other areas with other positions. A name counts
  // within its area and group, so an element of section 3 gets the ones added here.
  for (const auto& [name, at] : {std::pair{"UseckaZ", 10}, {"Data0Z", 20}, {"Data0K", 30}, {"Data1Z", 40},
                                 {"Data1K", 50}, {"Data2Z", 60}, {"Data2K", 70}, {"Data3Z", 80}, {"Data3K", 90},
                                 {"UseckaK", 110}})
    t.AddAnchor(at, name, nullptr, 3);
  t.PlaceElement(3, "UtvarZ", "UseckaZ", "NahrCelkK", "UseckaK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop, 3));
  // Outside variant 1 the closing section consists of the upper rule alone; the totals and the
  // lower rule are left out.
  if (!first_variant) return;
  // The number is the index of the report parameter with the amount. The printed order is 7, 4, 5,
  // 6, so variant 1 needs parameters up to 7.
  const std::pair<const char*, int> totals[] = {{"Vyplacený příspěvek karanténa(Izolačka):", 7},
                                                {"Vyplacené náhrady v zákonné výši:", 4},
                                                {"Vyplacené náhrady nad limit:", 5},
                                                {"Vyplacené náhrady celkem:", 6}};
  // The row number picks both the anchors and the total: row 2 lies between Data2Z and Data2K, 60
  // to 70, and shows parameter 5. A further total needs its own pair of anchors and a higher
  // bound.
  for (int r = 0; r < 4; ++r) {
    const std::string z = "Data" + std::to_string(r) + "Z", k = "Data" + std::to_string(r) + "K";
    // The label and its amount share one box, the label at the left edge and the amount at the
    // right.
    t.PlaceElement(3, "UtvarZ", z, "NahrVyplK", k, Text(totals[r].first, kLeft, 0, 11));
    t.PlaceElement(3, "UtvarZ", z, "NahrVyplK", k, Parameter(totals[r].second, kRight, 11));
  }
  t.PlaceElement(3, "UtvarZ", "UseckaZ", "NahrCelkK", "UseckaK",
                 TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameBottom, 3));
}

}  // namespace

void SetCompensationLayoutVariant(int variant) { g_variant = variant; }

void BuildCompensationLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Náhrady NP", FillNeNPts); }

}  // namespace pel::reports::nen
