#pragma once
// The pre-processing of the month (action 224): the period is switched to
// OUT and every master record is turned from its entered form into the form
// the computation expects.

namespace pel::kontroly {
struct TGorvaxRun;
struct TMwSoub;
}

namespace pel::vypoc {

class TRunContext;

// PROVEDPRIMVEX over a prepared context.  A parameter record without period
// or company name stops with exit code 252 before anything is opened; at the
// end PREDZPRACVYP holds today's date and RUNWIN is 1.
void PROVEDPRIMVEX(TRunContext& ctx, const kontroly::TMwSoub& soub);

// The action as the program registers it.
void PrimvexAction(kontroly::TGorvaxRun& run);

}  // namespace pel::vypoc
