#pragma once
// A table view whose company has its code lists: cost centre 1 in the file,
// the banks, funds and wage items loaded already (none), so the editor's
// opening neither misses a file nor a department.
#include <memory>

#include "editors/master/engine/tests/editor_test_support.h"
#include "payrolldata/banks/U_BankyC.h"
#include "payrolldata/accounting/U_FondyC.h"
#include "payrolldata/wageitems/U_NazMPol.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::master::testing {

inline void GiveTableCodeLists(EditorCompany& company, tableview::TExtTableIndexFilter& table) {
  company.WriteCostCentres({{1, "Výroba"}});
  if (!table.EOLBankyC) table.EOLBankyC = std::make_unique<payrolldata::TExtObjectListBankyC>();
  if (!table.EOLFondyC) table.EOLFondyC = std::make_unique<payrolldata::TExtObjectListFondyC>();
  if (!table.EOLNazMPol) table.EOLNazMPol = std::make_unique<payrolldata::TExtObjectListNazMPol>();
}

}  // namespace pel::editors::master::testing
