#pragma once
// The check of the gross-wage file (MZ_DAZUD.DTA, 18-byte records) before
// the computation: every employee's records at its position belong to it,
// and their wage kinds and the employee's processing category fit.

#include <cstdint>
#include <string>
#include <vector>

#include "payrolldata/monthchecks/MonthItemChecks.h"

namespace pel::payrolldata::monthchecks {

inline constexpr int kGrossWageRecordLength = 18;

struct TGrossWageEmployee {
  std::int32_t id = 0;
  std::int32_t department = 0;
  std::int32_t personal_number = 0;
  std::string name;       // as the protocol names the employee
  std::string full_name;  // as the internal-error message names the employee
  std::uint16_t position = 0;  // HFPOS, 0: no gross wages
  int category = 0;            // processing category
};

struct TGrossWageCheckResult {
  bool ok = true;
  // When not ok: the caption and the message to show.
  std::string caption;
  std::string message;
};

// Findings (codes 1 and 2, severity 1) are appended in employee order; a
// missing file passes. custom_variant_code 34 lets categories 1 and 4 pass.
[[nodiscard]] TGrossWageCheckResult CheckGrossWageFile(const std::string& path,
                                                       const std::vector<TGrossWageEmployee>& employees,
                                                       int custom_variant_code,
                                                       std::vector<TMonthCheckFinding>& findings);

}  // namespace pel::payrolldata::monthchecks
