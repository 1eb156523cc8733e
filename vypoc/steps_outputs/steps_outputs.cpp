// The steps of the month's end of one employee: output items and
// attendance, the averages' bases, severance and leaving payments, meal
// vouchers, the children's age, agreements' weekly hours and work-ticket
// compensations.
#include "vypoc/context/TRunContext.h"
#include "vypoc/steps_pending/steps_pending.h"

namespace pel::vypoc {

void ODSTUPNE(TRunContext& /*ctx*/) {}
void ODSTUPNE12(TRunContext& /*ctx*/) {}
void ODCHODNE(TRunContext& /*ctx*/) {}
void SRAZKAZASTRAVENKY(TRunContext& /*ctx*/) {}
void KONTROLA_VEKU_DITETE(TRunContext& /*ctx*/, std::uint8_t /*dite*/) {}
void ZAPIS_VYSTUPNICH_MZDOVYCH_A_CASOVYCH_POLOZEK(TRunContext& /*ctx*/) {}
void VYPOCETTYDENNIHOUVAZKUDPP(TRunContext& /*ctx*/) {}
void NAPOCETPRUMERUZPDLEOBDOBI(TRunContext& /*ctx*/, std::uint8_t, std::uint8_t, std::int32_t) {}
void MZDOVE_POLOZKY_MIMO_PRAC_STAV(TRunContext& /*ctx*/) {}
void NAPOCET_ODPRACOVANE_DOBY_A_MEZD_PRO_PRUMERNE_VYDELKY(TRunContext& /*ctx*/) {}
void ZAPIS_CHYBEJICI_ZP_DPP_DPC_ZMR(TRunContext& /*ctx*/, const std::string&, std::int32_t, std::int32_t) {}
void NAHRADY_Z_PRAC_LISTKU(TRunContext& /*ctx*/) {}

}  // namespace pel::vypoc
