#pragma once
// What the month panel below the deviation screens shows for one
// employee's working month: the figures, the holiday balances, the
// maternity and parental marks and, per day of the strip (0 the last day of
// the previous month, 1-31, 32 the first day of the next), its look and
// hint. Worked out here without a window; the screen hands it to the frame.

#include <array>
#include <optional>
#include <string>

#include "editors/monthly/deviations/engine/WorkingMonth.h"

namespace pel::editors::deviations {

enum class TPanelColour { Black, Blue, Red };

struct TPanelDay {
  bool shown = false;
  bool hatched = false;               // a free day
  TPanelColour fill = TPanelColour::Blue;
  TPanelColour number = TPanelColour::Black;
  double ratio = 0;                   // of the day's fund taken, 0-1
  std::string hint;
  bool no_meal_voucher = false;
};

struct TPanelMarks {
  int first = 0, last = 0;  // first 0: no range
  std::string text;
  TPanelColour colour = TPanelColour::Red;
};

struct TMonthPanelView {
  std::string activity, activity_spec, category, work_status, agreement_hours, stored_count;
  bool ended_employment = false;  // work status 20-29
  // After the computation only this year's hours and the old days are
  // shown, unrounded and in their former colours; the one-employee screen
  // shows the previous years' hours too and rounds all three to hundredths.
  bool computed = false;
  bool previous_years_shown = false;
  double this_year = 0, previous_years = 0, old_days = 0;
  TPanelMarks maternity, parental;
  std::array<TPanelDay, 33> days{};
  // The paternity mark over day 0; unset: left as it was.
  std::optional<bool> paternity_mark;
};

// "(8h0min)" for 8 hours, empty for 0.
[[nodiscard]] std::string HoursNote(double hours);

struct THolidayBalances {
  double this_year = 0, previous_years = 0, old_days = 0;
};
// The balances left while the period is open: hours given as a plain number
// draw the old balance in days first (whole days of the shift length), the
// rest and the hours drawn come off the previous years' hours, and what
// they do not cover comes off this year's.
[[nodiscard]] THolidayBalances OpenPeriodHolidayBalances(const TPracovMes& month);

// `computed`: the period is past its computation (state OUT).
// `one_employee`: the panel of the one-employee screen, whose month after
// the computation holds the posted deviations (a day in conflict is then a
// deviation posted after the computation, not a fault of the posted data).
[[nodiscard]] TMonthPanelView MonthPanelView(const TPracovMes& month, bool computed, bool one_employee = false);

}  // namespace pel::editors::deviations
