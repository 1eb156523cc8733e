/*
 * Answers items that the master record offers by key but that payroll data have to work out. One
 * object is registered with the master module and its methods receive the employee concerned. The
 * department table is kept between calls and loaded again when its path or time stamp changes.
 */
#include "payrolldata/activity/KmenDerivedItems.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "master/kmen/MasterParams.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/activity/KmenClassification.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"

namespace pel::payrolldata {

namespace {

class TKmenDerivedItems final : public master::IKmenDerivedItems {
 public:
  std::string TerminationReasonLabel(master::Type_Kmen_obj& employee) override {
    return payrolldata::TerminationReasonLabel(employee);
  }

  std::int64_t GrossWageOfMonthItem(master::Type_Kmen_obj& employee) override {
    const auto params = master::CurrentMasterParams();
    if (!params) return 0;
    const int month = params->period.MES;
    const double gross = GrossWageOfMonth([&employee, month](int kind, std::string_view name) -> double {
      // Only amounts are served; a request for another kind of item reads as 0.
      if (kind != kWageListAmounts) return 0;
      return WageListValue(employee, month, 1, WageItemNumberOfAlias(name), {}, "MzlHo", 0);
    });
    // Rounds to whole units with halves away from zero: 25000.5 becomes 25001.
    return static_cast<std::int64_t>(std::llround(gross));
  }

  bool DepartmentName(master::Type_Kmen_obj&, std::int32_t number, std::string& name) override {
    const TExtObjectListNazUt* departments = Departments();
    if (departments == nullptr) return false;
    const Type_NazUt_obj* d = departments->FindByNumber(number);
    if (d == nullptr) return false;
    name = d->GetName();
    return true;
  }

 private:
  // The period's department table, read again when the file changed since
  // (the cost-centre table may be edited while the program runs); none when
  // the period has no such file or it cannot be read.
  const TExtObjectListNazUt* Departments() {
    const base::TParamSpust_obj* start = base::StartParamsOrNull();
    if (start == nullptr) return nullptr;
    const std::string path = start->GetDepartmentsFilePath();
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(path, ec);
    if (ec) {
      // Forgetting table and path makes a later call load the file once it is back, even with an
      // unchanged time stamp.
      departments_.reset();
      path_.clear();
      return nullptr;
    }
    if (path != path_ || stamp != stamp_) {
      // Both are noted before loading, so a file that fails to load is not tried again until its
      // path or stamp changes.
      path_ = path;
      stamp_ = stamp;
      departments_ = std::make_unique<TExtObjectListNazUt>();
      departments_->SetFileName(path);
      if (departments_->Load(nullptr) != core::LoadResult::Loaded) departments_.reset();
    }
    return departments_.get();
  }

  std::string path_;
  std::filesystem::file_time_type stamp_{};
  std::unique_ptr<TExtObjectListNazUt> departments_;
};

}  // namespace

void InstallKmenDerivedItems() {
  // A static object outlives the call, so the address handed over stays valid until the program
  // exits; later calls pass the same one.
  static TKmenDerivedItems items;
  (void)master::SetKmenDerivedItems(&items);
}

}  // namespace pel::payrolldata
