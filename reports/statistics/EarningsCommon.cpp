/*
 * Reads single values of an employee's month from the wage lists and turns them into the tests,
 * sums and cell texts that the earnings reports share. Item names are first resolved to indexes
 * and checked by KnownWageSheetItem, while the summing functions take plain item numbers, as
 * WageItemNumbers lists them. Whole-number results mostly pass through Round, so reports built on
 * these helpers treat halves alike. Nothing is kept between calls.
 */
#include "reports/statistics/EarningsCommon.h"

#include "core/text/S_NUM.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports::earnings {

namespace {

double CalendarDayItem(master::Type_Kmen_obj& e, int month, std::string_view name, std::string_view report) {
  return payrolldata::WageListValue(e, month, 3,
                                    KnownWageSheetItem(payrolldata::CalendarDayItemIndex(name), report, name), {},
                                    "MzlKD", 0);
}

}  // namespace

// Without company parameters the answer is false, and the grades then come from the monthly wage
// list.
bool TariffFromMaster() {
  params::TParam* p = params::CompanyParamsOrNull();
  return p && p->ItemValue("P124") == 80;
}

// The caller passes the choice in, so one answer of TariffFromMaster can serve a whole run. With
// from_master set, the month, item and report have no effect.
std::int64_t TariffOfMonth(master::Type_Kmen_obj& e, int month, bool from_master, std::string_view master_key,
                           std::string_view item, std::string_view report) {
  if (from_master) return e.ItemInteger(std::string(master_key));
  return Round(payrolldata::WageListValue(
      e, month, 3, KnownWageSheetItem(payrolldata::WorkingDayItemIndex(item), report, item), {}, "MzlPD", 0));
}

// The spans {1, 3} and {7, 7} give 1, 2, 3, 7. A span whose start is above its end adds nothing,
// and overlapping spans repeat numbers, which the sums would then count twice.
std::vector<int> WageItemNumbers(std::initializer_list<std::pair<int, int>> spans) {
  std::vector<int> out;
  for (const auto& [from, to] : spans)
    for (int n = from; n <= to; ++n) out.push_back(n);
  return out;
}

bool EmploymentActivityMonth(master::Type_Kmen_obj& e, int month, std::string_view report) {
  const std::int64_t activity = Round(CalendarDayItem(e, month, "KD_DruhCinnosti", report));
  if (activity == 0 || activity == 5) return true;
  // The special activity is looked up only for kind 3; the other kinds are decided by the first
  // item alone.
  return activity == 3 && Round(CalendarDayItem(e, month, "KD_SpecCinnosti", report)) == 0;
}

bool ActualFundMonth(master::Type_Kmen_obj& e, int month, std::string_view report) {
  return Round(CalendarDayItem(e, month, "KD_ZFPDskutecny", report)) > 0;
}

double ConvertedHeadcount(master::Type_Kmen_obj& e, int month, std::string_view report) {
  return payrolldata::WageListValue(
      e, month, 3, KnownWageSheetItem(payrolldata::WorkingDayItemIndex("pd_PrepStav"), report, "pd_PrepStav"), {},
      "MzlPD", 0);
}

double RoundedWageItemSum(master::Type_Kmen_obj& e, int month, const std::vector<int>& items) {
  double s = 0;
  // Rounding comes before adding, so two items of 100.5 give 100 + 100 = 200, not 201.
  for (int n : items) s += static_cast<double>(Round(payrolldata::WageListValue(e, month, 1, n, {}, "MzlHo", 0)));
  return s;
}

double WageItemIntegerSum(master::Type_Kmen_obj& e, int month, const std::vector<int>& items) {
  double s = 0;
  for (int n : items) s += payrolldata::WageListInteger(e, month, 1, n, {}, "MzlHo", 0);
  return s;
}

std::string DepartmentLabel(std::int32_t number, const std::string& name) {
  // Number 42 gets four leading spaces. A number longer than six digits is kept whole and shifts
  // the name to the right.
  return RightAligned(std::to_string(number), 6) + "  " + name;
}

std::string DepartmentLabel(std::int32_t number, const payrolldata::TExtObjectListNazUt* names) {
  std::string name;
  // A null list is allowed. It gives the same label as an unknown number, ending in the two
  // spaces.
  if (names)
    if (const auto* d = names->FindByNumber(number)) name = d->GetName();
  return DepartmentLabel(number, name);
}

// 2.5 gives 2 and 3.5 gives 4.
std::int64_t Round(double v) { return core::RoundHalfEvenToInt64(v); }
std::string Whole(double v) { return std::to_string(Round(v)); }

std::string RightAligned(std::string text, std::size_t width) {
  // Longer text is returned uncut. The width counts bytes, which equals characters for the digits
  // passed here.
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string PaddedWhole(double v, std::size_t width) { return RightAligned(Whole(v), width); }

std::string Fixed(int width, int decimals, double v) { return core::FormatRealFixed(width, decimals, false, v); }

// A zero, negative or NaN divisor gives 0, so a report cell never shows an infinity from a
// division by zero.
double Ratio(double a, double b) { return b > 0 ? a / b : 0; }

}  // namespace pel::reports::earnings
