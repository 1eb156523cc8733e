#pragma once
// A month as one number counted from year 0, so that the computation's
// periods order and differ as plain integers.

namespace pel::vypoc {

[[nodiscard]] constexpr int MonthOrdinal(int year, int month) { return year * 12 + month; }

}  // namespace pel::vypoc
