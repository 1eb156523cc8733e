#include "reports/personnelcourses/u_P_PLP.h"

#include <memory>
#include <string>
#include <utility>

#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"
#include "platform/bytes/computed_items.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"
#include "reports/personnelcourses/CourseLayout.h"
#include "reports/personnelcourses/PersonnelLists.h"

namespace pel::reports::personnelcourses {

namespace {

TJobRun<TPLPKovraSes> g_run;
tableview::TExtTableIndexFilter* g_lender = nullptr;

class TJob : public TPLPKovraSes {
 public:
  TJob(printtemplates::TLayoutBuilder builder, tableview::TExtTableIndexFilter* view)
      : TPLPKovraSes(std::move(builder), view, true) {}
};

std::string Title(int variant) {
  if (variant == 1) return "Budoucí lékařské prohlídky";
  if (variant == 2) return "Historie lékařských prohlídek";
  return {};
}

}  // namespace

PLPTTableIndexFilter::PLPTTableIndexFilter() = default;
PLPTTableIndexFilter::~PLPTTableIndexFilter() = default;

std::string JobFunctionOf(tableview::TExtTableIndexFilter& view, master::Type_Kmen_obj& employee) {
  // Function 0 is the list's "--" entry: an employee without a function.
  const std::int32_t id = employee.ItemInteger("Y6c");
  if (!view.EOLExtCis || id == 0) return {};
  return view.EOLExtCis->AbbreviationById(id);
}

TCourseListColumn CourseListColumn(std::string_view key) {
  static constexpr auto kColumns = platform::MakeComputedItems<TCourseListColumn>({
      {"NUT02", DepartmentNameOf},
      {"_Funkce", JobFunctionOf},
  });
  const auto* column = kColumns.Find(key);
  return column ? column->fn : nullptr;
}

bool PLPTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  if (const TCourseListColumn column = CourseListColumn(key)) return EmployeeColumnItem(*this, column, row, list, value, text);
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

TMedicalChecksReportRun& MedicalChecksReportRun() {
  struct TState : TMedicalChecksReportRun {};
  return base::CurrentAppContext().LayerState<TState>();
}

void TPLPKovraSes::CollectRows(int list) {
  const TMedicalChecksReportRun& run = MedicalChecksReportRun();
  ForEachListedEmployee(*this, list, [&](int r, master::Type_Kmen_obj& e, master::Type_Pers_obj& person,
                                       tableview::TExtTableIndexFilter& view, core::TRadkySloupceSes& rows) {
    auto* checks = dynamic_cast<payrolldata::TExtObjectListLekProhl*>(person.LinkedList(run.file_kind));
    if (!checks) return;
    for (int c = 0; c < checks->Count(); ++c) {
      payrolldata::Type_LekProhl_obj* check = checks->ItemAt(c);
      if (!check) continue;
      // A completed check counts by the date done, a required one by its due date.
      const core::TYPDATUM date = check->Image().Date(run.file_kind == 5 ? 2 : 1);
      if (!DateInCourseRange(date, run.range)) continue;
      rows.NewItem();
      rows.AddCell(NameWithTitles(e));
      rows.AddCell(std::to_string(e.PersonalNumber()));
      rows.AddCell(std::to_string(e.ItemInteger("Y1b")));
      rows.AddCell(DepartmentNameOf(view, e));
      rows.AddCell(view.RowItemTextByKey(r, "Y2abc", list));
      rows.AddCell(JobFunctionOf(view, e));
      rows.AddCell(check->ItemText("UH002"));
      rows.AddCell(check->ItemText("UHLPT"));
      rows.AddCell(check->ItemText("UH001"));
      rows.AddCell(check->ItemText("UHFTe"));
      if (run.variant == 2) rows.AddCell(core::DateToDotText(check->Image().Date(2)));
      rows.CommitItem();
    }
  });
}

void RunMedicalChecksReport(int file_kind, tableview::TExtTableIndexFilter* caller_view, std::int32_t employee_id) {
  g_run.job.reset();
  g_lender = nullptr;
  g_run.params.Ensure();
  TMedicalChecksReportRun& run = MedicalChecksReportRun();
  run = {};
  run.employee_id = employee_id;
  run.view_borrowed = caller_view != nullptr;
  ChooseReportKind(run.variant, run.file_kind, caller_view != nullptr, file_kind, 5, 6);
  auto* own_view = new PLPTTableIndexFilter();
  g_run.job = std::make_unique<TJob>(BuildMedicalChecksReportLayout, own_view);
  PLPTTableIndexFilter& view = *own_view;
  run.range = WidestCourseRange(params::CompanyParams().GetYear(),
                                core::SubPeriods(3, core::DateToPeriod(core::TodayDate())));
  int index = -1;
  if (caller_view) {
    g_lender = caller_view;
    index = BorrowForOneEmployee(*caller_view, view, employee_id);
    if (index < 0) return;
  } else {
    index = LoadChosenEmployees(view, "S15T", &run.range, [&](int chosen) {
      LoadCheckCodeLists(view, view.Checks);
      return LoadEmployeeChecks(view, chosen, run.file_kind, view.Checks.get());
    });
    if (index < 0) return;
  }
  view.AktIndexOL = index;
  g_run.job->BeginProgress("Povinná lékařská prohlídka", 60);
  for (const char* column :
       {"JmenoTituly", "Y1a", "Y1b", "NUT02", "Y2abc", "_Funkce", "_Termin", "_Nazev", "_Text", "_Zarizeni"})
    g_run.job->AddColumn(column, 1);
  if (run.variant == 2) g_run.job->AddColumn("_Datum", 1);
  std::string title = Title(run.variant);
  if (!caller_view) title += CourseRangeText(run.range, true);
  PrintPersonnelCourseJob(*g_run.job, index, title);
}

void FreeMedicalChecksReport() {
  if (g_run.job && g_lender) {
    tableview::TExtTableIndexFilter& view = *g_run.job->GetFilter();
    if (view.EOLKmen) view.EOLKmen->FreeLastIndexList();
    ReturnPersonnelLists(view, *g_lender);
  }
  g_lender = nullptr;
  g_run.params.Free();
  g_run.job.reset();
}

}  // namespace pel::reports::personnelcourses
