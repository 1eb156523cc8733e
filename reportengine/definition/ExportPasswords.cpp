#include "reportengine/definition/ExportPasswords.h"

#include "platform/state/process_state.h"

namespace pel::reportengine {

namespace {

struct Passwords {
  std::string pdf, zip;
  TExportPasswordsSaveHook save;
};
Passwords g_passwords;

[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the export passwords", [] { g_passwords = {}; },
    [] { return g_passwords.pdf.empty() && g_passwords.zip.empty() && !g_passwords.save; });

}  // namespace

void SetExportPasswords(const std::string& pdf, const std::string& zip) {
  g_passwords.pdf = pdf;
  g_passwords.zip = zip;
}
const std::string& ExportPdfPassword() { return g_passwords.pdf; }
const std::string& ExportZipPassword() { return g_passwords.zip; }
void SetExportPasswordsSaveHook(TExportPasswordsSaveHook hook) { g_passwords.save = std::move(hook); }
void SaveExportPasswords() {
  if (g_passwords.save) g_passwords.save(g_passwords.pdf, g_passwords.zip);
}

}  // namespace pel::reportengine
