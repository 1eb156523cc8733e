/*
 * Registers an opener for each of the six table forms of bulk changes, so the number alone is
 * enough to start one. Registration runs no form; the work happens when the table view calls the
 * stored function. The master item form is the one that uses the call's data.
 */
#include "editors/bulk/forms/BulkTableForms.h"

#include "editors/bulk/engine/LevyChanges.h"
#include "editors/bulk/forms/BulkCodeActions.h"
#include "editors/bulk/forms/F_DUzDat.h"
#include "editors/bulk/forms/MasterItemChangeGrid.h"
#include "editors/bulk/forms/F_ZmenOdvod.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::editors::bulk {

namespace {
// Table forms are numbered from 0: action code 1115 opens form 114, 1125
// form 124, 1126 form 125, 1140 form 139.
constexpr int kBankOutputCodeForm = 114;
// Form number is action code minus 1001, so 115 belongs to code 1116.
constexpr int kDeductionKindForm = 115;
constexpr int kHealthInsurerForm = 116;
constexpr int kUserDataDefinitionsForm = 124;
constexpr int kBulkItemForm = 125;
constexpr int kLevyChangeForm = 139;
}  // namespace

void RegisterBulkChangeTableForms() {
  tableview::RegisterTableFormOpener(kBankOutputCodeForm, [](const tableview::TTableFormCall&) {
    (void)BulkChangeBankOutputCode();
    return false;
  });
  tableview::RegisterTableFormOpener(kDeductionKindForm, [](const tableview::TTableFormCall&) {
    (void)BulkChangeDeductionCreditor();
    return false;
  });
  tableview::RegisterTableFormOpener(kHealthInsurerForm, [](const tableview::TTableFormCall&) {
    (void)BulkChangeHealthInsurer();
    return false;
  });
  tableview::RegisterTableFormOpener(kUserDataDefinitionsForm, [](const tableview::TTableFormCall&) {
    OpenUserDataForm();
    return false;
  });
  // The closing step runs after the change has returned, and its result becomes the opener's.
  tableview::RegisterTableFormOpener(kBulkItemForm, [](const tableview::TTableFormCall& c) {
    RunBulkMasterDataChange(c.table_code, c.read_only, c.parameter, c.filter, c.mode);
    return CloseBulkMasterDataChange();
  });
  // AskLevyChanges is passed as a callback, so SaveLevyFileForBank can have the clerk edit the
  // levy rows.
  tableview::RegisterTableFormOpener(kLevyChangeForm, [](const tableview::TTableFormCall&) {
    (void)SaveLevyFileForBank(&AskLevyChanges);
    return false;
  });
}

}  // namespace pel::editors::bulk
