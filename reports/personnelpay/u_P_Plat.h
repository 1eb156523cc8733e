#pragma once
// Report 93: the written wage or salary assessment that goes with an
// employment contract, one letter per employee marked in the selection
// list, in the list's order. Wage-paying employers (P004 0 or 4) get the
// heading "MZDOVÝ VÝMĚR" and wage wording, all others "PLATOVÝ VÝMĚR" and
// salary wording. No Qt.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::personnelpay {

// P004 read as a byte: kinds 0 and 4 pay wages, every other kind salaries.
[[nodiscard]] bool PaysWages(std::string_view p004);
// "MZDOVÝ VÝMĚR" or "PLATOVÝ VÝMĚR".
[[nodiscard]] std::string AssessmentHeading(bool wages);
// The three numbered conditions of the letter (n = 1..3) in the wording of
// the employer's kind; empty outside.
[[nodiscard]] std::string AssessmentCondition(int n, bool wages);
// The wage line by the wage form Y4c (0 monthly, 1 hourly, 2 monthly for
// the set weekly time `weekly_hours`; others empty) and the amount text.
[[nodiscard]] std::string AssessmentWageLine(int wage_form, const std::string& amount,
                                             const std::string& weekly_hours, bool wages);
// The variable part; empty when its text is exactly "0".
[[nodiscard]] std::string AssessmentVariablePart(int wage_form, const std::string& amount, bool wages);

// The view of the letters: the employee columns "_Jmeno", "_Narozen",
// "_Adresa", "_Mzda", "_OsOhod", "_Text1".."_Text3" and "_Platnost"; every
// other key goes to the base view.
class PlatVymTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  void SetPaysWages(bool wages) { wages_ = wages; }
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

 private:
  bool wages_ = true;
};

// The employer's representative: P085 and, when the functions code list
// has the entry P086 with an abbreviation other than "--", ", " and that
// abbreviation; empty without P085.
[[nodiscard]] std::string RepresentativeParameter(tableview::TExtTableIndexFilter& view);

void BuildWageAssessmentLayout(std::ostream& out);
// Runs the report: the employees with work status 30 too, the selection
// list "S13T" (closed without marking: nothing), one letter each.
void RunWageAssessment();
void FreeWageAssessment();

}  // namespace pel::reports::personnelpay
