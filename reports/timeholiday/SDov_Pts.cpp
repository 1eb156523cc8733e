// The page layout of "Přehled dovolené".

#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "params/company/TParam.h"
#include "base/app/AppContext.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/timeholiday/U_S_Dov.h"

namespace pel::reports {

using namespace printtemplates;
using namespace pts;

namespace {

// TState is local to this function, so no other code can name the type under which the settings
// are stored. The returned reference is live: SetHolidayOverviewLayoutSettings writes through it
// and BuildHolidayOverviewLayout reads it.
THolidayOverviewSettings& LayoutSettings() {
  struct TState : THolidayOverviewSettings {};
  return base::CurrentAppContext().LayerState<TState>();
}

// The remaining columns: anchor prefix, body column, subtotal, total.
struct TRemainCol {
  const char* anchor;
  const char* column;
  const char* sum;
  const char* total;
};
// One row drives four places: the anchor pair, the body cell, the group subtotal and the report
// total, so a new column needs only a row here and its caption. The order is the print order. The
// first row's Z and the last row's K also bound the "Zůstatek" caption, and CZbyvaPLoniK ends the
// first header line, so moving or renaming those rows means changing the header too.
constexpr TRemainCol kRemain[] = {
    {"ZbyvaDodat", "_ZbyvaDodatHod", "_SumaZbyvaDodatHod", "_CelkZbyvaDodatHod"},
    {"CZbyvaPLoni", "_ZbyvaPLonskeDnu", "_SumaZbyvaPLonskeDnu", "_CelkZbyvaLonskeDnu"},
    {"ZbyvaLonskeHod", "_ZbyvaLonskeHod", "_SumaZbyvaLonskeHod", "_CelkZbyvaLonskeHod"},
    {"ZbyvaLetosniHod", "_ZbyvaLetosHod", "_SumaZbyvaLetosHod", "_CelkZbyvaLetosHod"},
    {"ZbyvaLetosniHodCelkem", "_ZbyvaCelkemPrepocHod", "_SumaZbyvaCelkemPrepocHod", "_CelkZbyvaCelkemPrepocHod"},
    {"ZbyvaPrepocDnyCelkem", "ZbyvaCelkemPrepocDnu", "_SumaZbyvaCelkemPrepocDnu", "_CelkZbyvaCelkemPrepocDnu"},
};

// Z names the starting edge of a column and K its closing edge, so "Narok" gives "NarokZ" and
// "NarokK". Anchors are looked up by these strings, so a prefix must be spelled alike wherever it
// is used.
std::string SDovPtsZ(const char* a) { return std::string(a) + "Z"; }
std::string SDovPtsK(const char* a) { return std::string(a) + "K"; }

}  // namespace

// The builder receives nothing but a stream, so the settings have to be stored here before the
// layout is built.
void SetHolidayOverviewLayoutSettings(const THolidayOverviewSettings& s) { LayoutSettings() = s; }

void BuildHolidayOverviewLayout(std::ostream& out) {
  const THolidayOverviewSettings& s = LayoutSettings();
  const bool list = s.cost_centre_list;
  const int sort = s.sort_number;
  // The cost centre list takes precedence over the sort number: sort 19 alone is grouped, sort 19
  // with the list is not. A sort number outside these five also gives the ungrouped variant.
  const bool grouped = !list && (sort == 2 || sort == 7 || sort == 19 || sort == 11 || sort == 12);
  const bool pay_point = sort == 11 || sort == 12;
  // This changes just the wording of the group's head and foot. The grouping key stays "_Utvar",
  // whereas a pay point has a key of its own.
  const bool cost_centre = sort == 19;
  (void)WriteTemplateGuarded(out, "Přehled dovolené", [&](TptsSestava& t) {
    t.SetPageFormat(0, 826, 1169, 15, 15, 10, 10, 1, 0);
    t.SetFont("Fulvia Condensed", 10, 0, 0);

    // Column anchors, each after the one before.
    auto col = [&](const std::string& name, int gap, const std::string& after) {
      // The gap counts from the anchor named in `after`, not from the one added last, so several
      // anchors can hang from the same edge.
      t.AddAnchorRelative(name, 7, gap, after, nullptr);
    };
    t.AddAnchor(1, "UtvarZ", nullptr, 7);
    col("UtvarK", 40, "UtvarZ");
    // `last` carries the right edge reached so far, which lets the optional column push the rest
    // along. Without the list the name starts 5 after UtvarK; with it, 2 + 40 + 1 = 43 after.
    std::string last = "UtvarK";
    if (list) {
      col("NakSZ", 2, last);
      col("NakSK", 40, "NakSZ");
      last = "NakSK";
    }
    col("JmenoZ", list ? 1 : 5, last);
    col("JmenoK", 130, "JmenoZ");
    // `last` is still the edge before the name here, so the Utvar1 and UtvarNaz anchors
    // deliberately lie over the name column. They serve the group's head and foot and the report
    // end, where no name is printed.
    col("Utvar1Z", 1, last);
    col("Utvar1K", 40, "Utvar1Z");
    col("Utvar1CelkK", 60, "Utvar1K");
    col("UtvarNaz", 5, "Utvar1K");
    col("UtvarNazCelk", 10, "Utvar1CelkK");
    // From here on the columns continue after the name. Setting this any earlier would shift the
    // overlapping Utvar1 anchors to the right of it.
    last = "JmenoK";
    // Each call moves the edge on by gap + width. ZustPMR starts 1 after JmenoK and is 35 wide, so
    // CerpPLoni starts 37 after JmenoK.
    auto pair = [&](const char* a, int gap, int width) {
      col(SDovPtsZ(a), gap, last);
      col(SDovPtsK(a), width, SDovPtsZ(a));
      last = SDovPtsK(a);
    };
    pair("ZustPMR", 1, 35);
    pair("CerpPLoni", 1, 35);
    pair("ZustMR", 2, 32);
    pair("CerpLoni", 1, 32);
    pair("Narok", 2, 32);
    pair("Dodat", 1, 32);
    pair("Prevod", 1, 32);
    pair("Kraceni", 1, 32);
    pair("Cerpani", 1, 32);
    bool first = true;
    // The wider first gap sets the remainders apart from the columns before them. The six take 2 +
    // 5 × 1 + 6 × 45 = 277 in width.
    for (const TRemainCol& c : kRemain) {
      pair(c.anchor, first ? 2 : 1, 45);
      first = false;
    }
    col("PravyOkraj", 1, last);
    // The page numbers are measured back from the right edge, so they stay in the corner whatever
    // the columns add up to: 20 for the page, 5 for the slash and 19 for the page count.
    col("Str1Z", -45, "PravyOkraj");
    col("Str1K", -25, "PravyOkraj");
    col("Str2Z", -20, "PravyOkraj");
    col("Str2K", -1, "PravyOkraj");

    // Page header: company and pages, plant and date, title, the captions.
    ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 3},
                        {"Nadpis3K", 20}, {"UseckaZ", 15}, {"Nadpis4Z", 3}, {"Nadpis4K", 20}, {"PodtrhZ", 2},
                        {"PodtrhK", 1}, {"Nadpis5Z", 3}, {"Nadpis5K", 20}, {"Nadpis6Z", 3}, {"Nadpis6K", 20},
                        {"UseckaK", 3}});
    t.PlaceElement(1, "Str1Z", "Nadpis1Z", "Str1K", "Nadpis1K",
                   std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
    t.PlaceElement(1, "Str1K", "Nadpis1Z", "Str2Z", "Nadpis1K", Text("/", kCentre));
    t.PlaceElement(1, "Str2Z", "Nadpis1Z", "Str2K", "Nadpis1K",
                   std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kRight));
    // The cell ends 185 before PravyOkraj (four columns of 46, plus 1), which keeps it clear of
    // the page number that begins 45 before that edge.
    t.PlaceElement(1, "UtvarZ", "Nadpis1Z", "CZbyvaPLoniK", "Nadpis1K", Parameter(0, kLeft, 12));
    // This line is shared by two parameters that meet at ZustMRZ, so neither can run into the
    // other's cell.
    t.PlaceElement(1, "ZustMRZ", "Nadpis2Z", "PravyOkraj", "Nadpis2K", Parameter(3, kRight, 12));
    t.PlaceElement(1, "UtvarZ", "Nadpis2Z", "ZustMRZ", "Nadpis2K", Parameter(1, kLeft, 12));
    t.PlaceElement(1, "UtvarZ", "Nadpis3Z", "PravyOkraj", "Nadpis3K", Parameter(2, kCentre, 14));
    t.PlaceElement(1, "UtvarZ", "UseckaZ", "PravyOkraj", "UseckaK",
                   TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop | kFrameBottom, 3));
    // Each caption spans a block of columns, from the Z of its first to the K of its last, and its
    // underline takes the same span. A column added at the end of a block needs the name here
    // changed.
    for (const auto& [caption, from, to] :
         {std::tuple{"Za 2020(dny)", "ZustPMRZ", "CerpPLoniK"}, {"Min. roky(hodiny)", "ZustMRZ", "CerpLoniK"},
          {"Letošní(hodiny)", "NarokZ", "CerpaniK"}, {"Zůstatek", "ZbyvaDodatZ", "ZbyvaPrepocDnyCelkemK"}}) {
      t.PlaceElement(1, from, "Nadpis4Z", to, "Nadpis4K", Text(caption, kCentre, kBold));
      t.PlaceElement(1, from, "PodtrhZ", to, "PodtrhK", TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameBottom, 1));
    }
    // A null text places no element in that row, which is how the columns with a one-line caption
    // leave the second row empty.
    auto caption = [&](const char* a, const char* row5, const char* row6) {
      if (row5) t.PlaceElement(1, SDovPtsZ(a), "Nadpis5Z", SDovPtsK(a), "Nadpis5K", Text(row5, kRight));
      if (row6) t.PlaceElement(1, SDovPtsZ(a), "Nadpis6Z", SDovPtsK(a), "Nadpis6K", Text(row6, kRight));
    };
    caption("Utvar", "Osobní", "číslo");
    // NakSZ and NakSK exist only in the list variant, so the caption, the anchors and the body
    // cell must all depend on the same flag.
    if (list) caption("NakS", "Nákl.", "Střed.");
    // Placed directly because the helper aligns right, while names are aligned left in the body.
    t.PlaceElement(1, "JmenoZ", "Nadpis5Z", "JmenoK", "Nadpis5K", Text("Příjmení a jméno", kLeft));
    caption("ZustPMR", "Zůstat.", nullptr);
    caption("CerpPLoni", "Čerpání", nullptr);
    caption("ZustMR", "Zůstat.", nullptr);
    caption("CerpLoni", "Čerpání", nullptr);
    caption("Narok", "Nárok", nullptr);
    caption("Dodat", "Dodat.", nullptr);
    caption("Prevod", "Převod", nullptr);
    caption("Kraceni", "Krácení", nullptr);
    caption("Cerpani", "Čerpání", nullptr);
    caption("ZbyvaDodat", "Dodat.", "hodiny");
    caption("CZbyvaPLoni", "Za 2020", "dny");
    caption("ZbyvaLonskeHod", "Min.R", "hodiny");
    caption("ZbyvaLetosniHod", "Letošní", "hodiny");
    caption("ZbyvaLetosniHodCelkem", "Celkem", "*hodiny");
    caption("ZbyvaPrepocDnyCelkem", "Celkem", "*dny");
    t.SetSectionOption(1, nullptr, 10);

    // Body: one employee a line.
    t.AddAnchor(5, "DataZ", nullptr, 2);
    t.AddAnchorRelative("DataK", 2, 20, "DataZ", nullptr);
    auto body = [&](const char* a, const char* column, const char* name, TAlignSet align = kRight) {
      t.PlaceElement(2, SDovPtsZ(a), "DataZ", SDovPtsK(a), "DataK", Column(column, name, align));
    };
    body("Utvar", "Y1a", "OSCIS");
    if (list) body("NakS", "_Utvar", "VUtvar");
    body("Jmeno", "JmenoTituly", "_JMENO", kLeft);
    body("ZustPMR", "_DovZustatPMR", "ZUSTATEKPMR");
    body("CerpPLoni", "_DovCerpaniPLonske", "CERPANIPLONSKE");
    body("ZustMR", "_DovZustatMR", "ZUSTATEKMR");
    body("CerpLoni", "_DovCerpaniLonske", "CERPANILONSKE");
    body("Narok", "_DovNarokHodUpravaHod", "NAROKHODUPRAVAHOD");
    body("Dodat", "_DovDodatkovaHod", "DODATHOD");
    body("Prevod", "_DovPrevodHod", "Prev");
    body("Kraceni", "_DovKraceniHod", "KRACENIHOD");
    body("Cerpani", "_DovCerpaniHod", "CERPANIHOD");
    for (const TRemainCol& c : kRemain) body(c.anchor, c.column, c.column);

    // One group always: the department, pay point or cost centre, or the
    // single group of the unpaginated variants.
    const char* key = grouped ? (pay_point ? "_MistoVypl" : "_Utvar") : "_Nestrankovano";
    // Sort 11 or 12 groups by "_MistoVypl", the other grouped sorts by "_Utvar". Ownership goes to
    // the template, and the returned reference is what the anchors and elements below are attached
    // to.
    auto& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(*Column(key, key, kLeft)));
    params::TParam* p = params::CompanyParamsOrNull();
    // The company's option counts only for the grouped variants; without company parameters it is
    // taken as off.
    group.SetOptions(grouped && p && p->GetOptionTableFlag(13) ? 1 : 0);
    // Section 5 is the group's head and 6 its foot, reached below with false and true. Both reuse
    // names such as DataZ from the body, so the section and the group tell them apart, and
    // Usecka1Z exists only in the head.
    t.AddAnchor(5, "DataZ", &group, 5);
    t.AddAnchorRelative("DataK", 5, 15, "DataZ", &group);
    t.AddAnchorRelative("Usecka1Z", 5, 5, "DataK", &group);
    t.AddAnchorRelative("Usecka1K", 5, 5, "Usecka1Z", &group);
    t.AddAnchor(5, "UseckaZ", &group, 6);
    t.AddAnchorRelative("DataZ", 6, 5, "UseckaZ", &group);
    t.AddAnchorRelative("DataK", 6, 15, "DataZ", &group);
    t.AddAnchorRelative("UseckaK", 6, 5, "DataK", &group);
    // Placed outside the grouped test, so the single group of the ungrouped variants closes with
    // this line as well, as its only element.
    t.PlaceElementInGroup(group, true, "UtvarZ", "UseckaZ", "PravyOkraj", "UseckaK",
                          TptsGraf_Usecka::CreateAt(0, 0, 0, 0, kFrameTop | kFrameBottom));
    if (grouped) {
      const char* head = pay_point ? "Místo výplaty :" : cost_centre ? "Nák.str.:" : "Útvar :";
      const char* foot = pay_point ? "Celkem za místo výplaty" : cost_centre ? "Celkem za nákl.stř." : "Celkem za útvar";
      // For a pay point the label may reach Utvar1K and the value Utvar1CelkK, 60 further than for
      // a department.
      t.PlaceElementInGroup(group, false, "UtvarZ", "DataZ", pay_point ? "Utvar1K" : "UtvarK", "DataK",
                            Text(head, kLeft, kBold, 10));
      t.PlaceElementInGroup(group, false, "Utvar1Z", "DataZ", pay_point ? "Utvar1CelkK" : "Utvar1K", "DataK",
                            Column(key, key, kRight, kBold));
      // A pay point prints no name. Its value reaches Utvar1CelkK, so it would overlap UtvarNaz,
      // which starts 5 after Utvar1K.
      if (!pay_point)
        t.PlaceElementInGroup(group, false, "UtvarNaz", "DataZ", "PravyOkraj", "DataK",
                              Column("NUT02", "SKUPINAUTVAR", kLeft, kBold));
      t.PlaceElementInGroup(group, false, "UtvarZ", "Usecka1Z", "JmenoK", "Usecka1K",
                            TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameTop, 2));
      t.PlaceElementInGroup(group, true, "UtvarZ", "DataZ", "Utvar1CelkK", "DataK", Text(foot, kLeft, kBold));
      t.PlaceElementInGroup(group, true, "Utvar1Z", "DataZ", "Utvar1CelkK", "DataK", Column(key, key, kRight, kBold));
      if (!pay_point)
        t.PlaceElementInGroup(group, true, "UtvarNazCelk", "DataZ", "PravyOkraj", "DataK",
                              Column("NUT02", "SKUPINAUTVAR", kLeft, kBold));
      // The sum borrows the width of the Kraceni column, 65 instead of 32, while its right edge
      // stays under the Cerpani figures. The report end does the same.
      t.PlaceElementInGroup(group, true, "KraceniZ", "DataZ", "CerpaniK", "DataK",
                            Column("_SumaDovCerpaniHod", "SumaDovCerpaniHod", kRight, kBold));
      for (const TRemainCol& c : kRemain)
        t.PlaceElementInGroup(group, true, SDovPtsZ(c.anchor), "DataZ", SDovPtsK(c.anchor), "DataK",
                              Column(c.sum, c.sum, kRight, kBold));
    }

    // Report end: the company's totals and the footnote.
    ChainAnchors(t, 3, {{"UseckaZ", 5}, {"DataZ", 1}, {"DataK", 15}, {"UseckaK", 5}, {"Data1Z", 5}, {"Data1K", 15}});
    // The ungrouped variants go without it, as their group's closing line already stands directly
    // above the totals.
    if (grouped)
      t.PlaceElement(3, "UtvarZ", "UseckaZ", "PravyOkraj", "UseckaK",
                     TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, kFrameBottom, 3));
    t.PlaceElement(3, "UtvarZ", "DataZ", "Utvar1CelkK", "DataK", Text("Celkem organizace", kLeft, kBold));
    t.PlaceElement(3, "KraceniZ", "DataZ", "CerpaniK", "DataK",
                   Column("_CelkDovCerpaniHod", "CelkDovCerpaniHod", kRight, kBold));
    for (const TRemainCol& c : kRemain)
      t.PlaceElement(3, SDovPtsZ(c.anchor), "DataZ", SDovPtsK(c.anchor), "DataK", Column(c.total, c.total, kRight, kBold));
    // This explains the asterisk in the captions "*hodiny" and "*dny" of the last two columns.
    t.PlaceElement(3, "UtvarZ", "Data1Z", "PravyOkraj", "Data1K",
                   Text("* Součet dovolené letošní + min. roky a případně zbytku za 2020 přepočítaného přes úvazek "
                        "(přes proměnnou 52e-Denní úvazek, příp. 5a-Skutečný úvazek)",
                        kLeft));
  });
}

}  // namespace pel::reports
