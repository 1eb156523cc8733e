#pragma once
// The confirmation of the periods excluded from a benefit's decisive period
// (report 200): per employee the injury and quarantine days of this year's
// and last year's wage lists, month by month, with the income of those
// months and of the months just before and after them.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

class VdpTTableIndexFilter : public tableview::TExtTableIndexFilter {};

// The wage-list entries the report reads: day entries of the calendar-day
// items 4, 5 and 6 with at least one day.
[[nodiscard]] bool IsExcludedPeriodEntry(core::TObject* item, int index);
// The caption of an excluded period by its calendar-day item.
[[nodiscard]] std::string ExcludedPeriodCaption(int item);

// The months whose income the confirmation shows, as indexes from 0 (last
// year's January) to `last`: every month with an excluded period and the
// month before and after it, in order.
[[nodiscard]] std::vector<int> MonthsAroundExcludedPeriods(const std::vector<bool>& excluded, int last);

// The month's income: the social-insurance assessment base of the month,
// as the other confirmations read it, from the employee's record of this
// year's or last year's wage-list file (the view keeps the day entries
// only). Twelve months each; zeros without a record.
class VdpMonthlyIncome {
 public:
  // Opens the files that exist.
  VdpMonthlyIncome();
  ~VdpMonthlyIncome();
  // Last year's months 0..11, then this year's 12..23.
  [[nodiscard]] std::vector<std::int64_t> Of(master::Type_Kmen_obj& employee);

 private:
  struct Streams;
  std::unique_ptr<Streams> streams_;
};

// Per employee one row per month in order, last year's months first, then
// this year's up to the processed month: a row per kept entry of a month
// with an excluded period (its income on the month's first row), and a row
// with only the income for a month around them.
class VdpKovraSes : public printtemplates::TExtKovraSes {
 public:
  static std::unique_ptr<VdpKovraSes> CreateOver(printtemplates::TLayoutBuilder builder, VdpTTableIndexFilter& view);
  void SetYears(int this_year, int processed_month);
  void CollectRows(int list) override;

 private:
  using TExtKovraSes::TExtKovraSes;
  int year_ = 0;
  int processed_month_ = 12;
};

void BuildExcludedPeriodsConfirmationLayout(std::ostream& out);
// Columns, layout, rows and parameters of a job over a loaded view.
void PrepareExcludedPeriodsConfirmationJob(VdpKovraSes& job);

// Report 200; the flag is not used.
void PrintExcludedPeriodsConfirmation(int flag = 0);
void FreeExcludedPeriodsConfirmation();

}  // namespace pel::reports
