/*
 * Lends the program the payroll data of an earlier month and takes them away again. Open swaps the
 * global start and company parameters and the caller's table pointer for the month's, keeping the
 * originals in the object; Restore swaps them back and is also run by the destructor.
 * WithAssessmentMonthData wraps a piece of work in such an object.
 */
#include "sickleave/screens/engine/AssessmentMonthData.h"

#include <filesystem>
#include <string>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::sickleave::screens {

namespace {

bool Exists(const std::string& path) {
  // The error_code overload does not throw; a path that cannot be examined counts as not there.
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

TAssessmentMonthData::TAssessmentMonthData(tableview::TExtTableIndexFilter*& table)
    : table_(table), own_table_(table) {}

TAssessmentMonthData::~TAssessmentMonthData() { Restore(); }

void TAssessmentMonthData::Restore() noexcept {
  if (!held_) return;
  // Cleared first, so that a repeated call returns at once. The caller's table pointer is put back
  // before month_table_ is destroyed, and employee_ is cleared because it points into that table.
  held_ = false;
  employee_ = nullptr;
  table_ = own_table_;
  // The caller's own objects go back as they were: nothing to open, so
  // nothing that can fail on the way back.
  (void)params::SetCompanyParams(std::move(kept_company_));
  (void)base::SetStartParams(std::move(kept_start_));
  month_table_.reset();
}

bool TAssessmentMonthData::Open(core::TYPOBDOBI period, std::int32_t employee_id) {
  // Lets an object that already holds a month be opened again, starting from the caller's own
  // data.
  Restore();
  const std::string when = core::PeriodToSlashText(period);
  auto month = std::make_unique<base::TParamSpust_obj>(base::StartParams());
  month->SetYear(period.ROK);
  // From here on every way out gives the caller's data back.
  held_ = true;
  kept_start_ = base::SetStartParams(std::move(month));
  kept_company_ = params::SetCompanyParams(nullptr);
  try {
    base::TParamSpust_obj& sp = base::StartParams();
    if (!Exists(sp.GetCompanyPayrollDir(false))) {
      // The caller's data are back before the message is shown, so whatever runs while it is open
      // sees the processing period. The other refusals do the same.
      Restore();
      core::InformOk("Chyba", "V období:" + when + " není v datech k dispozici složka MZDY\r" +
                                  "Byla firma v tu dobu zavedená a počítaná?");
      return false;
    }
    sp.SetPeriod(period.MES, 2);
    if (!Exists(sp.GetMasterFilePath())) {
      Restore();
      core::InformOk("Chyba", "V období:" + when + " není v datech k dispozici Kmenový soubor zaměstnanců\r" +
                                  "Byla firma v tu dobu zavedená a počítaná?");
      return false;
    }
    (void)params::SetCompanyParams(params::TParam::Create());
    month_table_ = std::make_unique<tableview::TExtTableIndexFilter>();
    month_table_->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    // The throw is caught below, where everything is restored before the exception goes on.
    if (month_table_->EOLKmen->Load({}) == core::LoadResult::NotLoaded)
      throw std::runtime_error("the master file of " + when + " cannot be read");
    employee_ = month_table_->EOLKmen->FindById(employee_id);
    if (employee_ == nullptr) {
      Restore();
      core::InformOk("Chyba", "Nelze najít ID zaměstnance v kmenových údajích období:" + when + "\r" +
                                  "Slučovali jsme Vám kmenová data více firem do jedné?");
      return false;
    }
    // Set last, so the caller's pointer changes only once the employee has been found.
    table_ = month_table_.get();
    return true;
  } catch (...) {
    Restore();
    throw;
  }
}

bool WithAssessmentMonthData(int months_back, core::TYPOBDOBI period, std::int32_t employee_id,
                             tableview::TExtTableIndexFilter*& table,
                             const std::function<bool(master::Type_Kmen_obj* employee)>& work) {
  // Without an earlier month nothing is swapped and the work gets null instead of an employee.
  if (months_back < 1) return work(nullptr);
  TAssessmentMonthData month(table);
  if (!month.Open(period, employee_id)) return false;
  return work(month.Employee());
}

}  // namespace pel::sickleave::screens
