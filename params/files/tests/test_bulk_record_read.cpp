// Bulk reads of consecutive records: the same bytes as record-by-record
// reads, whole records only, from the disk and from the memory copy.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "params/files/TFixedFileStream.h"
#include "params/files/tests/file_test_support.h"

using namespace pel::params;
using pel::params::test::FileLayerTest;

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
