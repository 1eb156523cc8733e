// The table view's monthly records: the code lists the monthly items are
// read over, each row's own monthly records hung on its master record (the
// monthly items file opened once for every row) and their check.

#include <exception>
#include <filesystem>
#include <string>
#include <memory>
#include <unordered_map>

#include "core/files/file_utils.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/grosswages/GrossWages.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/wageitems/WageItems.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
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

void TExtTableIndexFilter::LoadAndLinkMso(payrolldata::TExtObjectListMSO& list, const core::TItemFilter& filter,
                                          int indexNo) {
  (void)list.Load(filter);
  LinkMso(list, indexNo);
}

bool TExtTableIndexFilter::BeginMonthlyDocumentEdit(payrolldata::TExtObjectListMSO& list, bool changes_pending,
                                                    bool& reloaded, int indexNo) {
  using TEditStart = payrolldata::TExtObjectListMSO::TEditStart;
  const TEditStart start = list.BeginEditOnCurrentFile(changes_pending);
  reloaded = start == TEditStart::Reloaded;
  if (reloaded) LinkMso(list, indexNo);
  return start != TEditStart::Refused;
}

void TExtTableIndexFilter::LinkMso(payrolldata::TExtObjectListMSO& list, int indexNo) {
  if (!EOLKmen) return;
  // One pass over the rows and one over the items: the file holds the
  // items of every employee.
  std::unordered_map<std::int32_t, master::Type_Kmen_obj*> by_id;
  const int rows = RowCount(indexNo);
  for (int r = 0; r < rows; ++r)
    if (master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, indexNo)) by_id.emplace(e->EmployeeId(), e);
  for (int i = 0; i < list.Count(); ++i) {
    payrolldata::Type_MSO_obj* item = list.RecordAt(i);
    if (item == nullptr) continue;
    const auto it = by_id.find(item->EmployeeId());
    if (it != by_id.end()) item->SetMaster(it->second);
  }
}

void TExtTableIndexFilter::EnsureMsoItems(int indexNo) {
  EnsureWageItems(1);
  if (EOLMSO1) return;
  EOLMSO1 = payrolldata::TExtObjectListMSO::CreateWageItems(EOLKmen ? EOLKmen->FileStream() : nullptr,
                                                           EOLNazMPol.get());
  LoadAndLinkMso(*EOLMSO1, {}, indexNo);
}

void TExtTableIndexFilter::EnsureMsoItems2(int indexNo) {
  EnsureWageItems(1);
  if (EOLMSO2) return;
  EOLMSO2 = payrolldata::TExtObjectListMSO::CreateWageItemsWithDeduction(
      EOLKmen ? EOLKmen->FileStream() : nullptr, EOLNazMPol.get());
  LoadAndLinkMso(*EOLMSO2, {}, indexNo);
}

void TExtTableIndexFilter::EnsureMsoDeductionList(const core::TItemFilter& filter, int indexNo) {
  EnsureDeductionAccountLists(1);
  if (EOLMSO3) return;
  EOLMSO3 = payrolldata::TExtObjectListMSO::CreateDeductions(EOLKmen ? EOLKmen->FileStream() : nullptr,
                                                            EOLUcSraz.get());
  LoadAndLinkMso(*EOLMSO3, filter, indexNo);
}

bool TExtTableIndexFilter::EnsureMsoBankOrders(const core::TItemFilter& filter, int indexNo) {
  EnsureBanksAndDeductionAccounts();
  if (EOLMSO4) return false;
  EOLMSO4 = payrolldata::TExtObjectListMSO::CreateDeductionsWithBank(
      EOLKmen ? EOLKmen->FileStream() : nullptr, EOLUcSraz.get(), EOLBankyC.get(), EOLBankPrij.get());
  LoadAndLinkMso(*EOLMSO4, filter, indexNo);
  return false;
}

void TExtTableIndexFilter::EnsureMsoDeviationList(bool& fileFlag, int indexNo) {
  EnsureDeviations();
  if (!EOLMSO5) {
    EOLMSO5 = payrolldata::TExtObjectListMSO::CreateDeviations(EOLKmen ? EOLKmen->FileStream() : nullptr,
                                                              EOLOdchylky.get());
    LoadAndLinkMso(*EOLMSO5, {}, indexNo);
  }
  fileFlag = EOLMSO5->LabelFlag();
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

bool TExtTableIndexFilter::CheckGrossWageLinks(int indexNo) {
  if (!EOLKmen) return true;
  const int rows = RowCount(indexNo);
  try {
    const std::string path = platform::resolve_path_case(base::StartParams().GetPeriodDataDir(0) + "MZ_DAZUD.DTA");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      // Positions into a file that is gone point at nothing.
      bool written = true;
      for (int r = 0; r < rows; ++r) {
        master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, indexNo);
        if (e == nullptr || e->HfPos() == 0) continue;
        // The list may have been loaded long ago: the record is read afresh
        // under its lock and only the position changes, so that what other
        // screens saved since (an exit date) is not written over.
        if (EOLKmen->LockForChange(*e, false) != master::TReadLockResult::Read) {
          written = false;
          continue;
        }
        e->m().set_u16(master::kmen::HFPOS, 0);
        if (!EOLKmen->WriteChanged(*e, true)) written = false;
      }
      return written;
    }
    // Each header is read under its lock, as a screen that changes the
    // employee's gross wages holds it: a header another user holds is
    // named, not taken as it stands. The lock goes before the next row.
    auto stream = payrolldata::THrubeMzdyStream::CreateForUpdate(path, 0);
    const std::int32_t count = stream->GetRecordCount();
    const std::size_t records = count > 0 ? static_cast<std::size_t>(count) : 0;
    const std::string head = "Nelze zkontrolovat návaznost kmene na soubor hrubých mezd\r";
    const std::string tail = "Obnovte řídící tabulky NEBO znovu importujte soubor Výroby - Hmezd";
    for (int r = 0; r < rows; ++r) {
      master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, indexNo);
      if (e == nullptr || e->WorkStatus() == 30) continue;
      const std::size_t position = e->HfPos();
      if (position == 0) continue;
      const std::string name = e->FullName(false);
      std::string message;
      if (records == 0 || position > records - 1) {
        message = head + "Na pozici pro: " + name + " není již žádná hlavička\r" + tail;
      } else {
        payrolldata::TVetaHrubychMezd header{};
        const auto read = stream->ReadRecordLocked(header.Bytes(), static_cast<std::int32_t>(position), true);
        stream->UnlockAll();
        const std::int32_t id = header.i32(payrolldata::dazud::ID_ZAM);
        if (read != payrolldata::TReadLockResult::Read) {
          message = head + "Čtení hlavičky pro: " + name + "\r" + tail;
        } else if (id != e->EmployeeId()) {
          message = head + core::TrimSpaces(e->ItemText("Y1a")) + " " + name + " ID(" +
                    core::Int64ToString(e->EmployeeId()) + ")\r" + "není příslušný záznam - je chybně navázáno ID(" +
                    core::Int64ToString(id) + ")\r" + tail;
        } else if (position + header.u16(payrolldata::dazud::POCETVET) > records - 1) {
          message = head + "Na pozici pro: " + name + " není již žádný záznam\r" + tail;
        }
      }
      if (!message.empty()) {
        platform::show_message("Chyba", message, 'E');
        return false;
      }
    }
    return true;
  } catch (const std::exception&) {
    platform::show_message("Chyba", "Nelze zkontrolovat soubor návaznost kmene na soubor hrubých mezd", 'E');
    return false;
  }
}

bool CheckEmployeeLinksOfCompany(bool gross_wages) {
  TExtTableIndexFilter view;
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  if (view.EOLKmen->Load({}) != core::LoadResult::Loaded || view.EOLKmen->DataDamaged) {
    platform::show_message("Chyba", "Nelze pracovat se souborem kmene", 'E');
    return false;
  }
  if (!(gross_wages ? view.CheckGrossWageLinks(-1) : view.CheckMonthlyItems(-1))) return false;
  platform::show_message("Info",
                         gross_wages ? "Návaznost kmene na soubor hrubých mezd je v pořádku."
                                     : "Měsíční položky všech zaměstnanců jsou správně navázány.",
                         'I');
  return true;
}

}  // namespace pel::tableview
