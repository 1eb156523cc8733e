#pragma once
// The minimum wage the computation pays up to: the company parameter
// record's table (TABMMMES, TABMMHOD), where a company may keep a higher
// one.  A table that holds 0 (its parameters not yet filled in) never lets
// the run pay below the law: the statutory value of the processed month
// stands in and the employee's instructions say so, once per employee.

#include <cstdint>

namespace pel::vypoc {

class TRunContext;

// The row of TABMMHOD for a statutory weekly time (hundredths of an hour):
// 1 for 40 hours (and any other week), 2 for 38.75, 3 for 37.5, 4 for 35.
[[nodiscard]] int RadekTabMM(std::int32_t zakonuvazek);

// The monthly minimum wage in crowns (TABMMMES[1]).
[[nodiscard]] std::int32_t MinimalniMzdaMesicni(TRunContext& ctx);
// The hourly minimum wage of a row in hundredths of a crown (TABMMHOD[row][1]).
[[nodiscard]] std::int32_t MinimalniMzdaHodinova(TRunContext& ctx, int radek);

}  // namespace pel::vypoc
