/*
 * Multiplies a rate by 4000 / zakonuvazek, so a week of 3750 raises 150 to 160.
 */
#include "vypoc/context/zarucena_mzda.h"

#include "kontroly/base/U_MZPFLB.h"

namespace pel::vypoc {

std::int32_t SazbaProZakonnyUvazek(double sazba_40, std::int32_t zakonuvazek) {
  return kontroly::RoundUpToTenths(4000.0 / zakonuvazek * sazba_40 / 10.0);
}

}  // namespace pel::vypoc
