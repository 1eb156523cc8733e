/*
 * Works out one employee's holiday hours of the processing year. The record variant turns master
 * fields, kept in hundredths or tenths, into THolidayInput and THolidayState, runs the computation
 * and encodes the state back. The computation settles annual days, then the covered period, the
 * average weekly time, the projected work and last the reduction, because later steps rest on
 * earlier ones. Bad dates and values out of range are thrown inside and come out as a message and
 * false. The conversions at the end turn hours into days and stand apart from that path.
 */
#include "payrolldata/holiday/HolidayEntitlement.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "core/dates/S_CALENDAR.h"
#include "core/text/S_NUM.h"
#include "master/kmen/KmenLayout.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace {

constexpr const char* kFailure = "Chyba při stanovení nároku na dovolenou";

// These relations count with a fixed 20 hours a week, get no projected work and no reduction for
// absence, and are the ones that may take an alternative shift length.
bool IsAgreementLike(int relation_code) {
  return relation_code == 1 || relation_code == 2 || relation_code == 22;
}

// Truncation that forgives the binary error of a decimal value.
double TruncTolerant(double x) { return std::trunc(x + 1e-9); }

struct Day {
  int d = 0, m = 0, y = 0;
};
// A zero serial is taken as no valid date and thrown, so a damaged date ends the computation
// instead of giving a period that starts in 1899.
long Serial(const Day& x) {
  const double s = core::PackedDateToDateTime(core::PackDate(x.d, x.m, x.y));
  if (s == 0) throw std::runtime_error("not a calendar date");
  return static_cast<long>(s);
}
bool Before(const Day& a, const Day& b) { return Serial(a) < Serial(b); }
Day FromPacked(const core::TYPDATUM& t) { return Day{t.DEN, t.MES, t.ROK}; }

// Monday to Friday from a to b, both included; 0 when b is before a.
int Weekdays(const Day& a, const Day& b) {
  const long from = Serial(a), to = Serial(b);
  int n = 0;
  for (long s = from; s <= to; ++s) {
    // 30.12.1899 (serial 0) was a Saturday.
    const long w = ((s % 7) + 7) % 7;  // 0 Saturday, 1 Sunday, 2 Monday ...
    // With serial 0 a Saturday, serial 2 is a Monday and serial 6 a Friday, so remainders 2 to 6
    // are the working days. Public holidays are counted like other weekdays.
    if (w >= 2) ++n;
  }
  return n;
}

double Hundredths(std::int64_t v) { return core::RoundReal(2, static_cast<double>(v) / 100); }

std::int32_t ToInt32(double v) { return core::RoundHalfAwayToInt(v); }
// The bound applies to the scaled value: in hundredths a 16-bit field ends at 327.67 hours, so 328
// hours (32800) throws instead of wrapping to a negative number.
std::int16_t ToInt16(double v) {
  const std::int32_t x = core::RoundHalfAwayToInt(v);
  if (x < -32768 || x > 32767) throw core::RangeError("holiday value beyond 16 bits");
  return static_cast<std::int16_t>(x);
}

}  // namespace

double AnnualHolidayDaysByCategory(int category, double days, double p321_days) {
  switch (category) {
    case 0: return 20;
    case 1: return 40;
    case 2: return p321_days;
    case 3: return 30;
    case 4: return 0;
    case 6:
    case 7: return 25;
    case 8: return 30;
    default: return days;
  }
}

double StatutoryHolidayDays(int holiday_category, int organisation_kind) {
  if (holiday_category == 1) return 40;
  return organisation_kind >= 1 && organisation_kind <= 3 ? 25 : 20;
}

// Example: 40 stored for January, current 20, month 2, period 1 January to 28 February gives (40 *
// 31 + 20 * 28) / 59, about 30.51.
std::optional<double> HolidayWeightedAverage(const std::array<double, 12>& stored, double current, int month,
                                             int start_day, int start_month, int end_day, int end_month,
                                             const std::array<int, 12>& month_days) {
  // These two bounds keep the month index inside the arrays. A start month after the end month
  // passes, runs no loop and answers nothing.
  if (start_month < 1 || end_month > 12) throw core::RangeError("holiday period outside the year");
  double sum = 0, days = 0;
  for (int m = start_month; m <= end_month; ++m) {
    const int first = m == start_month ? start_day : 1;
    const int last = m == end_month ? end_day : month_days[static_cast<std::size_t>(m - 1)];
    const double weight = std::max(0, last - first + 1);
    sum += (m < month ? stored[static_cast<std::size_t>(m - 1)] : current) * weight;
    days += weight;
  }
  if (days <= 0) return std::nullopt;
  return sum / days;
}

// At 40 hours a week, 159 worked hours give nothing and 160 count as they are; 480 worked with
// 1000 not worked give 480 + 800 = 1280.
std::optional<double> CountedHolidayWork(double worked, double not_worked, double weekly) {
  if (worked < 4 * weekly) return std::nullopt;
  if (worked >= 12 * weekly) worked += std::min(not_worked, 20 * weekly);
  return worked;
}

// An early return with true is a valid result without entitlement, not an error, so the caller
// still stores the state. After false the state may be half changed and must not be used.
bool ComputeHolidayEntitlement(const THolidayInput& in, const THolidayCompany& c, THolidayState& s) {
  // Cleared before the first return, so that an employee who drops out below cannot keep an
  // entitlement from an earlier run.
  s.entitlement = s.category7 = s.statutory = 0;
  if (in.work_status == 10 || in.work_status == 30 || in.work_status == 40 || in.work_status == 50)
    return true;
  if (in.work_status >= 20 && in.work_status <= 27 && in.exit_month == 0) return true;
  if (in.processing_category == 3 || in.processing_category == 4 || in.processing_category == 9) {
    s.annual_days = 0;
    return true;
  }
  try {
    const int year = c.year, month = c.month;
    // The month indexes weekly[month - 1] from here on, so it must be checked first.
    if (month < 1 || month > 12) throw std::runtime_error("no processing month");
    s.annual_days = AnnualHolidayDaysByCategory(in.holiday_category, s.annual_days, c.p321_days);
    const double actual = IsAgreementLike(in.relation_code) ? 20 : in.actual_weekly;
    // Done before the category return below, so categories 4 and 9 also get a weekly time for the
    // processing month.
    if (s.weekly[month - 1] == 0) s.weekly[month - 1] = actual;
    if (in.holiday_category == 4 || in.holiday_category == 9) return true;
    if (in.exit.ROK != 0 && in.exit.ROK < year) {
      s.reduction_used = 0;
      return true;
    }

    Day end{31, 12, year};
    bool exit_this_month = false;
    if (in.exit.ROK == year) {
      end = FromPacked(in.exit);
      exit_this_month = end.m == month;
    }
    Day start{1, 1, year};
    bool entry_this_month = false;
    if (in.entry.ROK == year) {
      start = FromPacked(in.entry);
      entry_this_month = start.m == month;
    }
    Day status_end{31, 12, year};
    if (in.status3_end.ROK == year) status_end = FromPacked(in.status3_end);
    // Status 3 cannot outlast the employment; without the cut, weekdays after the exit would be
    // projected as not worked.
    if (Before(end, status_end)) status_end = end;

    // Whole weeks with both end days included: 27 days give 3 and no entitlement, 28 give 4, and a
    // full year of 365 or 366 days gives 52.
    const long weeks = (Serial(end) - Serial(start) + 1) / 7;
    if (weeks < 4) {
      s.reduction_used = 0;
      return true;
    }

    bool differs = false;
    // Gaps from the first covered month to the processing month are filled with the present weekly
    // time; a stored value that deviates from it calls for an average. If the entry lies in a
    // later month, the loop does not run and the present time stands.
    for (int m = start.m; m <= month; ++m) {
      if (s.weekly[m - 1] == 0) s.weekly[m - 1] = actual;
      if (s.weekly[m - 1] != actual) differs = true;
    }
    double avg = actual;
    // January has no earlier month to weigh. Before computation and with a work status below 8 the
    // stored value gives way to the present one; otherwise the stored one is kept and used.
    if (differs && month == 1) {
      if (!c.state_out && in.work_status < 8) s.weekly[0] = IsAgreementLike(in.relation_code) ? 20 : actual;
      avg = s.weekly[0];
    } else if (differs) {
      std::array<int, 12> month_days{};
      for (int m = 1; m <= 12; ++m) month_days[static_cast<std::size_t>(m - 1)] = core::DaysInMonthOfYear(year, m);
      const std::optional<double> weighted =
          HolidayWeightedAverage(s.weekly, actual, month, start.d, start.m, end.d, end.m, month_days);
      avg = weighted ? core::RoundReal(2, *weighted) : actual;
    }
    s.average_weekly = avg;

    double not_worked = in.not_worked, worked = in.worked;
    // Mode 2 starts with the next month, so it projects nothing in December, where month + 1 would
    // be no valid date, nor when the employee leaves in this month.
    const bool projection = in.mode == 1 || (in.mode == 2 && month < 12 && !exit_this_month);
    int a = 0;
    if (projection) {
      const Day first = in.mode == 1 ? Day{1, month, year} : Day{1, month + 1, year};
      // In mode 1 the days before an entry in this month must not count as worked.
      const Day first_worked = in.mode == 1 && entry_this_month ? start : first;
      if (in.work_status == 3 && !IsAgreementLike(in.relation_code)) {
        a = Weekdays(first, status_end);
        not_worked += core::RoundReal(2, actual * a / 5);
      }
      if (!IsAgreementLike(in.relation_code)) {
        // Weekdays already projected as not worked are taken out, so no day counts twice. With 22
        // weekdays, 10 of them in status 3, and 40 hours a week, 80 hours go to not worked and 96
        // to worked.
        const int b = Weekdays(first_worked, end) - a;
        worked += core::RoundReal(2, actual * b / 5);
      }
    }
    (void)exit_this_month;

    const std::optional<double> counted = CountedHolidayWork(worked, not_worked, avg);
    if (!counted) {
      s.reduction_used = 0;
      return true;
    }
    // From here on the figure may also hold non-worked time, which is why it can reach the full
    // year tested below.
    worked = *counted;
    const double statutory_days = StatutoryHolidayDays(in.holiday_category, c.p004);
    const double cat7_days = AnnualHolidayDaysByCategory(7, 0, c.p321_days);
    // The full year skips the division by weeks. Adding 0.499 before rounding lifts a part of an
    // hour to the next whole one: 37.5 * 25 / 5 = 187.5 becomes 187.999 and gives 188, while an
    // exact 200 stays 200.
    if (weeks == 52 && worked == 52 * avg) {
      s.entitlement = core::RoundReal(0, avg * s.annual_days / 5 + 0.499);
      s.category7 = core::RoundReal(0, avg * cat7_days / 5 + 0.499);
      s.statutory = core::RoundReal(0, avg * statutory_days / 5 + 0.499);
    } else {
      // Without a weekly time there are no weeks to count.
      if (avg <= 0) return true;
      // Hours held as 6-byte reals divide to a hair below a whole number of
      // weeks; the weeks are counted whole all the same.
      const double q = TruncTolerant(worked / avg);
      // The yearly amount in proportion to the weeks worked: 25 days, 26 weeks and 40 hours give
      // 40 * (25 * 26 / 5) / 52 = 100 hours.
      auto amount = [&](double days) { return core::RoundReal(0, avg * (days * q / 5) / 52 + 0.499); };
      s.entitlement = amount(s.annual_days);
      s.category7 = amount(cat7_days);
      s.statutory = amount(statutory_days);
    }

    // An employee in service since 1 January or earlier who also counts as staying keeps two weeks
    // out of reach of the reduction: of 200 hours at 40 a week, 120 can be reduced. For others the
    // whole entitlement can.
    const bool from_new_year = !Before(Day{1, 1, year}, in.entry.ROK ? FromPacked(in.entry) : Day{1, 1, year});
    const bool stays = in.exit.ROK == 0 || in.exit_reason == 16 || in.exit.ROK > year;
    // A reduction never adds holiday: below two weeks of entitlement nothing remains to reduce.
    const double remaining = std::max(0.0, from_new_year && stays ? s.entitlement - 2 * avg : s.entitlement);
    s.reduction_computed = 0;
    if (IsAgreementLike(in.relation_code) || in.absence <= 0 || in.daily <= 0) return true;
    // Absence counts in whole shifts: 20 hours at 8 a day are 2 shifts, so 16 hours are reduced.
    const double n = TruncTolerant(in.absence / in.daily);
    s.reduction_computed = std::min(core::RoundReal(2, n * in.daily), remaining);
    // With another P913 the computed reduction is still reported, but the one in use keeps its
    // stored value.
    if (c.p913 == 0) s.reduction_used = s.reduction_computed;
    return true;
  } catch (const std::exception&) {
    platform::show_message(platform::kInfoCaption, kFailure, 'E');
    return false;
  }
}

bool ComputeEmployeeHolidayEntitlement(int mode, master::KmenRecord& record, bool write_additional,
                                       const THolidayCompany& company) {
  namespace k = master::kmen;
  auto f = record.f();
  THolidayInput in;
  in.mode = mode;
  in.work_status = f.u8(k::PRACSTAV);
  in.processing_category = f.u8(k::KATZPRAC);
  in.exit_month = f.u8(k::VYSTMES);
  in.holiday_category = f.u8(k::KATPRODOV);
  in.entry = core::TYPDATUM{f.u8(k::NASTUPD), f.u8(k::NASTUPM), f.u16(k::NASTUPR)};
  in.exit = f.date(k::SKUTVYSTUP);
  in.exit_reason = f.u8(k::DUVVYSTUPU);
  in.worked = Hundredths(f.i32(k::DOVHODODPRAC));
  in.not_worked = Hundredths(f.i32(k::DOVHODNEODPRAC));
  in.absence = Hundredths(f.i32(k::DOVABSENCEHOD));
  in.status3_end = f.date(k::KONRD);
  in.actual_weekly = Hundredths(f.i16(k::SKUTUVAZEK));
  in.daily = Hundredths(f.i16(k::DENNIUVAZ));
  in.relation_code = f.u8(k::PRACPOMER);
  THolidayState s;
  // The record's months run from 1, the array's from 0.
  for (int m = 1; m <= 12; ++m) s.weekly[m - 1] = Hundredths(f.i16(k::TYDENUVAZVMES, m));
  s.reduction_used = Hundredths(f.i32(k::DOVKRACABSENCEHOD));
  s.annual_days = core::RoundReal(1, f.i16(k::ROCNINAROKDOV) / 10.0);
  const double additional = Hundredths(f.i32(k::DOVDODATKOVAHOD));
  bool ok = ComputeHolidayEntitlement(in, company, s);
  if (ok) {
    // Every value is checked into its field before any is written.
    try {
      // The conversions below can throw, so they fill a copy; the caller's record changes in the
      // single assignment at the end.
      master::KmenRecord out = record;
      auto o = out.f();
      for (int m = 1; m <= 12; ++m) o.set_i16(k::TYDENUVAZVMES, ToInt16(s.weekly[m - 1] * 100), m);
      o.set_i16(k::TPD, ToInt16(s.average_weekly * 100));
      o.set_i32(k::DOVKRACABSENCEHOD, ToInt32(s.reduction_used * 100));
      o.set_i32(k::DOVKRACABSENCEHODVYP, ToInt32(s.reduction_computed * 100));
      o.set_i16(k::ROCNINAROKDOV, ToInt16(s.annual_days * 10));
      o.set_i32(k::DOVNAROKHOD, ToInt32(s.entitlement * 100));
      o.set_i16(k::DOVNAROKKATDOV7, ToInt16(s.category7 * 100));
      o.set_i16(k::DOVNAROKZAKON, ToInt16(s.statutory * 100));
      if (write_additional) o.set_i32(k::DOVDODATKOVAHOD, ToInt32(additional * 100));
      record = out;
      return true;
    } catch (const std::exception&) {
      ok = false;
    }
  }
  // Reached from a failed computation, which has shown its general message already, and from a
  // value that does not fit its field. This message adds which employee is concerned.
  platform::show_message(platform::kInfoCaption,
                         std::string(kFailure) + "\n\rzaměstnanec: " + f.text(k::JMENOIDX) + "\n\r" +
                             "(Osobní číslo: " + std::to_string(f.i32(k::OSCIS)) + ")",
                         'E');
  return false;
}

// Order of choice: the alternative for flag 1 and an agreement-like relation, even when it is 0,
// then the stored shift, then a fifth of the week, 7.5 for 37.5 hours.
double DailyWorkingHours(int relation_code, int flag, double stored_daily, double weekly, double alternative) {
  if (flag == 1 && IsAgreementLike(relation_code)) return alternative;
  if (stored_daily > 0) return stored_daily;
  return core::RoundReal(2, weekly / 5);
}

// Cuts to hundredths before comparing: 2.25 gives 2, 2.26 and 2.75 give 2.5, 2.76 gives 3.
double RoundToHalfUnits(double x) {
  const double w = TruncTolerant(x);
  const double h = TruncTolerant((x - w) * 100);
  if (h <= 25) return w;
  if (h <= 75) return w + 0.5;
  return w + 1;
}

double HolidayHoursToDays(bool half_days, int relation_code, int flag, double hours, double stored_daily,
                          double weekly, double alternative) {
  const double d = DailyWorkingHours(relation_code, flag, stored_daily, weekly, alternative);
  // Without a shift length there is nothing to divide by, and zero or negative hours are no days.
  if (d == 0 || hours <= 0) return 0;
  // 20 hours at a shift of 7.5 are 2.67 days: 2.5 in half days, otherwise 2.7.
  return half_days ? RoundToHalfUnits(hours / d) : core::RoundReal(1, hours / d);
}

}  // namespace pel::payrolldata
