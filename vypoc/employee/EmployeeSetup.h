#pragma once
// Set-up of one employee before the computation steps: clearing and
// preparing the working records, the basic time information of the month,
// the unpacking of one monthly item and the corrections of worked time.

namespace pel::vypoc {

class TRunContext;

// NULOVANI_PRACOVNICH_POLI: clears the per-employee working records and
// scalars and prepares them from the master record MZ (concurrent partner,
// holiday entitlement and balances, day classes, minimum average, repeated
// employment).  May change MZ.
void NULOVANI_PRACOVNICH_POLI(TRunContext& ctx);
// NULOVANI_HODNOT_PRO_VYPOCET_NP: KDNYNEMOC, PDNYNEMOC, NEPLACNEM, KODNEMOCI to 0.
void NULOVANI_HODNOT_PRO_VYPOCET_NP(TRunContext& ctx);
// ZAKLADNI_CASOVE_INFORMACE: hourly rates and the month's fund from the
// schedule KL.
void ZAKLADNI_CASOVE_INFORMACE(TRunContext& ctx);
// PRESUN_MESICNICH_VSTUPU_DO_PRACOVNICH_PROMENNYCH: item ctx.K (1 ... 70) of
// the employee's items into the item variables; K outside 1 ... 70, or past
// the employee's items, is the engine's range error.
void PRESUN_MESICNICH_VSTUPU_DO_PRACOVNICH_PROMENNYCH(TRunContext& ctx);
// OPRAVYODPRACDOBY: the corrections of worked time.
void OPRAVYODPRACDOBY(TRunContext& ctx);

}  // namespace pel::vypoc

#include <cstdint>

#include "kontroly/files/KmenVeta.h"

namespace pel::kontroly {
struct TNarokDovParams;
}

namespace pel::vypoc {

// The company's rules for the holiday entitlement of the month rok/mes.
[[nodiscard]] kontroly::TNarokDovParams NarokDovParams(TRunContext& ctx, int rok, int mes);

// Another employee's master record by its id (a concurrent, previous or
// partner employment): the list position of the current employee is kept.
// False, with nothing read, when the id is not in the employee list.
[[nodiscard]] bool CtiZaznamDleId(TRunContext& ctx, std::int32_t id, kontroly::TKmenRecord& record,
                                  int& list_position);
// Writes such a record back at its list position.
void PisZaznamNaPozici(TRunContext& ctx, int list_position, const kontroly::TKmenRecord& record);

}  // namespace pel::vypoc
