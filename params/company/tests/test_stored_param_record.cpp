#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/text/S_NUM.h"
#include "params/company/StoredParamRecord.h"
#include "testsupport/fixtures/param_fields.h"

namespace pel::params {
namespace {

// num() and the fixtures' SetParamNumber take a field of any stored width; a value the field cannot
// hold is the range error and the record stays as it was, never a silently
// cut number, and a write touches the field's own bytes only.
TEST(StoredParamRecord, NumericFieldsOfEveryWidthTakeTheirWholeRangeAndNoMore) {
  struct Case {
    const ParamField& f;
    std::int64_t lo, hi;
  };
  const Case cases[] = {
      {mzparam::MESZPRAC, 0, 255},
      {mzparam::ROKZPRAC, 0, 65535},
      {mzparam::PREDZPRACVYP, INT32_MIN, INT32_MAX},
      {mzparam::Element(mzparam::NAHRSVATEKMESMZDA, 12), 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.f.field));
    StoredParamRecord rec;
    for (const std::int64_t v : {c.lo, c.hi}) {
      pel::testsupport::SetParamNumber(rec, c.f, static_cast<std::int32_t>(v));
      EXPECT_EQ(rec.num(c.f), v);
    }
    const ParamFileRecord before = rec.Bytes();
    for (const std::int64_t v : {c.lo - 1, c.hi + 1}) {
      if (v < INT32_MIN || v > INT32_MAX) continue;
      EXPECT_THROW(pel::testsupport::SetParamNumber(rec, c.f, static_cast<std::int32_t>(v)), core::RangeError) << v;
    }
    EXPECT_TRUE(rec.Bytes() == before);
    EXPECT_EQ(rec.Bytes()[c.f.file_offset - 1], 0);
    EXPECT_EQ(rec.Bytes()[c.f.file_offset + c.f.file_size], 0);
  }
}

TEST(StoredParamRecord, ArraysByDeclaredIndexAndFieldsOnlyThroughTheirWidth) {
  StoredParamRecord rec;
  rec.set_u8(mzparam::Element(mzparam::NAHRSVATEKMESMZDA, 1), 7);
  EXPECT_EQ(rec.Bytes()[mzparam::NAHRSVATEKMESMZDA[0].file_offset], 7);
  EXPECT_EQ(rec.num(mzparam::Element(mzparam::NAHRSVATEKMESMZDA, 2)), 0);
  EXPECT_THROW((void)mzparam::Element(mzparam::NAHRSVATEKMESMZDA, 0), core::RangeError);
  EXPECT_THROW((void)mzparam::Element(mzparam::NAHRSVATEKMESMZDA, 13), core::RangeError);

  // An array of 2-byte numbers, element by element.
  rec.Bytes()[mzparam::TABMMMES[0].file_offset + 6] = 0x34;
  rec.Bytes()[mzparam::TABMMMES[0].file_offset + 7] = 0x92;
  EXPECT_EQ(rec.i16(mzparam::TABMMMES, 4), static_cast<std::int16_t>(0x9234));
  EXPECT_THROW((void)rec.i16(mzparam::TABMMMES, 0), core::RangeError);
  EXPECT_THROW((void)rec.i16(mzparam::TABMMMES, 5), core::RangeError);

  const ParamFileRecord before = rec.Bytes();
  // Texts and tables are not numbers; a typed accessor of another width is
  // refused, reading and writing alike.
  EXPECT_THROW((void)rec.num(mzparam::PODNNAZEV), core::RangeError);
  EXPECT_THROW(pel::testsupport::SetParamNumber(rec, mzparam::PODNNAZEV, 1), core::RangeError);
  EXPECT_THROW(pel::testsupport::SetParamNumber(rec, mzparam::FMTS, 1), core::RangeError);
  EXPECT_THROW((void)rec.u8(mzparam::ROKZPRAC), core::RangeError);
  EXPECT_THROW(rec.set_i32(mzparam::MESZPRAC, 1), core::RangeError);
  EXPECT_THROW(rec.set_ch(mzparam::PODNNAZEV, 'A'), core::RangeError);
  EXPECT_TRUE(rec.Bytes() == before);

  // A text's stored bytes: the length byte respected, never beyond the field.
  rec.Bytes()[mzparam::KOPIEZJEDNOTKY.file_offset] = 9;
  rec.Bytes()[mzparam::KOPIEZJEDNOTKY.file_offset + 1] = 'b';
  EXPECT_EQ(rec.text_bytes(mzparam::KOPIEZJEDNOTKY), "b");
  rec.Bytes()[mzparam::KOPIEZJEDNOTKY.file_offset] = 0;
  EXPECT_EQ(rec.text_bytes(mzparam::KOPIEZJEDNOTKY), "");
}

// The minimum-wage table by row and column, at the places counted by hand
// from its first byte (771, rows of 8 bytes, 2-byte columns).
TEST(StoredParamRecord, TheMinimumWageTableByRowAndColumn) {
  struct Case {
    int row, column;
    std::size_t at;
  };
  const Case cases[] = {{1, 1, 771}, {1, 4, 777}, {2, 1, 779}, {3, 2, 789}, {5, 1, 803}, {5, 4, 809}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << "/" << c.column);
    StoredParamRecord rec;
    rec.Bytes()[c.at] = 0x2c;
    rec.Bytes()[c.at + 1] = 0xf1;
    EXPECT_EQ(rec.i16(mzparam::TABMMHOD, c.row, c.column), static_cast<std::int16_t>(0xf12c));
    pel::testsupport::SetParamNumber(rec, mzparam::Element(mzparam::TABMMHOD, c.row, c.column), 13440);
    EXPECT_EQ(rec.Bytes()[c.at], 13440 & 0xff);
    EXPECT_EQ(rec.Bytes()[c.at + 1], 13440 >> 8);
    EXPECT_EQ(std::count(rec.Bytes().begin(), rec.Bytes().end(), 0), kParamFileRecordSize - 2);
  }
  StoredParamRecord rec;
  const int outside[][2] = {{0, 1}, {6, 1}, {1, 0}, {1, 5}};
  for (const auto& at : outside) {
    EXPECT_THROW((void)rec.i16(mzparam::TABMMHOD, at[0], at[1]), core::RangeError) << at[0] << "/" << at[1];
  }
  // Every element is a 2-byte number; the 1-byte and 4-byte accessors refuse it.
  EXPECT_THROW((void)rec.u8(mzparam::Element(mzparam::TABMMHOD, 1, 1)), core::RangeError);
  EXPECT_THROW(rec.set_i32(mzparam::Element(mzparam::TABMMMES, 1), 1), core::RangeError);
  EXPECT_TRUE(std::all_of(rec.Bytes().begin(), rec.Bytes().end(), [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
}  // namespace pel::params
