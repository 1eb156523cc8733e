/*
 * Settles an export's path: an optional question may rewrite the proposed name and folder, which
 * are then joined.
 */
#include "xml/writers/ExportFileChoice.h"

#include <exception>

#include "core/app/message_box.h"

namespace pel::xml {

std::optional<std::string> ChooseXmlExportFile(std::string name, std::string folder, const TAskOutputFile& ask) {
  if (ask) {
    try {
      if (!ask(name, folder, "XML")) return std::nullopt;
    } catch (const std::exception& e) {
      core::ShowWarningBox("Chyba ukládací dialog " + std::string(e.what()));
      return std::nullopt;
    }
  }
  // An empty folder gets no slash, leaving the name relative.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + name;
}

}  // namespace pel::xml
