#pragma once
// What the course and medical-check reports share: the range of months a
// report takes its entries from (all records, or the months the user
// chooses), its text in the title, the employees the reports look at and
// the department name of a row.

#include <functional>
#include <string>

#include "core/dates/S_DATE.h"
#include "reports/frame/report_fwd.h"

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::reports::personnelcourses {

// The dialog that asks for all records or a range of months: today's
// period and the widest range in, the chosen range out; true on OK. The
// window programs install it (personnelcoursesforms/).
using TAllOrPeriodDialog =
    std::function<bool(core::TYPOBDOBI today, core::TYPOBDOBI& from, core::TYPOBDOBI& to)>;
TAllOrPeriodDialog SetAllOrPeriodDialog(TAllOrPeriodDialog dialog);

// A caller's range whose start is after its end is a fault of the caller:
// the internal-error message and false without a dialog. Otherwise the
// installed dialog's answer; after a cancel the range stays as given.
// Without a dialog installed every record is taken (true, range unchanged).
[[nodiscard]] bool ChooseAllOrPeriod(core::TYPOBDOBI& from, core::TYPOBDOBI& to, core::TYPOBDOBI today);

// The range of a run: the widest one (January of the processed year - 15
// to December of the processed year + 15), its copy, and the chosen one.
struct TCourseRange {
  core::TYPOBDOBI today{};
  core::TYPOBDOBI from{}, to{};
  core::TYPOBDOBI initial_from{}, initial_to{};
};
[[nodiscard]] TCourseRange WidestCourseRange(int processed_year, core::TYPOBDOBI today);

// An entry's date within the range; an entry without a date always is.
[[nodiscard]] bool DateInCourseRange(core::TYPDATUM date, const TCourseRange& range);

// The title's range text: "v měsíci MM/RRRR" for one month, nothing for
// the widest range, else "za období MM/RRRR - MM/RRRR", with a space in
// front when `leading_space`.
[[nodiscard]] std::string CourseRangeText(const TCourseRange& range, bool leading_space);

// Not cancelled, work status below 8 or 10.
[[nodiscard]] bool AcceptCoursesReportEmployee(master::Type_Kmen_obj& employee);

// The name of the employee's department ("Y1b") in the view's department
// list; empty when there is none.
[[nodiscard]] std::string DepartmentNameOf(tableview::TExtTableIndexFilter& view, master::Type_Kmen_obj& employee);

// "JmenoTituly" of the master record: the name, with the titles when the
// master parameters say so.
[[nodiscard]] std::string NameWithTitles(master::Type_Kmen_obj& employee);

// Two-digit day and month "DD.MM" of a date.
[[nodiscard]] std::string DayMonthText(core::TYPDATUM date);

}  // namespace pel::reports::personnelcourses
