// The general schedule numbers of the schedule list: order, the next and
// previous schedule, and the functions open in each state.
#include <gtest/gtest.h>

#include <vector>

#include "payrolldata/schedules/ScheduleNumbers.h"

using namespace pel::payrolldata;

TEST(ScheduleNumbers, NextAndPreviousWrapAround) {
  TScheduleNumbers n;
  for (int x : {9, 2, 5}) EXPECT_TRUE(n.Add(x));
  EXPECT_FALSE(n.Add(5));
  EXPECT_FALSE(n.Add(0));
  EXPECT_FALSE(n.Add(100));
  struct Case {
    int from;
    bool backwards;
    int to;
  };
  for (const Case& c : {Case{9, false, 2}, Case{2, true, 9}, Case{7, false, 2}, Case{5, false, 9}, Case{5, true, 2}})
    EXPECT_EQ(n.Next(c.from, c.backwards), c.to) << c.from << (c.backwards ? " back" : "");
  EXPECT_EQ(TScheduleNumbers().Next(4, false), 4);
  EXPECT_EQ(n.Free().size(), 96U);
}

TEST(ScheduleNumbers, FunctionsFollowTheStateOfTheList) {
  struct Case {
    int used;  // schedules 1..used
    bool editable;
    TScheduleFunctions open;
  };
  const std::vector<Case> cases = {
      {3, false, {true, false, false}}, {0, false, {false, false, false}}, {99, true, {true, false, true}},
      {0, true, {false, true, false}},  {3, true, {true, true, true}},
  };
  for (const Case& c : cases) {
    TScheduleNumbers n;
    for (int x = 1; x <= c.used; ++x) (void)n.Add(x);
    const TScheduleFunctions f = n.Functions(c.editable);
    EXPECT_EQ(f.show, c.open.show) << c.used << c.editable;
    EXPECT_EQ(f.add, c.open.add) << c.used << c.editable;
    EXPECT_EQ(f.remove, c.open.remove) << c.used << c.editable;
  }
}
