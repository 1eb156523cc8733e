#pragma once
// The stored JMHZ list as plain bytes, for the tests that write a file
// straight, damage one or look at what the list stored.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "filings/records/JmhzFile.h"
#include "platform/bytes/record.h"

namespace pel::filings::jmhz_bytes {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A short string put straight into file bytes, at an offset the layout gives.
inline void PutText(Bytes& b, std::size_t at, const std::string& text) {
  b[at] = static_cast<std::uint8_t>(text.size());
  std::memcpy(b.data() + at + 1, text.data(), text.size());
}

// The n-th record of a file's bytes, its numbers reached through the
// report's kind.
inline ::platform::ByteView FileRecord(Bytes& b, std::size_t n) {
  return ::platform::ByteView(std::span<std::uint8_t>(b).subspan(n * kJmhzFileRecordLength, kJmhzFileRecordLength));
}

}  // namespace pel::filings::jmhz_bytes
