#pragma once
// The date on which an employee reaches the statutory age for the old-age
// pension, from the date of birth, the sex and (for women born before 1973)
// the number of children raised.

#include <cstdint>

#include "core/dates/S_DATE.h"

namespace pel::vypoc {

using core::TYPDATUM;

struct TDuchNarok {
  std::uint16_t DUCHNAROKR = 0;
  std::uint8_t DUCHNAROKM = 0;
  std::uint8_t DUCHNAROKD = 0;
};

// All zero when there is no date (a part of the birth date 0, or a birth year
// below 1800).  POHLAVI 0 is a man, any other value a woman.
[[nodiscard]] TDuchNarok NAROKNADUCHOD(std::uint16_t NAROZENR, std::uint8_t NAROZENM, std::uint8_t NAROZEND,
                                       std::uint8_t POHLAVI, std::uint8_t POCDETI);

// Refreshes the stored date by the mode: 0 always, 1 only an empty one, 2 only
// when it changed; modes 0-2 only for a work state below 8, modes 10-12 as
// 0-2 for any work state.  Returns BYLAZMENA (the new date differed).
bool PRIPNASTAVVYPOCNAROKDUCH(std::uint8_t PRACSTAV, std::uint8_t NAROZEND, std::uint8_t NAROZENM,
                              std::uint16_t NAROZENR, std::uint8_t POHLAVI, std::uint8_t POCDETI,
                              std::uint8_t MODNASTAV, TYPDATUM& VYPNARDUCH);

}  // namespace pel::vypoc
