#pragma once
// Calendar arithmetic of the computation, an employee's month schedule with
// its totals, and the working-day functions on the annual calendar of the
// processed year (the MZ_RKAL.DTA record class of the calendar unit).

#include <cstdint>

#include "kontroly/files/PeriodRecords.h"
#include "records/calendar/RocKal.h"

namespace pel::kontroly {

class TPeriodFile;
class TKalendarIdx;

// ---- arithmetic ----------------------------------------------------------------------------

[[nodiscard]] bool IS_LEAP_YEAR(int year);
// 0 for a month outside 1-12.
[[nodiscard]] int DAYS_OF_MONTH(int year, int month);
[[nodiscard]] int DAY_OF_YEAR(int year, int month, int day);
// 1 Monday ... 7 Sunday.
[[nodiscard]] int FIRST_DAY_OF_YEAR(int year);
[[nodiscard]] int DAY_OF_WEEK(int year, int month, int day);

// ---- the month schedule (KL) --------------------------------------------------------------

// MZ_ROZPD.DTA keeps the general schedules 1-99 at the positions of their
// numbers; the employees' own schedules stand from this position on.
inline constexpr std::int32_t kFirstEmployeeSchedulePosition = 100;

// PRECTIDATA_Z_KALENDARE: the employee's schedule of the month into kl and
// its totals. selector is the list entry's KALEND, kmen_kalendar the master
// record's KALENDAR, id the employee id; the schedule file is open.
void PRECTIDATA_Z_KALENDARE(TVetaRozvrhu& kl, TPeriodFile& schedules, const TKalendarIdx& index,
                            std::uint8_t selector, std::int32_t kmen_kalendar, std::int32_t id,
                            const records::Type_RocKal_obj& calendar, int month);
// NAPLNKALENDARTYPU: kl from the annual calendar with h hours a working day.
void NAPLNKALENDARTYPU(TVetaRozvrhu& kl, double hours_per_day, const records::Type_RocKal_obj& calendar,
                       int month);
// NAPOCETHODNOTVKALENDARI: the month totals of kl.
void NAPOCETHODNOTVKALENDARI(TVetaRozvrhu& kl, const records::Type_RocKal_obj& calendar, int month);

// ---- on the annual calendar ----------------------------------------------------------------

[[nodiscard]] int PRACDNYODDO(const records::Type_RocKal_obj& calendar, int day_from, int month_from,
                              int day_to, int month_to);
// End of a holiday of n working days from day.month, with the public
// holidays met; a holiday still running on 31 December ends there.
void DATUMKONCEDOVOLENE(const records::Type_RocKal_obj& calendar, int day, int month, int working_days,
                        int& holidays, int& end_month, int& end_day);
[[nodiscard]] int SVATKYVDOVOLENE(const records::Type_RocKal_obj& calendar, int day, int month,
                                  int working_days);
// The same for a holiday reaching into the year after processed_year: the
// days are counted in that year's generated calendar.
void DATUMKONCEDOVOLENEPRISTIROK(int processed_year, int day, int month, int working_days, int& holidays,
                                 int& end_month, int& end_day);
[[nodiscard]] int SVATKYVDOVOLENEPRISTIROK(int processed_year, int day, int month, int working_days);

// ---- without the annual calendar ---------------------------------------------------------------

// Calendar days, both ends included (every year divisible by 4 a leap year).
[[nodiscard]] int DNYODDO(int year_from, int month_from, int day_from, int day_to, int month_to, int year_to);
// Monday to Friday, both ends included, public holidays not excluded.
[[nodiscard]] int PRACDNYODDOROK(int day_from, int month_from, int year_from, int day_to, int month_to,
                                 int year_to);
// POCETTYDNUTRVANIPP: weeks of the employment in the processed year.
[[nodiscard]] double POCETTYDNUTRVANIPP(int start_day, int start_month, int start_year, int end_day,
                                        int end_month, int end_year, int processed_year);
void UPRAVA_DNE_VYSTUPU(int& day, int& month, int& year);
// Half days, in tenths of a day.
[[nodiscard]] int UPRAVA_PULDNE(double days);

}  // namespace pel::kontroly
