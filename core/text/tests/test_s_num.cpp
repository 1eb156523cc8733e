/*
 * Checks the number helpers: the bytes and rounding of the 6-byte real, rounding to decimals and
 * to integers, the writing of numbers as text and the reading of text with its error places. Many
 * tests compare with fixed tables; others carry a second form of the arithmetic in extended reals
 * and compare the helper with it over long lists of values. That second form, and the literals
 * ending in L, count on a long double with a 64-bit mantissa. The decimal separator is the one
 * setting a test changes, and that test puts the comma back before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"

namespace pel::core {
namespace {

using Bytes = std::array<std::uint8_t, 6>;

// Gives the six stored bytes as an array, so that two values can be compared byte for byte with
// ==.
Bytes to_bytes(double v) {
  Bytes b{};
  DoubleToReal48(v, b.data());
  return b;
}

// The first byte is the exponent plus 129, the other five hold the fraction from its lowest byte
// up, and the top bit of the last byte is the sign. 10.0 is 1.25 * 2^3: 129 + 3 = 0x84, and the
// fraction .25 in the seven bits under the sign is 0x20. -1.5 has 0x80 for the sign and 0x40 for
// the half, together 0xC0.
TEST(Real48, KnownBytePatterns) {
  struct Case {
    double value;
    Bytes bytes;
  };
  // 0.1 is 1.6 * 2^-4, whose binary fraction has no end; the lowest byte is 0xCD and not 0xCC
  // because the bits cut off round it up.
  const std::vector<Case> cases = {
      {0.0, {0, 0, 0, 0, 0, 0}},
      {1.0, {0x81, 0, 0, 0, 0, 0}},
      {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
      {-1.5, {0x81, 0, 0, 0, 0, 0xC0}},
      {2.0, {0x82, 0, 0, 0, 0, 0}},
      {0.5, {0x80, 0, 0, 0, 0, 0}},
      {10.0, {0x84, 0, 0, 0, 0, 0x20}},
      {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(to_bytes(c.value), c.bytes);
    // StoreAsReal48 must give what the way through the bytes gives, or a value in memory would
    // differ from the same value read back from a record.
    EXPECT_EQ(Real48ToDouble(c.bytes.data()), StoreAsReal48(c.value));
  }
  // A zero exponent byte is zero whatever the other bytes hold.
  const Bytes junk = {0, 0xFF, 0x12, 0x34, 0x56, 0xFF};
  EXPECT_EQ(Real48ToDouble(junk.data()), 0.0);
}

TEST(Real48, RoundTripsAndFortyBitRounding) {
  for (double v : {1234.56, -1234.56, 0.01, 12345678.9, 3.14159, 1e-30, 1e30}) {
    SCOPED_TRACE(v);
    const double stored = StoreAsReal48(v);
    // With its leading one the mantissa has 40 bits, so rounding to the nearest moves a value by
    // at most half the last bit, 2^-40 of its size.
    EXPECT_NEAR(stored, v, std::fabs(v) * 0x1p-40);
    EXPECT_EQ(StoreAsReal48(stored), stored);  // a stored value stays put
    // The stored double and the value it came from share their bytes, so writing a value that was
    // read back changes nothing.
    EXPECT_EQ(to_bytes(stored), to_bytes(v));
  }
  // 1 + 2^-39 is the smallest step above 1; 1 + 2^-40 is a tie that goes to
  // the even mantissa (1), 1 + 3*2^-41 rounds up to 1 + 2^-39.
  EXPECT_EQ(StoreAsReal48(1.0 + 0x1p-39), 1.0 + 0x1p-39);
  EXPECT_EQ(StoreAsReal48(1.0 + 0x1p-40), 1.0);
  EXPECT_EQ(StoreAsReal48(1.0 + 0x3p-41), 1.0 + 0x1p-39);
  EXPECT_EQ(StoreAsReal48(1.0 + 0x3p-40), 1.0 + 0x2p-39);  // tie from an odd mantissa goes up
  // All ones in the mantissa rounding up carries into the exponent.
  EXPECT_EQ(StoreAsReal48(2.0 - 0x1p-45), 2.0);
  // The carry leaves an empty fraction and raises the exponent byte from 0x81 to 0x82, the pattern
  // the table above has for 2.0.
  EXPECT_EQ(to_bytes(2.0 - 0x1p-45), to_bytes(2.0));
  // Passed as an extended real, a quarter of the last step above 1 falls back to 1.
  EXPECT_EQ(StoreAsReal48(static_cast<long double>(1.0L + 0x1p-41L)), 1.0L);
}

// The exponent byte ends at 255, so the largest 6-byte real is just under 2^127, about 1.7014e38.
// Beyond it the store throws, while a value too small to hold becomes zero without an error.
TEST(Real48, OutOfRange) {
  EXPECT_THROW((void)StoreAsReal48(1e39), RangeError);
  EXPECT_THROW((void)StoreAsReal48(std::numeric_limits<double>::infinity()), RangeError);
  EXPECT_THROW((void)StoreAsReal48(std::nan("")), RangeError);
  EXPECT_EQ(StoreAsReal48(1e-40), 0.0);  // too small is zero
  EXPECT_NO_THROW((void)StoreAsReal48(1.7e38));
}

// The double nearest to 1.005 lies a little below the half, yet it must round to 1.01. Scaled it
// is 100.49999999999999, and the nearest 6-byte real to that is 100.5, whose half then goes away
// from zero.
TEST(Rounding, HalfAwayFromZeroOnTheDecimalValue) {
  struct Case {
    double value;
    int decimals;
    double expected;
  };
  // 1.0049 and 2.4999 are far enough below their halves for the 6-byte real to keep them there, so
  // they go down; the negative rows mirror the positive ones.
  const std::vector<Case> cases = {
      {0.125, 2, 0.13},   {-0.125, 2, -0.13}, {1.005, 2, 1.01},    {2.675, 2, 2.68},
      {-2.675, 2, -2.68}, {2.5, 0, 3.0},      {-2.5, 0, -3.0},     {1.015, 2, 1.02},
      {0.285, 2, 0.29},   {8.675, 2, 8.68},   {1234.565, 2, 1234.57}, {1.0049, 2, 1.0},
      {1.0051, 2, 1.01},  {0.0049, 2, 0.0},   {2.4999, 0, 2.0},    {12345.5, 0, 12346.0},
      {0.1 + 0.2, 1, 0.3}, {1.45, 1, 1.5},    {1e6 + 0.005, 2, 1e6 + 0.01},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " @" + std::to_string(c.decimals));
    // The result is itself a 6-byte real, so the expected value has to be stored as one: the
    // double 1.01 would not be equal to it.
    EXPECT_EQ(RoundReal(c.decimals, c.value), StoreAsReal48(c.expected));
    // An amount already cut to 40 bits must round the same way as the double it came from.
    EXPECT_EQ(RoundReal(c.decimals, StoreAsReal48(c.value)), StoreAsReal48(c.expected));
  }
  EXPECT_FALSE(std::signbit(RoundReal(2, -0.001)));  // no negative zero
  EXPECT_EQ(RoundReal(25, 1.5), 1.5);                 // many decimals need no integer power
}

// A whole amount has nothing to round: what comes back is its scaled value
// stored as a 6-byte real, divided back and stored again, which is the
// amount itself while the scaled value fits the real's 40-bit mantissa and
// moves once it does not.
// The money rounding against its form with the whole part of the scaled
// value cast from the extended real, kept here: the same double, zero's
// sign included, and the same range errors, for every count of decimals
// over typed decimal halves and their neighbours, negative values and
// zeros, the ends of the integer cast and of a 6-byte real, and no numbers.
long double ExtendedHalfAway(long double y) {
  // Infinity and not-a-number have no whole part to take, so they leave as the same error the
  // helper throws.
  if (!std::isfinite(y)) throw RangeError("rounding of a value that is not a number");
  const long double whole = std::trunc(y);
  // From 2^63 on the last bit of an extended real is worth at least 1, so the value has no
  // fraction to round.
  if (std::fabs(y) >= 0x1p63L) return whole;
  // Twice the fraction, cut to a whole, is 1 from a half upwards and 0 below it: 2.5 gives 2 + 1 =
  // 3, and -2.5 gives -2 - 1 = -3.
  const long double r = whole + std::trunc(2.0L * (y - whole));
  // For -0.4 both parts are -0, and so is their sum; this makes it a plain zero.
  return r == 0.0L ? 0.0L : r;
}
// Rounds half away from zero but also takes up a value in a narrow band below the half, 2^-38 of
// its size and at most 2^-10 wide. For 100.5 the band is about 3.7e-10, wider than the 6-byte
// real's step of 2^-33, about 1.2e-10, so a scaled amount stored one bit too low still goes up.
long double ExtendedMoneyHalfAway(long double stored) {
  const long double a = std::fabs(stored);
  if (a < 0x1p62L) {
    // Under 2^62 the whole part fits the integer with room for the increment below.
    auto whole = static_cast<std::uint64_t>(a);
    const long double frac = a - static_cast<long double>(whole);
    if (frac >= 0.5L - std::min(a * 0x1p-38L, 0x1p-10L)) ++whole;
    const auto r = static_cast<long double>(whole);
    // The sign is put back only on a result other than zero, so -0.4 gives 0 and not -0.
    return std::signbit(stored) && whole != 0 ? -r : r;
  }
  // A 6-byte real of 2^62 or more has a last bit worth at least 2^23, so its fraction is zero here
  // and the value passes through ExtendedHalfAway unchanged.
  const long double floor_a = std::floor(a);
  const long double frac = a - floor_a;
  const long double band = std::min(a * 0x1p-38L, 0x1p-10L);
  if (frac < 0.5L && frac >= 0.5L - band) return std::signbit(stored) ? -(floor_a + 1) : floor_a + 1;
  return ExtendedHalfAway(stored);
}
// The money rounding step by step in extended reals: scale by a power of ten, store, round to a
// whole, divide back, store again. A range error becomes an empty result, so that a refusal can be
// compared like a value.
std::optional<double> ExtendedRoundReal(int decimals, double value) {
  try {
    // A negative count means no decimals at all; the test below passes -1 for this.
    if (decimals < 0) decimals = 0;
    long double p = 1.0L;
    // Powers of ten up to 10^27 are exact in a 64-bit mantissa, so for the counts used here the
    // factor itself brings in no error.
    for (int i = 0; i < decimals; ++i) p *= 10.0L;
    // A whole amount comes back unchanged while its scaled value fits 40 bits; with 2 decimals
    // that is up to 1099511627775 / 100 = 10995116277. Infinity also equals its own trunc but
    // fails the limit and goes on to the store, which throws. Adding 0.0 turns -0 into 0.
    if (decimals < 10 && value == std::trunc(value) &&
        std::fabs(value) <= static_cast<double>(((std::uint64_t{1} << 40) - 1) / static_cast<std::uint64_t>(p)))
      return value + 0.0;
    // The store must come before the rounding: it is what lifts the scaled 2.675 from just below
    // 267.5 to 267.5 itself.
    const long double t = StoreAsReal48(static_cast<long double>(value) * p);
    return static_cast<double>(StoreAsReal48(ExtendedMoneyHalfAway(t) / p));
  } catch (const RangeError&) {
    return std::nullopt;
  }
}

TEST(Rounding, MoneyRoundingCastsTheStoredWholePartAsTheExtendedRealDid) {
  std::vector<double> values = {0.0, 0.5, 1.005, 2.675, 1234.565, 0.285, 1e-40, 1e-30, 3e38, 1.7e38, 1e39,
                                0x1p52, 0x1p53 + 2, 0x1p62, 0x1p63, 9.2e18,
                                std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
  // Divided by 10^d, each half lands on or right beside a half once it is scaled again.
  // 1099511627775.5 needs 41 bits, one more than the stored mantissa has.
  for (int d = 0; d <= 9; ++d) {
    const double tens = std::pow(10.0, d);
    for (const double half : {0.5, 1.5, 2.5, 12345.5, 99999999.5, 1099511627775.5})
      values.push_back(half / tens);
    values.push_back(0x1p62 / tens);
    values.push_back(0x1p40 / tens);
  }
  // A fixed seed, so a value that fails is drawn again on the next run.
  std::mt19937_64 random(20270101);
  std::uniform_real_distribution<double> spread(-1e7, 1e7);
  for (int i = 0; i < 3000; ++i) values.push_back(spread(random));
  for (int i = 0; i < 1000; ++i) values.push_back(std::ldexp(spread(random), static_cast<int>(random() % 80) - 40));
  // Taken before the loop, because the loop grows the vector; otherwise the neighbours would get
  // neighbours of their own and it would not end.
  const std::size_t listed = values.size();
  for (std::size_t i = 0; i < listed; ++i) {
    values.push_back(std::nextafter(values[i], 0.0));
    values.push_back(std::nextafter(values[i], std::numeric_limits<double>::infinity()));
    // Values the store would refuse are replaced by 0, since its exception would end the test
    // while the list is still being built.
    values.push_back(StoreAsReal48(std::isfinite(values[i]) && std::fabs(values[i]) < 1e38 ? values[i] : 0.0));
  }
  // The zeros are negated too, which brings -0.0 into the list.
  for (std::size_t i = 0, n = values.size(); i < n; ++i) values.push_back(-values[i]);

  int rounded = 0, declined = 0;
  std::vector<std::string> differing;
  for (const double v : values)
    for (int d = -1; d <= 10; ++d) {
      // The counts run from -1, which must act as 0, to 10, one past the last count for which
      // whole amounts take the short way.
      const std::optional<double> expected = ExtendedRoundReal(d, v);
      std::optional<double> got;
      // A range error leaves got empty, to be matched with the empty result of the extended form.
      try {
        got = RoundReal(d, v);
      } catch (const RangeError&) {
      }
      (expected ? rounded : declined)++;
      // == takes -0 and 0 as equal, so the sign bits are compared as well.
      const bool same = got.has_value() == expected.has_value() &&
                        (!got || (*got == *expected && std::signbit(*got) == std::signbit(*expected)));
      // Ten differences are kept at most; a broken rounding could differ on many thousands.
      if (!same && differing.size() < 10) {
        std::ostringstream what;
        what << std::setprecision(17) << v << " at " << d << ": " << (got ? *got : -1) << " for "
             << (expected ? *expected : -1);
        differing.push_back(what.str());
      }
    }
  EXPECT_TRUE(differing.empty()) << ::testing::PrintToString(differing);
  // The list holds 32784 values, each tried with 12 counts of decimals, 393408 calls in all. The
  // two floors make sure that both outcomes, a result and a refusal, still turn up in number if
  // the list is changed.
  EXPECT_GT(rounded, 100000);
  EXPECT_GT(declined, 300);
}

TEST(Rounding, WholeAmountsComeBackAsTheirScaledValueStored) {
  // The money rounding with its rounding step left out, as a whole amount has no fraction: it
  // keeps both stores, so it also shows how an amount moves once its scaled value is longer than
  // 40 bits.
  const auto whole_rounded = [](int decimals, double value) {
    long double p = 1.0L;
    for (int i = 0; i < decimals; ++i) p *= 10.0L;
    return static_cast<double>(StoreAsReal48(StoreAsReal48(value * p) / p));
  };
  // The largest whole number of 40 bits. Divided by the power of ten it gives the last amount
  // whose scaled value is sure to be stored exactly, 10995116277 for 2 decimals and 1 for 12, so
  // the values around limit lie on both sides of the change.
  const double top = 0x1p40 - 1;
  for (int decimals = 0; decimals <= 12; ++decimals) {
    const double limit = std::floor(top / std::pow(10.0, decimals));
    for (const double v : {0.0, 1.0, 7.0, 123456.0, 98765432.0, limit - 1, limit, limit + 1, limit + 3,
                           0x1p40, 0x1p40 + 1, 0x1p41 + 3, 1e15 + 1, 1e20}) {
      for (const double value : {v, -v}) {
        SCOPED_TRACE(std::to_string(value) + " @" + std::to_string(decimals));
        EXPECT_EQ(RoundReal(decimals, value), whole_rounded(decimals, value));
      }
    }
    // EXPECT_EQ above takes -0 for 0, so the sign of zero needs a check of its own.
    EXPECT_FALSE(std::signbit(RoundReal(decimals, -0.0)));
    EXPECT_EQ(RoundReal(decimals, -7.0), -7.0);
  }
  EXPECT_EQ(RoundReal(0, 0x1p40 + 1), 0x1p40);  // past the mantissa: ties to even
  for (const double v : {std::nan(""), HUGE_VAL, -HUGE_VAL})
    EXPECT_THROW((void)RoundReal(2, v), RangeError) << v;
}

// Trunc(x) + Trunc(2 * Frac(x)) on the extended value, and the 6-byte real
// the money rounding stores first: a value just below a half stays below in
// extended precision, while the 6-byte real of a double just below a
// decimal half is the half itself.
TEST(Rounding, FollowsTruncOfTwiceTheFractionIncludingValuesJustBelowAHalf) {
  struct Case {
    long double value;
    std::int64_t to_int64;   // RoundHalfAwayToInt64
    std::int32_t to_int32;   // RoundHalfAwayToInt (through the 6-byte real)
  };
  // Near 2.5 the steps of a 6-byte real are 2^-38, about 3.6e-12, so 2.4999999999 stays below the
  // half. Near 267.5 they are 2^-31, about 4.7e-10, and 267.49999999999997 is only 3e-14 away, so
  // it is stored as 267.5 and the two columns differ.
  const std::vector<Case> cases = {
      {0.5L, 1, 1},
      {-0.5L, -1, -1},
      {2.5L, 3, 3},
      {-2.5L, -3, -3},
      {0.49999999999999994L, 0, 1},    // the double just below 0.5; its 6-byte real is 0.5
      {-0.49999999999999994L, 0, -1},
      {0.5L - 0x1p-64L, 0, 1},         // extended just below a half
      {2.4999999999L, 2, 2},           // far enough below for the 6-byte real too
      {267.49999999999997L, 267, 268},  // 2.675 * 100 in doubles
      {0.4L, 0, 0},
      {-0.4L, 0, 0},
      {7.0L, 7, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(c.value)));
    EXPECT_EQ(RoundHalfAwayToInt64(c.value), c.to_int64);
    // The cast to double comes first: the row 2^-64 below a half is already 0.5 after it, before
    // any 6-byte store.
    EXPECT_EQ(RoundHalfAwayToInt(static_cast<double>(c.value)), c.to_int32);
  }
  EXPECT_FALSE(std::signbit(RoundExtended(0, -0.4L)));  // no negative zero

  // Extended rounding to decimals scales and rounds the value as it stands.
  struct DecimalCase {
    long double value;
    int decimals;
    long double expected;
  };
  // 2.675 stands without the L on purpose of the case: it is the double just below the half, and
  // as RoundExtended stores nothing in 6 bytes it gives 2.67, where RoundReal gives 2.68.
  const std::vector<DecimalCase> decimal_cases = {
      {0.125L, 2, 0.13L},  {-0.125L, 2, -0.13L}, {2.5L, 0, 3.0L},      {-2.5L, 0, -3.0L},
      {2.675, 2, 2.67L},   {2.6751L, 2, 2.68L},   {0.49999999999999994L, 0, 0.0L}, {1.0051L, 2, 1.01L},
  };
  for (const auto& c : decimal_cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(c.value)) + " @" + std::to_string(c.decimals));
    // The quotient and the literal may differ in their last bits; 1e-12 lets that pass and is
    // still far below a step of 0.01.
    EXPECT_NEAR(static_cast<double>(RoundExtended(c.decimals, c.value)), static_cast<double>(c.expected), 1e-12);
  }
}

TEST(Rounding, ToIntegers) {
  EXPECT_EQ(RoundHalfAwayToInt(2.5), 3);
  EXPECT_EQ(RoundHalfAwayToInt(-2.5), -3);
  EXPECT_EQ(RoundHalfAwayToInt(2.49), 2);
  EXPECT_EQ(RoundHalfAwayToInt(-0.4), 0);
  // The range holds for the rounded value, not for the argument: 2147483647.4 goes down to the
  // largest 32-bit integer, while 2147483647.5 would become 2147483648 and throws.
  EXPECT_EQ(RoundHalfAwayToInt(2147483647.4), 2147483647);
  EXPECT_THROW((void)RoundHalfAwayToInt(2147483647.5), RangeError);
  EXPECT_THROW((void)RoundHalfAwayToInt(-2147483648.6), RangeError);
  // Whole numbers up to the range's ends and just beyond them.
  EXPECT_EQ(RoundHalfAwayToInt(2147483647.0), 2147483647);
  // The negative end lies one further from zero than the positive one, so -2147483648 is still
  // accepted.
  EXPECT_EQ(RoundHalfAwayToInt(-2147483648.0), std::numeric_limits<std::int32_t>::min());
  EXPECT_THROW((void)RoundHalfAwayToInt(2147483648.0), RangeError);
  EXPECT_THROW((void)RoundHalfAwayToInt(-2147483649.0), RangeError);
  EXPECT_EQ(RoundHalfAwayToInt(-0.0), 0);
  EXPECT_THROW((void)RoundHalfAwayToInt(std::numeric_limits<double>::quiet_NaN()), RangeError);
  EXPECT_EQ(RoundHalfAwayToInt64(0.5L), 1);
  EXPECT_EQ(RoundHalfAwayToInt64(-7.5L), -8);
  EXPECT_EQ(RoundHalfAwayToInt64(28.499999999999996L), 28);  // 0.285 * 100 in doubles, below the half
  EXPECT_EQ(RoundHalfAwayToInt64(5e15L), 5000000000000000);
  // A signed 64-bit integer ends at about 9.22e18.
  EXPECT_THROW((void)RoundHalfAwayToInt64(1e19L), RangeError);
  // A value a hair short of the next whole number counts as that number, so 2.9999999999 gives 3;
  // 2.99 is too far off and is cut to 2. Negative values mirror this, moving towards zero when
  // cut.
  EXPECT_EQ(TruncWithTolerance(2.9999999999), 3);
  EXPECT_EQ(TruncWithTolerance(2.99), 2);
  EXPECT_EQ(TruncWithTolerance(-2.9999999999), -3);
  EXPECT_EQ(TruncWithTolerance(-2.5), -2);
  EXPECT_TRUE(IsWholeNumber(3.0L));
  EXPECT_TRUE(IsWholeNumber(-12.0L));
  EXPECT_FALSE(IsWholeNumber(0.5L));
  // Unlike TruncWithTolerance this check makes no allowance: a value that one takes for 3 is not
  // whole here.
  EXPECT_FALSE(IsWholeNumber(2.9999999999L));
}

TEST(Rounding, HalvesToEven) {
  struct Case {
    long double value;
    std::int64_t even;
  };
  // Only an exact half looks at the even neighbour: 2.5 goes down to 2 and 3.5 up to 4, while 4.6
  // simply goes to the nearest. 1e15 + 0.5 is held exactly, so it is a true half and goes down to
  // the even 10^15.
  const Case cases[] = {{2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-3.5L, -4}, {4.2L, 4}, {4.6L, 5},
                        {0.0L, 0}, {4.2042L, 4}, {-0.4L, 0}, {12.5L, 12}, {1e15L + 0.5L, 1000000000000000}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEvenToInt64(c.value), c.even) << static_cast<double>(c.value);
  // What cannot be a 64-bit integer throws; a plain cast of such a value would be undefined.
  EXPECT_THROW((void)RoundHalfEvenToInt64(1e19L), RangeError);
  EXPECT_THROW((void)RoundHalfEvenToInt64(std::numeric_limits<long double>::quiet_NaN()), RangeError);
}

TEST(Rounding, PowersAndRanges) {
  EXPECT_EQ(IntPow(10, 0), 1);
  EXPECT_EQ(IntPow(10, 3), 1000);
  EXPECT_EQ(IntPow(-2, 3), -8);
  // 10^18 is the last power of ten a signed 64-bit integer holds, so the nineteenth must throw and
  // not wrap.
  EXPECT_THROW((void)IntPow(10, 19), RangeError);
  // The second argument is the exponent: with 2 the number rises to a multiple of 100. One that is
  // a multiple already, 1200 or 0, stays, and 5 with 3 rises all the way to 1000.
  EXPECT_EQ(RoundUpToPowerOfTen(1234, 2), 1300);
  EXPECT_EQ(RoundUpToPowerOfTen(1200, 2), 1200);
  EXPECT_EQ(RoundUpToPowerOfTen(0, 2), 0);
  EXPECT_EQ(RoundUpToPowerOfTen(5, 3), 1000);
  // The next multiple of ten above 9223372036854775807 ends in 810 and no longer fits.
  EXPECT_THROW((void)RoundUpToPowerOfTen(std::numeric_limits<std::int64_t>::max(), 1), RangeError);
  EXPECT_EQ(BytesToMegabytes(0), 0);
  // A megabyte here is 1048576 bytes, so 524288 is exactly half of one and its odd multiples are
  // the ties.
  EXPECT_EQ(BytesToMegabytes(524288), 0);        // half, to the even 0
  EXPECT_EQ(BytesToMegabytes(524289), 1);
  EXPECT_EQ(BytesToMegabytes(3 * 524288), 2);    // 1.5 to the even 2
  EXPECT_EQ(BytesToMegabytes(5 * 524288), 2);    // 2.5 to the even 2
}

TEST(IntegerText, Writing) {
  // The literal 2147483648 is no int, so the smallest int is written as a difference.
  EXPECT_EQ(IntToString(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(Int64ToString(9000000000), "9000000000");
  EXPECT_EQ(IntToStrBlankZero(0), "");
  EXPECT_EQ(IntToStrWidth(42, 5), "   42");
  EXPECT_EQ(IntToStrWidth(123456, 3), "123456");  // never cut
  EXPECT_EQ(IntToStrPadLeft("0", 5, 2), "05");
  // The width is exact here: a longer text loses its end, so 123 in width 2 becomes "12", unlike
  // IntToStrWidth, which lets it run over.
  EXPECT_EQ(IntToStrPadLeft("0", 123, 2), "12");
  EXPECT_EQ(IntToStrPadLeft("R", 5, 2), "R5");
  EXPECT_EQ(IntToStrPadLeft("0", 7, 3), "007");
  // Zero gives an empty text with no padding at all; other numbers are padded as usual.
  EXPECT_EQ(IntToStrPadLeftBlankZero("0", 0, 3), "");
  EXPECT_EQ(IntToStrPadLeftBlankZero("0", 9, 3), "009");
}

TEST(RealText, Writing) {
  // The flag picks a decimal comma. The width of 12 leaves no trace in the result, because the
  // blanks it would add are trimmed off.
  EXPECT_EQ(FormatRealFixed(12, 2, true, 1234.5), "1234,50");
  EXPECT_EQ(FormatRealFixed(12, 2, false, 1234.5), "1234.50");
  EXPECT_EQ(FormatRealFixed(12, 2, false, 2.675), "2.68");
  EXPECT_EQ(FormatRealFixed(12, 2, false, -0.125), "-0.13");
  // The sign is decided after the rounding, so a negative value that rounds to zero loses its
  // minus.
  EXPECT_EQ(FormatRealFixed(12, 2, false, -0.001), "0.00");
  EXPECT_EQ(FormatRealFixed(3, 0, false, 2.5), "3");
  EXPECT_EQ(FormatRealFixed(0, 2, false, 123456789.125), "123456789.13");
  // The decimals go only if they are all zeros once rounded: 11.999 becomes 12.00 and is written
  // "12", while 12.5 keeps both places as "12.50".
  EXPECT_EQ(FormatRealOmitZeroDecimals(12, 2, false, 12.0), "12");
  EXPECT_EQ(FormatRealOmitZeroDecimals(12, 2, false, 12.5), "12.50");
  EXPECT_EQ(FormatRealOmitZeroDecimals(12, 2, true, 12.5), "12,50");
  EXPECT_EQ(FormatRealOmitZeroDecimals(12, 2, false, 11.999), "12");
  EXPECT_EQ(FormatExtendedFixed(10, 3, 1.0005L), "1.001");
  EXPECT_EQ(FormatExtendedFixed(10, 2, -1.005L), "-1.01");
  // Digits a double does not hold: the extended tenth is written as itself,
  // not as the nearest double (...006 at eighteen places).
  EXPECT_EQ(FormatExtendedFixed(0, 18, 0.1L), "0.100000000000000000");
  EXPECT_EQ(FormatRealFixed(0, 2, false, 1e17), "100000000000000000.00");
  EXPECT_EQ(RealToStrPadLeft(" ", 8, 2, 12.345), "   12.35");
  // The rounded text "12.35" is cut to four characters from its end, so the last digit is lost and
  // is not rounded away.
  EXPECT_EQ(RealToStrPadLeft("_", 4, 2, 12.345), "12.3");
}

// Every writer of a rounded real gives the text it always gave: the table
// holds the texts the writing gave before it was made by integer work.  A
// column is a count of decimals (2 with a decimal comma; -1 writes as 0);
// nullptr is a value the 6-byte real cannot hold once scaled.
TEST(RealText, FixedWritingOverEdgeValues) {
  // The same index picks a count here and a column in expected, so both must change together. The
  // column for -1 repeats the one for 0. With 15 decimals the 6-byte real's own error shows: 0.1
  // is written 0.100000000000023, as 40 bits hold about twelve decimal digits.
  constexpr std::array<int, 8> kDecimals = {0, 1, 2, 3, 4, 9, -1, 15};
  struct Case {
    double value;
    std::array<const char*, kDecimals.size()> expected;
  };
  // The limit applies to the scaled value: 1e30 can be written with 4 decimals, but with 9 it
  // would be 1e39, past 1.7e38. At 1000000000000.5 the 6-byte real has steps of 1, so with no
  // decimals the tie goes to the even 1000000000000; scaled by 10^9 before the store it is cut at
  // another place and comes back as 1000000000001.
  const Case cases[] = {
      {0.0, {"0", "0.0", "0,00", "0.000", "0.0000", "0.000000000", "0", "0.000000000000000"}},
      {-0.0, {"0", "0.0", "0,00", "0.000", "0.0000", "0.000000000", "0", "0.000000000000000"}},
      {0.5, {"1", "0.5", "0,50", "0.500", "0.5000", "0.500000000", "1", "0.500000000000000"}},
      {-0.5, {"-1", "-0.5", "-0,50", "-0.500", "-0.5000", "-0.500000000", "-1", "-0.500000000000000"}},
      {1.5, {"2", "1.5", "1,50", "1.500", "1.5000", "1.500000000", "2", "1.500000000000000"}},
      {2.5, {"3", "2.5", "2,50", "2.500", "2.5000", "2.500000000", "3", "2.500000000000000"}},
      {-2.5, {"-3", "-2.5", "-2,50", "-2.500", "-2.5000", "-2.500000000", "-3", "-2.500000000000000"}},
      {0.125, {"0", "0.1", "0,13", "0.125", "0.1250", "0.125000000", "0", "0.125000000000000"}},
      {-0.125, {"0", "-0.1", "-0,13", "-0.125", "-0.1250", "-0.125000000", "0", "-0.125000000000000"}},
      {0.0050000000000000001, {"0", "0.0", "0,01", "0.005", "0.0050", "0.005000000", "0", "0.005000000000003"}},
      {-0.0050000000000000001, {"0", "0.0", "-0,01", "-0.005", "-0.0050", "-0.005000000", "0", "-0.005000000000003"}},
      {1.0049999999999999, {"1", "1.0", "1,01", "1.005", "1.0050", "1.005000000", "1", "1.004999999999200"}},
      {1.0049999999991996, {"1", "1.0", "1,01", "1.005", "1.0050", "1.005000000", "1", "1.004999999999200"}},
      {2.6749999999999998, {"3", "2.7", "2,68", "2.675", "2.6750", "2.675000000", "3", "2.674999999999272"}},
      {-2.6749999999999998, {"-3", "-2.7", "-2,68", "-2.675", "-2.6750", "-2.675000000", "-3", "-2.674999999999272"}},
      {1.0149999999999999, {"1", "1.0", "1,02", "1.015", "1.0150", "1.015000000", "1", "1.014999999999418"}},
      {1.0449999999999999, {"1", "1.0", "1,05", "1.045", "1.0450", "1.045000000", "1", "1.045000000000073"}},
      {0.044999999999999998, {"0", "0.0", "0,05", "0.045", "0.0450", "0.045000000", "0", "0.045000000000016"}},
      {0.0049998999999999998, {"0", "0.0", "0,00", "0.005", "0.0050", "0.004999900", "0", "0.004999900000001"}},
      {0.00050000000000000001, {"0", "0.0", "0,00", "0.001", "0.0005", "0.000500000", "0", "0.000500000000000"}},
      {-0.001, {"0", "0.0", "0,00", "-0.001", "-0.0010", "-0.001000000", "0", "-0.000999999999999"}},
      {0.10000000000000001, {"0", "0.1", "0,10", "0.100", "0.1000", "0.100000000", "0", "0.100000000000023"}},
      {0.29999999999999999, {"0", "0.3", "0,30", "0.300", "0.3000", "0.300000000", "0", "0.300000000000182"}},
      {0.33333333333333331, {"0", "0.3", "0,33", "0.333", "0.3333", "0.333333333", "0", "0.333333333333485"}},
      {-0.66666666666666663, {"-1", "-0.7", "-0,67", "-0.667", "-0.6667", "-0.666666667", "-1", "-0.666666666666970"}},
      {12345.674999999999, {"12346", "12345.7", "12345,68", "12345.675", "12345.6750", "12345.674999997", "12346", "12345.674999997019768"}},
      {-1234567.8910000001, {"-1234568", "-1234567.9", "-1234567,89", "-1234567.891", "-1234567.8910", "-1234567.890998840", "-1234568", "-1234567.891000747680664"}},
      {99.995000000000005, {"100", "100.0", "100,00", "99.995", "99.9950", "99.995000000", "100", "99.994999999995343"}},
      {-99.995000000000005, {"-100", "-100.0", "-100,00", "-99.995", "-99.9950", "-99.995000000", "-100", "-99.994999999995343"}},
      {9.9999000000000002, {"10", "10.0", "10,00", "10.000", "9.9999", "9.999900000", "10", "9.999899999995250"}},
      {999999.995, {"1000000", "1000000.0", "1000000,00", "999999.995", "999999.9950", "999999.994999886", "1000000", "999999.994999885559082"}},
      {123456789.125, {"123456789", "123456789.1", "123456789,13", "123456789.125", "123456789.1250", "123456789.125000000", "123456789", "123456789.125000000000000"}},
      {1000000000000.5, {"1000000000000", "1000000000000.0", "1000000000000,00", "1000000000000.000", "1000000000000.0000", "1000000000001.000000000", "1000000000000", "1000000000001.000000000000000"}},
      {4503599627370495.5, {"4503599627370496", "4503599627370496.0", "4503599627370496,00", "4503599627370496.000", "4503599627370496.0000", "4503599627370496.000000000", "4503599627370496", "4503599627370496.000000000000000"}},
      {1000000000000000.0, {"1000000000000000", "1000000000000000.0", "1000000000000000,00", "1000000000000000.000", "1000000000000000.0000", "1000000000000000.000000000", "1000000000000000", "1000000000000000.000000000000000"}},
      {1e+17, {"100000000000000000", "100000000000000000.0", "100000000000000000,00", "100000000000000000.000", "100000000000000000.0000", "100000000000000000.000000000", "100000000000000000", "100000000000000000.000000000000000"}},
      {9007199254740992.0, {"9007199254740992", "9007199254740992.0", "9007199254740992,00", "9007199254740992.000", "9007199254740992.0000", "9007199254740992.000000000", "9007199254740992", "9007199254740992.000000000000000"}},
      {1.23e-07, {"0", "0.0", "0,00", "0.000", "0.0000", "0.000000123", "0", "0.000000123000000"}},
      {5.0000000000000003e-10, {"0", "0.0", "0,00", "0.000", "0.0000", "0.000000001", "0", "0.000000000500000"}},
      {1e+30, {"999999999999534741748122124288", "1000000000000687663252728971264.0", "999999999999534741748122124288,00", "999999999999534741748122124288.000", "1000000000000687663252728971264.0000", nullptr, "999999999999534741748122124288", nullptr}},
      {-1.5000000000000001e+38, {"-150000000000065099167547576112967057408", nullptr, nullptr, nullptr, nullptr, nullptr, "-150000000000065099167547576112967057408", nullptr}},
      {0.94999999999999996, {"1", "1.0", "0,95", "0.950", "0.9500", "0.950000000", "1", "0.949999999999818"}},
      {0.050000000000000003, {"0", "0.1", "0,05", "0.050", "0.0500", "0.050000000", "0", "0.050000000000011"}},
      {1.0000000000000001e-05, {"0", "0.0", "0,00", "0.000", "0.0000", "0.000010000", "0", "0.000010000000000"}},
      {0.00014999999999999999, {"0", "0.0", "0,00", "0.000", "0.0002", "0.000150000", "0", "0.000150000000000"}},
      {0.00029999999999999997, {"0", "0.0", "0,00", "0.000", "0.0003", "0.000300000", "0", "0.000300000000000"}},
  };
  for (const Case& c : cases)
    for (std::size_t k = 0; k < kDecimals.size(); ++k) {
      const int d = kDecimals[k];
      SCOPED_TRACE(::testing::Message() << std::setprecision(17) << c.value << " with " << d << " decimals");
      // The width pads a text only for the trimming to take it off again.
      const int width = d == 2 ? 14 : 3;
      if (c.expected[k] == nullptr) {
        EXPECT_THROW((void)FormatRealFixed(width, d, d == 2, c.value), RangeError);
      } else {
        EXPECT_EQ(FormatRealFixed(width, d, d == 2, c.value), c.expected[k]);
        // A wide field must add no blanks, just as the narrow one above must cut no digits.
        EXPECT_EQ(FormatRealFixed(40, d, d == 2, c.value), c.expected[k]);
      }
    }
}

TEST(RealText, WritersOverTheFixedWritingKeepTheirTexts) {
  struct Case {
    double value;
    const char* omit_zero_decimals_comma;  // (12, 2, comma)
    const char* omit_zero_decimals_whole;  // (2, 0)
    const char* padded_spaces;             // (" ", 9, 3)
    const char* padded_zeros;              // ("0", 5, 1)
  };
  // Padding goes in front of the whole text, its sign included, so -0.5 padded with zeros is
  // "0-0.5". 1000000000000 is longer than both padded widths and keeps only its first nine or five
  // characters, while the two columns without padding show it whole.
  const Case cases[] = {
      {0.0, "0", "0", "    0.000", "000.0"},
      {-0.0, "0", "0", "    0.000", "000.0"},
      {12.0, "12", "12", "   12.000", "012.0"},
      {12.5, "12,50", "13", "   12.500", "012.5"},
      {11.999000000000001, "12", "12", "   11.999", "012.0"},
      {0.0040000000000000001, "0", "0", "    0.004", "000.0"},
      {-0.0040000000000000001, "0", "0", "   -0.004", "000.0"},
      {0.125, "0,13", "0", "    0.125", "000.1"},
      {100.0, "100", "100", "  100.000", "100.0"},
      {-3.0, "-3", "-3", "   -3.000", "0-3.0"},
      {-0.5, "-0,50", "-1", "   -0.500", "0-0.5"},
      {1000000000000.0, "1000000000000", "1000000000000", "100000000", "10000"},
      {2.6749999999999998, "2,68", "3", "    2.675", "002.7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::setprecision(17) << c.value);
    EXPECT_EQ(FormatRealOmitZeroDecimals(12, 2, true, c.value), c.omit_zero_decimals_comma);
    // With no decimals there is nothing to leave out, so 12.5 is just rounded to 13; the width of
    // 2 does not cut a longer number.
    EXPECT_EQ(FormatRealOmitZeroDecimals(2, 0, false, c.value), c.omit_zero_decimals_whole);
    EXPECT_EQ(RealToStrPadLeft(" ", 9, 3, c.value), c.padded_spaces);
    EXPECT_EQ(RealToStrPadLeft("0", 5, 1, c.value), c.padded_zeros);
  }
}

// The same writers over values near 2^53, 2^62 and the 64-bit limits, below
// the smallest 6-byte real, and not numbers at all; the texts are the ones
// the writing gave before the digits were written two at a time.  The text
// written into a reused string must be the same whatever it held before.
TEST(RealText, WritingNearTheLimitsAndIntoAReusedText) {
  constexpr std::array<int, 5> kDecimals = {0, 1, 2, 3, 9};
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value;
    std::array<const char*, kDecimals.size()> expected;  // 2 with a decimal comma
    const char* omit_zero_decimals_comma;                 // (9, 2, comma)
  };
  // 9007199254740991 is 2^53 - 1 and needs 53 bits, so the 40-bit store turns it into 2^53. In the
  // same way the value just under 2^63 becomes 2^63, one more than a signed 64-bit integer holds.
  // Near 10^8 the steps are 2^-13, about 0.00012, which is why 99999999.995 with nine decimals
  // ends in 994995117.
  const Case cases[] = {
      {9007199254740991, {"9007199254740992", "9007199254740992.0", "9007199254740992,00", "9007199254740992.000", "9007199254740992.000000000"}, "9007199254740992"},
      {-9007199254740991, {"-9007199254740992", "-9007199254740992.0", "-9007199254740992,00", "-9007199254740992.000", "-9007199254740992.000000000"}, "-9007199254740992"},
      {9007199254740994, {"9007199254740992", "9007199254740992.0", "9007199254740992,00", "9007199254740992.000", "9007199254740992.000000000"}, "9007199254740992"},
      {4503599627370498, {"4503599627370496", "4503599627370496.0", "4503599627370496,00", "4503599627370496.000", "4503599627370496.000000000"}, "4503599627370496"},
      {4.6116860184273879e+18, {"4611686018427387904", "4611686018427387904.0", "4611686018427387904,00", "4611686018427387904.000", "4611686018427387904.000000000"}, "4611686018427387904"},
      {-4.6116860184273879e+18, {"-4611686018427387904", "-4611686018427387904.0", "-4611686018427387904,00", "-4611686018427387904.000", "-4611686018427387904.000000000"}, "-4611686018427387904"},
      {4.6116860184273869e+18, {"4611686018427387904", "4611686018427387904.0", "4611686018427387904,00", "4611686018427387904.000", "4611686018427387904.000000000"}, "4611686018427387904"},
      {9.2233720368547758e+18, {"9223372036854775808", "9223372036854775808.0", "9223372036854775808,00", "9223372036854775808.000", "9223372036854775808.000000000"}, "9223372036854775808"},
      {-9.2233720368547758e+18, {"-9223372036854775808", "-9223372036854775808.0", "-9223372036854775808,00", "-9223372036854775808.000", "-9223372036854775808.000000000"}, "-9223372036854775808"},
      {9.2233720368547748e+18, {"9223372036854775808", "9223372036854775808.0", "9223372036854775808,00", "9223372036854775808.000", "9223372036854775808.000000000"}, "9223372036854775808"},
      {9.9999999999999993e-41, {"0", "0.0", "0,00", "0.000", "0.000000000"}, "0"},
      {-9.9999999999999993e-41, {"0", "0.0", "0,00", "0.000", "0.000000000"}, "0"},
      {0.014999999999999999, {"0", "0.0", "0,02", "0.015", "0.015000000"}, "0,02"},
      {0.025000000000000001, {"0", "0.0", "0,03", "0.025", "0.025000000"}, "0,03"},
      {-0.035000000000000003, {"0", "0.0", "-0,04", "-0.035", "-0.035000000"}, "-0,04"},
      {1234567.125, {"1234567", "1234567.1", "1234567,13", "1234567.125", "1234567.125000000"}, "1234567,13"},
      {1.4999999999999999e-08, {"0", "0.0", "0,00", "0.000", "0.000000015"}, "0"},
      {99999999.995000005, {"100000000", "100000000.0", "100000000,00", "99999999.995", "99999999.994995117"}, "100000000"},
      {0.99999999949999996, {"1", "1.0", "1,00", "1.000", "1.000000000"}, "1"},
      {kInf, {nullptr, nullptr, nullptr, nullptr, nullptr}, nullptr},
      {-kInf, {nullptr, nullptr, nullptr, nullptr, nullptr}, nullptr},
      {kNaN, {nullptr, nullptr, nullptr, nullptr, nullptr}, nullptr},
  };
  std::string reused = "a text longer than any figure written into it";
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::setprecision(17) << c.value);
    for (std::size_t k = 0; k < kDecimals.size(); ++k) {
      const int d = kDecimals[k];
      if (c.expected[k] == nullptr) {
        EXPECT_THROW((void)FormatRealFixed(9, d, d == 2, c.value), RangeError) << d;
        // Both forms must refuse the same values; what reused holds after the exception is not
        // looked at.
        EXPECT_THROW(FormatRealFixedInto(d, d == 2, c.value, reused), RangeError) << d;
        continue;
      }
      EXPECT_EQ(FormatRealFixed(9, d, d == 2, c.value), c.expected[k]) << d;
      // The string still holds the text of the call before, longer or shorter than this one, and
      // must be replaced whole.
      FormatRealFixedInto(d, d == 2, c.value, reused);
      EXPECT_EQ(reused, c.expected[k]) << d;
    }
    // nullptr marks a refusal here as well, so the writer that leaves out zero decimals must throw
    // for the same rows.
    if (c.omit_zero_decimals_comma == nullptr)
      EXPECT_THROW((void)FormatRealOmitZeroDecimals(9, 2, true, c.value), RangeError);
    else
      EXPECT_EQ(FormatRealOmitZeroDecimals(9, 2, true, c.value), c.omit_zero_decimals_comma);
  }
}

// The writing of a rounded value by integers alone against the extended
// arithmetic it replaced, kept here: the scaled value in an extended real,
// its whole part by a cast and the half-to-even decision on the fraction.
// Both must write the same text, or both decline, for every count of
// decimals over halves and their neighbours, negative values and zeros,
// values below the smallest normal double, the last scaled values below
// 2^62 and the first from it on, no numbers, and values the money rounding
// cannot have given.
std::optional<std::string> ExtendedRoundedFixed(double value, int decimals, char point) {
  std::uint64_t bits = 0;
  // memcpy reads the bits of the double without breaking the aliasing rules, as a pointer cast
  // would.
  std::memcpy(&bits, &value, sizeof bits);
  // A double has 52 fraction bits and a 6-byte real 39, so the last 13 must be zero. A value with
  // one of them set was not stored as a 6-byte real and is declined, as are more than nine
  // decimals.
  if (decimals > 9 || (bits & 0x1FFFU) != 0) return std::nullopt;
  long double p = 1.0L;
  for (int i = 0; i < decimals; ++i) p *= 10.0L;
  const long double scaled = std::fabs(static_cast<long double>(value)) * p;
  // Written as a negation because each comparison with not-a-number is false: such a value may
  // have passed the bit check, and here it is declined before the cast, which would be undefined
  // for it.
  if (!(scaled < 0x1p62L)) return std::nullopt;
  auto whole = static_cast<std::uint64_t>(scaled);
  const long double frac = scaled - static_cast<long double>(whole);
  // An exact half goes to the even whole, 2.5 to 2 and 3.5 to 4 with no decimals. This differs
  // from the money rounding, which has to be done before the value comes here.
  if (frac > 0.5L || (frac == 0.5L && (whole & 1U) != 0)) ++whole;
  // The sign looks at the value and not at the digits: -0.0 gets no minus, but -0.25 with no
  // decimals is written "-0".
  std::string text = value < 0 ? "-" : "";
  if (decimals <= 0) return text + std::to_string(whole);
  const auto tens = static_cast<std::uint64_t>(p);
  std::string fraction = std::to_string(whole % tens);
  // The remainder has lost its leading zeros, and they must come back: for 1.05 with 2 decimals
  // the whole is 105, 105 % 100 is 5, and the text needs "05". The remainder is below the power of
  // ten, so the subtraction cannot go under zero.
  fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
  return text + std::to_string(whole / tens) + point + fraction;
}

// RoundedFixedInto gets the end of the buffer and returns where the text starts, so the length is
// the distance between the two. A null pointer means it declined, which becomes an empty result
// here.
std::optional<std::string> IntegerRoundedFixed(double value, int decimals, char point) {
  char buf[kRoundedFixedRoom];
  char* const end = buf + sizeof buf;
  const char* start = RoundedFixedInto(end, value, decimals, point);
  if (start == nullptr) return std::nullopt;
  return std::string(start, static_cast<std::size_t>(end - start));
}

// Makes a double from its 64 bits, so that the test can build values and step them by a chosen
// bit.
double FromBits(std::uint64_t bits) {
  double v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
// The reverse of FromBits. For finite values, adding to the bits leads to the next larger size,
// over an exponent's end too, which is how the neighbours below are found.
std::uint64_t BitsOf(double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

TEST(RealText, RoundedValuesWriteByIntegersAsByExtendedReals) {
  constexpr std::uint64_t kStep = 0x2000;  // the last bit a 6-byte real keeps
  // 0.1 and 2.675 stand here as full doubles, with some of the last 13 bits set, so both ways must
  // decline them. The patterns at the end have those bits cleared.
  std::vector<double> values = {0.0, 1.0, 0.1, 2.675, 1e-300, 4503599627370496.0, 9007199254740992.0,
                                std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(),
                                FromBits(kStep),                                // the smallest subnormal kept
                                FromBits(0x000FFFFFFFFFE000ULL),                // the largest
                                FromBits(0x0010000000000000ULL),                // the smallest normal
                                FromBits(BitsOf(std::numeric_limits<double>::max()) & ~(kStep - 1))};
  for (int d = 0; d <= 9; ++d) {
    // For d = 2 the exact halves below are (2j + 1) / 8: j = 0 gives 0.125, scaled 12.5, which
    // goes down to the even 12, and j = 1 gives 0.375, scaled 37.5, which goes up to 38.
    const long double tens = std::pow(10.0L, d);
    // Halves at d decimals, (2j+1) / 2^(d+1), with whole parts odd and even.
    for (const double j : {0.0, 1.0, 2.0, 3.0, 12345.0, 67108863.0, 549755813887.0})
      values.push_back(std::ldexp(2 * j + 1, -(d + 1)));
    // Decimal halves as a 6-byte real holds them, just off the half.
    for (const double half : {0.5, 2.5, 1234567.5, 99999999.5})
      values.push_back(FromBits(BitsOf(static_cast<double>(half / tens)) & ~(kStep - 1)));
    // The scaled value's last whole numbers below 2^62 and the first from it.
    values.push_back(FromBits(BitsOf(static_cast<double>(0x1p62L / tens)) & ~(kStep - 1)));
  }
  // Values spread over the exponents where the digits change.
  std::mt19937_64 random(20270101);
  for (int i = 0; i < 4000; ++i) {
    // Biased exponents 933 to 1092, that is 2^-90 to 2^69: from values that vanish at nine
    // decimals to ones past the limit of 2^62.
    const std::uint64_t exponent = 1023 - 90 + random() % 160;
    // The mask leaves the upper 39 fraction bits, those a 6-byte real keeps, so these values pass
    // the bit check.
    values.push_back(FromBits((exponent << 52) | (random() & 0x000FFFFFFFFFE000ULL)));
  }
  // Each with its neighbours a 6-byte real's last bit away, and its negative.
  const std::size_t listed = values.size();
  for (std::size_t i = 0; i < listed; ++i) {
    const std::uint64_t bits = BitsOf(values[i]);
    // For 0.0 the subtraction wraps round, which is defined for unsigned numbers, and gives a
    // not-a-number; both ways are then asked about that value. bits + 1 sets a bit a 6-byte real
    // does not have, so such a neighbour must be declined.
    for (const std::uint64_t near : {bits - 2 * kStep, bits - kStep, bits + kStep, bits + 2 * kStep, bits + 1})
      values.push_back(FromBits(near));
  }
  for (std::size_t i = 0, n = values.size(); i < n; ++i) values.push_back(-values[i]);

  int written = 0, declined = 0;
  std::vector<std::string> differing;
  for (const double v : values)
    for (int d = -1; d <= 10; ++d) {
      // The comma for 2 decimals makes sure that the separator passed in is the one written.
      const char point = d == 2 ? ',' : '.';
      const auto expected = ExtendedRoundedFixed(v, d, point);
      const auto got = IntegerRoundedFixed(v, d, point);
      (expected ? written : declined)++;
      // Two empty results compare as equal, so a value that both ways decline counts as agreement.
      if (got != expected && differing.size() < 10) {
        std::ostringstream what;
        what << std::setprecision(17) << v << " at " << d << ": " << got.value_or("(declined)") << " for "
             << expected.value_or("(declined)");
        differing.push_back(what.str());
      }
    }
  EXPECT_TRUE(differing.empty()) << ::testing::PrintToString(differing);
  // Both ways are exercised, not one alone.
  EXPECT_GT(written, 50000);
  EXPECT_GT(declined, 50000);
}

TEST(RealText, ThousandsSpaces) {
  // A space follows a digit when the digits still to come before the decimal point are a multiple
  // of three: in 1234567 after the 1 and the 4. Only digits are counted, so a sign or a letter
  // does not shift the groups. The space stands directly after its digit, which is why "1,234.5"
  // becomes "1 ,234.5".
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"1234567.89", "1 234 567.89"}, {"123456", "123 456"}, {"12,5", "12,5"},
      {"100", "100"},                 {"1000", "1 000"},     {"1234,5678", "1 234,5678"},
      {"-123456", "-123 456"},        {"-1234.5", "-1 234.5"}, {"", ""},
      {"0.12345", "0.12345"},
      // Leading blanks go; other characters keep their places among the digits.
      {"  1234,5", "1 234,5"},        {"   ", ""},             {"12a3456", "12a3 456"},
      {"1234 567", "1 234  567"},     {"-", "-"},            {"  -1000000", "-1 000 000"},
      {"999", "999"},                 {"-999", "-999"},      {"-1000", "-1 000"},
      {"1234567890123,45", "1 234 567 890 123,45"},          {"+1234", "+1 234"},
      {"1,234.5", "1 ,234.5"},        {"-0,00", "-0,00"},    {"--1234", "--1 234"},
      {"0", "0"},                     {".5", ".5"},          {"12345.", "12 345."},
  };
  std::string reused = "a longer text left from the row before";
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(InsertThousandsSpaces(in), out) << in;
    // The target still holds the row before, and the result must not depend on it.
    InsertThousandsSpacesInto(in, reused);
    EXPECT_EQ(reused, out) << in;
  }
}

// code is the place, counted from 1, of the first character that cannot be read, or 0 when the
// whole text is a number; value is compared only in that case.
struct ValCase {
  const char* text;
  std::int32_t value;
  int code;
};

TEST(NumberReading, ValIntValuesAndErrorPositions) {
  // A text that ends too soon gives the place just past its end, so "" is 1 and "-" is 2. Blanks
  // in front are skipped, but one behind is an error: "12 " stops at 3. "$", "0x" and "X" start a
  // hexadecimal number, and "$FFFFFFFF" fills all 32 bits and so reads as -1.
  const std::vector<ValCase> cases = {
      {"123", 123, 0},       {"  -45", -45, 0},   {"+7", 7, 0},        {"", 0, 1},
      {"12a", 0, 3},         {"12 ", 0, 3},       {" ", 0, 2},         {"-", 0, 2},
      {"$FF", 255, 0},       {"0x1f", 31, 0},     {"X10", 16, 0},      {"$FFFFFFFF", -1, 0},
      {"$G", 0, 2},          {"1.5", 0, 2},       {"2147483647", 2147483647, 0},
      {"-2147483648", -2147483647 - 1, 0},        {"č1", 0, 1},        {"1č2", 0, 2},
      {"00012", 12, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // No row expects -1, so a call that did not set code would show.
    int code = -1;
    const std::int32_t v = ValInt(c.text, code);
    EXPECT_EQ(code, c.code);
    if (c.code == 0) { EXPECT_EQ(v, c.value); }
  }
  int code = 0;
  // A number that is well formed but too big throws; code reports only characters that cannot be
  // read.
  EXPECT_THROW((void)ValInt("2147483648", code), RangeError);
  EXPECT_THROW((void)ValInt("-2147483649", code), RangeError);
  EXPECT_THROW((void)ValInt("99999999999999999999999", code), RangeError);
  // This needs a thirty-third bit, one more than "$FFFFFFFF" above.
  EXPECT_THROW((void)ValInt("$100000000", code), RangeError);
}

TEST(NumberReading, IntegerVariants) {
  int code = -1;
  // Blanks alone, or nothing, count as zero without an error, where ValInt reports 2 for a single
  // blank and 1 for an empty text.
  EXPECT_EQ(ValIntBlankZero("   ", code), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ValIntBlankZero("", code), 0);
  EXPECT_EQ(code, 0);
  (void)ValIntBlankZero("5 ", code);
  // The allowance is for wholly blank texts; a blank behind a digit is still an error at its own
  // place.
  EXPECT_EQ(code, 2);
}

TEST(NumberReading, Reals) {
  struct Case {
    const char* text;
    double value;
    int code;
  };
  // Only a dot separates the decimals, so "1,5" stops at the comma in place 2, and "1.2.3" at the
  // second dot in place 4. Digits may be absent on one side of the dot, but "1E" needs an exponent
  // and stops just past its end, at 3.
  const std::vector<Case> cases = {
      {"1.5", 1.5, 0},     {"  -0.25", -0.25, 0}, {"1E3", 1000, 0},   {"2.5e-1", 0.25, 0},
      {".5", 0.5, 0},      {"5.", 5, 0},          {"", 0, 1},         {"1,5", 0, 2},
      {"1.5 ", 0, 4},      {"1E", 0, 3},          {"abc", 0, 1},      {"-", 0, 2},
      {"+3", 3, 0},        {"1e+2", 100, 0},      {"1.2.3", 0, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int code = -1;
    const double d = ValDouble(c.text, code);
    EXPECT_EQ(code, c.code);
    if (c.code == 0) { EXPECT_EQ(d, c.value); }
    // The readers must agree on the place of the error, and IsNumberText on the verdict, or a text
    // accepted by one would be refused by another.
    const long double e = ValExtended(c.text, code);
    EXPECT_EQ(code, c.code);
    if (c.code == 0) { EXPECT_EQ(static_cast<double>(e), c.value); }
    EXPECT_EQ(IsNumberText(c.text), c.code == 0);
  }
  int code = -1;
  // ValReal gives the number as a 6-byte real, so it is compared with the stored value and not
  // with the double.
  EXPECT_EQ(ValReal("1234.56", code), StoreAsReal48(1234.56));
  EXPECT_EQ(code, 0);
  // Well within a double's range, but past the 6-byte real's 1.7e38. At the small end there is no
  // such error: 1e-400 below is read as zero.
  EXPECT_THROW((void)ValReal("1e40", code), RangeError);
  EXPECT_EQ(ValDouble("1e-400", code), 0.0);
}

TEST(NumberReading, SeparatorsNeverFollowTheMachineLocale) {
  EXPECT_EQ(DecimalSeparator(), ',');
  // Dots and commas alike become the separator in force, with no thought of thousands: this text
  // ends up with two commas.
  EXPECT_EQ(NormalizeDecimalSeparator("1.234,5"), "1,234,5");
  EXPECT_EQ(ToLocaleDecimalSeparator("3.5"), "3,5");
  EXPECT_EQ(CommaToDot("3,5"), "3.5");
  // Blanks are dropped at the ends and between the digits, and either separator is understood. A
  // text that is no number, an empty one too, gives the second argument.
  EXPECT_DOUBLE_EQ(static_cast<double>(StrToRealDefLocale(" 1 234,5 ", 0)), 1234.5);
  EXPECT_DOUBLE_EQ(static_cast<double>(StrToRealDefLocale("12.25", 0)), 12.25);
  EXPECT_DOUBLE_EQ(static_cast<double>(StrToRealDefLocale("x", 7.5)), 7.5);
  EXPECT_DOUBLE_EQ(static_cast<double>(StrToRealDefLocale("", 7.5)), 7.5);
  EXPECT_DOUBLE_EQ(StrToFloatDotDef(" 3,25 ", -1), 3.25);
  EXPECT_DOUBLE_EQ(StrToFloatDotDef("3.25", -1), 3.25);
  EXPECT_DOUBLE_EQ(StrToFloatDotDef("3.2.5", -1), -1);
  // Too big for a double also gives the default here, where ValInt and ValReal throw.
  EXPECT_DOUBLE_EQ(StrToFloatDotDef("1e999", -1), -1);
  // The setting outlives this test, so the comma must be put back on the last line. The checks
  // between are EXPECT and not ASSERT, so a failed one does not skip that line.
  SetDecimalSeparator('.');
  EXPECT_EQ(NormalizeDecimalSeparator("1,5"), "1.5");
  // Reading takes either separator whichever is set: the comma still works while the dot is in
  // force.
  EXPECT_DOUBLE_EQ(static_cast<double>(StrToRealDefLocale("1,5", 0)), 1.5);
  SetDecimalSeparator(',');
}

TEST(BankAccounts, CheckRemainder) {
  struct Case {
    const char* number;
    int remainder;
  };
  // Results 0 to 10 are a remainder modulo 11, the digits weighted from the right by 1, 2, 4, 8,
  // 5, 10 and so on: "19" gives 9 * 1 + 1 * 2 = 11, remainder 0, and "18" gives 10. Blanks and
  // leading zeros do not count. The higher results are no remainders: 11 for an empty text or
  // zeros alone, 12 for a letter or too many digits, 13 for a number with a dash.
  const std::vector<Case> cases = {
      {"19-2000145399", 13}, {"19", 0},          {"18", 10},          {"0000", 11},
      {"", 11},              {"12a4", 12},       {"0000000019", 0},   {"  1 9 ", 0},
      {"2000145399", 0},     {"2000145398", 10},  {"000002000145399", 0},
      {"12000145399", 12},   // eleven significant digits is no account number
  };
  for (const auto& c : cases) EXPECT_EQ(BankAccountCheckRemainder(c.number), c.remainder) << c.number;
}

TEST(BankAccounts, ParseDigits) {
  // Blanks go but each zero stays, so the text keeps two digits and all_zero tells it from a
  // number with a value.
  auto r = ParseDigitsIgnoringSpaces(" 0 0 ", false);
  EXPECT_EQ(r.text, "00");
  EXPECT_EQ(r.code, 255);
  EXPECT_TRUE(r.all_zero);
  r = ParseDigitsIgnoringSpaces("1 05", false);
  EXPECT_EQ(r.text, "105");
  EXPECT_FALSE(r.all_zero);
  // With a character that is no digit, the second argument picks the text: "0" for true, empty for
  // false. all_zero is false although the digits before that character are zeros.
  r = ParseDigitsIgnoringSpaces("00x", true);
  EXPECT_EQ(r.text, "0");
  EXPECT_EQ(r.code, 2);
  EXPECT_FALSE(r.all_zero);
  r = ParseDigitsIgnoringSpaces("00x", false);
  EXPECT_EQ(r.text, "");
}

}  // namespace
}  // namespace pel::core
