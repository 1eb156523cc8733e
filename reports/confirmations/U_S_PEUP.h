#pragma once
// The confirmation for the labour office that a registered job seeker is
// (or was) employed (report 142): the employer, the employee, the
// employment and its contract kind, and the processed month's gross
// earnings and hours worked.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// The contract phrase of a kind of employment relation (master item 19)
// and master item 18; empty for a kind without one.
[[nodiscard]] std::string EmploymentContractPhrase(int kind, int item18);
// The wage items that count as gross earnings of a month of `year`.
[[nodiscard]] bool CountsAsGrossEarnings(int item, int year, int month);

class PEUPTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  void SetReportMonth(int year, int month);
  // 60001 .. 60005; other codes go to the base.
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;
  [[nodiscard]] std::string EmploymentSentence(master::Type_Kmen_obj& e) const;
  [[nodiscard]] std::int64_t GrossEarnings(master::Type_Kmen_obj& e) const;

 private:
  int year_ = 0, month_ = 1;
};

void BuildLabourOfficeEmploymentConfirmationLayout(std::ostream& out);
void PrepareLabourOfficeEmploymentConfirmationJob(printtemplates::TExtKovraSes& job);

// Report 142.
void PrintLabourOfficeEmploymentConfirmation();
void FreeLabourOfficeEmploymentConfirmation();

}  // namespace pel::reports
