#pragma once
// What the import needs of the certificate unit, without knowing it: the
// detached signature, the encryption for the authority and the digest of
// the filing; and the certificates located by the settings. The client
// program passes the real ones; tests pass stand-ins.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace pel::clients::submission {

class TSubmissionCrypto {
 public:
  virtual ~TSubmissionCrypto() = default;
  // The CMS signature of the bytes with the signing certificate the last
  // LocateSigning found, Base64; nullopt when signing failed. The
  // e-submission client signs labour-office filings with the outside signer.
  [[nodiscard]] virtual std::optional<std::string> Sign(std::string_view bytes, bool detached, bool outside_signer) = 0;
  // CMS enveloped data of the bytes for the encryption certificate last
  // accepted, Base64; nullopt on failure.
  [[nodiscard]] virtual std::optional<std::string> EncryptForAuthority(std::string_view bytes, bool gzip_first) = 0;
  // The MD5 fingerprint of the bytes as hexadecimal text; nullopt on failure.
  [[nodiscard]] virtual std::optional<std::string> TextDigestMd5Hex(std::string_view bytes) = 0;
};

// A certificate as the settings' location found it.
struct TLocatedCertificate {
  enum class TStatus {
    Found,
    NotConfigured,  // the settings name no certificate (blank serial)
    FileMissing,    // a file location whose file does not exist
    NotFound,       // not in the store
    Unloadable,     // a file that cannot be loaded (password, damage)
  };
  TStatus status = TStatus::NotFound;
  bool from_file = false;          // locations 3 and 4 (file, secure storage)
  std::string file;                // the file named by the settings
  std::string configured_serial;   // as the settings hold it ("" for none)
  std::string serial;              // of the certificate found
  std::string subject;
  std::chrono::system_clock::time_point not_after{};
};

class TSubmissionCertificates {
 public:
  virtual ~TSubmissionCertificates() = default;
  [[nodiscard]] virtual TLocatedCertificate LocateSigning() = 0;
  [[nodiscard]] virtual TLocatedCertificate LocateEncryption() = 0;
  // "Sifrovaci.cer" of the suite's certificate folder, without password or
  // serial comparison; true when it was loaded and is now the encryption
  // certificate.
  [[nodiscard]] virtual bool UseDefaultEncryption() = 0;
  // The signing certificate found last, DER in Base64 (the labour-office
  // envelope carries it).
  [[nodiscard]] virtual std::string SigningCertificateBase64() = 0;
};

}  // namespace pel::clients::submission
