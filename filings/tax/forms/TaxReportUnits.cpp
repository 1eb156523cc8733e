/*
 * Registers with the report dispatcher the units that start the bonus request and the three
 * statement pages. The request takes two: the first makes sure of its file and answers whether to
 * go on, the second opens the editor. Each statement page hands over its print function together
 * with the function that frees it.
 */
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
  reportengine::dispatch::RegisterReportUnit("#145", {[](const std::vector<std::int32_t>&) {
                                                        const base::TParamSpust_obj* sp = base::StartParamsOrNull();
                                                        reportengine::dispatch::ReportAnswer a;
                                                        // Without start parameters the answer is no, and the
                                                        // && keeps the null pointer from being used for the
                                                        // two paths.
                                                        a.go_ahead = sp && EnsureBonusFile(sp->GetNmdbFilePath(),
                                                                                           sp->GetEmdbFilePath());
                                                        return a;
                                                      },
                                                      {}});
  // The loop's result is dropped, so a failed editing run is not passed on to the dispatcher.
  reportengine::dispatch::RegisterReportUnit("#145/2",
                                     reportengine::dispatch::PlainReportUnit([] { (void)RunBonusRequestForm(nullptr); }, {}));
  reportengine::dispatch::RegisterReportUnit("U_S_VyZD", reportengine::dispatch::PlainReportUnit(PrintTaxStatementPage1, FreeTaxStatementPage1));
  reportengine::dispatch::RegisterReportUnit("U_S_VyZD/2", reportengine::dispatch::PlainReportUnit(PrintTaxStatementPage2, FreeTaxStatementPage2));
  reportengine::dispatch::RegisterReportUnit("U_S_VyZD/3", reportengine::dispatch::PlainReportUnit(PrintTaxStatementPage3, FreeTaxStatementPage3));
}

}  // namespace pel::filings::tax
