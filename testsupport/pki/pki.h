#pragma once
// Certificates the tests make for themselves: a CA, leaves it issues (a
// server for 127.0.0.1 and localhost, a signer, the authority's encryption
// key) and their files. RSA 2048 and SHA-256, valid from an hour ago for a
// year, so nothing depends on an outside store or on the machine's clock
// being exact.

#include <filesystem>
#include <string>
#include <vector>

namespace pel::testsupport::pki {

// A certificate and its private key, both PEM.
struct Identity {
  std::string cert_pem;
  std::string key_pem;
  [[nodiscard]] std::string CertDer() const;
  [[nodiscard]] std::string SubjectName() const;  // one line, "CN=..."
};

struct LeafOptions {
  // Subject alternative names; a server leaf needs its host here for the
  // client's host check.
  std::vector<std::string> dns_names;
  std::vector<std::string> ip_addresses;
  bool server = false;  // extended key usage serverAuth, else clientAuth + emailProtection
};

[[nodiscard]] Identity MakeCa(const std::string& common_name);
[[nodiscard]] Identity MakeLeaf(const Identity& issuer, const std::string& common_name,
                                const LeafOptions& options = {});
// The usual server leaf of the loopback tests: 127.0.0.1 and localhost.
[[nodiscard]] Identity MakeLoopbackServer(const Identity& issuer);

// PEM text into a file (the certificate alone, for a trust setting).
void WritePem(const std::filesystem::path& file, const std::string& pem);
// PKCS#12 with the key, the certificate and, when given, the issuer;
// AES-256 and SHA-256 as OpenSSL 3 makes it.
void WritePfx(const std::filesystem::path& file, const Identity& identity, const std::string& password,
              const Identity* issuer = nullptr);

}  // namespace pel::testsupport::pki

namespace pel::testsupport::pki {

// CMS as the portal and the tests of its partners use it (DER bytes in and
// out; the callers Base64 them). Throw std::runtime_error on failure.
[[nodiscard]] std::string SignDetached(const std::string& content, const Identity& signer);
[[nodiscard]] std::string EncryptFor(const std::string& content, const std::string& recipient_cert_der);
[[nodiscard]] std::string Decrypt(const std::string& enveloped_der, const Identity& recipient);
// True when the detached signature holds for the content; with a trusted
// CA (PEM) the signer's chain is checked too, else only the signature.
[[nodiscard]] bool VerifyDetached(const std::string& signature_der, const std::string& content,
                                  const std::string& trusted_ca_pem = {});

}  // namespace pel::testsupport::pki
