#pragma once
// The check of a requested from-to range against the periods this version
// supports, and the filling of the average-earnings span from it. The
// caller hands in the range dialog (the reports their own span chooser);
// messages go through the dialog host.

#include <functional>
#include <memory>
#include <string>

#include "core/dates/S_DATE.h"

namespace pel::payrolldata {

class TExtObjectListNazMPol;
class Type_PromProVypPrumerZaObdobi_obj;

// The periods this version handles: the processed year, the earliest
// month a range may start with, and the one month of the next year that
// may still be open before its computation.
inline constexpr int kAverageProcessedYear = 2026;
inline constexpr core::TYPOBDOBI kAverageEarliestPeriod{1, 2025};

// What the check reads of the company.
struct AveragePeriodCompany {
  core::TYPOBDOBI current{};                  // the period of the parameters
  bool state_out = false;                     // the period is in state OUT
  bool month_computed = false;                // P024: the month is computed
  bool previous_year_wage_list = false;       // last year's wage-list file exists
};

// From the process-wide company parameters and the start parameters.
[[nodiscard]] AveragePeriodCompany CurrentAveragePeriodCompany();

// The range dialog: 1 when a range was chosen, else 0 or -1.
using PeriodRangeResolver =
    std::function<int(core::TYPOBDOBI& from, core::TYPOBDOBI& to, core::TYPOBDOBI current)>;

// True with the span filled; false after telling why, with code one of
// "e", "f", "g", "h", "1", "2", "11", "12" (empty when the range dialog was
// left). From and to keep the adjustments made until then.
[[nodiscard]] bool PrepareAverageVariables(TExtObjectListNazMPol* items, bool adjust, bool strict,
                                           core::TYPOBDOBI& from, core::TYPOBDOBI& to, bool announce,
                                           std::string& code,
                                           std::unique_ptr<Type_PromProVypPrumerZaObdobi_obj>& definition,
                                           const AveragePeriodCompany& company,
                                           const PeriodRangeResolver& resolve);

}  // namespace pel::payrolldata
