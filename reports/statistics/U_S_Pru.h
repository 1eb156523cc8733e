#pragma once
// Report 53 "Výpočet průměrných výdělků": at the end of a quarter, employee by
// employee, the average for labour-law purposes the month's computation
// stored for the coming quarter with the figures it rests on, and the marks
// that call for the clerk: "P" a probable average (fewer than 21 days
// worked), "P+" one above 1.2 times the quarter's old average, the hourly
// average of the quarter in parentheses when it is lower than the stored
// one, "(!group!)" for a work group without a guaranteed-wage level.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "payrolldata/payrolldata_fwd.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// The master items one row rests on.
struct TPruFacts {
  double hours = 0;           // Y35a, hours worked in the quarter
  double longer_fund = 0;     // Y35b, fund of the longer period
  double days = 0;            // Y38a, days worked in the quarter
  std::int32_t gross = 0;     // Y38b
  std::int32_t longer = 0;    // Y39a, paid for a period longer than the quarter
  double current = 0;         // Y38c, the average of the quarter now ending
  double next = 0;            // Y38e, the stored average of the coming quarter
  int activity = 0;           // code 19
  int special = 0;            // code 18
  int group = 0;              // code 22, the work group
  double weekly_hours = 0;    // Y5b
};

// The hourly guaranteed wage of a work group at weekly hours; not_found when
// the table has no level for it (then the table's highest wage).
using TGuaranteedWage = std::function<double(int group, double weekly_hours, bool& not_found)>;

struct TPruRow {
  std::int64_t quarter_gross = 0;  // G: the gross with the longer period's share
  double hourly = 0;               // H: G over the hours
  std::int64_t longer_column = 0;  // L
  std::string marker;              // "(   123.45)", "(!5!)" or empty
  std::string flag;                // "P", "P+" or empty
};
[[nodiscard]] TPruRow EvaluatePruRow(const TPruFacts& f, const TGuaranteedWage& guaranteed);
[[nodiscard]] TPruFacts PruFactsOf(master::Type_Kmen_obj& e);

// "Výpočet průměrných výdělků na II. čtvrtletí 2026" (month 12: I. of the
// next year) with the title suffix.
[[nodiscard]] std::string PruHeading(int month, int year, const std::string& suffix);

// The layout unit's state: the title suffix of the transferred variants and
// the sort choice 1-4 (3 and 4 group by department).
[[nodiscard]] const std::string& PruTitleSuffix();
void SetPruTitleSuffix(std::string suffix);
[[nodiscard]] int PruSortChoice();
void SetPruSortChoice(int choice);
void BuildAverageEarningsLayout(std::ostream& out);

[[nodiscard]] bool AverageEarningsEmployeeTest(master::Type_Kmen_obj& e);
// The transfers of the quarter (reason 16) by the run's months.
[[nodiscard]] bool AverageEarningsTransferTest(master::Type_Kmen_obj& e);

class PruTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  PruTTableIndexFilter();
  ~PruTTableIndexFilter() override;

  // The guaranteed-wage table the marks are checked against.
  std::unique_ptr<payrolldata::TExtObjectListZarucMzd> GuaranteedWages;
};

class TPruKovraSes : public printtemplates::TExtKovraSes {
 public:
  TPruKovraSes(printtemplates::TLayoutBuilder builder, PruTTableIndexFilter& view);
  ~TPruKovraSes() override;
  void CollectRows(int list) override;

  // 1 all, 2 only P and P+, 3 the transferred, 4 the transferred with P.
  int Variant = 1;

 private:
  PruTTableIndexFilter& view_;
};

// Columns, layout, rows and parameters of a job over a filled view.
void PreparePruJob(TPruKovraSes& job, int month, int year);

void RunAverageEarningsReport();
void FreeAverageEarningsReport();

}  // namespace pel::reports
