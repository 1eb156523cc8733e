#pragma once
// Report 189 "Přehled dovolené od počátku roku do ...", the attachment of
// the payroll ledger: for each employee with holiday in the processed year
// the holiday periods from January to the processing month (a period is a
// run of days with holiday hours inside one month), with days, hours and
// the month's average earnings, and the employee's totals. Gathering the
// rows checks the periods against the month and year totals of the
// employee's holiday-draw record; each disagreement is told, the rows
// still print.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

class TDovMzlTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  TDovMzlTableIndexFilter();
  ~TDovMzlTableIndexFilter() override;
  int Month = 1;
  int Year = 0;
  // 0 no paging, 1 a page per department, 2 a page per employee.
  int Paging = 0;
};

// The cells of the rows in column order: a row per holiday period, then
// the employee's total row and a blank row. The disagreements with the
// holiday-draw record are shown ("Upozornění") on the way.
[[nodiscard]] std::vector<std::vector<std::string>> HolidayPeriodRows(TDovMzlTableIndexFilter& view, int list);

class TDovMzlKovraSes : public printtemplates::TExtKovraSes {
 public:
  TDovMzlKovraSes(printtemplates::TLayoutBuilder builder, TDovMzlTableIndexFilter& view);
  ~TDovMzlKovraSes() override;
  void CollectRows(int list) override;

 private:
  TDovMzlTableIndexFilter& view_;
};

// The sort and paging lines offered for more than one employee, and the
// paging mode and master-list sort number of a chosen line (1-8); line 0
// (closed) gives paging 0 and sort -1 (none).
[[nodiscard]] const std::vector<std::string>& HolidayPeriodSortLines();
struct THolidayPeriodOrder {
  int paging = 0;
  int sort = -1;
};
[[nodiscard]] THolidayPeriodOrder HolidayPeriodOrderOfLine(int line);

void BuildHolidayPeriodsLayout(std::ostream& out);
// The paging mode the layout builder reads (set from the view by the job's
// preparation).
[[nodiscard]] int HolidayPeriodsPaging();
// Columns, layout, rows of `list` and the header parameters.
void PrepareHolidayPeriodsJob(TDovMzlKovraSes& job, TDovMzlTableIndexFilter& view, int list,
                              const std::string& period_text);

void RunHolidayPeriods();
void FreeHolidayPeriods();

}  // namespace pel::reports
