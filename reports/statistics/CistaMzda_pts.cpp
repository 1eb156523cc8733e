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

namespace pel::reports::netincome {

namespace {

using namespace printtemplates;
using namespace pts;
using monthgrid::MonthAnchor;

void Fill(TptsSestava& t) {
  t.SetPageFormat(0, 826, 1169, 15, 15, 15, 50, 1, 0);
  t.SetFont("Fulvia Condensed", 10, 0, 0);
  ChainAnchors(t, 7, {{"OsCisZ", 1}, {"OsCisK", 35}, {"JmenoZ", 3}, {"JmenoK", 90}});
  std::string previous = "JmenoK";
  for (int m = 1; m <= 12; ++m) {
    t.AddAnchorRelative(MonthAnchor(m, "Z"), 7, 1, previous, nullptr);
    t.AddAnchorRelative(MonthAnchor(m, "K"), 7, 40, MonthAnchor(m, "Z"), nullptr);
    previous = MonthAnchor(m, "K");
  }
  t.AddAnchorRelative("SoucetZ", 7, 5, previous, nullptr);
  t.AddAnchorRelative("SoucetK", 7, 55, "SoucetZ", nullptr);
  t.AddAnchorRelative("PrumZ", 7, 5, "SoucetK", nullptr);
  t.AddAnchorRelative("PrumK", 7, 45, "PrumZ", nullptr);
  t.AddAnchorRelative("MesMzdaZ", 7, 1, "PrumK", nullptr);
  t.AddAnchorRelative("MesMzdaK", 7, 50, "MesMzdaZ", nullptr);
  for (const auto& [name, at] : {std::pair{"Str1Z", 1}, {"Str1K", 20}, {"Str2Z", 25}, {"Str2K", 45}})
    t.AddAnchorRelative(name, 7, at, "MesMzdaZ", nullptr);
  monthgrid::PlaceHeader(t);
  const auto head = [&t](const std::string& l, const std::string& r, const char* band, auto element) {
    t.PlaceElement(1, l, std::string(band) + "Z", r, std::string(band) + "K", std::move(element));
  };
  head("SoucetZ", "SoucetK", "Nadpis4", Text(" Součet", kCentre));
  head("PrumZ", "PrumK", "Nadpis4", Text("  Průměr", kCentre));
  head("MesMzdaZ", "MesMzdaK", "Nadpis4", Text("Průměr za", kCentre));
  head(MonthAnchor(1, "Z"), MonthAnchor(12, "K"), "Nadpis5",
       Text("Čistý příjem - počet odpracovaných hodin", kCentre));
  head("PrumZ", "PrumK", "Nadpis5", Text("skutečný", kCentre));
  head("MesMzdaZ", "MesMzdaK", "Nadpis5", Text("období", kCentre));

  monthgrid::PlaceRows(t, SpanMonthCount());
  const auto body = [&t](const std::string& l, const std::string& r, const char* band, int code, const char* format,
                         TAlignSet align) {
    t.PlaceElement(2, l, std::string(band) + "Z", r, std::string(band) + "K",
                   Column("AA" + std::to_string(code), format, align));
  };
  body("SoucetZ", "SoucetK", "Data1", 65001, "SumaMzda", kRight);
  body("PrumZ", "PrumK", "Data1", 65003, "Prumer", kRight);
  body("MesMzdaZ", "MesMzdaK", "Data1", 65004, "MesMzdaPrumer", kRight);
  body("SoucetZ", "SoucetK", "Data2", 65002, "SumaHodiny", kRight);
}

}  // namespace

void BuildNetIncomeLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Čistý příjem a odpracované hodiny za období", Fill);
}

}  // namespace pel::reports::netincome
