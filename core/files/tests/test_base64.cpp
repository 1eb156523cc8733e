// The program's Base64 codec: standard output for non-empty input, the
// stored form "A===" for empty input, and the tolerant decoder.
#include <gtest/gtest.h>


#include "core/files/base64.h"
#include "core/files/file_utils.h"
#include <filesystem>
#include <unistd.h>

using namespace pel::core;

TEST(Base64, EncodeAndDecodeTable) {
  struct Case {
    std::string bytes, text;
  } cases[] = {{"abc", "YWJj"},
               {"a", "YQ=="},
               {"ab", "YWI="},
               {"", "A==="},
               {std::string("\0\xff\x10", 3), "AP8Q"},
               {"Poznámka", "UG96bsOhbWth"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Base64Encode(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(Base64Decode(c.text), c.bytes) << c.text;
  }
}

TEST(Base64, DecoderRefusesShortOrRaggedTexts) {
  EXPECT_EQ(Base64Decode("YWJ"), "");
  EXPECT_EQ(Base64Decode("YWJjZ"), "");
  EXPECT_EQ(Base64Decode(""), "");
  EXPECT_EQ(Base64Decode("===="), "");
}

namespace {
struct Dir {
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("pel_b64_" + std::to_string(::getpid()));
  Dir() { std::filesystem::create_directories(root); }
  ~Dir() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  [[nodiscard]] std::string path() const { return root.string() + "/"; }
};
}  // namespace

TEST(Base64, FileRoutinesKeepBytesAndReplaceWhole) {
  Dir dir;
  const std::string path = dir.path() + "poznamka.bin";
  const std::string bytes("a\0b\r\nč", 7);
  ASSERT_TRUE(WriteStringToFile(path, bytes));
  EXPECT_EQ(ReadFileToString(path), bytes);
  ASSERT_TRUE(WriteStringToFile(path, "x"));
  EXPECT_EQ(ReadFileToString(path), "x");
  EXPECT_EQ(ReadFileToString(dir.path() + "missing"), "");
  EXPECT_FALSE(WriteStringToFile(dir.path() + "no/such/f", "x"));
  EXPECT_EQ(FileToBase64(path), "eA==");
}
