#pragma once
// The facts of the foreigner-notice employee tests, read from an employee's
// master record and the installed company period. The temporary-protection
// flag is read through "K1366" (DOCASNAOCHRANACIZINEC), the field that holds
// it; code 1694 of definition file 1 is a reserve byte.

#include "payrolldata/foreignnotices/ForeignNotices.h"

namespace pel::payrolldata {

inline constexpr const char* kMasterTemporaryProtectionKey = "K1366";

[[nodiscard]] ForeignEmployeeFacts ForeignEmployeeFactsOf(master::Type_Kmen_obj& employee);
[[nodiscard]] ForeignNoticeEmployee ForeignNoticeEmployeeOf(master::Type_Kmen_obj& employee);
// Whether the linked employee's start and end lie in the same period;
// false without a linked master record.
[[nodiscard]] bool StartsAndEndsInSamePeriod(const Type_NastVystCiz_obj& notice);

}  // namespace pel::payrolldata
