/*
 * Runs the report of one kind of courses per employee, either from the menu with questions or from
 * the personnel editor without them. RunCoursesReport settles the variant and file kind in the
 * shared run state, fills the job's view by loading or by borrowing, and prints; CollectRows reads
 * the same run state to pick the course list, the deciding date and the extra cells. In an editor
 * run the lists belong to the job's view until FreeCoursesReport moves them back, so each such run
 * has to be followed by that release, even one that printed nothing.
 */
#include "reports/personnelcourses/U_P_Kurz.h"

#include <memory>
#include <string>
#include <utility>

#include "core/app/program_settings.h"
#include "core/inform/F_Inform.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"
#include "payrolldata/departments/Departments.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"
#include "reports/personnelcourses/CourseLayout.h"
#include "reports/personnelcourses/PersonnelLists.h"

namespace pel::reports::personnelcourses {

namespace {

TJobRun<TSkoKovraSes> g_run;
// The editor's view whose lists the job's view holds until the release.
tableview::TExtTableIndexFilter* g_lender = nullptr;

class TJob : public TSkoKovraSes {
 public:
  TJob(printtemplates::TLayoutBuilder builder, tableview::TExtTableIndexFilter* view)
      : TSkoKovraSes(std::move(builder), view, true) {}
};

std::unique_ptr<TSkoKovraSes> NewJob() {
  return std::make_unique<TJob>(BuildCoursesReportLayout, new SkoTTableIndexFilter());
}

std::string CourseText(payrolldata::Type_Kurs_obj& course, const char* key) { return course.ItemText(key); }

// The required title ends with a space because the range text is appended to it; a variant other
// than 1 or 2 gets an empty title.
std::string Title(int variant) {
  if (variant == 1) return "Budoucí kurzy zaměstnanců ";
  if (variant == 2) return "Historie uskutečněných kurzů zaměstnanců";
  return {};
}

}  // namespace

// One run state per app context, reset at the start of each run; the reference stays the way to
// reach it from the rows.
TCoursesReportRun& CoursesReportRun() {
  struct TState : TCoursesReportRun {};
  return base::CurrentAppContext().LayerState<TState>();
}

bool SkoTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  // The employee's department by its name; every other item is the list's.
  if (const TEmployeeColumn column = DepartmentColumn(key)) return EmployeeColumnItem(*this, column, row, list, value, text);
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

// Gives eight cells per course, and ten in variant 2. The count and order have to match the
// columns added in RunCoursesReport.
void TSkoKovraSes::CollectRows(int list) {
  const TCoursesReportRun& run = CoursesReportRun();
  ForEachListedEmployee(*this, list, [&](int /*row*/, master::Type_Kmen_obj& e, master::Type_Pers_obj& person,
                                       tableview::TExtTableIndexFilter& view, core::TRadkySloupceSes& rows) {
    // The file kind doubles as the number of the linked list, 1 completed and 2 required. An
    // employee whose list is not there adds no rows.
    auto* courses = dynamic_cast<payrolldata::TExtObjectListKurs*>(person.LinkedList(run.file_kind));
    if (!courses) return;
    for (int c = 0; c < courses->Count(); ++c) {
      payrolldata::Type_Kurs_obj* course = courses->ItemAt(c);
      if (!course) continue;
      // The completed course counts by its actual end, the required one by
      // its due date.
      const core::TYPDATUM date = course->Image().Date(run.file_kind == 1 ? 3 : 1);
      // A course without a date passes any range, so it is printed too.
      if (!DateInCourseRange(date, run.range)) continue;
      rows.NewItem();
      rows.AddCell(NameWithTitles(e));
      rows.AddCell(std::to_string(e.PersonalNumber()));
      rows.AddCell(std::to_string(e.ItemInteger("Y1b")));
      rows.AddCell(DepartmentNameOf(view, e));
      rows.AddCell(CourseText(*course, "UH002"));
      rows.AddCell(CourseText(*course, "UHKTe"));
      rows.AddCell(CourseText(*course, "UH001"));
      rows.AddCell(CourseText(*course, "UHFTe"));
      if (run.variant == 2) {
        // The start goes without its year and the end in full: 1 April to 2 April 2026 becomes
        // "01.04-02.04.2026".
        rows.AddCell(DayMonthText(course->Image().Date(2)) + "-" + CourseText(*course, "3UH02"));
        rows.AddCell(std::to_string(course->ItemInteger("UH003")) + ",- Kč");
      }
      rows.CommitItem();
    }
  });
}

// Clears the previous job and the lender first, then resets the run state before the new values
// are set, so nothing of an earlier run carries over.
void RunCoursesReport(int file_kind, tableview::TExtTableIndexFilter* caller_view, std::int32_t employee_id) {
  g_run.job.reset();
  g_lender = nullptr;
  g_run.params.Ensure();
  TCoursesReportRun& run = CoursesReportRun();
  run = {};
  run.employee_id = employee_id;
  run.view_borrowed = caller_view != nullptr;
  ChooseReportKind(run.variant, run.file_kind, caller_view != nullptr, file_kind, 1, 2);
  g_run.job = NewJob();
  tableview::TExtTableIndexFilter& view = *g_run.job->GetFilter();
  // Also the range of an editor run, which is not asked: for 2026 it reaches from January 2011 to
  // December 2041.
  run.range = WidestCourseRange(params::CompanyParams().GetYear(), core::DateToPeriod(core::TodayDate()));
  int index = -1;
  if (caller_view) {
    // Noted before the lists move, so that the release can return them even if the run stops on
    // the next check.
    g_lender = caller_view;
    index = BorrowForOneEmployee(*caller_view, view, employee_id);
    if (index < 0) return;
  } else {
    // Called once the employees are chosen and their personal data loaded. The code lists come
    // first here, because the course loader is given them.
    index = LoadChosenEmployees(view, "S07T", &run.range, [&](int chosen) {
      LoadCourseCodeLists(view);
      view.EnsureUnits();
      return LoadEmployeeCourses(view, chosen, run.file_kind);
    });
    if (index < 0) return;
  }
  view.AktIndexOL = index;
  g_run.job->BeginProgress("Povinné kursy zaměstnanců", 60);
  for (const char* column : {"JmenoTituly", "Y1a", "Y1b", "NUT02", "_Termin", "_NazevSko", "_TextSko", "_Zarizeni"})
    g_run.job->AddColumn(column, 1);
  if (run.variant == 2) {
    g_run.job->AddColumn("_DatumOdDo", 1);
    g_run.job->AddColumn("_Cena", 1);
  }
  std::string title = Title(run.variant);
  // The range is named when the user was asked for it; an editor run keeps the bare title.
  if (!caller_view) title += CourseRangeText(run.range, true);
  PrintPersonnelCourseJob(*g_run.job, index, title);
}

// The lists go back before the job is destroyed, as its view holds them. Without a lender there is
// nothing to return and the job's view keeps its own lists.
void FreeCoursesReport() {
  if (g_run.job && g_lender) {
    tableview::TExtTableIndexFilter& view = *g_run.job->GetFilter();
    // Drops the one-employee index list that BorrowForOneEmployee added, so the lender gets its
    // employee list with the index lists it had. Without an employee list none was made.
    if (view.EOLKmen && CoursesReportRun().view_borrowed) view.EOLKmen->FreeLastIndexList();
    ReturnPersonnelLists(view, *g_lender);
  }
  g_lender = nullptr;
  g_run.params.Free();
  g_run.job.reset();
}

// Null before the first run and after the release.
TSkoKovraSes* CoursesReportJob() { return g_run.job.get(); }

}  // namespace pel::reports::personnelcourses
