// The page layout of "Čistý příjem a odpracované hodiny za období": two lines
// an employee, the months' net income with its sum and both averages, and
// below them the hours with their sum.

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statistics/MonthGridLayout.h"
#include "reports/statistics/U_S_CistaMzda.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::netincome {

namespace {

using monthgrid::MonthAnchor;

// PlaceColumnAnchors creates the columns and PlaceHeader the Nadpis and Data rows that the later
// calls refer to by name, so both stand before the captions, rows and values.
void FillCistaMzdaPts(TptsSestava& t) {
  t.SetPageFormat(0, 826, 1169, 15, 15, 15, 50, 1, 0);
  t.SetFont("Fulvia Condensed", 10, 0, 0);
  monthgrid::PlaceColumnAnchors(t, {90, 1, 5, 55, 5, 45, 1, 50});
  monthgrid::PlaceHeader(t);
  // Places a caption in section 1 between two columns on one band: "Nadpis4" becomes the rows
  // Nadpis4Z and Nadpis4K.
  const auto head = [&t](const std::string& l, const std::string& r, const char* band, auto element) {
    t.PlaceElement(1, l, std::string(band) + "Z", r, std::string(band) + "K", std::move(element));
  };
  head("SoucetZ", "SoucetK", "Nadpis4", Text(" Součet", kCentre));
  head("PrumZ", "PrumK", "Nadpis4", Text("  Průměr", kCentre));
  head("MesMzdaZ", "MesMzdaK", "Nadpis4", Text("Průměr za", kCentre));
  // The caption stretches over all twelve month columns, even when the period has fewer months.
  head(MonthAnchor(1, "Z"), MonthAnchor(12, "K"), "Nadpis5",
       Text("Čistý příjem - počet odpracovaných hodin", kCentre));
  head("PrumZ", "PrumK", "Nadpis5", Text("skutečný", kCentre));
  head("MesMzdaZ", "MesMzdaK", "Nadpis5", Text("období", kCentre));

  // Only the months of the period get value cells. The columns of the other months stay empty, so
  // the sum and averages keep their place.
  monthgrid::PlaceRows(t, SpanMonthCount());
  // The codes 65001 to 65004 lie just below the month codes of PlaceRows, which start at 65005.
  // Only the sum has a value on the hours line Data2.
  monthgrid::PlaceValues(t, {{"SoucetZ", "SoucetK", "Data1", 65001, "SumaMzda"},
                             {"PrumZ", "PrumK", "Data1", 65003, "Prumer"},
                             {"MesMzdaZ", "MesMzdaK", "Data1", 65004, "MesMzdaPrumer"},
                             {"SoucetZ", "SoucetK", "Data2", 65002, "SumaHodiny"}});
}

}  // namespace

void BuildNetIncomeLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Čistý příjem a odpracované hodiny za období", FillCistaMzdaPts);
}

}  // namespace pel::reports::netincome
