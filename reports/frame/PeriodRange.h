#pragma once
// The choices of a range of months that may cross years, for the reports
// that reach back before the processing year. The window programs install
// the dialogs; the checks of the callers' bounds stay here, without Qt.

#include <functional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::reports {

// "Výběr období": the current period or a range from-to. 1 when a range was
// chosen (from and to set), anything else stops the report. Without a
// dialog installed the range is the current period alone.
using TReportPeriodRangeResolver =
    std::function<int(core::TYPOBDOBI& from, core::TYPOBDOBI& to, core::TYPOBDOBI current)>;
TReportPeriodRangeResolver SetReportPeriodRangeResolver(TReportPeriodRangeResolver resolver);
[[nodiscard]] int ResolveReportPeriodRange(core::TYPOBDOBI& from, core::TYPOBDOBI& to, core::TYPOBDOBI current);

// The span of a report over up to twelve computed months: the default
// from-to goes to the installed "Výběr období" (ResolveReportPeriodRange
// with `current`, the last computed month), and what comes back is kept
// between `lower` and `current` and to twelve months ending with its last
// month, so a choice in the dialog's year pickers never reaches months
// that have no wage lists. 1 when a span was chosen, as the resolver says.
[[nodiscard]] int ResolveReportSpan(core::TYPOBDOBI& from, core::TYPOBDOBI& to, core::TYPOBDOBI current,
                                    core::TYPOBDOBI lower);

// "Výběr:  Od období - Do období": from and to between the bounds, both in
// and out. The form answers true when the user confirmed a from not after
// the to; then from and to hold the choice.
using TPeriodRangeForm = std::function<bool(const std::string& caption, core::TYPOBDOBI& from, core::TYPOBDOBI& to,
                                            core::TYPOBDOBI lower, core::TYPOBDOBI upper)>;
TPeriodRangeForm SetPeriodRangeForm(TPeriodRangeForm form);

// The caller's periods are checked first: an empty one or one outside the
// order lower <= from <= to <= upper is an internal error ("Interní
// chyba"), said in a message, and counts as a cancel. True when the user
// confirmed; otherwise from and to are unchanged. Without a form installed
// the given range stands.
[[nodiscard]] bool AskPeriodRange(const std::string& caption, core::TYPOBDOBI& from, core::TYPOBDOBI& to,
                                  core::TYPOBDOBI lower, core::TYPOBDOBI upper);

}  // namespace pel::reports
