#include "vypoc/constants/pension_age.h"

#include "payrolldata/functions/RetirementDate.h"

namespace pel::vypoc {

TDuchNarok NAROKNADUCHOD(std::uint16_t NAROZENR, std::uint8_t NAROZENM, std::uint8_t NAROZEND, std::uint8_t POHLAVI,
                         std::uint8_t POCDETI) {
  // One retirement date for both programs: the payroll functions' rules.
  int day = 0, month = 0, year = 0;
  payrolldata::RetirementDate(NAROZENR, NAROZENM, NAROZEND, day, month, year, POCDETI, POHLAVI != 0);
  TDuchNarok r;
  r.DUCHNAROKR = static_cast<std::uint16_t>(year);
  r.DUCHNAROKM = static_cast<std::uint8_t>(month);
  r.DUCHNAROKD = static_cast<std::uint8_t>(day);
  return r;
}

bool PRIPNASTAVVYPOCNAROKDUCH(std::uint8_t PRACSTAV, std::uint8_t NAROZEND, std::uint8_t NAROZENM,
                              std::uint16_t NAROZENR, std::uint8_t POHLAVI, std::uint8_t POCDETI,
                              std::uint8_t MODNASTAV, TYPDATUM& VYPNARDUCH) {
  int mode = MODNASTAV;
  if (mode <= 2) {
    if (PRACSTAV >= 8) return false;
  } else if (mode >= 10 && mode <= 12) {
    mode -= 10;
  } else {
    return false;
  }
  if (NAROZENR == 0) return false;
  const TDuchNarok n = NAROKNADUCHOD(NAROZENR, NAROZENM, NAROZEND, POHLAVI, POCDETI);
  const TYPDATUM computed{n.DUCHNAROKD, n.DUCHNAROKM, n.DUCHNAROKR};
  const bool changed = !(computed == VYPNARDUCH);
  switch (mode) {
    case 0: VYPNARDUCH = computed; break;
    case 1:
      if (VYPNARDUCH.DEN == 0 && VYPNARDUCH.MES == 0 && VYPNARDUCH.ROK == 0) VYPNARDUCH = computed;
      break;
    case 2:
      if (changed) VYPNARDUCH = computed;
      break;
    default: break;
  }
  return changed;
}

}  // namespace pel::vypoc
