// The table view's tax payments: MZ_DANFI.DAT read once, each payment of a
// listed employee kept by the month it was paid and by the month it belongs
// to, found through the view by employee; and the annual tax settlements,
// read once and laid beside the rows.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/recordlist/TExtObjectList.h"
#include "master/kmen/KmenLookup.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "payrolldata/taxamounts/TaxAmounts.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::tableview {

namespace {

constexpr std::uint16_t kLastYearSettlement = 99;
constexpr std::uint16_t kPreviousYear = 2025;

int CheckedMonth(int month) {
  if (month < 1 || month > 12) throw std::out_of_range("month " + std::to_string(month));
  return month;
}

}  // namespace

void TExtTableIndexFilter::ReleaseTaxPayments() {
  tax_payments_.clear();
  EOLDanFin.reset();
  EOLDanFin2.reset();
}

const std::vector<payrolldata::Type_DanFin_obj*>& TExtTableIndexFilter::TaxPaymentsOf(
    const master::Type_Kmen_obj& employee, int month, bool byPeriod) const {
  static const std::vector<payrolldata::Type_DanFin_obj*> kNone;
  const auto it = tax_payments_.find(&employee);
  if (it == tax_payments_.end() || month < 1 || month > 12) return kNone;
  return it->second[byPeriod ? 1 : 0][static_cast<std::size_t>(month - 1)];
}

bool TExtTableIndexFilter::LoadTaxPayments() {
  ReleaseTaxPayments();
  EOLDanFin = std::make_unique<payrolldata::TExtObjectListDanFin>();
  EOLDanFin2 = std::make_unique<payrolldata::TExtObjectListDanFin>();
  const std::string path = EOLDanFin->DefaultFilePath();
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return false;
  // The label alone holds no payment.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size < 2u * payrolldata::kDanFinRecordLength) return false;
  tax_settlement_month_ = 0;
  try {
    const master::TKmenLookup employees(EOLKmen.get(), -1);
    const auto listed = [&](core::TObject* o, int) {
      return employees.ById(static_cast<payrolldata::Type_DanFin_obj*>(o)->ID_Zam) != nullptr;
    };
    if (keep_files_) {
      // A run going through the company a block at a time reads the file
      // once (each block's read would pass over every payment of the
      // company); a block's list refers to its employees' records of it.
      if (!kept_payments_) {
        auto kept = std::make_unique<TKeptPayments>();
        kept->list = std::make_unique<payrolldata::TExtObjectListDanFin>();
        if (kept->list->Load({}) != core::LoadResult::Loaded) throw std::runtime_error("load");
        for (int i = 0; i < kept->list->Count(); ++i) kept->by_employee[kept->list->GetItem(i)->ID_Zam].push_back(i);
        kept_payments_ = std::move(kept);
      }
      // The records of the listed employees' IDs (each ID once, 0 never, as
      // the look-up has them) in the file's order.
      std::vector<int> places;
      for (int i = 0; i < EOLKmen->CountOf(-1); ++i) {
        master::Type_Kmen_obj* e = EOLKmen->RecordAt(i, -1);
        if (e == nullptr || e->EmployeeId() == 0 || employees.ById(e->EmployeeId()) != e) continue;
        const auto found = kept_payments_->by_employee.find(e->EmployeeId());
        if (found != kept_payments_->by_employee.end())
          places.insert(places.end(), found->second.begin(), found->second.end());
      }
      std::sort(places.begin(), places.end());
      EOLDanFin->SetOwnsObjects(false);
      for (const int i : places) EOLDanFin->AddRef(kept_payments_->list->GetItem(i));
    } else if (EOLDanFin->Load(listed) != core::LoadResult::Loaded) {
      throw std::runtime_error("load");
    }
    for (int i = 0; i < EOLDanFin->Count(); ++i) {
      payrolldata::Type_DanFin_obj& paid = *EOLDanFin->GetItem(i);
      TMonthPayments& months = tax_payments_[employees.ById(paid.ID_Zam)];
      const int month = CheckedMonth(paid.Mes);
      months[0][static_cast<std::size_t>(month - 1)].push_back(&paid);

      int belongs = paid.Obdobi;
      std::uint16_t year = paid.Mes;
      if (paid.KodOdch == 223) {
        belongs = paid.Obdobi == 0 ? month : paid.Obdobi;
      } else if (paid.KodOdch == 246 || paid.KodOdch == 250) {
        belongs = month;
        if (paid.Obdobi == kLastYearSettlement) {
          year = 0;
          if (month <= 3 && month > tax_settlement_month_) tax_settlement_month_ = month;
        } else if (paid.Obdobi == kPreviousYear) {
          year = kPreviousYear;
        }
      }
      auto second = std::make_unique<payrolldata::Type_DanFin_obj>();
      second->KodOdch = paid.KodOdch;
      second->Kc = paid.Kc;
      second->ID_Zam = paid.ID_Zam;
      second->Obdobi = year;
      second->Mes = static_cast<std::uint8_t>(CheckedMonth(belongs));
      months[1][static_cast<std::size_t>(belongs - 1)].push_back(second.get());
      EOLDanFin2->Add(std::move(second));
    }
    if (tax_settlement_month_ == 0) tax_settlement_month_ = 3;
    return true;
  } catch (const std::exception&) {
    ReleaseTaxPayments();
    kept_payments_.reset();
    platform::show_message("Chyba", "nelze otevřít nebo číst soubor: " + path, 'E');
    return false;
  }
}

bool TExtTableIndexFilter::LoadTaxSettlements(int indexNo) {
  bool made_employees = false;
  try {
    if (!settlements_) {
      settlements_ = std::make_unique<payrolldata::TExtObjectListRZD>(payrolldata::kRzdLabelYear);
      if (settlements_->Load({}) != core::LoadResult::Loaded) throw std::runtime_error("settlements");
    }
    if (!EOLKmen) {
      EOLKmen = std::make_unique<master::TExtObjectListKmen>();
      made_employees = true;
      if (EOLKmen->Load({}) != core::LoadResult::Loaded) throw std::runtime_error("employees");
    }
    // One pass over the settlements: an employee's is the last one with his
    // ID, as a later link replaces an earlier one.
    std::unordered_map<std::int32_t, payrolldata::Type_RZD_obj*> by_id;
    for (int i = 0; i < settlements_->Count(); ++i) {
      payrolldata::Type_RZD_obj* s = settlements_->GetItem(i);
      by_id[s->EmployeeId()] = s;
    }
    auto aligned = std::make_unique<core::TExtObjectList>();
    aligned->SetOwnsObjects(false);
    const int rows = RowCount(indexNo);
    for (int r = 0; r < rows; ++r) {
      auto* employee = static_cast<master::Type_Kmen_obj*>(EOLKmen->GetItemChecked(r, indexNo));
      payrolldata::Type_RZD_obj* settlement = nullptr;
      if (employee != nullptr) {
        const auto it = by_id.find(employee->EmployeeId());
        if (it != by_id.end()) settlement = it->second;
      }
      if (settlement != nullptr) {
        std::string text;
        double department = 0;
        (void)employee->GetItemByKey("Y1b", text, department);
        settlement->SetDepartmentAndPersonalNumber(static_cast<std::int32_t>(department), employee->PersonalNumber());
        settlement->SetEmployee(employee);
      }
      aligned->AddRef(settlement);
    }
    EOLRZD = std::move(aligned);
    return true;
  } catch (const std::exception&) {
    EOLRZD.reset();
    settlements_.reset();
    // An employee list the caller made may carry other lists' links: only
    // the one made here goes.
    if (made_employees) EOLKmen.reset();
    platform::show_message("Chyba", "Nepodařilo se naplnit data ročního zúčtování", 'E');
    return false;
  }
}

}  // namespace pel::tableview
