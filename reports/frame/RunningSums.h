#pragma once
// Sums that run along a report's rows as the engine prints them: each row
// adds its values to the sums of its group (restarted where a new group
// begins) and to the report's. The group footer and the report end print
// the sums of their last row, so these equal the sums over the rows shown.
//
// The engine may ask a row's cells more than once and renders a report
// again for a second output; the sums are therefore built in one pass over
// the rows in order, whenever a reading starts at row 0 or the list
// changes, never by adding as cells are asked.

#include <array>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace pel::reports {

template <std::size_t N>
class TRunningSums {
 public:
  using TValues = std::array<double, N>;
  struct TAt {
    TValues group{};
    TValues total{};
  };
  // A row's values, and whether it begins a new group (asked for rows
  // after the first only).
  using TRowFacts = std::function<std::pair<TValues, bool>(int row)>;

  // The sums up to `row` of the `count` rows of `list`.
  const TAt& At(int row, int list, int count, const TRowFacts& facts) {
    const bool restart = row == 0 && last_row_ != 0;
    last_row_ = row;
    if (restart || list_ != list || static_cast<int>(sums_.size()) != count) {
      list_ = list;
      sums_.assign(static_cast<std::size_t>(count < 0 ? 0 : count), {});
      for (int r = 0; r < count; ++r) {
        const auto [values, new_group] = facts(r);
        TAt& now = sums_[static_cast<std::size_t>(r)];
        const TAt* before = r > 0 ? &sums_[static_cast<std::size_t>(r - 1)] : nullptr;
        for (std::size_t i = 0; i < N; ++i) {
          now.group[i] = before && !new_group ? before->group[i] + values[i] : values[i];
          now.total[i] = before ? before->total[i] + values[i] : values[i];
        }
      }
    }
    static const TAt kNone{};
    return row >= 0 && row < count ? sums_[static_cast<std::size_t>(row)] : kNone;
  }

  void Reset() {
    sums_.clear();
    list_ = -2;
    last_row_ = -1;
  }

 private:
  std::vector<TAt> sums_;
  int list_ = -2;
  int last_row_ = -1;
};

}  // namespace pel::reports
