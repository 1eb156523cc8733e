#pragma once
// The run's checked arithmetic, one for every step: counters and numeric
// master-record fields keep their stored widths, and a sum that leaves the
// width ends the run with the engine's range error instead of wrapping into
// a wrong amount; a zero divisor out of a damaged record gives 0 and an
// instruction instead of ending the run.
//
// The error text is made by the caller's message(value), called only when
// the value does not fit (the sums run for every employee and item), so each
// step keeps naming what overflowed in its own words.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "kontroly/files/KmenVeta.h"

namespace pel::vypoc {

class TRunContext;

// Throws core::RangeError with the text.
[[noreturn]] void throw_range_error(const std::string& text);

// v fits the integer type T (the 8-, 16- and 32-bit counters of the run).
template <class T>
[[nodiscard]] constexpr bool fits_in(std::int64_t v) noexcept {
  static_assert(std::is_integral_v<T> && sizeof(T) <= sizeof(std::int32_t));
  return v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
         v <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
}

// v as a T; outside T's range the range error with the text message(v).
template <class T, class Message>
[[nodiscard]] T checked_narrow(std::int64_t v, const Message& message) {
  if (!fits_in<T>(v)) throw_range_error(message(v));
  return static_cast<T>(v);
}

// target += delta, checked against target's own width.
template <class T, class Message>
void checked_add(T& target, std::int64_t delta, const Message& message) {
  target = checked_narrow<T>(static_cast<std::int64_t>(target) + delta, message);
}

// A numeric master-record field += delta: the sum is checked against the 32
// bits the record's numbers travel in, and SetNum checks the field's own
// narrower width.
template <class Message>
void checked_add_mz(kontroly::TKmenVeta& mz, const master::Field& f, std::int64_t delta, const Message& message,
                    int index = 0) {
  // Nothing added leaves the field's bytes as they are and needs no read:
  // most of an employee's totals get nothing in a month. The index is still
  // checked as the read checks it, so a bad one stops the run either way.
  if (delta == 0) {
    (void)f.at(index);
    return;
  }
  const std::int32_t current = mz.num(f, index);
  mz.set_num(f, checked_narrow<std::int32_t>(std::int64_t{current} + delta, message), index);
}

// a / b, or 0 with the instruction "POZOR! Nulový dělitel (co) ..." when b
// is 0: a zero fund, zero hours or days of a damaged record must not end
// the run. The name of the divisor is a view: the shares run for every
// employee, and it makes a text only for the instruction.
[[nodiscard]] double divide_or_zero(TRunContext& ctx, double a, double b, std::string_view co);

}  // namespace pel::vypoc
