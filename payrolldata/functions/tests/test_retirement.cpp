// The retirement date by birth year, sex and children, its update modes and
// the processing-state texts.
#include <gtest/gtest.h>

#include <string>

#include "payrolldata/functions/RetirementDate.h"

using namespace pel;
using namespace pel::payrolldata;

// Checks worked birth dates against RetirementDate directly, then sends one birth date through
// UpdateRetirementDate with changing arguments and watches the stored date and the flag.
TEST(RetirementDate, AgesAndDates) {
  struct Case {
    int y, m, d;
    bool woman;
    int children;
    int ry, rm, rd;
  };
  // The day is cut to the month's length: 31.12.1962 gives 30.6.2027, as June has no 31st. Year
  // 1799 and month 0 give a date of zeros.
  const Case cases[] = {
      {1960, 3, 15, false, 0, 2024, 5, 15},  {1958, 8, 31, true, 2, 2019, 10, 31},
      {1962, 12, 31, true, 0, 2027, 6, 30},  {1936, 6, 1, true, 3, 1990, 6, 1},
      {1930, 6, 1, false, 0, 1990, 6, 1},    {1989, 1, 1, true, 5, 2056, 1, 1},
      {1988, 2, 10, false, 0, 2055, 1, 10},  {1799, 1, 1, false, 0, 0, 0, 0},
      {1960, 0, 1, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that the zeros of a refused date are really written.
    int d = -1, m = -1, y = -1;
    RetirementDate(c.y, c.m, c.d, d, m, y, c.children, c.woman);
    EXPECT_EQ(y, c.ry) << c.y << " " << c.woman;
    EXPECT_EQ(m, c.rm) << c.y << " " << c.woman;
    EXPECT_EQ(d, c.rd) << c.y << " " << c.woman;
  }
}

TEST(RetirementDate, UpdateModes) {
  core::TYPDATUM stored{1, 1, 2000};
  bool differs = true;
  UpdateRetirementDate(0, 15, 3, 1960, false, 0, 1, stored, differs);
  EXPECT_EQ(stored, (core::TYPDATUM{1, 1, 2000}));
  EXPECT_FALSE(differs);
  UpdateRetirementDate(8, 15, 3, 1960, false, 0, 0, stored, differs);
  EXPECT_EQ(stored, (core::TYPDATUM{1, 1, 2000}));
  UpdateRetirementDate(8, 15, 3, 1960, false, 0, 10, stored, differs);
  EXPECT_EQ(stored, (core::TYPDATUM{15, 5, 2024}));
  EXPECT_TRUE(differs);
  // The call before left 15.5.2024 stored, the date this birth date yields, so nothing differs.
  UpdateRetirementDate(0, 15, 3, 1960, false, 0, 2, stored, differs);
  EXPECT_FALSE(differs);
}
