#pragma once
// The passwords of the PDF and ZIP export that the print settings hold for
// the session: the print job loads them from the company parameters, the
// export reads them, and saving the print settings hands them to the hook
// the print job installed (which writes them back to the parameters). They
// are never written into a log or a message.

#include <functional>
#include <string>

namespace pel::reportengine {

void SetExportPasswords(const std::string& pdf, const std::string& zip);
// Empty until set.
[[nodiscard]] const std::string& ExportPdfPassword();
[[nodiscard]] const std::string& ExportZipPassword();

using TExportPasswordsSaveHook = std::function<void(const std::string& pdf, const std::string& zip)>;
void SetExportPasswordsSaveHook(TExportPasswordsSaveHook hook);
// Runs the hook with the passwords held now; nothing without one.
void SaveExportPasswords();

}  // namespace pel::reportengine
