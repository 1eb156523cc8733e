/*
 * Runs the overtime report on top of the shared hour-kind code, supplying the list of kinds, the
 * month range and the company's options. RunOvertimeHoursReport fills the view first and then
 * creates the job over it, since the job's constructor reads WithTimeOff. The same kinds are
 * generated afresh for the job, its layout and its preparation, so all three must be given the
 * same flag.
 */
#include "reports/timeholiday/U_S_Cas.h"

#include <memory>

#include "master/kmen/TExtObjectListKmen.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/functions/ItemKeys.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

struct TCasRun : TJobViewRunState<PrescasTKovraSes, PrescasTTableIndexFilter> {};
// View, job and parameters are held in the application context, so they remain after
// RunOvertimeHoursReport returns, until they are freed.
TCasRun& Run() { return base::CurrentAppContext().LayerState<TCasRun>(); }

}  // namespace

THourKindReport OvertimeHoursReport(bool with_time_off) {
  THourKindReport r{"Prescas", "Jmeno", "Přesčasové hodiny", "Přehled o přesčasových hodinách za období   ", true, {}};
  for (const char* item : {"h_Prescas1", "h_Prescas2", "h_Prescas3", "h_SvatekPresc1", "h_SvatekPresc2"}) {
    std::string code;
    payrolldata::HourItemCodeOfAlias(item, code);
    r.kinds.push_back({item, code});
  }
  // The hours of time off in lieu have no code of their own in the tables.
  if (with_time_off) {
    r.kinds.push_back({"h_HodProNahrVolno", "H30"});
    r.kinds.push_back({"h_HodNahrVolna", "H31"});
  }
  return r;
}

// The layout callback captures both flags by value and so does not depend on the view when it is
// called. Changing WithTimeOff after construction would leave the layout with the old kinds.
PrescasTKovraSes::PrescasTKovraSes(PrescasTTableIndexFilter& view, bool paging)
    : THourKindsSes([with_time_off = view.WithTimeOff, paging](
                        std::ostream& out) { BuildOvertimeHoursLayout(out, with_time_off, paging); },
                    view, OvertimeHoursReport(view.WithTimeOff)) {}

void BuildOvertimeHoursLayout(std::ostream& out, bool with_time_off, bool paging) {
  (void)WriteTemplateGuarded(out, "Přesčasové hodiny", [&](printtemplates::TptsSestava& t) {
    FillHourKindLayout(t, OvertimeHoursReport(with_time_off), paging);
  });
}

bool PrepareOvertimeHoursJob(PrescasTKovraSes& job, int year) {
  auto& view = static_cast<PrescasTTableIndexFilter&>(*job.GetFilter());
  return PrepareHourKindJob(job, OvertimeHoursReport(view.WithTimeOff),
                            MonthRangeTitle(view.FirstMonth, view.LastMonth, year));
}

void FreeOvertimeHoursReport() { Run().Free(); }

void RunOvertimeHoursReport() {
  // Freed before the first early return, so a cancelled run does not keep the previous one's data.
  FreeOvertimeHoursReport();
  TCasRun& run = Run();
  if (!WageSheetFileExists()) return;
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  const std::uint8_t order = p.GetOptionTableCode(12);
  int first = 1, last = 1;
  if (!AskReportMonths(p.GetMonth(), first, last)) return;
  run.view = std::make_unique<PrescasTTableIndexFilter>();
  PrescasTTableIndexFilter& view = *run.view;
  // Must be set before the job is created below.
  view.WithTimeOff = p.GetParamP124() == 70;
  view.FirstMonth = first;
  view.LastMonth = last;
  view.NaplnData_Kmen_MzlPol({}, {}, first, last, 0, true, false, false, false);
  if (!view.EOLKmen) return;
  // Department, then personal number or name.
  view.EOLKmen->SortByIndex(order == 1 ? 2 : 7, -1, false);
  view.EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view.EOLNazUt->Load({});
  // The job works on the view by reference, so the run state holds on to both.
  run.job = std::make_unique<PrescasTKovraSes>(view, p.GetOptionTableFlag(12));
  if (!PrepareOvertimeHoursJob(*run.job, p.GetYear())) return;
  (void)run.job->Execute(false);
}

}  // namespace pel::reports
