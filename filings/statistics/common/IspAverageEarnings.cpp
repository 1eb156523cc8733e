/*
 * Works out an employee's average hourly earnings: one overload reads the items and the minimum
 * wage from a master record, the other does the arithmetic on plain numbers.
 */
#include "filings/statistics/common/IspAverageEarnings.h"

#include <cmath>

#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/constants/LegalConstants.h"

namespace pel::filings::statistics {

double IspAverageHourlyEarnings(const TAverageEarningsItems& it, double minimum_hourly) {
  if (it.Y35a <= 0) return 0;
  // Bonuses are scaled to the hours worked: 3000 for 500 bonus hours and 160 worked hours add 960.
  // Without bonus hours they count in full.
  const double wage = it.Y35b > 0 ? it.Y38b + std::nearbyint(it.Y39a / it.Y35b * it.Y35a) : it.Y38b + it.Y39a;
  double average = std::nearbyint(wage / it.Y35a * 100) / 100;
  if (average > 0 && average < minimum_hourly) average = minimum_hourly;
  return average;
}

double IspAverageHourlyEarnings(master::Type_Kmen_obj& e, int processing_year) {
  TAverageEarningsItems it;
  it.Y35a = e.ItemValue("Y35a");
  if (it.Y35a <= 0) return 0;
  it.Y35b = e.ItemValue("Y35b");
  it.Y38b = e.ItemValue("Y38b");
  it.Y39a = e.ItemValue("Y39a");
  it.Y56c = e.ItemByte("Y56c");
  it.Y5b = e.ItemValue("Y5b");
  const double minimum = payrolldata::MinHourlyWageForWeeklyHours(it.Y56c, it.Y5b, processing_year);
  return IspAverageHourlyEarnings(it, minimum);
}

}  // namespace pel::filings::statistics
