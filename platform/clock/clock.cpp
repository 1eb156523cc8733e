#include "platform/clock/clock.h"

#include <mutex>

#include "platform/state/process_state.h"

namespace platform {
namespace {

std::mutex g_mutex;
std::optional<WallTime> g_fixed;

std::optional<WallTime> fixed_time() {
  const std::lock_guard lock(g_mutex);
  return g_fixed;
}

[[maybe_unused]] const bool kRegistered = register_process_state(
    "platform wall clock", [] { set_wall_clock(std::nullopt); }, [] { return !fixed_time().has_value(); });

}  // namespace

WallTime wall_clock_now() {
  if (const auto fixed = fixed_time()) return *fixed;
  return std::chrono::system_clock::now();
}

void set_wall_clock(std::optional<WallTime> fixed) {
  const std::lock_guard lock(g_mutex);
  g_fixed = fixed;
}

ScopedFixedClock::ScopedFixedClock(WallTime fixed) : previous_(fixed_time()) { set_wall_clock(fixed); }
ScopedFixedClock::~ScopedFixedClock() { set_wall_clock(previous_); }

}  // namespace platform
