// Digests and triple DES: published MD5 values, the five key modes, the
// cipher layout of the stored data against a published DES vector, the key
// token round trip, and decryption that never throws.
#include "core/archive/digests.h"
#include "testsupport/main/test_dirs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

using namespace pel::core;

namespace {

std::string hex(const TByteStream& b) {
  static const char* d = "0123456789ABCDEF";
  std::string s;
  for (auto c : b) s += std::string{d[c >> 4], d[c & 15]};
  return s;
}

TByteStream bytes(const std::string& s) { return TByteStream(s.begin(), s.end()); }

// The tests run as parallel processes: each writes its own settings file.
std::string TempFile(const std::string& name) {
  return ::testing::TempDir() + std::to_string(::getpid()) + "_" + name;
}

struct Settings : ::testing::Test {
  void SetUp() override {
    saved = GetCipherSettings();
    const std::string path = TempFile("cipher_settings.ini");
    std::ofstream(path) << "; test\n[Cipher]\nKeyFiller16=0123456789ABCDEF\n"
                           "KeyFiller32=00112233445566778899AABBCCDDEEFF\n"
                           "DefaultKeyText=1234567890123456\n";
    const bool loaded = LoadCipherSettings(path);
    std::remove(path.c_str());
    ASSERT_TRUE(loaded);
  }
  void TearDown() override {
    SetCipherSettings(saved);
    SetTokenBase("");
  }
  CipherSettings saved;
};

}  // namespace

TEST(Digests, Md5AsHexAndDecimal) {
  EXPECT_EQ(Md5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(Md5Hex("abc"), "900150983CD24FB0D6963F7D28E17F72");
  // D4 1D 8C ...: 212, then 029 with its leading zero.
  const std::string dec = Md5DecimalText("");
  ASSERT_EQ(dec.size(), 48u);
  EXPECT_EQ(dec.substr(0, 9), "212029140");
  // Czech text is digested as its single-byte form: "č" is one byte.
  EXPECT_EQ(Md5Hex("č"), Md5Hex(std::string("\xC4\x8D")));
}

TEST_F(Settings, KeyModes) {
  TKey128 key{};
  KeyFromRepeatedText("abcde", key);
  EXPECT_EQ(std::string(key.begin(), key.end()), "abcdeabcdeabcdea");
  KeyFromRepeatedText("0123456789abcdef", key);
  EXPECT_EQ(std::string(key.begin(), key.end()), "0123456789abcdef");
  KeyFromRepeatedText("0123456789abcdefXYZ", key);
  EXPECT_EQ(std::string(key.begin(), key.end()), "0123456789abcdef");
  KeyFromRepeatedText("", key);
  EXPECT_EQ(std::string(key.begin(), key.end()), "1234567890123456");

  KeyFromTextOrFiller("short", key);
  EXPECT_EQ(std::string(key.begin(), key.end()), "0123456789ABCDEF");
  KeyFromTextOrFiller("long enough key text", key);
  EXPECT_EQ(std::string(key.begin(), key.end()), "long enough key ");

  KeyFromHexText("00112233", key);
  EXPECT_EQ(hex(TByteStream(key.begin(), key.end())), "0011223300112233445566778899AABB");
  KeyFromHexText("FFFE", key);
  EXPECT_EQ(key[0], 254);  // 255 is never a key byte
  EXPECT_EQ(key[1], 254);

  Md5KeyFromText("abc", key);
  EXPECT_EQ(hex(TByteStream(key.begin(), key.end())), "900150983CD24FB0D6963F7D28E17F72");

  CipherSettings bad = GetCipherSettings();
  const std::string path = TempFile("cipher_bad.ini");
  std::ofstream(path) << "[Cipher]\nKeyFiller16=XYZ\n";
  EXPECT_FALSE(LoadCipherSettings(path));
  std::remove(path.c_str());
  EXPECT_EQ(GetCipherSettings().key_filler16, bad.key_filler16);
}

TEST_F(Settings, CipherLayoutAndPublishedVector) {
  // Both halves of the key equal: EDE is single DES, whose published vector
  // is 0123456789ABCDEF / "Now is t" -> 3FA40E8A984D4815.
  TByteStream out;
  Encrypt3DesStream(bytes("Now is t"), out, "0123456789ABCDEF0123456789ABCDEF", 3);
  ASSERT_EQ(out.size(), 16u);  // 8 plain bytes: one block and the final block
  EXPECT_EQ(hex(out).substr(0, 16), "3FA40E8A984D4815");
  TByteStream back;
  ASSERT_TRUE(Decrypt3DesStream(out, back, "0123456789ABCDEF0123456789ABCDEF", 3));
  EXPECT_EQ(back, bytes("Now is t"));

  for (std::size_t n : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 100u}) {
    const TByteStream plain(n, 0x5A);
    for (int mode : {0, 1, 2, 3, 7}) {
      Encrypt3DesStream(plain, out, "klíč", mode);
      EXPECT_EQ(out.size(), 8 * (n / 8 + 1));
      ASSERT_TRUE(Decrypt3DesStream(out, back, "klíč", mode));
      EXPECT_EQ(back, plain) << n << " mode " << mode;
    }
  }
  // The final block's count byte says how many bytes it holds.
  Encrypt3DesStream(bytes("abc"), out, "k", 2);
  TByteStream damaged = out;
  damaged.pop_back();
  EXPECT_FALSE(Decrypt3DesStream(damaged, back, "k", 2));  // not whole blocks
  EXPECT_FALSE(Decrypt3DesStream(out, back, "jiný klíč", 2));
  EXPECT_FALSE(Decrypt3DesStream({}, back, "k", 2));
}

TEST_F(Settings, TextsRoundTripAndDecryptionNeverThrows) {
  const std::string plain = "Heslo pro Žluťoučký účet";
  for (int mode : {0, 1, 2, 3, 4}) {
    const std::string c = Encrypt3DesText(plain, "tajný klíč", mode);
    EXPECT_NE(c, plain);
    EXPECT_EQ(Decrypt3DesText(c, "tajný klíč", mode), plain) << mode;
    // Another key never gives the text back (short keys of mode 1 all take
    // the filler, so there the key must differ from its 16th character on).
    EXPECT_NE(Decrypt3DesText(c, mode == 1 ? "jiný klíč se 16 znaky" : "jiný", mode), plain)
        << mode;
  }
  EXPECT_EQ(Decrypt3DesText("", "k", 2), "");
  EXPECT_EQ(Decrypt3DesText("###not base64###", "k", 2), "");
  EXPECT_EQ(Decrypt3DesText("QUJD", "k", 2), "");  // 3 bytes: not a cipher stream
}

TEST_F(Settings, KeyTokenOpensDataOnlyUnderItsBase) {
  const std::string token = MakeKeyToken("tajný zdroj", "základ");
  ASSERT_EQ(token.size(), 96u);
  TKey128 key{};
  std::string check;
  ASSERT_TRUE(DecodeKeyToken(token, key, check));
  TKey128 md5{};
  Md5KeyFromText("tajný zdroj", md5);
  EXPECT_EQ(key, md5);
  EXPECT_EQ(check, Md5DecimalText("základ"));
  EXPECT_FALSE(DecodeKeyToken(token.substr(1), key, check));

  TByteStream cipher, plain;
  Encrypt3DesStream(bytes("mzdová data"), cipher, "tajný zdroj", 0);
  EXPECT_FALSE(Decrypt3DesStream(cipher, plain, token, 4));  // no token base yet
  SetTokenBase("základ");
  EXPECT_EQ(GetTokenBase(), "základ");
  ASSERT_TRUE(Decrypt3DesStream(cipher, plain, token, 4));
  EXPECT_EQ(plain, bytes("mzdová data"));
  EXPECT_FALSE(Decrypt3DesStream(cipher, plain, token.substr(1), 4));
  SetTokenBase("jiný základ");
  EXPECT_FALSE(Decrypt3DesStream(cipher, plain, token, 4));

  const TKey128 a{7, 255, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  const TKey128 b{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  EXPECT_EQ(InterleaveDecimalBytes(a, b).substr(0, 12), "000071205052");
}

// The container key is read with the other settings: 16 letters, else the
// whole file is refused and the settings stay as they were. The shipped file
// carries one.
TEST_F(Settings, ContainerKeyIsASettingOfSixteenLetters) {
  struct Case {
    const char* value;
    bool loads;
  };
  for (const Case c : {Case{"AbCdEfGhIjKlMnOp", true}, Case{"AbCdEfGhIjKlMnO", false},
                       Case{"AbCdEfGhIjKlMnO1", false}, Case{"AbCdEfGhIjKlMnOpQ", false}}) {
    const std::string before = GetCipherSettings().container_key;
    const std::string path = TempFile("cipher_container.ini");
    std::ofstream(path) << "[Cipher]\nContainerKey=" << c.value << "\n";
    EXPECT_EQ(LoadCipherSettings(path), c.loads) << c.value;
    std::remove(path.c_str());
    EXPECT_EQ(GetCipherSettings().container_key, c.loads ? c.value : before) << c.value;
  }
  ASSERT_TRUE(LoadCipherSettings(std::string(PEL_SOURCE_DIR) + "/core/archive/CIPHER.INI"));
  EXPECT_EQ(GetCipherSettings().container_key.size(), 16u);
}

// The key-file secret: empty (unset) or 16 and more printable characters
// without spaces; anything else refuses the whole file.
TEST_F(Settings, KeyFileKeyIsEmptyOrALongPrintableSecret) {
  struct Case {
    const char* value;
    bool loads;
  };
  for (const Case c : {Case{"", true}, Case{"firma-7f3a9c21d04e58b6", true}, Case{"0123456789abcdef", true},
                       Case{"0123456789abcde", false}, Case{"0123456789 abcdef", false},
                       Case{"0123456789abcdef\x01", false}}) {
    const std::string before = GetCipherSettings().key_file_key;
    const std::string path = TempFile("cipher_key_file.ini");
    std::ofstream(path) << "[Cipher]\nKeyFileKey=" << c.value << "\n";
    EXPECT_EQ(LoadCipherSettings(path), c.loads) << c.value;
    std::remove(path.c_str());
    EXPECT_EQ(GetCipherSettings().key_file_key, c.loads ? c.value : before) << c.value;
  }
}
