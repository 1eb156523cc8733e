// The key derivation must give every version the same bytes (key files
// sealed by one are opened by the next), and a sealed value opens only with
// its key and its additional data, whole.
#include "core/archive/sealed_box.h"

#include <gtest/gtest.h>

#include "core/archive/digests.h"

namespace core = pel::core;

namespace {
std::string hex(const std::string& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char b : bytes) {
    // The cast keeps a byte of 128 or more from being a negative index where char is signed: E1
    // must give 14 and 1.
    out += kHex[static_cast<unsigned char>(b) >> 4];
    out += kHex[static_cast<unsigned char>(b) & 15];
  }
  return out;
}
}  // namespace

TEST(SealedBox, DerivationKnownAnswerAndSealsThatOpenOnlyWhole) {
  // The published PBKDF2-HMAC-SHA256 vector (RFC 7914, 11.).
  EXPECT_EQ(hex(core::DerivePbkdf2Sha256("passwd", "salt", 1, 64)),
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
  // Zero iterations must throw, not return a key.
  EXPECT_THROW((void)core::DerivePbkdf2Sha256("passwd", "salt", 0, 32), core::CipherError);

  const std::string key = core::DerivePbkdf2Sha256("tajne", "sul", 1000, core::kSealKeyBytes);
  const auto sealed = core::SealAes256Gcm(key, "klic", "a@b.cz");
  ASSERT_TRUE(sealed);
  // GCM adds no padding, so the four bytes of "klic" stay four, and only the nonce and the tag add
  // length.
  EXPECT_EQ(sealed->size(), core::kSealNonceBytes + 4 + core::kSealTagBytes);
  EXPECT_EQ(core::OpenAes256Gcm(key, *sealed, "a@b.cz"), "klic");
  EXPECT_NE(core::SealAes256Gcm(key, "klic", "a@b.cz"), sealed) << "a fresh nonce each time";
  std::string changed = *sealed;
  // One flipped bit just past a nonce's length is enough to make opening fail, while the size
  // stays right.
  changed[core::kSealNonceBytes] ^= 1;
  struct Case {
    const char* what;
    std::string key, sealed, additional;
  };
  // Each case spoils one argument and keeps the other two good, so a failure points to a single
  // check. The cut value lacks only its last byte; the 27-byte one is too short to be split into
  // its parts at all.
  for (const Case& c : {Case{"another key", std::string(32, 'k'), *sealed, "a@b.cz"},
                        Case{"other additional data", key, *sealed, "c@d.cz"},
                        Case{"changed", key, changed, "a@b.cz"},
                        Case{"cut", key, sealed->substr(0, sealed->size() - 1), "a@b.cz"},
                        Case{"shorter than nonce and tag", key, sealed->substr(0, 27), "a@b.cz"},
                        Case{"a key of the wrong size", key.substr(0, 16), *sealed, "a@b.cz"}}) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(core::OpenAes256Gcm(c.key, c.sealed, c.additional));
  }
  // Sealing refuses a 16-byte key by an empty result, as opening does, though AES itself has keys
  // of that size.
  EXPECT_FALSE(core::SealAes256Gcm(key.substr(0, 16), "klic", ""));
}
