#pragma once
// Report 60 "Přehled vyplacených mezd zaměstnanců": what each employee was
// paid over a month range of the processed year (gross wage, tax, social
// and health insurance, untaxed income, sick-pay compensation, tax bonus,
// net income), with running sums per cost centre or place of pay and for
// the organisation.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

inline constexpr int kPaidWageValueCount = 10;
// Values 1-10 at indexes 0-9: gross wage, two empty levy columns, tax,
// social, health, untaxed income, sick-pay compensation, tax bonus, net.
using TPaidWageValues = std::array<std::int64_t, kPaidWageValueCount>;

// The ten values of one employee's payroll sheet of one month.
[[nodiscard]] TPaidWageValues PaidWageMonthValues(master::Type_Kmen_obj& employee, int month);
// Not marked by the loader, with a payroll sheet, and in at least one month
// of the range not in concurrent employment.
[[nodiscard]] bool AcceptPaidWagesEmployee(master::Type_Kmen_obj& employee, int first_month, int last_month);
// "Přehled vyplacených mezd zaměstnanců dle středisek za období  03 - 05/2026".
[[nodiscard]] std::string PaidWagesTitle(bool by_name, bool by_cost_centre, int first_month, int last_month, int year);
// The master-list sort number of a sort-choice line 1-5; 0 for another line.
[[nodiscard]] int PaidWagesSortNumber(int line);

class VyplMzdTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  int FirstMonth = 1, LastMonth = 1;
  bool ByCostCentre = false, ByName = false;
};

// The layout flags of the run: grouped by cost centre, sorted by name.
void SetPaidWagesLayoutFlags(bool by_cost_centre, bool by_name);
void BuildPaidWagesLayout(std::ostream& out);

// The rows of the sorted employee list into the job's row table; the
// number of rows.
int CollectPaidWageRows(printtemplates::TExtKovraSes& job, VyplMzdTTableIndexFilter& view);
// Columns, layout, rows and header parameters of a job over the loaded,
// sorted view; the number of rows.
int PreparePaidWagesJob(printtemplates::TExtKovraSes& job, VyplMzdTTableIndexFilter& view, int year);

void RunPaidWagesReport();
void FreePaidWagesReport();

}  // namespace pel::reports
