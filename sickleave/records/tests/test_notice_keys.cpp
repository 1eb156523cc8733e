/*
 * Checks the key helpers against tables of edge values; each table runs through EXPECT macros, so
 * one failing row is reported with its input and the rest still run.
 */
#include <gtest/gtest.h>

#include "sickleave/records/NoticeKeys.h"

namespace pel::sickleave {
namespace {

// Outer blanks go before padding, so "  123  " gains fifteen zeros just as "123" does.
TEST(NoticeKeys, DecisionNumbersCompareAfterPaddingToEighteen) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"123", "000000000000000123"},
      {"  123  ", "000000000000000123"},
      {"", "000000000000000000"},
      {"123456789012345678", "123456789012345678"},
      {"1234567890123456789", "123456789012345678"},  // cut to its first 18
      {"000042$2603051407F", "000042$2603051407F"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZeroPadTo18(c.in), c.out) << c.in;
}

// Blanks are dropped first: " 12 3 45 " becomes "12345", then "123 45"; other lengths get no
// blank.
TEST(NoticeKeys, PostcodeGetsItsBlankAfterTheThirdOfFive) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"12345", "123 45"}, {" 12 3 45 ", "123 45"}, {"1234", "1234"}, {"123456", "123456"}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(FormatPostcode(c.in), c.out) << c.in;
}

TEST(NoticeKeys, KindBytesOfDeletedAndReplacedNoticesAreKnownOthersAreDamage) {
  // The loop variable stays an int so a failure prints a number, not a character.
  for (int k : {0, 6, 200, 206, 220, 226}) EXPECT_TRUE(IsKnownKindByte(static_cast<std::uint8_t>(k))) << k;
  for (int k : {7, 150, 199, 207, 219, 227, 255}) EXPECT_FALSE(IsKnownKindByte(static_cast<std::uint8_t>(k))) << k;
}

TEST(NoticeKeys, OnlySicknessItselfIsASicknessCase) {
  // A local type suffices because IsSicknessCase takes any type with GetBenefitKind.
  struct FakeCase {
    int kind;
    [[nodiscard]] int GetBenefitKind() const { return kind; }
  };
  EXPECT_TRUE(IsSicknessCase(FakeCase{0}));
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(IsSicknessCase(FakeCase{k})) << k;
}

}  // namespace
}  // namespace pel::sickleave
