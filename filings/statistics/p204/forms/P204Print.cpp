/*
 * Runs the worksheet as a report job whose table gets a single placeholder cell, while the
 * statement's figures, the company name and today's date travel as page parameters. The company
 * name is read from the shared company parameters, so those are put in place before the page is
 * prepared.
 */
#include "filings/statistics/p204/forms/P204Print.h"

#include <exception>
#include <memory>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "filings/statistics/p204/P204Statement.h"
#include "params/company/TParam.h"
#include "platform/dialogs/dialog_host.h"
#include "reports/frame/ParameterJob.h"
#include "worktickets/statistics/p204.h"

namespace pel::filings::statistics::p204 {

TP204KovraSes::TP204KovraSes() : TExtKovraSes(BuildP204Template, nullptr, false) {}

void TP204KovraSes::CollectRows(int) {
  core::TRadkySloupceSes* rows = RowTable();
  if (rows == nullptr) return;
  rows->NewItem();
  rows->AddCell("xx");
  rows->CommitItem();
}

// Nothing is set per row, because the page parameters already carry the figures.
void TP204KovraSes::FillReportRow(reportengine::TSestava&) {}

namespace {

std::string CompanyName() {
  std::string text;
  double value = 0;
  (void)params::CompanyParams().GetItemByKey("P001", text, value);
  return core::TrimSpaces(text);
}

}  // namespace

bool PrintP204Worksheet(const std::string& statement_path) {
  const bool own_params = params::CompanyParamsOrNull() == nullptr;
  bool printed = false;
  try {
    if (own_params) (void)params::SetCompanyParams(params::TParam::Create());
    TP204KovraSes job;
    worktickets::TCsuP204 record;
    (void)record.Load(statement_path);  // an unreadable file prints zeros
    reports::PrepareParameterPage(job, kPrintTitle, 50, 0,
                                  P204PrintParameters(record, CompanyName(), core::DateToDotText(core::TodayDate())));
    printed = job.Execute(false) != nullptr;
  } catch (const std::exception&) {
    platform::show_message("Chyba", kPrintFailed, 'E');
  }
  // Stands after the catch so that a failed print also drops them; parameters that the caller had
  // already set are left in place.
  if (own_params) params::ResetCompanyParams();
  return printed;
}

}  // namespace pel::filings::statistics::p204
