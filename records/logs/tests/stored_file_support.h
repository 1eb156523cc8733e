#pragma once
// What the tests of the logs, notes and groups share: whole files read and
// written, scrambled short strings in raw records, and work run by several
// processes at once (other users of the same files).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "platform/bytes/field.h"

namespace pel::records::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void write_all(const std::string& path, const Bytes& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// A short string field of a raw record holding the scrambled Windows-1250 text.
inline void put_scrambled(std::uint8_t* field, const std::string& cp1250) {
  const std::string s = core::ScrambleStoredText(cp1250);
  field[0] = static_cast<std::uint8_t>(s.size());
  std::copy(s.begin(), s.end(), field + 1);
}

inline std::string get_scrambled(const std::uint8_t* field) {
  return core::UnscrambleStoredText(std::string(reinterpret_cast<const char*>(field + 1), field[0]));
}

// The same for a text field of a whole raw record, by its constant.
template <platform::FieldConstant F, std::size_t N>
void put_scrambled(std::array<std::uint8_t, N>& record, const F&, const std::string& cp1250) {
  static_assert(F::kOffset + F::kWidth <= N, "the field lies inside the record");
  put_scrambled(record.data() + F::kOffset, cp1250);
}
template <platform::FieldConstant F, std::size_t N>
std::string get_scrambled(const std::array<std::uint8_t, N>& record, const F&) {
  static_assert(F::kOffset + F::kWidth <= N, "the field lies inside the record");
  return get_scrambled(record.data() + F::kOffset);
}

// Record n of a file of records of N bytes (zeros past the file's end).
template <std::size_t N>
std::array<std::uint8_t, N> record_at(const Bytes& bytes, std::size_t n) {
  std::array<std::uint8_t, N> out{};
  if (n * N < bytes.size()) std::memcpy(out.data(), bytes.data() + n * N, std::min(N, bytes.size() - n * N));
  return out;
}

// Runs work(0) .. work(count - 1) each in a child process of its own, all at
// once, and waits for them; each must exit having returned true. Callers
// wrap it in ASSERT_NO_FATAL_FAILURE.
inline void run_in_processes(int count, const std::function<bool(int)>& work) {
  std::vector<pid_t> children;
  for (int p = 0; p < count; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) ::_exit(work(p) ? 0 : 1);
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
}

}  // namespace pel::records::test
