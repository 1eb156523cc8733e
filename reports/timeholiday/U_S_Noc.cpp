/*
 * Reports four-shift and night hours by giving its texts, items and period to the shared hour-kind
 * report. RunNightHours fills and sorts the view, loads the department names and creates the job
 * on that view; PrepareNightHoursJob then sets the paging flag and hands over to
 * PrepareHourKindJob. The flag sits in the run state because the layout builder receives only a
 * stream. The job is built on a reference to the view, so the run state holds them both.
 */
#include "reports/timeholiday/U_S_Noc.h"

#include <algorithm>
#include <memory>

#include "master/kmen/TExtObjectListKmen.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/functions/ItemKeys.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

struct TNocRun : TJobViewRunState<NocHodTKovraSes, NocHodTTableIndexFilter> {
  bool paging = false;
};
TNocRun& Run() { return base::CurrentAppContext().LayerState<TNocRun>(); }

}  // namespace

// A single month is still written as a range: 1, 1 and 2026 give "01 - 01 / 2026".
std::string NightHoursPeriodText(int first, int last, int year) {
  return TwoDigits(first) + " - " + TwoDigits(last) + " / " + std::to_string(year);
}

// Built anew on each call. The job's constructor, the layout and the preparation each ask for it,
// so they work from the same items in the same order.
THourKindReport NightHoursReport() {
  THourKindReport r{"NocHod", "JmenoTituly", "Noční hodiny", "Přehled o nočních hodinách za období   ", false, {}};
  for (const char* item : {"h_Hod4Smena", "h_HodNoc"}) {
    std::string code;
    payrolldata::HourItemCodeOfAlias(item, code);
    r.kinds.push_back({item, code});
  }
  return r;
}

bool NocHodTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                              std::string& text) {
  // Only the first 50 characters of a key are passed on; a shorter key goes through unchanged.
  return TExtTableIndexFilter::GetRowItemByKey(row, key.substr(0, 50), list, value, text);
}

NocHodTKovraSes::NocHodTKovraSes(printtemplates::TLayoutBuilder builder, NocHodTTableIndexFilter& view)
    : THourKindsSes(std::move(builder), view, NightHoursReport()) {}

bool NightHoursPaging() { return Run().paging; }

void BuildNightHoursLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Noční hodiny",
                             [](printtemplates::TptsSestava& t) { FillHourKindLayout(t, NightHoursReport(), NightHoursPaging()); });
}

bool PrepareNightHoursJob(NocHodTKovraSes& job, int year) {
  auto& view = static_cast<NocHodTTableIndexFilter&>(*job.GetFilter());
  // A page per department when the option table's row of the report asks.
  params::TParam* p = params::CompanyParamsOrNull();
  // Has to be set before the call below, so that the layout builder finds this run's value.
  // Without company parameters paging is off.
  Run().paging = p != nullptr && p->GetOptionTableFlag(12);
  return PrepareHourKindJob(job, NightHoursReport(), NightHoursPeriodText(view.FirstMonth, view.LastMonth, year));
}

void FreeNightHours() { Run().Free(); }

void RunNightHours() {
  FreeNightHours();
  TNocRun& run = Run();
  if (!WageSheetFileExists()) return;
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  // Code 1 leads to sort index 2 below, any other code to index 7.
  const std::uint8_t order = p.GetOptionTableCode(12);
  run.view = std::make_unique<NocHodTTableIndexFilter>();
  NocHodTTableIndexFilter& view = *run.view;
  view.FirstMonth = 1;
  // A processing month of 0 still gives the range January to January.
  view.LastMonth = std::max(1, static_cast<int>(p.GetMonth()));
  view.NaplnData_Kmen_MzlPol({}, {}, view.FirstMonth, view.LastMonth, 1, false, false, false, false);
  // Without a list the run ends here, before a job is made.
  if (!view.EOLKmen) return;
  // Department, then personal number or name.
  view.EOLKmen->SortByIndex(order == 1 ? 2 : 7, -1, false);
  view.EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view.EOLNazUt->Load({});
  run.job = std::make_unique<NocHodTKovraSes>(BuildNightHoursLayout, view);
  if (!PrepareNightHoursJob(*run.job, p.GetYear())) return;
  (void)run.job->Execute(false);
}

}  // namespace pel::reports
