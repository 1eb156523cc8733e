#pragma once
// The four foreigner notice lists: which file kind holds their notices,
// which employees each list is built over and which notices it shows.
//   1 EU/EEA card on the start   file kind 5
//   2 EU/EEA card on the end     file kind 5 (the same file)
//   3 start notice outside the EU file kind 3
//   4 end notice outside the EU   file kind 4

#include <string>

#include "payrolldata/payrolldata_fwd.h"

namespace pel::reports::foreignnotices {

// 5, 5, 3, 4 for the notice kinds 1 to 4; 0 for any other.
[[nodiscard]] int NoticeFileKind(int notice_kind);
[[nodiscard]] std::string NoticeListTitle(int notice_kind);
// Whether the employee belongs to the list of the notice kind. Before the
// EU/EEA file exists both EU/EEA lists take every card case of the month,
// starts and ends, so that one build serves both.
[[nodiscard]] bool ListsEmployee(int notice_kind, bool file_exists, const payrolldata::ForeignEmployeeFacts& f);
// Whether the list of the notice kind shows the notice: a start card also
// shows on the end list (the employee may end in the same month).
[[nodiscard]] bool ShowsNotice(int notice_kind, const payrolldata::Type_NastVystCiz_obj& notice);

}  // namespace pel::reports::foreignnotices
