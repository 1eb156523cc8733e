#pragma once
// The month table of the employer's confirmation of one employee's income
// for a maintenance court (report 146): for each month of the chosen period
// the days, the wage components, the levies and the net wage, six months a
// page, each page with the average net monthly income of its months. The
// period may reach back into last year.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

inline constexpr int kMaintenancePages = 4;
inline constexpr int kMaintenanceRows = 18;
inline constexpr int kMaintenanceMonthsPerPage = 6;

class PZamTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  // Fills the table from the first employee of the list for the months
  // From .. To (at most four pages: a longer period stops there), the page
  // averages, the page count and the title.
  void FillMonthTable(int list);
  // The pages of six months are the report's records.
  int RowCount(int list) override;
  // 60001-60176 the cells (page = row + 1), 60177 the average line, 60178
  // and 60179 the name and birth lines of variant 2.
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;

  core::TYPOBDOBI From{}, To{};
  int ProcessingYear = 0;
  int Variant = 0;
  std::array<std::array<std::array<std::string, kMaintenanceMonthsPerPage>, kMaintenanceRows>, kMaintenancePages> Table{};
  std::array<std::string, kMaintenancePages> Averages{};
  int PageCount = 0;
  std::string Title;

 private:
  void FillMonth(master::Type_Kmen_obj& e, core::TYPOBDOBI month, int page, int column);
};

void BuildMaintenanceConfirmationLayout(std::ostream& out);
// Columns, layout and parameters of a job over a view whose table is filled.
void PrepareMaintenanceConfirmationJob(printtemplates::TExtKovraSes& job, PZamTTableIndexFilter& view,
                                       const std::string& court, const std::string& address,
                                       const std::string& reference);

// The employees the confirmation may be made for: with a wage list and
// not flagged as excluded (a concurrent employment's own record).
[[nodiscard]] bool MaintenanceConfirmationEmployeeFilter(master::Type_Kmen_obj& employee);

// Report 146 for the chosen personal numbers (empty: every employee of the
// list): exactly one employee is confirmed at a time.
void PrintMaintenanceIncomeConfirmation(const std::vector<std::int32_t>& chosen = {});

}  // namespace pel::reports
