/*
 * Signs and encrypts with the certificates last set, and reports a missing one as an empty result
 * instead of an exception.
 */
#include "clients/sync/CryptoJoin.h"

#include <exception>

#include "clients/security/outside_signer.h"

namespace pel::clients::sync {

std::optional<std::string> SickLeaveCrypto::Sign(std::string_view bytes, bool detached, bool outside_signer) {
  if (signing_.Empty()) return std::nullopt;
  // The outside program is not told about `detached`, and when none is set there is no fallback to
  // SignText.
  if (outside_signer) {
    if (!outside_) return std::nullopt;
    return outside_(bytes, signing_);
  }
  return security::SignText(bytes, signing_, detached, sink_);
}

std::optional<std::string> SickLeaveCrypto::EncryptForAuthority(std::string_view bytes, bool gzip_first) {
  if (encryption_.Empty()) return std::nullopt;
  // A failure becomes a message and an empty result here, whereas Sign lets exceptions through to
  // its caller.
  try {
    return security::EncryptForAuthority(bytes, gzip_first, encryption_);
  } catch (const std::exception& e) {
    if (sink_) sink_('E', std::string("Chyba při šifrování dokumentu : ") + e.what());
    return std::nullopt;
  }
}

std::optional<std::string> SickLeaveCrypto::TextDigestMd5Hex(std::string_view bytes) {
  return security::TextDigestMd5Hex(bytes);
}

security::OutsideSign OutsideSignOf(const security::ClientOptions& options, const std::string& program_folder,
                                    security::MessageSink sink) {
  security::OutsideSignerSettings settings;
  // The name is appended directly, so program_folder must end with its separator.
  settings.program = options.outside_signer.empty() ? program_folder + "SIGNEX4.EXE" : options.outside_signer;
  settings.work_folder = options.private_folder / "signer";
  return security::MakeOutsideSign(std::move(settings), std::move(sink));
}

}  // namespace pel::clients::sync
