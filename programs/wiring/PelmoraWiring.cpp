// What the payroll program plugs in before its first window, subsystem by
// subsystem: each one's openers of the action ranges, report units, table
// forms and their preparations, frames, the screens' choices and the files'
// save dialogs. Every registry refuses a number or name registered twice,
// so the order below only matters where a step says so in its header.
#include "programs/wiring/PelmoraWiring.h"

#include "base/app/AppContext.h"
#include "params/startup/PelmoraApp.h"
#include "programs/wiring/AccountingWiring.h"
#include "programs/wiring/CodeListsWiring.h"
#include "programs/wiring/EditorsWiring.h"
#include "programs/wiring/ExchangeWiring.h"
#include "programs/wiring/FilingsWiring.h"
#include "programs/wiring/MainWindowWiring.h"
#include "programs/wiring/PaymentsWiring.h"
#include "programs/wiring/PayrollDataWiring.h"
#include "programs/wiring/PrintTemplatesWiring.h"
#include "programs/wiring/ReportDesignerWiring.h"
#include "programs/wiring/ReportsWiring.h"
#include "programs/wiring/ServicesWiring.h"
#include "programs/wiring/SickLeaveWiring.h"
#include "programs/wiring/TableViewWiring.h"
#include "programs/wiring/WorkTicketsWiring.h"

namespace pel::programs {

void InstallPelmoraProgram(base::AppContext& context, params::TPelmoraStartServices& services) {
  InstallPayrollDataWiring(services);
  InstallMainWindowWiring(context, services);
  InstallReportDesignerWiring(context, services);
  InstallPrintTemplatesWiring(context);
  InstallPaymentsWiring(context, services);
  InstallServicesWiring();
  InstallTableViewWiring(context);
  InstallCodeListsWiring();
  InstallEditorsWiring(context);
  InstallExchangeWiring();
  InstallFilingsWiring(context);
  InstallSickLeaveWiring(context);
  InstallReportsWiring(context);
  InstallAccountingWiring();
  InstallWorkTicketsWiring();
}

}  // namespace pel::programs
