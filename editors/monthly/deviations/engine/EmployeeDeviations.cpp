/*
 * Decides whether one employee's deviations may be edited, finds his neighbour in a list of
 * personal numbers, and replaces his stored deviations with the screen's rows. The access and
 * stepping functions only compute an answer from their arguments. The save takes the row order
 * from CollectRows and the record contents from FillDeviationRecord, and tests the row count and
 * the loaded items before it recreates the list.
 */
#include "editors/monthly/deviations/engine/EmployeeDeviations.h"

#include <algorithm>
#include <charconv>

#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"

namespace pel::editors::deviations {

TEmployeeDeviationsAccess DecideEmployeeDeviationsAccess(bool read_only, bool schedule_loaded, int work_status,
                                                         bool load_marker) {
  TEmployeeDeviationsAccess a;
  a.ended = (work_status >= 20 && work_status <= 29) || load_marker;
  // These statuses block editing without marking the employment as ended, so ended alone does not
  // tell whether the screen is read-only.
  const bool closed_status = work_status == 10 || work_status == 30 || work_status == 40 || work_status == 50;
  // An ended employment is read-only when the screen opens on it too, not
  // only when the clerk steps to it.
  a.editable = !read_only && schedule_loaded && !closed_status && !a.ended;
  return a;
}

// After a step the flags describe the employee reached: from 20 in the list 10, 20, 30, a step
// back gives 10 with has_previous false. If current is not found among several entries, the number
// stays -1 and both flags stay true.
TEmployeeStep StepDeviationsEmployeeInList(const std::vector<std::string>& list, std::int32_t current, int direction) {
  TEmployeeStep step;
  if (list.size() <= 1) {
    step.has_previous = step.has_next = false;
    return step;
  }
  const auto number = [&](std::size_t i) {
    std::int32_t n = -1;
    const std::string& t = list[i];
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    return ec == std::errc() && end == t.data() + t.size() ? n : -1;
  };
  // Compared as text, so an entry with blanks or leading zeros is not found.
  const std::string key = std::to_string(current);
  const auto it = std::find(list.begin(), list.end(), key);
  if (it == list.end()) return step;
  const std::size_t i = static_cast<std::size_t>(it - list.begin());
  const std::size_t last = list.size() - 1;
  if (direction == 0) {
    step.has_previous = i != 0;
    step.has_next = i != last;
    step.personal_number = current;
  } else if (direction < 0) {
    if (i == 0) {
      step.has_previous = false;
      return step;
    }
    step.has_previous = i > 1;
    step.personal_number = number(i - 1);
  } else {
    if (i == last) {
      step.has_next = false;
      return step;
    }
    step.has_next = i + 1 != last;
    step.personal_number = number(i + 1);
  }
  return step;
}

bool SaveEmployeeDeviations(::pel::master::Type_Kmen_obj& employee, const std::vector<TDeviationRow>& rows) {
  std::vector<int> kept;
  // CollectRows drops empty codes; a code of 0, or one that is not a number, still has a key and
  // is dropped here.
  for (const int r : CollectRows(rows, false))
    if (rows[static_cast<std::size_t>(r)].Number(kOdKod) != 0) kept.push_back(r);
  if (kept.size() > static_cast<std::size_t>(kMaxEmployeeDeviationRows)) return false;
  payrolldata::TKmenMonthlyItems* items = payrolldata::MonthlyItemsOf(employee);
  if (items == nullptr || !items->deviations) return false;
  // Fetched before the next call replaces the list it is read from.
  payrolldata::TExtObjectListOdchylky* definitions = items->deviations->DeviationList();
  payrolldata::TExtObjectListMSO* list = payrolldata::RecreateMonthlyItemList(employee, 3);
  if (list == nullptr) return false;
  for (const int r : kept) {
    auto rec = payrolldata::Type_MSO_obj::CreateDeviation(definitions);
    FillDeviationRecord(*rec, rows[static_cast<std::size_t>(r)], &employee);
    list->Add(std::move(rec));
  }
  return payrolldata::SaveMonthlyItems(employee, 3);
}

}  // namespace pel::editors::deviations
