#include "filings/tax/forms/TaxReportUnits.h"

#include <cstdint>
#include <vector>

#include "filings/tax/TaxStatementReading.h"
#include "filings/tax/forms/F_SesMesDanBonus.h"
#include "filings/tax/forms/TaxStatementPrint.h"
#include "base/start/TParamSpust_obj.h"
#include "reportengine/dispatch/ReportDispatcher.h"

namespace pel::filings::tax {

void RegisterTaxFilingReportUnits() {
  // The bonus request: the editor follows only when the period has its file.
  reportdesigner::RegisterReportUnit("#145", {[](const std::vector<std::int32_t>&) {
                                                const params::TParamSpust_obj* sp = params::StartParamsOrNull();
                                                reportdesigner::ReportAnswer a;
                                                a.go_ahead = sp && EnsureBonusFile(sp->GetNmdbFilePath(),
                                                                                   sp->GetEmdbFilePath());
                                                return a;
                                              },
                                              {}});
  reportdesigner::RegisterReportUnit("#145/2",
                                     reportdesigner::PlainReportUnit([] { (void)RunBonusRequestForm(nullptr); }, {}));
  reportdesigner::RegisterReportUnit("U_S_VyZD", reportdesigner::PlainReportUnit(PrintTaxStatementPage1, FreeTaxStatementPage1));
  reportdesigner::RegisterReportUnit("U_S_VyZD/2", reportdesigner::PlainReportUnit(PrintTaxStatementPage2, FreeTaxStatementPage2));
  reportdesigner::RegisterReportUnit("U_S_VyZD/3", reportdesigner::PlainReportUnit(PrintTaxStatementPage3, FreeTaxStatementPage3));
}

}  // namespace pel::filings::tax
