#include "core/pdfsign/MPdfSigner.h"

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace pel::core {
namespace {

namespace fs = std::filesystem;

// A self-signed certificate with its key in a PFX file under a password.
struct Pfx {
  fs::path path = fs::temp_directory_path() / ("pel_signer_" + std::to_string(::getpid()) + ".pfx");
  Pfx() {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Mzdova ucetni"), -1,
                               -1, 0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    PKCS12* p12 = PKCS12_create("tajne", "cert", key, cert, nullptr, 0, 0, 0, 0, 0);
    BIO* out = BIO_new_file(path.c_str(), "wb");
    i2d_PKCS12_bio(out, p12);
    BIO_free(out);
    PKCS12_free(p12);
    X509_free(cert);
    EVP_PKEY_free(key);
  }
  ~Pfx() { fs::remove(path); }
};

// Whether the DER signature is a valid detached signature of the data.
bool verifies(const std::vector<unsigned char>& der, const std::string& data) {
  const unsigned char* p = der.data();
  PKCS7* p7 = d2i_PKCS7(nullptr, &p, static_cast<long>(der.size()));
  if (p7 == nullptr) return false;
  BIO* content = BIO_new_mem_buf(data.data(), static_cast<int>(data.size()));
  const bool ok = PKCS7_verify(p7, nullptr, nullptr, content, nullptr, PKCS7_NOVERIFY | PKCS7_BINARY) == 1;
  BIO_free(content);
  PKCS7_free(p7);
  return ok;
}

std::vector<unsigned char> sign_blocks(const Pfx& pfx, const std::vector<std::string>& blocks, unsigned room,
                                       MPdfSigner& signer) {
  signer.Clear();
  signer.SetCertificate(pfx.path.string(), "tajne");
  for (const std::string& b : blocks)
    AppendSignatureDataCallback(reinterpret_cast<const unsigned char*>(b.data()), static_cast<unsigned>(b.size()),
                                &signer);
  std::vector<unsigned char> out(room);
  unsigned count = room;
  FinishSignatureCallback(out.data(), &count, &signer);
  out.resize(count);
  return out;
}

TEST(PdfSigner, BlocksAppendedInSeveralCallsAreSignedAsOneRun) {
  const Pfx pfx;
  MPdfSigner in_pieces;
  const auto der = sign_blocks(pfx, {"%PDF-1.7 ", "obsah ", "dokumentu"}, 5120, in_pieces);
  EXPECT_NO_THROW(in_pieces.RethrowCallbackFailure());
  EXPECT_TRUE(verifies(der, "%PDF-1.7 obsah dokumentu"));
  EXPECT_FALSE(verifies(der, "%PDF-1.7 obsah dokument"));
  EXPECT_EQ(in_pieces.Position(), 24);
  // The password is gone once the signature is made.
  EXPECT_FALSE(in_pieces.HoldsPassword());

  MPdfSigner other;
  const auto whole = sign_blocks(pfx, {"%PDF-1.7 obsah dokumentu"}, 5120, other);
  EXPECT_TRUE(verifies(whole, "%PDF-1.7 obsah dokumentu"));
  EXPECT_EQ(other.CollectedData(), in_pieces.CollectedData());
}

TEST(PdfSigner, FailuresComeBackWithTheirTexts) {
  const Pfx pfx;
  MPdfSigner signer;
  const auto none = sign_blocks(pfx, {"data"}, 100, signer);  // far less room than a signature needs
  EXPECT_TRUE(none.empty());
  try {
    signer.RethrowCallbackFailure();
    ADD_FAILURE() << "a signature larger than its room was accepted";
  } catch (const TLitePDFException& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Chyba při podpisu dat: ", 0), 0u) << e.what();
  }
  EXPECT_FALSE(signer.HoldsPassword());

  struct Case {
    std::string path, password, prefix;
  } cases[] = {{pfx.path.string(), "spatne", "Chyba načtení certifikátu: "},
               {"/nonexistent/cert.pfx", "tajne", "Chyba načtení certifikátu: "}};
  for (const Case& c : cases) {
    signer.Clear();
    signer.SetCertificate(c.path, c.password);
    std::vector<unsigned char> out(5120);
    unsigned count = 5120;
    EXPECT_THROW(
        {
          try {
            signer.FinishSignature(out.data(), &count);
          } catch (const TLitePDFException& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.prefix, 0), 0u) << e.what();
            throw;
          }
        },
        TLitePDFException);
    EXPECT_FALSE(signer.HoldsPassword());
  }
}

}  // namespace
}  // namespace pel::core
