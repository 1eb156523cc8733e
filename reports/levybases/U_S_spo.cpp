/*
 * Prints the insured-persons list with one line per record, the cells being fetched from the
 * filter by key. RunInsuredPersonsReport creates the job together with its filter, loads and sorts
 * the list in that filter, then sets the columns and header parameters and executes the job. The
 * rows are not copied into a row table: RowCount and GetRowItemByKey read EOLSeznamPoj directly,
 * so the list must be loaded before the job is executed.
 */
#include "reports/levybases/U_S_spo.h"

#include <filesystem>
#include <memory>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/insured_persons.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports::levybases {

namespace {

struct TRun : TJobRunState {};
TRun& Run() { return base::CurrentAppContext().LayerState<TRun>(); }

}  // namespace

SezPojTTableIndexFilter::SezPojTTableIndexFilter() = default;
SezPojTTableIndexFilter::~SezPojTTableIndexFilter() = default;

// The list argument is ignored, and before loading there are simply no rows.
int SezPojTTableIndexFilter::RowCount(int) { return EOLSeznamPoj ? EOLSeznamPoj->Count() : 0; }

// Returns true in every case; a row outside the list gives 0 and an empty text. Both outputs are
// cleared first, so an item that sets the text alone leaves the value at 0.
bool SezPojTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int, double& value, std::string& text) {
  key = key.substr(0, 50);
  value = 0;
  text.clear();
  payrolldata::Type_SeznamPoj_obj* r =
      EOLSeznamPoj && row >= 0 && row < EOLSeznamPoj->Count() ? EOLSeznamPoj->RecordAt(row) : nullptr;
  if (!r) return true;
  // The birth number (of a foreigner without one, the insurance number)
  // and the personal number; any other key is the record's own.
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(payrolldata::Type_SeznamPoj_obj&, std::string&,
                                                                     double&)>({
      {"_RodCis",
       [](payrolldata::Type_SeznamPoj_obj& r, std::string& text, double&) {
         if (r.ItemInteger("Y2h") != 0) text = r.ItemText("Y2i") + "/" + r.ItemText("Y2j");
         else text = r.ItemText("STR_RodneCis");
       }},
      {"OsCis",
       [](payrolldata::Type_SeznamPoj_obj& r, std::string& text, double& value) {
         value = r.PersonalNumber();
         text = std::to_string(r.PersonalNumber());
       }},
  });
  // Computed items are looked up before the record's own keys, so a name added to the table hides
  // a record item of the same name.
  if (const auto* item = kItems.Find(key)) {
    item->fn(*r, text, value);
    return true;
  }
  (void)r->GetItemByKey(key, text, value);
  return true;
}

void SezPojTTableIndexFilter::LoadSortedInsuredPersons() {
  if (!EOLSeznamPoj) {
    auto list = std::make_unique<payrolldata::TExtObjectListSeznamPoj>(2026);
    const base::TParamSpust_obj* start = base::StartParamsOrNull();
    // With the error code passed in, a failed file check counts as a missing file instead of
    // raising an exception.
    std::error_code ec;
    // Without the file there is nobody to list; the loader would raise.
    if (!start || !std::filesystem::exists(start->GetSezpFilePath(), ec)) EOLSeznamPoj = std::move(list);
  }
  // If the file exists, the list may still be null here and supplying it is left to the loader,
  // hence the null test before sorting.
  LoadInsuredPersons(-1);
  if (EOLSeznamPoj) EOLSeznamPoj->SortByIndex(2, -1, true);
}

void PrepareInsuredPersonsJob(printtemplates::TExtKovraSes& job) {
  job.BeginProgress("Seznam pojištěnců", 60);
  for (const auto& [name, kind] :
       {std::pair{"Poj", 0}, {"JmenoTituly", 1}, {"_RodCis", 4}, {"DatOd", 1}, {"DatDo", 1}})
    job.AddColumn(name, kind);
  job.ProgressInitialized();
  job.BuildLayout();
  params::TParam* p = params::CompanyParamsOrNull();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, core::FormatShortDate(core::TodayDate()));
  // Without company parameters the year prints as 0; with the year 2025 the text starts its period
  // at 01/2025.
  job.SetParameter(2, "Seznam pojištěnců za období 01/" + std::to_string(p ? p->GetYear() : 0) + " - " +
                          CompanyParameterText("VP001"));
  job.SetParameter(3, CompanyParameterText("P006"));
  job.SetParameter(4, " - ");
  job.PublishColumnNames();
}

void RunInsuredPersonsReport() {
  TRun& run = Run();
  run.job.reset();
  run.params.Ensure();
  run.job = printtemplates::TExtKovraSes::CreateFull(
      0, 1, BuildInsuredPersonsLayout, [] { return std::make_unique<SezPojTTableIndexFilter>(); },
      [](core::TObject*, int) { return true; }, {}, 18);
  // The cast relies on the factory above, which makes exactly this filter type. Loading has to
  // wait until the job exists, because the filter is reached through it.
  static_cast<SezPojTTableIndexFilter&>(*run.job->GetFilter()).LoadSortedInsuredPersons();
  PrepareInsuredPersonsJob(*run.job);
  (void)run.job->Execute(false);
}

void FreeInsuredPersonsReport() { Run().Free(); }

}  // namespace pel::reports::levybases
