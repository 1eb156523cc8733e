#include "clients/kovralink/joins/SettingsJoins.h"

#include <openssl/x509.h>

#include <filesystem>

#include "clients/sync/ImportJoin.h"
#include "core/files/base64.h"

namespace pel::clients::kovralink::joins {

namespace {

using Status = submission::TLocatedCertificate::TStatus;
constexpr int kFileLocation = 3;

std::chrono::system_clock::time_point NotAfter(const security::Certificate& cert) {
  return std::chrono::system_clock::from_time_t(cert.ValidTo());
}

std::string DerOf(const security::Certificate& cert) {
  unsigned char* der = nullptr;
  const int size = i2d_X509(cert.x509(), &der);
  if (size <= 0) return {};
  std::string bytes(reinterpret_cast<const char*>(der), static_cast<std::size_t>(size));
  OPENSSL_free(der);
  return bytes;
}

}  // namespace

posting::PostingSettings PostingSettingsOf(const security::ClientSettingsRecord& record,
                                           const security::ClientOptions& options) {
  posting::PostingSettings s;
  s.connection.proxy_server = record.proxy_server;
  s.connection.proxy_port = record.proxy_port;
  s.connection.proxy_user = record.proxy_user;
  s.connection.proxy_password = record.proxy_password;
  s.connection.ca_file = options.trust_file.string();
  s.submission_address = record.portal_url;
  s.test_environment = record.test_portal == 1;
  s.mpsv_host = options.mpsv_host;
  s.mpsv_keys = options.mpsv_keys;
  return s;
}

GroupCertificate LocateGroupCertificate(const security::CertGroup& group, const security::CertificateStores& stores,
                                        bool with_key, const security::MessageSink& sink) {
  GroupCertificate g;
  g.located.configured_serial = group.serial;
  g.located.file = group.file;
  g.located.from_file = group.location == kFileLocation;
  try {
    if (g.located.from_file) {
      std::error_code ec;
      if (group.file.empty() || !std::filesystem::exists(group.file, ec)) {
        g.located.status = group.file.empty() ? Status::NotConfigured : Status::FileMissing;
        return g;
      }
      if (!security::LoadCertificateFromFile(group.file, group.password, g.certificate, sink)) {
        g.located.status = Status::Unloadable;
        return g;
      }
    } else {
      const std::string store = security::CertStoreNameForLocation(group.location);
      if (group.serial.empty() || store.empty()) {
        g.located.status = Status::NotConfigured;
        return g;
      }
      if (!stores.FindCertificateBySerial(store, group.serial, g.certificate)) {
        g.located.status = Status::NotFound;
        return g;
      }
      if (with_key) security::AttachPrivateKey(g.certificate, group.password);
    }
  } catch (const std::exception&) {
    // A wrong password or a key of another certificate: nothing is used.
    g.certificate.Clear();
    g.located.status = Status::Unloadable;
    return g;
  }
  g.located.status = Status::Found;
  g.located.serial = g.certificate.SerialNumber();
  g.located.subject = g.certificate.SimpleName();
  g.located.not_after = NotAfter(g.certificate);
  return g;
}

SettingsCertificates::SettingsCertificates(const security::ClientSettingsRecord& record,
                                           const security::CertificateStores& stores, security::MessageSink sink,
                                           std::function<void(security::Certificate)> use_signing,
                                           std::function<void(security::Certificate)> use_encryption,
                                           std::string default_encryption_file)
    : record_(record),
      stores_(stores),
      sink_(std::move(sink)),
      use_signing_(std::move(use_signing)),
      use_encryption_(std::move(use_encryption)),
      default_encryption_file_(std::move(default_encryption_file)) {}

submission::TLocatedCertificate SettingsCertificates::LocateSigning() {
  GroupCertificate g = LocateGroupCertificate(record_.s, stores_, true, sink_);
  if (g.located.status == Status::Found) {
    signing_ = g.certificate;
    if (use_signing_) use_signing_(std::move(g.certificate));
  }
  return g.located;
}

submission::TLocatedCertificate SettingsCertificates::LocateEncryption() {
  GroupCertificate g = LocateGroupCertificate(record_.c, stores_, false, sink_);
  if (g.located.status == Status::Found && use_encryption_) use_encryption_(std::move(g.certificate));
  return g.located;
}

bool SettingsCertificates::UseDefaultEncryption() {
  security::Certificate cert;
  try {
    if (default_encryption_file_.empty() || !security::LoadCertificateFromFile(default_encryption_file_, "", cert, sink_))
      return false;
  } catch (const std::exception&) {
    return false;
  }
  if (use_encryption_) use_encryption_(std::move(cert));
  return true;
}

std::string SettingsCertificates::SigningCertificateBase64() {
  return signing_.Empty() ? std::string() : core::EncodeBase64Standard(DerOf(signing_));
}

answers::AnswerDecryptor AnswerDecryptorOf(security::Certificate recipient, security::DecryptOptions options) {
  if (recipient.Empty()) return {};
  return [recipient = std::move(recipient), options = std::move(options)](
             std::string_view base64) -> std::optional<std::string> {
    std::string plain = security::DecryptAnswer(recipient, base64, options);
    if (plain.empty()) return std::nullopt;
    return plain;
  };
}

SubmissionItem RowOfImport(const submission::TNewQueryItem& item) {
  SubmissionItem row = clients::sync::ListItemOf(item);
  row.kind = item.type_number;
  row.kind_text = item.type_text.empty() ? KindName(item.type_number) : item.type_text;
  return row;
}

submission::TAddQueryItem AddRowToList(std::vector<SubmissionItem>& rows, std::function<bool()> save) {
  return [&rows, save = std::move(save)](const submission::TNewQueryItem& item) {
    rows.push_back(RowOfImport(item));
    if (save && save()) return true;
    rows.pop_back();
    return false;
  };
}

}  // namespace pel::clients::kovralink::joins
