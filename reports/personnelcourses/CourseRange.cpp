/*
 * Settles which months a report covers and which employees it takes, and makes the texts its rows
 * and title need. WidestCourseRange gives the starting range, ChooseAllOrPeriod lets the installed
 * dialog narrow a pair of periods, and DateInCourseRange and CourseRangeText then read the range.
 * The dialog is the one thing kept between calls, in the current application context. Order
 * between periods is tested through Key.
 */
#include "reports/personnelcourses/CourseRange.h"

#include <cstdio>
#include <utility>

#include "core/inform/F_Inform.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "payrolldata/departments/Departments.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::personnelcourses {

namespace {

TAllOrPeriodDialog& InstalledDialog() {
  // A type local to this function gives the dialog a slot of its own in the context, apart from
  // other states of the same base type.
  struct TState : TAllOrPeriodDialog {};
  return base::CurrentAppContext().LayerState<TState>();
}

// Year and month become one ordered number: 12/2023 gives 202312, which is below 202401 for
// 01/2024.
int Key(core::TYPOBDOBI p) { return p.ROK * 100 + p.MES; }

std::string CourseRangeTwo(int n) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}

std::string MonthYear(core::TYPOBDOBI p) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d/%04d", p.MES, p.ROK);
  return buffer;
}

}  // namespace

TAllOrPeriodDialog SetAllOrPeriodDialog(TAllOrPeriodDialog dialog) {
  // Returns the dialog installed before, so a caller can put it back later.
  return std::exchange(InstalledDialog(), std::move(dialog));
}

bool ChooseAllOrPeriod(core::TYPOBDOBI& from, core::TYPOBDOBI& to, core::TYPOBDOBI today) {
  if (Key(from) > Key(to)) {
    (void)core::InformOk("Interní chyba",
                         "Interní chyba - nesprávně zvoleny parametry\rInformujte prosím neprodleně naši firmu\r"
                         "(OdObdobi > DoObdobi)");
    return false;
  }
  if (!InstalledDialog()) return true;
  // The dialog works on copies, so a cancel or a reversed answer leaves the caller's periods
  // untouched.
  core::TYPOBDOBI chosen_from = from, chosen_to = to;
  if (!InstalledDialog()(today, chosen_from, chosen_to)) return false;
  // A dialog never closes on a reversed range; one that did is not trusted.
  if (Key(chosen_from) > Key(chosen_to)) return false;
  from = chosen_from;
  to = chosen_to;
  return true;
}

TCourseRange WidestCourseRange(int processed_year, core::TYPOBDOBI today) {
  TCourseRange r;
  r.today = today;
  // Month first, then year: for 2024 the range runs from 01/2009 to 12/2039.
  r.from = {1, static_cast<std::uint16_t>(processed_year - 15)};
  r.to = {12, static_cast<std::uint16_t>(processed_year + 15)};
  r.initial_from = r.from;
  r.initial_to = r.to;
  return r;
}

bool DateInCourseRange(core::TYPDATUM date, const TCourseRange& range) {
  // An empty date is let through before the conversion, since its key of 0 would fall below the
  // range.
  if (date.DEN == 0 && date.MES == 0 && date.ROK == 0) return true;
  const int key = Key(core::DateToPeriod(date));
  // Both end months count in full, because the day plays no part in the key.
  return Key(range.from) <= key && key <= Key(range.to);
}

std::string CourseRangeText(const TCourseRange& range, bool leading_space) {
  if (range.from == range.to) return "v měsíci " + MonthYear(range.from);
  // The unchanged range is known by comparison with the initial copy, so choosing the widest
  // months by hand gives no text either.
  if (range.from == range.initial_from && range.to == range.initial_to) return {};
  return std::string(leading_space ? " " : "") + "za období " + MonthYear(range.from) + " - " + MonthYear(range.to);
}

bool AcceptCoursesReportEmployee(master::Type_Kmen_obj& employee) {
  if (employee.ItemBool("Zrusen")) return false;
  const std::uint8_t state = employee.ItemByte("Y10d");
  // States 8 and 9 are left out, as is everything above 10.
  return state < 8 || state == 10;
}

std::string DepartmentNameOf(tableview::TExtTableIndexFilter& view, master::Type_Kmen_obj& employee) {
  if (!view.EOLNazUt) return {};
  const payrolldata::Type_NazUt_obj* unit = view.EOLNazUt->FindByNumber(employee.ItemInteger("Y1b"));
  return unit ? unit->GetName() : std::string();
}

std::string NameWithTitles(master::Type_Kmen_obj& employee) {
  std::string text;
  double value = 0;
  (void)employee.GetItemByKey("JmenoTituly", text, value);
  return text;
}

std::string DayMonthText(core::TYPDATUM date) { return CourseRangeTwo(date.DEN) + "." + CourseRangeTwo(date.MES); }

}  // namespace pel::reports::personnelcourses
