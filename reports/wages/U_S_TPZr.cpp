/*
 * Prints the table of payees whose accounts were cancelled, read from the recipients' archive. The
 * run first checks that the archive file exists, then makes a job with its view, has the view get
 * its lists and sets up columns and header. The view takes its row count from the payee list and
 * passes a cell's name on to the payee of that row.
 */
#include "reports/wages/U_S_TPZr.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "core/app/message_box.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/PayeeTables.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

constexpr const char* kSTPZrTitle = "Tabulka příjemců - účty zrušené optimalizací";

struct TTPZrRun : TJobRunState {};
TTPZrRun& Run() { return base::CurrentAppContext().LayerState<TTPZrRun>(); }

}  // namespace

TabPZrTTableIndexFilter::TabPZrTTableIndexFilter() = default;
TabPZrTTableIndexFilter::~TabPZrTTableIndexFilter() = default;

// The list number is ignored, as there is one payee list; before that list exists the table has no
// rows.
int TabPZrTTableIndexFilter::RowCount(int) { return EOLBankPrij ? EOLBankPrij->Count() : 0; }

bool TabPZrTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                              std::string& text) {
  key = key.substr(0, 50);
  value = 0;
  text.clear();
  payrolldata::Type_BankPrij_obj* payee =
      EOLBankPrij && row >= 0 && row < EOLBankPrij->Count() ? EOLBankPrij->RecordAt(row) : nullptr;
  // The payee's answer is final, even when it does not know the name; the base class is asked only
  // for a row without a payee.
  if (payee) return payee->GetItemByKey(key, text, value);
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

// Column names are the keys later handed to the payee's GetItemByKey. The year appears in the
// caption and does not select rows.
void PrepareCancelledPayeesJob(printtemplates::TExtKovraSes& job, int year) {
  job.BeginProgress(kSTPZrTitle, 100);
  for (const auto& [name, kind] : {std::pair{"PjKod", 0}, {"PjPre", 0}, {"PjCUc", 1}, {"PjSmK", 0}, {"VarS", 0},
                                   {"KonS", 0}, {"Souct", 0}, {"Pozn", 0}, {"Swift", 0}, {"IBAN", 0}, {"Nakl", 0}})
    job.AddColumn(name, kind);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, "Tabulka příjemců - účty zrušené optimalizací v roce " + std::to_string(year));
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
}

// May be called before a first run, since resetting an empty job does nothing.
void FreeCancelledPayeesReport() {
  TTPZrRun& run = Run();
  run.params.Free();
  run.job.reset();
}

void RunCancelledPayeesReport() {
  FreeCancelledPayeesReport();
  TTPZrRun& run = Run();
  // Loading the archive would make an empty one: ask for the file first.
  std::error_code ec;
  // With the error code passed in, a failed check does not throw but counts as a missing file, so
  // the same message appears.
  if (!std::filesystem::exists(base::StartParams().GetRecipientsArchiveTablePath(), ec)) {
    (void)core::ShowInfoBox("Archiv zrušených příjemců je prázdný, sestava se nevytvoří.", 'W');
    return;
  }
  run.params.Ensure();
  run.job = printtemplates::TExtKovraSes::CreateForTable([] { return std::make_unique<TabPZrTTableIndexFilter>(); },
                                                         BuildCancelledPayeesLayout);
  // The cast relies on the factory given to CreateForTable just above; the two types must be
  // changed together.
  auto& view = static_cast<TabPZrTTableIndexFilter&>(*run.job->GetFilter());
  view.EnsureBankOrderLists(1);
  PrepareCancelledPayeesJob(*run.job, params::CompanyParams().GetYear());
  (void)run.job->Execute(false);
}

}  // namespace pel::reports
