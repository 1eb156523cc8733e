#include "payrolldata/accounting/list_guards.h"

#include "platform/dialogs/dialog_host.h"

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

}  // namespace pel::payrolldata
