// Bulk reads of consecutive records: the same bytes as record-by-record
// reads, whole records only, from the disk and from the memory copy.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/files/TFixedFileStream.h"
#include "base/files/tests/file_test_support.h"

using namespace pel::base;
using pel::base::test::FileLayerTest;

namespace {

// Record n filled with bytes that differ from every other record's.
std::string record_bytes(int n, int length) {
  std::string s(static_cast<std::size_t>(length), '\0');
  for (int i = 0; i < length; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((n * 31 + i * 7) & 0xFF);
  return s;
}

std::vector<std::vector<std::uint8_t>> buffers_of(std::size_t count, std::size_t length) {
  return std::vector<std::vector<std::uint8_t>>(count, std::vector<std::uint8_t>(length, 0xEE));
}

std::vector<std::span<std::uint8_t>> spans_of(std::vector<std::vector<std::uint8_t>>& buffers) {
  return {buffers.begin(), buffers.end()};
}

}  // namespace

TEST_F(FileLayerTest, BulkReadGivesTheRecordsOfSingleReads) {
  struct Case {
    const char* what;
    int length;          // record length
    int header;          // header length (record 0)
    int records;         // whole data records in the file
    int tail;            // bytes of a piece of a record at the end
    bool memory_copy;
    int first;           // first record asked for
    int asked;           // buffers given
    int expected;        // records read whole
  };
  const Case cases[] = {
      {"all records from the disk", 40, 40, 20, 0, false, 1, 20, 20},
      {"all records from the memory copy", 40, 40, 20, 0, true, 1, 20, 20},
      {"the label and the records", 40, 40, 5, 0, false, 0, 6, 6},
      {"more buffers than records", 40, 40, 5, 0, false, 3, 10, 3},
      {"a piece of a record at the end is not read", 40, 40, 5, 17, false, 1, 6, 5},
      {"a piece of a record in the memory copy", 40, 40, 5, 17, true, 1, 6, 5},
      {"beyond the end", 40, 40, 5, 0, false, 9, 4, 0},
      {"more records than one system read takes", 8, 8, 2500, 0, false, 1, 2500, 2500},
      {"a header of its own length", 40, 13, 4, 0, false, 0, 5, 5},
      {"a header of its own length, records only", 40, 13, 4, 0, false, 2, 5, 3},
  };
  for (const Case& c : cases) {
    std::string content = record_bytes(0, c.header);
    for (int n = 1; n <= c.records; ++n) content += record_bytes(n, c.length);
    content += std::string(static_cast<std::size_t>(c.tail), 'x');
    const std::string p = make("DATA.DTA", content);
    TOpenSpec spec = TOpenSpec::ForRead(0);
    spec.memory_copy = c.memory_copy;
    TFixedFileStream s(p, spec, c.length);
    s.SetHeaderSize(c.header);

    auto buffers = buffers_of(static_cast<std::size_t>(c.asked), static_cast<std::size_t>(c.length));
    const auto spans = spans_of(buffers);
    ASSERT_EQ(s.ReadRawRecords(c.first, spans), c.expected) << c.what;
    for (int i = 0; i < c.expected; ++i) {
      const int n = c.first + i;
      std::vector<std::uint8_t> single(static_cast<std::size_t>(c.length));
      if (n == 0) {
        s.ReadAt(single.data(), c.length, 0);
      } else {
        ASSERT_TRUE(s.ReadRawRecord(single, n)) << c.what << " record " << n;
      }
      ASSERT_EQ(buffers[static_cast<std::size_t>(i)], single) << c.what << " record " << n;
    }
    // The buffers after the last whole record keep what they held or hold
    // the piece that was there; they are never taken for records.
    if (c.expected < c.asked && c.tail == 0) {
      EXPECT_EQ(buffers[static_cast<std::size_t>(c.expected)],
                std::vector<std::uint8_t>(static_cast<std::size_t>(c.length), 0xEE))
          << c.what;
    }
  }
}

// A bulk read from the disk reads its records at their places whatever
// the position was, and leaves the position where it stood: a read after
// it goes on from there. Records written behind are on the disk first.
TEST_F(FileLayerTest, BulkReadFindsItsRecordsWhereverThePositionStands) {
  constexpr int kLength = 40;
  constexpr int kRecords = 12;
  std::string content = record_bytes(0, kLength);
  for (int n = 1; n <= kRecords; ++n) content += record_bytes(n, kLength);
  const struct {
    const char* what;
    std::int64_t position;  // where the position stands before the read
    bool written_behind;    // record 6 rewritten, its bytes still waiting to be written
  } cases[] = {
      {"at the start", 0, false},
      {"at the end", static_cast<std::int64_t>(content.size()), false},
      {"within a record after the ones read", 9 * kLength + 13, false},
      {"on the first record read", 4 * kLength, false},
      {"after a record written behind", 7 * kLength, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string p = make("PLACED.DTA", content);
    TOpenSpec spec = c.written_behind ? TOpenSpec::ForUpdate(0) : TOpenSpec::ForRead(0);
    spec.memory_copy = false;
    TFixedFileStream s(p, spec, kLength);
    std::string rewritten = record_bytes(100, kLength);
    if (c.written_behind) {
      s.BeginSequentialWrites(4096);
      ASSERT_TRUE(s.SeekRecord(6));
      ASSERT_TRUE(s.WriteCurrentRecord(std::span(reinterpret_cast<const std::uint8_t*>(rewritten.data()),
                                                 rewritten.size())));
    } else {
      ASSERT_EQ(s.Seek(c.position, 0), c.position);
    }
    auto buffers = buffers_of(4, kLength);
    ASSERT_EQ(s.ReadRawRecords(4, spans_of(buffers)), 4);
    for (int i = 0; i < 4; ++i) {
      const int n = 4 + i;
      const std::string expected = c.written_behind && n == 6 ? rewritten : record_bytes(n, kLength);
      EXPECT_EQ(std::string(buffers[static_cast<std::size_t>(i)].begin(), buffers[static_cast<std::size_t>(i)].end()),
                expected)
          << "record " << n;
    }
    EXPECT_EQ(s.GetPosition(), c.position);
  }
}

TEST_F(FileLayerTest, BulkReadRefusesShortBuffersAndNegativeRecordNumbers) {
  const std::string p = make("DATA.DTA", record_bytes(0, 40) + record_bytes(1, 40));
  TFixedFileStream s(p, TOpenSpec::ForRead(0), 40);
  std::vector<std::vector<std::uint8_t>> buffers{std::vector<std::uint8_t>(40), std::vector<std::uint8_t>(39)};
  EXPECT_THROW((void)s.ReadRawRecords(1, spans_of(buffers)), std::length_error);
  buffers[1].resize(40);
  EXPECT_THROW((void)s.ReadRawRecords(-1, spans_of(buffers)), std::out_of_range);
  // Nothing asked, nothing read.
  EXPECT_EQ(s.ReadRawRecords(1, {}), 0);
}
