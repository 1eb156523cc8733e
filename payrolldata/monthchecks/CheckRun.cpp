/*
 * Carries out the checks that precede the wage computation on a list of employees and writes the
 * findings to the protocol. Employees in work state 30 are reported and taken off the list first.
 * Then the monthly items are loaded, hour deviations covering a full shift become day deviations,
 * and the items are sorted and saved. After that the employees are walked in birth number order,
 * so that several employments of one person meet in a group, and finally the gross wage file is
 * checked against the list. A step that returns false ends the run, apart from the state 30
 * reminder.
 */
#include "payrolldata/monthchecks/CheckRun.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <vector>

#include "core/inform/F_Inform.h"
#include "core/progress/TShowObject.h"
#include "master/kmen/KmenItems.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/errorlog/ErrorLog.h"
#include "payrolldata/monthchecks/GrossWageFileCheck.h"
#include "payrolldata/monthchecks/MonthCheckRule.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/layouts/PeriodLayouts.h"

namespace pel::payrolldata::monthchecks {

namespace {

// Strips trailing blanks and NULs, then fills with zeros from the left: "101 " at width 4 becomes
// "0101". A blank part turns into zeros, not into an empty string, and a longer part is not cut.
// Both parts of a birth number pass through here, so numbers stored with different padding compare
// equal.
std::string Padded(std::string_view part, std::size_t width) {
  std::string s(part);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

}  // namespace

TBirthNumberParts BirthNumberParts(std::string_view first, std::string_view second) {
  return {Padded(first, 6), Padded(second, 4)};
}

TBirthNumberParts BirthNumberParts(const master::Type_Kmen_obj& employee) {
  return BirthNumberParts(employee.m().text(master::kmen::RODNECIS1), employee.m().text(master::kmen::RODNECIS2));
}

// The fixed widths make plain string order bring equal birth numbers together, which
// TBirthNumberGroups::Collect depends on.
std::string BirthNumberOrderKey(const master::Type_Kmen_obj& employee) {
  const TBirthNumberParts p = BirthNumberParts(employee);
  return p.first + p.second;
}

// A concurrent employment takes the id of its main one, so both sort side by side. With main id
// 123 the keys are "000000123H" and "000000123S", and H sorts before S, which puts the main
// employment first. The leading zeros make string order follow the numeric order of the ids.
std::string EmploymentKey(bool concurrent, std::int32_t own_id, std::int32_t main_id) {
  char key[24];
  std::snprintf(key, sizeof key, "%09d%s", static_cast<int>(concurrent ? main_id : own_id), concurrent ? "S" : "H");
  return key;
}

std::string EmploymentKey(const master::Type_Kmen_obj& employee) {
  return EmploymentKey(employee.m().u8(master::kmen::SOUBEH) != 0, employee.EmployeeId(),
                       employee.m().i32(master::kmen::SOUBEHOSCIS_ID));
}

// Keeps a pointer to the employee and owns nothing, so the record must outlive the member. Without
// a loaded deduction list the count keeps its initial value; Collect takes a negative count as
// unknown.
TGroupMember GroupMemberOf(const master::Type_Kmen_obj& employee) {
  TGroupMember member;
  member.employee = &employee;
  member.birth = BirthNumberParts(employee);
  member.concurrent = employee.m().u8(master::kmen::SOUBEH) != 0;
  member.work_state = employee.WorkStatus();
  member.month_items = employee.Mesp();
  if (const TKmenMonthlyItems* items = MonthlyItemsOf(employee); items != nullptr && items->deductions)
    member.deductions = items->deductions->Count();
  return member;
}

// Expects members in birth number order, since a group ends when the number changes. It stores the
// address of the member, not a copy, so the member has to stay in place until the group is
// evaluated.
void TBirthNumberGroups::Collect(const TGroupMember& member, bool last) {
  if (member.birth.Blank()) {
    // Joins no group, but the group before it is still complete when the
    // walk ends here.
    if (last) Evaluate();
    return;
  }
  // The new number closes the previous group before it becomes the current one. For the first
  // member the lists are still empty and Evaluate reports nothing.
  if (member.birth != previous_) {
    Evaluate();
    previous_ = member.birth;
  }
  if (!member.concurrent) {
    // States 8 to 19 and those above 27 join neither list. In states 20 to 27 the employment
    // counts if it has items other than deductions: 3 items with 3 deductions are left out, 3
    // items with 2 deductions are taken.
    if (member.work_state < 8) {
      in_state_.push_back(&member);
    } else if (member.work_state >= 20 && member.work_state <= 27 && member.month_items != 0 &&
               (member.deductions < 0 || member.deductions < member.month_items)) {
      // Deductions alone do not count: an employment out of state may still
      // pay off its debts.
      out_of_state_.push_back(&member);
    }
  }
  if (last) Evaluate();
}

// Reports when one birth number has employments both in and out of state.
void TBirthNumberGroups::Evaluate() {
  const std::size_t o = out_of_state_.size();
  const std::size_t n = in_state_.size();
  if (o != 0 && n != 0 && rule_) {
    // The number encodes how many stand on each side: one out and one in is 3002, one out and
    // several in 3003, several out and one in 3004, several on both sides 3005.
    const int rule = o == 1 ? (n == 1 ? 3002 : 3003) : (n == 1 ? 3004 : 3005);
    rule_(rule, out_of_state_, in_state_);
  }
  // Cleared also when nothing was reported, so that no pointer passes into the next person's group
  // and a repeated call finds nothing to report.
  out_of_state_.clear();
  in_state_.clear();
}

// True when an hour deviation with a code from 1000 up covers exactly the scheduled shift. Without
// a known schedule the answer is false, so such an item stays in hours.
bool IsFullDayDeviation(const TFullDayCandidate& item, std::optional<double> schedule_hours) {
  if (item.code < 1000 || !IsDeviationScheduleChecked(item.code, item.special_days)) return false;
  if (item.kind != kMsoHourDeviation || !schedule_hours) return false;
  if (item.day < 1 || item.day > 31) return false;
  // Both sides are kept in hundredths of an hour.
  const long hours = std::lround(item.hours * 100.0);
  // Rounding to whole hundredths avoids comparing doubles directly: 7.5 hours against a 7.5 hour
  // shift is 750 against 750. Zero hours are refused, otherwise an empty item on a day without a
  // shift would match.
  return hours > 0 && hours == std::lround(*schedule_hours * 100.0);
}

// Rewrites matching items in place and returns true if at least one changed. A second pass skips
// them, because their kind is no longer kMsoHourDeviation.
bool ConvertFullDayDeviations(master::TExtObjectListKmen& list, TExtObjectListOdchylky& kinds,
                              const TScheduleHours& schedule_hours) {
  bool converted = false;
  for (int i = 0; i < list.Count(); ++i) {
    auto* employee = list.ItemAs<master::Type_Kmen_obj>(i);
    if (employee == nullptr) continue;
    TKmenMonthlyItems* items = MonthlyItemsOf(*employee);
    if (items == nullptr || !items->deviations) continue;
    for (int k = 0; k < items->deviations->Count(); ++k) {
      auto* item = items->deviations->ItemAs<Type_MSO_obj>(k);
      if (item == nullptr) continue;
      // The values are copied before the setters run, so the new code is worked out from the
      // item's original state.
      TFullDayCandidate c;
      c.code = item->DeviationCodeOrKept();
      c.kind = item->TypPo();
      c.day = item->LastDay();
      c.hours = item->Hours();
      c.special_days = item->Shared16();
      // The schedule is asked before IsFullDayDeviation tests the day, so the function passed in
      // must cope with days outside 1 to 31. An empty function counts as an unknown schedule.
      if (!IsFullDayDeviation(c, schedule_hours ? schedule_hours(*employee, c.day) : std::nullopt)) continue;
      // The whole-day code lies 1000 below the hourly one: 1012 becomes 12. It goes into both the
      // linked kind and the kept code, so neither still holds the old value.
      const auto whole_day = static_cast<std::int16_t>(c.code - 1000);
      item->SetDeviation(kinds.FindByCode(whole_day));
      item->SetKeptCode(static_cast<std::uint16_t>(whole_day));
      // A day deviation is described by its days and not by hours, so the range is narrowed to the
      // one day whose shift was compared and the hours are cleared.
      item->SetFirstDay(item->LastDay());
      item->SetHours(0);
      item->SetTypPo(kMsoDayDeviation);
      converted = true;
    }
  }
  return converted;
}

// Writes a reminder for each employee in state 30 whose load marker is 0 and removes them from the
// list, so the checks that follow do not see them. Removal does not depend on whether the entry
// was written; the return value tells if all entries were. The walk runs backwards, so entries
// appear in reverse list order.
bool WarnWorkState30(master::TExtObjectListKmen& list, TExtObjectListMzErrorLog& protocol) {
  bool written = true;
  std::vector<int> leaving;
  for (int i = list.Count() - 1; i >= 0; --i) {
    auto* employee = list.ItemAs<master::Type_Kmen_obj>(i);
    if (employee == nullptr || employee->WorkStatus() != 30 || employee->LoadMarker() != 0) continue;
    core::TRecHlasErr& rec = core::ProtocolCheckResult();
    rec.Code = kWorkState30Code;
    rec.SubCode = 0;
    core::ComposeCheckErrorText(kCaptionWarning, "10d Pracovní stav",
                                ": Pracovní stav = 30. Nezapomněli jste zaměstnance převést do stavu?", rec);
    // AddEntry stands left of the &&, so it still runs after an earlier entry has failed. With the
    // operands swapped, one failure would suppress the remaining reminders.
    written = protocol.AddEntry(employee->m().i32(master::kmen::UTVAR), employee->PersonalNumber(),
                                employee->m().text(master::kmen::JMENOIDX), kWorkState30Code, rec.Text, 2, 0) &&
              written;
    leaving.push_back(i);
  }
  // Indexes taken from the end, so each removal leaves the others in place.
  for (int i : leaving) list.Delete(i);
  return written;
}

namespace {

// Turns a date into one number that compares in calendar order: 5 March 2026 becomes 20260305. A
// date with zero in its three fields gives 0.
std::int32_t DateNumber(master::Type_Kmen_obj& k, int code) {
  const core::TYPDATUM d = k.ItemDateByCode(code, 0, true);
  return d.ROK * 10000 + d.MES * 100 + d.DEN;
}

}  // namespace

// Copies what the monthly rules need from the record and its item lists into a plain structure. An
// employee without monthly items still gets the master values, with the three monthly lists left
// empty.
TMonthCheckEmployee MonthCheckEmployeeOf(master::Type_Kmen_obj& k, int P902) {
  TMonthCheckEmployee e;
  e.department = k.m().i32(master::kmen::UTVAR);
  e.personal_number = k.PersonalNumber();
  e.name = k.m().text(master::kmen::JMENOIDX);
  e.category = k.ItemByteByCode(5, 0);
  e.insurance_kind = k.ItemByteByCode(18, 0);
  e.activity_kind = k.ItemByteByCode(19, 0);
  e.secondary = k.ItemBoolByCode(21, 0);
  e.flag24 = k.ItemByteByCode(24, 0);
  e.work_state = k.WorkStatus();
  e.code48 = k.ItemByteByCode(48, 0);
  e.holiday_pay_flag = k.ItemByteByCode(50, 0);
  e.start = DateNumber(k, 17);
  e.entry = DateNumber(k, 41);
  e.end = DateNumber(k, 46);
  // The items below are read by field: the definition file's codes 180,
  // 188, 190, 191, 250, 1580, 157, 897, 898, 635, 394, 1650, 1649 and 501
  // lie over other fields (a sickness code, an average, child and deduction
  // rows, reserve).
  const auto& m = k.m();
  // Gives the same number form as DateNumber, but from a field instead of an item code, so dates
  // from both sources can be compared.
  const auto date_number = [&m](const master::Field& f) {
    const core::TYPDATUM d = m.date(f);
    return d.ROK * 10000 + d.MES * 100 + d.DEN;
  };
  // The parental leave the maternity-leave start is set against.
  e.maternity_from = date_number(master::kmen::ZACRD);
  e.maternity_to = date_number(master::kmen::KONRD);
  e.account_from = DateNumber(k, 469);
  e.account_to = DateNumber(k, 470);
  e.date636 = DateNumber(k, 636);
  e.paternity_taken = m.u8(master::kmen::DNYOTCOVSKE);        // 57g
  e.maternity_end_day = m.i16(master::kmen::ZUSTATMATDOV);     // 53b
  e.sick_days_before = m.i16(master::kmen::KDNYNEMOC);
  e.sick_continues = m.u8(master::kmen::NEMPOSLDEN);  // sick on the last day of last month
  e.agreement_hours_year = m.i32(master::kmen::DOHODYODPRHOD) / 100.0;  // stored in hundredths
  // Kept in hundredths under a whole-number definition; the rules compare hours.
  e.weekly_hours = k.m().i16(master::kmen_items::ActualWeeklyHours) / 100.0;
  e.holiday_daily_hours = k.m().i16(master::kmen::DENNIUVAZ) / 100.0;
  e.personal_leave_entitlement = m.u8(master::kmen_items::FreeDaysEntitlement);
  e.personal_leave_taken = m.u8(master::kmen_items::FreeDaysTaken);
  // In hours (both in the same hundredths) from P902 3 on, else in days.
  e.health_leave_entitlement =
      P902 >= 3 ? m.i32(master::kmen_items::SickHoursEntitlement) : m.u8(master::kmen_items::SickDaysEntitlement);
  e.health_leave_taken = P902 >= 3 ? m.i32(master::kmen::SICKDAYSCERPHOD) : m.u8(master::kmen::SICKDAYSCERP);
  // The bankruptcy's debt (8Ac): not 0 while the employee is in insolvency.
  e.insolvency = m.i32(master::Member(master::kmen::BANKROT, 0, master::bankrot::DLUH));
  // Two views of the same rows: deduction_rows keeps all 50 at their positions, blank ones
  // included, while constant_deductions collects the rows where kind or order is not 0.
  for (int row = 1; row <= 50; ++row) {
    TConstantDeduction d;
    d.Druh = k.m().u8(master::Member(master::kmen::SR, row - 1, master::sr_row::DRUH));
    d.Poradi = k.m().u8(master::Member(master::kmen::SR, row - 1, master::sr_row::PORADI));
    e.deduction_rows[static_cast<std::size_t>(row - 1)] = d;
    if (d.Poradi != 0 || d.Druh != 0) e.constant_deductions.push_back(d);
  }
  const TKmenMonthlyItems* items = MonthlyItemsOf(k);
  if (items == nullptr) return e;
  if (items->wage_items)
    for (int i = 0; i < items->wage_items->Count(); ++i) {
      // This m is the item and hides the reference to the master record of the same name.
      const auto* m = items->wage_items->ItemAs<Type_MSO_obj>(i);
      e.wage_items.push_back({m->WageItemNumber(), m->Amount(), m->Shared16()});
    }
  if (items->deductions)
    for (int i = 0; i < items->deductions->Count(); ++i) {
      const auto* m = items->deductions->ItemAs<Type_MSO_obj>(i);
      // The last two values of the entry are read from the slot form of the item, not through its
      // accessors.
      const TVetaMesp slot = m->ToSlot();
      e.deductions.push_back({m->DeductionKind(), m->Amount(), m->Shared16(),
                              static_cast<std::int32_t>(slot.i32(mesp::KODPRIJ)), slot.u8(mesp::KODVYSTB)});
    }
  if (items->deviations)
    for (int i = 0; i < items->deviations->Count(); ++i) {
      const auto* m = items->deviations->ItemAs<Type_MSO_obj>(i);
      e.deviations.push_back({m->DeviationCodeOrKept(), m->FirstDay(), m->LastDay(), m->LastDay(), m->Hours(),
                              m->Shared16(), m->Days()});
    }
  return e;
}

namespace {
// Shared by the stop at one employee, which appends the person, and by the exception handler,
// which has no employee to name.
constexpr const char* kUnexpectedCheckFailure =
    "Nelze pokračovat, neočekávaná chyba při\rkontrole: dat zaměstnanců před výpočtem "
    "\rNEBO kontrole souboru rozvrhů pracovní doby\rNEBO kontrole souboru hrubých mezd";
}  // namespace

// The order matters: items are loaded, converted, sorted and saved before the rules read them, so
// the rules judge the state that was stored. The converted flag is set right after the conversion
// and stays true even if a later step returns false.
bool RunEmployeeChecks(master::TExtObjectListKmen& list, TExtObjectListMzErrorLog& protocol,
                       TExtObjectListOdchylky& kinds, const TMsoLinks& links,
                       const TEmployeeCheckServices& services, bool& converted) {
  converted = false;
  // Without the schedules every scheduled day would read as not worked.
  if (services.fill_schedules && !services.fill_schedules()) {
    (void)core::InformOk("Chyba", "Nepodařilo se naplnit seznamy rozvrhů pracovní doby");
    return false;
  }
  // Remembers who had item lists before this run, so that a failed load releases the newly created
  // ones and leaves the earlier ones alone.
  std::vector<bool> held(static_cast<std::size_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i)
    held[static_cast<std::size_t>(i)] = MonthlyItemsOf(*list.ItemAs<master::Type_Kmen_obj>(i)) != nullptr;
  int unread = 0;
  if (!FillMonthlyItems(list, links, {}, -1, &unread) || unread != 0) {
    // Lists of a block that could not be read are empty: saving them would
    // wipe that employee's items, so the lists this run loaded are let go.
    for (int i = 0; i < list.Count(); ++i)
      if (!held[static_cast<std::size_t>(i)]) FreeMonthlyItemLists(*list.ItemAs<master::Type_Kmen_obj>(i));
    return false;
  }
  // Gives the shift length of one day, or nothing if there is no schedule service, no schedule for
  // the employee, or a day outside 1 to 31. The hours are indexed by the day itself, not by day
  // minus one.
  const TScheduleHours hours = [&](const master::Type_Kmen_obj& k, int day) -> std::optional<double> {
    if (!services.schedule) return std::nullopt;
    const std::optional<TMonthSchedule> s = services.schedule(k);
    if (!s || day < 1 || day > 31) return std::nullopt;
    return s->hours[static_cast<std::size_t>(day)];
  };
  // Done before sorting and saving, so the converted items are put in order and stored in their
  // new form.
  if (ConvertFullDayDeviations(list, kinds, hours)) converted = true;
  {
    core::TShowObject& progress = core::ShowObject();
    core::TProgresPanel* bar = nullptr;
    progress.AddBar(bar);
    progress.SetWindowAndBarText(bar, "Setřídění měsíčních položek každého zaměstnance");
    progress.SetBarRange(bar, 0, list.Count());
    for (int i = 0; i < list.Count(); ++i) {
      progress.SetBarText(bar, std::to_string(i) + " / " + std::to_string(list.Count() - 1));
      progress.SetBarPosition(bar, i);
      TKmenMonthlyItems* items = MonthlyItemsOf(*list.ItemAs<master::Type_Kmen_obj>(i));
      if (items == nullptr) continue;
      if (items->wage_items) items->wage_items->SortByIndex(3, -1, false);
      if (items->deductions) items->deductions->SortByIndex(4, -1, false);
      if (items->deviations) items->deviations->SortByIndex(5, -1, false);
    }
    progress.RemoveBar(bar);
  }
  if (!UlozVsemMSOopenOnce(list)) return false;

  std::vector<master::Type_Kmen_obj*> by_birth;
  for (int i = 0; i < list.Count(); ++i) by_birth.push_back(list.ItemAs<master::Type_Kmen_obj>(i));
  // Returns a sorted copy and leaves the list untouched. The key is built once per employee
  // instead of at each comparison.
  const auto ordered = [](std::vector<master::Type_Kmen_obj*> v, std::string (*key)(const master::Type_Kmen_obj&)) {
    std::vector<std::pair<std::string, master::Type_Kmen_obj*>> keyed;
    for (master::Type_Kmen_obj* k : v) keyed.emplace_back(key(*k), k);
    // Compares the keys alone. Comparing whole pairs would order equal keys by memory address,
    // which can change from run to run. The stable sort keeps the incoming order, so by_employment
    // leaves equal keys in birth number order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = keyed[i].second;
    return v;
  };
  by_birth = ordered(by_birth, &BirthNumberOrderKey);
  const std::vector<master::Type_Kmen_obj*> by_employment =
      ordered(by_birth, [](const master::Type_Kmen_obj& k) { return EmploymentKey(k); });

  TBirthNumberGroups groups(services.groups);
  // The group keeps pointers to its members until it is evaluated.
  std::vector<TGroupMember> members(by_birth.size());
  for (std::size_t i = 0; i < by_birth.size(); ++i) {
    master::Type_Kmen_obj& k = *by_birth[i];
    // Marked records are neither checked nor grouped, but they remain in by_employment, which the
    // master data check receives.
    if (k.LoadMarker() != 0) continue;
    members[i] = GroupMemberOf(k);
    // Passes false for every member; the last group is closed by Finish after the loop.
    groups.Collect(members[i], false);
    // A check that gives up on an employee stops the whole run; the user
    // must learn at whom, or the computation would just not start.
    const auto stopped = [&k] {
      (void)core::InformOk("Chyba", std::string(kUnexpectedCheckFailure) + "\rZaměstnanec: " +
                                        std::to_string(k.PersonalNumber()) + " " + k.FullName(false));
      return false;
    };
    // The index is the position in birth number order, not the position in the list.
    if (services.master_data && !services.master_data(static_cast<int>(i), k, by_employment)) return stopped();
    // Handed first to CheckMonthlyInputItems and then to the absence and agreement check, so these
    // two calls cannot change places.
    TMonthItemsSummary summary{};
    const TMonthCheckEmployee view = MonthCheckEmployeeOf(k, services.company.P902);
    // Without a schedule service or a schedule for this employee, the rules get a
    // default-constructed one.
    const TMonthSchedule schedule =
        services.schedule ? services.schedule(k).value_or(TMonthSchedule{}) : TMonthSchedule{};
    std::vector<TMonthCheckFinding> findings;
    if (!CheckMonthlyInputItems(view, services.company, schedule, summary, findings)) return stopped();
    // Written employee by employee, so findings on earlier employees are already in the protocol
    // when a later one stops the run.
    if (!AppendFindings(findings, protocol)) return stopped();
    if (services.absence_and_agreement && !services.absence_and_agreement(k, summary)) return stopped();
  }
  // Also when the last record was one the loader marked.
  groups.Finish();
  return true;
}

// The reminder comes first because it shortens the list: employees in state 30 reach neither the
// employee checks nor the gross wage check.
bool RunPreComputationChecks(master::TExtObjectListKmen& list, TExtObjectListMzErrorLog& protocol,
                             TExtObjectListOdchylky& kinds, const TMsoLinks& links,
                             const TCheckRunServices& services, bool& converted) {
  // Exceptions derived from std::exception end in a message and a false result; other types pass
  // on to the caller.
  try {
    // A protocol entry that could not be written is reported by the
    // protocol itself; the reminder does not stop the run.
    (void)WarnWorkState30(list, protocol);
    if (!RunEmployeeChecks(list, protocol, kinds, links, services.employees, converted)) return false;
    // Built from the list as it stands now, in list order. It includes the marked records that the
    // employee checks skipped.
    std::vector<TGrossWageEmployee> employees;
    for (int i = 0; i < list.Count(); ++i) {
      auto* k = list.ItemAs<master::Type_Kmen_obj>(i);
      TGrossWageEmployee g;
      g.id = k->EmployeeId();
      g.department = k->m().i32(master::kmen::UTVAR);
      g.personal_number = k->PersonalNumber();
      g.name = k->m().text(master::kmen::JMENOIDX);
      g.full_name = k->FullName(false);
      g.position = k->HfPos();
      g.category = k->m().u8(master::kmen::KATZPRAC);
      employees.push_back(std::move(g));
    }
    std::vector<TMonthCheckFinding> findings;
    const TGrossWageCheckResult gross =
        CheckGrossWageFile(services.gross_wage_path, employees, services.custom_variant_code, findings);
    // Comes before the test of the result, so the findings reach the protocol even when the gross
    // wage file stops the run.
    if (!AppendFindings(findings, protocol)) return false;
    if (!gross.ok) {
      (void)core::InformOk(gross.caption, gross.message);
      return false;
    }
    return true;
  } catch (const std::exception&) {
    (void)core::InformOk("Chyba", kUnexpectedCheckFailure);
    return false;
  }
}

}  // namespace pel::payrolldata::monthchecks
