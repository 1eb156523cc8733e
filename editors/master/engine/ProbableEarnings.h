#pragma once
// The probable earnings of one employee: the hourly average that stands in
// for the average earnings when the employee's own quarter cannot give it.
// What the calculator window shows is worked out here from the edited
// record, the record of the quarter's last month and the work calendar; the
// window only puts the texts into its controls and hands one value back.
// Nothing here writes a record or a file.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/dates/S_DATE.h"

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master

namespace pel::payrolldata {
class TExtObjectListZarucMzd;
}

namespace pel::editors::master {

// Weeks of the average month.
inline constexpr double kWeeksPerAverageMonth = 4.348;

inline constexpr const char* kEarningsOutsideYear = "Nelze - údaje jsou mimo rok zpracování ";
inline constexpr const char* kEarningsNoData = "Nelze - data nejsou k dispozici";
inline constexpr const char* kEarningsHourlyRate = "Bez vzorce, zaměstnanec má zadanou hodinovou sazbu =  ";
inline constexpr const char* kEarningsOpenFailed = "Chyba otevírání kalkulačky průměru PVForm.";
inline constexpr const char* kEarningsBadMonth = "Interní chyba zadání měsíců.";

// The numbers the three variants are computed from, as the window shows
// them: hours in hours, money in crowns.
struct TEarningsNumbers {
  double actual_weekly = 0;    // 5a
  double legal_weekly = 0;     // 5b
  double base_wage = 0;        // 12a (the hourly rate under wage form 1)
  double rating = 0;           // 12b
  double quarter_days = 0;     // 38a
  double quarter_hours = 0;    // 35a
  double quarter_gross = 0;    // 38b
  double longer_period = 0;    // 39a
  double quarter_fund = 0;     // 35b
  int wage_form = 0;           // 4c: 0 monthly, 1 hourly, 2 monthly for full time
};

// 5a, 5b, 12a, 12b and 4c of the edited record, the quarter's values of the
// data record (days and hours to hundredths, money to whole crowns).
[[nodiscard]] TEarningsNumbers EarningsNumbersOf(const pel::master::Type_Kmen_obj& edited,
                                                 const pel::master::Type_Kmen_obj& data);

// The formulas and results of the three variants. Variant 1 is the quarter's
// own average, variant 2 the monthly wage over the average month, variant 3
// the monthly wage over the quarter's working hours.
struct TEarningsVariants {
  std::string formula1 = " ", formula2 = " ", formula3 = " ";
  std::string result1 = "0", result2 = "0", result3 = "0";
};
// `days`: the days of the quarter's three months that are working days or
// public holidays on a weekday.
[[nodiscard]] TEarningsVariants ComputeEarningsVariants(const TEarningsNumbers& n, const std::array<int, 3>& days);

// What the fill knows of the employee and the period before any number.
struct TEarningsFacts {
  int purpose = 0;  // 0 the current quarter's average, 1 the next quarter's
  int processing_month = 1;
  int processing_year = 2026;
  int work_status = 0;
  core::TYPDATUM last_day{};  // the last day of employment (year 0: none)
  core::TYPDATUM entry{};     // Y8abc
};

enum class TEarningsStop : std::uint8_t {
  None,           // every variant is computed
  BeforeHeaders,  // an ended employment without an end date: nothing more
  AfterHeaders,   // an employment ended outside the processing year
};

// The period the fill works on and the texts that follow from it.
struct TEarningsPeriod {
  int purpose = 0;  // 1 once a new employee turned a purpose-0 window
  bool new_employee = false;
  int reference_month = 0;
  int quarter_end = 0;   // the last month of the quarter shown, 12 for December of the previous year
  int quarter_year = 0;
  int first_month = 0;   // of the quarter whose working days count
  int calendar_year = 0;
  TEarningsStop stop = TEarningsStop::None;
  std::string formulas;  // all three formula labels, when the fill stops
  std::string left_header;
  std::string right_header;
  bool right_header_shown = false;
  std::string variant1_caption;
};
// Month 13 (annual processing) counts as December.
[[nodiscard]] TEarningsPeriod EarningsPeriodOf(const TEarningsFacts& facts);

// ---- what the fill reads outside the edited record ----

// The master list of the quarter's last month in state OUT (3, 6, 9; 12
// for December of the previous year; 0 none), read once per run and read
// again when its file's date changes. Any other month: the internal-error
// message and none.
[[nodiscard]] pel::master::TExtObjectListKmen* QuarterEndMasterList(int month, bool reload_all);
// Frees the cached lists (the unit's end; tests).
void ReleaseQuarterEndMasterLists();

// The days of a month that the year's work calendar marks as working days
// or public holidays on a weekday: the period's calendar file for the
// processing year when it is there, else (and for other years) the calendar
// generated once per run in memory.
[[nodiscard]] int CalendarWeekdaysInMonth(int year, int month);

// The employee's minimum or guaranteed hourly wage (the raise of 1 Kč);
// without a list the run's own built-in table is used; 0 (none shown) for a
// year the statutory table lacks, once its message named the year.
[[nodiscard]] double GuaranteedHourlyWageOfRecord(const pel::master::Type_Kmen_obj& record,
                                                  const payrolldata::TExtObjectListZarucMzd* list);

// ---- the whole fill ----

struct TEarningsView {
  std::string title;
  TEarningsPeriod period;
  bool numbers_shown = false;  // the data fields take `numbers`
  TEarningsNumbers numbers;
  double guaranteed_wage = 0;  // shown when above 0
  TEarningsVariants variants;
};

struct TEarningsSources {
  // The data record of a purpose-0 fill (none: "data nejsou k dispozici").
  std::function<const pel::master::Type_Kmen_obj*(int quarter_end, std::int32_t employee_id)> quarter_record;
  std::function<int(int year, int month)> weekdays;
  std::function<double(const pel::master::Type_Kmen_obj&)> guaranteed_wage;
};
// The sources of a running program: the quarter-end lists, the calendars
// and the built-in guaranteed wages.
[[nodiscard]] TEarningsSources ProgramEarningsSources();

// `typed`: the numbers of the form's fields on a recomputation (none: they
// come from the records).
[[nodiscard]] TEarningsView FillProbableEarnings(const pel::master::Type_Kmen_obj& edited, int purpose,
                                                 int processing_month, int processing_year,
                                                 const TEarningsNumbers* typed, const TEarningsSources& sources);

// A number as the window writes it: the shortest general form, up to 15
// significant digits, the program's decimal separator.
[[nodiscard]] std::string EarningsNumberText(double value);

}  // namespace pel::editors::master
