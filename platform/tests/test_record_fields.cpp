#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/bytes/field.h"
#include "platform/bytes/record.h"

namespace platform {
namespace {

// A small kind of 32 bytes: a number, a character, a text of 5 characters
// in an upper-casing code page, a row of 3 elements of 4 bytes (a u16 and a
// u8 each) and a 2-by-2 table of i16 cells from byte 24.
struct UpperPage {
  static std::string Decode(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return out;
  }
  static std::string Encode(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return out;
  }
};
namespace kind {
inline constexpr Field<LeCodec<std::int32_t>, 0, 4> ID{"ID", 1};
inline constexpr Field<LeCodec<char>, 4, 1> MARK{"MARK", 2};
inline constexpr Field<TextCodec<UpperPage>, 5, 6> NAME{"NAME", 3};
inline constexpr Field<LeCodec<std::uint16_t>, 12, 2, Dim{1, 3, 4}> ROW_U16{"ROW_U16", 4};
inline constexpr Field<LeCodec<std::uint8_t>, 14, 1, Dim{1, 3, 4}> ROW_U8{"ROW_U8", 5};
inline constexpr Field<LeCodec<std::int16_t>, 24, 2, Dim{0, 2, 4}, Dim{1, 2, 2}> CELL{"CELL", 6};
}  // namespace kind

using Rec = ByteRecord<32>;

std::vector<int> BytesOf(const Rec& r) { return std::vector<int>(r.Bytes().begin(), r.Bytes().end()); }

// A wrong type or a wrong number of indices does not compile.
template <class R, class F>
concept ReadsI32 = requires(const R& r, const F& f) { r.i32(f); };
template <class R, class F>
concept ReadsI16 = requires(const R& r, const F& f) { r.i16(f); };
template <class R, class F>
concept ReadsU16At = requires(const R& r, const F& f) { r.u16(f, 1); };
template <class R, class F>
concept SetsText = requires(R& r, const F& f) { r.set(f, std::string_view("x")); };
static_assert(ReadsI32<Rec, decltype(kind::ID)>);
static_assert(!ReadsI16<Rec, decltype(kind::ID)>);
static_assert(!ReadsI32<Rec, decltype(kind::ROW_U16)>);  // an array needs its index
static_assert(ReadsU16At<Rec, decltype(kind::ROW_U16)>);
static_assert(!ReadsU16At<Rec, decltype(kind::ROW_U8)>);
static_assert(SetsText<Rec, decltype(kind::NAME)>);
static_assert(!SetsText<Rec, decltype(kind::ID)>);
static_assert(decltype(kind::CELL)::kSpan == 8 && decltype(kind::ROW_U8)::kSpan == 3);

TEST(ByteRecordFields, EachFieldAndElementLandsOnItsOwnBytes) {
  Rec r;
  r.set(kind::ID, -2);
  r.set(kind::MARK, 'Q');
  r.set(kind::ROW_U16, 3, 0xBEEF);
  r.set(kind::ROW_U8, 2, 0x7A);
  r.set(kind::CELL, 1, 2, -3);
  r.set(kind::CELL, 0, 1, 0x0102);
  std::vector<int> want(32, 0);
  want[0] = 0xFE, want[1] = want[2] = want[3] = 0xFF;
  want[4] = 'Q';
  want[20] = 0xEF, want[21] = 0xBE;   // third element of the row: 12 + 2 * 4
  want[18] = 0x7A;                    // second: 14 + 4
  want[30] = 0xFD, want[31] = 0xFF;   // cell (1, 2): 24 + 4 + 2
  want[24] = 0x02, want[25] = 0x01;   // cell (0, 1)
  EXPECT_EQ(BytesOf(r), want);
  EXPECT_EQ(r.i32(kind::ID), -2);
  EXPECT_EQ(r.ch(kind::MARK), 'Q');
  EXPECT_EQ(r.u16(kind::ROW_U16, 3), 0xBEEF);
  EXPECT_EQ(r.u16(kind::ROW_U16, 1), 0);
  EXPECT_EQ(r.u8(kind::ROW_U8, 2), 0x7A);
  EXPECT_EQ(r.i16(kind::CELL, 1, 2), -3);
  EXPECT_EQ(r.i16(kind::CELL, 0, 1), 0x0102);
  EXPECT_EQ(r.get(kind::CELL, 0, 1), 0x0102);
}

TEST(ByteRecordFields, AnIndexOutsideItsDimensionIsAnErrorAndChangesNothing) {
  Rec r;
  r.set(kind::ROW_U16, 1, 7);
  const auto before = BytesOf(r);
  struct Case {
    int i, j;
  };
  for (const Case c : {Case{-1, 1}, Case{2, 1}, Case{0, 0}, Case{0, 3}, Case{1, 3}}) {
    EXPECT_THROW(r.set(kind::CELL, c.i, c.j, 1), std::out_of_range) << c.i << "," << c.j;
    EXPECT_THROW((void)r.i16(kind::CELL, c.i, c.j), std::out_of_range) << c.i << "," << c.j;
  }
  for (const int i : {0, 4, -5}) {
    EXPECT_THROW(r.set(kind::ROW_U16, i, 1), std::out_of_range) << i;
    EXPECT_THROW((void)r.field_bytes(kind::ROW_U16, i), std::out_of_range) << i;
  }
  EXPECT_EQ(BytesOf(r), before);
  try {
    (void)r.u8(kind::ROW_U8, 4);
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("ROW_U8"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("1-3"), std::string::npos) << e.what();
  }
}

TEST(ByteRecordFields, TextsGoThroughTheirCodePageCutToTheirCapacity) {
  Rec r;
  r.Bytes().fill(0x55);
  r.set(kind::NAME, "abc");
  // Length byte, the stored form, the rest of the field zeroed, nothing beyond.
  EXPECT_EQ((std::vector<int>(r.Bytes().begin() + 4, r.Bytes().begin() + 12)),
            (std::vector<int>{0x55, 3, 'A', 'B', 'C', 0, 0, 0x55}));
  EXPECT_EQ(r.text(kind::NAME), "abc");
  r.set(kind::NAME, "abcdefgh");
  EXPECT_EQ(r.text(kind::NAME), "abcde");
  EXPECT_EQ(r.u8(kind::ROW_U8, 1), 0x55);  // byte 14, after the field, untouched
  // A length byte beyond the capacity is not trusted.
  r.Bytes()[5] = 200;
  EXPECT_EQ(r.text(kind::NAME), "abcde");
  const auto raw = r.field_bytes(kind::NAME);
  EXPECT_EQ(raw.size(), 6u);
  EXPECT_EQ(raw[1], 'A');
}

// A field placed at run time is made only from a constant of its codec and
// of one value, and reads and writes the constant's bytes through its code
// page; outside a view it is the view's error like the constant.
static_assert(std::is_constructible_v<FieldOf<TextCodec<UpperPage>>, decltype(kind::NAME)>);
static_assert(!std::is_constructible_v<FieldOf<TextCodec<StoredBytes>>, decltype(kind::NAME)>);
static_assert(!std::is_constructible_v<FieldOf<LeCodec<std::uint8_t>>, decltype(kind::ROW_U8)>);  // an array
static_assert(SetsText<Rec, FieldOf<TextCodec<UpperPage>>>);
static_assert(!SetsText<ConstByteView, FieldOf<TextCodec<UpperPage>>>);

TEST(ByteRecordFields, AFieldPlacedAtRunTimeIsTheConstantItWasMadeFrom) {
  constexpr FieldOf<TextCodec<UpperPage>> name = kind::NAME;
  static_assert(name.offset == 5 && name.width == 6);
  Rec by_constant, by_place;
  by_constant.Bytes().fill(0x55);
  by_place.Bytes().fill(0x55);
  by_constant.set(kind::NAME, "abcdefgh");
  by_place.set(name, "abcdefgh");
  EXPECT_EQ(by_place, by_constant);
  EXPECT_EQ(by_place.text(name), "abcde");
  EXPECT_EQ(by_place.field_bytes(name).data(), by_place.field_bytes(kind::NAME).data());
  EXPECT_EQ(name.key, "NAME");
  // A table of places of one codec, one row chosen at run time.
  constexpr FieldOf<LeCodec<std::int32_t>> numbers[] = {kind::ID};
  by_place.set(numbers[0], -7);
  EXPECT_EQ(by_place.i32(kind::ID), -7);
  EXPECT_EQ(by_place.get(numbers[0]), -7);

  Rec buffer;
  buffer.Bytes().fill(0x5A);
  const auto before = BytesOf(buffer);
  ByteView cut(buffer.Span().first(8));  // the text's last bytes lie beyond
  EXPECT_THROW((void)cut.text(name), std::out_of_range);
  EXPECT_THROW(cut.set(name, "x"), std::out_of_range);
  EXPECT_EQ(BytesOf(buffer), before);
}

// A view reads and writes the bytes it is given with the record's accessors
// and rules: over the same bytes it answers as the record does, it writes
// where the record would, and a field or index outside is its error too,
// even where the buffer around the viewed bytes goes on.
static_assert(ReadsI32<ConstByteView, decltype(kind::ID)>);
static_assert(!ReadsI16<ByteView, decltype(kind::ID)>);
static_assert(SetsText<ByteView, decltype(kind::NAME)>);
static_assert(!SetsText<ConstByteView, decltype(kind::NAME)>);  // a read-only view writes nothing
static_assert(sizeof(ByteRecord<32>) == 32);

TEST(ByteView, AnswersAsTheRecordOverTheSameBytes) {
  Rec r;
  r.set(kind::ID, 0x11223344);
  r.set(kind::MARK, 'z');
  r.set(kind::NAME, "pq");
  r.set(kind::ROW_U16, 2, 0x8001);
  r.set(kind::ROW_U8, 3, 0xC4);
  r.set(kind::CELL, 1, 1, -300);
  const ConstByteView v(r.Span());
  EXPECT_EQ(v.i32(kind::ID), r.i32(kind::ID));
  EXPECT_EQ(v.ch(kind::MARK), 'z');
  EXPECT_EQ(v.text(kind::NAME), "pq");
  EXPECT_EQ(v.I16(24 + 4), r.I16(24 + 4));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(v.u16(kind::ROW_U16, i), r.u16(kind::ROW_U16, i)) << i;
    EXPECT_EQ(v.u8(kind::ROW_U8, i), r.u8(kind::ROW_U8, i)) << i;
  }
  for (int i = 0; i <= 1; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_EQ(v.i16(kind::CELL, i, j), r.i16(kind::CELL, i, j)) << i << "," << j;
  EXPECT_EQ(v.field_bytes(kind::NAME).data(), r.field_bytes(kind::NAME).data());

  // Writing through a view gives the bytes writing the record gives.
  Rec through_view;
  ByteView w(through_view.Span());
  w.set(kind::ID, 0x11223344);
  w.set(kind::MARK, 'z');
  w.set(kind::NAME, "pq");
  w.set(kind::ROW_U16, 2, 0x8001);
  w.set(kind::ROW_U8, 3, 0xC4);
  w.set(kind::CELL, 1, 1, -300);
  EXPECT_EQ(through_view, r);
}

TEST(ByteView, AFieldOrIndexOutsideTheViewedBytesIsAnErrorAndChangesNothing) {
  // The view sees the first 16 of 32 bytes: fields from byte 16 on are
  // outside it although the buffer holds them.
  Rec buffer;
  buffer.Bytes().fill(0x5A);
  const auto before = BytesOf(buffer);
  ByteView v(buffer.Span().first(16));
  EXPECT_EQ(v.u16(kind::ROW_U16, 1), 0x5A5A);  // bytes 12-13, inside
  EXPECT_THROW((void)v.u16(kind::ROW_U16, 2), std::out_of_range);  // bytes 16-17
  EXPECT_THROW(v.set(kind::ROW_U16, 3, 1), std::out_of_range);
  EXPECT_THROW(v.set(kind::CELL, 0, 1, 1), std::out_of_range);
  EXPECT_THROW((void)v.field_bytes(kind::CELL, 1, 2), std::out_of_range);
  EXPECT_THROW(v.SetI32(13, 1), std::out_of_range);
  EXPECT_THROW((void)v.RawText(10, 6), std::out_of_range);  // its length byte's last character is byte 16
  EXPECT_THROW(v.set(kind::ROW_U16, 0, 1), std::out_of_range);  // index outside, bytes inside
  EXPECT_EQ(BytesOf(buffer), before);
  // An empty view has no field at all.
  const ConstByteView none(std::span<const std::uint8_t>{});
  EXPECT_THROW((void)none.i32(kind::ID), std::out_of_range);
  EXPECT_THROW((void)none.U8(0), std::out_of_range);
}

TEST(ByteRecordFields, FieldsAreFoundByKeyAnyCaseAndByCode) {
  constexpr FieldInfo table[] = {
      {"ID", "1a", 1, 0, 4, 4, 0, "i32", ""},
      {"NAME", "Jm", 2, 5, 6, 6, 0, "text", ""},
  };
  static_assert(FindFieldByKey(table, "JM") == &table[1]);
  EXPECT_EQ(FindFieldByKey(table, "1A"), &table[0]);
  EXPECT_EQ(FindFieldByKey(table, "J"), nullptr);
  EXPECT_EQ(FindFieldByKey(table, "ID"), nullptr);  // a name is not a key
  EXPECT_EQ(FindFieldByCode(table, 2), &table[1]);
  EXPECT_EQ(FindFieldByCode(table, 3), nullptr);
}

}  // namespace
}  // namespace platform
