#include <gtest/gtest.h>

#include "tableview/engine/GridFormCommands.h"

using namespace pel::tableview;
using K = TDoubleClickHandOver::TKind;

TEST(GridFormCommands, DoubleClickHandsTheRowOverByFormKind) {
  struct Case {
    int form_kind;
    TDoubleClickHandOver expected;
  };
  const Case cases[] = {
      {4, {K::MarkRowAndHandOver, 1}}, {42, {K::MarkRowAndHandOver, 1}}, {6, {K::HandOver, 1}},
      {20, {K::HandOver, 1}},          {25, {K::HandOver, 1}},          {-22, {K::HandOver, 1}},
      {33, {K::HandOver, 2}},          {34, {K::HandOver, 34}},         {19, {}},
      {26, {}},                        {0, {}},                         {-15, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(DoubleClickHandOver(c.form_kind), c.expected) << c.form_kind;
  EXPECT_TRUE(DoubleClickCounts(0));
  EXPECT_TRUE(DoubleClickCounts(700));
  EXPECT_FALSE(DoubleClickCounts(701));
  EXPECT_FALSE(DoubleClickCounts(-1));
}

TEST(GridFormCommands, LinkItemsAndBrowsers) {
  EXPECT_TRUE(IsLinkCaption("-> VZP ČR - portál"));
  EXPECT_FALSE(IsLinkCaption("Tisk"));
  EXPECT_FALSE(IsLinkCaption("-"));
  const char expected[] = {0, 'e', 'i', 'f', 'c', 'o', 'x', 0};
  for (int tag = 0; tag <= 7; ++tag) EXPECT_EQ(BrowserLetter(tag), expected[tag]) << tag;
}
