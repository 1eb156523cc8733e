#pragma once
// The values of the master-record editor that follow from other fields:
// the work group of a salary class, the tariff wage base and the grade by
// the length of practice, the insurance-discount reason by age and its hours limit,
// the daily hours offered from the weekly hours, the remaining holiday shown
// on the holiday page, the end date one day after the actual end, the first
// period of the sickness-insurance base and the end of the working-time
// account, and the non-seizable amount of the deductions page. Plain values
// in, plain values out; the window asks and shows.
#include <cstdint>
#include <optional>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/statutory/statutory_values.h"

namespace pel::editors::master {

inline constexpr int kHourlyWageSystem = 1;

// ---- non-seizable amount ----

// The basic non-seizable amount of a debtor with `persons` dependants, whole
// crowns: of the subsistence minimum with the housing costs, the debtor's
// share and a quarter of it for each dependant, half a crown and more
// rounding up (an exact half to the even neighbour after adding 0.49).  The
// shares are those of the executions of the processed month (`terms`);
// where the law of that month is not in the table, 85 % and a quarter.
[[nodiscard]] std::int32_t NonSeizableBase(int persons, std::int32_t subsistence,
                                           const std::optional<core::statutory::ExecutionTerms>& terms);
// The three amounts the page shows: the base, with the permanent adjustment,
// and with the adjustment of the month as well.
struct TNonSeizableShown {
  std::int32_t base = 0;
  std::int32_t with_permanent = 0;
  std::int32_t total = 0;
};
[[nodiscard]] TNonSeizableShown NonSeizableShown(std::int32_t base, std::int32_t permanent_adjustment,
                                                 std::int32_t month_adjustment);

// The work group of a salary class while the company uses the public-sector
// classification; none otherwise (the field is left as it is).
[[nodiscard]] std::optional<int> WorkGroupOfClass(bool classification, int salary_class);

// ---- public-sector salary scale ----

// The tariff items of the basic page. Scale 0 is none, scale 3 a scale
// without a tariff table.
struct TTariffItems {
  bool classification = false;  // the company uses the public-sector classification
  int salary_system = 0;
  int scale = 0;
  int grade = 0;
  int salary_class = 0;
  int table_version = 0;  // the tariff tables in force for the processed period
};
// Whether the tariff fixes the wage base (and the salary system 2): then
// both are locked whatever the editor's mode.
[[nodiscard]] bool WageBaseFromTariff(const TTariffItems& items);
// The monthly wage base of the tariff in whole crowns; none when the tariff
// does not fix it, or the built-in tables do not know it (a tariff of 0
// never overwrites a wage).
[[nodiscard]] std::optional<std::int32_t> TariffWageBase(const TTariffItems& items);

// What the length of practice does to the grade.
struct TGradeFromPractice {
  enum class TAction : std::uint8_t { None, Unlock, Select } action = TAction::None;
  int grade = 0;         // Select: the grade to select (0: none found)
  bool lock = false;     // Select: the grade combo becomes read-only
  bool changed = false;  // the grade differs from the one selected before
};
[[nodiscard]] TGradeFromPractice GradeFromPractice(const TTariffItems& items, int practice_years);

// The consistency of the tariff items before the basic page is left: every
// incomplete set is asked about until the user either goes to set the
// missing item (`focus`, result false) or clears practice, grade, class and
// scale (`clear`, result true). `ask(caption, text)` gives true for Yes.
struct TTariffConsistency {
  bool ok = true;
  const char* focus = nullptr;
  bool clear = false;
};
template <typename Ask>
TTariffConsistency EscIsValidTarify(const TTariffItems& items, Ask&& ask);

// The discount reason after the age rules, with the two lines of the
// information shown when a rule changed it; none: the reason stays.
struct TDiscountReasonChange {
  char reason = '-';
  std::string line1;
  std::string line2;
};
// `participation` is 65a; only 2 lets the rules act; an empty birth date
// leaves the reason alone. `period` is the processed month.
[[nodiscard]] std::optional<TDiscountReasonChange> DiscountReasonByAge55(
    int participation, core::TYPDATUM birth, core::TYPOBDOBI period, core::TYPDATUM start, char reason);
[[nodiscard]] std::optional<TDiscountReasonChange> DiscountReasonByAge21(
    int participation, core::TYPDATUM birth, core::TYPOBDOBI period, core::TYPDATUM actual_end, char reason);
// The refusal text ("Chyba", two lines joined by "\r") when a reason of "a"
// to "f" meets more than 30 weekly hours; none when the hours pass.
[[nodiscard]] std::optional<std::string> DiscountHoursLimitMessage(char reason, double weekly_hours);

// ---- weekly and daily hours ----

// The daily hours that the actual weekly hours give (a fifth, to hundredths).
[[nodiscard]] double DailyHoursFromWeekly(double weekly_hours);
// Whether a change of the weekly hours offers new daily hours at all:
// not for agreements (activity kind 1, 2), only processing categories 1
// and 2, not for holiday categories 6 and 9.
[[nodiscard]] bool DailyHoursFollowWeekly(int activity_kind, int processing_category, int holiday_category);

// One yes/no question of the recomputation.
struct TDailyHoursQuestion {
  std::string caption;
  std::string text;
};
// Which daily value the question is about.
enum class TDailyHoursItem : std::uint8_t { Holiday, HolidayAgain, Actual };
[[nodiscard]] TDailyHoursQuestion DailyHoursQuestion(TDailyHoursItem item, double weekly_hours, double current,
                                                     double derived);

// What the recomputation does to 52e (holiday daily hours) and 5c (actual
// daily hours) after the weekly hours were changed; `ask` puts a question
// and gives the answer (true: Yes).
struct TDailyHoursInput {
  int activity_kind = 0;
  int processing_category = 0;
  int holiday_category = 0;
  double weekly_hours = 0;
  double holiday_daily = 0;  // 52e
  double actual_daily = 0;   // 5c
  bool actual_daily_exempt = false;  // the company never recomputes 5c
};
struct TDailyHoursResult {
  double holiday_daily = 0;
  double actual_daily = 0;
};
template <typename Ask>
TDailyHoursResult RecalcDailyHoursFromWeekly(const TDailyHoursInput& in, Ask&& ask);

// ---- remaining holiday ----

// The holiday items of the holiday page, in hours unless named days.
struct THolidayPageItems {
  double entitlement = 0;        // 51a
  double previous_years = 0;     // 51b
  double additional = 0;         // 51c
  double adjustment = 0;         // 51h
  double transfer = 0;           // 51j
  double absence_reduction = 0;  // 51g
  double taken = 0;              // 51d
  double taken_previous = 0;     // 51e
  double balance2020_days = 0;   // 51w
  double taken2020_days = 0;     // 51v
  double holiday_daily = 0;      // 52e
  double weekly_hours = 0;       // 5a
  double actual_daily = 0;       // 5c
  int activity_kind = 0;         // 3f
};
[[nodiscard]] double RemainingHolidayHours(const THolidayPageItems& items);
// "92.00".
[[nodiscard]] std::string RemainingHolidayHoursText(const THolidayPageItems& items);
// Half days plus the 2020 balance in days, one decimal at most ("15",
// "15.5" with '.'); empty when the daily working time is not positive.
[[nodiscard]] std::string RemainingHolidayDaysText(const THolidayPageItems& items, char decimal_separator);
// The two display fields before any computation, and after a failure.
inline constexpr const char* kRemainingHolidayUnknown = " - -";
// The weekly hours the processed month's field takes, none when it stays
// (state OUT, work status 8 or more, a month outside 1..12).
[[nodiscard]] std::optional<double> ProcessedMonthWeeklyHours(bool state_out, int work_status, int month,
                                                              int activity_kind, double weekly_hours);

// ---- holiday entitlement recomputation ----

// A field whose change recomputes the holiday entitlement when it is left:
// the field whose change counts (fields sharing another's exit watch that
// one), whether the checks-off flag stops it, and the page whose check
// recomputes when it is the field focused there (-1: only on leaving).
struct THolidayTrigger {
  std::string watched;
  bool stopped_by_checks_off = false;
  int page = -1;
  friend bool operator==(const THolidayTrigger&, const THolidayTrigger&) = default;
};
// The trigger of a control; none for a field that recomputes nothing.
[[nodiscard]] std::optional<THolidayTrigger> HolidayRecomputeTrigger(const std::string& control);
// Whether leaving recomputes: the watched field changed, or every field
// counts (check-all mode); never while the checks that stop it are off.
[[nodiscard]] bool HolidayRecomputeDue(const THolidayTrigger& trigger, bool checks_off, bool check_all,
                                       bool watched_changed);
// The label beside the annual entitlement: its whole days in weeks of five.
[[nodiscard]] std::string AnnualEntitlementWeeksText(std::int32_t annual_days);

// ---- employment dates ----

// The end date "( +1 den)": the day after the actual end; empty when that is.
[[nodiscard]] core::TYPDATUM LeavingDayAfter(core::TYPDATUM actual_end);
// The first period of the sickness-insurance base of an employee put into
// the active state; none for a work status outside 0..7, 10, 20..27.
[[nodiscard]] std::optional<core::TYPOBDOBI> FirstSicknessBasePeriod(int work_status, core::TYPOBDOBI processed,
                                                                     core::TYPDATUM end_day_after);
// The end of the working-time account after the actual end changed: the
// actual end, at most the last day of the account's span of `span_months`
// months; none when it stays (no actual end, the account starts on or
// after it, or a span of 0).
[[nodiscard]] std::optional<core::TYPDATUM> HoursAccountEnd(core::TYPDATUM account_from, core::TYPDATUM actual_end,
                                                            int span_months);

// Hours equal to the last hundredth: a 6-byte derived value and the value
// read back from an edit differ in far digits only.
[[nodiscard]] inline bool SameHours(double a, double b) { return a - b < 1e-6 && b - a < 1e-6; }

// ---- template bodies ----

template <typename Ask>
TTariffConsistency EscIsValidTarify(const TTariffItems& items, Ask&& ask) {
  if (!items.classification || items.salary_system == kHourlyWageSystem) return {};
  const bool no_scale = items.scale == 0 || items.scale == 3;
  if (items.grade == 0 && items.salary_class == 0 && no_scale) return {};
  struct TQuestion {
    const char* focus;
    const char* caption;
    const char* text;
    const char* clear_text;
  };
  const TQuestion scale{"cb_StupnicePT", "Chcete nastavit Stupnici platových tarifů?",
                        "Není nastavena Stupnice platových tarifů, můžete ji buď nastavit nebo\r"
                        "vynulovat všechny související údaje ( Délka praxe, Platový stupeň, Platová třída)\r"
                        "Chcete stupnici platových tarifů nastavit?",
                        "Chcete tedy vynulovat i údaje: Délka praxe, Platový stupeň, Platová třída"};
  const TQuestion grade{"cb_TarStupen", "Chcete nastavit Platový stupeň?",
                        "Není nastaven Platový stupeň, můžete jej buď nastavit (nebo údaj Délka praxe) nebo\r"
                        "vynulovat všechny související údaje ( Stupnice platových tříd, Platová třída )\r"
                        "Chcete platový stupeň nastavit?",
                        "Chcete tedy vynulovat i údaje: Stupnice platových tříd, Platová třída"};
  const TQuestion cls{"cb_TarTrida", "Chcete nastavit Platovou třídu?",
                      "Není nastavena Platová třída, můžete ji buď nastavit nebo\r"
                      "vynulovat všechny související údaje ( Stupnice platových tříd, Délka praxe, Platový stupeň )\r"
                      "Chcete platovou třídu nastavit?",
                      "Chcete tedy vynulovat i údaje: Stupnice platových tříd, Délka praxe, Platový stupeň, "};
  const TQuestion* q = items.scale == 0 ? &scale : items.grade == 0 ? &grade : items.salary_class == 0 ? &cls : nullptr;
  if (q == nullptr) return {};
  for (;;) {
    if (ask(std::string(q->caption), std::string(q->text))) return {false, q->focus, false};
    if (ask(std::string("Chcete tedy vynulovat i související údaje?"), std::string(q->clear_text))) {
      return {true, nullptr, true};
    }
  }
}


template <typename Ask>
TDailyHoursResult RecalcDailyHoursFromWeekly(const TDailyHoursInput& in, Ask&& ask) {
  TDailyHoursResult out{in.holiday_daily, in.actual_daily};
  if (!DailyHoursFollowWeekly(in.activity_kind, in.processing_category, in.holiday_category)) return out;
  const double x = DailyHoursFromWeekly(in.weekly_hours);
  bool declined = false;
  if (out.holiday_daily == 0) {
    out.holiday_daily = x;
  } else if (!SameHours(out.holiday_daily, x)) {
    if (ask(DailyHoursQuestion(TDailyHoursItem::Holiday, in.weekly_hours, out.holiday_daily, x))) {
      out.holiday_daily = x;
    } else {
      declined = true;
    }
  }
  if (out.holiday_daily == 0) {
    out.holiday_daily = x;
  } else if (!declined && !SameHours(out.holiday_daily, x) &&
             ask(DailyHoursQuestion(TDailyHoursItem::HolidayAgain, in.weekly_hours, out.holiday_daily, x))) {
    out.holiday_daily = x;
  }
  if (!in.actual_daily_exempt && out.actual_daily != 0 && !SameHours(out.actual_daily, x) &&
      ask(DailyHoursQuestion(TDailyHoursItem::Actual, in.weekly_hours, out.actual_daily, x))) {
    out.actual_daily = x;
  }
  return out;
}

// The maternity-leave balance (days) and its end kept in step from the
// first day of the processed month: a balance B ends on that day + B - 1 (0:
// the day before it), and an end gives that balance back. An end more than
// one day before the month would give a negative balance, and so would no
// end at all: none.
[[nodiscard]] core::TYPDATUM MaternityEndFromBalance(int balance, core::TYPDATUM month_first_day);
[[nodiscard]] std::optional<int> MaternityBalanceFromEnd(core::TYPDATUM end, core::TYPDATUM month_first_day);

}  // namespace pel::editors::master
