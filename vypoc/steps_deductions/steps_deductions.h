#pragma once
// Deductions from the wage of one employee; the working objects of the step
// are in U_SRAZKY.h.

namespace pel::vypoc {

class TRunContext;

// Deductions from the net wage in their legal order.
void SRAZKY_ZE_MZDY(TRunContext& ctx);

}  // namespace pel::vypoc
