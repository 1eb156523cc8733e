/*
 * Checks the rules that decide what a grid form hands over when a row is double-clicked or
 * confirmed with Enter, and two small helpers for link menu items. Both hand-over functions map a
 * form kind to an action with a code, so each table pairs a kind with the expected result and
 * compares the whole structure.
 */
#include <gtest/gtest.h>

#include "tableview/engine/GridFormCommands.h"

using namespace pel::tableview;
using K = TDoubleClickHandOver::TKind;

TEST(GridFormCommands, DoubleClickHandsTheRowOverByFormKind) {
  struct Case {
    int form_kind;
    TDoubleClickHandOver expected;
  };
  // Empty braces mean the default hand-over, expected for 19, 26, 0 and -15. The code varies even
  // within one action: 6 gives 1, 33 gives 2, and 34 gives 34.
  const Case cases[] = {
      {4, {K::MarkRowAndHandOver, 1}}, {42, {K::MarkRowAndHandOver, 1}}, {6, {K::HandOver, 1}},
      {20, {K::HandOver, 1}},          {25, {K::HandOver, 1}},          {-22, {K::HandOver, 1}},
      {33, {K::HandOver, 2}},          {34, {K::HandOver, 34}},         {19, {}},
      {26, {}},                        {0, {}},                         {-15, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(DoubleClickHandOver(c.form_kind), c.expected) << c.form_kind;
  // Both ends of the range count: 0 and 700 are accepted, while 701 and any tested negative value
  // are refused.
  EXPECT_TRUE(DoubleClickCounts(0));
  EXPECT_TRUE(DoubleClickCounts(700));
  EXPECT_FALSE(DoubleClickCounts(701));
  EXPECT_FALSE(DoubleClickCounts(-1));
}

// Enter is not the double click: kind 3 takes the row over, 42, 8, 22 and
// 35-37 hand nothing, 33 and 34 hand code 1.
TEST(GridFormCommands, EnterHandsTheRowOverByFormKind) {
  struct Case {
    int form_kind;
    TDoubleClickHandOver expected;
  };
  const Case cases[] = {
      {3, {K::TakeOver, 0}}, {4, {K::MarkRowAndHandOver, 1}}, {15, {K::MarkRowAndHandOver, 1}},
      {42, {}},              {6, {K::HandOver, 1}},           {33, {K::HandOver, 1}},
      {34, {K::HandOver, 1}}, {-22, {K::HandOver, 1}},        {8, {}},
      {22, {}},              {35, {}},                        {0, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(EnterHandOver(c.form_kind), c.expected) << c.form_kind;
}

TEST(GridFormCommands, LinkItemsAndBrowsers) {
  EXPECT_TRUE(IsLinkCaption("-> VZP ČR - portál"));
  EXPECT_FALSE(IsLinkCaption("Tisk"));
  EXPECT_FALSE(IsLinkCaption("-"));
  // The index is the tag, so tag 3 must give 'f'. The zeros at 0 and 7 pin the tags just outside 1
  // to 6, which have no letter.
  const char expected[] = {0, 'e', 'i', 'f', 'c', 'o', 'x', 0};
  for (int tag = 0; tag <= 7; ++tag) EXPECT_EQ(BrowserLetter(tag), expected[tag]) << tag;
}
