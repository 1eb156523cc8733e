#pragma once
// The payroll data of an earlier month, for an attachment to a benefit
// claim whose assessment period lies before the processing month: while an
// object of this class holds the month, the program's start parameters,
// its company parameters and the caller's employee table are the month's;
// every way out (a refusal, the end of the work, an exception) puts the
// caller's back, so that later code sees the processing period again.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/dates/S_DATE.h"

namespace pel::params {
class TParam;
}
namespace pel::base {
class TParamSpust_obj;
}
namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::sickleave::screens {

class TAssessmentMonthData {
 public:
  // `table` is where the caller keeps its employee table; the month's table
  // stands there while the month is held.
  explicit TAssessmentMonthData(tableview::TExtTableIndexFilter*& table);
  ~TAssessmentMonthData();
  TAssessmentMonthData(const TAssessmentMonthData&) = delete;
  TAssessmentMonthData& operator=(const TAssessmentMonthData&) = delete;

  // Switches to the data of the month (state OUT) and finds the employee
  // there. False, after its message (caption "Chyba"), when the company has
  // no payroll folder in that year, the month has no master file or the
  // employee is not in it; everything is the caller's again then. An
  // exception on the way puts everything back before it goes on.
  [[nodiscard]] bool Open(core::TYPOBDOBI period, std::int32_t employee_id);
  // The employee in the month's master file; null unless opened.
  [[nodiscard]] master::Type_Kmen_obj* Employee() const { return employee_; }
  [[nodiscard]] bool Held() const { return held_; }
  // Gives the caller's parameters and table back (again: nothing).
  void Restore() noexcept;

 private:
  tableview::TExtTableIndexFilter*& table_;
  tableview::TExtTableIndexFilter* own_table_ = nullptr;
  std::unique_ptr<base::TParamSpust_obj> kept_start_;
  std::unique_ptr<params::TParam> kept_company_;
  std::unique_ptr<tableview::TExtTableIndexFilter> month_table_;
  master::Type_Kmen_obj* employee_ = nullptr;
  bool held_ = false;
};

// Runs the work in the data its assessment needs: the processing month's
// as they are when months_back is 0, else those of `period` (the work gets
// the employee found there). The caller's data are back when this returns
// or throws. False when the month could not be opened (told already) or the
// work answered false.
[[nodiscard]] bool WithAssessmentMonthData(int months_back, core::TYPOBDOBI period, std::int32_t employee_id,
                                           tableview::TExtTableIndexFilter*& table,
                                           const std::function<bool(master::Type_Kmen_obj* employee)>& work);

}  // namespace pel::sickleave::screens
