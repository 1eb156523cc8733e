#include "programs/wiring/PaymentsWiring.h"

#include <QWidget>

#include "base/app/AppContext.h"
#include "params/startup/PelmoraApp.h"
#include "payments/forms/F_BankMenu.h"
#include "payments/fundforms/FormFondy.h"
#include "payments/fundforms/PostalForms.h"

namespace pel::programs {

void InstallPaymentsWiring(pel::base::AppContext& context, pel::params::TPelmoraStartServices& services) {
  // Action codes 4001-4100 from the payroll window: the module modal over it.
  context.openers.run_bank_task = [](pel::base::OwnerWindow owner) {
    (void)pel::payments::forms::RunBankTask(static_cast<QWidget*>(owner));
    return 0;
  };
  // Action codes 4101-4150 and 4151-4199: the postal task and the fund
  // module over the payroll window.
  context.openers.run_postal_task = [](pel::base::OwnerWindow) {
    (void)pel::payments::fundforms::RunVeveviTask();
    return 0;
  };
  context.openers.run_funds_task = [](pel::base::OwnerWindow) {
    (void)pel::payments::fundforms::RunFundsTask(true);
    return 0;
  };
  services.run_postal_task = [] { return pel::payments::fundforms::RunVeveviTask(); };
  services.run_funds_task = [] { return pel::payments::fundforms::RunFundsTask(false); };
  // Tasks 4001-4100: the bank module window is the program's main window.
  services.run_bank_task = pel::payments::forms::RunBankTaskAsProgram;
}

}  // namespace pel::programs
