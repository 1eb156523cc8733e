#include "vypoc/steps_wages/steps_wages.h"

#include "vypoc/context/TRunContext.h"

namespace pel::vypoc {

void ZAKLADNI_MZDY(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void NAHRADNI_PRACE(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void VYPOCET_PRIPLATKU(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void ZAPISPRISPEVEKDOZUSTATKUSRAZKY(TRunContext& /*ctx*/, std::uint8_t /*druh*/, std::int32_t /*castka*/) {
  // filled by the pay steps
}

void PRISPEVEK88_89_PROCENTEM(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void PRISPEVEK88_89_ZOVARID(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void ZDANITELNA_CAST_BENEFITU(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void ZDANITELNA_CAST_PRISPEVKU(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void VYPOCET_NAHRAD_MEZD(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void VYPOCET_NAHRADY_SICKDAYS(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void VYPOCET_NAHRADY_FREEDAYS(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void PREMIE_MESICNI(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void PREMIEZAOBDOBI(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void NATURALIE(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

}  // namespace pel::vypoc
