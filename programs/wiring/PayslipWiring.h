#pragma once
// The payslip runs reach the user through the windows: a run without a
// view lets the user choose its employees in the employee selection list,
// and the distribution screen prints or stores the payslip its opening
// chose (onto forms, with the holiday account, or the client variant) for
// the employees of the rows it hands over. The report units and the
// screens do not know each other; the programs install this wiring.

#include <string>
#include <vector>

#include "printtemplates/PayslipDistribution.h"
#include "reports/ledger/PayrollLedger.h"
#include "reports/payslips/PayslipRun.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::programs {

// The employee selection list the run names (marking) over the view's
// current employees: the marked ones as a new index list of the view;
// false when nothing was marked or the list was left without a choice.
bool ChoosePayslipEmployees(tableview::TExtTableIndexFilter& view, const reports::TEmployeeChoice& choice,
                            int& index_list);

// The distribution screen's run over the employees of its rows (indexes
// into the screen's rows): mode 1 prints, mode 2 stores into `out`. The
// screen's view keeps its index lists; the run's own data are freed on
// every path. False when nothing was printed or stored.
bool RunDistributionPayslips(const std::vector<int>& rows, int mode, const printtemplates::PayslipRun& run,
                             printtemplates::TQJFFileSetObject* out);

// The employee list's payslip of one employee: 117 onto the form (with the
// start's second action value, as the dispatcher runs it), 118 on plain
// paper with variant 1. A failed start is shown, and the run is freed on
// every path.
void PrintEmployeePayslip(const master::Type_Kmen_obj& employee, int code);

// The payroll ledger's cost-centre choice: the table "W25T" in choice mode
// over the view; each confirmation hands the marked cost centres to `run`.
void ChooseLedgerCostCentres(tableview::TExtTableIndexFilter& view, const reports::TLedgerCostCentreRun& run);

// Installs the employee list's payslip actions, the selection of the payslip runs, the distribution screen's
// runs with the view of the chosen payslip class, the preview's mail of
// stored pages through the mail form, and the payroll ledger's month range
// and cost-centre choice.
void InstallPayslipWiring();

}  // namespace pel::programs
