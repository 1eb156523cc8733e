/*
 * Finds the certificates that the groups S, C and K of the settings record name, and hands them on
 * for signing, encryption, queries and decryption. LocateGroupCertificate does the search and
 * reports the outcome as a status; its callers turn that into callbacks, messages or a list of
 * keys. The callables made here keep references to the record and the stores, so both must outlive
 * them, and a changed record takes effect at the next call.
 */
#include "clients/sync/CertificateJoin.h"

#include <openssl/crypto.h>
#include <openssl/x509.h>

#include <chrono>
#include <system_error>
#include <utility>
#include <vector>

#include "core/files/base64.h"

namespace pel::clients::sync {
namespace {

namespace fs = std::filesystem;
using Status = submission::TLocatedCertificate::TStatus;

// These two locations lead to a certificate file; other numbers are looked up as the name of a
// certificate store.
constexpr int kFileLocation = 3;
constexpr int kSecureStorageLocation = 4;

// A letter other than S and C gives the K group.
const security::CertGroup& GroupOf(const security::ClientSettingsRecord& record, char group) {
  return group == 'S' ? record.s : group == 'C' ? record.c : record.k;
}

// A folder does not count as a file, and a path that cannot be examined gives false instead of an
// exception.
bool FileThere(const fs::path& file) {
  std::error_code ec;
  return !file.empty() && fs::is_regular_file(file, ec);
}

// Removes spaces and tabs at both ends, so a serial made only of them counts as not filled in. For
// "  1A " the first kept position is 2 and the last 3, which gives a length of 2.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string DerBase64(const security::Certificate& cert) {
  std::string der;
  if (cert.Empty()) return der;
  // With a null pointer i2d_X509 allocates the buffer itself, so it has to be released with
  // OPENSSL_free. On an error the length is negative, nothing is copied and the result stays
  // empty.
  unsigned char* bytes = nullptr;
  const int length = i2d_X509(cert.x509(), &bytes);
  if (length > 0) der.assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
  OPENSSL_free(bytes);
  return der.empty() ? std::string() : core::EncodeBase64Standard(der);
}

void Describe(GroupCertificate& out) {
  auto& l = out.located;
  l.status = Status::Found;
  l.serial = out.certificate.SerialNumber();
  l.subject = out.certificate.SubjectName();
  l.not_after = std::chrono::system_clock::from_time_t(out.certificate.ValidTo());
}

}  // namespace

// An empty serial ends the search before the location is looked at, so it switches the group off
// even when a file is set. For a file location the serial serves only as this switch; the serial
// read from the certificate is reported next to the configured one.
GroupCertificate LocateGroupCertificate(const security::ClientSettingsRecord& record, char group,
                                        const security::CertificateStores& stores,
                                        const security::SettingsFolders& folders,
                                        const security::MessageSink& sink, bool with_key) {
  GroupCertificate out;
  const security::CertGroup& g = GroupOf(record, group);
  auto& l = out.located;
  l.configured_serial = Trimmed(g.serial);
  if (l.configured_serial.empty()) {
    l.status = Status::NotConfigured;
    return out;
  }
  const int location = g.location;
  if (location == kFileLocation || location == kSecureStorageLocation) {
    const fs::path file = location == kFileLocation ? fs::path(g.file) : security::SecureStorageFile(folders, group);
    // Set before the checks below, so that a caller can tell a failed file from a failed store
    // search.
    l.from_file = true;
    l.file = file.string();
    if (!FileThere(file)) {
      l.status = Status::FileMissing;
      return out;
    }
    try {
      // Loading can fail by returning false, by leaving the certificate empty or by throwing; each
      // way ends as Unloadable with an empty certificate.
      if (!security::LoadCertificateFromFile(file, g.password, out.certificate, sink) || out.certificate.Empty()) {
        out.certificate.Clear();
        l.status = Status::Unloadable;
        return out;
      }
    } catch (const std::exception&) {
      // A wrong password or a damaged file; the caller says which group.
      out.certificate.Clear();
      l.status = Status::Unloadable;
      return out;
    }
    Describe(out);
    return out;
  }
  const std::string store = security::CertStoreNameForLocation(location);
  // A location without a store name is treated like a group that is not filled in, though a serial
  // is there.
  if (store.empty()) {
    l.status = Status::NotConfigured;
    return out;
  }
  try {
    if (!stores.FindCertificateBySerial(store, l.configured_serial, out.certificate)) {
      l.status = Status::NotFound;
      return out;
    }
    // A store certificate signs only with its key beside it; one without is
    // still good for encryption.
    if (with_key && !out.certificate.key_file().empty() && !out.certificate.HasPrivateKey()) {
      // Needs its own try: in the outer one a key that cannot be attached would clear the
      // certificate and report NotFound. As it is, the certificate stays Found without a key, and
      // whoever needs the key asks HasPrivateKey.
      try {
        security::AttachPrivateKey(out.certificate, g.password);
      } catch (const std::exception&) {
      }
    }
  } catch (const std::exception&) {
    out.certificate.Clear();
    l.status = Status::NotFound;
    return out;
  }
  Describe(out);
  return out;
}

SettingsCertificates::SettingsCertificates(const security::ClientSettingsRecord& record,
                                           const security::CertificateStores& stores,
                                           security::SettingsFolders folders, UseCertificate use_signing,
                                           UseCertificate use_encryption, security::MessageSink sink)
    : record_(record),
      stores_(stores),
      folders_(std::move(folders)),
      use_signing_(std::move(use_signing)),
      use_encryption_(std::move(use_encryption)),
      sink_(std::move(sink)) {}

submission::TLocatedCertificate SettingsCertificates::LocateSigning() {
  GroupCertificate found = LocateGroupCertificate(record_, 'S', stores_, folders_, sink_);
  // The copy kept for SigningCertificateBase64 must be taken before the certificate is moved into
  // the callback. The callback runs whatever the status, so with no serial set it receives an
  // empty certificate.
  signing_ = found.certificate;
  if (use_signing_) use_signing_(std::move(found.certificate));
  return found.located;
}

submission::TLocatedCertificate SettingsCertificates::LocateEncryption() {
  // The authority's certificate only encrypts; its key is never ours.
  GroupCertificate found = LocateGroupCertificate(record_, 'C', stores_, folders_, sink_, false);
  if (use_encryption_) use_encryption_(std::move(found.certificate));
  return found.located;
}

// Uses the certificate file in the authority's folder. An unset folder, a missing file or a failed
// load gives false and leaves the encryption callback uncalled.
bool SettingsCertificates::UseDefaultEncryption() {
  // An unset folder would otherwise name a file of the working directory.
  if (folders_.authority_cert_dir.empty()) return false;
  const fs::path file = fs::path(folders_.authority_cert_dir) / "Sifrovaci.cer";
  if (!FileThere(file)) return false;
  security::Certificate cert;
  try {
    if (!security::LoadCertificateFromFile(file, "", cert, sink_) || cert.Empty()) return false;
  } catch (const std::exception&) {
    return false;
  }
  if (use_encryption_) use_encryption_(std::move(cert));
  return true;
}

// Empty until LocateSigning has found a certificate, and follows its latest call.
std::string SettingsCertificates::SigningCertificateBase64() { return DerBase64(signing_); }

void JoinQueryCertificates(answers::QuerySettings& settings, const security::ClientSettingsRecord& record,
                           const security::ClientOptions& options, const security::CertificateStores& stores,
                           const security::SettingsFolders& folders, const security::MessageSink& sink) {
  // This flag is fixed now, while the callback below reads the record afresh at each call.
  settings.commercial_certificate_named = !Trimmed(record.k.serial).empty();
  settings.load_commercial_certificate = [&record, &stores, folders, sink]() -> std::optional<std::string> {
    GroupCertificate found = LocateGroupCertificate(record, 'K', stores, folders, sink);
    if (found.located.status == Status::NotConfigured) {
      if (sink) sink('E', "Není vyplňěný komerčni certifikát.");
      return std::nullopt;
    }
    if (found.located.status != Status::Found) {
      if (sink)
        sink('E', found.located.from_file ? "Chyba načtení komerčního certifikátu."
                                          : "Chyba načtení komerčni certifikátu.");
      return std::nullopt;
    }
    return DerBase64(found.certificate);
  };
  // Cleared first, so a failed load leaves no certificate from an earlier call.
  settings.default_answer_certificate.clear();
  if (options.HasCommercialCertificate()) {
    security::Certificate own;
    try {
      if (security::LoadCertificateFromFile(options.commercial_cert_file, options.commercial_cert_password, own, sink))
        settings.default_answer_certificate = DerBase64(own);
    } catch (const std::exception&) {
      if (sink) sink('E', "Chyba načtení komerčního certifikátu.");
    }
  }
}

// The returned decryptor gathers the usable keys at each call, the commercial ones before the
// signing one, and tries them in that order until one gives content. The options are copied and
// stay as they were when it was made; the record is read anew.
answers::AnswerDecryptor DecryptorFromSettings(const security::ClientSettingsRecord& record,
                                               const security::ClientOptions& options,
                                               const security::CertificateStores& stores,
                                               security::SettingsFolders folders, security::DecryptOptions decrypt) {
  return [&record, options, &stores, folders = std::move(folders),
          decrypt = std::move(decrypt)](std::string_view base64) -> std::optional<std::string> {
    // Problems with the commercial certificates stay silent, since a later key may still open the
    // answer.
    const security::MessageSink quiet = [](char, const std::string&) {};
    std::vector<security::Certificate> keys;
    const bool own_commercial = !Trimmed(record.k.serial).empty();
    if (own_commercial) {
      GroupCertificate k = LocateGroupCertificate(record, 'K', stores, folders, quiet);
      // The status is not looked at here, only whether there is a private key to decrypt with.
      if (k.certificate.HasPrivateKey()) keys.push_back(std::move(k.certificate));
    }
    if (options.HasCommercialCertificate()) {
      security::Certificate own;
      try {
        if (security::LoadCertificateFromFile(options.commercial_cert_file, options.commercial_cert_password, own,
                                              quiet) &&
            own.HasPrivateKey())
          keys.push_back(std::move(own));
      } catch (const std::exception&) {
      }
    }
    GroupCertificate s = LocateGroupCertificate(record, 'S', stores, folders, quiet);
    if (s.located.status == Status::NotConfigured) {
      // A missing signing certificate is reported only when no commercial key was found, because
      // otherwise decryption can still go on.
      if (keys.empty() && decrypt.sink) decrypt.sink('E', "Není vyplňěný podepisovací certifikát.");
    } else if (s.located.status != Status::Found) {
      if (keys.empty() && decrypt.sink) decrypt.sink('E', "Chyba načtení podepisovacího certifikátu.");
    } else {
      keys.push_back(std::move(s.certificate));
    }
    if (keys.empty()) return std::nullopt;
    security::DecryptOptions options_now = decrypt;
    // A filled-in K serial turns the library-first way off, even when its certificate could not be
    // found.
    options_now.try_library_first = decrypt.try_library_first && !own_commercial;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      security::DecryptOptions attempt = options_now;
      // Only the last key reports errors and writes to the error folder. With three keys the first
      // two attempts run silently, so an answer opened by the second leaves no error behind.
      if (i + 1 < keys.size()) {
        attempt.sink = quiet;
        attempt.error_folder.clear();
      }
      std::string content = security::DecryptAnswer(keys[i], base64, attempt);
      // Empty content means that this key did not open the answer, and the next one is tried.
      if (!content.empty()) return content;
    }
    return std::nullopt;
  };
}

}  // namespace pel::clients::sync
