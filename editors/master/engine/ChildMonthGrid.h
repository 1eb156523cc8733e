#pragma once
// The month grid of the children page: thirteen columns (the months of the
// processing year, then January after it) of each child row, which of them
// show and which the clerk may correct, by the view the grid is in.
#include <array>

namespace pel::editors::master {

inline constexpr int kChildMonthColumns = 13;
// The first column of a work status that shows none.
inline constexpr int kNoChildMonthColumn = 14;

struct TChildMonthCell {
  bool visible = false;
  bool editable = false;
};

struct TChildMonthGrid {
  // The row labels "Daň. zvýh.:", "Měsíc:", "ZTPP:".
  bool labels_visible = false;
  // The first column that can be shown (14: none).
  int first_column = 1;
  // Column m at index m - 1.
  std::array<TChildMonthCell, kChildMonthColumns> cells{};
};

// `show`: the months before the processed one are shown (the overview);
// `corrections`: those months may be corrected. An employee entering next
// month (work status 10) shows only that month, one in the archive (30)
// none; a claim from next month (23a = 3) always shows the next month.
[[nodiscard]] TChildMonthGrid ChildMonthGridOf(int work_status, int processed_month, int claim, bool show,
                                               bool corrections, bool read_only);

}  // namespace pel::editors::master
