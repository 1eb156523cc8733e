#pragma once
// The export commands of the two tax filings: the user chooses where the
// filing goes (the company's export folder and the form's file name
// proposed), the filing is built from the files as they stand and saved
// there, and the protocol tells how it went.
//
// The choice goes through a seam the window programs install (a save
// dialog); the engine never shows a window itself. Without one the proposed
// file is taken.

#include <functional>
#include <string>

#include "filings/tax/TaxStatementXml.h"

namespace pel::core {
class TExtInfotext;
}

namespace pel::filings::tax {

// name and folder (with its trailing separator) come in proposed; true
// with the chosen ones, false on Cancel (both then unchanged).
using TTaxFilingSaveChooser = std::function<bool(std::string& name, std::string& folder, const std::string& extension)>;
// Installs a chooser and gives back the one before (nullptr: none).
TTaxFilingSaveChooser SetTaxFilingSaveChooser(TTaxFilingSaveChooser chooser);
// The installed chooser's answer; a chooser that fails counts as Cancel
// after its message.
[[nodiscard]] bool AskTaxFilingFile(std::string& name, std::string& folder, const std::string& extension);

// "DPZVD6.XML" in the export folder (the company's export folder when
// empty) offered; the statement with its four annexes saved where the user
// chose. False when the user cancelled or the files cannot be read or the
// filing cannot be saved (the lines of the protocol say which).
bool ExportTaxStatementXml(core::TExtInfotext& protocol, const TTaxStatementPaths& paths,
                           const std::string& export_folder = {});

}  // namespace pel::filings::tax
