/*
 * Fills a report's view in stages and walks the employees it ends up with. An interactive run goes
 * through LoadChosenEmployees, which loads the master list, asks for the range and the selection,
 * adds the personal data and then calls back for the course or check lists. A run from the editor
 * moves the lists out of the editor's view instead and narrows them to one employee by an index
 * list. Course and check lists hang on the personal record, so personal data have to be in place
 * before them.
 */
#include "reports/personnelcourses/PersonnelLists.h"

#include <memory>
#include <utility>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"
#include "payrolldata/departments/Departments.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportSelection.h"
#include "reports/personnelcourses/CourseRange.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::personnelcourses {

// The view owns the new list before it is read, so EOLKmen is set even after a failed load.
// Callers must go by the result, not by the pointer.
bool LoadReportEmployees(tableview::TExtTableIndexFilter& view, TEmployeeAccept accept) {
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  master::TExtObjectListKmen& list = *view.EOLKmen;
  list.KeepStatus30 = false;
  list.KeepCancelled = true;
  return list.Load([accept](core::TObject* item, int) {
           auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
           return e && accept(*e);
         }) == core::LoadResult::Loaded;
}

void LoadCourseCodeLists(tableview::TExtTableIndexFilter& view) { view.EnsureCourseList(3); }

master::Type_Pers_obj* PersonalRecordOf(master::Type_Kmen_obj& employee) {
  return dynamic_cast<master::Type_Pers_obj*>(employee.PersonalRecord());
}

// Needs the personal data and the code lists loaded first: an employee without a personal record
// is passed over without an error, so without personal data nothing would be loaded and the result
// would still be true. An index of -1 stands for the whole list.
bool LoadEmployeeCourses(tableview::TExtTableIndexFilter& view, int index, int kind) {
  const int count = view.EOLKmen->CountOf(index);
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i, index);
    master::Type_Pers_obj* person = e ? PersonalRecordOf(*e) : nullptr;
    if (!person) continue;
    if (!payrolldata::LoadCourseList(*person, kind, view.EOLCis5.get(), kind == 2 ? view.EOLKurs.get() : nullptr,
                                     view.EOLCis8.get()))
      return false;
  }
  return true;
}

// The check code list comes as a parameter because LoadCheckCodeLists hands it to the caller,
// while the firm list is taken from the view.
bool LoadEmployeeChecks(tableview::TExtTableIndexFilter& view, int index, int kind,
                        payrolldata::TExtObjectListCis* checks) {
  const int count = view.EOLKmen->CountOf(index);
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i, index);
    master::Type_Pers_obj* person = e ? PersonalRecordOf(*e) : nullptr;
    if (!person) continue;
    if (!payrolldata::LoadExaminationList(*person, kind, checks, view.EOLCis8.get())) return false;
  }
  return true;
}

namespace {

// Borrowing and returning both go through this one enumeration, so a list added here travels in
// both directions and none is left behind in the report's view.
template <class F>
void EachList(tableview::TExtTableIndexFilter& a, tableview::TExtTableIndexFilter& b, F move) {
  move(a.EOLKmen, b.EOLKmen);
  move(a.EOLPers, b.EOLPers);
  move(a.EOLCis5, b.EOLCis5);
  move(a.EOLCis8, b.EOLCis8);
  move(a.EOLKurs, b.EOLKurs);
  move(a.EOLNazUt, b.EOLNazUt);
  move(a.EOLExtCis, b.EOLExtCis);
}

}  // namespace

void BorrowPersonnelLists(tableview::TExtTableIndexFilter& from, tableview::TExtTableIndexFilter& to) {
  EachList(from, to, [](auto& source, auto& target) {
    // An empty source leaves the target as it was; a filled one replaces what the target held.
    if (source) target = std::move(source);
  });
}

// The lists have moved even when the answer is -1, so the caller still owes the lender a
// ReturnPersonnelLists. The index list made here is added to the lender's own employee list and
// has to be freed before that goes back.
int BorrowForOneEmployee(tableview::TExtTableIndexFilter& lender, tableview::TExtTableIndexFilter& view,
                         std::int32_t employee_id) {
  BorrowPersonnelLists(lender, view);
  if (!view.EOLKmen) return -1;
  return view.EOLKmen->CreateFilteredIndexList([employee_id](core::TObject* item, int) {
    auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
    return e && e->EmployeeId() == employee_id;
  });
}

void ReturnPersonnelLists(tableview::TExtTableIndexFilter& from, tableview::TExtTableIndexFilter& to) {
  EachList(from, to, [](auto& source, auto& target) {
    // A list the target has gained in the meantime wins; the borrowed one then stays with the
    // source.
    if (source && !target) target = std::move(source);
  });
}

TEmployeeColumn DepartmentColumn(std::string_view key) {
  static constexpr auto kColumns = platform::MakeComputedItems<TEmployeeColumn>({
      {"NUT02", DepartmentNameOf},
  });
  const auto* column = kColumns.Find(key);
  return column ? column->fn : nullptr;
}

// The column must not be null. A row without an employee still answers true, with empty text and
// 0, so the key counts as handled.
bool EmployeeColumnItem(tableview::TExtTableIndexFilter& view, TEmployeeColumn column, int row, int list,
                        double& value, std::string& text) {
  value = 0;
  master::Type_Kmen_obj* e = view.EOLKmen ? view.EOLKmen->RecordAt(row, list) : nullptr;
  text = e ? column(view, *e) : std::string();
  return true;
}

// Report 99 passes completed 1 and required 2: from the editor, asked kind 1 gives file kind 1 and
// variant 2, and asked kind 0 gives file kind 2 and variant 1. From the menu without start
// parameters the variant is 0, which reads the required file.
void ChooseReportKind(int& variant, int& file_kind, bool from_editor, int asked_kind, int completed, int required) {
  if (from_editor) {
    file_kind = asked_kind == completed ? completed : required;
    variant = file_kind == completed ? 2 : 1;
    return;
  }
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  variant = sp ? sp->GetActionParameter() : 0;
  file_kind = variant == 2 ? completed : required;
}

int LoadChosenEmployees(tableview::TExtTableIndexFilter& view, const char* selection, TCourseRange* range,
                        const std::function<bool(int index)>& load_lists) {
  if (!LoadReportEmployees(view, AcceptCoursesReportEmployee)) return -1;
  if (range && !ChooseAllOrPeriod(range->from, range->to, range->today)) return -1;
  if (!SelectReportEmployees(view, selection)) return -1;
  // Read after the selection, which leaves the chosen index list here; the personal data are then
  // loaded for that list alone.
  const int index = view.AktIndexOL;
  if (!view.LoadPersonalData(false, false, index)) return -1;
  return load_lists(index) ? index : -1;
}

// The load results are dropped, so an unreadable code list does not stop the report at this point.
void LoadCheckCodeLists(tableview::TExtTableIndexFilter& view, std::unique_ptr<payrolldata::TExtObjectListCis>& checks) {
  checks = std::make_unique<payrolldata::TExtObjectListPersCis>(7);
  (void)checks->Load(nullptr);
  view.EOLCis8 = std::make_unique<payrolldata::TExtObjectListPersCis>(8);
  (void)view.EOLCis8->Load(nullptr);
  view.EnsureUnits();
  view.EOLExtCis = std::make_unique<payrolldata::TExtObjectListExtMzdyCis>(1);
  (void)view.EOLExtCis->Load(nullptr);
}

void ForEachListedEmployee(printtemplates::TExtKovraSes& job, int list, const TEachListedEmployee& each) {
  tableview::TExtTableIndexFilter* view = job.GetFilter();
  core::TRadkySloupceSes* rows = job.RowTable();
  if (!view || !view->EOLKmen || !rows) return;
  const int count = view->RowCount(list);
  job.BeginSubProgress("Práce s daty", 0, count);
  for (int r = 0; r < count; ++r) {
    master::Type_Kmen_obj* e = view->EOLKmen->RecordAt(r, list);
    master::Type_Pers_obj* person = e ? PersonalRecordOf(*e) : nullptr;
    if (!person) continue;
    // The step follows the row, not the employees handled: with five rows and no personal record
    // in the third, the steps are 1, 2, 4 and 5 of 5.
    job.SubProgressStep(std::to_string(r + 1) + " / " + std::to_string(count), r + 1);
    each(r, *e, *person, *view, *rows);
  }
  job.EndSubProgress();
}

}  // namespace pel::reports::personnelcourses
