#pragma once
// The passwords of the PDF and ZIP export of the company of the current
// context (empty when it opens): the print job loads them from the company
// parameters, the preview's print dialog and export prompts offer them, and
// saving the print settings hands them to the hook the print job installed
// (which writes them back to the parameters). Another company's context
// never shows them, and they are never written into a log or a message.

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
