#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "vypoc/context/checked_math.h"

namespace pel::vypoc {
namespace {

std::string Text(std::int64_t v) { return "mimo rozsah: " + std::to_string(v); }

struct AddCase {
  std::int64_t start;
  std::int64_t delta;
  bool fits;
};

// A sum at the very edge of the width is kept; one past it ends the run with
// the caller's text, and the counter keeps the value it had.
TEST(CheckedMath, SumsKeepTheirWidth) {
  const std::vector<AddCase> narrow = {
      {32767, 0, true}, {32766, 1, true}, {32767, 1, false}, {-32768, -1, false}, {-32767, -1, true}, {0, 70000, false}};
  for (const AddCase& c : narrow) {
    std::int16_t counter = static_cast<std::int16_t>(c.start);
    if (c.fits) {
      checked_add(counter, c.delta, Text);
      EXPECT_EQ(counter, c.start + c.delta) << c.start << " + " << c.delta;
    } else {
      try {
        checked_add(counter, c.delta, Text);
        ADD_FAILURE() << c.start << " + " << c.delta << " did not stop";
      } catch (const core::RangeError& e) {
        EXPECT_EQ(std::string(e.what()), Text(c.start + c.delta));
      }
      EXPECT_EQ(counter, c.start);
    }
  }

  const std::vector<AddCase> wide = {{2147483646, 1, true},
                                     {2147483647, 1, false},
                                     {-2147483647 - 1, -1, false},
                                     {-2147483647 - 1, 2147483647, true},
                                     {0, 4294967296, false}};
  for (const AddCase& c : wide) {
    std::int32_t counter = static_cast<std::int32_t>(c.start);
    if (c.fits) {
      checked_add(counter, c.delta, Text);
      EXPECT_EQ(counter, c.start + c.delta) << c.start << " + " << c.delta;
    } else {
      EXPECT_THROW(checked_add(counter, c.delta, Text), core::RangeError) << c.start << " + " << c.delta;
      EXPECT_EQ(counter, c.start);
    }
  }
}

// The text of the error is made only when it is needed.
TEST(CheckedMath, MessageOnlyOnOverflow) {
  int made = 0;
  auto counting = [&made](std::int64_t) {
    ++made;
    return std::string("x");
  };
  EXPECT_EQ(checked_narrow<std::int32_t>(123, counting), 123);
  EXPECT_EQ(made, 0);
  EXPECT_THROW((void)checked_narrow<std::int16_t>(40000, counting), core::RangeError);
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace pel::vypoc
