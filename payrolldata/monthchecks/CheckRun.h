#pragma once
// Pieces of the payroll program's check run before the computation that
// work on the loaded master list and its month items: the reminder of
// employees left in work state 30, the birth-number groups of one person's
// employments, and the turning of hour absences that fill a whole scheduled
// day into whole-day absences.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "master/kmen/kmen_fwd.h"
#include "payrolldata/monthchecks/MonthItemChecks.h"

namespace pel::payrolldata {
class TExtObjectListMzErrorLog;
class TExtObjectListOdchylky;
struct TMsoLinks;
}  // namespace pel::payrolldata

namespace pel::payrolldata::monthchecks {

inline constexpr std::uint16_t kWorkState30Code = 3999;

// The two birth-number parts as the run compares them: trailing blanks
// removed, left-padded with "0" to 6 and 4 characters.
struct TBirthNumberParts {
  std::string first;
  std::string second;
  // Either part all zeros: the employment joins no group.
  [[nodiscard]] bool Blank() const { return first == "000000" || second == "0000"; }
  bool operator==(const TBirthNumberParts&) const = default;
};
[[nodiscard]] TBirthNumberParts BirthNumberParts(std::string_view first, std::string_view second);
[[nodiscard]] TBirthNumberParts BirthNumberParts(const master::Type_Kmen_obj& employee);
// The order of the walk: both parts one after the other, compared as text.
[[nodiscard]] std::string BirthNumberOrderKey(const master::Type_Kmen_obj& employee);
// A concurrent employment right after its main one: the 9-digit ID of the
// main employment and "S", otherwise the own ID and "H".
[[nodiscard]] std::string EmploymentKey(bool concurrent, std::int32_t own_id, std::int32_t main_id);
[[nodiscard]] std::string EmploymentKey(const master::Type_Kmen_obj& employee);

// What the groups look at in one employment.
struct TGroupMember {
  const master::Type_Kmen_obj* employee = nullptr;
  TBirthNumberParts birth;
  bool concurrent = false;
  int work_state = 0;
  int month_items = 0;   // the master record's item count (Mesp)
  int deductions = -1;   // loaded month deductions; -1 without a list
};
[[nodiscard]] TGroupMember GroupMemberOf(const master::Type_Kmen_obj& employee);

// Receives a group of one person with employments both in state and out of
// state that still hold month items: rule 3002 (one and one), 3003 (one out,
// several in), 3004 (several out, one in) or 3005 (several of both).
using TGroupRule = std::function<void(int rule, const std::vector<const TGroupMember*>& out_of_state,
                                      const std::vector<const TGroupMember*>& in_state)>;

// Collects the employments of the walk in birth-number order and hands a
// finished group to the rule. The members must outlive the group.
class TBirthNumberGroups {
 public:
  explicit TBirthNumberGroups(TGroupRule rule) : rule_(std::move(rule)) {}
  void Collect(const TGroupMember& member, bool last);
  // Evaluates the group collected so far (the walk ended).
  void Finish() { Evaluate(); }

 private:
  void Evaluate();
  TGroupRule rule_;
  TBirthNumberParts previous_{"------", "----"};
  std::vector<const TGroupMember*> in_state_;
  std::vector<const TGroupMember*> out_of_state_;
};

// An hour absence that covers the whole scheduled day; schedule_hours is
// the employee's scheduled hours of that day, none without a schedule.
struct TFullDayCandidate {
  int code = 0;
  std::uint8_t kind = 0;
  int day = 0;
  double hours = 0;
  int special_days = 0;
};
[[nodiscard]] bool IsFullDayDeviation(const TFullDayCandidate& item, std::optional<double> schedule_hours);

// The employee's scheduled hours on a day of the month; none without a
// schedule.
using TScheduleHours = std::function<std::optional<double>(const master::Type_Kmen_obj&, int day)>;

// Turns every such item of the loaded month deviations of the list's
// employees into the whole-day absence (code less 1000, the day as its
// first day, no hours); true when one was turned.
bool ConvertFullDayDeviations(master::TExtObjectListKmen& list, TExtObjectListOdchylky& kinds,
                              const TScheduleHours& schedule_hours);

// One warning 3999 for each employee in work state 30 that the loader did
// not mark; those employees leave the list. False when an entry was not
// written.
bool WarnWorkState30(master::TExtObjectListKmen& list, TExtObjectListMzErrorLog& protocol);

// The employee as the month-item rules read him: the master items by their
// data-field codes and the loaded month items (none loaded: no items).
[[nodiscard]] TMonthCheckEmployee MonthCheckEmployeeOf(master::Type_Kmen_obj& employee, int P902);

// What the walk over the employees needs from the layers above it.
struct TEmployeeCheckServices {
  TMonthCheckCompany company;
  // Fills the schedules every employee's days are read from; false when
  // they could not be read (the run stops). None: nothing to fill.
  std::function<bool()> fill_schedules;
  // The employee's schedule of the month; an employee without one gets
  // an empty schedule and none here.
  std::function<std::optional<TMonthSchedule>(const master::Type_Kmen_obj&)> schedule;
  // Rules 3002-3005 over a finished birth-number group.
  TGroupRule groups;
  // The master-data checks of one employee: his position in birth-number
  // order, the employee and every employment ordered with its main one.
  std::function<bool(int position, master::Type_Kmen_obj&,
                     const std::vector<master::Type_Kmen_obj*>& by_employment)>
      master_data;
  // The absence and agreement checks that read the month's summary.
  std::function<bool(master::Type_Kmen_obj&, const TMonthItemsSummary&)> absence_and_agreement;
};

// The employee checks of the run: loads every employee's month items,
// turns whole-day hour absences into day absences (converted tells), sorts
// each employee's items and writes them all back in one step, then checks
// the employees in birth-number order. False when the items cannot be read
// or written back (nothing is written then) or a check could not work.
bool RunEmployeeChecks(master::TExtObjectListKmen& list, TExtObjectListMzErrorLog& protocol,
                       TExtObjectListOdchylky& kinds, const TMsoLinks& links,
                       const TEmployeeCheckServices& services, bool& converted);

// What the run needs besides the employee checks.
struct TCheckRunServices {
  TEmployeeCheckServices employees;
  // MZ_DAZUD.DTA of the period data folder.
  std::string gross_wage_path;
  int custom_variant_code = 0;
};

// The check run before the computation that the checks action of the main
// window calls (and the computation first): the work-state-30 reminder, the
// employee checks, the gross-wage file. True when the computation may go
// on as far as the run can tell (the caller decides from the protocol's
// entries). An unexpected failure shows its message and answers false.
bool RunPreComputationChecks(master::TExtObjectListKmen& list, TExtObjectListMzErrorLog& protocol,
                             TExtObjectListOdchylky& kinds, const TMsoLinks& links,
                             const TCheckRunServices& services, bool& converted);

}  // namespace pel::payrolldata::monthchecks
