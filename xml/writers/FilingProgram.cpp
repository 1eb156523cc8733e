/*
 * Supplies the version and the refusal line that filings share.
 */
#include "xml/writers/FilingProgram.h"

#ifndef PEL_SUITE_VERSION
// Applies only when the build defines no version.
#define PEL_SUITE_VERSION "0"
#endif

namespace pel::xml {

const char* FilingProductVersion() { return PEL_SUITE_VERSION; }

std::string NothingExportedLine(const std::string& path) {
  return "Soubor " + path + " nebyl uložen: žádné oznámení nelze exportovat, opravte uvedené údaje a export opakujte.";
}

}  // namespace pel::xml
