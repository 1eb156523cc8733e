/*
 * Checks the helpers behind small input dialogs: reading and writing number texts, rounding wages,
 * choosing a combo box's first selection and placing controls. The helpers are called directly
 * with plain values, so no dialog is opened.
 */
#include <gtest/gtest.h>

#include "tableview/engine/SmallInputs.h"

using namespace pel::tableview;

TEST(SmallInputs, EditTextReadsLeniently) {
  EXPECT_EQ(ParseNumberEditText("25 430 Kč"), 25430.0L);
  EXPECT_EQ(ParseNumberEditText("12,5"), 12.5L);
  EXPECT_EQ(ParseNumberEditText("12.5"), 12.5L);
  EXPECT_EQ(ParseNumberEditText("-3"), -3.0L);
  // Input without digits yields no value rather than 0, so callers can tell an empty edit from a
  // typed zero.
  EXPECT_FALSE(ParseNumberEditText("").has_value());
  EXPECT_FALSE(ParseNumberEditText(" Kč").has_value());
  EXPECT_EQ(NumberEditText(2026, 0), "2026");
  EXPECT_EQ(NumberEditText(1.5L, 2), "1,50");
}

TEST(SmallInputs, GrossWageAndNetRounding) {
  EXPECT_EQ(GrossWageText(25430), "25 430 Kč ");
  EXPECT_EQ(GrossWageText(0), "0 Kč ");
  EXPECT_EQ(GrossWageText(1234567), "1 234 567 Kč ");
  EXPECT_EQ(NetWageOfEdit(20000.5L), 20000);  // halves to even
  EXPECT_EQ(NetWageOfEdit(20001.5L), 20002);
  EXPECT_EQ(NetWageOfEdit(19999.6L), 20000);
}

TEST(SmallInputs, ComboInitialSelection) {
  const std::vector<std::string> items = {"001", "002", "001", "003"};
  // Only -1 starts a search by text, and it needs a full match. A valid index wins over the text,
  // while 4 (one past the end) and -2 select nothing.
  EXPECT_EQ(ComboInitialSelection(items, -1, "001"), 2);  // the last equal item
  EXPECT_EQ(ComboInitialSelection(items, -1, "00"), -1);
  EXPECT_EQ(ComboInitialSelection(items, 1, "001"), 1);
  EXPECT_EQ(ComboInitialSelection(items, 4, ""), -1);
  EXPECT_EQ(ComboInitialSelection(items, -2, "001"), -1);
}

TEST(SmallInputs, Layouts) {
  const auto c = ComboDialogLayout(10, 12, 5);
  EXPECT_EQ(c.edit.left, 132);
  EXPECT_EQ(c.edit.top, 21);
  EXPECT_EQ(c.form_height, 126);
  EXPECT_EQ(ComboDialogLayout(0, 12, 0).form_width, 213);

  const auto g = NetToGrossDialogLayout(19, 12, 10);
  EXPECT_EQ(g.prompt.top, 79);
  EXPECT_EQ(g.result_label.top, 129);
  // The result panel must line up with the edit field above it, whatever the text sizes.
  EXPECT_EQ(g.result_panel.left, g.edit.left);
  EXPECT_EQ(g.result_panel.width, g.edit.width);
  EXPECT_EQ(g.ok.top, 175);
  EXPECT_EQ(g.form_height, 250);
}
