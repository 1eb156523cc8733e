// The import's signing and encryption through the certificate unit, read
// back as the authority reads them.
#include <gtest/gtest.h>

#include "clients/sync/CryptoJoin.h"
#include "core/files/base64.h"
#include "samples/TempDir.h"
#include "testsupport/pki/pki.h"

namespace pel::clients::sync {
namespace {

namespace pki = testsupport::pki;

TEST(SickLeaveCryptoJoin, SignatureVerifiesAndTheAuthorityDecrypts) {
  const pki::Identity ca = pki::MakeCa("Join test CA");
  const pki::Identity signer = pki::MakeLeaf(ca, "Join signer");
  const pki::Identity authority = pki::MakeLeaf(ca, "Join authority");
  samples::TempDir dir;
  ASSERT_TRUE(pki::WritePfx(dir.path() + "signer.pfx", signer, "pfx-pass", &ca));
  pki::WriteFile(dir.path() + "authority.cer", authority.CertDer());
  std::vector<std::string> messages;
  // One sink serves both certificate loads and the crypto object, so the check on messages at the
  // end covers the whole test. The calls that are refused on purpose must therefore stay silent as
  // well.
  const security::MessageSink sink = [&](char kind, const std::string& text) { messages.push_back(kind + text); };
  security::Certificate sign_cert;
  security::Certificate enc_cert;
  ASSERT_TRUE(security::LoadCertificateFromFile(dir.path() + "signer.pfx", "pfx-pass", sign_cert, sink));
  ASSERT_TRUE(security::LoadCertificateFromFile(dir.path() + "authority.cer", "", enc_cert, sink));

  SickLeaveCrypto crypto(sink);
  const std::string query = "<DZDPN verze=\"2020.1\"><Zamestnavatel><VS>1234567890</VS></Zamestnavatel></DZDPN>";
  // Nothing located yet: no signature and no envelope, not a crash.
  EXPECT_FALSE(crypto.Sign(query, true, false).has_value());
  EXPECT_FALSE(crypto.EncryptForAuthority(query, false).has_value());

  // Both certificates are moved into the crypto object, so sign_cert and enc_cert must not be used
  // after these two calls.
  crypto.SetSigning(std::move(sign_cert));
  crypto.SetEncryption(std::move(enc_cert));
  const auto signature = crypto.Sign(query, true, false);
  ASSERT_TRUE(signature.has_value());
  const auto der = core::DecodeBase64Strict(*signature);
  ASSERT_TRUE(der.has_value());
  // The signature is detached and does not carry the query, so the verifier needs the exact bytes
  // that were signed. A single space added at the end is enough to make the second check fail.
  EXPECT_TRUE(pki::VerifyDetached(*der, query, ca.cert_pem));
  EXPECT_FALSE(pki::VerifyDetached(*der, query + " ", ca.cert_pem));
  // The outside signer is refused when the installation has none.
  EXPECT_FALSE(crypto.Sign(query, true, true).has_value());

  const auto envelope = crypto.EncryptForAuthority(query, false);
  ASSERT_TRUE(envelope.has_value());
  const auto enveloped = core::DecodeBase64Strict(*envelope);
  ASSERT_TRUE(enveloped.has_value());
  // Opening the envelope takes the authority's whole identity with its private key, while the
  // client side was given only the .cer file.
  EXPECT_EQ(pki::Decrypt(*enveloped, authority), query);
  // This is the published MD5 test value for "abc". The comparison is exact, so the digest has to
  // be in upper case.
  EXPECT_EQ(crypto.TextDigestMd5Hex("abc"), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace pel::clients::sync
