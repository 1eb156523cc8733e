#include "vypoc/steps_pending/steps_pending.h"

#include "vypoc/context/TRunContext.h"

namespace pel::vypoc {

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
