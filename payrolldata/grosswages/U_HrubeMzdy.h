#pragma once
// The gross wages handed over into the month from outside the payroll's own
// input (MZ_DAZUD.DTA: a label of kind 'H', then 18-byte records, per
// employee a header record and one record per wage item). Here only what
// the period's labels need of the file.

#include <cstdint>

namespace pel::payrolldata {

inline constexpr std::int32_t kHrubeMzdyRecordLength = 18;

// Renews the label of the period's gross-wage file after the company
// parameters changed (with_period: also its year, month and state); a
// missing file is left alone, an empty one deleted.
[[nodiscard]] bool ResetGrossWageFile(bool with_period);

}  // namespace pel::payrolldata
