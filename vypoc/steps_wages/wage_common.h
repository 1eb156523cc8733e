#pragma once
// What the wage steps share: the roundings of the computation, checked sums,
// the master-record fields they read most and the rate-times-hours products
// in the units of the working records (hours and hourly rates in hundredths).

#include <cstdint>
#include <string>

#include "kontroly/files/KmenVeta.h"

namespace pel::vypoc {
class TRunContext;
}

namespace pel::vypoc::wages {

namespace kmen = master::kmen;

// ROUNDORIG: half away from zero, a result beyond 32 bits is the run's range error.
[[nodiscard]] std::int32_t R(double x);
// Crowns for hours at an hourly rate: ROUNDORIG(hours / 100 × rate / 100).
[[nodiscard]] std::int32_t HodinySazba(std::int64_t hours, std::int64_t rate);
// The percentage supplement: ROUNDORIG(hours / 100 × base / 100 × percent / 100).
[[nodiscard]] std::int32_t Procentem(std::int64_t hours, std::int64_t base, std::int64_t percent);
// A 64-bit intermediate back into a 32-bit counter; beyond it the range error.
[[nodiscard]] std::int32_t To32(std::int64_t v);
[[nodiscard]] std::int16_t To16(std::int64_t v);
// target += v, checked.
void Add(std::int32_t& target, std::int64_t v);
void Add(std::int16_t& target, std::int64_t v);
// A master-record field += v, checked against the field's own width.
void AddMz(TRunContext& ctx, const master::Field& f, std::int64_t v);

[[nodiscard]] bool Modifikace(const TRunContext& ctx, int variant);
// NAHRSVATEKMESMZDA of the processed month.
[[nodiscard]] int NahrSvatekMesMzda(const TRunContext& ctx);
// Monthly wage systems 0, 2 and 3.
[[nodiscard]] bool MesicniMzda(std::uint8_t mzdsoust);
using kontroly::JeDohoda;

// TAB_PRUMZP[code] = "A": the wage item counts into the average earnings.
[[nodiscard]] bool DoPrumeru(const TRunContext& ctx, int code);

// LS(value, width) and RS(value / 100, width, 2) of the console.
[[nodiscard]] std::string Cislo(std::int32_t value, int width);
[[nodiscard]] std::string Setiny(std::int64_t hundredths, int width);

}  // namespace pel::vypoc::wages
