#pragma once
// The links between employments of one person: a concurrent employment and
// its main employment (the main one lists up to twelve concurrent ones), an
// ended employment and its successor. What the editor's "make main" and
// "into the register" actions decide from dates and slots, without records
// or locks; the session (MasterEditorEngine) does the rest.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::editors::master {
class TCheckedControls;
}

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}

namespace pel::editors::master {

inline constexpr int kConcurrentSlots = 12;

// The work status an employee outside the register is prepared for: 10
// when the employment starts in the month after the processing month, 30
// otherwise.
[[nodiscard]] std::uint8_t RegisterTargetStatus(core::TYPDATUM start, int processed_month, int processed_year);

// A main employment whose actual end lies in the processing month, or on
// the last day of the month before it, has ended: its concurrent
// employment takes over.
[[nodiscard]] bool MainEmploymentEnded(core::TYPDATUM actual_end, int processed_month, int processed_year);

// Whether a previous employment gets the successor's ID: only one that
// ended before the processing month. An empty actual end means it has not
// ended, so no successor may take over.
[[nodiscard]] bool PreviousEmploymentTakesSuccessor(core::TYPDATUM actual_end, int processed_month,
                                                    int processed_year);

// The first empty slot of a main employment's concurrent list (1..12), 0
// when every slot is taken.
[[nodiscard]] int FirstFreeConcurrentSlot(const pel::master::Type_Kmen_obj& main);

// The former main employment's concurrent list moves to the new main one,
// followed by the former main's own ID in the first slot left; false (the
// former main not listed) when no slot was left for it.
[[nodiscard]] bool MoveConcurrentList(pel::master::Type_Kmen_obj& former_main, pel::master::Type_Kmen_obj& new_main);

// The deductions are kept by the main employment: its fifty deduction rows
// and its personal-bankruptcy deduction move to the new main one, and the
// former main's rows are emptied (their order 0, the bankruptcy without a
// start).
void MoveDeductionsFromMain(pel::master::Type_Kmen_obj& former_main, pel::master::Type_Kmen_obj& new_main);

// The person-level data the new main employment takes over from the
// former one besides the concurrent list and the deductions: the
// children's rows, the year's totals, the monthly rebate and invalidity
// marks, the supplements of kinds 87-89, the end of studies, the
// invalidity degree, the health restriction (not from an ended main
// employment) and the advance payment to an account. The main employment
// keeps the totals and marks; its supplements of those kinds and its
// advance are emptied; an ended one gives up its children too. An ended
// main employment also hands over its activity kind and its sub-kind as
// the previous employment's, and its dates when it was of the same kind
// and ended before this one started.
void TakeOverPersonData(pel::master::Type_Kmen_obj& former_main, pel::master::Type_Kmen_obj& new_main, bool ended);

// The editor's controls whose items the take-over would move but
// definition file 1 does not give: they are left as they are.
[[nodiscard]] std::vector<std::string> TakeOverControlsLeft();

// The company's settings the defaults of "into the register" read.
struct TRegisterSettings {
  double legal_weekly_hours = 0;  // P017, hours
  int variant = 0;                // P018, the customer variant
  int holiday_category = 0;       // P084
  std::string district{};         // P097, LAU1
  int sick_days = 0;              // P901
  int sick_days_kind = 0;         // P902: below 3 days, else hours
  int free_days = 0;              // P907
  double sick_hours = 0;          // P920
  bool classification = false;    // the company uses a wage classification
  int tariff_table_version = 0;
  int processed_month = 1;
  int processed_year = 2000;
  // Whether the annual calendar marks the day a working day or a weekday
  // holiday; unset: every day is.
  std::function<bool(core::TYPDATUM)> working_day{};
};

// A value the defaults give a control: a combo's number or a numeric
// edit's value, an edit's text, a date.
struct TDefaultValue {
  std::string control;
  double number = 0;
  std::string text{};
  core::TYPDATUM date{};
  friend bool operator==(const TDefaultValue&, const TDefaultValue&) = default;
};

// The defaults an employee put into the register gets, in the order they
// are set, each from the controls as the ones before left them: the birth
// number from the date of birth, the legal weekly hours, the accident and
// health insurance marks, the invalidity rebate, the entry date by the
// calendar, the end reason, the daily hours and the district; then the
// entitlements of sick days and free days, and the wage base of the salary
// tariff. `main_ended`: the record takes over from an ended main
// employment (its holiday category comes from the company first).
[[nodiscard]] std::vector<TDefaultValue> RegisterDefaults(const TCheckedControls& controls,
                                                          const TRegisterSettings& settings, bool main_ended);

// The entry date of an employment starting on `start`: its first working
// day or weekday holiday, unless that is not before the end; then the
// start itself.
[[nodiscard]] core::TYPDATUM EntryDateFromStart(core::TYPDATUM start, core::TYPDATUM end,
                                                const std::function<bool(core::TYPDATUM)>& working_day);

// The main employments a concurrent one may name: "0" first, then the one
// named so far (by the personal number leading `current_text`), then every
// other employment of the same birth number that is not itself a
// concurrent one. Each reads "number...name birth date", marked when out of
// the working state (20 or more). Warnings of a wrong link outside
// read-only mode. Nothing for the archive list.
struct TMainCandidates {
  std::vector<std::string> items;
  int selected = 0;   // index into items
  std::string text;   // what the combo shows
};
[[nodiscard]] std::optional<TMainCandidates> FillMainEmploymentCandidates(
    pel::master::TExtObjectListKmen& list, const pel::master::Type_Kmen_obj& edited, bool concurrent,
    const std::string& current_text, const std::string& birth_number, bool read_only);

}  // namespace pel::editors::master
