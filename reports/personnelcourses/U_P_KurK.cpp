/*
 * Runs the report of required courses by course: it loads all accepted employees sorted by
 * department and name, asks for the range and the courses, and prints one row per matching course.
 * RunCoursesByCourse leaves the range and the chosen numbers in file-level variables, because
 * CollectRows receives just the index list when the job prints. The rows come out in the order of
 * the chosen numbers, and each carries running counts whose last value in a group is its total. A
 * run that stops early leaves its job in place until FreeCoursesByCourse or the next run.
 */
#include "reports/personnelcourses/U_P_KurK.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/program_settings.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personnelcourses/CourseLayout.h"
#include "reports/personnelcourses/CourseRange.h"
#include "reports/personnelcourses/PersonnelLists.h"

namespace pel::reports::personnelcourses {

namespace {

TJobRun<bycourse::TSkoKovraSes> g_run;
TCourseRange g_range;
// The chosen course numbers, whose order is the order of the groups on the page.
std::vector<int> g_codes;

// The chooser lives in the state of the current app context, under a local type that keeps it
// apart from other state of the same function type.
TCourseCodeChooser& InstalledChooser() {
  struct TState : TCourseCodeChooser {};
  return base::CurrentAppContext().LayerState<TState>();
}

class TJob : public bycourse::TSkoKovraSes {
 public:
  TJob(printtemplates::TLayoutBuilder builder, tableview::TExtTableIndexFilter* view)
      : TSkoKovraSes(std::move(builder), view, true) {}
};

// Appends to codes, so the caller clears them first. Without a chooser the record numbered 0 is
// left out; false means that the user gave up and the run ends.
bool ChooseCourses(payrolldata::TExtObjectListCis& courses, std::vector<int>& codes) {
  if (InstalledChooser()) return InstalledChooser()(courses, codes);
  for (int i = 0; i < courses.Count(); ++i)
    if (payrolldata::Type_Cis_obj* c = courses.RecordAt(i); c && c->GetNumber() != 0) codes.push_back(c->GetNumber());
  return true;
}

}  // namespace

// Hands back the chooser installed before, so a caller can put it back afterwards.
TCourseCodeChooser SetCourseCodeChooser(TCourseCodeChooser chooser) {
  return std::exchange(InstalledChooser(), std::move(chooser));
}

namespace bycourse {

bool SkoTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  // The employee's department by its name; every other item is the list's.
  if (const TEmployeeColumn column = DepartmentColumn(key)) return EmployeeColumnItem(*this, column, row, list, value, text);
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

// Walks all employees once per chosen course. The department count relies on the employees being
// sorted by department: were they mixed, a department would start again at 1 on each return to it.
void TSkoKovraSes::CollectRows(int list) {
  tableview::TExtTableIndexFilter* view = GetFilter();
  core::TRadkySloupceSes* rows = RowTable();
  if (!view || !view->EOLKmen || !rows) return;
  const int count = view->RowCount(list);
  BeginSubProgress("Práce s daty", 0, static_cast<int>(g_codes.size()));
  int step = 0;
  for (const int code : g_codes) {
    ++step;
    SubProgressStep(std::to_string(step) + " / " + std::to_string(g_codes.size()), step);
    int course_count = 0, department_count = 0;
    // Starts at -1 for each course, so the first department met resets its count even when it is
    // the one the previous course ended with.
    std::int32_t previous_department = -1;
    for (int r = 0; r < count; ++r) {
      master::Type_Kmen_obj* e = view->EOLKmen->RecordAt(r, list);
      master::Type_Pers_obj* person = e ? PersonalRecordOf(*e) : nullptr;
      if (!person) continue;
      // List 2 is the required courses, the kind RunCoursesByCourse has loaded.
      auto* courses = dynamic_cast<payrolldata::TExtObjectListKurs*>(person->LinkedList(2));
      if (!courses) continue;
      const std::int32_t department = e->ItemInteger("Y1b");
      for (int c = 0; c < courses->Count(); ++c) {
        payrolldata::Type_Kurs_obj* course = courses->ItemAt(c);
        if (!course) continue;
        // Each department counts its own employees, within each course.
        if (department != previous_department) department_count = 0;
        // Moved on even for a course the next line drops, which does no harm, as the count is
        // already 0 for the new department.
        previous_department = department;
        if (!DateInCourseRange(course->Image().Date(1), g_range) || course->ItemInteger("UHKCi") != code) continue;
        // With employees 101 and 102 in department 1 and 103 in department 2, one matching course
        // each, the course count runs 1, 2, 3 and the department count 1, 2, 1.
        ++course_count;
        ++department_count;
        const std::string course_number = course->ItemText("UHKCi");
        rows->NewItem();
        rows->AddCell(NameWithTitles(*e));
        rows->AddCell(std::to_string(e->PersonalNumber()));
        rows->AddCell(std::to_string(department));
        rows->AddCell(DepartmentNameOf(*view, *e));
        for (const char* key : {"UH002", "UHKTe", "UH001"}) rows->AddCell(course->ItemText(key));
        rows->AddCell(course_number);
        rows->AddCell("Celkem kurz " + course_number + " - počet zaměstnanců : " + std::to_string(course_count));
        rows->AddCell("Celkem útvar " + std::to_string(department) +
                      " - počet zaměstnanců : " + std::to_string(department_count));
        rows->CommitItem();
      }
    }
  }
  EndSubProgress();
}

}  // namespace bycourse

// The order matters: the sort precedes the row collection that counts by department, the code
// lists precede the course choice that shows them, and the personal data precede the courses
// attached to them.
void RunCoursesByCourse() {
  g_run.job.reset();
  // The codes of the last run must go, since ChooseCourses adds to the vector.
  g_codes.clear();
  g_run.params.Ensure();
  g_run.job = std::make_unique<TJob>(BuildCoursesByCourseLayout, new bycourse::SkoTTableIndexFilter());
  tableview::TExtTableIndexFilter& view = *g_run.job->GetFilter();
  if (!LoadReportEmployees(view, AcceptCoursesReportEmployee)) return;
  // By department, then by name.
  view.EOLKmen->SortByIndex(7, -1, true);
  if (!view.LoadPersonalData(false, true, -1)) return;
  LoadCourseCodeLists(view);
  g_range = WidestCourseRange(params::CompanyParams().GetYear(), core::DateToPeriod(core::TodayDate()));
  if (!ChooseAllOrPeriod(g_range.from, g_range.to, g_range.today)) return;
  if (!ChooseCourses(*view.EOLCis5, g_codes)) return;
  view.EnsureUnits();
  if (!LoadEmployeeCourses(view, -1, 2)) return;
  g_run.job->BeginProgress("Povinné kursy zaměstnanců", 60);
  // The columns stand in the order in which CollectRows adds its cells; a change to one needs the
  // same change to the other.
  for (const char* column :
       {"JmenoTituly", "Y1a", "Y1b", "NUT02", "UH002", "UHKTe", "UH001", "UHKCi", "PocetKurs", "PocetUtvar"})
    g_run.job->AddColumn(column, 1);
  PrintPersonnelCourseJob(*g_run.job, -1,
                          "Budoucí kurzy - zaměstnanci ve vybraných kurzech " + CourseRangeText(g_range, false));
}

void FreeCoursesByCourse() {
  g_run.params.Free();
  g_run.job.reset();
}

}  // namespace pel::reports::personnelcourses
