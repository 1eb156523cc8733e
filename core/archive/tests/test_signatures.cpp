// Digests of raw bytes against published values, and detached signatures
// made by openssl at test time: a good one, a changed message, another key,
// a damaged key and an empty signature.
#include "core/archive/signatures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>


using namespace pel::core;

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Signatures, DigestsOfBytes) {
  EXPECT_EQ(Md5HexOfBytes("abc"), "900150983CD24FB0D6963F7D28E17F72");
  // The published values: none, one and two blocks, and a million bytes
  // fed in one call.
  const struct {
    std::string bytes;
    const char* sha256;
  } cases[] = {
      {"", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
      {"abc", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1"},
      {std::string(1000000, 'a'), "CDC76E5C9914FB9281A1C7E284D73E67F1809A48A497200E046D39CCC7112CD0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    EXPECT_EQ(Sha256HexOfBytes(c.bytes), c.sha256);
  }
  EXPECT_EQ(Sha256HexOfBytes(std::string("\0\xff", 2)).size(), 64u);
}

TEST(Signatures, DetachedSignatureOfEachKeyKind) {
  // The tests run as parallel processes: each works in its own folder.
  const std::string d = ::testing::TempDir() + "sig_" + std::to_string(::getpid()) + "/";
  ASSERT_EQ(std::system(("mkdir -p '" + d + "'").c_str()), 0);
  std::ofstream(d + "list.ini", std::ios::binary) << "[MZDY]\r\nVerze=2602.1\r\n";
  for (const char* algorithm : {"RSA", "EC -pkeyopt ec_paramgen_curve:P-256", "ED25519"}) {
    SCOPED_TRACE(algorithm);
    const bool ed = std::string(algorithm) == "ED25519";
    const std::string sign = ed ? "openssl pkeyutl -sign -rawin -inkey key.pem -in list.ini -out list.sig"
                                : "openssl dgst -sha256 -sign key.pem -out list.sig list.ini";
    const std::string cmd = "cd '" + d + "' && openssl genpkey -algorithm " + algorithm +
                            " -out key.pem 2>/dev/null && openssl pkey -in key.pem -pubout -out pub.pem && "
                            "openssl genpkey -algorithm " + algorithm + " -out other.pem 2>/dev/null && "
                            "openssl pkey -in other.pem -pubout -out otherpub.pem && " + sign;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string list = Read(d + "list.ini"), sig = Read(d + "list.sig"), pub = Read(d + "pub.pem");
    EXPECT_TRUE(VerifyDetachedSignature(list, sig, pub));
    EXPECT_FALSE(VerifyDetachedSignature(list + " ", sig, pub));
    EXPECT_FALSE(VerifyDetachedSignature(list, sig, Read(d + "otherpub.pem")));
    EXPECT_FALSE(VerifyDetachedSignature(list, sig, pub.substr(0, pub.size() / 2)));
    EXPECT_FALSE(VerifyDetachedSignature(list, "", pub));
    EXPECT_FALSE(VerifyDetachedSignature(list, sig, ""));
  }
  (void)std::system(("rm -rf '" + d + "'").c_str());
}

}  // namespace
