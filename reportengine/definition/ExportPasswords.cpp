#include "reportengine/definition/ExportPasswords.h"

#include <openssl/crypto.h>

#include "platform/state/process_state.h"

namespace pel::reportengine {

namespace {

struct Passwords {
  std::string pdf, zip;
  TExportPasswordsSaveHook save;
};
Passwords g_passwords;

// A password dropped (replaced or reset) leaves no copy in freed memory.
void Replace(std::string& kept, const std::string& text) {
  OPENSSL_cleanse(kept.data(), kept.size());
  kept = text;
}

[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the export passwords",
    [] {
      SetExportPasswords({}, {});
      g_passwords.save = nullptr;
    },
    [] { return g_passwords.pdf.empty() && g_passwords.zip.empty() && !g_passwords.save; });

}  // namespace

void SetExportPasswords(const std::string& pdf, const std::string& zip) {
  Replace(g_passwords.pdf, pdf);
  Replace(g_passwords.zip, zip);
}
const std::string& ExportPdfPassword() { return g_passwords.pdf; }
const std::string& ExportZipPassword() { return g_passwords.zip; }
void SetExportPasswordsSaveHook(TExportPasswordsSaveHook hook) { g_passwords.save = std::move(hook); }
void SaveExportPasswords() {
  if (g_passwords.save) g_passwords.save(g_passwords.pdf, g_passwords.zip);
}

}  // namespace pel::reportengine
