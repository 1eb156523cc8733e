#pragma once
// The input fields of a work-schedule file: per employee (or general
// schedule) and month the personal number, the general schedule's number,
// the year and month, and for every day of 1 to 31 its shift, indicator and
// hours. All numeric; declared to the exchange object in this order.
#include <array>
#include <cstdint>

#include "payrolldata/dbf/Type_Db_obj.h"

namespace pel::exchange::scheduleimport {

inline constexpr int kScheduleFieldCount = 97;
inline constexpr int kFieldPersonalNumber = 0;
inline constexpr int kFieldGeneralSchedule = 1;
inline constexpr int kFieldYear = 2;
inline constexpr int kFieldMonth = 3;

// The positions of the three fields of day d (index d, 1 to 31; index 0
// unused): shift d + 3, indicator d + 34, hours d + 65.
struct TScheduleDayColumns {
  int shift = 0, indicator = 0, hours = 0;
};
[[nodiscard]] const std::array<TScheduleDayColumns, 32>& InitScheduleDayColumns();

// The field definitions in position order ("OSOBNI_CIS" ... "HODIN_D_31").
[[nodiscard]] const std::array<payrolldata::TDbfFieldDef, kScheduleFieldCount>& ScheduleFieldDefs();

// Declares the 97 fields in position order and keeps, at the same position
// of `numbers`, the number the exchange object gives each. False at the
// first field the exchange object refuses.
bool DeclareScheduleDbfFields(payrolldata::Type_Db_obj& db, std::array<std::int32_t, kScheduleFieldCount>& numbers);

}  // namespace pel::exchange::scheduleimport
