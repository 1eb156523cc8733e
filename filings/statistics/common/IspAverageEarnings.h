#pragma once
// The average hourly earnings both earnings surveys report for an employee:
// the labour-law average of the last quarter (Y38b plus the share Y39a of
// the bonuses for Y35a hours out of Y35b) per hour, raised to the hourly
// minimum wage of the employee's weekly hours.

#include <cstdint>

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::filings::statistics {

struct TAverageEarningsItems {
  double Y35a = 0;  // hours worked in the averaging period
  double Y35b = 0;  // hours of the bonus period
  double Y38b = 0;  // wage of the averaging period
  double Y39a = 0;  // bonuses of the bonus period
  std::uint8_t Y56c = 0;
  double Y5b = 0;   // statutory weekly hours
};

// CZK per hour with two decimals; 0 without hours. `minimum_hourly` is the
// hourly minimum wage for the weekly hours (it rises the result only when
// the result is above 0).
[[nodiscard]] double IspAverageHourlyEarnings(const TAverageEarningsItems& items, double minimum_hourly);
// Over a master record, with the minimum wage of the processing year.
[[nodiscard]] double IspAverageHourlyEarnings(master::Type_Kmen_obj& employee, int processing_year);

}  // namespace pel::filings::statistics
