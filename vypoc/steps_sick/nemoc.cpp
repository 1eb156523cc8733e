#include "vypoc/context/TRunContext.h"
#include "vypoc/steps_pending/steps_pending.h"

namespace pel::vypoc {

void PRACOVNI_NESCHOPNOST_JMHZ(TRunContext& /*ctx*/) {}

void VYPOCET_PRACOVNI_NESCHOPNOSTI(TRunContext& /*ctx*/) {}

}  // namespace pel::vypoc
