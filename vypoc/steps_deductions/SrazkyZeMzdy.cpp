#include "vypoc/steps_pending/steps_pending.h"

#include "vypoc/context/TRunContext.h"

namespace pel::vypoc {

void SRAZKY_ZE_MZDY(TRunContext& /*ctx*/) {
  // deductions are being built here
}

}  // namespace pel::vypoc
