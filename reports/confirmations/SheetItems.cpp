/*
 * Reads an employee's monthly wage-sheet values by item name and derives month figures from them.
 * A name is first resolved to slot, item and list by its prefix; SheetValue then fetches the
 * number, and the sum and the month reader build on it. The wage and insurance functions test for
 * concurrent employment before the payroll rules run. The date functions stand apart and ask the
 * employee directly.
 */
#include "reports/confirmations/SheetItems.h"

#include <map>
#include <string>
#include <utility>

#include "core/text/S_NUM.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"

namespace pel::reports::confirmations {

namespace {

// The slot, the item number and the list of a name; the working-day items
// ("pd_") share slot 3 with the calendar-day items under a list of their own.
struct TSheetItem {
  int slot = 0;
  int item = 0;
  const char* list = "MzlHo";
};

TSheetItem SlotAndItem(std::string_view name) {
  // Resolved names are remembered for the life of the program; std::less<> lets the map be
  // searched with a string_view without making a string.
  static std::map<std::string, TSheetItem, std::less<>> resolved;
  if (auto it = resolved.find(name); it != resolved.end()) return it->second;
  TSheetItem r;
  if (name.starts_with("M_")) r = {1, payrolldata::WageItemNumberOfAlias(name), "MzlHo"};
  else if (name.starts_with("S_")) r = {2, payrolldata::DeductionVariableIndex(name), "MzlHo"};
  else if (name.starts_with("KD_")) r = {3, payrolldata::CalendarDayItemIndex(name), "MzlKD"};
  else if (name.starts_with("pd_")) r = {3, payrolldata::WorkingDayItemIndex(name), "MzlPD"};
  // An unknown prefix leaves item at 0 and so ends here too. The throw comes before emplace, so a
  // failed name is not remembered.
  if (r.item <= 0) throw core::RangeError("Potvrzení: neznámá položka mzdového listu " + std::string(name));
  resolved.emplace(std::string(name), r);
  return r;
}

}  // namespace

double SheetValue(master::Type_Kmen_obj& employee, int month, std::string_view name, int year) {
  const TSheetItem i = SlotAndItem(name);
  return payrolldata::WageListValue(employee, month, i.slot, i.item, {}, i.list, year);
}

// Months 3 to 5 add three values; a from greater than to gives 0. Concurrent months are not left
// out here, unlike in NetWageOfMonth.
double SheetSum(master::Type_Kmen_obj& employee, int from, int to, std::string_view name) {
  double sum = 0;
  for (int m = from; m <= to; ++m) sum += SheetValue(employee, m, name);
  return sum;
}

bool ConcurrentMonth(master::Type_Kmen_obj& employee, int month, int year) {
  const TSheetItem i = SlotAndItem("KD_Soubeh");
  return payrolldata::WageListInteger(employee, month, i.slot, i.item, {}, i.list, year) != 0;
}

namespace {
// The reader holds the employee by reference and must not outlive it.
payrolldata::WageListMonthReader MonthReader(master::Type_Kmen_obj& e, int month, int year = 0) {
  return [&e, month, year](int kind, std::string_view name) -> double {
    // The kind serves just as a range check; the slot itself follows from the prefix of the name.
    if (kind < payrolldata::kWageListAmounts || kind > payrolldata::kWageListCodes) return 0;
    return SheetValue(e, month, name, year);
  };
}
}  // namespace

std::int64_t NetWageOfMonth(master::Type_Kmen_obj& employee, int month, int year) {
  return ConcurrentMonth(employee, month, year) ? 0
                                                : payrolldata::NetWageOfMonth(MonthReader(employee, month, year));
}

std::int64_t EmployeeInsuranceOfMonth(master::Type_Kmen_obj& employee, int month) {
  return ConcurrentMonth(employee, month) ? 0 : payrolldata::EmployeeInsuranceOfMonth(MonthReader(employee, month));
}

core::TYPDATUM EmploymentStart(master::Type_Kmen_obj& employee) {
  core::TYPDATUM d;
  // A date with a zero day, month or year counts as none, so a partial date does not reach the
  // caller.
  if (!employee.StartDate(true, d) || !HasDate(d)) return {};
  return d;
}

core::TYPDATUM EmploymentLastDay(master::Type_Kmen_obj& employee) {
  core::TYPDATUM d;
  if (!employee.DayBeforeEndDate(true, d) || !HasDate(d)) return {};
  return d;
}

}  // namespace pel::reports::confirmations
