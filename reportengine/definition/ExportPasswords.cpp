#include "reportengine/definition/ExportPasswords.h"

#include <openssl/crypto.h>

#include "base/app/AppContext.h"
#include "platform/state/process_state.h"

namespace pel::reportengine {

namespace {

// A password dropped (replaced, or freed with its context) leaves no copy
// in freed memory.
void Wipe(std::string& text) { OPENSSL_cleanse(text.data(), text.size()); }

// The passwords go with the company's context: two companies opened in one
// process never see each other's.
struct Passwords {
  std::string pdf, zip;
  Passwords() = default;
  Passwords(const Passwords&) = delete;
  Passwords& operator=(const Passwords&) = delete;
  ~Passwords() {
    Wipe(pdf);
    Wipe(zip);
  }
};
Passwords& Current() { return base::CurrentAppContext().LayerState<Passwords>(); }
TExportPasswordsSaveHook g_save;

void Replace(std::string& kept, const std::string& text) {
  Wipe(kept);
  kept = text;
}

[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the export passwords",
    [] {
      SetExportPasswords({}, {});
      g_save = nullptr;
    },
    [] { return Current().pdf.empty() && Current().zip.empty() && !g_save; });

}  // namespace

void SetExportPasswords(const std::string& pdf, const std::string& zip) {
  Replace(Current().pdf, pdf);
  Replace(Current().zip, zip);
}
const std::string& ExportPdfPassword() { return Current().pdf; }
const std::string& ExportZipPassword() { return Current().zip; }
void SetExportPasswordsSaveHook(TExportPasswordsSaveHook hook) { g_save = std::move(hook); }
void SaveExportPasswords() {
  if (g_save) g_save(Current().pdf, Current().zip);
}

}  // namespace pel::reportengine
