#pragma once
// The quarantine and isolation list of the processed month (report 210):
// every wage compensation paid for a quarantine or an isolation, grouped by
// employee, with the month's totals and the number of persons who received
// the quarantine contribution.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// Absence codes 6, 84 and 1006.
[[nodiscard]] bool IsQuarantineRecord(payrolldata::Type_NahrPN_obj& record);

class TNahrNPTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  [[nodiscard]] static std::string CompensationKindText(payrolldata::Type_NahrPN_obj& record);
  [[nodiscard]] static std::string DocumentText(payrolldata::Type_NahrPN_obj& record);
  [[nodiscard]] static std::string FullAverageText(payrolldata::Type_NahrPN_obj& record);
  [[nodiscard]] static std::string ReducedAverageText(payrolldata::Type_NahrPN_obj& record);

  // The month's totals over the whole employee list; a sum beyond 32 bits
  // is an error rather than a wrapped figure.
  void ComputeTotals(int month);
  std::int32_t StatutoryTotal = 0, AboveLimitTotal = 0, ContributionTotal = 0, GrandTotal = 0;
  int ContributionPersonCount = 0;
};

// The rows of the month's quarantine records, one per record, into the
// job's row table (22 cells each).
void CollectQuarantineRows(printtemplates::TExtKovraSes& job, TNahrNPTableIndexFilter& view, int month);
void BuildQuarantineListLayout(std::ostream& out);
// Columns, rows, layout and parameters of a job over a view with its cases.
void PrepareQuarantineListJob(printtemplates::TExtKovraSes& job, TNahrNPTableIndexFilter& view, int month);

// Report 210: runs and frees.
void PrintQuarantineList();
void FreeQuarantineList();

}  // namespace pel::reports
