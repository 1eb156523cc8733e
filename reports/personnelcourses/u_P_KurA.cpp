#include "reports/personnelcourses/u_P_KurA.h"

#include <memory>
#include <string>
#include <utility>

#include "core/app/program_settings.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "payrolldata/courses/Courses.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"
#include "reports/personnelcourses/CourseLayout.h"
#include "reports/personnelcourses/CourseRange.h"
#include "reports/personnelcourses/PersonnelLists.h"

namespace pel::reports::personnelcourses {

namespace {

TJobRun<TKurAKovraSes> g_run;

class TJob : public TKurAKovraSes {
 public:
  TJob(printtemplates::TLayoutBuilder builder, tableview::TExtTableIndexFilter* view)
      : TKurAKovraSes(std::move(builder), view, true) {}
};

payrolldata::TExtObjectListKurs* CoursesOf(master::Type_Pers_obj& person, int kind) {
  return dynamic_cast<payrolldata::TExtObjectListKurs*>(person.LinkedList(kind));
}

int UPKurACountOf(payrolldata::TExtObjectListKurs* list) { return list ? list->Count() : 0; }

bool IsEmpty(core::TYPDATUM d) { return d.DEN == 0 && d.MES == 0 && d.ROK == 0; }

}  // namespace

const std::string& CourseSeparator() {
  static const std::string line(112, '_');
  return line;
}

bool KurATTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                            std::string& text) {
  // The employee's department by its name; every other item is the list's.
  if (const TEmployeeColumn column = DepartmentColumn(key)) return EmployeeColumnItem(*this, column, row, list, value, text);
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

void TKurAKovraSes::CollectRows(int list) {
  ForEachListedEmployee(*this, list, [&](int /*row*/, master::Type_Kmen_obj& e, master::Type_Pers_obj& person,
                                       tableview::TExtTableIndexFilter& view, core::TRadkySloupceSes& rows) {
    payrolldata::TExtObjectListKurs* completed = CoursesOf(person, 1);
    payrolldata::TExtObjectListKurs* required = CoursesOf(person, 2);
    const std::string department = std::to_string(e.ItemInteger("Y1b"));
    const std::string department_name = DepartmentNameOf(view, e);
    rows.NewItem();
    rows.AddCell(NameWithTitles(e));
    rows.AddCell(std::to_string(e.PersonalNumber()));
    rows.AddCell(department);
    rows.AddCell(department_name);
    for (int i = 0; i < 6; ++i) rows.AddCell({});
    rows.AddCell(UPKurACountOf(completed) + UPKurACountOf(required) == 0 ? CourseSeparator() : std::string());
    rows.CommitItem();
    const auto course_row = [&](payrolldata::Type_Kurs_obj& course, bool with_dates) {
      rows.NewItem();
      rows.AddCell({});
      rows.AddCell({});
      rows.AddCell(department);
      rows.AddCell(department_name);
      for (const char* key : {"UH002", "UHKTe", "UH001", "UHFTe"}) rows.AddCell(course.ItemText(key));
      const core::TYPDATUM start = course.Image().Date(2), end = course.Image().Date(3);
      if (!with_dates || (IsEmpty(start) && IsEmpty(end))) {
        rows.AddCell({});
        rows.AddCell({});
      } else {
        rows.AddCell(DayMonthText(start) + " - " + course.ItemText("3UH02"));
        rows.AddCell(std::to_string(course.ItemInteger("UH003")) + ",- Kč");
      }
      rows.AddCell(CourseSeparator());
      rows.CommitItem();
    };
    for (int c = 0; c < UPKurACountOf(completed); ++c)
      if (payrolldata::Type_Kurs_obj* course = completed->ItemAt(c)) course_row(*course, true);
    for (int c = 0; c < UPKurACountOf(required); ++c)
      if (payrolldata::Type_Kurs_obj* course = required->ItemAt(c)) course_row(*course, false);
  });
}

void RunEmployeeCourses() {
  g_run.job.reset();
  g_run.params.Ensure();
  g_run.job = std::make_unique<TJob>(BuildEmployeeCoursesLayout, new KurATTableIndexFilter());
  tableview::TExtTableIndexFilter& view = *g_run.job->GetFilter();
  const int index = LoadChosenEmployees(view, "S07T", nullptr, [&](int chosen) {
    LoadCourseCodeLists(view);
    view.EnsureUnits();
    return LoadEmployeeCourses(view, chosen, 2) && LoadEmployeeCourses(view, chosen, 1);
  });
  if (index < 0) return;
  g_run.job->BeginProgress("Kurzy zaměstnanců", 60);
  for (const char* column : {"JmenoTituly", "Y1a", "Y1b", "NUT02", "_Termin", "_NazevKurA", "_TextKurA", "_Zarizeni",
                             "_DatumOdDo", "_Cena", "_Podtrzeno"})
    g_run.job->AddColumn(column, 1);
  PrintPersonnelCourseJob(*g_run.job, index, "Kurzy zaměstnanců");
}

void FreeEmployeeCourses() {
  g_run.params.Free();
  g_run.job.reset();
}

}  // namespace pel::reports::personnelcourses
