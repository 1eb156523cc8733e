#pragma once
// Certificates the tests make for themselves: a certification authority,
// the certificates it issues (a server for 127.0.0.1 and localhost, a
// signer, a recipient such as the authority's encryption key) and their
// files, and the CMS operations the portal's partners use. RSA 2048 and
// SHA-256, valid from an hour ago, so nothing depends on an outside store
// or on the machine's clock being exact. Everything is PEM or DER text, so
// a test can hand it to the code under test or to the outside openssl
// program alike. Failures throw std::runtime_error, but for the file
// writers, which answer false.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pel::testsupport::pki {

// A certificate and its private key, both PEM.
struct Identity {
  std::string cert_pem;
  std::string key_pem;      // unencrypted PKCS#8
  std::string serial_hex;   // the serial number in upper-case hexadecimal
  [[nodiscard]] std::string CertDer() const;      // what a .cer file holds
  [[nodiscard]] std::string SubjectName() const;  // one line, "CN=..."
};

struct LeafOptions {
  // Subject alternative names; a server leaf needs its host here for the
  // client's host check.
  std::vector<std::string> dns_names;
  std::vector<std::string> ip_addresses;
  bool server = false;  // serverAuth beside clientAuth and emailProtection
  std::string email;    // subjectAltName e-mail and emailAddress
  std::string organisation = "Zkušební s.r.o.";
  std::uint64_t serial = 0;  // 0: a random one
  int valid_days = 365;
  int valid_from_days = 0;  // negative: issued in the past
};

// A self-signed authority (ten years).
[[nodiscard]] Identity MakeCa(const std::string& common_name);
[[nodiscard]] Identity MakeLeaf(const Identity& issuer, const std::string& common_name,
                                const LeafOptions& options = {});
// The usual server leaf of the loopback tests: 127.0.0.1 and localhost.
[[nodiscard]] Identity MakeLoopbackServer(const Identity& issuer);

// Text or bytes into a file (created or replaced), e.g. a PEM certificate
// for a trust setting or a .cer file's DER.
bool WriteFile(const std::filesystem::path& file, const std::string& bytes);
// PKCS#12 with the key, the certificate and, when given, the issuer,
// protected by the password.
bool WritePfx(const std::filesystem::path& file, const Identity& identity, const std::string& password,
              const Identity* issuer = nullptr);

// CMS (DER bytes in and out; the callers Base64 them).
[[nodiscard]] std::string SignDetached(const std::string& content, const Identity& signer);
[[nodiscard]] std::string EncryptFor(const std::string& content, const std::string& recipient_cert_der);
[[nodiscard]] std::string Decrypt(const std::string& enveloped_der, const Identity& recipient);
// True when the detached signature holds for the content; with a trusted
// CA (PEM) the signer's chain is checked too, else only the signature.
[[nodiscard]] bool VerifyDetached(const std::string& signature_der, const std::string& content,
                                  const std::string& trusted_ca_pem = {});

}  // namespace pel::testsupport::pki
