/*
 * Prints, for the employees the user selects, a confirmation that severance was paid. The print
 * function builds a job around a table filter that adds two computed texts to the employee's own
 * items, lets the selection run on that filter, then prepares and executes the job. The job sits
 * in one holder shared with the free function, so there is one such confirmation at a time.
 * Company parameters are ensured before the preparation reads them.
 */
#include "reports/confirmations/U_S_PoUP2.h"

#include <memory>
#include <string>

#include "core/app/program_settings.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "params/users/user_rights.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports {

namespace {

TJobRun<printtemplates::TExtKovraSes> g_poup2;

}  // namespace

bool PoUP2TTableIndexFilter::GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                             std::string& text, int occurrence, int code) {
  if (code != 65001 && code != 65002)
    return TExtTableIndexFilter::GetRowItemByCode(row, key, list, value, text, occurrence, code);
  // Both outputs are reset before the lookup, so a row without an employee counts as handled and
  // prints an empty text.
  text.clear();
  value = 0;
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e) return true;
  if (code == 65001) {
    text = "datum narození: " + core::TrimSpaces(e->ItemTextByCode(2997, 0));
  } else {
    text = e->AddressTextByCode(2);
  }
  return true;
}

std::string CompanyAddressLine() {
  return params::FormatAddress(2, CompanyParameterText("P011"), CompanyParameterText("P073"),
                               CompanyParameterText("P013"), CompanyParameterText("P012"),
                               CompanyParameterText("P908"), CompanyParameterText("P046"));
}

void PrepareSeverancePaymentConfirmationJob(printtemplates::TExtKovraSes& job) {
  job.BeginProgress("Potvrzení pro ÚP o vyplacení odstupného", 500);
  job.AddColumnById(2999, 1);
  // This and the next code are computed by the filter here; 2999 falls through to the base class.
  job.AddColumnById(65001, 1);
  job.AddColumnById(65002, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, core::utf8_substr(CompanyParameterText("P001"), 0, 50));
  job.SetParameter(1, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(2, CompanyAddressLine());
  job.SetParameter(3, LoggedInUserText("Ucetni"));
  job.SetParameter(4, LoggedInUserText("Phone"));
  // Without loaded company parameters the label is still printed, with nothing after it.
  job.SetParameter(5, "IČ:  " + (params::CompanyParamsOrNull() ? params::CompanyParams().GetCompanyId() : std::string()));
  job.PublishColumnNames();
}

void PrintSeverancePaymentConfirmation() {
  g_poup2.job.reset();
  g_poup2.params.Ensure();
  g_poup2.job = printtemplates::TExtKovraSes::CreateFull(
      0, 0, BuildSeverancePaymentConfirmationLayout, [] { return std::make_unique<PoUP2TTableIndexFilter>(); }, {},
      {}, 0);
  auto* view = g_poup2.job->GetFilter();
  // A selection that is not confirmed ends here before any layout is built; the unused job stays
  // in the holder until the next run resets it.
  if (!SelectReportEmployees(*view, "S24T")) return;
  g_poup2.params.Ensure();
  PrepareSeverancePaymentConfirmationJob(*g_poup2.job);
  (void)g_poup2.job->Execute(false);
}

void FreeSeverancePaymentConfirmation() { g_poup2.Free(); }


}  // namespace pel::reports
