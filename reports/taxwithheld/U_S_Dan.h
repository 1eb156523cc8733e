#pragma once
// Report 46 "Výpočet slevy na dani": the employer's credit on corporate
// income tax for employing disabled persons. The hours the disabled
// employees spent at work or on paid absence become an average headcount by
// the annual working-time fund of one full-time employee, per group a)
// (disabled) and b) (severely disabled), and the headcount times the
// statutory amount is the credit.

#include <array>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::records {
class TRocKalData_obj;
}

namespace pel::reports {

// The statutory amounts per whole converted employee.
inline constexpr int kDisabledCreditA = 18000;
inline constexpr int kDisabledCreditB = 60000;

// The cells of one row after "Y1a" and "JmenoTituly": the employee's two
// totals, the running sums, the headcounts, the two credits and their
// total. A fund of 0 cannot convert the hours: the headcounts and credits
// are "0" then (the run says why before it prints).
[[nodiscard]] std::vector<std::string> DisabledCreditCells(double hours_a, double hours_b, double sum_a,
                                                           double sum_b, double fund);
// The credit of one group: the headcount taken to hundredths (halves to
// the even neighbour) times the amount per hundredth.
[[nodiscard]] double DisabledCredit(double headcount, int amount);

class DanTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  DanTTableIndexFilter();
  ~DanTTableIndexFilter() override;

  // The hours of one kind (1 worked, 2 holiday, 3 sickness, 4 other paid
  // absence) in one month; 0 in a month of another activity.
  [[nodiscard]] double MonthHours(master::Type_Kmen_obj& e, int kind, int month);
  void AddHoursA(double amount) { sum_a_ += amount; }
  void AddHoursB(double amount) { sum_b_ += amount; }
  [[nodiscard]] double HoursA() const { return sum_a_; }
  [[nodiscard]] double HoursB() const { return sum_b_; }
  void ClearSums() { sum_a_ = sum_b_ = 0; }

  int LastMonth = 0;
  double Fund = 0;

 private:
  double sum_a_ = 0;
  double sum_b_ = 0;
};

class DanTKovraSes : public printtemplates::TExtKovraSes {
 public:
  DanTKovraSes(printtemplates::TLayoutBuilder builder, DanTTableIndexFilter& view);
  ~DanTKovraSes() override;
  void CollectRows(int list) override;

 private:
  DanTTableIndexFilter& view_;
};

// The fund of one full-time employee: the working days of the whole year
// times the weekly hours over five.
[[nodiscard]] double AnnualWorkingFund(const records::TRocKalData_obj& calendar, double weekly_hours);

// Columns, layout, rows and parameters of the job over a filled view;
// false (after the no-data message) when no employee has hours.
bool PrepareDisabledEmployeeTaxCreditJob(DanTKovraSes& job, int year);

void BuildDisabledEmployeeTaxCreditLayout(std::ostream& out);
void PrintDisabledEmployeeTaxCredit();
void FreeDisabledEmployeeTaxCredit();

}  // namespace pel::reports
