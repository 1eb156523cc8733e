#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/bytes/record.h"

namespace platform {
namespace {

using Rec = ByteRecord<16>;

std::vector<int> BytesOf(const Rec& r) { return std::vector<int>(r.Bytes().begin(), r.Bytes().end()); }

TEST(ByteRecord, NumbersAreLittleEndianAtTheirOffsetsAndTouchNothingElse) {
  Rec r;
  r.SetI32(1, -2);
  r.SetI16(5, -32768);
  r.SetU16(7, 0xBEEF);
  r.SetU8(9, 0xAB);
  EXPECT_EQ(BytesOf(r), (std::vector<int>{0, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x80, 0xEF, 0xBE, 0xAB, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(r.I32(1), -2);
  EXPECT_EQ(r.I16(5), -32768);
  EXPECT_EQ(r.U16(7), 0xBEEF);
  EXPECT_EQ(r.I16(7), static_cast<std::int16_t>(0xBEEF));
  EXPECT_EQ(r.U8(9), 0xAB);
  // The last field of the record is inside it.
  r.SetI32(12, 0x01020304);
  EXPECT_EQ(r.I32(12), 0x01020304);
}

TEST(ByteRecord, AFieldBeyondTheRecordIsAnErrorAndChangesNothing) {
  Rec r;
  r.SetU8(15, 9);
  const auto before = BytesOf(r);
  const std::size_t huge = std::numeric_limits<std::size_t>::max();
  EXPECT_THROW(r.SetI32(13, 1), std::out_of_range);
  EXPECT_THROW((void)r.I16(15), std::out_of_range);
  EXPECT_THROW((void)r.U8(16), std::out_of_range);
  // An offset near the top of the address range does not wrap around.
  EXPECT_THROW(r.SetU16(huge, 1), std::out_of_range);
  EXPECT_THROW((void)r.RawText(2, huge), std::out_of_range);
  EXPECT_THROW(r.SetRawText(10, 6, "abc"), std::out_of_range);
  EXPECT_EQ(BytesOf(r), before);
}

TEST(ByteRecord, TextsAreCutToTheirCapacityAndLeaveNothingOfALongerOne) {
  Rec r;
  r.SetRawText(2, 5, "abcdefgh");
  EXPECT_EQ(r.RawText(2, 5), "abcde");
  EXPECT_EQ(r.U8(8), 0);  // the byte after the field
  r.SetRawText(2, 5, "xy");
  EXPECT_EQ(r.RawText(2, 5), "xy");
  EXPECT_EQ(BytesOf(r), (std::vector<int>{0, 0, 2, 'x', 'y', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // A stored length beyond the capacity is not trusted.
  r.SetU8(2, 200);
  EXPECT_EQ(r.RawText(2, 5), std::string("xy\0\0\0", 5));
  r.SetRawText(2, 5, "");
  EXPECT_EQ(r.RawText(2, 5), "");
}

TEST(ByteRecord, EqualRecordsAreEqualBytes) {
  Rec a;
  Rec b;
  EXPECT_EQ(a, b);
  b.SetU8(0, 1);
  EXPECT_NE(a, b);
  b.Clear();
  EXPECT_EQ(a, b);
  static_assert(sizeof(ByteRecord<6301>) == 6301);
}

}  // namespace
}  // namespace platform
