#pragma once
// Report 180 "Čistý příjem a odpracované hodiny za období": for chosen
// employees the net income and the hours worked of each month of a span of
// up to twelve months ending with the last computed month, their sums, the
// average over the months with income or hours and the average over twelve.

#include <array>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::netincome {

// The span: first and last month, and the months in order (1-12).
struct TNetIncomeSpan {
  core::TYPOBDOBI first{}, last{};
  int count = 0;
  std::array<core::TYPOBDOBI, 12> months{};
};
// The months from first to last (at most twelve, over one turn of a year).
[[nodiscard]] TNetIncomeSpan MakeSpan(core::TYPOBDOBI first, core::TYPOBDOBI last);
[[nodiscard]] int SpanMonthCount();
void BuildNetIncomeLayout(std::ostream& out);

class PVObdTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  PVObdTTableIndexFilter();
  ~PVObdTTableIndexFilter() override;

  // The net income of a month of the processed year (previous_year: of
  // last year): 0 in a month of concurrent employment.
  [[nodiscard]] double NetIncomeOfMonth(master::Type_Kmen_obj& e, int month, bool previous_year);
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;

  // The processed year: months of another year are last year's.
  int Year = 0;
  TNetIncomeSpan Span;

 private:
  void FillRowMonths(master::Type_Kmen_obj& e);
  const master::Type_Kmen_obj* filled_ = nullptr;
  std::array<double, 12> income_{};
  std::array<double, 12> hours_{};
};

void PrepareNetIncomeJob(printtemplates::TExtKovraSes& job, PVObdTTableIndexFilter& view);

void RunNetIncomeReport(int list);
void ReleaseNetIncomeReport();

}  // namespace pel::reports::netincome
