#pragma once
// What the end-of-month steps of one employee share: checked sums on the
// working records and the master record, and the rounding of the console.

#include <cstdint>
#include <string>

#include "kontroly/files/KmenVeta.h"

namespace pel::vypoc {
class TRunContext;
}

namespace pel::vypoc::outputs {

namespace kmen = master::kmen;
using kontroly::TKmenVeta;

// ROUNDORIG of the console.
[[nodiscard]] std::int32_t R(double x);

// target += delta, the sum checked against the target's own width; an
// overflow ends the run naming `what`.
void Add(std::int32_t& target, std::int64_t delta, const char* what);
void Add(std::int16_t& target, std::int64_t delta, const char* what);
void Add(std::uint8_t& target, std::int64_t delta, const char* what);
// A numeric master field += delta, checked against the field's width.
void AddMz(TKmenVeta& mz, const master::Field& f, std::int64_t delta, int index = 0);
// v as a signed 16- or 32-bit value; outside it the range error naming `what`.
[[nodiscard]] std::int16_t To16(std::int64_t v, const char* what);
[[nodiscard]] std::int32_t To32(std::int64_t v, const char* what = "součet");

// One month of average earnings: PRUMZP (hundredths of a crown an hour) for
// the quarter's weekly hours TPD_Q (thousandths) over 4.348 weeks.
[[nodiscard]] double MesicniPrumer(const TKmenVeta& mz);

// A master text stored scrambled, in UTF-8.
[[nodiscard]] std::string Odkodovany(const std::string& stored);

}  // namespace pel::vypoc::outputs
