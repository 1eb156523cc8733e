#pragma once
// The periods of the year in which an employee was insured with each
// health insurer, as the list of insured persons keeps them: derived month
// by month from his wage lists, then merged per employee and insurer into
// runs of days up to the processed month.
#include <array>
#include <cstdint>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::payrolldata {

struct TInsuredPeriod {
  core::TYPDATUM from{}, to{};
  std::uint16_t insurer = 0;
  std::int32_t employee = 0;
  friend bool operator==(const TInsuredPeriod&, const TInsuredPeriod&) = default;
};

// The insurer of a month whose wage list says the employee was not insured.
inline constexpr int kNotInsured = 9999;

// The periods of one employment of `year`: `insurer_of_month` holds each
// month's insurer (0 or 1000 and above: none); the employment's start and
// its end (all zero: none) bound the first and the last period.
[[nodiscard]] std::vector<TInsuredPeriod> InsuredPeriodsOfYear(std::int32_t employee,
                                                               const std::array<int, 12>& insurer_of_month,
                                                               core::TYPDATUM start, core::TYPDATUM end, int year);

// The periods of one employee and insurer merged into runs of days up to the
// end of `month`: periods that cover 1 January to that day give that one
// period; otherwise days that follow each other form one period, across a
// month's end too.
[[nodiscard]] std::vector<TInsuredPeriod> MergeInsuredPeriods(const std::vector<TInsuredPeriod>& group, int month,
                                                              int year);

}  // namespace pel::payrolldata
