#pragma once
// The built-in monthly salary tariffs of the public-service salary scales:
// one table for periods before April 2026 (version 13) and one from April
// 2026 on (version 14), the version the company parameters answer for the
// processing period (TParam::GetTariffTableVersion).
//
// A table holds scale 1..4, step 1..12 and column 0..16. Column 0 of a row
// is the step's practice limit (L: up to L years, -L: more than L years,
// 0: step not used); columns 1..16 are the tariffs of pay classes 1..16 in
// whole crowns, 0 where the scale has no such class. Scale 3 has no values.
//
// Only the rows of the regulation that were at hand are built in (steps 1
// and 12 of scale 1, step 1 of scale 2, steps 1 and 7 of scale 4); every
// other row holds its practice limit and tariffs of 0. A tariff of 0 for a
// class the scale has therefore means "not known here": callers never write
// it over a salary.

#include <cstdint>

namespace pel::payrolldata {

inline constexpr int kTariffTableBeforeApril2026 = 13;
inline constexpr int kTariffTableFromApril2026 = 14;

// The entry of table `version` (13 or 14; any other gives 0) at scale 1..4,
// step 1..12 and column 0..16; an index outside these bounds is a range
// error (core::RangeError).
[[nodiscard]] std::int32_t PublicSalaryTariffOf(int version, int scale, int step, int column);
// The same in the table in force for the company parameters' period; 0
// without company parameters.
[[nodiscard]] std::int32_t GetPublicSalaryTariff(int scale, int step, int column);

// The step 1..12 that the years of practice give in the scale (1..4) by
// table `version`; 0 when no step fits.
[[nodiscard]] int StepForPracticeOf(int version, int years, int scale);

}  // namespace pel::payrolldata
