/*
 * Prepares what the month panel shows: the employee's texts, the holiday balances and the fill,
 * colours and hint of each day. MonthPanelView reads the working month without changing it. For a
 * computed month it takes the balances as they stand; for an open one OpenPeriodHolidayBalances
 * first subtracts what has been stored and entered, so the month must have been rechecked for the
 * figures to match the rows.
 */
#include "editors/monthly/deviations/engine/MonthPanel.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

#include "core/dates/S_CALENDAR.h"
#include "core/text/S_NUM.h"

namespace pel::editors::deviations {

namespace {

// Nearest whole number, halves to the even one.
double RoundHalfEven(double x) {
  // nearbyint follows the current rounding mode, so the mode is set for this one call and then
  // restored; other calculations on the thread would otherwise be affected. 2.5 gives 2 and 3.5
  // gives 4.
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(x);
  std::fesetround(saved);
  return r;
}

// The hints read the same whatever the user's locale.
std::string TwoDecimals(double x) { return core::FormatRealFixed(2, 2, false, x); }

// Days of holiday rounded to half days: a little over a whole day (up to
// 0.01) stays that day, up to a half counts as a half.
double HalfDays(double days) {
  // For example, 3.005 stays 3, 3.2 becomes 3.5 and 3.6 becomes 4.
  const double whole = std::floor(days);
  const double fraction = days - whole;
  if (fraction > 0.5) return whole + 1;
  if (fraction > 0.01) return whole + 0.5;
  return whole;
}

}  // namespace

std::string HoursNote(double hours) {
  if (hours == 0) return {};
  const double whole = std::trunc(hours);
  // Minutes come from the fraction of the hour: 7.5 gives "(7h30min)".
  const long minutes = std::lround((hours - whole) * 60);
  return "(" + std::to_string(static_cast<long>(whole)) + "h" + std::to_string(minutes) + "min)";
}

THolidayBalances OpenPeriodHolidayBalances(const TPracovMes& m) {
  const double z = m.zvl_hours_entered + m.zvl_hours_stored;
  double r = static_cast<double>(m.old_balance_days - m.old_days_drawn_stored - m.old_days_drawn_entered);
  double v = 0;
  if (z > 0 && r > 0) {
    const double d = m.Master() ? static_cast<double>(m.Master()->daily_hours) : 0;
    if (d > 0) {
      // Hours beyond the old days fall to the previous years' hours: with 2 days of 8 hours and 20
      // hours drawn, n is 16, r becomes 0 and v is 4.
      if (z >= r * d) {
        const double n = RoundHalfEven(r * d);
        r = 0;
        v = z - n;
      } else {
        // With 2 days left and 10 hours drawn at 8 a day, 1.25 is rounded to 1.5 and half a day
        // remains. Rounding up can pass the balance, so the result is held at 0.
        const double q = HalfDays(z / d);
        r = q > r ? 0 : r - q;
      }
    } else {
      v = z;
    }
  }
  // An overdraft of the previous years is carried into this year: a rest of -6 with 100 hours for
  // the year gives 94 and 0.
  const double rest = static_cast<double>(m.previous_years_hours) - m.hours_drawn_stored - m.hours_drawn_entered - v;
  const auto year = static_cast<double>(m.holiday_hours_of_year);
  if (rest > 0) return {year, rest, r};
  return {year + rest, 0, r};
}

TMonthPanelView MonthPanelView(const TPracovMes& m, bool computed, bool one_employee) {
  TMonthPanelView v;
  v.activity = m.KindOfActivityText();
  v.activity_spec = m.ActivitySpecText();
  v.category = m.CategoryText();
  v.work_status = m.WorkStatusText();
  v.agreement_hours = m.AgreementHoursText();
  v.stored_count = m.StoredDeviationCountText();
  const TWorkingMonthMaster* master = m.Master();
  // Judged by work status alone, whereas DecideEmployeeDeviationsAccess also counts a record
  // marked at load as ended.
  v.ended_employment = master != nullptr && master->work_status >= 20 && master->work_status <= 29;

  if (m.maternity_first() != 0) v.maternity = {m.maternity_first(), m.maternity_last(), m.MaternityMark(), TPanelColour::Red};
  if (m.parental_first() != 0)
    v.parental = {m.parental_first(), m.parental_last(), m.ParentalMark(),
                  m.ParentalMark() == "r" ? TPanelColour::Black : TPanelColour::Red};

  v.computed = computed;
  // A computed month shows the previous years' hours only on the one-employee screen, where the
  // figures are also rounded to hundredths.
  if (computed && one_employee) {
    const auto hundredths = [](long double x) { return RoundHalfEven(static_cast<double>(x) * 100) / 100; };
    v.previous_years_shown = true;
    v.this_year = hundredths(m.holiday_hours_of_year);
    v.old_days = hundredths(m.old_balance_days);
    v.previous_years = hundredths(m.previous_years_hours);
  } else if (computed) {
    v.this_year = static_cast<double>(m.holiday_hours_of_year);
    v.old_days = static_cast<double>(m.old_balance_days);
  } else {
    const THolidayBalances b = OpenPeriodHolidayBalances(m);
    v.this_year = b.this_year, v.previous_years = b.previous_years, v.old_days = b.old_days;
  }

  // Days 0 and 32 stand for the neighbouring months, so they get hints about continuing instead of
  // hours and no number colour.
  for (int i = 0; i <= 32; ++i) {
    TPanelDay& day = v.days[static_cast<std::size_t>(i)];
    if (m.Day(i) == nullptr) {
      if (i == 0) v.paternity_mark = false;
      continue;
    }
    day.shown = true;
    const std::uint8_t s = m.DayState(i);
    const double fund = m.DayFund(i), free = m.DayFreeHours(i);
    day.no_meal_voucher = !(m.DayMealVoucherFreeEntered(i) && m.DayMealVoucherFreeStored(i));
    // The ratio is the share of the day already taken: 2 free hours out of 8 give 0.75. A day with
    // nothing free is set to 1 without dividing, which also covers a fund of 0. States 3, 4 and 7
    // replace the ratio below.
    const double ratio = free == 0 ? 1 : 1 - free / fund;
    switch (s) {
      case 3:
        day.hatched = true, day.ratio = 0, day.hint = "Nepracovní den\n\r";
        break;
      case 4:
        day.hatched = true, day.ratio = 1, day.hint = "Nepracovní den\n\r";
        break;
      case 7:
        if (one_employee && computed) {
          // Plain look, ratio 1, blue fill.
          day.ratio = 1, day.hint = "Odchylka po výpočtu\n\r";
        } else {
          day.ratio = 1, day.fill = TPanelColour::Red, day.hint = "Chýbná přihraná data\n\r";
        }
        break;
      default:
        day.ratio = ratio;
        break;
    }
    if (i == 0) {
      if (free == 0) {
        day.hint += "Navazuje z min. měsíce ";
        if (day.ratio == 1) v.paternity_mark = false;
      } else if (master != nullptr && master->running_sickness_days == 0 && m.PaternityLeaveRunning()) {
        // The mark needs a running paternity leave and no running sickness days; if no branch here
        // applies, it keeps its earlier value.
        v.paternity_mark = true;
      } else if (master != nullptr && master->running_sickness_days > 0) {
        v.paternity_mark = false;
      }
    } else if (i == 32) {
      if (free == 0) {
        day.hint += "Pokračuje do dalšího měsíce ";
      } else {
        // Assigned, not appended, so a hint set by the day's state is replaced.
        day.hint = "Nezadáno";
      }
    } else {
      const double entered = fund - free;
      day.hint += "Zadáno :" + TwoDecimals(entered) + HoursNote(entered) + "\n\r" + "Volné :" + TwoDecimals(free) +
                  HoursNote(free);
      // The holiday test comes first, so a schedule holiday that falls on a weekend is blue, not
      // red.
      if (m.IsScheduleHoliday(i)) {
        day.number = TPanelColour::Blue;
      } else if (core::DayOfWeekOf(m.Year(), m.Month(), i) > 5) {
        day.number = TPanelColour::Red;
      }
    }
  }
  return v;
}

}  // namespace pel::editors::deviations
