/*
 * Sets one month's limits for the premium discount and tests a person's summed figures against
 * them. KalendarniDnyTrvaniPP gives the days from which a caller forms the share for LimitySlevy;
 * its result goes to SlevaSplnena with the same period. The functions keep no state and only read
 * the master record.
 */
#include "vypoc/steps_levies/sleva_pojistneho.h"

#include <algorithm>

#include "core/dates/S_DATE.h"
#include "kontroly/base/U_MZPFLB.h"

namespace pel::vypoc::levies {

namespace kmen = master::kmen;
using kontroly::ROUNDORIG;

namespace {
// The hourly limit as the instruction names it rounds with one more decimal.
std::int32_t RoundTextLimit(double x) { return ROUNDORIG(x + 0.4999); }
}  // namespace

// A year of 0 means no date, so that end of the month stays open. Entry on 5 March and exit on 11
// March give 10 - 5 + 1 = 6.
int KalendarniDnyTrvaniPP(const kontroly::TKmenVeta& mz, int rok, int mes, int dni_mesice) {
  const int ym = core::MonthOrdinal(rok, mes);
  const int nastup = core::MonthOrdinal(mz.u16(kmen::NASTUPR), mz.u8(kmen::NASTUPM));
  if (mz.u16(kmen::NASTUPR) != 0 && nastup > ym) return 0;
  const int od = nastup == ym ? std::max<int>(1, mz.u8(kmen::NASTUPD)) : 1;
  int konec = dni_mesice;
  if (mz.u16(kmen::VYSTUPR) != 0) {
    const int vystup = core::MonthOrdinal(mz.u16(kmen::VYSTUPR), mz.u8(kmen::VYSTUPM));
    if (vystup < ym) return 0;
    // The exit date is the first day outside the relation.
    if (vystup == ym) konec = std::min(konec, mz.u8(kmen::VYSTUPD) - 1);
  }
  // An exit on or before the entry day would give zero or less.
  return std::max(0, konec - od + 1);
}

// The day of birth plays no part: born in May 2005, a person passes in April 2026 but not in May.
bool Mladsi21(const kontroly::TKmenVeta& mz, int rok, int mes) {
  const int r21 = mz.u16(kmen::NAROZENR) + 21;
  return rok < r21 || (rok == r21 && mes < mz.u8(kmen::NAROZENM));
}

// Only the hour limit shrinks with podil_dni; the base limits stay those of a whole month.
TLimitySlevy LimitySlevy(TZpracObdobi p, double podil_dni) {
  const core::statutory::PartTimeDiscountConditions c = PartTimeDiscountConditions(p);
  const double prumer = PRUMERNAMZDA(p);
  TLimitySlevy l;
  // Each limit is rounded up with the constant of its own rule.
  l.HODPODMINKASLEVA = static_cast<std::int16_t>(kontroly::RoundUpLimit(podil_dni * c.monthly_hours));
  l.max_vz = kontroly::RoundUp(c.base_factor * prumer);
  l.max_vz_hod = kontroly::RoundUpLimit(c.hourly_base_factor * prumer);
  l.max_vz_hod_text = RoundTextLimit(c.hourly_base_factor * prumer);
  return l;
}

// 20 000 crowns over 8000 hundredths give 250; without hours the result is 0, not a division by
// zero.
std::int32_t VzNaHodinu(std::int32_t vznasp, std::int32_t odprhod) {
  return odprhod > 0 ? kontroly::RoundUpLimit(static_cast<double>(vznasp) / odprhod * 100.0) : 0;
}

// Being under 21 replaces the conditions on weekly load and worked hours, but not the two on the
// base.
bool SlevaSplnena(TZpracObdobi p, const TLimitySlevy& limity, const kontroly::TKmenVeta& mz) {
  const core::statutory::PartTimeDiscountConditions c = PartTimeDiscountConditions(p);
  const bool mlady = Mladsi21(mz, p.ROKZPRAC, p.MESZPRAC);
  const std::int32_t tyd = static_cast<std::int16_t>(mz.num(kmen::SUMATYDUVAZ));
  const std::int32_t odprhod = mz.num(kmen::SUMAODPRHOD);
  const std::int32_t vznasp = mz.num(kmen::SUMAVZNASP);
  const std::int32_t odprdoby = static_cast<std::uint16_t>(mz.num(kmen::SUMAODPRDOBY));
  const bool a = (tyd >= c.min_weekly_hundredths && tyd <= c.max_weekly_hundredths) || mlady;
  // The limit is in whole hours, the sum in hundredths: 45 becomes 4500, so 8000 fails.
  const bool b = odprdoby <= limity.HODPODMINKASLEVA * 100 || mlady;
  const bool cc = vznasp <= limity.max_vz;
  const bool d = odprhod <= 0 || VzNaHodinu(vznasp, odprhod) <= limity.max_vz_hod;
  return a && b && cc && d;
}

}  // namespace pel::vypoc::levies
