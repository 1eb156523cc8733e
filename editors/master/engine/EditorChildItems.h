#pragma once
// The items of the page "Děti": the child-rebate rows of the master record
// (kmen::SLEVANADETI, twelve rows). Definition file 1 holds each field of
// these rows under a key of its own that no caption names, so a control is
// pinned to its field: it takes the entry the file gives for exactly that
// field (same name, type, width and position as the master layout).
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pel::editors::master {

struct TChildItem {
  std::string key;     // the entry's key in definition file 1
  int occurrence = 0;  // the month column's element of an array field (1 = first), else 0
};

// The entry a control of a child row shows (`se_SlevaNaDeti_Krestni_3`,
// `De_NarozenD12`, `cb_MesVyseDanZvyh_2_13` ...); none for any other control
// and for a field whose entry the file lacks or holds elsewhere. The month
// column m of a row shows element m of its fourteen (0..13): the month grid
// never uses element 0.
[[nodiscard]] std::optional<TChildItem> ChildRowItem(std::string_view control);
// "SLEVANADETI[l].FIELD" -> key, for the entries that sit exactly on their
// field of the layout, read from the definitions loaded now: each caller
// holds its own, so a load of other definitions is never answered from an
// earlier one. A caller asking for many controls reads them once.
using TPinnedChildEntries = std::map<std::string, std::string>;
[[nodiscard]] TPinnedChildEntries PinnedChildEntries();
[[nodiscard]] std::optional<TChildItem> ChildRowItem(std::string_view control, const TPinnedChildEntries& pinned);
// The entry of a current-month control (`cb_AktVyseDanZvyh_3`,
// `yn_AktSlevaNaDeti_ZTPP_3`): the same as its row's grid cell of the
// processed month; none outside months 1 to 13 and for any other control.
[[nodiscard]] std::optional<TChildItem> CurrentMonthChildItem(std::string_view control, int processed_month);

}  // namespace pel::editors::master
