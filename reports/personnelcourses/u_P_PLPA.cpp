/*
 * Prints the employees picked in a selection list, each followed by his medical checks. A run
 * fills a view with the chosen employees and their checks of both kinds, gives the job its twelve
 * columns and prints it, while the row collector writes one head row per employee and then one row
 * per check. The job and the parameters sit in one file-level run state, which keeps them after
 * printing until the next run replaces the job or the release function frees both.
 */
#include "reports/personnelcourses/u_P_PLPA.h"

#include <memory>
#include <string>
#include <utility>

#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"
#include "reports/personnelcourses/CourseLayout.h"
#include "reports/personnelcourses/CourseRange.h"
#include "reports/personnelcourses/PersonnelLists.h"
#include "reports/personnelcourses/u_P_KurA.h"
#include "reports/personnelcourses/u_P_PLP.h"

namespace pel::reports::personnelcourses {

namespace {

TJobRun<TPLPAllKovraSes> g_run;

class TJob : public TPLPAllKovraSes {
 public:
  TJob(printtemplates::TLayoutBuilder builder, tableview::TExtTableIndexFilter* view)
      : TPLPAllKovraSes(std::move(builder), view, true) {}
};

// The cast gives null when the person has no list of that kind or one of another type.
// UPPLPACountOf counts null as 0, so the loops over such a list do nothing.
payrolldata::TExtObjectListLekProhl* ChecksOf(master::Type_Pers_obj& person, int kind) {
  return dynamic_cast<payrolldata::TExtObjectListLekProhl*>(person.LinkedList(kind));
}

int UPPLPACountOf(payrolldata::TExtObjectListLekProhl* list) { return list ? list->Count() : 0; }

}  // namespace

PLPAllTTableIndexFilter::PLPAllTTableIndexFilter() = default;
PLPAllTTableIndexFilter::~PLPAllTTableIndexFilter() = default;

bool PLPAllTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                              std::string& text) {
  // The column function is non-null for just the two computed keys, so every other key falls
  // through to the base.
  if (const TCourseListColumn column = CourseListColumn(key)) return EmployeeColumnItem(*this, column, row, list, value, text);
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

void TPLPAllKovraSes::CollectRows(int list) {
  // Head rows and check rows both carry twelve cells, in the order of the columns that
  // RunEmployeeMedicalChecks adds. A cell added to one kind of row has to be matched in the other
  // and in that column list, or the values slide under the wrong headings.
  ForEachListedEmployee(*this, list, [&](int r, master::Type_Kmen_obj& e, master::Type_Pers_obj& person,
                                       tableview::TExtTableIndexFilter& view, core::TRadkySloupceSes& rows) {
    payrolldata::TExtObjectListLekProhl* completed = ChecksOf(person, 5);
    payrolldata::TExtObjectListLekProhl* required = ChecksOf(person, 6);
    const std::string department = std::to_string(e.ItemInteger("Y1b"));
    const std::string department_name = DepartmentNameOf(view, e);
    rows.NewItem();
    rows.AddCell(NameWithTitles(e));
    rows.AddCell(std::to_string(e.PersonalNumber()));
    rows.AddCell(view.RowItemTextByKey(r, "Y2abc", list));
    rows.AddCell(JobFunctionOf(view, e));
    rows.AddCell(department);
    rows.AddCell(department_name);
    for (int i = 0; i < 5; ++i) rows.AddCell({});
    // The head row takes the separator only when there are no checks. With 2 completed and 1
    // required check it stays empty, since each check row brings its own.
    rows.AddCell(UPPLPACountOf(completed) + UPPLPACountOf(required) == 0 ? CourseSeparator() : std::string());
    rows.CommitItem();
    const auto check_row = [&](payrolldata::Type_LekProhl_obj& check) {
      rows.NewItem();
      for (int i = 0; i < 4; ++i) rows.AddCell({});
      rows.AddCell(department);
      rows.AddCell(department_name);
      for (const char* key : {"UH002", "UHLPT", "UH001", "UHFTe"}) rows.AddCell(check.ItemText(key));
      const core::TYPDATUM done = check.Image().Date(2);
      // A date with day, month and year all 0 means the check has no date yet. The cell is then
      // left empty instead of showing zeros.
      rows.AddCell(done.DEN == 0 && done.MES == 0 && done.ROK == 0 ? std::string() : core::DateToDotText(done));
      rows.AddCell(CourseSeparator());
      rows.CommitItem();
    };
    for (int c = 0; c < UPPLPACountOf(completed); ++c)
      if (payrolldata::Type_LekProhl_obj* check = completed->ItemAt(c)) check_row(*check);
    for (int c = 0; c < UPPLPACountOf(required); ++c)
      if (payrolldata::Type_LekProhl_obj* check = required->ItemAt(c)) check_row(*check);
  });
}

void RunEmployeeMedicalChecks() {
  // The previous job goes first, before a new view is made for the new one.
  g_run.job.reset();
  g_run.params.Ensure();
  auto* own_view = new PLPAllTTableIndexFilter();
  g_run.job = std::make_unique<TJob>(BuildEmployeeMedicalChecksLayout, own_view);
  PLPAllTTableIndexFilter& view = *own_view;
  // The code list is loaded before the checks because both loads are handed view.Checks to link
  // to. Kind 5 is loaded only if kind 6 succeeded.
  const int index = LoadChosenEmployees(view, "S15T", nullptr, [&](int chosen) {
    LoadCheckCodeLists(view, view.Checks);
    return LoadEmployeeChecks(view, chosen, 6, view.Checks.get()) && LoadEmployeeChecks(view, chosen, 5, view.Checks.get());
  });
  // A negative index ends the run without printing. The job already built stays in g_run until the
  // next run or the release.
  if (index < 0) return;
  g_run.job->BeginProgress("Lékařské prohlídky", 60);
  // This order is the cell order of CollectRows, from the name with titles in cell 1 to the
  // separator in cell 12.
  for (const char* column : {"JmenoTituly", "Y1a", "Y2abc", "_Funkce", "Y1b", "NUT02", "_Termin", "_Nazev", "_Text",
                             "_Zarizeni", "_Datum", "_Podtrzeno"})
    g_run.job->AddColumn(column, 1);
  PrintPersonnelCourseJob(*g_run.job, index, "Lékařské prohlídky zaměstnanců");
}

void FreeEmployeeMedicalChecks() {
  g_run.params.Free();
  g_run.job.reset();
}

}  // namespace pel::reports::personnelcourses
