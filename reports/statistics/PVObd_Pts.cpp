// The page layout of "Průměrný výdělek za období": two lines an employee,
// the month's wages with their sum, the hourly average and the monthly wage
// at 100 %, and below them the hours with their sum and the monthly wage at
// the company's percentage.

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statistics/MonthGridLayout.h"
#include "reports/statistics/U_S_PVObd.h"

namespace pel::reports {

namespace {

using namespace printtemplates;
using namespace pts;
using monthgrid::MonthAnchor;

void FillPVObdPts(TptsSestava& t) {
  t.SetPageFormat(0, 826, 1169, 30, 30, 30, 50, 1, 0);
  t.SetFont("Fulvia Condensed", 10, 0, 0);
  monthgrid::PlaceColumnAnchors(t, {83, 3, 1, 50, 1, 40, 1, 45});
  monthgrid::PlaceHeader(t);
  const auto head = [&t](const std::string& l, const std::string& r, const char* band, auto element) {
    t.PlaceElement(1, l, std::string(band) + "Z", r, std::string(band) + "K", std::move(element));
  };
  head("SoucetZ", "SoucetK", "Nadpis4", Text("Součet", kRight));
  head("PrumZ", "PrumK", "Nadpis4", Text("Průměr", kRight));
  head("MesMzdaZ", "MesMzdaK", "Nadpis4", Text("PrMěsMzda", kRight));
  head(MonthAnchor(1, "Z"), MonthAnchor(12, "K"), "Nadpis5", Text("Mzda/hod", kCentre));
  head("SoucetZ", "SoucetK", "Nadpis5", Text("Mzda/hod", kRight));
  head("MesMzdaZ", "MesMzdaK", "Nadpis5", Parameter(16, kRight, 0));

  monthgrid::PlaceRows(t, PeriodAverageMonthCount());
  monthgrid::PlaceValues(t, {{"SoucetZ", "SoucetK", "Data1", 65001, "SumaMzda"},
                             {"PrumZ", "PrumK", "Data1", 65003, "Prumer"},
                             {"MesMzdaZ", "MesMzdaK", "Data1", 65004, "MesMzda100"},
                             {"SoucetZ", "SoucetK", "Data2", 65002, "SumaHodiny"},
                             {"MesMzdaZ", "MesMzdaK", "Data2", 65029, "MesMzdaXXproc"}});
}

}  // namespace

void BuildPeriodAverageLayout(std::ostream& out) { (void)WriteTemplateGuarded(out, "Průměrný výdělek za období", FillPVObdPts); }

}  // namespace pel::reports
