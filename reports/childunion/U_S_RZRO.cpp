/*
 * Builds the annual settlement confirmation as a print job over a filter whose rows are indexes
 * into the caller's settlement list. The run stores the list in the filter, empties the row
 * selection, sets the columns and the fixed texts and then executes. A cell request passes from
 * GetRowItemByCode, which resolves the row to a record, to TradeUnionSettlementColumn, which
 * builds the text by column code. The filter just borrows the list, so it must stay alive while
 * the job reads it.
 */
#include "reports/childunion/U_S_RZRO.h"

#include <memory>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "params/company/TParam.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "printtemplates/KovraSes.h"
#include "reports/annualtax/SettlementItems.h"
#include "reports/cash/AmountInWords.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports::childunion {

namespace {

TJobRun<printtemplates::TExtKovraSes> g_rzro;

}  // namespace

std::string TradeUnionSettlementColumn(const payrolldata::Type_RZD_obj& settlement, int code) {
  switch (code) {
    // The amount here and the words under 65003 are both fixed at zero and have to be changed
    // together.
    case 65001: return "0,- Kč";
    case 65002: return "Rodné číslo:  " + SettlementItemText(settlement, 10148);
    case 65003: return "slovy:  " + AmountInWords(0) + "  korun";
    default: return SettlementItemText(settlement, code);
  }
}

// Without a list there are no rows, whatever Rows still holds.
int RZDTTableIndexFilter::RowCount(int) { return Settlements ? static_cast<int>(Rows.size()) : 0; }

bool RZDTTableIndexFilter::GetRowItemByCode(int row, std::string_view, int, double& value, std::string& text, int,
                                            int code) {
  text.clear();
  value = 0;
  // The row is checked before the cast to an unsigned index, where -1 would become a huge number.
  // A row out of range is answered with an empty text, not passed on to the base.
  if (!Settlements || row < 0 || row >= RowCount(-1)) return true;
  if (const payrolldata::Type_RZD_obj* s = Settlements->GetItem(Rows[static_cast<std::size_t>(row)]))
    text = TradeUnionSettlementColumn(*s, code);
  return true;
}

void PrepareTradeUnionSettlementConfirmationJob(printtemplates::TExtKovraSes& job) {
  job.BeginProgress("Roční zúčtování daně - odbory", 500);
  // 10149 has no case of its own in TradeUnionSettlementColumn and prints the settlement's own
  // item; the other three are texts composed there.
  for (int code : {10149, 65002, 65001, 65003}) job.AddColumnById(code, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  params::TParam* company = params::CompanyParamsOrNull();
  // The settled year is the one before the company's: with 2025 the sentence names the year 2024
  // and the months 12.2023 to 11.2024.
  const int year = (company ? company->GetYear() : 0) - 1;
  const std::string y = std::to_string(year);
  job.SetParameter(0, "Potvrzení odborové organizace");
  job.SetParameter(1, "pro účely uplatnění nezdanitelné částky odborových příspěvků");
  job.SetParameter(2, "jako odpočtu ze základu daně");
  job.SetParameter(3, "Základní (místní ) odborová organizace:");
  job.SetParameter(4, "se sídlem:");
  job.SetParameter(5, "potvrzuje ve smyslu ustanovení §15 odst.7 zákona č.586/1992 o daních z příjmu v platné znění, ");
  job.SetParameter(6, "že její člen");
  job.SetParameter(7, "zaplatil v roce " + y + " na příspěvcích odborové organizaci za měsíce 12." +
                          std::to_string(year - 1) + " až 11." + y + " částku:");
  job.SetParameter(8, "V.................................................dne " + core::FormatShortDate(core::TodayDate()));
  job.SetParameter(9, "........................................................");
  job.PublishColumnNames();
}

void PrintTradeUnionSettlementConfirmation(payrolldata::TExtObjectListRZD* settlements) {
  g_rzro.job.reset();
  // The year of the settlements is the company's.
  g_rzro.params.Ensure();
  g_rzro.job = printtemplates::TExtKovraSes::CreateForTable([] { return std::make_unique<RZDTTableIndexFilter>(); },
                                                            BuildTradeUnionSettlementConfirmationLayout);
  // The downcast holds because the factory passed above makes exactly this type of filter.
  auto& view = static_cast<RZDTTableIndexFilter&>(*g_rzro.job->GetFilter());
  // No settlement is chosen: none holds the member's contributions.
  view.Settlements = settlements;
  // With no rows RowCount gives 0 even for a filled list.
  view.Rows.clear();
  PrepareTradeUnionSettlementConfirmationJob(*g_rzro.job);
  (void)g_rzro.job->Execute(false);
}

void FreeTradeUnionSettlementConfirmation() { g_rzro.Free(); }


}  // namespace pel::reports::childunion
