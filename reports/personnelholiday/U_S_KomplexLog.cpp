/*
 * Turns stored logs into rows of text cells and prints them through two similar report runs. Each
 * run drops its earlier job, loads its logs into local lists, flattens them to strings, and only
 * then creates a print job from a layout builder. Columns, layout and row table are set up in that
 * order before the rows go in and the job is executed. The job and its parameters stay in
 * per-report state taken from the application context, so they outlive the run until the matching
 * free call or the next run.
 */
#include "reports/personnelholiday/U_S_KomplexLog.h"

#include <memory>
#include <string>

#include "core/recordlist/TPoleObj.h"
#include "base/app/AppContext.h"
#include "printtemplates/KovraSes.h"
#include "records/logs/company_log.h"
#include "records/logs/gdpr_log.h"
#include "records/logs/event_log.h"
#include "records/logs/combined_log.h"
#include "records/logs/master_change_log.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports::personnelholiday {

namespace {

// A type of its own for each report, although nothing is added to the base: LayerState is asked by
// type, so the two reports keep separate jobs and parameters.
struct TComplexLogUnit : TJobRunState {};
TComplexLogUnit& Complex() { return base::CurrentAppContext().LayerState<TComplexLogUnit>(); }

struct TStateChangeUnit : TJobRunState {};
TStateChangeUnit& StateChange() { return base::CurrentAppContext().LayerState<TStateChangeUnit>(); }

// The result of GetItem is dropped along with the numeric value, so an item that sets no text
// comes back as an empty string. ComplexLogRows relies on this when it tests the detail.
std::string ObjItem(records::Type_ObjLog_obj& e, int code) {
  double value = 0;
  std::string text;
  (void)e.GetItem({}, code, value, text, 0);
  return text;
}

// Cells go in by position, so a row must have its cells in the order in which the caller added the
// columns.
void FillRows(printtemplates::TExtKovraSes& job, const std::vector<std::string>& cells_of_row) {
  job.RowTable()->NewItem();
  for (const std::string& cell : cells_of_row) job.RowTable()->AddCell(cell);
  job.RowTable()->CommitItem();
}

}  // namespace

// Kind 0 goes to cells 0-2, every other kind to cells 3-5. Kinds 2 and 3 may give a second row
// with only cell 5 filled, so the result can be longer than the log: a kind 3 entry with a detail
// gives two rows, without one a single row. The order of the log is kept.
std::vector<TComplexLogRow> ComplexLogRows(records::TExtObjectListObjLog& log) {
  std::vector<TComplexLogRow> rows;
  for (int i = 0; i < log.Count(); ++i) {
    records::Type_ObjLog_obj* e = log.RecordAt(i);
    if (!e) continue;
    const std::string when = ObjItem(*e, 10549), who = ObjItem(*e, 10503), what = ObjItem(*e, 10506);
    if (e->Kind() == 0) {
      rows.push_back({when, who, what, "", "", ""});
      continue;
    }
    rows.push_back({"", "", "", when, who, what});
    if (e->Kind() == 2 || e->Kind() == 3) {
      const std::string detail = ObjItem(*e, 10507);
      if (!detail.empty()) rows.push_back({"", "", "", "", "", detail});
    }
  }
  return rows;
}

std::vector<TStateChangeRow> StateChangeLogRows(records::TExtObjectListGdprLog& log) {
  // Sorts the caller's own list in place, so its order has changed after the call. Rows of one
  // employee must be adjacent for the printed groups to hold together.
  log.SortWithCompare(&records::CompareGdprLogByEmployeeTime, -1, true);
  std::vector<TStateChangeRow> rows;
  for (int i = 0; i < log.Count(); ++i) {
    records::Type_GdprLog_obj* e = log.RecordAt(i);
    if (!e) continue;
    const std::string id = e->ItemTextByCode(10202, 0);
    // Built afresh from each entry, for example "Dvořák Eva; ID: 7; Rodné číslo: 8001010001".
    // Entries of one employee recorded under different names therefore carry different headings,
    // while the ID in cell 0 stays the same.
    const std::string heading = e->ItemTextByCode(10297, 0) + "; ID: " + id + "; " + e->ItemTextByCode(10298, 0) +
                                ": " + e->ItemTextByCode(kGdprIdentifier, 0);
    rows.push_back({id, heading, e->ItemTextByCode(10299, 0), e->ItemTextByCode(10296, 0),
                    e->ItemTextByCode(10294, 0), e->ItemTextByCode(kGdprLogin, 0), e->ItemTextByCode(10208, 0)});
  }
  return rows;
}

void RunComplexLog() {
  TComplexLogUnit& unit = Complex();
  unit.job.reset();
  unit.params.Ensure();
  // The four logs; one that cannot be read is told by its loader and left out.
  records::TExtObjectListKovraLog program;
  records::TExtObjectListFirmaLog company;
  records::TExtObjectListGdprLog gdpr;
  records::TExtObjectListZmenKmenUd changes;
  // Any result but Loaded becomes a null pointer, which the merging Load below receives in place
  // of that list.
  const auto loaded = [](auto& list) { return list.Load({}) == core::LoadResult::Loaded ? &list : nullptr; };
  auto* p = loaded(program);
  auto* c = loaded(company);
  auto* g = loaded(gdpr);
  auto* z = loaded(changes);
  records::TExtObjectListObjLog log;
  // The previous job is already gone here, so an early return leaves the report without a job.
  if (log.Load(p, c, g, z, {}) != core::LoadResult::Loaded) return;
  // The rows hold their own strings, so nothing printed later depends on the local log lists.
  const std::vector<TComplexLogRow> rows = ComplexLogRows(log);
  unit.params.Ensure();
  unit.job = printtemplates::TExtKovraSes::CreateForRows(BuildComplexLogLayout);
  printtemplates::TExtKovraSes& job = *unit.job;
  job.BeginProgress("Komplexní log", 6);
  // Same order as the cells of TComplexLogRow: three for the program log, then three for the
  // others.
  for (int id : {65001, 65002, 65003, 65011, 65012, 65013}) job.AddColumnById(id, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  job.BuildRowTable();
  for (const TComplexLogRow& row : rows) FillRows(job, {row.begin(), row.end()});
  job.SetParameter(0, CompanyParameterText("P001"));
  job.PublishColumnNames();
  (void)job.Execute(false);
}

void FreeComplexLog() {
  Complex().job.reset();
  Complex().params.Free();
}

// Has a single source, so unlike the complex log it ends without a job as soon as that log does
// not load.
void RunStateChangeLog() {
  TStateChangeUnit& unit = StateChange();
  unit.job.reset();
  unit.params.Ensure();
  records::TExtObjectListGdprLog gdpr;
  if (gdpr.Load({}) != core::LoadResult::Loaded) return;
  const std::vector<TStateChangeRow> rows = StateChangeLogRows(gdpr);
  unit.params.Ensure();
  unit.job = printtemplates::TExtKovraSes::CreateForRows(BuildStateChangeLogLayout);
  printtemplates::TExtKovraSes& job = *unit.job;
  job.BeginProgress("Zaměstnanec - změny stavu log", 500);
  // The employee ID is cell 0 of TStateChangeRow and the six columns added next are cells 1 to 6.
  // A change of order here must be made in StateChangeLogRows too.
  job.AddColumnById(10202, 0);
  for (int id : {65001, 10299, 10296, 10294, kGdprLogin, 10208}) job.AddColumnById(id, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  job.BuildRowTable();
  for (const TStateChangeRow& row : rows) FillRows(job, {row.begin(), row.end()});
  job.SetParameter(0, CompanyParameterText("P001"));
  job.PublishColumnNames();
  (void)job.Execute(false);
}

void FreeStateChangeLog() {
  StateChange().job.reset();
  StateChange().params.Free();
}

}  // namespace pel::reports::personnelholiday
