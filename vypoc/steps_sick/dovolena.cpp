#include "vypoc/context/TRunContext.h"
#include "vypoc/steps_pending/steps_pending.h"

namespace pel::vypoc {

void VYPOCET_DOVOLENE(TRunContext& /*ctx*/) {}

}  // namespace pel::vypoc
