#pragma once
// Where an XML export writes: the name the filing proposes in the export
// folder, or the file the user chose instead.

#include <functional>
#include <optional>
#include <string>

namespace pel::xml {

// The "Uložit jako" question a window installs: name and folder in, the
// chosen ones out; false when the user cancelled.
using TAskOutputFile = std::function<bool(std::string& name, std::string& folder, const std::string& extension)>;

// The path of the XML file to write: folder + name as proposed, or as ask
// answered when it is given. Nothing when the user cancelled, or when the
// question failed ("Chyba ukládací dialog ..." is shown then).
[[nodiscard]] std::optional<std::string> ChooseXmlExportFile(std::string name, std::string folder,
                                                             const TAskOutputFile& ask);

}  // namespace pel::xml
