#pragma once
// Report 175 "Konto pracovní doby - účet mzdy a pracovní doby": for every
// employee with a working-time account the months of its balancing period
// in the processed year, the fixed and the attained wage and the hours
// worked, of holiday, sick leave and other obstacles against the account's
// fund and the set fund, with the employee's running sums. A row per
// employee and month, a group per employee.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// The report's months: the processed period back by the balancing period
// ("P919"), never before February 2024 once the period is that late. The
// months are those from the start's month number to the end's; none when
// the start lies in the year before.
struct TKpdRange {
  core::TYPOBDOBI start{};
  core::TYPOBDOBI end{};
  [[nodiscard]] int FromMonth() const { return start.MES; }
  [[nodiscard]] int ToMonth() const { return end.MES; }
};
[[nodiscard]] TKpdRange KpdReportRange(core::TYPOBDOBI processing, int balancing_months);

// The account's months of the processed year: from 1 when it began in an
// earlier year, to 12 when it ends in a later one, 0 without an end.
[[nodiscard]] std::pair<int, int> KpdAccountMonths(int year, core::TYPDATUM start, core::TYPDATUM end);
[[nodiscard]] bool KpdQualifies(std::pair<int, int> account, const TKpdRange& range);
// Whether the employee's account is in force in the processing period: a
// company with a balancing period ("P919" not 0), an account begun by the
// end of the period's month and not ended before its first day.
[[nodiscard]] bool KpdAccountInForce(core::TYPDATUM start, core::TYPDATUM end, core::TYPOBDOBI processing,
                                     int balancing_months);

// The nine figures of a month: fixed wage, wage attained (crowns), hours
// worked, holiday, sick leave, obstacles, the account's fund, the set fund
// and the month's balance.
struct TKpdMonth {
  std::int32_t fixed = 0, attained = 0;
  std::array<double, 7> hours{};
};
[[nodiscard]] TKpdMonth KpdMonthValues(master::Type_Kmen_obj& e, int month);

class TKPDMTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  TKPDMTableIndexFilter();
  ~TKPDMTableIndexFilter() override;

  // One row per employee and month, with the running sums of its employee.
  struct TRow {
    master::Type_Kmen_obj* employee = nullptr;
    bool first = false;
    int month = 0;
    TKpdMonth values;
    TKpdMonth sums;
  };
  // The rows of the employees of `list` over the range.
  void CollectKpdRows(const TKpdRange& range, int year, int list);
  [[nodiscard]] const std::vector<TRow>& Rows() const { return rows_; }

  int RowCount(int list) override;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

 private:
  std::vector<TRow> rows_;
};

void BuildWorkingTimeAccountLayout(std::ostream& out);
// Paging per employee, for the layout builder.
void SetWorkingTimeAccountPaging(bool per_employee);
[[nodiscard]] bool WorkingTimeAccountPaging();
void PrepareWorkingTimeAccountJob(printtemplates::TExtKovraSes& job);

void RunWorkingTimeAccount();
void FreeWorkingTimeAccount();

}  // namespace pel::reports
