#pragma once
// What the sick-pay and holiday steps share: checked counters of their own
// width (a sum that leaves it ends the run with the engine's range error),
// the days of the processed month and the amount of hours at a rate.
// Nothing outside this folder includes it.

#include <cstdint>
#include <string>

#include "kontroly/files/KmenVeta.h"
#include "vypoc/context/checked_math.h"

namespace pel::vypoc {

class TRunContext;

namespace nemoc {

template <class T>
void Pricti(T& counter, std::int64_t delta) {
  checked_add(counter, delta, [](std::int64_t v) { return "Přetečení počitadla výpočtu: " + std::to_string(v); });
}

// A numeric master-record field grows by delta, checked against its width.
void PrictiMz(kontroly::TKmenVeta& mz, const master::Field& field, std::int64_t delta);

// Days of the processed month: the parameter record's count, or the
// calendar's when the record does not hold one.
[[nodiscard]] int DnyMesice(const TRunContext& ctx);

// ROUNDORIG(hours / 100 x rate / 100): hours in hundredths, the rate in
// hundredths of a crown an hour.
[[nodiscard]] std::int32_t CastkaZaHodiny(std::int64_t hodiny, std::int64_t sazba);

// Hours (hundredths) as the instructions show them: "12.50".
[[nodiscard]] std::string Hodiny(std::int64_t hodiny);

// STANOVENINAROKUNADOVOLENOU of the current employee in that mode; nothing
// without the year's calendar.
void Narok(TRunContext& ctx, int mode);

}  // namespace nemoc
}  // namespace pel::vypoc
