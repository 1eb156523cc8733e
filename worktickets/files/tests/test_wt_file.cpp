#include <gtest/gtest.h>

#include "worktickets/files/tests/wt_test_support.h"

namespace pel::worktickets {
namespace wt_file_tests {

TEST(WtNumbers, TypedNumbersBecomeHundredthsWithCommaOrPoint) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> hundredths;
  } cases[] = {{"7,5", 750},  {"7.5", 750},   {" 12 ", 1200},         {"", 0},
               {"-", 0},      {"-3,25", -325}, {"0.015", 2},          {"0.025", 2},
               {"1,2.3", {}}, {"abc", {}},    {"7 5", {}},            {",", {}}};
  for (const auto& c : cases) EXPECT_EQ(ParseHundredths(c.text), c.hundredths) << '"' << c.text << '"';
}

TEST(WtNumbers, RoundingTakesHalvesToTheEvenNeighbour) {
  struct Case {
    double x;
    std::int64_t rounded;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {749.5, 750}, {750.5, 750}};
  for (const auto& c : cases) EXPECT_EQ(RoundWt(c.x), c.rounded) << c.x;
  EXPECT_DOUBLE_EQ(RoundWtCents(6.005), 6.0);
}

TEST(WtLabel, CarriesPlantPeriodLengthKindAndState) {
  const Bytes label = MakeLabelRecord({7, 2026, 11, true}, 67, 'C');
  ASSERT_EQ(label.size(), 67u);
  Bytes expected(67, 0);
  expected[1] = 7;
  expected[2] = 26;
  expected[3] = 11;
  expected[4] = 67;
  expected[7] = 'C';
  expected[12] = 'O';
  EXPECT_EQ(label, expected);
  EXPECT_EQ(MakeLabelRecord({7, 2026, 11, false}, 13, 'Y')[12], 'I');
}

TEST(WtShortText, StoredInKamenickyPaddedAndReadBackTrimmed) {
  Bytes field(11, 0);
  PutShortText(field.data(), 10, "Žluť");
  EXPECT_EQ(field, testing::StoredText("Žluť", 10, 10));
  EXPECT_EQ(GetShortText(field.data(), 10), "Žluť");
  // A longer text is cut to the width; a length byte beyond it is taken as the width.
  PutShortText(field.data(), 10, "ABCDEFGHIJKL");
  EXPECT_EQ(GetShortText(field.data(), 10), "ABCDEFGHIJ");
  field[0] = 200;
  EXPECT_EQ(GetShortText(field.data(), 10), "ABCDEFGHIJ");
}

}  // namespace
}  // namespace pel::worktickets
