#include "vypoc/steps_levies/steps_levies.h"

#include "vypoc/context/TRunContext.h"

namespace pel::vypoc {

void ZJISTENIUCASTINEMOCENSKEHOPOJISTENI(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void ZAPISVZ_DOHOD_KPP(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void SRAZKAPOJISTNEHO(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void ZDANENI_MZDY(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void ZPRACOVANI_VETY_PRACOVNIKA_ROZVRH_PRACOVNI_DOBY(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void ZPRACOVANI_VETY_PRACOVNIKA_S_ROZVRHEM_PRACOVNI_DOBY(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void ZPRACOVANI_VETY_PRACOVNIKA_BEZ_ROZVRHU_PRACOVNI_DOBY(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void ZPRACOVANI_VETY_PRACOVNIKA_PRONAJEM_ZAMESTNANCE(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void ZPRACOVANI_VETY_PRACOVNIKA_HROMADNE_BRIGADY(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void ZPRACOVANI_VETY_PRACOVNIKA_JE_MIMO_PRACOVNI_POMER(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void NAPOCET_MESICNICH_POLOZEK_DO_UHRNU(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

std::int32_t MZDAPROSTANOVENIMINIMALNIMZDY(TRunContext& /*ctx*/) {
  // filled by the pay steps
  return 0;
}

void DOPLATEK_DO_MINIMALNI_MZDY(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

void DOPLATEK_DO_ZARUCENE_MZDY(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

std::int32_t VYPOCETDOPLATKUDOTARIFU(TRunContext& /*ctx*/) {
  // filled by the pay steps
  return 0;
}

void VYPOCET_MZDY_K_VYPLATE(TRunContext& /*ctx*/) {
  // filled by the pay steps
}

std::int32_t SAZBAZKRUVAZ(TRunContext& /*ctx*/, std::int32_t /*sazba*/) {
  // filled by the pay steps
  return 0;
}

}  // namespace pel::vypoc
