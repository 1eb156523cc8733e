/*
 * Checks the menu action table from two sides. One test walks all rows in order, applies the rules
 * of each row's kind and compares the totals; the other looks up chosen numbers and compares whole
 * rows, then asks for numbers that have none.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "mainwindow/engine/ActionTable.h"
#include "mainwindow/engine/U_Tally.h"

using namespace pel::mainwindow;

TEST(ActionTable, HoldsFiveHundredTwentySevenRowsOfFourKinds) {
  std::map<ActionKind, int> count;
  // Starting at 0 with a strict comparison also rules out duplicates and numbers below 1.
  int previous = 0;
  for (const MenuAction& a : MenuActions()) {
    EXPECT_GT(a.number, previous) << "rows in ascending order";
    previous = a.number;
    ++count[a.kind];
    const std::string cmd = a.command;
    switch (a.kind) {
      case ActionKind::Router: {
        EXPECT_STREQ(a.program, "Tallyhub.exe");
        // A failed ASSERT leaves the whole test, so the totals below are then not checked.
        ASSERT_TRUE(cmd.starts_with("R0 ")) << a.number;
        // The router reads a code it can run from every row.
        const ParsedActionCommand p = ParseActionCommand(std::string(a.program) + " " + cmd + "TT" +
                                                         std::to_string(a.number));
        // Row 2, for example, is parsed from "Tallyhub.exe R0 1008TT2": its code must fall in a
        // known range, and the 2 after "TT" must come back as the menu number.
        EXPECT_NE(ActionRangeOf(p.code), ActionRange::None) << a.number;
        EXPECT_EQ(p.menu_number, a.number);
        break;
      }
      case ActionKind::RouterLocked:
        EXPECT_STREQ(a.program, "Tallyhub.exe");
        EXPECT_FALSE(cmd.starts_with("R0")) << a.number;
        break;
      // The command is left unchecked because both forms occur: row 64 starts with "R0", row 141
      // does not.
      case ActionKind::Runner: EXPECT_STREQ(a.program, "LAUNVIX.EXE"); break;
      case ActionKind::Program: EXPECT_TRUE(cmd.starts_with("R0")) << a.number; break;
    }
  }
  // The four counts below add up to this size: 458 + 12 + 54 + 3 = 527.
  EXPECT_EQ(MenuActions().size(), 527u);
  EXPECT_EQ(count[ActionKind::Router], 458);
  EXPECT_EQ(count[ActionKind::RouterLocked], 12);
  EXPECT_EQ(count[ActionKind::Runner], 54);
  EXPECT_EQ(count[ActionKind::Program], 3);
  EXPECT_EQ(MenuActions().front().number, 2);
  EXPECT_EQ(MenuActions().back().number, 725);
}

TEST(ActionTable, RowsByActionNumber) {
  struct Case {
    int number;
    ActionKind kind;
    const char* program;
    const char* command;
  };
  const Case cases[] = {
      {2, ActionKind::Router, "Tallyhub.exe", "R0 1008"},
      {45, ActionKind::Router, "Tallyhub.exe", "R0 1 182"},
      {273, ActionKind::Router, "Tallyhub.exe", "R0 0 1103"},
      {604, ActionKind::Router, "Tallyhub.exe", "R0 3202"},
      {606, ActionKind::Router, "Tallyhub.exe", "R0 3367"},
      {696, ActionKind::Router, "Tallyhub.exe", "R0 15 1220"},
      {39, ActionKind::RouterLocked, "Tallyhub.exe", "2501"},
      {556, ActionKind::RouterLocked, "Tallyhub.exe", "2 210"},
      {722, ActionKind::Router, "Tallyhub.exe", "R0 3 210"},
      {723, ActionKind::RouterLocked, "Tallyhub.exe", "4 210"},
      {724, ActionKind::Router, "Tallyhub.exe", "R0 1201"},
      {725, ActionKind::Router, "Tallyhub.exe", "R0 1086"},
      {64, ActionKind::Runner, "LAUNVIX.EXE", "R0 CALCORA.EXE 8"},
      {141, ActionKind::Runner, "LAUNVIX.EXE", "CALCORA.EXE 0"},
      {371, ActionKind::Runner, "LAUNVIX.EXE", "ANTEVAL.EXE"},
      {638, ActionKind::Runner, "LAUNVIX.EXE", "SHIFTOW.EXE 2174"},
      {421, ActionKind::Program, "GROVIX.EXE", "R0"},
      {502, ActionKind::Program, "KOVRALINK.EXE", "R0 4200"},
      {582, ActionKind::Program, "ZORVIK.EXE", "R0 4201"},
  };
  for (const Case& c : cases) {
    const MenuAction* a = FindMenuAction(c.number);
    // Must stop here on null, since the next lines dereference the row.
    ASSERT_NE(a, nullptr) << c.number;
    EXPECT_EQ(a->kind, c.kind) << c.number;
    EXPECT_STREQ(a->program, c.program) << c.number;
    EXPECT_STREQ(a->command, c.command) << c.number;
  }
  // Numbers before the first row (2), after the last (725) and missing in between must give null,
  // not a neighbouring row.
  for (int gap : {0, 1, 3, 10, 12, 698, 726, -1, 100000}) EXPECT_EQ(FindMenuAction(gap), nullptr) << gap;
}
