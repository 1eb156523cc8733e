#pragma once
// Report 102 "Přehled vyplacených dohod": from January to the last
// processed month, what each employee was paid under one kind of agreement
// outside an employment (variant 1: agreements to perform work, else to
// complete a job), the twelve month amounts, their total and the hours
// worked under it, with department subtotals and the company total.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/RunningSums.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// Months 1..12, 13 their total, 14 the hours.
using TAgreementMonths = std::array<double, 15>;

class PamDohDTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  PamDohDTTableIndexFilter();
  ~PamDohDTTableIndexFilter() override;
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;

  // The agreement's wage type (60 for variant 1, else 61) and kind of
  // activity of its months (1 or 2).
  void SetVariant(int variant);
  [[nodiscard]] int Variant() const { return variant_; }
  // What the month paid under the agreement: nothing in a month of another
  // kind of activity (kind 22 is a job agreement too).
  [[nodiscard]] std::int64_t AgreementAmountOfMonth(master::Type_Kmen_obj& e, int month) const;
  [[nodiscard]] double AgreementHoursOfEmployee(master::Type_Kmen_obj& e) const;
  [[nodiscard]] TAgreementMonths EmployeeMonths(master::Type_Kmen_obj& e) const;
  // Posted this year, not marked, and paid under the agreement in one of
  // the months FirstMonth..LastMonth.
  [[nodiscard]] bool AgreementsRowFilter(master::Type_Kmen_obj& e) const;

  int FirstMonth = 1;
  int LastMonth = 1;
  std::unique_ptr<payrolldata::TExtObjectListNazUt> Departments;

 private:
  [[nodiscard]] bool MonthMatches(master::Type_Kmen_obj& e, int month, bool exact) const;
  int variant_ = 1;
  int wage_type_ = 60;
  int kind_ = 1;
  TRunningSums<14> sums_;
};

void BuildAgreementsLayout(std::ostream& out);
[[nodiscard]] bool AgreementsPaging();
// The report's title, which names its template as well.
[[nodiscard]] const std::string& AgreementsTitle();
void PrepareAgreementsJob(printtemplates::TExtKovraSes& job, int processed_month, int year);

void RunAgreementsReport();
void FreeAgreementsReport();

}  // namespace pel::reports
