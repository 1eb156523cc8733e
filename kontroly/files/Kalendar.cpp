#include "kontroly/files/Kalendar.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/console/WinConsole.h"
#include "kontroly/files/PeriodFiles.h"
#include "kontroly/files/SeznamPracovniku.h"

namespace pel::kontroly {

namespace {

void CheckMonth(int month) {
  if (month < 1 || month > 12) throw core::RangeError("kalendář: měsíc " + std::to_string(month) + " mimo 1-12");
}

char Kind(const records::Type_RocKal_obj& calendar, int month, int day) {
  return calendar.DayKind(month, day);
}

}  // namespace

bool IS_LEAP_YEAR(int year) {
  return year % 4 == 0 && year % 4000 != 0 && (year % 100 != 0 || year % 400 == 0);
}

int DAYS_OF_MONTH(int year, int month) {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return IS_LEAP_YEAR(year) ? 29 : 28;
    default: return 0;
  }
}

int DAY_OF_YEAR(int year, int month, int day) {
  int n = day;
  for (int m = 1; m < month; ++m) n += DAYS_OF_MONTH(year, m);
  return n;
}

int FIRST_DAY_OF_YEAR(int year) {
  const int y = year - 1;
  return (y + y / 4 - y / 100 + y / 400) % 7 + 1;
}

int DAY_OF_WEEK(int year, int month, int day) {
  return (FIRST_DAY_OF_YEAR(year) + DAY_OF_YEAR(year, month, day) - 2) % 7 + 1;
}

// ---- month schedule ------------------------------------------------------------------------

void PRECTIDATA_Z_KALENDARE(TVetaRozvrhu& kl, TPeriodFile& schedules, const TKalendarIdx& index,
                            std::uint8_t selector, std::int32_t kmen_kalendar, std::int32_t id,
                            const records::Type_RocKal_obj& calendar, int month) {
  kl.Clear();
  std::uint16_t number = 0;
  if (selector >= 1 && selector <= 99) {
    if (index.HLEDEJKALENDARV_IDX(kmen_kalendar, number)) {
      if (selector != number || kmen_kalendar != number) {
        BEEP();
        HLASKA("Soubor RozvrhyPD neni regulerni - \"PrectiData_z_Kalendare\"!", true);
        return;
      }
      schedules.ReadRecord(number, kl);
    }
  } else if (selector >= 100 && selector <= 199) {
    // The employee's own schedule is found by the employee id, whatever the
    // number in the selector.
    if (index.HLEDEJKALENDARV_IDX(id, number) && number > 0) schedules.ReadRecord(number, kl);
  }
  NAPOCETHODNOTVKALENDARI(kl, calendar, month);
}

void NAPLNKALENDARTYPU(TVetaRozvrhu& kl, double hours_per_day, const records::Type_RocKal_obj& calendar,
                       int month) {
  CheckMonth(month);
  const auto hundredths = static_cast<std::int16_t>(RL(hours_per_day, 2));
  const int days = calendar.DaysInMonth(month);
  for (int day = 1; day <= days; ++day) {
    switch (Kind(calendar, month, day)) {
      case 'S': kl.set(payrolldata::rozpd::DEN_IND, day, 3); kl.set(payrolldata::rozpd::DEN_HOD, day, hundredths); break;
      case 'P': kl.set(payrolldata::rozpd::DEN_IND, day, 0); kl.set(payrolldata::rozpd::DEN_HOD, day, hundredths); break;
      default: kl.set(payrolldata::rozpd::DEN_IND, day, 0); kl.set(payrolldata::rozpd::DEN_HOD, day, 0); kl.set(payrolldata::rozpd::DEN_SMENA, day, 0); break;
    }
  }
}

void NAPOCETHODNOTVKALENDARI(TVetaRozvrhu& kl, const records::Type_RocKal_obj& calendar, int month) {
  CheckMonth(month);
  std::int32_t skut = 0, plny = 0, noc = 0, svatek = 0;
  int prac = 0, kalend = 0, dsvatek = 0, neprac = 0, sm2 = 0, sm3 = 0, sm4 = 0;
  const int days = calendar.DaysInMonth(month);
  for (int day = 1; day <= days; ++day) {
    const std::int32_t hod = kl.i16(payrolldata::rozpd::DEN_HOD, day);
    const int ind = kl.u8(payrolldata::rozpd::DEN_IND, day);
    plny += hod;
    ++kalend;
    switch (ind) {
      case 0:
        if (hod > 0) { skut += hod; ++prac; }
        else ++neprac;
        break;
      case 3:
        if (hod > 0) { ++dsvatek; svatek += hod; skut += hod; ++prac; }
        break;
      case 4: --kalend; break;
      case 5: ++prac; skut += hod; noc += std::min<std::int32_t>(hod, 800); break;
      default: break;
    }
    if (ind == 0 || ind == 5) {
      switch (kl.u8(payrolldata::rozpd::DEN_SMENA, day)) {
        case 2: ++sm2; break;
        case 3: ++sm3; break;
        case 4: ++sm4; break;
        default: break;
      }
    }
  }
  kl.set(payrolldata::rozpd::HODZFPDSKUT, skut);
  kl.set(payrolldata::rozpd::HODZFPDPLNY, plny);
  kl.set(payrolldata::rozpd::HODNOC, noc);
  kl.set(payrolldata::rozpd::HODSVATEK, svatek);
  kl.set(payrolldata::rozpd::DNYPRAC, static_cast<std::uint8_t>(prac));
  kl.set(payrolldata::rozpd::DNYKALEND, static_cast<std::uint8_t>(std::max(kalend, 0)));
  kl.set(payrolldata::rozpd::DNYSVATEK, static_cast<std::uint8_t>(dsvatek));
  kl.set(payrolldata::rozpd::DNYNEPRAC, static_cast<std::uint8_t>(neprac));
  kl.set(payrolldata::rozpd::DNY2SM, static_cast<std::uint8_t>(sm2));
  kl.set(payrolldata::rozpd::DNY3SM, static_cast<std::uint8_t>(sm3));
  kl.set(payrolldata::rozpd::DNY4SM, static_cast<std::uint8_t>(sm4));
}

// ---- on the annual calendar --------------------------------------------------------------

int PRACDNYODDO(const records::Type_RocKal_obj& calendar, int day_from, int month_from, int day_to,
                int month_to) {
  if (month_to < month_from || (month_to == month_from && day_to < day_from)) return 0;
  CheckMonth(month_from);
  CheckMonth(month_to);
  int n = 0;
  for (int m = month_from; m <= month_to; ++m) {
    const int first = m == month_from ? day_from : 1;
    const int last = m == month_to ? std::min(day_to, calendar.DaysInMonth(m)) : calendar.DaysInMonth(m);
    for (int d = std::max(first, 1); d <= last; ++d)
      if (Kind(calendar, m, d) == 'P') ++n;
  }
  return n;
}

void DATUMKONCEDOVOLENE(const records::Type_RocKal_obj& calendar, int day, int month, int working_days,
                        int& holidays, int& end_month, int& end_day) {
  CheckMonth(month);
  holidays = 0;
  int counted = 0;
  for (int m = month; m <= 12; ++m) {
    for (int d = m == month ? std::max(day, 1) : 1; d <= calendar.DaysInMonth(m); ++d) {
      const char k = Kind(calendar, m, d);
      if (k == 'P') ++counted;
      else if (k == 'S') ++holidays;
      if (counted >= working_days || (m == 12 && d == 31)) {
        end_month = m;
        end_day = d;
        return;
      }
    }
  }
}

int SVATKYVDOVOLENE(const records::Type_RocKal_obj& calendar, int day, int month, int working_days) {
  CheckMonth(month);
  int result = 0;
  for (int m = month; m <= 12; ++m) {
    for (int d = m == month ? std::max(day, 1) : 1; d <= calendar.DaysInMonth(m); ++d) {
      if (working_days <= 0) return result;
      const char k = Kind(calendar, m, d);
      if (k == 'S') ++result;
      else if (k == 'P') --working_days;
    }
  }
  return result;
}

void DATUMKONCEDOVOLENEPRISTIROK(int processed_year, int day, int month, int working_days, int& holidays,
                                 int& end_month, int& end_day) {
  records::Type_RocKal_obj next(processed_year + 1);
  next.Generate();
  DATUMKONCEDOVOLENE(next, day, month, working_days, holidays, end_month, end_day);
}

int SVATKYVDOVOLENEPRISTIROK(int processed_year, int day, int month, int working_days) {
  records::Type_RocKal_obj next(processed_year + 1);
  next.Generate();
  return SVATKYVDOVOLENE(next, day, month, working_days);
}

// ---- without the annual calendar -------------------------------------------------------------

int DNYODDO(int year_from, int month_from, int day_from, int day_to, int month_to, int year_to) {
  auto len = [](int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw core::RangeError("DNYODDO: měsíc " + std::to_string(month));
    return month == 2 && year % 4 == 0 ? 29 : kDays[month - 1];
  };
  if (year_to < year_from || (year_to == year_from && (month_to < month_from ||
                                                       (month_to == month_from && day_to < day_from))))
    return 0;
  if (year_from == year_to) {
    int n = 0;
    for (int m = month_from; m < month_to; ++m) n += len(year_from, m);
    return n + day_to - day_from + 1;
  }
  int n = 0;
  for (int y = year_from + 1; y < year_to; ++y) n += y % 4 == 0 ? 366 : 365;
  for (int m = month_from; m <= 12; ++m) n += len(year_from, m);
  for (int m = 1; m < month_to; ++m) n += len(year_to, m);
  return n - day_from + day_to + 1;
}

namespace {

// Monday to Friday among `count` days in a row, the first of them weekday
// `first` (1 Monday ... 7 Sunday).
int WeekdaysInRun(int first, int count) {
  int n = count / 7 * 5;
  for (int j = 0, w = first; j < count % 7; ++j, w = w % 7 + 1)
    if (w <= 5) ++n;
  return n;
}

// Day by day from the first date, whatever it is: a day past its month's end
// (the 31st of April) counts as the weekday it falls on and the walk goes on
// from the 1st of the next month.
int WeekdaysDayByDay(int day_from, int month_from, int year_from, int day_to, int month_to, int year_to) {
  int n = 0;
  int d = day_from, m = month_from, y = year_from;
  auto before_or_equal = [&](int dd, int mm, int yy) {
    return yy < year_to || (yy == year_to && (mm < month_to || (mm == month_to && dd <= day_to)));
  };
  while (before_or_equal(d, m, y)) {
    if (DAY_OF_WEEK(y, m, d) <= 5) ++n;
    if (++d > DAYS_OF_MONTH(y, m)) {
      d = 1;
      if (++m > 12) { m = 1; ++y; }
    }
  }
  return n;
}

bool IsCalendarDate(int day, int month, int year) {
  return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= DAYS_OF_MONTH(year, month);
}

}  // namespace

int PRACDNYODDOROK(int day_from, int month_from, int year_from, int day_to, int month_to, int year_to) {
  // The holiday entitlement asks this for every employee several times a
  // run, mostly over whole years: real dates are counted a year at a time.
  if (!IsCalendarDate(day_from, month_from, year_from) || !IsCalendarDate(day_to, month_to, year_to))
    return WeekdaysDayByDay(day_from, month_from, year_from, day_to, month_to, year_to);
  int n = 0;
  for (int y = year_from; y <= year_to; ++y) {
    const int first = y == year_from ? DAY_OF_YEAR(y, month_from, day_from) : 1;
    const int last = y == year_to ? DAY_OF_YEAR(y, month_to, day_to) : DAY_OF_YEAR(y, 12, 31);
    if (last >= first) n += WeekdaysInRun((FIRST_DAY_OF_YEAR(y) + first - 2) % 7 + 1, last - first + 1);
  }
  return n;
}

double POCETTYDNUTRVANIPP(int start_day, int start_month, int start_year, int end_day, int end_month,
                          int end_year, int processed_year) {
  double weeks = 52.0;
  if (start_year == processed_year) {
    if (end_year == 0 || end_year > processed_year)
      weeks = DNYODDO(start_year, start_month, start_day, 31, 12, processed_year) / 7.0;
    else
      weeks = (DNYODDO(start_year, start_month, start_day, end_day, end_month, end_year) - 1) / 7.0;
  }
  if (end_year == processed_year && start_year < processed_year)
    weeks = (DNYODDO(processed_year, 1, 1, end_day, end_month, end_year) - 1) / 7.0;
  return weeks;
}

void UPRAVA_DNE_VYSTUPU(int& day, int& month, int& year) {
  if (day == 0 && month == 0 && year == 0) return;
  if (day == 1 && month == 1) {
    day = 31;
    month = 12;
    --year;
  } else if (day == 1) {
    --month;
    day = DAYS_OF_MONTH(year, month);
  } else {
    --day;
  }
}

int UPRAVA_PULDNE(double days) {
  // The two decimals as they are written (2.26 is 226 hundredths, however
  // the binary value lies), independent of the machine's locale.
  const long long hundredths = std::llround(std::fabs(days) * 100.0);
  const long long whole = hundredths / 100;
  const long long f = hundredths % 100;
  long long tenths = whole * 10;
  if (f >= 26 && f <= 75) tenths += 5;
  else if (f >= 76) tenths += 10;
  return static_cast<int>(days < 0 ? -tenths : tenths);
}

}  // namespace pel::kontroly
