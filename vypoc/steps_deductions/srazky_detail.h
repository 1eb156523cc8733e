#pragma once
// What the three source files of the deductions share: the fields of one
// deduction row and of the bankruptcy record as fields of the master record,
// the checked narrowing of the 64-bit working sums and the amounts of the
// instruction lines.

#include <cstdint>
#include <string>

#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/files/KmenVeta.h"
#include "vypoc/context/checked_math.h"

namespace pel::vypoc::srazky {

namespace kmen = master::kmen;
namespace sr = master::sr_row;
namespace bankrot = master::bankrot;

// Field f of deduction row i (0 ... 49) of the master record.
[[nodiscard]] inline master::Field Sr(int i, const master::Field& f) { return master::Member(kmen::SR, i, f); }
// Field f of the bankruptcy record.
[[nodiscard]] inline master::Field Bankrot(const master::Field& f) { return master::Member(kmen::BANKROT, 0, f); }

// A working sum as a stored 32-bit amount; outside that range the run ends.
[[nodiscard]] inline std::int32_t Kc32(std::int64_t v, const char* co) {
  return checked_narrow<std::int32_t>(v, [co](std::int64_t x) {
    return std::string("Hodnota mimo rozsah (") + co + "): " + std::to_string(x);
  });
}
// An amount of an instruction line: right-aligned in 6 characters.
[[nodiscard]] inline std::string Kc6(std::int64_t v) { return kontroly::LS(Kc32(v, "instrukce"), 6); }

// Stored numeric row field += delta, checked against the field's width.
inline void PrictiSr(kontroly::TKmenVeta& mz, int i, const master::Field& f, std::int64_t delta) {
  const master::Field g = Sr(i, f);
  mz.set_num(g, Kc32(std::int64_t{mz.num(g)} + delta, f.name.data()));
}

// A row cleared as the payroll program leaves a free row: all bytes 0, the
// document number 50 blanks.
void VymazRadek(kontroly::TKmenVeta& mz, int i);

}  // namespace pel::vypoc::srazky
