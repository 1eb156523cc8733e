// The hidden-employee filter of the employee list: filter texts as the
// dialog composes them, and which employees they hide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codelists/engine/HiddenEmployeeFilter.h"

namespace cl = pel::codelists;

TEST(HiddenEmployeeFilter, TextsParseIntoHiddenStatesGroupsAndCancelled) {
  struct Case {
    const char* text;
    bool show_cancelled;
    const char* states;
    const char* groups;
  };
  const std::vector<std::string> others{"4", "9"};
  for (const Case& c : {
           Case{"", true, "", ""},
           Case{"*#*", true, "", ""},
           Case{",-5,10,30,*#*,-7,30", true, "<10><30>", "<30>"},
           Case{",-2,-8", true, "<-8><20><21><22><23><24><25><26><27><28><29>", ""},
           Case{",-1,-3,-4", false, "<30><10>", ""},
           // Listed states count only under -5, listed groups only under -7.
           Case{",10,30,*#*,30", true, "", ""},
           Case{"*#*,-6", true, "", "<4><9>"},
           Case{"*#*,-6,-7,12,4", true, "", "<4><9><12><4>"},
       }) {
    SCOPED_TRACE(c.text);
    const cl::THiddenEmployeeFilter f = cl::ParseHiddenEmployeeFilter(c.text, others);
    EXPECT_EQ(f.show_cancelled, c.show_cancelled);
    EXPECT_EQ(f.hidden_states, c.states);
    EXPECT_EQ(f.hidden_groups, c.groups);
  }
}

TEST(HiddenEmployeeFilter, WhichEmployeesAFilterHides) {
  struct Case {
    const char* text;
    cl::TEmployeeFilterFacts employee;
    bool hidden;
  };
  for (const Case& c : {
           // States 10 and 30 and group 30; a group number hides no state.
           Case{",-5,10,30,*#*,-7,30", {10, 0, false, "1"}, true},
           Case{",-5,10,30,*#*,-7,30", {30, 0, false, "1"}, true},
           Case{",-5,10,30,*#*,-7,30", {1, 0, false, "30"}, true},
           Case{",-5,10,30,*#*,-7,30", {1, 0, false, "3"}, false},
           Case{",-5,10,*#*,-7,30", {30, 0, false, "1"}, false},
           // Leaving this month keeps states 20 to 27 shown under -8, never 28.
           Case{",-2,-8", {24, 2, false, ""}, false},
           Case{",-2,-8", {24, 0, false, ""}, true},
           Case{",-2,-8", {28, 2, false, ""}, true},
           Case{",-2,-8", {28, 0, false, ""}, true},
           Case{",-2", {24, 2, false, ""}, true},
           Case{",-2,-8", {1, 0, false, ""}, false},
           // Cancelled employees only under -1.
           Case{",-1", {1, 0, true, ""}, true},
           Case{",-2", {1, 0, true, ""}, false},
           Case{"*#*", {30, 0, true, "30"}, false},
       }) {
    SCOPED_TRACE(std::string(c.text) + " state " + std::to_string(c.employee.working_state) + " VYSTMES " +
                 std::to_string(c.employee.leaving_month) + " group " + c.employee.group);
    EXPECT_EQ(cl::HidesEmployee(cl::ParseHiddenEmployeeFilter(c.text, {}), c.employee), c.hidden);
  }
}
