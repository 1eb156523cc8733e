/*
 * Makes the data exchange's table forms available by calling the registration function of each
 * import, export and viewer module in turn. It keeps no state, takes no context and returns no
 * result, so a caller learns of a failure only if a registration throws. The e-mail lists need two
 * steps: their forms are registered here, and their print and fill runs come from the separate tax
 * form wiring.
 */
#include "programs/wiring/ExchangeWiring.h"

#include "exchange/exports/forms/PersonalNumberCsvDialog.h"
#include "exchange/exports/forms/F_ExpTQ.h"
#include "exchange/itemimport/forms/F_MesDbf.h"
#include "exchange/masterchanges/forms/F_ZmenUd.h"
#include "exchange/monthexport/forms/MonthCsvExport.h"
#include "exchange/reportmail/forms/ReportMailLists.h"
#include "exchange/scheduleimport/forms/F_RPD.h"
#include "exchange/viewers/forms/DatView2.h"
#include "exchange/viewers/forms/AttendanceSummaryList.h"
#include "programs/wiring/TaxMailWiring.h"

namespace pel::programs {

void InstallExchangeWiring() {
  pel::exchange::masterchanges::RegisterMasterDataChangeImportTableForm();
  pel::exchange::exports::RegisterCsvPersonalNumberTableForm();
  pel::exchange::exports::RegisterStaffExportTableForm();
  pel::exchange::reportmail::RegisterReportMailTableForms();
  // The declarations' and the requests' lists print and fill through the
  // tax forms.
  pel::programs::InstallTaxFormMailRuns();
  pel::exchange::monthexport::RegisterMonthExportTableForm();
  pel::exchange::itemimport::RegisterMonthlyDbfImportForm();
  pel::exchange::scheduleimport::RegisterScheduleImportForm();
  pel::exchange::viewers::RegisterDataFileViewerForm();
  pel::exchange::viewers::RegisterDbfSummaryTableForm();
}

}  // namespace pel::programs
