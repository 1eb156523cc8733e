#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bytes/le_stream.h"

namespace platform::le {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One value appended by each writer, to a vector and to a string alike.
struct AppendCase {
  const char* what;
  std::function<void(Bytes&)> to_vector;
  std::function<void(std::string&)> to_string;
  Bytes expected;
};

template <class F>
AppendCase Case(const char* what, F f, Bytes expected) {
  return {what, [f](Bytes& b) { f(b); }, [f](std::string& s) { f(s); }, std::move(expected)};
}

TEST(LeStream, EachWriterAppendsItsValueLowestByteFirstAfterWhatIsThere) {
  const AppendCase cases[] = {
      Case("u16", [](auto& o) { append_u16(o, 0xBEEF); }, {0xEF, 0xBE}),
      Case("u16 high bit", [](auto& o) { append_u16(o, 0x8001); }, {0x01, 0x80}),
      Case("u32", [](auto& o) { append_u32(o, 0x80000008u); }, {0x08, 0x00, 0x00, 0x80}),
      Case("i32 negative", [](auto& o) { append_i32(o, -2); }, {0xFE, 0xFF, 0xFF, 0xFF}),
      Case("i32 lowest", [](auto& o) { append_i32(o, std::numeric_limits<std::int32_t>::min()); },
           {0x00, 0x00, 0x00, 0x80}),
      Case("u64", [](auto& o) { append_u64(o, 0x0102030405060708ull); },
           {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}),
      // 1.5 is 0x3FF8000000000000 in IEEE 754.
      Case("f64", [](auto& o) { append_f64(o, 1.5); }, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}),
      Case("fitting 16 bits", [](auto& o) { append_u16_fitting(o, 65535); }, {0xFF, 0xFF}),
      Case("fitting zero", [](auto& o) { append_u16_fitting(o, 0LL); }, {0x00, 0x00}),
      Case("fitting, several in their order", [](auto& o) { append_u16_fitting(o, 0x0809, 8u, 0LL, 1250); },
           {0x09, 0x08, 0x08, 0x00, 0x00, 0x00, 0xE2, 0x04}),
  };
  for (const AppendCase& c : cases) {
    Bytes v{0xAA};
    c.to_vector(v);
    Bytes expected{0xAA};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(v, expected) << c.what;
    std::string s("\xAA", 1);
    c.to_string(s);
    EXPECT_EQ(Bytes(s.begin(), s.end()), expected) << c.what;
  }
}

// A record's buffer of its own: characters appended through Append.
struct OwnBuffer {
  std::string chars;
  void Append(const char* p, std::size_t n) { chars.append(p, n); }
};

TEST(LeStream, ABufferOfItsOwnGetsTheSameBytesAsAString) {
  const auto write = [](auto& o) {
    append_u16(o, 0xBEEF);
    append_i32(o, -2);
    append_u64(o, 0x0102030405060708ull);
    append_u16_fitting(o, 0x0809, 8);
  };
  OwnBuffer own;
  std::string s;
  write(own);
  write(s);
  EXPECT_EQ(own.chars, s);
  EXPECT_EQ(Bytes(s.begin(), s.end()),
            (Bytes{0xEF, 0xBE, 0xFE, 0xFF, 0xFF, 0xFF, 8, 7, 6, 5, 4, 3, 2, 1, 0x09, 0x08, 0x08, 0x00}));
}

TEST(LeStream, AValueThatDoesNotFitSixteenBitsIsRefusedAndNothingIsAppended) {
  for (const long long v : {-1LL, 65536LL, static_cast<long long>(std::numeric_limits<int>::min()),
                            std::numeric_limits<long long>::max()}) {
    std::string s = "x";
    EXPECT_THROW(append_u16_fitting(s, v), std::length_error) << v;
    EXPECT_EQ(s, "x") << v;
    // Nor is any value before it: a record is written whole or not at all.
    EXPECT_THROW(append_u16_fitting(s, 0x0204, 8, v), std::length_error) << v;
    EXPECT_EQ(s, "x") << v;
  }
}

// A number written over four bytes already appended: only those change,
// lowest byte first, in a vector and a string alike; a place whose four
// bytes are not all there yet (the end, past it, a place near size_t's
// top that must not wrap the bound) is refused and nothing is written.
TEST(LeStream, APatchWritesItsFourBytesInPlaceOrIsRefusedWhole) {
  const Bytes before{0x10, 0x11, 0x12, 0x13, 0x14, 0x15};
  const struct {
    std::size_t at;
    std::int32_t v;
    Bytes expected;  // empty: refused
  } cases[] = {
      {0, 0x01020304, {0x04, 0x03, 0x02, 0x01, 0x14, 0x15}},
      {2, -2, {0x10, 0x11, 0xFE, 0xFF, 0xFF, 0xFF}},
      {1, std::numeric_limits<std::int32_t>::min(), {0x10, 0x00, 0x00, 0x00, 0x80, 0x15}},
      {3, 1, {}},
      {6, 1, {}},
      {7, 1, {}},
      {std::numeric_limits<std::size_t>::max() - 1, 1, {}},
  };
  for (const auto& c : cases) {
    Bytes v = before;
    std::string s(before.begin(), before.end());
    if (c.expected.empty()) {
      EXPECT_THROW(patch_i32(v, c.at, c.v), std::out_of_range) << c.at;
      EXPECT_THROW(patch_i32(s, c.at, c.v), std::out_of_range) << c.at;
      EXPECT_EQ(v, before) << c.at;
      EXPECT_EQ(Bytes(s.begin(), s.end()), before) << c.at;
    } else {
      patch_i32(v, c.at, c.v);
      patch_i32(s, c.at, c.v);
      EXPECT_EQ(v, c.expected) << c.at;
      EXPECT_EQ(Bytes(s.begin(), s.end()), c.expected) << c.at;
    }
  }
}

TEST(LeStream, TheReaderReadsWhatTheWritersAppendedInTheirOrder) {
  Bytes b;
  append_u16(b, 0x1234);
  append_i32(b, -7);
  append_u32(b, 0xFFFFFFFFu);
  append_f64(b, -0.25);
  append_u64(b, 0x8877665544332211ull);
  b.push_back(0x5A);
  Reader in(b);
  EXPECT_EQ(in.u16(), 0x1234);
  EXPECT_EQ(in.i32(), -7);
  EXPECT_EQ(in.u32(), 0xFFFFFFFFu);
  EXPECT_EQ(in.f64(), -0.25);
  EXPECT_EQ(in.u64(), 0x8877665544332211ull);
  EXPECT_EQ(in.position(), b.size() - 1);
  EXPECT_EQ(in.u8(), 0x5A);
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.left(), 0u);

  // A string's bytes read the same, a high byte included.
  const std::string s("\x34\x12\xF9\xFF\xFF\xFF", 6);
  Reader text(s);
  EXPECT_EQ(text.u16(), 0x1234);
  EXPECT_EQ(text.i32(), -7);
  EXPECT_TRUE(text.ok());
}

TEST(LeStream, AReadPastTheEndGivesNothingTakesNoByteAndTheReaderStaysFailed) {
  // Each read is one byte short of what it needs.
  const struct {
    const char* what;
    std::size_t size;
    std::function<std::uint64_t(Reader&)> read;
  } cases[] = {
      {"u8", 0, [](Reader& r) { return r.u8(); }},
      {"u16", 1, [](Reader& r) { return r.u16(); }},
      {"u32", 3, [](Reader& r) { return r.u32(); }},
      {"i32", 3, [](Reader& r) { return static_cast<std::uint64_t>(r.i32()); }},
      {"u64", 7, [](Reader& r) { return r.u64(); }},
      {"f64", 7, [](Reader& r) { return r.f64() == 0.0 ? 0u : 1u; }},
      {"bytes", 4, [](Reader& r) { return r.bytes(5).size(); }},
  };
  for (const auto& c : cases) {
    const Bytes b(c.size + 1, 0xFF);
    // The first byte is read, so what fails is a read with bytes left.
    Reader in(std::span<const std::uint8_t>(b).first(c.size + 1));
    ASSERT_EQ(in.u8(), 0xFF) << c.what;
    EXPECT_EQ(c.read(in), 0u) << c.what;
    EXPECT_FALSE(in.ok()) << c.what;
    EXPECT_EQ(in.position(), 1u) << c.what;
    // Failed for good: nothing more is read though a byte is left.
    if (c.size > 0) {
      EXPECT_EQ(in.u8(), 0) << c.what;
      EXPECT_EQ(in.position(), 1u) << c.what;
    }
  }
}

// A number of a width chosen at run time: written with as many bytes as
// asked, read back from as many, and a width no 64-bit number has refused.
TEST(LeStream, ANumberOfAChosenWidthKeepsItsLowBytesAndReadsBack) {
  const struct {
    std::uint64_t value;
    std::size_t width;
    Bytes written;
    std::uint64_t read_back;
  } cases[] = {
      {0x00, 0, {}, 0},
      {0x0A, 1, {0x0A}, 0x0A},
      {0x1234, 1, {0x34}, 0x34},
      {0x1234, 3, {0x34, 0x12, 0x00}, 0x1234},
      {0x8877665544332211ull, 8, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}, 0x8877665544332211ull},
  };
  for (const auto& c : cases) {
    Bytes v{0xAA};
    append_n_bytes(v, c.value, c.width);
    Bytes expected{0xAA};
    expected.insert(expected.end(), c.written.begin(), c.written.end());
    EXPECT_EQ(v, expected) << c.value << " in " << c.width;
    std::string s;
    append_n_bytes(s, c.value, c.width);
    EXPECT_EQ(Bytes(s.begin(), s.end()), c.written) << c.value << " in " << c.width;
    Reader in(std::span<const std::uint8_t>(v).subspan(1));
    EXPECT_EQ(in.n_bytes(c.width), c.read_back) << c.value << " in " << c.width;
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.left(), 0u);
  }
  Bytes nine;
  append_n_bytes(nine, 0xFFFFFFFFFFFFFFFFull, 9);
  EXPECT_EQ(nine, (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}));
  Reader too_wide(nine);
  EXPECT_EQ(too_wide.n_bytes(9), 0u);
  EXPECT_FALSE(too_wide.ok());
  Reader short_one(std::span<const std::uint8_t>(nine).first(2));
  EXPECT_EQ(short_one.n_bytes(3), 0u);
  EXPECT_FALSE(short_one.ok());
  EXPECT_EQ(short_one.position(), 0u);
}

TEST(LeStream, BytesAndSkipTakeExactlyWhatIsAskedAndAFailedValueCanBeMarked) {
  const Bytes b{1, 2, 3, 4, 5};
  Reader in(b);
  in.skip(1);
  const auto two = in.bytes(2);
  EXPECT_EQ(Bytes(two.begin(), two.end()), (Bytes{2, 3}));
  EXPECT_TRUE(in.bytes(0).empty());
  EXPECT_EQ(in.left(), 2u);
  in.skip(2);
  EXPECT_TRUE(in.ok());
  in.skip(1);
  EXPECT_FALSE(in.ok());

  Reader marked(b);
  EXPECT_EQ(marked.u8(), 1);
  marked.fail();
  EXPECT_FALSE(marked.ok());
  EXPECT_EQ(marked.u8(), 0);
}

}  // namespace
}  // namespace platform::le
