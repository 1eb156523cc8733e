#pragma once
// The periods of the year in which an employee was insured with each
// health insurer, as the list of insured persons keeps them: derived month
// by month from his wage lists, then merged per employee and insurer into
// runs of days up to the processed month.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "master/kmen/kmen_fwd.h"
#include "payrolldata/wagelist/LevyTotals.h"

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

// Each employment's periods of the year, grouped per insurer and employee
// (insurer and employee ID ascending) and merged into runs of days up to
// the end of `month`: the records of the list of insured persons.
[[nodiscard]] std::vector<TInsuredPeriod> InsuredPersonsOfYear(const std::vector<TInsuredPeriod>& periods, int month,
                                                               int year);

// The month's wage list of an employee (the levy run's reader, by default).
using TMonthWageList = std::function<WageListMonthReader(master::Type_Kmen_obj&, int month)>;

// The list of insured persons of the processed year over the loaded master
// list (no loader's marker, work state below 30; a concurrent employment
// counts for its main one), saved whole into `path` (MZ_SEZP.DTA): a failed
// write keeps the old file and answers false.
bool BuildInsuredPersonsList(master::TExtObjectListKmen& list, int month, int year, const std::string& path,
                             const TMonthWageList& wage_list = {});

}  // namespace pel::payrolldata
