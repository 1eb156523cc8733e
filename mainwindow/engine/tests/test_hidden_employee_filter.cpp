/*
 * Checks the stored text that says which employees are hidden, and the number lists typed into it.
 * A choice is built into text and read back, with negative codes standing for ticked boxes and
 * positive numbers for states or groups. The marker *#* separates the group part, so the same
 * number can mean a state before it and a group after it.
 */
#include <gtest/gtest.h>

#include "mainwindow/engine/HiddenEmployeeFilter.h"

using namespace pel::mainwindow;

namespace {

using List = std::vector<std::string>;

// Code -5 announces a state list and -7 a group list; numbers come out sorted, so groups "7,3" are
// stored as 3,7.
TEST(HiddenEmployeeFilter, ChoicesGiveTheirTextAndReadBack) {
  const struct {
    const char* what;
    THiddenEmployeeChoice choice;
    const char* text;
  } cases[] = {
      {"nothing", {}, ""},
      {"states with a range", {.by_state = true, .states = "10,20..22"}, ",-5,10,20,21,22"},
      {"boxes", {.cancelled = true, .outside_state = true, .starting = true, .not_introduced = true,
                 .ended_this_month = true},
       ",-1,-2,-3,-4,-8"},
      {"groups only", {.outside_my_group = true, .by_group = true, .groups = "7,3"}, "*#*,-6,-7,3,7"},
      {"both parts", {.cancelled = true, .by_group = true, .groups = "12"}, ",-1,*#*,-7,12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BuildHiddenEmployeeFilter(c.choice), c.text);
    // Reading cannot restore the typed form: "10,20..22" returns as "10,20,21,22".
    THiddenEmployeeChoice expected = c.choice;
    // Read back, the edits hold the parsed lists.
    expected.states = expected.by_state ? "10,20,21,22" : "";
    expected.groups = expected.by_group ? (std::string(c.what) == "groups only" ? "3,7" : "12") : "";
    EXPECT_EQ(ReadHiddenEmployeeFilter(c.text), expected);
  }
  // A separator with nothing around it equals no choice.
  EXPECT_EQ(ReadHiddenEmployeeFilter("*#*"), THiddenEmployeeChoice{});
}

// A bad item is dropped without losing its neighbours. Group numbers may have nine digits, but not
// ten.
TEST(HiddenEmployeeFilter, NumberListsDropInvalidItemsAndCapRanges) {
  const struct {
    const char* text;
    bool groups;
    List result;
  } cases[] = {
      {" ,10, 20..22,", false, {"10", "20", "21", "22"}},
      {"31,5,x,-3,5", false, {"5"}},              // outside 0..30, not a number, a repeat
      {"28..40", false, {"28", "29", "30"}},       // capped at 30
      {"9..7", false, {"7", "8", "9"}},
      {"3..x,4", false, {"4"}},                    // a range with a bad end goes whole
      {"..12..", false, {"12"}},                   // outer dots stripped
      {"1..100", true, {}},                         // filled below
      {"999999999,1000000000", true, {"999999999"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    List got = c.groups ? ParseGroupNumberList(c.text, true, true) : ParseStateNumberList(c.text, true, true);
    // This row has no expected list in the table, so it must skip the general comparison below.
    if (std::string(c.text) == "1..100") {
      EXPECT_EQ(got.size(), 30u);  // only the first 30 numbers of the range
      EXPECT_NE(std::find(got.begin(), got.end(), "30"), got.end());
      EXPECT_EQ(std::find(got.begin(), got.end(), "31"), got.end());
      continue;
    }
    EXPECT_EQ(got, c.result);
  }
}

}  // namespace
