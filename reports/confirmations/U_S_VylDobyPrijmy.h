#pragma once
// The confirmation of the periods excluded from a benefit's decisive period
// (report 200): per employee the injury and quarantine days of this year's
// and last year's wage lists, month by month.

#include <iosfwd>
#include <memory>
#include <string>

#include "printtemplates/KovraSes.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::core {
class TObject;
}

namespace pel::reports {

class VdpTTableIndexFilter : public tableview::TExtTableIndexFilter {};

// The wage-list entries the report reads: day entries of the calendar-day
// items 4, 5 and 6 with at least one day.
[[nodiscard]] bool IsExcludedPeriodEntry(core::TObject* item, int index);
// The caption of an excluded period by its calendar-day item.
[[nodiscard]] std::string ExcludedPeriodCaption(int item);

// One row per kept entry: last year's months first, then this year's up to
// the processed month.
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
[[nodiscard]] VdpKovraSes* ExcludedPeriodsConfirmationJob();
[[nodiscard]] VdpTTableIndexFilter* ExcludedPeriodsConfirmationView();

}  // namespace pel::reports
