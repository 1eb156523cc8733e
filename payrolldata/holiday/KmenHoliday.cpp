#include "payrolldata/holiday/KmenHoliday.h"

#include "master/kmen/KmenItems.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/holiday/HolidayRemainders.h"
#include "payrolldata/holiday/U_Dovolena.h"

namespace pel::payrolldata {

namespace {

// Hours are stored in hundredths, the further part's days in tenths.
double Hours(master::Type_Kmen_obj& k, int code) { return k.ItemValueByCode(code, 0) / 100; }
double Hours(const master::Type_Kmen_obj& k, const master::FieldOf<master::FieldType::Int32>& f) {
  return k.m().i32(f) / 100.0;
}
double Hours(const master::Type_Kmen_obj& k, const master::FieldOf<master::FieldType::Int16>& f) {
  return k.m().i16(f) / 100.0;
}
double Days(master::Type_Kmen_obj& k, int code) { return k.ItemValueByCode(code, 0) / 10; }

struct Shift {
  int relation_kind;  // item 19
  double weekly;      // item 28, the actual week, by name (KmenItems.h)
  double alternative; // item 30, relation kinds 1, 2 and 22
  double daily;       // item 187
};

Shift ShiftItems(master::Type_Kmen_obj& k) {
  return {static_cast<int>(k.ItemValueByCode(19, 0)), Hours(k, master::kmen_items::ActualWeeklyHours),
          Hours(k, 30), Hours(k, 187)};
}

}  // namespace

THolidayItems HolidayItemsOf(master::Type_Kmen_obj& k) {
  // In hours and days like the balances below, and the entitlement's parts
  // by name for the same reason: codes 1631 and 1634 of the definitions lie
  // over a reserve byte and the adjustment.
  namespace ki = master::kmen_items;
  THolidayItems h;
  h.relation_code = k.ItemByteByCode(5, 0);
  h.relation_kind = k.ItemByteByCode(19, 0);
  const Shift s = ShiftItems(k);
  h.weekly_hours = s.weekly;
  h.alternative_shift = s.alternative;
  h.daily_hours = s.daily;
  h.entitlement_days = Days(k, 175);
  h.taken_days = Days(k, 1630);
  h.entitlement_parts[0] = Hours(k, ki::HolidayEntitlementHours);
  h.entitlement_parts[1] = Hours(k, ki::HolidayAdjustmentHours);
  h.entitlement_parts[2] = Hours(k, ki::HolidayCarriedOverHours);
  h.entitlement_parts[3] = Hours(k, ki::HolidayAdditionalHours);
  h.taken_hours = Hours(k, ki::HolidayTakenHours);
  h.correction_hours = Hours(k, ki::HolidayReductionHours);
  h.second_part_hours = Hours(k, 1673);
  h.second_part_taken = Hours(k, 1674);
  return h;
}

double HolidayEntitlementLessHours(master::Type_Kmen_obj& employee, double h) {
  namespace ki = master::kmen_items;
  return Hours(employee, ki::HolidayEntitlementHours) + Hours(employee, ki::HolidayAdditionalHours) +
         Hours(employee, ki::HolidayAdjustmentHours) + Hours(employee, ki::HolidayCarriedOverHours) - h;
}

double HolidayEntitlementDays(master::Type_Kmen_obj& employee) {
  const Shift s = ShiftItems(employee);
  const double shift = DailyWorkingHours(s.relation_kind, 1, s.daily, s.weekly, s.alternative);
  if (shift == 0) return 0;
  const double e = HolidayEntitlementLessHours(employee, 0);
  if (e <= 0) return 0;
  return RoundToHalfUnits(e / shift);
}

double HolidayReductionHours(master::Type_Kmen_obj& employee) {
  return Hours(employee, master::kmen_items::HolidayReductionHours);
}

double HolidayBalanceHoursMain(master::Type_Kmen_obj& employee) {
  return HolidayEntitlementLessHours(employee, 0) - HolidayReductionHours(employee) -
         Hours(employee, master::kmen_items::HolidayTakenHours);
}

double HolidayBalanceHoursSecond(master::Type_Kmen_obj& employee) {
  return Hours(employee, 1673) - Hours(employee, 1674);
}

double HolidayBalanceDays175(master::Type_Kmen_obj& employee) { return Days(employee, 175) - Days(employee, 1630); }

double HolidayBalanceHours(master::Type_Kmen_obj& employee, double h) {
  const double b = HolidayBalanceHoursMain(employee) + HolidayBalanceHoursSecond(employee) - h;
  const Shift s = ShiftItems(employee);
  return b + HolidayDaysToHours(HolidayBalanceDays175(employee), s.daily, s.weekly);
}

double HolidayBalanceDays(master::Type_Kmen_obj& employee, double h) {
  const double b = HolidayBalanceHoursMain(employee) + HolidayBalanceHoursSecond(employee) - h;
  const Shift s = ShiftItems(employee);
  return HolidayHoursToDays(true, s.relation_kind, 1, b, s.daily, s.weekly, s.alternative) +
         HolidayBalanceDays175(employee);
}

bool SetWorkingTimeAccountDates(master::Type_Kmen_obj& employee, core::TYPOBDOBI period, int account_months) {
  namespace ki = master::kmen_items;
  master::FieldBytes m = employee.m();
  TWorkingTimeAccount account;
  if (CheckWorkingTimeAccount(false, m.u8(master::kmen::PRACSTAV), m.date(master::kmen::NASTUP),
                              m.date(master::kmen::SKUTVYSTUP), period, account_months, account)) {
    m.set_date(ki::WorkingTimeAccountStart, account.start);
    m.set_date(ki::WorkingTimeAccountEnd, account.end);
    return true;
  }
  m.set_date(ki::WorkingTimeAccountStart, core::TYPDATUM{});
  m.set_date(ki::WorkingTimeAccountEnd, core::TYPDATUM{});
  m.set_i32(ki::WorkingTimeAccountValue, 0);
  m.set_i32(ki::WorkingTimeAccountAverage, 0);
  return false;
}

void SetWorkingTimeAccountFromPeriod(master::Type_Kmen_obj& employee, core::TYPOBDOBI period, int account_months) {
  namespace ki = master::kmen_items;
  master::FieldBytes m = employee.m();
  const TWorkingTimeAccount account =
      WorkingTimeAccountFromPeriod(period, account_months, m.date(master::kmen::SKUTVYSTUP));
  m.set_date(ki::WorkingTimeAccountStart, account.start);
  m.set_date(ki::WorkingTimeAccountEnd, account.end);
}

}  // namespace pel::payrolldata
