#pragma once
// Report 1 "Přehled dovolené": for every chosen employee the holiday
// figures of the master record and what is left of them, in hours and in
// days, with subtotals per department, pay point or cost centre and the
// company's totals. Reads the master records and the department list only.

#include <array>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/report_fwd.h"
#include "reports/timeholiday/HolidayOverview.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// What one run of the overview decided before its view is filled.
struct THolidayOverviewSettings {
  int sort_number = 1;  // 0, 1, 2, 5, 7, 11, 12 or 19
  bool cost_centre_list = false;
  bool zero_additional = false;
  bool basic_first = false;
  bool valuation = false;
  bool only_unused = false;
  // Companies (identification numbers) whose cost-centre list shows the
  // cost centre's name instead of its number.
  std::vector<std::string> cost_centre_name_companies;
  THolidayValuationState state;
  [[nodiscard]] THolidayMode Mode() const { return {zero_additional, basic_first}; }
};

// The nine lines of the sort choice and what each sets.
[[nodiscard]] const std::vector<std::string>& HolidayOverviewSortLines();
// Line 1..9 into the settings; false for any other line.
bool ApplyHolidayOverviewSortLine(int line, THolidayOverviewSettings& settings);
// The valuation and basic-first flags from "P124", "P016" and the state letter.
void ApplyHolidayOverviewCompanyFlags(std::uint8_t p124, int month, bool state_out,
                                      THolidayOverviewSettings& settings);

// Who enters the overview: not cancelled, work status below 8, and with
// something left (only-unused) or some entitlement figure filled.
[[nodiscard]] bool HolidayOverviewRowFilter(master::Type_Kmen_obj& e, const THolidayOverviewSettings& settings);

class DovTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  DovTTableIndexFilter();
  ~DovTTableIndexFilter() override;

  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  THolidayOverviewSettings Settings;
  std::unique_ptr<payrolldata::TExtObjectListNazUt> Departments;

  // The seven summed columns, group subtotal and company total up to a row.
  static constexpr int kSums = 7;
  struct TRunningSums {
    std::array<double, kSums> group{};
    std::array<double, kSums> total{};
  };
  // The sums as the rows of `list` are read in order from row 0: a new
  // group restarts the subtotals. Built when a reading starts at row 0, so
  // a row asked twice or a second rendering never adds it again.
  [[nodiscard]] const TRunningSums& SumsAt(int row, int list);

 private:
  [[nodiscard]] bool NewGroup(master::Type_Kmen_obj& previous, master::Type_Kmen_obj& current) const;
  [[nodiscard]] std::int32_t GroupNumber(master::Type_Kmen_obj& e) const;
  std::vector<TRunningSums> sums_;
  int sums_list_ = -2;
  int last_row_ = -1;
  master::Type_Kmen_obj* facts_of_ = nullptr;
  THolidayFacts facts_;
};

// The as-of date of the title: the last day of the processed month after
// its computation, else of the month before, "1.1.<year>" in January.
[[nodiscard]] std::string HolidayOverviewAsOfDate(bool state_out, int year, int month);

// The layout builder (the "SDov_Pts" unit) for the run in progress.
void BuildHolidayOverviewLayout(std::ostream& out);
// The settings the layout builder follows (tests set them for a view of
// their own).
void SetHolidayOverviewLayoutSettings(const THolidayOverviewSettings& settings);

// Columns, layout and parameters of a job over the view.
void PrepareHolidayOverviewJob(printtemplates::TExtKovraSes& job, const DovTTableIndexFilter& view);

// The employee choice after the load: the chosen ones as a new index list
// of the view (handed back in index_list, freed by the run). The window
// programs install the selection list; without it every loaded employee is
// printed.
enum class THolidaySelection { Chosen, NothingMarked, Closed };
using THolidayOverviewChooser =
    std::function<THolidaySelection(tableview::TExtTableIndexFilter& view, int& index_list)>;
THolidayOverviewChooser SetHolidayOverviewChooser(THolidayOverviewChooser chooser);

// Report 1; frees everything it made on every path.
void RunHolidayOverview();
void FreeHolidayOverview();

}  // namespace pel::reports
