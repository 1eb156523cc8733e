// The table view's monthly records: the code lists the monthly items are
// read over, each row's own monthly records hung on its master record (the
// monthly items file opened once for every row) and their check.

#include <exception>
#include <memory>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/banks/U_BankPrij.h"
#include "payrolldata/banks/U_BankyC.h"
#include "payrolldata/deductionkinds/U_UcSraz.h"
#include "payrolldata/departments/U_NazUt.h"
#include "payrolldata/monthly/U_DosMSO.h"
#include "payrolldata/monthly/U_KmenMSO.h"
#include "payrolldata/monthly/U_MSO.h"
#include "payrolldata/wageitems/U_NazMPol.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::tableview {

void TExtTableIndexFilter::EnsureDeviations() {
  if (EOLOdchylky) return;
  EOLOdchylky = std::make_unique<payrolldata::TExtObjectListOdchylky>();
  (void)EOLOdchylky->Load({});
}

void TExtTableIndexFilter::EnsureDeductionAccountLists(std::uint16_t flag) {
  if (!EOLNazUt) {
    EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
    (void)EOLNazUt->Load({});
  }
  if (!EOLUcSraz) {
    EOLUcSraz = std::make_unique<payrolldata::TExtObjectListUcSraz>(EOLNazUt.get(), flag);
    (void)EOLUcSraz->Load({});
  }
}

void TExtTableIndexFilter::EnsureBanksAndDeductionAccounts() {
  EnsureBankCodes();
  EnsureBankOrderLists(0);
  EnsureDeductionAccountLists(1);
}

void TExtTableIndexFilter::EnsureMsoPrerequisites(bool wageItems, bool banks, std::uint8_t loadMode,
                                                  bool deviations) {
  if (wageItems) EnsureWageItems(loadMode);
  if (banks) EnsureBanksAndDeductionAccounts();
  if (deviations) EnsureDeviations();
}

void TExtTableIndexFilter::LoadMonthlyRecords(std::uint8_t loadMode, const core::TItemFilter& bankOrderFilter,
                                              const core::TItemFilter& deviationFilter,
                                              const core::TItemFilter& itemFilter, bool wageItems, bool banks,
                                              bool deviations, int indexNo) {
  EnsureMsoPrerequisites(wageItems, banks, loadMode, deviations);
  if (!EOLKmen) return;
  payrolldata::TMsoLinks links;
  links.wage_items = EOLNazMPol.get();
  links.accounts = EOLUcSraz.get();
  links.banks = EOLBankyC.get();
  links.payees = EOLBankPrij.get();
  links.deviations = EOLOdchylky.get();
  payrolldata::TMonthlyItemSelection selection;
  selection.wage_items = wageItems;
  selection.deductions = banks;
  selection.deviations = deviations;
  selection.wage_filter = itemFilter;
  selection.deduction_filter = bankOrderFilter;
  selection.deviation_filter = deviationFilter;
  monthly_loaded_ = true;
  (void)payrolldata::FillMonthlyItems(*EOLKmen, links, selection, indexNo);
}

void TExtTableIndexFilter::LoadAllMonthlyRecords(std::uint8_t loadMode) {
  LoadMonthlyRecords(loadMode, {}, {}, {}, true, true, true, -1);
}

bool TExtTableIndexFilter::CheckMonthlyItems(int indexNo) {
  try {
    LoadAllMonthlyRecords(1);
    const int rows = RowCount(indexNo);
    for (int r = 0; r < rows; ++r) {
      master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, indexNo);
      if (e == nullptr || e->WorkStatus() == 30) continue;
      if (!payrolldata::CheckMonthlyItemLinks(*e)) return false;
    }
    return true;
  } catch (const std::exception&) {
    platform::show_message("Chyba", "Nelze zkontrolovat měsíční položky", 'E');
    return false;
  }
}

}  // namespace pel::tableview
