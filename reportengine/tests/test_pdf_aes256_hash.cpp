// The password hashes of AES-256 files worked many at once in vector lanes
// and two at a time by AES instructions give the hashes the library's own
// AES and SHA-2 give, one chain at a time, whatever the mix of passwords,
// salts, owner's and user's hashes and the number of chains side by side.

#include <gtest/gtest.h>
#include <podofo/podofo.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "reportengine/output/PdfAes256.h"
#include "reportengine/output/PdfAes256Hash.h"

namespace pel::reportengine {
namespace {

struct Jobs {
  std::vector<std::string> passwords;
  std::vector<unsigned char> salts, u_values, out;
  std::vector<Hash6Job> jobs;

  // `count` jobs cycling through passwords of many lengths, every third an
  // owner's hash (with U), each with its own salt.
  explicit Jobs(std::size_t count) {
    const std::vector<std::string> kinds = {"",
                                            "x",
                                            "Heslo-123",
                                            std::string(31, 'a'),
                                            std::string(32, 'b'),
                                            std::string(127, 'c'),
                                            "Žluťoučký kůň úpěl ďábelské ódy",
                                            std::string(64, 'd'),
                                            "Heslo-9"};
    passwords.resize(count);
    salts.resize(8 * count);
    u_values.resize(48 * count);
    out.assign(32 * count, 0);
    for (std::size_t i = 0; i < count; ++i) {
      passwords[i] = kinds[(i * 5) % kinds.size()];
      for (int b = 0; b < 8; ++b) salts[8 * i + b] = static_cast<unsigned char>(i * 37 + b * 11 + 1);
      for (int b = 0; b < 48; ++b) u_values[48 * i + b] = static_cast<unsigned char>(i * 13 + b * 7);
    }
    for (std::size_t i = 0; i < count; ++i)
      jobs.push_back({&passwords[i], &salts[8 * i], i % 3 == 2 ? &u_values[48 * i] : nullptr, &out[32 * i]});
  }
  std::string Hash(std::size_t i) const { return std::string(out.begin() + 32 * i, out.begin() + 32 * i + 32); }
};

TEST(Hash6, EveryWayTheProcessorHasGivesTheLibrarysHashes) {
  // One chain to more than the lanes' pool of sixteen, so that lanes stay
  // idle, fill, and chains done make room for the next.
  constexpr std::size_t kMost = 21;
  Jobs reference(kMost);
  Hash6(reference.jobs.data(), kMost, Hash6Way::kLibrary);
  std::set<std::string> distinct;
  for (std::size_t i = 0; i < kMost; ++i) distinct.insert(reference.Hash(i));
  EXPECT_EQ(distinct.size(), kMost);

  for (const Hash6Way way : {Hash6Way::kPairs, Hash6Way::kLanes}) {
    if (!Hash6WayAvailable(way)) {
      EXPECT_THROW(Hash6(reference.jobs.data(), 1, way), std::logic_error);
      continue;
    }
    for (const std::size_t count : std::vector<std::size_t>{1, 2, 3, 4, 5, 7, 8, 9, 12, 16, kMost}) {
      SCOPED_TRACE(testing::Message() << "way " << static_cast<int>(way) << ", " << count << " chains");
      Jobs jobs(count);
      Hash6(jobs.jobs.data(), count, way);
      for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(jobs.Hash(i), reference.Hash(i)) << "chain " << i;
    }
  }
  // The default way too, for one file's two hashes and for several files'.
  for (const std::size_t count : std::vector<std::size_t>{2, 10}) {
    Jobs jobs(count);
    Hash6(jobs.jobs.data(), count);
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(jobs.Hash(i), reference.Hash(i)) << count << ": " << i;
  }
}

// Dictionaries whose entries were derived ahead, several passwords at once,
// open with their password through the PDF library's own derivation and
// with no other, each with a key of its own, the same password's twice too;
// a password prepared for none still gets its dictionary.
TEST(PdfAes256, DictionariesOfPreparedPasswordsOpenWithTheirPasswordOnly) {
  const std::vector<std::string> prepared = {"Heslo-1", "Žluťoučký kůň", std::string(140, 'k'), "Heslo-1", "x",
                                             "Heslo-22"};
  PrepareAes256Passwords(prepared);
  std::vector<std::string> passwords = prepared;
  passwords.push_back("Heslo-1");  // the third time: none is left for it
  passwords.push_back("Nepřipravené");
  std::set<std::string> keys;
  const PoDoFo::PdfString id("0123456789abcdef");
  for (const std::string& password : passwords) {
    SCOPED_TRACE(password);
    std::string key;
    const PoDoFo::PdfObject dictionary{
        PdfAes256Dictionary(password, std::string(), PoDoFo::PdfEncrypt::ePdfPermissions_Print, key)};
    keys.insert(key);
    std::unique_ptr<PoDoFo::PdfEncrypt> theirs(PoDoFo::PdfEncrypt::CreatePdfEncrypt(&dictionary));
    ASSERT_TRUE(theirs->Authenticate(password, id));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(theirs->GetEncryptionKey()), 32), key);
    std::unique_ptr<PoDoFo::PdfEncrypt> other(PoDoFo::PdfEncrypt::CreatePdfEncrypt(&dictionary));
    EXPECT_FALSE(other->Authenticate("0" + password, id));
  }
  EXPECT_EQ(keys.size(), passwords.size());
}

}  // namespace
}  // namespace pel::reportengine
