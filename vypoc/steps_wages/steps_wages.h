#pragma once
// The wage steps of one employee: basic wages and substitute work,
// supplements, employer contributions booked to deductions, the taxable part
// of benefits and contributions, wage compensations, bonuses and benefits in
// kind.
//
// Every step works on the run context of the current employee.

#include <cstdint>

namespace pel::vypoc {

class TRunContext;

// The basic wage of the month by the wage form MZDSOUST.
void ZAKLADNI_MZDY(TRunContext& ctx);
// Wage for substitute work.
void NAHRADNI_PRACE(TRunContext& ctx);
// All supplements of the month.
void VYPOCET_PRIPLATKU(TRunContext& ctx);
// An employer contribution against the employee's standing deduction of that kind.
void ZAPISPRISPEVEKDOZUSTATKUSRAZKY(TRunContext& ctx, std::uint8_t druh, std::int32_t castka);
// Contributions 88 and 89 of computation variant 64.
void PRISPEVEK88_89_ZOVARID(TRunContext& ctx);
// Contributions 88 and 89 set in the master record as a percentage of the
// insured income, in every other variant.
void PRISPEVEK88_89_PROCENTEM(TRunContext& ctx);
// The taxable part of benefits.
void ZDANITELNA_CAST_BENEFITU(TRunContext& ctx);
// The taxable part of employer contributions.
void ZDANITELNA_CAST_PRISPEVKU(TRunContext& ctx);
// Wage compensation for the absence kind ctx.K.
void VYPOCET_NAHRAD_MEZD(TRunContext& ctx);
// Compensation of sick days.
void VYPOCET_NAHRADY_SICKDAYS(TRunContext& ctx);
// Compensation of personal days.
void VYPOCET_NAHRADY_FREEDAYS(TRunContext& ctx);
// Both monthly bonuses.
void PREMIE_MESICNI(TRunContext& ctx);
// Bonuses for a period; sets JSOUPREMIE when one is paid.
void PREMIEZAOBDOBI(TRunContext& ctx);
// Benefits in kind.
void NATURALIE(TRunContext& ctx);

}  // namespace pel::vypoc
