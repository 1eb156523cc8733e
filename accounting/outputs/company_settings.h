#pragma once
// The output settings of the company whose month the run processes, taken
// from its parameters and the period's folders. The configured company lists
// stay empty; the run adds them where it keeps them.

#include "accounting/outputs/output_context.h"

namespace pel::params {
class TParam;
}
namespace pel::base {
class TParamSpust_obj;
}

namespace pel::accounting::outputs {

// `today_*`, `hour` and `minute` are the moment of the output.
[[nodiscard]] OutputSettings SettingsFromCompany(params::TParam& company, const base::TParamSpust_obj& start,
                                                 int today_year, int today_month, int today_day, int hour, int minute);

}  // namespace pel::accounting::outputs
