/*
 * Hands a maintenance request to one replaceable callback kept in the current application context.
 * Installing swaps that callback, and the entry point turns a missing callback or a standard
 * exception into a message and false.
 */
#include "services/backup/MaintenanceRequest.h"

#include <exception>
#include <utility>

#include "base/app/AppContext.h"
#include "core/app/message_box.h"
#include "core/inform/F_Inform.h"

namespace pel::services {

namespace {

TMaintenanceRunner& runner() {
  struct TSlot {
    TMaintenanceRunner value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

}  // namespace

TMaintenanceRunner SetMaintenanceRunner(TMaintenanceRunner r) {
  TMaintenanceRunner previous = std::move(runner());
  runner() = std::move(r);
  return previous;
}

bool ArchivniBezpecnostniKopie(const TManipRequest& request) {
  if (!runner()) {
    core::InformOk("Info", "Archívní a bezpečnostní kopie nejsou v této verzi programu k dispozici.");
    return false;
  }
  // Only exceptions derived from std::exception become the message; others pass on to the caller.
  try {
    return runner()(request);
  } catch (const std::exception&) {
    (void)core::ShowInfoBox("chyba ArchivniBezpecnostniKopie", 'E');
    return false;
  }
}

}  // namespace pel::services
