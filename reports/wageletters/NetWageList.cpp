/*
 * Works out each employee's net wage month by month from the sheet values and hands it to the list
 * grid as text. NetWageRowOf asks NetWageOfMonth for every shown month and adds the total and the
 * average; TNetWageRows keeps the finished row by employee ID, and CellText picks one value from
 * it by column id. Columns and rows both take their month count from NetWageMonthCount, so the ids
 * made by NetWageColumns fit the months a row holds as long as both get the same processing month.
 */
#include "reports/wageletters/NetWageList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/text/S_NUM.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "reports/confirmations/SheetItems.h"

namespace pel::reports::wageletters {

namespace {

// Wage-item positions of the month's net income: the earnings, then the
// concurrent employment's income, the tax-bonus correction and the bonus.
const std::vector<int>& NetIncomePositions() {
  // Built once, on the first call. Both ends of a range belong to it, so range(74, 76) adds 74, 75
  // and 76.
  static const std::vector<int> positions = [] {
    std::vector<int> p;
    const auto range = [&p](int from, int to) {
      for (int n = from; n <= to; ++n) p.push_back(n);
    };
    range(10, 70);
    range(74, 76);
    range(78, 83);
    for (const int n : {86, 90, 93, 132, 99, 108, 6, 102}) p.push_back(n);
    return p;
  }();
  return positions;
}

constexpr const char* kNetDeductions[] = {"S_SocPoj", "S_ZdrPoj", "S_DanZeMzdy", "S_DanZvlSaz",
                                          "S_Srz48",  "S_Srz49",  "S_VratkaDane", "S_Srz46"};

}  // namespace

bool HasNetWageMonth(const master::Type_Kmen_obj& employee, int month) {
  return month >= 1 && month <= 12 && payrolldata::HasWageListOfMonth(employee, month, 1, 0);
}

double NetWageOfMonth(master::Type_Kmen_obj& employee, int month) {
  if (!HasNetWageMonth(employee, month)) return 0;
  if (confirmations::SheetValue(employee, month, "KD_Soubeh") > 0) return 0;
  double sum = 0;
  for (const int n : NetIncomePositions())
    sum += confirmations::SheetValue(employee, month, payrolldata::WageItemAlias(n));
  for (const char* d : kNetDeductions) sum -= confirmations::SheetValue(employee, month, d);
  return sum;
}

int NetWageMonthCount(int processing_month) { return std::clamp(processing_month, 0, 12); }

std::vector<TNetWageColumn> NetWageColumns(int processing_month) {
  std::vector<TNetWageColumn> c = {
      {"Y1b", "Útvar", "Útvar", "Y1b", "!999990", 60, 1},
      {"Y1a", "Osobní Číslo", "Os.Číslo", "Y1a", "!999990", 60},
      {"Jmeno", "Příjmení a jméno", "Příjmení a Jméno", "Jmeno", "!Cccccccccccccccccccccccccccc", 140},
      {"Y1e", "Identifikátor zaměstnance", "Id Zam.", "Y1e", "!999990", 60},
      {"Y2abc", "Dat. Narození", "Dat. Narození", "YNarozenRev", "!9999999990", 95},
  };
  for (int m = 1; m <= NetWageMonthCount(processing_month); ++m) {
    const std::string id = kNetWageMonthPrefix + std::to_string(m);
    c.push_back({id, "čistá mzda", "ČM/" + std::to_string(m), id, "!9999999990", 95});
  }
  c.push_back({kNetWageTotalId, "Čistá mzda celkem", "Celkem", kNetWageTotalId, "!9999999990", 95});
  c.push_back({kNetWageAverageId, "Čistá mzda průměr", "Průměrná čistá", kNetWageAverageId, "!9999999990", 95});
  return c;
}

TNetWageRow NetWageRowOf(master::Type_Kmen_obj& employee, int processing_month) {
  TNetWageRow r;
  int with_list = 0;
  for (int m = 1; m <= NetWageMonthCount(processing_month); ++m) {
    const double v = NetWageOfMonth(employee, m);
    r.months.push_back(v);
    r.total += v;
    // The divisor counts the months with a wage list, not the months shown: with lists for two of
    // three months, worth 100 and 101, the average is 201 / 2 = 100.5.
    if (HasNetWageMonth(employee, m)) ++with_list;
  }
  // Rounded to the haléř: an average of whole crowns over three months
  // would otherwise show fifteen digits.
  if (with_list > 0) r.average = std::round(r.total / with_list * 100) / 100;
  return r;
}

std::string NetWageText(double value) {
  if (value == 0) return "0";  // no "-0"
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  return core::ToLocaleDecimalSeparator(buf);
}

const TNetWageRow& TNetWageRows::Row(int, master::Type_Kmen_obj& employee) {
  // By the employee: a filtered or re-sorted list shows him on another row.
  auto [at, made] = rows_.try_emplace(employee.EmployeeId());
  // Worked out only when the ID is new. A std::map leaves its nodes in place, so a reference
  // returned earlier stays valid while other employees are added.
  if (made) at->second = NetWageRowOf(employee, month_);
  return at->second;
}

bool TNetWageRows::CellText(int row, master::Type_Kmen_obj& employee, const std::string& id, std::string& text) {
  if (row < 0 || !id.starts_with(kNetWageMonthPrefix)) return false;
  const TNetWageRow& r = Row(row, employee);
  // The ids of the total and the average begin with the months' prefix too, so they are matched
  // before the rest of the id is read as a number.
  if (id == kNetWageTotalId) {
    text = NetWageText(r.total);
    return true;
  }
  if (id == kNetWageAverageId) {
    text = NetWageText(r.average);
    return true;
  }
  int code = 0;
  // The 4 is the length of kNetWageMonthPrefix and must change with it: "vgCM7" leaves "7", which
  // reads months[6].
  const int month = core::ValInt(std::string_view(id).substr(4), code);
  if (code != 0 || month < 1 || month > month_) return false;
  text = NetWageText(r.months[static_cast<std::size_t>(month - 1)]);
  return true;
}

}  // namespace pel::reports::wageletters
