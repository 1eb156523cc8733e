// The list of report 200: the employer and the date above, the column
// headings, then one line per excluded period or month around one, with the
// month's income, that repeats down the pages as long as there are rows.

#include <ostream>
#include <string>
#include <utility>

#include "printtemplates/PtsSestava.h"
#include "reports/confirmations/U_S_VylDobyPrijmy.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

constexpr auto& Numbered = pts::NumberedAnchor;

}  // namespace

void BuildExcludedPeriodsConfirmationLayout(std::ostream& out) {
  namespace pt = printtemplates;
  (void)WriteTemplateGuarded(out, "Potvrzení o vyloučených dobách - příjmech", [](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 12, 0, 238);
    t.SetPageFormat(0, 826, 1168, 0, 0, 0, 0, 1, 0);
    // Six columns across the page after the margin: name, period, kind,
    // days, income and the right edge.
    const std::pair<int, int> columns[] = {{40, 230}, {10, 70}, {10, 220}, {10, 40}, {10, 120}, {0, 36}};
    std::string previous;
    for (int n = 1; n <= 6; ++n) {
      const auto [gap, width] = columns[n - 1];
      if (previous.empty()) t.AddAnchor(gap, Numbered("CtsSvisle", n, 'Z'), nullptr, 7);
      else t.AddAnchorRelative(Numbered("CtsSvisle", n, 'Z'), 7, gap, previous, nullptr);
      t.AddAnchorRelative(Numbered("CtsSvisle", n, 'K'), 7, width, Numbered("CtsSvisle", n, 'Z'), nullptr);
      previous = Numbered("CtsSvisle", n, 'K');
    }
    // The header's rows on each page.
    pts::ChainAnchors(t, 1, {{"CtsData01Z", 40}, {"CtsData01K", 25}, {"CtsData02Z", 0}, {"CtsData02K", 20},
                             {"CtsData03Z", 5}, {"CtsData03K", 25}, {"CtsData04Z", 10}, {"CtsData04K", 20},
                             {"CtsData05Z", 2}, {"CtsData05K", 3}});
    // The body row.
    pts::ChainAnchors(t, 2, {{"CtsData06Z", 2}, {"CtsData06K", 20}});

    const auto head = [&t](int row, int from, int to, auto e) {
      t.PlaceElement(1, Numbered("CtsSvisle", from, 'Z'), Numbered("CtsData", row, 'Z'), Numbered("CtsSvisle", to, 'K'),
                     Numbered("CtsData", row, 'K'), std::move(e));
    };
    head(1, 1, 3, pts::Parameter(0, pts::kLeft, 12));
    head(1, 4, 5, pts::Parameter(2, pts::kRight, 0));
    head(2, 1, 3, pts::Parameter(1, pts::kLeft, 0));
    head(3, 1, 5, pts::Text("Potvrzení o vyloučených dobách - příjmech", pts::kCentre, pts::kBold, 14));
    head(4, 1, 1, pts::Text("Jméno", pts::kLeft, pts::kBold));
    head(4, 2, 2, pts::Text("Měsíc", pts::kLeft, pts::kBold));
    head(4, 3, 3, pts::Text("Vyloučená doba", pts::kLeft, pts::kBold));
    head(4, 4, 4, pts::Text("Dny", pts::kRight, pts::kBold));
    head(4, 5, 5, pts::Text("Vyměř. základ", pts::kRight, pts::kBold));
    head(5, 1, 5, pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, pt::kFrameTop, 2));

    const auto cell = [&t](int column, const std::string& name, pt::TAlignSet align) {
      t.PlaceElement(2, Numbered("CtsSvisle", column, 'Z'), "CtsData06Z", Numbered("CtsSvisle", column, 'K'),
                     "CtsData06K", pts::Column(name, name, align));
    };
    cell(1, "AA2992", pts::kLeft);
    cell(2, "Obdobi", pts::kLeft);
    cell(3, "Doba", pts::kLeft);
    cell(4, "Dny", pts::kRight);
    cell(5, "Prijem", pts::kRight);
  });
}

}  // namespace pel::reports
