/*
 * Prints the rebate list as a table whose layout and job columns both come from kColumns.
 * BuildRebateListPrint takes the caller's table or makes its own SZPVPOJTTableIndexFilter, loads
 * and counts the records and returns a job that the app context's state keeps owning. In its own
 * table the cells come from GetRowItemByKey, which fetches the record through RebateOfRow.
 * FreeRebateListPrint ends the job and undoes the company parameters if they were created here.
 */
#include "filings/pvpoj/forms/RebateListPrint.h"

#include <memory>
#include <ostream>

#include "filings/pvpoj/PvpojEditing.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/premium_rebates.h"
#include "platform/state/process_state.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::filings::pvpoj {

namespace {

struct TRebatePrintRun {
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  // Set when BuildRebateListPrint had to create the company parameters, so that
  // FreeRebateListPrint resets those and no others.
  bool own_params = false;
};

TRebatePrintRun& Run() { return pel::base::CurrentAppContext().LayerState<TRebatePrintRun>(); }

[[maybe_unused]] const bool kRebatePrintRegistered = platform::register_process_state(
    "the premium rebate list print", [] { FreeRebateListPrint(); }, [] { return !Run().job; });

// One entry serves the caption, the body cell and the job's column, so the layout and the job
// agree on the name. x and width share the page's units: the first column runs from 20 to 180 and
// the next starts at 185.
struct TColumn {
  const char* name;
  int kind;
  const char* caption;
  int x, width;
  printtemplates::TAlignSet align;
};

constexpr TColumn kColumns[] = {
    {"Y104a", 1, "Příjmení", 20, 160, reports::pts::kLeft},
    {"Y104b", 1, "Jméno", 185, 110, reports::pts::kLeft},
    {"Y2abc", 6, "Datum nar.", 300, 100, reports::pts::kLeft},
    {"RodCis", 1, "Rodné číslo", 405, 110, reports::pts::kLeft},
    {"VymerovaciZaklad", 3, "Základ", 520, 100, reports::pts::kRight},
    {"kratsiPracovniDoba", 0, "Hodiny", 625, 90, reports::pts::kRight},
    {"DuvodSlevy", 1, "Důvod", 720, 60, reports::pts::kCentre},
};

// Gives nullptr without a loaded list and also when the item is not a rebate record, so one null
// check is enough for the caller.
payrolldata::Type_SezSlevZamPVPOJ_obj* RebateOfRow(tableview::TExtTableIndexFilter& t, int row, int list) {
  payrolldata::TExtObjectListSezSlevZamPVPOJ* rebates = t.EOLSezSlevZamPVPOJ.get();
  if (rebates == nullptr) return nullptr;
  return dynamic_cast<payrolldata::Type_SezSlevZamPVPOJ_obj*>(rebates->GetItemChecked(row, list));
}

}  // namespace

// A negative list number means the whole list, any other the records under that index list.
int SZPVPOJTTableIndexFilter::RowCount(int list) {
  if (!EOLSezSlevZamPVPOJ) return 0;
  return list < 0 ? EOLSezSlevZamPVPOJ->Count() : EOLSezSlevZamPVPOJ->CountOf(list);
}

// Returns true even for a row without a record, which then prints as an empty cell. The value
// stays 0 throughout: numeric columns are delivered as text too.
bool SZPVPOJTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                               std::string& text) {
  value = 0;
  text.clear();
  payrolldata::Type_SezSlevZamPVPOJ_obj* r = RebateOfRow(*this, row, list);
  // Only the first 50 characters of the key count; a shorter or empty key passes unchanged.
  if (r != nullptr) text = RebateListCellText(*r, key.substr(0, 50));
  return true;
}

void BuildRebateListTemplate(std::ostream& out) {
  namespace pt = printtemplates;
  (void)reports::WriteTemplateGuarded(out, "PVPOJ - seznam zaměstnanc; se slevou", [](pt::TptsSestava& t) {
    t.SetFont("Courier New Bold", 11, 0, 0);
    t.SetPageFormat(0, 826, 1160, 0, 0, 0, 0, 1, 0);
    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
    t.SetPageLabel(true, true, true, 0, 0, 826, 1168,
                   sp ? sp->GetPvPojImagePath(0) : std::string("PVPoj2025_1.jpg"));
    t.PlaceElementAt(1, 20, 10, 760, 25, reports::pts::Text(kRebateListPrintTitle, reports::pts::kLeft, reports::pts::kBold, 12));
    // Caption and cell share x and width, which keeps each heading above its values.
    for (const TColumn& c : kColumns) {
      t.PlaceElementAt(1, c.x, 40, c.width, 20, reports::pts::Text(c.caption, c.align));
      t.PlaceElementAt(2, c.x, 2, c.width, 20, reports::pts::Column(c.name, c.name, c.align));
    }
    t.PlaceElementAt(3, 10, 10, 100, 50, reports::pts::Text("podklad", reports::pts::kLeft, 0, 11));
    t.SetSectionOption(3, nullptr, 10);
  });
}

// A missing path, a failed load and an empty list all give 0, so the result cannot tell them
// apart.
int CurrentRebateCount() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (sp == nullptr || !sp->GetSsPremiumStatementFilePathEx()) return 0;
  payrolldata::TExtObjectListSezSlevZamPVPOJ list(params::CompanyParams().GetYear());
  return list.Load({}) == core::LoadResult::Loaded ? list.Count() : 0;
}

printtemplates::TExtKovraSes* BuildRebateListPrint(tableview::TExtTableIndexFilter* table) {
  TRebatePrintRun& run = Run();
  // Ends the previous job first; a pointer returned by an earlier call must not be used any more.
  run.job.reset();
  if (!params::CompanyParamsOrNull()) {
    (void)params::SetCompanyParams(params::TParam::Create());
    run.own_params = true;
  }
  if (table != nullptr) {
    run.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildRebateListTemplate, *table);
  } else {
    run.job = printtemplates::TExtKovraSes::CreateForTable(
        [] { return std::make_unique<SZPVPOJTTableIndexFilter>(); }, BuildRebateListTemplate);
    // The names and birth dates are the employees' own: the list is linked
    // to the period's master records, leavers included.
    tableview::TExtTableIndexFilter& own = *run.job->GetFilter();
    const int month = params::CompanyParams().GetMonth();
    own.NaplnData_Kmen_MzlPol({}, {}, month, month, 1, false, true, true, false);
    (void)own.LoadPremiumRebates(params::CompanyParams().GetYear(), {}, -1);
  }
  tableview::TExtTableIndexFilter& t = *run.job->GetFilter();
  // Negative when no index list is selected. Sorting and counting both use this one value, so they
  // speak of the same records.
  const int view = t.AktIndexOL;
  if (table != nullptr && t.EOLSezSlevZamPVPOJ) {
    // The printed order is by name and date whatever the screen showed.
    t.EOLSezSlevZamPVPOJ->SortByIndex(3, view, false);
  }
  // The same rule as in RowCount, written out here because a caller's table need not be an
  // SZPVPOJTTableIndexFilter. Without a list the count is 0.
  run.job->SetRecordCount(t.EOLSezSlevZamPVPOJ ? (view < 0 ? t.EOLSezSlevZamPVPOJ->Count()
                                                           : t.EOLSezSlevZamPVPOJ->CountOf(view))
                                               : 0);
  printtemplates::TExtKovraSes& job = *run.job;
  job.BeginProgress(kRebateListPrintTitle, 60);
  for (const TColumn& c : kColumns) job.AddColumn(c.name, c.kind);
  job.ProgressInitialized();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // Without start parameters the path becomes "./PTS/SezPojZam.pts".
  job.SetOutputFile((sp ? sp->GetPrintTemplateDir() : std::string("./PTS/")) + kRebateListTemplateName);
  job.BuildLayout();
  job.PublishColumnNames();
  return &job;
}

// May follow a build that was never run or an earlier free; with no job and the flag false it does
// nothing.
void FreeRebateListPrint() {
  TRebatePrintRun& run = Run();
  run.job.reset();
  if (run.own_params) params::ResetCompanyParams();
  run.own_params = false;
}

}  // namespace pel::filings::pvpoj
