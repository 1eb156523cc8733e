#pragma once
// The register of sick-pay compensations from the start of the year
// (report 126), an annex of the wage list: per employee one line per
// compensation record in month order with the running totals of the
// compensation paid and of the hours of sickness since January.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// Not cancelled ("Zrusen" false).
[[nodiscard]] bool IsNotCancelledEmployee(core::TObject* item, int index);

class TNahrRokTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  // Measure 1 "NahrV", 2 "HodNe"; another measure gives 0.
  [[nodiscard]] static double RecordMeasure(payrolldata::Type_NahrPN_obj& record, int measure);
  // Measures 1 and 2 only: another is a range error.
  void SetRunningTotal(int measure, double value);
  void AddRunningTotal(int measure, double value);
  [[nodiscard]] double RunningTotal(int measure) const;

  [[nodiscard]] static std::string BirthYearText(master::Type_Kmen_obj& employee);
  [[nodiscard]] static std::string DocumentText(payrolldata::Type_NahrPN_obj& record);
  [[nodiscard]] static std::string StartDayText(payrolldata::Type_NahrPN_obj& record);
  [[nodiscard]] static std::string EndDayText(payrolldata::Type_NahrPN_obj& record, int month, int year);
  [[nodiscard]] static std::string PeriodFromToText(payrolldata::Type_NahrPN_obj& record, int month, int year);
  [[nodiscard]] static std::string CompensationKindText(payrolldata::Type_NahrPN_obj& record);

 private:
  std::array<double, 2> totals_{};
};

// The rows of months 1 .. last_month of the view's employees (list `list`)
// into the job's row table, 18 cells each.
void CollectSickPayRegisterRows(printtemplates::TExtKovraSes& job, TNahrRokTableIndexFilter& view, int list,
                                int last_month, int year);
void BuildSickPayRegisterLayout(std::ostream& out);

// Report 126 for the chosen personal numbers (empty: every employee).
void PrintSickPayRegister(const std::vector<std::int32_t>& chosen = {});
void FreeSickPayRegister();

}  // namespace pel::reports
