#pragma once
// The employer's premium discount for a shorter working time: the calendar
// days of the relation in the month, the limits of the month and the four
// conditions, written once for the levy step (which tells why a discount
// failed) and for the agreements file of the run (which grants it).

#include <cstdint>

#include "kontroly/files/KmenVeta.h"
#include "vypoc/constants/U_MZCONS.h"

namespace pel::vypoc::levies {

// Calendar days of the month from the start of the employment (or the 1st)
// to the day before its exit date (or the month's last day); 0 when the
// relation does not reach into the month.
[[nodiscard]] int KalendarniDnyTrvaniPP(const kontroly::TKmenVeta& mz, int rok, int mes, int dni_mesice);

// Before the year of the 21st birthday, or in it before the birth month.
[[nodiscard]] bool Mladsi21(const kontroly::TKmenVeta& mz, int rok, int mes);

struct TLimitySlevy {
  std::int16_t HODPODMINKASLEVA = 0;  // worked hours the month allows
  std::int32_t max_vz = 0;            // the month's base allowed, crowns
  std::int32_t max_vz_hod = 0;        // base per worked hour allowed, crowns
  std::int32_t max_vz_hod_text = 0;   // the same as the instruction names it
};

// The limits for a relation that lasts the share of the month's calendar
// days (KDTRVANIPP / days of the month).
[[nodiscard]] TLimitySlevy LimitySlevy(TZpracObdobi p, double podil_dni);

// The base per worked hour (hours in hundredths), crowns.
[[nodiscard]] std::int32_t VzNaHodinu(std::int32_t vznasp, std::int32_t odprhod);

// The summed figures of the person's main record against the limits.
[[nodiscard]] bool SlevaSplnena(TZpracObdobi p, const TLimitySlevy& limity, const kontroly::TKmenVeta& mz);

}  // namespace pel::vypoc::levies
