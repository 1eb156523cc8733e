#include "payrolldata/accounting/list_guards.h"

#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

void ReportSaveError(const std::string& text) {
  platform::dialog_host().show_message(
      platform::Message{"Chyba", text, 'E', platform::MessageStyle::InformForm});
}

bool RefuseFilteredSave(const std::string& what) {
  ReportSaveError(what + " jsou načteny s výběrem; uložením by se ztratily záznamy mimo výběr. "
                         "Soubor nebyl uložen.");
  return false;
}

bool RewriteListFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                     const std::string& failure_text) {
  std::string error;
  if (platform::write_file_atomically(path, bytes, &error)) return true;
  ReportSaveError(failure_text);
  return false;
}

}  // namespace pel::payrolldata
