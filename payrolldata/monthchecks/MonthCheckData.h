#pragma once
// What the month checks read and give: the plain values of one employee's
// month (master items, month items, schedule), the company's, and the
// findings. The rules (payrolldata/monthchecks/MonthCheckRule.h) and their
// entry (payrolldata/monthchecks/MonthItemChecks.h) stand on these.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pel::payrolldata::monthchecks {

struct TMonthWageItem {
  int Kod = 0;
  std::int32_t Kc = 0;
  int Obdob = 0;
};

struct TMonthDeduction {
  int DruhS = 0;
  std::int32_t Kc = 0;
  int Verit = 0;
  std::int32_t PjKod = 0;
  std::uint8_t bcKVy = 0;
};

struct TMonthDeviation {
  int OdKod = 0;
  int DenZa = 0;
  int DenKo = 0;
  int Den = 0;
  double Hod = 0;
  int ZvlDN = 0;
  int Dnu = 0;
};

// A constant-deduction row of the employee (kind and order).
struct TConstantDeduction {
  int Druh = 0;
  int Poradi = 0;
};

// Dates are yyyymmdd, 0 for an empty date.
struct TMonthCheckEmployee {
  std::int32_t department = 0;       // item 1
  std::int32_t personal_number = 0;  // item 2
  std::string name;                  // item 376
  int category = 0;                  // item 5, processing category
  int insurance_kind = 0;            // item 18
  int activity_kind = 0;             // item 19
  bool secondary = false;            // item 21
  int flag24 = 0;                    // item 24
  int work_state = 0;                // item 47
  int code48 = 0;                    // item 48
  int holiday_pay_flag = 0;          // item 50
  std::int32_t start = 0;            // item 17
  std::int32_t entry = 0;            // item 41
  std::int32_t end = 0;              // item 46
  std::int32_t maternity_from = 0;   // item 190
  std::int32_t maternity_to = 0;     // item 191
  std::int32_t account_from = 0;     // item 469
  std::int32_t account_to = 0;       // item 470
  std::int32_t date636 = 0;          // item 636
  int paternity_taken = 0;           // item 180
  int maternity_end_day = 0;         // item 188
  int sick_days_before = 0;          // item 250
  int sick_continues = 0;            // item 1580
  double agreement_hours_year = 0;   // item 157
  double weekly_hours = 0;           // item 28
  double holiday_daily_hours = 0;    // item 187
  double personal_leave_entitlement = 0;  // item 897
  double personal_leave_taken = 0;        // item 898
  double health_leave_entitlement = 0;    // 635 or 1650, by P902
  double health_leave_taken = 0;          // 394 or 1649, by P902
  int insolvency = 0;                     // item 501
  std::vector<TConstantDeduction> constant_deductions;
  // The master record's numbered constant-deduction rows 1-50 (index 0 is row 1).
  std::array<TConstantDeduction, 50> deduction_rows{};
  std::vector<TMonthWageItem> wage_items;
  std::vector<TMonthDeduction> deductions;
  std::vector<TMonthDeviation> deviations;  // sorted by the caller
};

// The company parameters and statutory values the rules read.
struct TMonthCheckCompany {
  int year = 0;
  int month = 0;
  int days_in_month = 0;
  int previous_year = 0;
  int previous_month = 0;
  int P902 = 0;
  bool P912 = false;
  int P018 = 0;
  int P099 = 0;
  int P221 = 0;
  int P222 = 0;
  int P223 = 0;
  int P226 = 0;
  int P227 = 0;
  int P229 = 0;
  int P305 = 0;
  // The year's statutory maximum; nothing for a year the statutory table lacks.
  std::optional<double> max_meal_lump_sum_per_day;
  double max_agreement_hours = 0;  // hours of an agreement to complete a job in the year

  // The processed period with what follows from it (its length and the
  // month before it).
  void SetPeriod(int year, int month);
};

// The employee's schedule of the month: hours and day kind (3 = public
// holiday) of days 1-31.
struct TMonthSchedule {
  std::array<double, 32> hours{};
  std::array<std::uint8_t, 32> kind{};
  [[nodiscard]] bool HasPublicHoliday() const;
};

// What the checks leave for the absence and agreement rules.
struct TMonthItemsSummary {
  std::uint8_t NeedsAverageEarnings = 0;
  std::uint8_t SickCarriedIn = 0;
  std::uint8_t SickCarriedInCode = 0;
  double AgreementHours = 0;
  std::array<std::uint8_t, 31> DayMarks{};
  std::uint8_t MissingAbsenceBeforeEntry = 0;
};

struct TMonthCheckFinding {
  std::int32_t department = 0;
  std::int32_t personal_number = 0;
  std::string name;
  std::uint16_t code = 0;
  std::int32_t sub_code = 0;
  std::uint8_t severity = 1;  // 1 error, 2 warning
  std::string text;           // composed
};

}  // namespace pel::payrolldata::monthchecks
