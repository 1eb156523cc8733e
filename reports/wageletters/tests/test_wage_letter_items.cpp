// A wage assessment letter's items by code, read back after the letter
// form's values are stored: what only the parameter letter may choose, the
// logo only for the companies that have logos, texts cut to what the form
// takes, and the values the form refuses.

#include <gtest/gtest.h>

#include <string>

#include "payrolldata/wageassessment/WageAssessmentLetters.h"
#include "reports/wageletters/WageLetterItems.h"

namespace pel::reports::wageletters {
namespace {

using payrolldata::Type_MzdVym_obj;

TLetterValues Typed() {
  TLetterValues v;
  v.logo = 3;
  v.base_wage = 32000;
  v.amounts = {1000, 2000, 0, 400, 500};
  v.texts = {"Osobní ohodnocení", std::string(60, 'x'), "", "Příplatek za vedení", "Prémie"};
  v.rows_used = {true, true, false, true, false};
  v.letter_date = {15, 3, 2026};
  v.valid_from = {1, 4, 2026};
  v.pay_day = 12;
  v.amount_position = 120;
  v.power_of_attorney = true;
  return v;
}

// The stored letter starts with row 3 chosen, logo 2, position 90 and the
// power-of-attorney text set.
Type_MzdVym_obj WageLetterItemsStored() {
  Type_MzdVym_obj l;
  l.SetEmployeeId(41);
  l.SetOption(3, true);
  l.SetLogo(2);
  l.SetAmountPosition(90);
  l.SetPowerOfAttorney(true);
  return l;
}

TEST(WageLetterItems, WhatEachLetterStoresByItsKindAndTheCompanysVariant) {
  const struct Case {
    const char* name;
    bool parameter_letter;
    int variant;
    std::string rows;  // items 10164 - 10168
    const char *logo, *position, *attorney;
  } cases[] = {
      {"parameter letter, logo variant", true, 56, "11010", "3", "120", "1"},
      {"parameter letter, other company", true, 12, "11010", "0", "120", "0"},
      // a letter keeps the rows, logo, position and attorney text it was given
      {"letter, logo variant", false, 56, "00100", "2", "90", "1"},
      {"letter, other company", false, 12, "00100", "0", "90", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Type_MzdVym_obj l = WageLetterItemsStored();
    StoreLetterValues(l, Typed(), c.parameter_letter, c.variant);
    std::string rows;
    for (int code = 10164; code <= 10168; ++code) rows += *LetterItemText(l, code);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(*LetterItemText(l, 10152), c.logo);
    EXPECT_EQ(*LetterItemText(l, 10172), c.position);
    EXPECT_EQ(*LetterItemText(l, 10173), c.attorney);
    // what every letter takes from the form
    EXPECT_EQ(*LetterItemText(l, 10151), "41");
    EXPECT_EQ(*LetterItemText(l, 10153), "32000");
    EXPECT_EQ(*LetterItemText(l, 10154), "1000");
    EXPECT_EQ(*LetterItemText(l, 10158), "500");
    EXPECT_EQ(*LetterItemText(l, 10159), "Osobní ohodnocení");
    EXPECT_EQ(*LetterItemText(l, 10160), std::string(50, 'x'));
    EXPECT_EQ(*LetterItemText(l, 10169), "15.03.2026");
    EXPECT_EQ(*LetterItemText(l, 10170), "01.04.2026");
    EXPECT_EQ(*LetterItemText(l, 10171), "12");
    // the values read back as the form shows them
    const TLetterValues back = LetterValuesOf(l);
    EXPECT_EQ(back.texts[3], "Příplatek za vedení");
    EXPECT_EQ(back.amounts[3], 400);
  }
}

// The master items with the linked employee are read on the list screen.
TEST(WageLetterItems, WithoutALinkedEmployeeMasterItemsAreEmpty) {
  const Type_MzdVym_obj l;
  for (const int code : {1, 2, 4, 6, 18, 19, 47, 2999}) EXPECT_EQ(LetterItemText(l, code), std::string()) << code;
  EXPECT_EQ(LetterItemText(l, 12345), std::nullopt);
}

TEST(WageLetterItems, ThePayDayIsADayOfTheMonth) {
  const struct Case {
    int pay_day;
    bool accepted;
  } cases[] = {{0, true}, {1, true}, {31, true}, {32, false}, {-1, false}};
  for (const Case& c : cases) {
    TLetterValues v = Typed();
    v.pay_day = c.pay_day;
    EXPECT_EQ(LetterValuesProblem(v).empty(), c.accepted) << c.pay_day;
  }
}

}  // namespace
}  // namespace pel::reports::wageletters
