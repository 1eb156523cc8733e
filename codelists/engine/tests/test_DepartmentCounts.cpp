// Which of the three counts of its department an employee adds to.
#include <gtest/gtest.h>

#include <vector>

#include "codelists/engine/DepartmentCounts.h"

namespace cl = pel::codelists;

TEST(DepartmentCounts, EachEmployeeCountsOnceByStatusAndCancellation) {
  struct Employee {
    std::uint8_t status, cancel;
    std::int32_t department;
  };
  const std::vector<Employee> employees{
      {1, 0, 120},  {12, 0, 120}, {40, 1, 7},  {5, 1, 7},  // a cancelled employee of status 5 is in the headcount
      {30, 0, 9},   {10, 0, 9},   {31, 2, 9},  // only a cancellation byte of exactly 1 cancels
      {11, 1, 9},
  };
  cl::TDepartmentCounts counts;
  for (const Employee& e : employees) cl::CountEmployee(counts, e.status, e.cancel, e.department);
  struct Expected {
    std::int32_t department;
    int in, out, cancelled;
  };
  for (const Expected& x : {Expected{120, 1, 1, 0}, Expected{7, 1, 0, 1}, Expected{9, 2, 1, 1}, Expected{55, 0, 0, 0}}) {
    EXPECT_EQ(cl::CountOf(counts.in_headcount, x.department), x.in) << x.department;
    EXPECT_EQ(cl::CountOf(counts.out_of_headcount, x.department), x.out) << x.department;
    EXPECT_EQ(cl::CountOf(counts.cancelled, x.department), x.cancelled) << x.department;
  }
}
