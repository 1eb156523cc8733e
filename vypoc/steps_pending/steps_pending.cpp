#include "vypoc/steps_pending/steps_pending.h"

#include "vypoc/context/TRunContext.h"

namespace pel::vypoc {

void ODSTUPNE(TRunContext& /*ctx*/) {
  // not computed in this version
}

void ODSTUPNE12(TRunContext& /*ctx*/) {
  // not computed in this version
}

void ODCHODNE(TRunContext& /*ctx*/) {
  // not computed in this version
}

void SRAZKAZASTRAVENKY(TRunContext& /*ctx*/) {
  // not computed in this version
}

void KONTROLA_VEKU_DITETE(TRunContext& /*ctx*/, std::uint8_t /*dite*/) {
  // not computed in this version
}

void ZAPIS_VYSTUPNICH_MZDOVYCH_A_CASOVYCH_POLOZEK(TRunContext& /*ctx*/) {
  // not computed in this version
}

std::int32_t PRUMER_ZP(TRunContext& /*ctx*/) {
  // not computed in this version
  return 0;
}

std::int32_t VYPOCETTPD_Q(TRunContext& /*ctx*/) {
  // not computed in this version
  return 0;
}

std::int32_t VYPOCETTYDENNIHOUVAZKUDPC(TRunContext& /*ctx*/) {
  // not computed in this version
  return 0;
}

void VYPOCETTYDENNIHOUVAZKUDPP(TRunContext& /*ctx*/) {
  // not computed in this version
}

void NAPOCETPRUMERUZPDLEOBDOBI(TRunContext& /*ctx*/, std::uint8_t /*polozka*/, std::uint8_t /*obdobi*/, std::int32_t /*castka*/) {
  // not computed in this version
}

void MZDOVE_POLOZKY_MIMO_PRAC_STAV(TRunContext& /*ctx*/) {
  // not computed in this version
}

void NAPOCET_ODPRACOVANE_DOBY_A_MEZD_PRO_PRUMERNE_VYDELKY(TRunContext& /*ctx*/) {
  // not computed in this version
}

void ZAPIS_CHYBEJICI_ZP_DPP_DPC_ZMR(TRunContext& /*ctx*/, const std::string& /*druh*/, std::int32_t /*prijem*/, std::int32_t /*limit*/) {
  // not computed in this version
}

void NAHRADY_Z_PRAC_LISTKU(TRunContext& /*ctx*/) {
  // not computed in this version
}

}  // namespace pel::vypoc
