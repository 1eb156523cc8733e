#pragma once
// The confirmation of how long an employment lasted in the processed year,
// for a self-employed person whose self-employment is a secondary activity
// (report 20): on plain paper, with the year's social-insurance assessment
// base and sick-pay compensations in variant 1.

#include <iosfwd>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// The blank of a date the employee's employment does not give.
inline constexpr std::string_view kNoEmploymentDate = "........................";

class DZamTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  // The year's period: January 1 to the last day of `month`; the amounts
  // are computed only in variant 1.
  void SetPeriod(int year, int month, int variant);

  // "_VymZakladSP", "_VyseDavekNP", "_OdDateZam", "_DoDateZam"; any other
  // key goes to the employee's items.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  // The assessment bases of the months outside concurrent employment, at
  // most the year's maximum assessment base.
  [[nodiscard]] std::int64_t AssessmentBaseSum(master::Type_Kmen_obj& e) const;
  [[nodiscard]] std::int64_t SickPayCompensationSum(master::Type_Kmen_obj& e) const;
  [[nodiscard]] std::string EmploymentFromText(master::Type_Kmen_obj& e) const;
  [[nodiscard]] std::string EmploymentToText(master::Type_Kmen_obj& e) const;

 private:
  int year_ = 0;
  int month_ = 0;
  int variant_ = 0;
  core::TYPDATUM start_{}, end_{};
};

void BuildSelfEmployedBaseConfirmationLayout(std::ostream& out);
// Columns, layout and parameters of a job over a view whose period is set.
void PrepareSelfEmployedBaseConfirmationJob(printtemplates::TExtKovraSes& job, int year);

// Report 20.
void PrintSelfEmployedBaseConfirmation();
void FreeSelfEmployedBaseConfirmation();

}  // namespace pel::reports
