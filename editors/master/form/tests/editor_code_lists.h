#pragma once
// A table view whose company has its code lists: cost centre 1 in the file,
// the banks, funds and wage items loaded already (none), so the editor's
// opening neither misses a file nor a department.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/editors/editor_test_support.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/schedules/WorkSchedules.h"
#include "payrolldata/wageitems/WageItems.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::master::testing {

inline void GiveTableCodeLists(EditorCompany& company, tableview::TExtTableIndexFilter& table) {
  company.WriteCostCentres({{1, "Výroba"}});
  if (!table.EOLBankyC) table.EOLBankyC = std::make_unique<payrolldata::TExtObjectListBankyC>();
  if (!table.EOLFondyC) table.EOLFondyC = std::make_unique<payrolldata::TExtObjectListFondyC>();
  if (!table.EOLNazMPol) table.EOLNazMPol = std::make_unique<payrolldata::TExtObjectListNazMPol>();
}

// The table's bank recipients with these codes, over an empty payer list.
inline void GiveRecipients(tableview::TExtTableIndexFilter& table, const std::vector<int>& codes) {
  table.EOLBankPrik = std::make_unique<payrolldata::TExtObjectListBankPrik>();
  table.EOLBankPrij = std::make_unique<payrolldata::TExtObjectListBankPrij>(table.EOLBankPrik.get(), false);
  for (int code : codes) {
    auto payee = std::make_unique<payrolldata::Type_BankPrij_obj>(table.EOLBankPrik.get());
    payee->SetRecipientCode(code);
    table.EOLBankPrij->Add(std::move(payee));
  }
}

// The period's schedule file (see EditorCompany::WriteSchedules).
inline void WriteSchedules(EditorCompany& company, const std::vector<int>& general,
                           const std::vector<std::pair<int, int>>& own = {}) {
  ASSERT_NO_THROW(company.WriteSchedules(general, own));
}

}  // namespace pel::editors::master::testing
