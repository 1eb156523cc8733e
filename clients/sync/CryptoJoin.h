#pragma once
// The import's signing and encryption over the client's certificate unit:
// the signing certificate (with its key) and the authority's encryption
// certificate are set by whoever located them.

#include <optional>
#include <string>
#include <string_view>

#include "clients/security/certificate.h"
#include "clients/security/client_options.h"
#include "clients/security/cms.h"
#include "clients/submission/SubmissionCrypto.h"

namespace pel::clients::sync {

class SickLeaveCrypto : public submission::TSubmissionCrypto {
 public:
  explicit SickLeaveCrypto(security::MessageSink sink, security::OutsideSign outside = {})
      : sink_(std::move(sink)), outside_(std::move(outside)) {}

  void SetSigning(security::Certificate cert) { signing_ = std::move(cert); }
  void SetEncryption(security::Certificate cert) { encryption_ = std::move(cert); }

  std::optional<std::string> Sign(std::string_view bytes, bool detached, bool outside_signer) override;
  std::optional<std::string> EncryptForAuthority(std::string_view bytes, bool gzip_first) override;
  std::optional<std::string> TextDigestMd5Hex(std::string_view bytes) override;

 private:
  security::MessageSink sink_;
  security::OutsideSign outside_;
  security::Certificate signing_;
  security::Certificate encryption_;
};

// The labour-office filings' signing through the outside signing program:
// the one the installation's options name, else "SIGNEX4.EXE" in the
// program's own folder; its work files lie in the options' private folder.
[[nodiscard]] security::OutsideSign OutsideSignOf(const security::ClientOptions& options,
                                                  const std::string& program_folder, security::MessageSink sink);

}  // namespace pel::clients::sync
