/*
 * Copies what the deviation rules need from the employee's master record, holiday items, work
 * schedule and posted deviations into plain structures. WorkingMonthMasterOf does the main
 * reading, and EmployeeFactsOf narrows its result to the few values the code checks use. The
 * schedule is the exception to copying: it is read through a pointer whenever a day is asked for.
 */
#include "editors/monthly/deviations/engine/MasterFacts.h"

#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/holiday/HolidayRemainders.h"
#include "payrolldata/holiday/KmenHoliday.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/schedules/WorkSchedules.h"

namespace pel::editors::deviations {

TWorkingMonthMaster WorkingMonthMasterOf(::pel::master::Type_Kmen_obj& k, const payrolldata::Type_RozvrhPD_obj* schedule,
                                         int custom_variant_code) {
  TWorkingMonthMaster m;
  m.personal_number = k.PersonalNumber();
  m.activity = k.ItemByte("Y3f");
  m.work_status = k.ItemByte("Y10d");
  m.activity_spec = k.ItemByte("Y3e");
  m.category = k.ItemByte("Y1c");
  m.agreement_hours = k.ItemValue("Y42b");
  // Items the data-field definitions do not name, read from their fields.
  m.paternity_days = k.m().u8(::pel::master::kmen::DNYOTCOVSKE);
  m.running_incapacity_code = k.m().u8(::pel::master::kmen::KODNEMOCI);
  m.running_sickness_days = k.m().i16(::pel::master::kmen::KDNYNEMOC);
  m.employment_start = k.ItemDate("Y3abc", true);
  m.employment_end = k.ItemDate("Y10abc", true);
  m.entry_date = k.ItemDate("Y8abc", true);
  m.pension_kind = k.ItemByte("Y56c");
  m.retirement_date = k.ItemDate("Y56def", true);
  m.account_from = k.ItemDate("Y30a", true);
  m.account_to = k.ItemDate("Y30b", true);
  m.maternity_remainder = k.ItemInteger("Y53b");
  m.parental_allowance_end = k.ItemDate("Y54nop", true);
  m.maternity_from = k.ItemDate("Y54ghi", true);
  m.maternity_to = k.ItemDate("Y54jkl", true);
  m.parental_from = k.ItemDate("Y54abc", true);
  m.parental_to = k.ItemDate("Y54def", true);
  m.old_balance_days = k.ItemValue("Y51w");
  m.old_balance_days_used = k.ItemValue("Y51v");
  m.previous_years_hours = k.ItemValue("Y51b");
  m.previous_years_used = k.ItemValue("Y51e");
  m.holiday_category = k.m().u8(::pel::master::kmen::KATPRODOV);
  m.custom_variant_code = custom_variant_code;

  // The holiday items are gathered once and serve both values below. Daily hours of 0 have
  // consequences later: the recheck reports error 513 when an old balance exists, and the panel
  // cannot turn hours into days.
  const payrolldata::THolidayItems h = payrolldata::HolidayItemsOf(k);
  m.daily_hours = payrolldata::ShiftLength(h, 0);
  m.holiday_hours_of_year = payrolldata::RemainingHolidayHoursOfYear(h);

  if (schedule != nullptr) {
    // The lambda holds the bare pointer, which is why the schedule must outlive the result. Days
    // outside 1 to 31 give 0 without touching the schedule, which covers days 0 and 32 of the
    // month panel. With no schedule both functions stay unset.
    m.schedule_hours = [schedule](int day) { return day >= 1 && day <= 31 ? schedule->DayHours(day) : 0.0; };
    m.schedule_indicator = [schedule](int day) { return day >= 1 && day <= 31 ? schedule->DayIndicator(day) : 0; };
  }
  return m;
}

TEmployeeFacts EmployeeFactsOf(const TWorkingMonthMaster& m) {
  return {.work_status = m.work_status, .category = m.category, .activity = m.activity,
          .activity_spec = m.activity_spec};
}

// The record keeps the weekly hours of item 5a in hundredths of an hour, as
// the computation reads them (a fifth of them is a day's hours): read the
// field itself, so the result is hours whatever the item's display type.
double ActualDailyWorkingTime(::pel::master::Type_Kmen_obj& k) {
  // Dividing by 500 joins two steps, 100 for the hundredths and 5 for the days: 4000 gives 8 hours
  // and 3750 gives 7.5. The divisor is a double, so the fraction is kept.
  return k.m().i16(::pel::master::kmen::SKUTUVAZEK) / 500.0;
}

std::vector<TDeviationEntry> DeviationEntriesOf(const payrolldata::TExtObjectListMSO* deviations) {
  std::vector<TDeviationEntry> out;
  if (deviations == nullptr) return out;
  for (int i = 0; i < deviations->Count(); ++i) {
    const payrolldata::Type_MSO_obj* d = deviations->RecordAt(i);
    // The kept code stands in for a code the definitions lack, as FillDeviationRecord stores it.
    // The values are matched to the entry by position, so their order must follow its fields.
    out.push_back({d->DeviationCodeOrKept(), d->FirstDay(), d->LastDay(), d->Hours(), d->Shared16()});
  }
  return out;
}

}  // namespace pel::editors::deviations
