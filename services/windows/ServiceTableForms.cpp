#include "services/windows/ServiceTableForms.h"

#include "services/windows/InsolvencyCheckWindow.h"
#include "services/windows/WorkTicketListCopyForm.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::services {

void RegisterServiceTableForms() {
  tableview::RegisterTableFormOpener(119, [](const tableview::TTableFormCall& c) {
    BuildIsirEmployeeList(c.table_code, c.mode, nullptr);
    return false;
  });
  tableview::RegisterTableFormOpener(130, [](const tableview::TTableFormCall&) {
    (void)RunMasterListCopy();
    return false;
  });
}

}  // namespace pel::services
