#include "vypoc/steps_inputs/steps_inputs.h"

#include "vypoc/context/TRunContext.h"

namespace pel::vypoc {

void ZPRACOVANI_MESICNICH_VSTUPU(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void ZAPISODCHDODOCHAZKY(TRunContext& /*ctx*/, std::uint8_t /*day*/, std::uint16_t /*code*/, std::int16_t /*hours*/) {
  // filled by the pay steps
}

void CERPANIDOVOLENEKAT3_4(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void VYPOCET_ODPRACOVANE_DOBY(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

}  // namespace pel::vypoc
