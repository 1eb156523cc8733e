#include "editors/bulk/forms/BulkTableForms.h"

#include "editors/bulk/engine/LevyChanges.h"
#include "editors/bulk/forms/F_DUzDat.h"
#include "editors/bulk/forms/F_ZmenKmUd.h"
#include "editors/bulk/forms/F_ZmenOdvod.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::editors::bulk {

namespace {
// Table forms are numbered from 0: action code 1125 opens form 124, 1126
// opens 125, 1140 opens 139.
constexpr int kUserDataDefinitionsForm = 124;
constexpr int kBulkItemForm = 125;
constexpr int kLevyChangeForm = 139;
}  // namespace

void RegisterBulkChangeTableForms() {
  tableview::RegisterTableFormOpener(kUserDataDefinitionsForm, [](const tableview::TTableFormCall&) {
    OpenUserDataForm();
    return false;
  });
  tableview::RegisterTableFormOpener(kBulkItemForm, [](const tableview::TTableFormCall& c) {
    RunBulkMasterDataChange(c.table_code, c.read_only, c.parameter, c.filter, c.mode);
    return CloseBulkMasterDataChange();
  });
  tableview::RegisterTableFormOpener(kLevyChangeForm, [](const tableview::TTableFormCall&) {
    (void)SaveLevyFileForBank(&AskLevyChanges);
    return false;
  });
}

}  // namespace pel::editors::bulk
