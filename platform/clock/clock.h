#pragma once
// The one wall clock of the engine.  Everything that reads the current date
// or time (today's date, time stamps of logs and reports, the default
// period) asks it; a test sets a fixed time with ScopedFixedClock.  Code that
// needs the clock to move on (unique time-stamped names) reads the system
// clock itself.

#include <chrono>
#include <optional>

namespace platform {

using WallTime = std::chrono::system_clock::time_point;

// The current time: the fixed one when a test set it, else the system's.
[[nodiscard]] WallTime wall_clock_now();

// Fixes the time the clock gives (nullopt: the system's again).
void set_wall_clock(std::optional<WallTime> fixed);

// A fixed time for one scope.
class ScopedFixedClock {
 public:
  explicit ScopedFixedClock(WallTime fixed);
  ~ScopedFixedClock();
  ScopedFixedClock(const ScopedFixedClock&) = delete;
  ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;

 private:
  std::optional<WallTime> previous_;
};

}  // namespace platform
