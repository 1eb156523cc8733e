#pragma once
// What the three reports of paid wages (by month, by quarter, by wage
// component) share in their views: each row's facts computed once per
// reading and the running sums by department and category over them.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "reports/frame/RunningSums.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// The view of every paid-wage overview.
class TPaidWagesView : public tableview::TExtTableIndexFilter {
 public:
  // The processed month: later months are not read.
  int LastMonth = 12;
};

template <std::size_t kValues>
class TPaidWagesFilter : public TPaidWagesView {
 protected:
  using TSums = TRunningSums<kValues>;
  // The facts of one employee's row.
  [[nodiscard]] virtual typename TSums::TValues Facts(master::Type_Kmen_obj& e) const = 0;

  // The facts of every row of the list, computed again when the list, its
  // length or a reading from row 0 changes them (the same rule as the
  // running sums), the sums then starting again.
  void Prepare(int row, int list) {
    const int count = RowCount(list);
    const bool restart = row == 0 && last_row_ != 0;
    last_row_ = row;
    if (!restart && facts_list_ == list && static_cast<int>(facts_.size()) == count) return;
    facts_list_ = list;
    facts_.assign(static_cast<std::size_t>(std::max(count, 0)), {});
    for (int r = 0; r < count; ++r)
      if (master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, list)) facts_[static_cast<std::size_t>(r)] = Facts(*e);
    departments_.Reset();
    categories_.Reset();
  }

  // The sums a footer level shows over the list sorted by category and
  // department: 61 the department's (a department inside another category
  // is another group, even under the same number, so its footer never
  // carries the previous category's wages), 62 the category's, 63 the
  // organisation's.
  const typename TSums::TValues& FooterSums(int row, int list, int level, int category_code, int department_code) {
    const int count = RowCount(list);
    const auto category = [&](int r) { return EOLKmen->RecordAt(r, list)->ItemIntegerByCode(category_code, 0); };
    const auto department = [&](int r) { return EOLKmen->RecordAt(r, list)->ItemIntegerByCode(department_code, 0); };
    const auto& dept = departments_.At(row, list, count, [&](int r) {
      const bool new_group = r == 0 || category(r) != category(r - 1) || department(r) != department(r - 1);
      return std::pair{facts_[static_cast<std::size_t>(r)], new_group};
    });
    const auto& cat = categories_.At(row, list, count, [&](int r) {
      return std::pair{facts_[static_cast<std::size_t>(r)], r == 0 || category(r) != category(r - 1)};
    });
    return level == 61 ? dept.group : level == 62 ? cat.group : dept.total;
  }

  std::vector<typename TSums::TValues> facts_;
  int facts_list_ = -2;
  int last_row_ = -1;
  TSums departments_;
  TSums categories_;
};

}  // namespace pel::reports
