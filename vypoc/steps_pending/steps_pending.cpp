#include "vypoc/steps_pending/steps_pending.h"

#include "vypoc/context/TRunContext.h"

namespace pel::vypoc {

void VYPOCET_DOVOLENE(TRunContext& /*ctx*/) {
  // not computed in this version
}

void PRACOVNI_NESCHOPNOST_JMHZ(TRunContext& /*ctx*/) {
  // not computed in this version
}

void VYPOCET_PRACOVNI_NESCHOPNOSTI(TRunContext& /*ctx*/) {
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

}  // namespace pel::vypoc
