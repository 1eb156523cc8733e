#include "payrolldata/holiday/HolidayRemainders.h"

#include <algorithm>
#include <string>

#include "core/inform/F_Inform.h"
#include "core/statutory/statutory_values.h"
#include "payrolldata/holiday/U_Dovolena.h"

namespace pel::payrolldata {

namespace {

constexpr const char* kRefused = "Zaměstnanec nemůže být ";

std::int32_t Ymd(core::TYPDATUM d) { return core::DateToYmdNumber(d); }

// The period shifted by a number of months.
core::TYPOBDOBI Shifted(core::TYPOBDOBI p, int months) {
  const int index = p.ROK * 12 + (p.MES - 1) + months;
  return core::MakePeriod(index % 12 + 1, index / 12);
}

core::TYPDATUM LastDay(core::TYPOBDOBI p) {
  return core::PackDate(core::DaysInMonthOfYear(p.ROK, p.MES), p.MES, p.ROK);
}

bool Refuse(bool show, const std::string& text) {
  if (show) core::InformOk("Info", kRefused + text);
  return false;
}

}  // namespace

double ShiftLength(const THolidayItems& it, int kind) {
  return DailyWorkingHours(it.relation_kind, kind, it.daily_hours, it.weekly_hours, it.alternative_shift);
}

TShiftLengths ShiftLengths(const THolidayItems& it) {
  const double first = ShiftLength(it, 0);
  // Outside the alternative shift kind 1 takes the stored shift or the
  // week's, which is the first one when it is above 0.
  return {first, DailyWorkingHours(it.relation_kind, 1, first > 0 ? first : it.daily_hours, it.weekly_hours,
                                   it.alternative_shift)};
}

double HoursInDays(double hours, double shift, bool half_days) {
  if (shift == 0 || hours <= 0) return 0;
  return half_days ? RoundToHalfUnits(hours / shift) : hours / shift;
}

double HolidayCorrectionHours(const THolidayItems& it) {
  return it.relation_code == 3 || it.relation_code == 4 || it.relation_code == 9 ? 0 : it.correction_hours;
}

double HolidayEntitlementHours(const THolidayItems& it) {
  return it.entitlement_parts[0] + it.entitlement_parts[1] + it.entitlement_parts[2] + it.entitlement_parts[3] -
         HolidayCorrectionHours(it);
}

double RemainingHolidayHoursOfYear(const THolidayItems& it) {
  return HolidayEntitlementHours(it) - std::max(it.taken_hours, 0.0);
}

double RemainingHolidayHoursOther(const THolidayItems& it) {
  return std::max(it.second_part_hours - it.second_part_taken, 0.0);
}

double HolidayDays175Net(const THolidayItems& it) { return std::max(it.entitlement_days - it.taken_days, 0.0); }

double RemainingHolidayDaysOfYear(const THolidayItems& it) {
  return HoursInDays(RemainingHolidayHoursOfYear(it), ShiftLength(it, 0), false);
}

double RemainingHolidayDaysOther(const THolidayItems& it) {
  return HoursInDays(RemainingHolidayHoursOther(it), ShiftLength(it, 0), false);
}

double RemainingHolidayOtherToDays(const THolidayItems& it, bool round) {
  return HoursInDays(RemainingHolidayHoursOther(it), ShiftLength(it, 1), round);
}

double HoursValueToDays(const THolidayItems& it, bool round, double hours) {
  return HoursInDays(hours, ShiftLength(it, 1), round);
}

double HolidayHours175(const THolidayItems& it) {
  return it.entitlement_days > 0 ? it.entitlement_days * ShiftLength(it, 0) : 0;
}

double DaysToHoursByShift(const THolidayItems& it, double days) {
  return days > 0 ? days * DailyWorkingHours(0, 0, it.daily_hours, it.weekly_hours, 0) : 0;
}

double RemainingHolidayHours175(const THolidayItems& it) { return DaysToHoursByShift(it, HolidayDays175Net(it)); }

bool CheckWorkingTimeAccount(bool show, std::uint8_t work_status, core::TYPDATUM employment_start,
                             core::TYPDATUM employment_end, core::TYPOBDOBI period, int account_months,
                             TWorkingTimeAccount& account) {
  account = {};
  const core::TYPOBDOBI end_period = Shifted(period, account_months - 1);
  const YearMonth first = law_change_from(LawChange::kWorkingTimeAccountStart);
  const bool after_start_month = YearMonth{period.ROK, period.MES} > first;
  core::TYPDATUM start = after_start_month ? core::PackDate(1, period.MES, period.ROK)
                                           : core::PackDate(1, first.month, first.year);

  if (work_status != 0 && work_status != 10)
    return Refuse(show, "v kontu PD, jeho Pracovní stav je: " + std::to_string(work_status));
  const bool has_end = !core::IsEmptyDate(employment_end);
  if (has_end && Ymd(employment_end) < Ymd(start))
    return Refuse(show, "v kontu PD, má výstup před 1." + std::to_string(first.month) + "." + std::to_string(first.year));

  if (!core::IsEmptyDate(employment_start) && Ymd(employment_start) > Ymd(start)) {
    const core::TYPOBDOBI start_period = core::MakePeriod(start.MES, start.ROK);
    if (Ymd(employment_start) > Ymd(LastDay(start_period))) {
      if (!(show && work_status == 10)) return Refuse(show, "tento měsíc v kontu PD, má nástup později");
      if (Ymd(employment_start) > Ymd(LastDay(Shifted(start_period, 1))))
        return Refuse(show, "příští měsíc v kontu PD, má nástup ještě později");
    }
    start = employment_start;
  }
  core::TYPDATUM end = LastDay(end_period);
  if (has_end && Ymd(employment_end) < Ymd(end)) end = employment_end;
  account.start = start;
  account.end = end;
  return true;
}

TWorkingTimeAccount WorkingTimeAccountFromPeriod(core::TYPOBDOBI period, int account_months,
                                                 core::TYPDATUM employment_end) {
  TWorkingTimeAccount a;
  a.start = core::PackDate(1, period.MES, period.ROK);
  a.end = LastDay(Shifted(period, account_months - 1));
  if (!core::IsEmptyDate(employment_end) && Ymd(employment_end) < Ymd(a.end)) a.end = employment_end;
  return a;
}

}  // namespace pel::payrolldata
