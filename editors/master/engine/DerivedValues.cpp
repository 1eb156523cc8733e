/*
 * Works out the values, texts and warnings that follow from other items of the master record:
 * tariff and grade, the reason for the insurance discount, daily hours, remaining holiday,
 * employment dates and the non-seizable amount. The functions keep no state and set no field; the
 * caller passes the items in and applies what comes back. An empty optional or empty text means
 * there is nothing to propose or the value cannot be worked out. The hour and day balances share
 * one daily-time helper, and the two maternity functions are each other's inverse.
 */
#include "editors/master/engine/DerivedValues.h"

#include <cmath>
#include <cstdio>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "payrolldata/constants/PublicSalaryScales.h"
#include "payrolldata/holiday/HolidayEntitlement.h"

namespace pel::editors::master {
namespace {

using core::TYPDATUM;
using core::TYPOBDOBI;

std::int32_t Ymd(TYPDATUM d) { return core::DateToYmdNumber(d); }
// May 2024 becomes 202405, so periods compare as plain numbers across years.
int PeriodNumber(int year, int month) { return year * 100 + month; }

std::string Fixed(int width, double value) { return core::TrimSpaces(core::FormatRealFixed(width, 2, false, value)); }

std::string ReasonChangedLine(char reason) {
  return std::string("Měníme údaj \"65h Důvod slevy SP\" na \"") + reason + "\".";
}

}  // namespace

std::optional<int> WorkGroupOfClass(bool classification, int salary_class) {
  if (!classification) return std::nullopt;
  if (salary_class >= 3 && salary_class <= 5) return 2;
  if (salary_class >= 6 && salary_class <= 9) return 3;
  if (salary_class >= 10 && salary_class <= 16) return 4;
  // Takes classes 1 and 2 and also any class outside 1 to 16, 0 included.
  return 1;
}

bool WageBaseFromTariff(const TTariffItems& i) {
  return i.classification && i.salary_system != kHourlyWageSystem && i.grade != 0 && i.salary_class != 0 &&
         i.scale != 0 && i.scale != 3;
}

std::optional<std::int32_t> TariffWageBase(const TTariffItems& i) {
  // This test rules out zeros and scale 3 but lets a grade of 13 through; the range check after it
  // keeps such a value from the table lookup.
  if (!WageBaseFromTariff(i)) return std::nullopt;
  // The tables hold scales 1..4, grades 1..12 and classes 1..16 only.
  if (i.scale < 1 || i.scale > 4 || i.grade < 1 || i.grade > 12 || i.salary_class < 1 || i.salary_class > 16) {
    return std::nullopt;
  }
  const std::int32_t tariff = payrolldata::PublicSalaryTariffOf(i.table_version, i.scale, i.grade, i.salary_class);
  // A tariff of 0 or less counts as no tariff, so it does not become a wage base.
  if (tariff <= 0) return std::nullopt;
  return tariff;
}

TGradeFromPractice GradeFromPractice(const TTariffItems& i, int practice_years) {
  using A = TGradeFromPractice::TAction;
  if (!i.classification || i.salary_system == kHourlyWageSystem) return {};
  // Without years of practice the grade stays as it is and is unlocked, and this is decided before
  // the scale is looked at.
  if (practice_years == 0) return {A::Unlock, i.grade, false, false};
  if (i.scale < 1 || i.scale > 4 || i.scale == 3) return {};
  const int grade = payrolldata::StepForPracticeOf(i.table_version, practice_years, i.scale);
  // The two flags say whether a grade was found and whether it differs from the present one: 5
  // found against a present 4 gives true and true, 5 against 5 gives true and false.
  return {A::Select, grade, grade != 0, grade != i.grade};
}

std::optional<TDiscountReasonChange> DiscountReasonByAge55(int participation, TYPDATUM birth, TYPOBDOBI period,
                                                           TYPDATUM start, char reason) {
  // An empty birth date moved by years is no date at all: nothing to decide.
  if (participation != 2 || core::IsEmptyDate(birth)) return std::nullopt;
  const TYPDATUM d = core::AddYearsToDate(birth, 55);
  const TYPDATUM first = core::PackDate(1, period.MES, period.ROK);
  const bool in_month = d.MES == period.MES && d.ROK == period.ROK;
  // Born 10 May 1969, the employee turns 55 on 10 May 2024. For June 2024 the whole period counts;
  // for May 2024 it counts only if the employment started on 10 May or later in that month.
  // Without a start date the birthday would have to fall on the first of the month or earlier.
  const bool whole_period =
      Ymd(d) <= Ymd(first) || (in_month && !core::IsEmptyDate(start) && Ymd(d) <= Ymd(start));
  if (whole_period && reason != 'a') {
    return TDiscountReasonChange{
        'a', ReasonChangedLine('a'),
        "Zaměstnanec již má celé aktuální období (nebo v období od Nástupu) 55 nebo více let "};
  }
  // Withdraws the reason only when it is 'a'; other reasons rest on other conditions and are left
  // alone.
  if (!whole_period && reason == 'a') {
    return TDiscountReasonChange{'-', ReasonChangedLine('-'),
                                 "Zaměstnanec nemá v celém aktuálním období (nebo v období od Nástupu) 55"};
  }
  return std::nullopt;
}

std::optional<TDiscountReasonChange> DiscountReasonByAge21(int participation, TYPDATUM birth, TYPOBDOBI period,
                                                           TYPDATUM actual_end, char reason) {
  if (participation != 2 || core::IsEmptyDate(birth)) return std::nullopt;
  const TYPDATUM d = core::AddYearsToDate(birth, 21);
  // Months are compared, not days: a 21st birthday anywhere in the period already ends the claim,
  // even on its last day. The exception is an employment that ended before the birthday, such as
  // an end on 10 May with the birthday on 20 May.
  const bool under =
      PeriodNumber(d.ROK, d.MES) > PeriodNumber(period.ROK, period.MES) ||
      (!core::IsEmptyDate(actual_end) && Ymd(d) > Ymd(actual_end));
  if (under && reason != 'g') {
    return TDiscountReasonChange{
        'g', ReasonChangedLine('g'),
        "Zaměstnanec ještě nedosáhne v celém aktuálním období (nebo v období do Výstupu) 21 let"};
  }
  if (!under && reason == 'g') {
    return TDiscountReasonChange{'-', ReasonChangedLine('-'),
                                 "Zaměstnanec dosáhl v aktuální období (nebo v období do Výstupu) 21 let"};
  }
  return std::nullopt;
}

std::optional<std::string> DiscountHoursLimitMessage(char reason, double weekly_hours) {
  // Exactly 30 hours gives no message, and the negated comparison also keeps a value that is not a
  // number from producing one.
  if (reason < 'a' || reason > 'f' || !(weekly_hours > 30.0)) return std::nullopt;
  return std::string("Pro slevu organizace na sociální pojištění máte zadán údaj \"65h-Důvod slevy\" = \"") +
         reason + "\",\rale \"5a-Skutečný úvazek\" je vyšší než 30 hodin: " +
         core::FormatRealFixed(5, 2, false, weekly_hours);
}

// ---- weekly and daily hours ----

double DailyHoursFromWeekly(double weekly_hours) { return core::RoundReal(2, weekly_hours / 5); }

// Activity kind 5 with processing category 1 and holiday category 3 follows the weekly hours;
// processing category 3, activity kind 1 or holiday category 9 would each be enough to stop it.
bool DailyHoursFollowWeekly(int activity_kind, int processing_category, int holiday_category) {
  return activity_kind != 1 && activity_kind != 2 && (processing_category == 1 || processing_category == 2) &&
         holiday_category != 6 && holiday_category != 9;
}

TDailyHoursQuestion DailyHoursQuestion(TDailyHoursItem item, double weekly_hours, double current, double derived) {
  // Holiday and HolidayAgain share the caption and the question and differ just in the label of
  // the current value.
  const bool actual = item == TDailyHoursItem::Actual;
  const char* current_label = item == TDailyHoursItem::Holiday      ? " Aktuální Denní úvazek: "
                              : item == TDailyHoursItem::HolidayAgain ? " Aktuální 52e-Denní úvazek: "
                                                                      : " Aktuální 5c-Denní úvazek: ";
  std::string text = actual ? "Změnili jste údaj 5a-Týdenní úvazek skutečný. Asi budete chtít, abychom dle něj "
                              "automaticky přepočítali údaj 5c-Denní úvazek (skutečný).\rSkutečný úvazek: "
                            : "Změnili jste údaj 5a-Týdenní úvazek skutečný. Asi budete chtít, abychom dle něj "
                              "automaticky přepočítali údaj 52e-Denní úvazek pro dovolenou.\rSkutečný úvazek: ";
  text += Fixed(5, weekly_hours) + " hod.;" + current_label + Fixed(4, current) + " hod.;" +
          " Případný přepočítaný Denní úvazek z Týdenního skutečného úvazku: " + Fixed(4, derived) + " hod.;\r" +
          "Chcete Denní úvazek přepočítat z Týdenního skutečného úvazku?";
  return {actual ? "Přepočítat 5c-Denní úvazek?" : "Přepočítat 52e-Denní úvazek?", std::move(text)};
}

// ---- remaining holiday ----

namespace {
// More days taken than the balance held count as 0, so they do not reduce the rest of the holiday.
double Balance2020(const THolidayPageItems& i) {
  const double b = i.balance2020_days - i.taken2020_days;
  return b > 0 ? b : 0;
}
// The flag goes straight to DailyWorkingHours: the balance in hours passes 0, the balance in days
// passes 1, so the two may work with different daily times.
double DailyTime(const THolidayPageItems& i, int flag) {
  return core::StoreAsReal48(
      payrolldata::DailyWorkingHours(i.activity_kind, flag, i.holiday_daily, i.weekly_hours, i.actual_daily));
}
}  // namespace

double RemainingHolidayHours(const THolidayPageItems& i) {
  // The 2020 balance is kept in days and has to be turned into hours before it joins the sum.
  // Entitlement 160, transfer 16, two balance days of 8 hours and 40 hours taken leave 152. The
  // sum runs in long double and is narrowed once, at the end.
  const long double h = static_cast<long double>(i.entitlement) + i.transfer +
                        static_cast<long double>(Balance2020(i)) * DailyTime(i, 0) + i.additional +
                        i.previous_years + i.adjustment - i.absence_reduction - i.taken - i.taken_previous;
  return core::StoreAsReal48(static_cast<double>(h));
}

std::string RemainingHolidayHoursText(const THolidayPageItems& items) {
  const double h = RemainingHolidayHours(items);
  if (!std::isfinite(h)) return {};
  return Fixed(5, core::RoundReal(2, h));
}

std::string RemainingHolidayDaysText(const THolidayPageItems& i, char decimal_separator) {
  const double d = DailyTime(i, 1);
  // The daily time is the divisor below; 0, a negative value or one that is not a number gives an
  // empty text instead.
  if (!(d > 0)) return {};
  // The 2020 balance is missing from this sum because it is already in days and is added after the
  // division; adding it here as well would count it twice.
  const long double hd = static_cast<long double>(i.entitlement) + i.transfer + i.additional + i.adjustment +
                         i.previous_years - i.absence_reduction - i.taken - i.taken_previous;
  const double quotient = core::StoreAsReal48(static_cast<double>(hd / d));
  // Only the part that came from hours is rounded to half days: 100 hours at 8 a day are 12.5
  // days, and two balance days make 14.5.
  const double days = core::RoundReal(1, core::StoreAsReal48(payrolldata::RoundToHalfUnits(quotient) + Balance2020(i)));
  if (!std::isfinite(days)) return {};
  // Not through the C library: a Czech process locale would change its
  // decimal separator.
  std::string text = core::FormatRealOmitZeroDecimals(0, 1, false, days);
  // A tiny negative balance can round to minus zero, which is shown without its sign.
  if (text == "-0") text = "0";
  for (char& c : text) {
    if (c == '.') c = decimal_separator;
  }
  return text;
}

std::optional<double> ProcessedMonthWeeklyHours(bool state_out, int work_status, int month, int activity_kind,
                                                double weekly_hours) {
  // Status 8 and above, a record out of state or a month outside 1 to 12 gives no value. Otherwise
  // activity kinds 1 and 2 count as 20 hours, whatever the weekly hours say.
  if (state_out || work_status >= 8 || month < 1 || month > 12) return std::nullopt;
  return activity_kind == 1 || activity_kind == 2 ? 20.0 : weekly_hours;
}

// ---- holiday entitlement recomputation ----

std::optional<THolidayTrigger> HolidayRecomputeTrigger(const std::string& control) {
  struct Row {
    const char* left;
    const char* watched;
    bool stopped_by_checks_off;
    int page;
  };
  // The holiday items recompute whatever the checks; the items of the
  // employment (category, state, start, actual end, end of parental leave)
  // only while the checks are on. The absence hours have no page item.
  static constexpr Row kRows[] = {
      {"cb_KatProDov", "cb_KatProDov", false, 2},   {"b_KatProDov", "cb_KatProDov", false, 2},
      {"ne_RocniNarokDov", "ne_RocniNarokDov", false, 2}, {"ne_DovHodOdprac", "ne_DovHodOdprac", false, 2},
      {"ne_DovHodNeodprac", "ne_DovHodNeodprac", false, 2}, {"ne_DovAbsenceHod", "ne_DovAbsenceHod", false, -1},
      {"de_KonRD", "de_KonRD", true, 2},            {"cb_KatZprac", "cb_KatZprac", true, 0},
      {"b_KatZprac", "cb_KatZprac", true, 0},       {"cb_PracStav", "cb_PracStav", true, 0},
      {"b_PracStav", "cb_PracStav", true, 0},       {"de_Nastup", "de_Nastup", true, 0},
      {"de_ZPS1_Od", "de_Nastup", true, -1},        {"de_ZPS2_Od", "de_Nastup", true, -1},
      {"de_ZPS1_Do", "de_Nastup", true, -1},        {"de_ZPS2_Do", "de_Nastup", true, -1},
      {"de_SkutVystup", "de_SkutVystup", true, 0},  {"de_Vystup", "de_SkutVystup", true, -1},
  };
  // Names must match exactly. The control left and the one watched for a change can differ:
  // leaving the button b_KatZprac looks at cb_KatZprac.
  for (const Row& r : kRows) {
    if (control == r.left) return THolidayTrigger{r.watched, r.stopped_by_checks_off, r.page};
  }
  // The leave days of a child's event share the exit of the start.
  constexpr std::string_view kChildLeave = "de_AkceDeti_Datum_";
  // Exactly one digit from 1 to 7 may follow the prefix: de_AkceDeti_Datum_3 matches, while
  // endings 8 and 12 give no trigger.
  if (control.starts_with(kChildLeave) && control.size() == kChildLeave.size() + 1 &&
      control.back() >= '1' && control.back() <= '7') {
    return THolidayTrigger{"de_Nastup", true, -1};
  }
  return std::nullopt;
}

bool HolidayRecomputeDue(const THolidayTrigger& trigger, bool checks_off, bool check_all, bool watched_changed) {
  // Tested first, so even check_all does not recompute for a trigger that stops when the checks
  // are off.
  if (checks_off && trigger.stopped_by_checks_off) return false;
  return check_all || watched_changed;
}

std::string AnnualEntitlementWeeksText(std::int32_t annual_days) {
  // Dividing by 5.0 keeps the fraction: 23 days are 4.60 weeks, where whole-number division would
  // give 4.
  return "dnů* - tj. " + core::FormatRealFixed(5, 2, false, core::RoundReal(2, annual_days / 5.0)) + " týdnů.";
}

// ---- employment dates ----

TYPDATUM LeavingDayAfter(TYPDATUM actual_end) {
  return core::IsEmptyDate(actual_end) ? core::EmptyDate() : core::DayAfter(actual_end);
}

std::optional<TYPOBDOBI> FirstSicknessBasePeriod(int work_status, TYPOBDOBI processed, TYPDATUM end_day_after) {
  const auto period = [](int month, int year) {
    return TYPOBDOBI{static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
  };
  // Starts in the same month a year back: processed May 2024 gives May 2023.
  if (work_status >= 0 && work_status <= 7) return period(processed.MES, processed.ROK - 1);
  if (work_status == 10) {
    // The base starts a year before the month after the processed one. Processed May 2024 gives
    // June 2023; in December the next month already belongs to the next year, so December 2024
    // gives January 2024 and the year is not lowered. Month 13 would come out without this case.
    return processed.MES == 12 ? period(1, processed.ROK) : period(processed.MES + 1, processed.ROK - 1);
  }
  if (work_status >= 20 && work_status <= 27) {
    // Without an end date the base starts from the empty period.
    if (core::IsEmptyDate(end_day_after)) return period(0, 0);
    // Counts from the day after the end, so an end on 31 March 2024 gives April 2023, not March.
    return period(end_day_after.MES, end_day_after.ROK - 1);
  }
  return std::nullopt;
}

std::optional<TYPDATUM> HoursAccountEnd(TYPDATUM account_from, TYPDATUM actual_end, int span_months) {
  if (span_months <= 0 || core::IsEmptyDate(account_from) || core::IsEmptyDate(actual_end)) return std::nullopt;
  if (Ymd(account_from) >= Ymd(actual_end)) return std::nullopt;
  // The starting month counts as the first of the span, hence one less is added. From 15 March
  // 2024 with 6 months the last one is August, so the span ends on 31 August; an actual end on 10
  // July would come first and be returned.
  const TYPOBDOBI last = core::AddPeriods(span_months - 1, core::DateToPeriod(account_from));
  const TYPDATUM span_end = core::PackDate(core::DaysInMonthOfYear(last.ROK, last.MES), last.MES, last.ROK);
  return Ymd(actual_end) < Ymd(span_end) ? actual_end : span_end;
}

// The first day of the month is itself a day of the balance: 10 from 1 May ends on 10 May, and 0
// ends on 30 April.
core::TYPDATUM MaternityEndFromBalance(int balance, core::TYPDATUM month_first_day) {
  // Stepping a date by days goes forward only.
  return balance != 0 ? core::AddDaysToDate(month_first_day, balance - 1) : core::DayBefore(month_first_day);
}

std::optional<int> MaternityBalanceFromEnd(core::TYPDATUM end, core::TYPDATUM month_first_day) {
  // No date counts as day 0, far before any month.
  if (!core::IsValidCalendarDate(end)) return std::nullopt;
  // Counts both end days, mirroring MaternityEndFromBalance: 1 May to 10 May gives 10, the day
  // before the month gives 0, and an earlier end is negative and gives no balance.
  const int balance = core::DaysFromTo(month_first_day, end) + 1;
  if (balance < 0) return std::nullopt;
  return balance;
}

// ---- non-seizable amount ----

std::int32_t NonSeizableBase(int persons, std::int32_t subsistence,
                             const std::optional<core::statutory::ExecutionTerms>& terms) {
  // Without statutory terms the debtor's share falls back to 0.85 and the dependant's to 0.25 of
  // it. Dividing in long double matters, since a whole-number quotient would lose the fraction.
  const long double debtor =
      terms ? static_cast<long double>(terms->debtor.num) / terms->debtor.den : 0.85L;
  const long double dependant =
      terms ? static_cast<long double>(terms->dependant.num) / terms->dependant.den : 0.25L;
  // Multiplied in 64 bits, so many persons times a high subsistence amount cannot overflow 32
  // bits.
  const long double persons_amount = static_cast<long double>(std::int64_t{persons} * subsistence);
  // Adding 0.49 before rounding to the nearest lifts nearly every fraction to the next whole
  // amount. Two persons and a subsistence of 10000 on the fallback shares give 4250 + 8500 + 0.49,
  // which rounds to 12750, while 12750.02 would become 12751.
  const long double base = persons_amount * debtor * dependant + subsistence * debtor + 0.49L;
  return static_cast<std::int32_t>(core::RoundHalfEvenToInt64(base));
}

TNonSeizableShown NonSeizableShown(std::int32_t base, std::int32_t permanent_adjustment,
                                   std::int32_t month_adjustment) {
  TNonSeizableShown shown;
  shown.base = base;
  // The month's adjustment builds on the permanent one: base 12750, permanent 500 and month -200
  // show 13250 and then 13050.
  shown.with_permanent = base + permanent_adjustment;
  shown.total = shown.with_permanent + month_adjustment;
  return shown;
}

}  // namespace pel::editors::master
