#pragma once
// Certificates the tests make for themselves: a certification authority, the
// certificates it issues (a signer, a recipient, a server) and their
// password-protected PKCS#12 files, all in PEM text so that a test can hand
// them to the code under test or to the outside openssl program alike.

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport::pki {

struct Issued {
  std::string cert_pem;  // the certificate
  std::string key_pem;   // its private key (unencrypted PKCS#8)
  std::string serial_hex;  // the serial number in upper-case hexadecimal
};

struct LeafOptions {
  std::string email;                 // subjectAltName e-mail and emailAddress
  std::string organisation = "Zkušební s.r.o.";
  std::uint64_t serial = 0;          // 0: a random one
  int valid_days = 365;
  int valid_from_days = 0;           // negative: issued in the past
  std::vector<std::string> dns_names;  // subjectAltName DNS entries (servers)
};

// A self-signed authority (RSA 2048, SHA-256, ten years).
[[nodiscard]] Issued MakeCa(const std::string& common_name);
// A certificate issued by `ca` for `common_name`.
[[nodiscard]] Issued MakeLeaf(const Issued& ca, const std::string& common_name,
                              const LeafOptions& options = {});

// The certificate in DER form (what a .cer file holds).
[[nodiscard]] std::string CertDer(const Issued& issued);
// A PKCS#12 file of the certificate, its key and, when given, the authority,
// protected by the password; false when it cannot be written.
bool WritePfx(const std::string& path, const Issued& leaf, const std::string& password,
              const Issued* ca = nullptr);
// Writes text or bytes to a file (created or replaced); false on failure.
bool WriteFile(const std::string& path, const std::string& bytes);

}  // namespace testsupport::pki
