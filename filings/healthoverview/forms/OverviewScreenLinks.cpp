/*
 * Connects the payment overview screen to the printing of the insurers' forms, to the export menu
 * and to the table dispatcher. Registration first fills the context's empty opener slots, then
 * registers the function that opens the screen and the one that recomputes its file. Printing
 * works on the records handed to it, while the export source is a pair of functions that look up
 * the open screen, the company and the period when they are called. Both read records that belong
 * to the screen.
 */
#include "filings/healthoverview/forms/OverviewScreenLinks.h"

#include <cstdint>
#include <memory>
#include <string>

#include "core/text/S_STR.h"
#include "filings/healthnotices/forms/HealthNoticeFormOpeners.h"
#include "filings/healthnotices/forms/InsurerExportMenus.h"
#include "filings/healthoverview/HealthPaymentOverview.h"
#include "filings/healthoverview/OverviewExportFolders.h"
#include "filings/healthoverview/PaymentOverviewExport.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/accounting/premium_overview.h"
#include "reports/frame/CompositeReport.h"
#include "reports/insurance/U_S_ZPPr.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::filings::healthoverview {

namespace {

// Gives an empty string when nobody is logged in or the item cannot be read. The lookup also fills
// a number, which is ignored here.
std::string UserPhone() {
  params::Type_Uziv_obj* user = params::LoggedInUser();
  std::string text;
  double value = 0;
  return user != nullptr && user->GetItemByKey("Phone", text, value) ? core::TrimSpaces(text) : std::string();
}

}  // namespace

bool PrintOverviewForms(const std::vector<TOverviewPrint>& forms, const TOverviewRecords& records) {
  // The units read the records through a list of their own; the records
  // stay the screen's.
  payrolldata::TExtObjectListPrehledPlatPoj list;
  list.SetOwnsObjects(false);
  for (payrolldata::Type_PrehledPlatPoj_obj* r : records) (void)list.AddRef(r);
  // Each form's job stays until the forms are shown together.
  std::vector<reports::TRenderedPaymentOverview> kept;
  std::vector<printtemplates::TExtKovraSes*> rendered;
  for (const TOverviewPrint& form : forms) {
    // VZP ČR (111) is asked for as form 0 whatever its number holds; {205, 2} asks for form 2.
    kept.push_back(reports::RenderPaymentOverviewForm(&list, form.insurer == 111 ? 0 : form.number));
    rendered.push_back(kept.back().job.get());
  }
  return reports::ShowReportsAsOne(rendered);
}

void ConnectPaymentOverviewScreen(base::AppContext& context) {
  auto& openers = context.LayerOpeners<THealthOverviewOpeners>();
  if (!openers.print_overviews)
    openers.print_overviews = [](QWidget*, const std::vector<TOverviewPrint>& forms,
                                 const TOverviewRecords& records) { (void)PrintOverviewForms(forms, records); };
  if (!openers.build_export_menu)
    openers.build_export_menu = [](TPPPKovraRoluj& screen) {
      // The grid form's export menu serves whichever overview screen is
      // open when it is used, so it never holds on to a closed one.
      healthnotices::forms::TOverviewSource source;
      source.make_exporter = [](int, core::TExtInfotext& protocol) -> std::unique_ptr<TPlehledDat> {
        TPPPKovraRoluj* screen = HealthPaymentOverviewScreen();
        // With no overview screen open there are no records to export, so the caller gets no
        // exporter.
        if (screen == nullptr) return nullptr;
        std::vector<TPaymentOverviewRow> rows;
        for (payrolldata::Type_PrehledPlatPoj_obj* r : screen->SelectRecords(0)) rows.push_back(OverviewRowOf(*r));
        params::TParam& company = params::CompanyParams();
        return std::make_unique<TPlehledDat>(std::move(rows), &protocol, OverviewPayerOf(company, UserPhone()),
                                             OverviewPeriodOf(company));
      };
      // Folder, company and period are read when the export asks for them, not when the menu is
      // built.
      source.place = [] {
        const base::TParamSpust_obj& start = base::StartParams();
        params::TParam& company = params::CompanyParams();
        return TOverviewExportPlace{start.GetCompanyExportDir(), company.GetCompanyId(),
                                    company.GetOrganisationNumber(), start.GetYear(), start.GetMonth()};
      };
      // The source goes into the context of the screen being built and replaces one that is
      // already there.
      screen.Context.LayerOpeners<healthnotices::forms::THealthNoticeFormOpeners>().overview_source =
          std::move(source);
    };
}

void RegisterHealthPaymentOverviewList(base::AppContext& context) {
  // Done before the form is registered, so that a screen opened through the dispatcher finds its
  // openers filled.
  ConnectPaymentOverviewScreen(context);
  tableview::RegisterTableFormOpener(kHealthOverviewForm, [](const tableview::TTableFormCall& c) {
    // The screen is closed on both ways out. After a failure the exception goes on to the
    // dispatcher; otherwise the result of the closing is the result of the form.
    try {
      ShowHealthPaymentOverviewList(c.table_code, c.read_only, c.parameter, c.filter, c.selection, c.mode);
    } catch (...) {
      (void)CloseHealthPaymentOverviewList();
      throw;
    }
    return CloseHealthPaymentOverviewList();
  });
  // Recomputing replaces the file only once the new overview is complete;
  // when it fails the screen does not open and the old overview stays.
  tableview::RegisterTableFormPreparation(kHealthOverviewRecomputeForm,
                                          [](std::uint8_t) { return ComputeHealthPaymentOverview(); });
}

}  // namespace pel::filings::healthoverview
