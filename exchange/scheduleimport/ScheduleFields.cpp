#include "exchange/scheduleimport/ScheduleFields.h"

#include <string>

namespace pel::exchange::scheduleimport {

namespace {

std::string ScheduleFieldsTwoDigits(int d) { return (d < 10 ? "0" : "") + std::to_string(d); }

}  // namespace

const std::array<TScheduleDayColumns, 32>& InitScheduleDayColumns() {
  static const std::array<TScheduleDayColumns, 32> table = [] {
    std::array<TScheduleDayColumns, 32> t{};
    for (int d = 1; d <= 31; ++d) t[static_cast<std::size_t>(d)] = {d + 3, d + 34, d + 65};
    return t;
  }();
  return table;
}

const std::array<payrolldata::TDbfFieldDef, kScheduleFieldCount>& ScheduleFieldDefs() {
  static const std::array<payrolldata::TDbfFieldDef, kScheduleFieldCount> defs = [] {
    std::array<payrolldata::TDbfFieldDef, kScheduleFieldCount> f{};
    f[0] = {-1, 'L', "OSOBNI_CIS", 'N', 6, 0};
    f[1] = {-1, 'B', "OBECROZVRH", 'N', 2, 0};
    f[2] = {-1, 'W', "ROK_ZPRAC", 'N', 4, 0};
    f[3] = {-1, 'B', "MES_ZPRAC", 'N', 2, 0};
    for (int d = 1; d <= 31; ++d) {
      const auto& c = InitScheduleDayColumns()[static_cast<std::size_t>(d)];
      f[static_cast<std::size_t>(c.shift)] = {-1, 'B', "SMENA_D_" + ScheduleFieldsTwoDigits(d), 'N', 1, 0};
      f[static_cast<std::size_t>(c.indicator)] = {-1, 'B', "INDIK_D_" + ScheduleFieldsTwoDigits(d), 'N', 1, 0};
      f[static_cast<std::size_t>(c.hours)] = {-1, 'R', "HODIN_D_" + ScheduleFieldsTwoDigits(d), 'N', 5, 2};
    }
    return f;
  }();
  return defs;
}

bool DeclareScheduleDbfFields(payrolldata::Type_Db_obj& db, std::array<std::int32_t, kScheduleFieldCount>& numbers) {
  numbers.fill(-1);
  const auto& defs = ScheduleFieldDefs();
  for (int i = 0; i < kScheduleFieldCount; ++i) {
    payrolldata::TDbfFieldDef f = defs[static_cast<std::size_t>(i)];
    if (!db.AddFieldGetNumber(f, numbers[static_cast<std::size_t>(i)])) return false;
  }
  return true;
}

}  // namespace pel::exchange::scheduleimport
