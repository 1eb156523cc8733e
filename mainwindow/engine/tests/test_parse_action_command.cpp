#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/engine/U_Tally.h"

using namespace pel::mainwindow;

TEST(ParseActionCommand, CodeParameterAndMenuNumberFromTheLastWords) {
  struct Case {
    const char* text;
    std::int32_t code, parameter, menu_number;
    std::size_t words;
  };
  const Case cases[] = {
      {"Tallyhub.exe 5 1123", 1123, 5, -1, 3},
      {"Tallyhub.exe R0 1123TT41", 1123, 0, 41, 3},
      {"Tallyhub.exe 12", 12, 0, -1, 2},  // the program name never becomes a parameter
      {"  /x/Tallyhub.exe   2   78TT121  ", 78, 2, 121, 3},
      {"Tallyhub.exe 300 1005", 1005, 300, -1, 3},
      {"Tallyhub.exe 7TT", 7, 0, 0, 2},         // menu number 0 then overwrites the stored one
      {"Tallyhub.exe TT5", -1, 0, 5, 2},
      {"Tallyhub.exe abc", -1, 0, -1, 2},       // not a number: nothing runs
      {"Tallyhub.exe x 1001", 1001, 0, -1, 3},  // a parameter that is no number is 0
      {"Tallyhub.exe 1 2 3TTx", 3, 2, 0, 4},
      {"Tallyhub.exe 99999999999", -1, 0, -1, 2},  // beyond 32 bits
      {"Tallyhub.exe -5", -5, 0, -1, 2},
      {"1005", 1005, 0, -1, 1},
      {"", -1, 0, -1, 0},
      {"    ", -1, 0, -1, 0},
  };
  for (const Case& c : cases) {
    const ParsedActionCommand p = ParseActionCommand(c.text);
    EXPECT_EQ(p.code, c.code) << c.text;
    EXPECT_EQ(p.parameter, c.parameter) << c.text;
    EXPECT_EQ(p.menu_number, c.menu_number) << c.text;
    EXPECT_EQ(p.words.size(), c.words) << c.text;
  }
}

TEST(ActionRange, RangeEndsBelongToTheirRanges) {
  struct Case {
    std::int32_t code;
    ActionRange range;
  };
  const Case cases[] = {
      {-1, ActionRange::None},           {0, ActionRange::Report},
      {1000, ActionRange::Report},       {1001, ActionRange::Table},
      {2000, ActionRange::Table},        {2001, ActionRange::Refused},
      {2500, ActionRange::Refused},      {2501, ActionRange::Optimisation},
      {3000, ActionRange::Optimisation}, {3001, ActionRange::StoredReport},
      {3367, ActionRange::StoredReport}, {4000, ActionRange::StoredReport},
      {4001, ActionRange::BankTask},     {4100, ActionRange::BankTask},
      {4101, ActionRange::PostalTask},   {4150, ActionRange::PostalTask},
      {4151, ActionRange::FundsTask},    {4199, ActionRange::FundsTask},
      {4200, ActionRange::None},         {INT32_MIN, ActionRange::None},
  };
  for (const Case& c : cases) EXPECT_EQ(ActionRangeOf(c.code), c.range) << c.code;
  EXPECT_EQ(ActionTaskText(ActionRange::Table), "Zobrazení tabulek a editačních formulářů");
  EXPECT_EQ(ActionTaskText(ActionRange::None), "Inicializace datových prostředků");
}
