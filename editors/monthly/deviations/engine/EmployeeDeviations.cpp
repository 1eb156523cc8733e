#include "editors/monthly/deviations/engine/EmployeeDeviations.h"

#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/monthly/U_KmenMSO.h"
#include "payrolldata/monthly/U_MSO.h"

namespace pel::editors::deviations {

TEmployeeDeviationsAccess DecideEmployeeDeviationsAccess(bool read_only, bool schedule_loaded, int work_status,
                                                         bool load_marker) {
  TEmployeeDeviationsAccess a;
  a.ended = (work_status >= 20 && work_status <= 29) || load_marker;
  const bool closed_status = work_status == 10 || work_status == 30 || work_status == 40 || work_status == 50;
  // An ended employment is read-only when the screen opens on it too, not
  // only when the clerk steps to it.
  a.editable = !read_only && schedule_loaded && !closed_status && !a.ended;
  return a;
}

bool SaveEmployeeDeviations(::pel::master::Type_Kmen_obj& employee, const std::vector<TDeviationRow>& rows) {
  std::vector<int> kept;
  for (const int r : CollectRows(rows, false))
    if (rows[static_cast<std::size_t>(r)].Number(kOdKod) != 0) kept.push_back(r);
  if (kept.size() > static_cast<std::size_t>(kMaxEmployeeDeviationRows)) return false;
  payrolldata::TKmenMonthlyItems* items = payrolldata::MonthlyItemsOf(employee);
  if (items == nullptr || !items->deviations) return false;
  payrolldata::TExtObjectListOdchylky* definitions = items->deviations->DeviationList();
  payrolldata::TExtObjectListMSO* list = payrolldata::RecreateMonthlyItemList(employee, 3);
  if (list == nullptr) return false;
  for (const int r : kept) {
    auto rec = payrolldata::Type_MSO_obj::CreateDeviation(definitions);
    FillDeviationRecord(*rec, rows[static_cast<std::size_t>(r)], &employee);
    list->Add(std::move(rec));
  }
  return payrolldata::SaveMonthlyItems(employee);
}

}  // namespace pel::editors::deviations
