/*
 * Turns the tax form runs into callbacks that the mail lists can call. A list's variant picks the
 * form, and the returned run keeps that form until the list calls it with its view, rows and
 * options. The run translates the options and passes the rest on unchanged. A standard exception
 * ends inside the run as a message and a false result.
 */
#include "programs/wiring/TaxMailWiring.h"

#include <exception>
#include <vector>

#include "core/app/message_box.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::programs {

namespace {

using exchange::reportmail::MailListVariant;
using exchange::reportmail::ReportOptions;
using exchange::reportmail::TMailListReportRun;
using reports::taxdecl::TTaxForm;

TMailListReportRun RunOf(TTaxForm form) {
  return [form](tableview::TExtTableIndexFilter& view, const std::vector<int>& rows, int kind,
                const ReportOptions& options, printtemplates::TQJFFileSetObject* out) {
    try {
      return reports::taxdecl::RunTaxFormForRecords(form, view, rows, kind, TaxFormOptionsOf(options), out);
    } catch (const std::exception& e) {
      // The list stays open with the output it had.
      core::ShowReportStartError(e.what());
      return false;
    }
  };
}

}  // namespace

reports::taxdecl::TTaxFormOptions TaxFormOptionsOf(const ReportOptions& options) {
  reports::taxdecl::TTaxFormOptions o;
  o.other_year = !options.year_option;
  o.b_pictures = options.colour;
  return o;
}

TMailListReportRun TaxFormMailRun(MailListVariant variant) {
  switch (variant) {
    case MailListVariant::Declarations: return RunOf(TTaxForm::Declaration);
    case MailListVariant::Requests: return RunOf(TTaxForm::Settlement);
    case MailListVariant::SentReports: break;
    // The record sheets' list prints its sheets itself.
    case MailListVariant::RecordSheets: break;
  }
  // An empty function, which throws std::bad_function_call if called, so test it first.
  // SentReports and RecordSheets end up here.
  return {};
}

void InstallTaxFormMailRuns() {
  // Just the two variants that yield a run, so no empty one is installed.
  for (const MailListVariant v : {MailListVariant::Declarations, MailListVariant::Requests})
    exchange::reportmail::InstallMailListReport(v, TaxFormMailRun(v));
}

}  // namespace pel::programs
