// The months of the processing year an employee's dates cover.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/tests/master_test_support.h"

namespace pel::master {
namespace {

using core::TYPDATUM;
using testing::MasterEnv;

TYPDATUM D(int d, int m, int y) { return core::PackDate(d, m, y); }

// Whole months of the processing year (May 2026).
TEST(KmenEmploymentMonths, WholeMonthsOfTheYearBetweenTwoDates) {
  MasterEnv env;
  // The zero date plays two parts in the table: as a start it leaves Y3abc unfilled, as `to` it
  // means an open end.
  const TYPDATUM none{};
  struct Case {
    const char* what;
    TYPDATUM start;  // Y3abc
    TYPDATUM from, to;
    // One character per month, January first: x for a marked month, a dot for one left alone.
    const char* marked;
  };
  // The third and last rows pass the same open range from 1 March; only the stored start, 10
  // March, turns March to December into January to May.
  const Case cases[] = {
      {"whole months", none, D(1, 2, 2026), D(30, 4, 2026), ".xxx........"},
      {"parts of months do not count", none, D(15, 2, 2026), D(15, 4, 2026), "..x........."},
      {"open end runs to December", none, D(1, 3, 2026), none, "..xxxxxxxxxx"},
      {"from last year without an end: up to the processing month", none, D(1, 6, 2025), none, "xxxxx......."},
      {"from last year to a date this year", none, D(1, 6, 2025), D(15, 3, 2026), "xx.........."},
      {"to of an earlier year marks nothing", none, D(1, 1, 2025), D(31, 12, 2025), "............"},
      {"from the start of this year's employment", D(10, 3, 2026), D(1, 3, 2026), none, "xxxxx......."},
  };
  for (const Case& c : cases) {
    Type_Kmen_obj k;
    if (!core::IsEmptyDate(c.start)) {
      ASSERT_TRUE(k.SetItemByKey("Y3abc", core::DateToDotText(c.start)));
    }
    // Zeroed first, so a month the call skips reads as 0 and differs from the 7 passed in.
    std::array<std::uint8_t, 12> flags{};
    k.MarkMonthsInYear(c.from, c.to, 7, flags);
    std::string marked;
    // Any value but 7 or 0 becomes a question mark, which no expected text holds, so a wrong value
    // fails too.
    for (std::uint8_t f : flags) marked += f == 7 ? 'x' : (f == 0 ? '.' : '?');
    EXPECT_EQ(marked, c.marked) << c.what;
  }
}

}  // namespace
}  // namespace pel::master
