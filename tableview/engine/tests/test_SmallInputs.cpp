#include <gtest/gtest.h>

#include "tableview/engine/SmallInputs.h"

using namespace pel::tableview;

TEST(SmallInputs, DisplayFormatFollowsDecimalsAndCurrency) {
  EXPECT_EQ(NumberDisplayFormat(2, true), ",0.00 Kč;-,0.00 Kč");
  EXPECT_EQ(NumberDisplayFormat(0, false), ",0.;-,0.");
  EXPECT_EQ(NumberDisplayFormat(0, true), ",0. Kč;-,0. Kč");
}

TEST(SmallInputs, LimitCheck) {
  const std::string below = "Hodnota je menší než mezní hodnota ";
  const std::string above = "Hodnota je větší než mezní hodnota ";
  struct Case {
    long double value, lower, upper;
    std::optional<std::string> message;
  } cases[] = {
      {-1e9L, 0, 0, std::nullopt},     // no limits
      {1e9L, 5, 5, std::nullopt},      // equal limits: no check
      {1899, 1900, 2100, below},
      {1900, 1900, 2100, std::nullopt},  // a limit itself is accepted
      {2100, 1900, 2100, std::nullopt},
      {2101, 1900, 2100, above},
      {-0.5L, 0, 10, below},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NumberLimitMessage(c.value, c.lower, c.upper), c.message) << static_cast<double>(c.value);
}

TEST(SmallInputs, EditTextReadsLeniently) {
  EXPECT_EQ(ParseNumberEditText("25 430 Kč"), 25430.0L);
  EXPECT_EQ(ParseNumberEditText("12,5"), 12.5L);
  EXPECT_EQ(ParseNumberEditText("12.5"), 12.5L);
  EXPECT_EQ(ParseNumberEditText("-3"), -3.0L);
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
  EXPECT_EQ(ComboInitialSelection(items, -1, "001"), 2);  // the last equal item
  EXPECT_EQ(ComboInitialSelection(items, -1, "00"), -1);
  EXPECT_EQ(ComboInitialSelection(items, 1, "001"), 1);
  EXPECT_EQ(ComboInitialSelection(items, 4, ""), -1);
  EXPECT_EQ(ComboInitialSelection(items, -2, "001"), -1);
}

TEST(SmallInputs, Layouts) {
  const auto n = NumberDialogLayout(20, 12, 10);
  EXPECT_EQ(n.prompt.width, 180);
  EXPECT_EQ(n.edit.left, 230);
  EXPECT_EQ(n.edit.width, 150);
  EXPECT_EQ(n.form_width, 405);
  EXPECT_EQ(n.cancel.left, (405 - 150) / 3);
  EXPECT_EQ(n.ok.left, 2 * ((405 - 150) / 3) + 75);
  EXPECT_EQ(NumberDialogLayout(1, 12, 1).form_width, 225);  // the least width

  const auto c = ComboDialogLayout(10, 12, 5);
  EXPECT_EQ(c.edit.left, 132);
  EXPECT_EQ(c.edit.top, 21);
  EXPECT_EQ(c.form_height, 126);
  EXPECT_EQ(ComboDialogLayout(0, 12, 0).form_width, 213);

  const auto g = NetToGrossDialogLayout(19, 12, 10);
  EXPECT_EQ(g.prompt.top, 79);
  EXPECT_EQ(g.result_label.top, 129);
  EXPECT_EQ(g.result_panel.left, g.edit.left);
  EXPECT_EQ(g.result_panel.width, g.edit.width);
  EXPECT_EQ(g.ok.top, 175);
  EXPECT_EQ(g.form_height, 250);
}
