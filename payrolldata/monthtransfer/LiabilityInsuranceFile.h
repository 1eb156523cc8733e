#pragma once
// The quarter's statutory liability insurance: in the last month of a
// quarter one posting per employee and counted month (the month's
// department and cost centre, its actual social-insurance base, the
// employee's performance code and ID) rewritten into MZ_UCEZP.DTA, and the
// premium the levy run pays from their sum.

#include <cstdint>
#include <string>

#include "master/kmen/TExtObjectListKmen.h"

namespace pel::payrolldata {

struct TQuarterlyInsurance {
  bool ok = false;
  std::int64_t base_sum = 0;  // the counted months' bases
  std::int32_t premium = 0;   // 0 outside the quarter's last month
};

// The employees of the list with their wage lists loaded. Outside months
// 3, 6, 9 and 12 nothing is written and the premium is 0. A failed write
// says so ("Sestavy nebudou vytvořeny") and answers not ok; the file as
// it was stays.
[[nodiscard]] TQuarterlyInsurance CreateQuarterlyInsuranceFile(master::TExtObjectListKmen& list, int month,
                                                               double rate_per_mille, const std::string& path);

}  // namespace pel::payrolldata
