#pragma once
// Processing of one employee of the computation run: the set-up, the
// processing by employee category, the month totals, pay-out, deductions
// and output items in their fixed order, and the notes for the payroll
// clerk around them.

namespace pel::vypoc {

class TRunContext;

// ZPRACOVANI_VETY_PRACOVNIKA: the current employee (MZ, the monthly items,
// the holiday usage and the list position already read).  The run writes
// the master record back afterwards.
void ZPRACOVANI_VETY_PRACOVNIKA(TRunContext& ctx);

}  // namespace pel::vypoc
