#pragma once
// Report 207 "Příspěvek na stravné": every employee who received a meal
// allowance in the processed month, with the days it was paid for, the
// part within the tax-free limit, the part above it and the whole
// allowance; in one of five orders, three of them with sums per department
// or cost centre (two paged by group), and the organisation's totals.
// The computation has split the allowance at the limit; the report only
// reads what it stored.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/RunningSums.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// The employee's four values of a month: days, within the limit, above it,
// the whole allowance.
[[nodiscard]] std::array<std::int64_t, 4> MealAllowanceValues(master::Type_Kmen_obj& e, int month);
// Posted this year, not marked by the loader, and an allowance in one of
// the months.
[[nodiscard]] bool MealAllowanceRowFilter(master::Type_Kmen_obj& e, int first_month, int last_month);
// By the cost centre as six digits, then by the full name (surname first)
// in the Czech order.
[[nodiscard]] int CompareByCostCentreAndName(core::TObject* a, core::TObject* b);

class TStravPausTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  TStravPausTableIndexFilter();
  ~TStravPausTableIndexFilter() override;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  // 1 by name, 2 and 3 by department (3 paged), 4 and 5 by cost centre
  // (5 paged).
  int SortLine = 1;
  int Month = 1;

 private:
  TRunningSums<4> sums_;
};

// The layout of a sort line.
void BuildMealAllowanceLayout(std::ostream& out, int sort_line);
void PrepareMealAllowanceJob(printtemplates::TExtKovraSes& job);

void RunMealAllowanceReport();
void FreeMealAllowanceReport();

}  // namespace pel::reports
