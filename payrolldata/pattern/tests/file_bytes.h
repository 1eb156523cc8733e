#pragma once
// The bytes of a file as a test compares them.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pel::payrolldata::test {

inline std::vector<std::uint8_t> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace pel::payrolldata::test
