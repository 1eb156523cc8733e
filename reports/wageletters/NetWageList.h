#pragma once
// The net wages of this year's months, one row per employee, for the list
// screen of net wages of chosen months: a column per month from January to
// the processing month, the row's total and its average. Every value of a
// row is worked out at once from the row's wage lists, so the total and the
// average do not depend on which cells the grid asks for, nor how often.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "reports/frame/report_fwd.h"

namespace pel::reports::wageletters {

inline constexpr const char* kNetWageListTitle = "Čistá mzda zaměstnanců ve vybraných měsících ";
// The id of every month column starts so; the total and the average too.
inline constexpr const char* kNetWageMonthPrefix = "vgCM";
inline constexpr const char* kNetWageTotalId = "vgCMC";
inline constexpr const char* kNetWageAverageId = "vgCMP";

// The net wage of one month (1-12) of the current year: the income items
// and the tax bonus less the employee's insurance, the taxes and the
// levies withheld. 0 for month 0, for a month without a wage list and for
// a month of concurrent employment (its main employment carries it).
[[nodiscard]] double NetWageOfMonth(master::Type_Kmen_obj& employee, int month);

// True when the employee has this year's wage list of the month.
[[nodiscard]] bool HasNetWageMonth(const master::Type_Kmen_obj& employee, int month);

// The months shown for a processing month: 1 .. month, at most 12 (the
// annual close has no thirteenth wage list).
[[nodiscard]] int NetWageMonthCount(int processing_month);

struct TNetWageColumn {
  std::string id, long_caption, caption, data, mask;
  int width = 0;
  int code_list = 0;  // 1: the department code list "NUT01"
};
[[nodiscard]] std::vector<TNetWageColumn> NetWageColumns(int processing_month);

struct TNetWageRow {
  std::vector<double> months;  // months[0] is January
  double total = 0;
  // Over the months that have a wage list; 0 when none has one.
  double average = 0;
};
[[nodiscard]] TNetWageRow NetWageRowOf(master::Type_Kmen_obj& employee, int processing_month);

// A value as the grid shows it: the shortest plain decimal text with the
// process's decimal separator ("12500", "1234,5").
[[nodiscard]] std::string NetWageText(double value);

// The rows' values, each employee's worked out the first time one of his
// cells is asked for and kept while the screen lives.
class TNetWageRows {
 public:
  explicit TNetWageRows(int processing_month) : month_(NetWageMonthCount(processing_month)) {}
  [[nodiscard]] const TNetWageRow& Row(int row, master::Type_Kmen_obj& employee);
  // The text of a computed column (a month, the total or the average);
  // false for any other column id.
  [[nodiscard]] bool CellText(int row, master::Type_Kmen_obj& employee, const std::string& id, std::string& text);
  [[nodiscard]] int Months() const { return month_; }

 private:
  int month_;
  std::map<std::int32_t, TNetWageRow> rows_;  // by employee ID
};

}  // namespace pel::reports::wageletters
