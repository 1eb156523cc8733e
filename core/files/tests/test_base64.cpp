// The program's Base64 codec: standard output for non-empty input, the
// stored form "A===" for empty input, and the tolerant decoder.
#include <gtest/gtest.h>


#include "core/files/base64.h"
#include "core/files/file_utils.h"
#include <filesystem>
#include <optional>
#include <unistd.h>

using namespace pel::core;

// Each pair is checked both ways, so "A===" must decode back to nothing. The bytes 00 FF 10 need
// their explicit length 3, as the literal would otherwise end at its leading zero.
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

// Three or five characters do not fill groups of four. A refusal gives the same "" as empty input,
// so a caller of this decoder cannot tell the two apart.
TEST(Base64, DecoderRefusesShortOrRaggedTexts) {
  EXPECT_EQ(Base64Decode("YWJ"), "");
  EXPECT_EQ(Base64Decode("YWJjZ"), "");
  EXPECT_EQ(Base64Decode(""), "");
  EXPECT_EQ(Base64Decode("===="), "");
}

TEST(Base64, StrictDecoderAndUrlForm) {
  struct Case {
    const char* text;
    // An empty optional means refused, while an empty string is a valid result for empty text.
    std::optional<std::string> bytes;
  } cases[] = {
      {"", std::string()},
      {"YWJj", std::string("abc")},
      {"YQ==", std::string("a")},
      {"YWI=", std::string("ab")},
      {"YWJj\r\nZGVm\n", std::string("abcdef")},  // line breaks as mail and PEM have them
      {"YWJ", std::nullopt},
      {"YW=j", std::nullopt},
      {"YWJ!", std::nullopt},
      {"A===", std::nullopt},
      {"YWJj-_==", std::nullopt},  // the URL alphabet is not the standard one
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeBase64Strict(c.text), c.bytes) << c.text;
  // The bits of FB FF FE split into 62, 63, 63, 62, which the URL alphabet writes as "-__-" and
  // the standard one as "+//+".
  EXPECT_EQ(EncodeBase64Url(std::string("\xfb\xff\xfe", 3)), "-__-");
  EXPECT_EQ(EncodeBase64Url("a"), "YQ");
  EXPECT_EQ(EncodeBase64Url(""), "");
}

TEST(Base64, LongInputsGoWholeBothWays) {
  // Longer than one piece of the encoder, and not a multiple of three.
  std::string bytes(7 * 1024 * 1024, '\0');
  // The pattern repeats only after 251 bytes, so a lost or shifted piece would show in the
  // comparison.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
  const std::string text = EncodeBase64Standard(bytes);
  // 7340032 bytes leave a remainder of one after division by three: 9786712 characters, the last
  // two of them padding.
  ASSERT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
  EXPECT_EQ(text.substr(text.size() - 2), "==");
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(DecodeBase64Strict(text), bytes);
  EXPECT_EQ(Base64Decode(text), bytes);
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
  // Seven bytes, since "č" takes two in UTF-8; the zero byte and the line break would expose text
  // handling.
  const std::string bytes("a\0b\r\nč", 7);
  ASSERT_TRUE(WriteStringToFile(path, bytes));
  EXPECT_EQ(ReadFileToString(path), bytes);
  // The second content is shorter, so a leftover tail of the first would be seen.
  ASSERT_TRUE(WriteStringToFile(path, "x"));
  EXPECT_EQ(ReadFileToString(path), "x");
  EXPECT_EQ(ReadFileToString(dir.path() + "missing"), "");
  EXPECT_FALSE(WriteStringToFile(dir.path() + "no/such/f", "x"));
  EXPECT_EQ(FileToBase64(path), "eA==");
}
