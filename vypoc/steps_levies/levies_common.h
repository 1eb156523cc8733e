#pragma once
// Small helpers shared by the levy, tax, totals and net-pay steps: checked
// 32-bit sums (an overflow ends the run, never wraps), the employee's kinds
// of relation, and the person's main record of a concurrent employment.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "kontroly/files/KmenVeta.h"

namespace pel::vypoc {
class TRunContext;
}

namespace pel::vypoc::levies {

namespace kmen = pel::master::kmen;
using kontroly::TKmenRecord;
using kontroly::TKmenVeta;

// The overflow of a sum, named by what was summed (out of line: the sums
// below run hundreds of times for every employee).
[[noreturn]] void SumOverflow(const char* what);
// The value as a signed 32-bit amount; outside that range the engine's range error.
[[nodiscard]] inline std::int32_t Checked(std::int64_t v, const char* what) {
  if (v < INT32_MIN || v > INT32_MAX) [[unlikely]] SumOverflow(what);
  return static_cast<std::int32_t>(v);
}
// a += b with the overflow check.
inline void Add(std::int32_t& a, std::int64_t b, const char* what = "součet") { a = Checked(std::int64_t{a} + b, what); }
// A numeric master field += b, checked against the field's own width.
void AddMz(TKmenVeta& mz, const master::Field& f, std::int64_t b, int index = 0);

// An amount right-aligned in 6 characters, as the instruction lines show it.
[[nodiscard]] std::string Kc(std::int32_t v);

// PRACPOMER 1, 2, 22 or SPECPRACPOM 3, 4: agreement or small-scope employment.
[[nodiscard]] bool DohodaNeboZmr(const TKmenVeta& mz);
// PRACSTAV 20 ... 29: paid after the end of the relation.
[[nodiscard]] bool Leaver(const TKmenVeta& mz);
[[nodiscard]] bool Dpp(const TKmenVeta& mz);  // PRACPOMER 2 or 22

// Wage items (codes 10 to 95) that are taxable employment income: the tax
// step and the month totals read the same set.  Item 86, the wage
// compensation during sickness, is income from employment although no
// insurance base counts it.  Dividends (65) are taxable too; the tax step
// takes them by withholding on their own.
inline constexpr int kDividendy = 65;
inline constexpr int kNahradaPN = 86;
namespace detail {
[[nodiscard]] constexpr bool ZdanitelnyKod(int k) {
  return (k >= 10 && k <= 17) || (k >= 19 && k <= 70) || (k >= 74 && k <= 76) || (k >= 78 && k <= 82) ||
         k == kNahradaPN || k == 90 || k == 93 || k == 95;
}
// The set by code, worked out when compiling: the steps ask it for every
// item code of every employee, and one load is less than the comparisons.
inline constexpr auto kZdanitelneKody = [] {
  std::array<bool, 97> t{};
  for (int k = 0; k <= 96; ++k) t[static_cast<std::size_t>(k)] = ZdanitelnyKod(k);
  return t;
}();
}  // namespace detail
[[nodiscard]] constexpr bool ZdanitelnaPolozka(int k) {
  return k >= 0 && k <= 96 && detail::kZdanitelneKody[static_cast<std::size_t>(k)];
}

// The main record of the person: for a concurrent employment (ctx.SOUBEH)
// the partner record found by SOUBEHOSCIS_ID; false when the list does not
// hold it (the caller then keeps to the own record).
[[nodiscard]] bool CtiHlavniZaznam(TRunContext& ctx, TKmenRecord& record, int& list_position);

}  // namespace pel::vypoc::levies
