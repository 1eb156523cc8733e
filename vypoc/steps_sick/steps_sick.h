#pragma once
// Holiday accounting and sick leave of one employee.
//
// Every step works on the run context of the current employee.

namespace pel::vypoc {

class TRunContext;

// Holiday of the month, its pay, year end and exit.
void VYPOCET_DOVOLENE(TRunContext& ctx);
// Sickness days of item ctx.K for the monthly insurance report.
void PRACOVNI_NESCHOPNOST_JMHZ(TRunContext& ctx);
// Compensation during sickness for item ctx.K.
void VYPOCET_PRACOVNI_NESCHOPNOSTI(TRunContext& ctx);

}  // namespace pel::vypoc
