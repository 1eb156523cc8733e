// The page of report 13: the filing stamp's place, the heading, the
// employee, the decisive period's table with one row per column set, the
// legend and the employer's block.

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/confirmations/U_S_ScR_New.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {
// The column sets and the variant of the run being laid out.
int g_layout_sets = 1;
bool g_layout_year = false;

std::string DataRow(int n, char end) { return pts::NumberedAnchor("CtsData", n, end); }
}  // namespace

// Has to run before the builder, which takes just the stream. Until the first call one set and the
// shorter table apply; afterwards the last period's values stay in force.
void SetSocialSupportLayoutPeriod(const TSocialSupportPeriod& period) {
  g_layout_sets = period.sets;
  // Variant 2 alone turns on the ap and am columns and their legend lines.
  g_layout_year = period.variant == 2;
}

void BuildSocialSupportIncomeConfirmationLayout(std::ostream& out) {
  namespace pt = printtemplates;
  const int sets = g_layout_sets;
  const bool year = g_layout_year;
  (void)WriteTemplateGuarded(out, "Potvrzení k žádosti o dávky státní sociální podpory", [sets, year](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 12, 0, 238);
    pts::ChainAnchors(t, 7, {{"Svisle1Z", 10}, {"Svisle1K", 150}, {"Svisle2Z", 5}, {"Svisle2K", 300}, {"Svisle3Z", 50},
                             {"Svisle4K", 200}});
    // A second chain for the table, starting again from the left: the dates run from 10 to 100 and
    // 115 to 205, then come five amount columns 90 wide and 7 apart, a1 starting at 212 and am
    // ending at 690. The 15 between the dates is the dash's place, marked by the Pomlcka anchors.
    pts::ChainAnchors(t, 7, {{"DatOdSvisZ", 10}, {"DatOdSvisK", 90}, {"DatDoSvisZ", 15}, {"DatDoSvisK", 90},
                             {"a1SvisZ", 7}, {"a1SvisK", 90}, {"abSvisZ", 7}, {"abSvisK", 90}, {"o3SvisZ", 7},
                             {"o3SvisK", 90}, {"apSvisZ", 7}, {"apSvisK", 90}, {"amSvisZ", 7}, {"amSvisK", 90}});
    t.AddAnchorRelative("PomlckaZ", 7, 0, "DatOdSvisK", nullptr);
    t.AddAnchorRelative("PomlckaK", 7, 15, "DatOdSvisK", nullptr);
    pts::ChainAnchors(t, 2, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 25}, {"Nadpis3Z", 20},
                             {"Nadpis3K", 25}, {"Nadpis4Z", 15}, {"Nadpis4K", 20}});
    std::string previous = "Nadpis4K";
    // Hangs a band from the bottom of the one before and remembers its own bottom. Since previous
    // is shared by the three loops below, their order is the order on the page.
    const auto chain = [&t, &previous](const std::string& z, const std::string& k, int gap, int height) {
      t.AddAnchorRelative(z, 2, gap, previous, nullptr);
      t.AddAnchorRelative(k, 2, height, z, nullptr);
      previous = k;
    };
    // The heading ends at 140, so row 1 runs from 160 to 180 and row n starts at 160 + 25 * (n -
    // 1). The 12 rows are added whatever the number of sets, which keeps the legend and the
    // signature block in place.
    for (int n = 1; n <= 12; ++n) chain(DataRow(n, 'Z'), DataRow(n, 'K'), n == 1 ? 20 : 5, 20);
    for (int n = 1; n <= 5; ++n) chain("Popis" + std::to_string(n) + "Z", "Popis" + std::to_string(n) + "K", 5, 15);
    for (int n = 1; n <= 6; ++n) chain("Podpis" + std::to_string(n) + "Z", "Podpis" + std::to_string(n) + "K", n == 1 ? 80 : 5, 20);
    t.SetNewBodyOnNewPage();

    const auto param = [&t](const char* l, const std::string& top, const char* r, const std::string& bottom, int n,
                            pt::TAlignSet a, int size = 0) {
      t.PlaceElement(2, l, top, r, bottom, pts::Parameter(n, a, size));
    };
    const auto text = [&t](const char* l, const std::string& top, const char* r, const std::string& bottom,
                           const std::string& s, pt::TAlignSet a, int style = 0, int size = 0) {
      t.PlaceElement(2, l, top, r, bottom, pts::Text(s, a, style, size));
    };
    // The code gives the column name: 2992 becomes AA2992.
    const auto column = [&t](const char* l, const std::string& top, const char* r, const std::string& bottom, int code,
                             pt::TAlignSet a, int style = 0) {
      const std::string name = "AA" + std::to_string(code);
      t.PlaceElement(2, l, top, r, bottom, pts::Column(name, name, a, style));
    };
    // The filing stamp's place, the heading and the employee.
    t.PlaceElement(2, "Svisle3Z", "Nadpis1K", "Svisle4K", "Nadpis1K", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop));
    param("Svisle3Z", "Nadpis2Z", "Svisle4K", "Nadpis2K", 4, pts::kCentre);
    param("Svisle1Z", "Nadpis3Z", "Svisle4K", "Nadpis3K", 5, pts::kCentre, 15);
    text("Svisle1Z", DataRow(1, 'Z'), "Svisle1K", DataRow(1, 'K'), "Příjmení a jméno:", pts::kLeft);
    column("Svisle2Z", DataRow(1, 'Z'), "Svisle4K", DataRow(1, 'K'), 2992, pts::kLeft, pts::kBold);
    text("Svisle1Z", DataRow(2, 'Z'), "Svisle1K", DataRow(2, 'K'), "Rodné příjmení:", pts::kLeft);
    column("Svisle2Z", DataRow(2, 'Z'), "Svisle4K", DataRow(2, 'K'), 259, pts::kLeft);
    text("Svisle1Z", DataRow(3, 'Z'), "Svisle1K", DataRow(3, 'K'), "rodné číslo:", pts::kLeft);
    column("Svisle2Z", DataRow(3, 'Z'), "Svisle4K", DataRow(3, 'K'), 2996, pts::kLeft);
    param("Svisle1Z", DataRow(4, 'Z'), "Svisle4K", DataRow(4, 'K'), 7, pts::kLeft);

    // The table: the heading row, then one row per column set.
    const char* right = year ? "amSvisK" : "o3SvisK";
    // Two sets fill rows 6 and 7. With 12 row anchors there is room for 7 sets, and sets must be
    // at least 1, or last_row falls back to the heading row.
    const int head = 5, first = 6, last_row = first + sets - 1;
    t.PlaceElement(2, "DatOdSvisZ", DataRow(head, 'Z'), right, DataRow(last_row, 'K'),
                   pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameAll));
    // Top and bottom name the same anchor, so the frame shrinks to a line, here the one under the
    // heading.
    t.PlaceElement(2, "DatOdSvisZ", DataRow(head, 'K'), right, DataRow(head, 'K'),
                   pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop));
    // A line over the last row; with one set it is left out, since the heading's line already
    // stands above that row.
    if (sets > 1)
      t.PlaceElement(2, "DatOdSvisZ", DataRow(last_row, 'Z'), right, DataRow(last_row, 'Z'),
                     pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop));
    std::vector<std::pair<const char*, const char*>> amounts = {{"a1SvisZ", "a1 (kč)"}, {"abSvisZ", "ab (kč)"}, {"o3SvisZ", "o3 (kč)"}};
    if (year) {
      amounts.emplace_back("apSvisZ", "ap (kč)");
      amounts.emplace_back("amSvisZ", "am (kč)");
    }
    text("DatOdSvisZ", DataRow(head, 'Z'), "DatDoSvisK", DataRow(head, 'K'), "Období", pts::kCentre);
    for (const auto& [anchor, caption] : amounts) {
      // The pairs carry just the left anchor; swapping the last letter gives the right one,
      // a1SvisZ becoming a1SvisK. New anchors must keep that naming.
      std::string k(anchor);
      k.back() = 'K';
      t.PlaceElement(2, anchor, DataRow(head, 'Z'), anchor, DataRow(last_row, 'K'),
                     pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameLeft));
      t.PlaceElement(2, anchor, DataRow(head, 'Z'), k.c_str(), DataRow(head, 'K'), pts::Text(caption, pts::kCentre));
    }
    for (int p = 1; p <= sets; ++p) {
      const std::string z = DataRow(first + p - 1, 'Z'), k = DataRow(first + p - 1, 'K');
      // The tens of the code pick the kind of value and p the set: for p = 2, row 7 takes 65002,
      // 65012, 65022, 65032 and 65062.
      column("DatOdSvisZ", z, "DatOdSvisK", k, 65000 + p, pts::kRight);
      text("PomlckaZ", z, "PomlckaK", k, "-", pts::kCentre);
      column("DatDoSvisZ", z, "DatDoSvisK", k, 65010 + p, pts::kLeft);
      column("a1SvisZ", z, "a1SvisK", k, 65020 + p, pts::kRight);
      column("abSvisZ", z, "abSvisK", k, 65030 + p, pts::kRight);
      column("o3SvisZ", z, "o3SvisK", k, 65060 + p, pts::kRight);
      if (year) {
        column("apSvisZ", z, "apSvisK", k, 65041, pts::kRight);
        column("amSvisZ", z, "amSvisK", k, 65051, pts::kRight);
      }
    }
    // The legend and the employer's block.
    std::vector<std::string> legend = {"a1 - příjmy ze závislé činnosti",
                                       "ab - náhrada mzdy za dobu prvních 14 dní dočasné PN",
                                       "o3 - příjmy za práci žáků a studentů z praktického vyučování a praktické přípravy"};
    if (year) {
      legend.emplace_back("ap - úhrn pojistného, které je povinen platit zaměstnanec");
      legend.emplace_back("am - služební auto");
    }
    // Entry i goes to band Popis i + 1. Three or five bands are filled, but the anchors of five
    // exist in both cases, so the block below does not move. A sixth entry would need another
    // Popis band.
    for (std::size_t i = 0; i < legend.size(); ++i) {
      const std::string n = std::to_string(i + 1);
      text("Svisle1Z", "Popis" + n + "Z", "Svisle4K", "Popis" + n + "K", legend[i], pts::kLeft, 0, 8);
    }
    // The parameter numbers in printing order: Podpis1 takes 0, Podpis2 takes 9, Podpis3 takes 10
    // and Podpis4 takes 8.
    const int block[] = {0, 9, 10, 8};
    for (int i = 0; i < 4; ++i) {
      const std::string n = std::to_string(i + 1);
      param("Svisle1Z", "Podpis" + n + "Z", "Svisle2K", "Podpis" + n + "K", block[i], pts::kLeft);
    }
    param("Svisle1Z", "Podpis5Z", "Svisle2K", "Podpis5K", 2, pts::kLeft);
    // The signature line lies on the top edge of Podpis5, directly over its caption.
    t.PlaceElement(2, "Svisle3Z", "Podpis5Z", "Svisle4K", "Podpis5Z", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop));
    text("Svisle3Z", "Podpis5Z", "Svisle4K", "Podpis5K", "podpis a razítko zaměstnavatele", pts::kCentre);
    // The stamp has fixed coordinates and must be adjusted by hand if the bands above Podpis5
    // change height. It is skipped without start parameters or without a path.
    if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
      if (const std::string stamp = sp->GetStampImagePathAsk(); !stamp.empty())
        t.PlaceElementAt(2, 430, 668, 192, 104, std::make_unique<pt::TptsObec_Obrazek>(0, 0, 0, 0, stamp));
    }
    param("Svisle1Z", "Podpis6Z", "Svisle4K", "Podpis6K", 6, pts::kLeft);
  });
}

}  // namespace pel::reports
