#include "reports/ledger/LedgerSettings.h"

#include "payrolldata/wagelist/U_KmenMzl.h"

namespace pel::reports {

bool LedgerConcurrent(master::Type_Kmen_obj& employee, int month) {
  return payrolldata::WageListIntegerByCode(employee, month, 3, 44, 5007, 0) > 0;
}

}  // namespace pel::reports
