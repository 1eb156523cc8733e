#pragma once
// Signing through the outside signing program of the labour-office filings.
// The program gets, as its arguments (no shell between), the certificate's
// serial number and three work files: the input with the bytes to sign, the
// output it writes the signature into and the error file it may write a
// reason into. An output file after its end means success; its exit code
// does not count. The work files lie in a folder of the user alone and never
// outlive one signing.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "clients/security/certificate.h"
#include "clients/security/cms.h"

namespace pel::clients::security {

struct OutsideSignerSettings {
  std::string program;               // the path of the signing program
  std::filesystem::path work_folder; // made 0700 when missing
};

// Milliseconds from 30 December 1899 0:00 to the local time now, in decimal:
// the stamp that keeps the work files of successive signings apart.
[[nodiscard]] std::string SignerTimestamp();

// The signature the program wrote; nullopt after "Chyba při podepisování
// dokumentu - " and the error file's text (or "Chyba při podepisování
// dokumentu." without one) went to the sink as an error.
[[nodiscard]] std::optional<std::string> SignTextWithSigner(std::string_view bytes, const Certificate& cert,
                                                            const OutsideSignerSettings& settings,
                                                            const MessageSink& sink);

// The outside signer as the labour-office filings call it.
[[nodiscard]] OutsideSign MakeOutsideSign(OutsideSignerSettings settings, MessageSink sink);

// Runs the program with the four arguments and waits for it; a missing
// program writes "Nelze spustit knihovnu pro podpis." into the error file.
void RunOutsideSigner(const std::string& program, const std::string& serial, const std::filesystem::path& input,
                      const std::filesystem::path& output, const std::filesystem::path& error_file);

// Copies the file unless the target exists (then false and the target
// stays as it was).
[[nodiscard]] bool CopyFileNoOverwrite(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace pel::clients::security
