#pragma once
// The run that the payslip with the holiday account and its client variant
// share: they differ in their view, row filter and layout only.

#include <memory>
#include <string>
#include <utility>

#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/PayslipRun.h"
#include "reports/payslips/FormPayslip.h"

namespace pel::reports {

// The notices under both payslips; the client variant leaves the bonus
// note empty.
void SetHolidayPayslipNotices(printtemplates::TExtKovraSes& job, const std::string& bonus_note);

class THolidayPayslipRun {
 public:
  // Previews (mode below 2) or stores one member per employee ID ("Y1e").
  // The handed view, when there is one, stays the caller's.
  template <class View, class RowFilter>
  bool Run(View* handed, int mode, RowFilter row_filter, printtemplates::TLayoutBuilder layout,
           void (*prepare)(printtemplates::TExtKovraSes&)) {
    params_.Ensure();
    if (!WageSheetFileExists()) return false;
    params::TParam& p = params::CompanyParams();
    const int month = p.GetMonth();
    const auto make = [] { return std::make_unique<View>(); };
    const auto passes = [month, row_filter](master::Type_Kmen_obj& e) { return row_filter(e, month); };
    if (!view_.Start(handed, make, month, passes, p.MapOptionTableCode(1))) return false;
    auto* view = static_cast<View*>(view_.View());
    view->Month = month;
    view->Year = p.GetYear();
    view->Restricted = p.GetParamP124() == 'U';
    view->Phase = 1;
    view->EnsureLevyLists(1);
    job_ = printtemplates::TExtKovraSes::CreateWithFilter(std::move(layout), *view);
    prepare(*job_);
    if (mode < 2) return job_->Execute(false) != nullptr;
    job_->KeyItemName = "Y1e";
    return job_->SaveToQjfFileSet(PayslipMemberSet(), {}, p.GetParamP124());
  }

  void Free() {
    job_.reset();
    view_.Free();
    params_.Free();
  }

  [[nodiscard]] printtemplates::TExtKovraSes* Job() { return job_.get(); }

 private:
  std::unique_ptr<printtemplates::TExtKovraSes> job_;
  TReportCompanyParams params_;
  TPayslipView view_;
};

}  // namespace pel::reports
