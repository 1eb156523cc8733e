#pragma once
// The certificates of a real run, located from the client settings: the
// signing and the authority's encryption certificate for the import, the
// commercial certificate that the queries name for their answers, and the
// decryption of the answers with the certificate whose key opens them.
//
// A group of the settings names its certificate by its location: the
// stores Root, My, AddressBook and Ca by serial number, a file on disk with
// its password, or the secure storage copy ("1S.dat", "2C.dat", "3K.dat")
// of the settings folder with the same password.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "clients/answers/AnswerDecoder.h"
#include "clients/answers/QueryDocuments.h"
#include "clients/security/certificate.h"
#include "clients/security/client_options.h"
#include "clients/security/client_settings.h"
#include "clients/security/cms.h"
#include "clients/submission/SubmissionCrypto.h"
#include "clients/sync/CryptoJoin.h"

namespace pel::clients::sync {

// Where a group's certificate was looked for and what was found.
struct GroupCertificate {
  submission::TLocatedCertificate located;
  security::Certificate certificate;  // empty unless found
};

// Locates a group ('S' signing, 'C' encryption, 'K' commercial) from the
// record. A blank serial is NotConfigured; other locations than the six
// known ones load nothing and are NotConfigured as well. A store
// certificate gets its private key (the PKCS#12 file beside it, the group's
// password) when `with_key`; without its key it still serves encryption.
[[nodiscard]] GroupCertificate LocateGroupCertificate(const security::ClientSettingsRecord& record, char group,
                                                      const security::CertificateStores& stores,
                                                      const security::SettingsFolders& folders,
                                                      const security::MessageSink& sink, bool with_key = true);

// Where the import's crypto takes a located certificate (an empty one when
// none was found, so that no certificate of an earlier run stays in use).
using UseCertificate = std::function<void(security::Certificate)>;

class SettingsCertificates : public submission::TSubmissionCertificates {
 public:
  // `record` is read at each use (the settings form may change it); the
  // located certificates go to `use_signing` / `use_encryption` (the
  // import's crypto).
  SettingsCertificates(const security::ClientSettingsRecord& record, const security::CertificateStores& stores,
                       security::SettingsFolders folders, UseCertificate use_signing, UseCertificate use_encryption,
                       security::MessageSink sink);

  submission::TLocatedCertificate LocateSigning() override;
  submission::TLocatedCertificate LocateEncryption() override;
  // "Sifrovaci.cer" of the authority's certificate folder (none when the
  // folder is not set).
  bool UseDefaultEncryption() override;
  std::string SigningCertificateBase64() override;

 private:
  const security::ClientSettingsRecord& record_;
  const security::CertificateStores& stores_;
  security::SettingsFolders folders_;
  UseCertificate use_signing_, use_encryption_;
  security::MessageSink sink_;
  security::Certificate signing_;
};

// The commercial certificate for the queries' SifrovaciCertifikat: the
// user's own when the settings name one (its messages when it does not
// load), the program's own from the options otherwise; Base64 of its DER.
// Fills `settings.commercial_certificate_named`, `load_commercial_certificate`
// and `default_answer_certificate`.
void JoinQueryCertificates(answers::QuerySettings& settings, const security::ClientSettingsRecord& record,
                           const security::ClientOptions& options, const security::CertificateStores& stores,
                           const security::SettingsFolders& folders, const security::MessageSink& sink);

// The answers' decryption: with the user's commercial certificate, the
// program's own and the signing certificate, in this order, whichever holds
// the key the answer was encrypted for (only the last attempt's failure is
// reported); the content unpacked from gzip.
[[nodiscard]] answers::AnswerDecryptor DecryptorFromSettings(const security::ClientSettingsRecord& record,
                                                             const security::ClientOptions& options,
                                                             const security::CertificateStores& stores,
                                                             security::SettingsFolders folders,
                                                             security::DecryptOptions decrypt);

}  // namespace pel::clients::sync
