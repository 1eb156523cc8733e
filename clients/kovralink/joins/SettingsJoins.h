#pragma once
// The e-submission client's settings where its parts need them: the
// posting's settings of a send, the certificates of the settings' groups
// (for the import's signing and encryption and for the answers'
// decryption) and the import's new item as a row of the list.

#include <functional>
#include <string>
#include <vector>

#include "clients/answers/AnswerDecoder.h"
#include "clients/kovralink/SubmissionItems.h"
#include "clients/kovralink/posting/Postman.h"
#include "clients/security/certificate.h"
#include "clients/security/client_options.h"
#include "clients/security/client_settings.h"
#include "clients/security/cms.h"
#include "clients/submission/SubmissionCrypto.h"
#include "clients/submission/SubmissionImport.h"

namespace pel::clients::kovralink::joins {

// The proxy and the portal of the settings, the installation's trust
// anchors, B2B host and subscription keys.
[[nodiscard]] posting::PostingSettings PostingSettingsOf(const security::ClientSettingsRecord& record,
                                                         const security::ClientOptions& options);

// A group's certificate as the settings locate it: a file (location 3, the
// group's password) or the store of its location by serial, with its
// private key when `with_key` (the PKCS#12 file beside it, the group's
// password). The status tells why none was had.
struct GroupCertificate {
  submission::TLocatedCertificate located;
  security::Certificate certificate;
};
[[nodiscard]] GroupCertificate LocateGroupCertificate(const security::CertGroup& group,
                                                      const security::CertificateStores& stores, bool with_key,
                                                      const security::MessageSink& sink);

// The import's certificates: the signing group "S" with its key, the
// authority's group "C"; each found one is handed to `use_signing` /
// `use_encryption` (the import's crypto).
class SettingsCertificates : public submission::TSubmissionCertificates {
 public:
  SettingsCertificates(const security::ClientSettingsRecord& record, const security::CertificateStores& stores,
                       security::MessageSink sink, std::function<void(security::Certificate)> use_signing,
                       std::function<void(security::Certificate)> use_encryption,
                       std::string default_encryption_file = {});
  submission::TLocatedCertificate LocateSigning() override;
  submission::TLocatedCertificate LocateEncryption() override;
  bool UseDefaultEncryption() override;
  std::string SigningCertificateBase64() override;

 private:
  const security::ClientSettingsRecord& record_;
  const security::CertificateStores& stores_;
  security::MessageSink sink_;
  std::function<void(security::Certificate)> use_signing_, use_encryption_;
  std::string default_encryption_file_;
  security::Certificate signing_;
};

// The answers' decryption with the own encryption certificate (group "K",
// with its key); none when it cannot be had.
[[nodiscard]] answers::AnswerDecryptor AnswerDecryptorOf(security::Certificate recipient,
                                                         security::DecryptOptions options);

// The import's new item as a row of the list: the values the shared import
// leaves, with the kind's number and name of the e-submission list.
[[nodiscard]] SubmissionItem RowOfImport(const submission::TNewQueryItem& item);
// Adds the row and saves the list; the row goes again when the save fails.
[[nodiscard]] submission::TAddQueryItem AddRowToList(std::vector<SubmissionItem>& rows, std::function<bool()> save);

}  // namespace pel::clients::kovralink::joins
