#include "platform/state/process_state.h"

#include <mutex>

namespace platform {
namespace {

struct Entry {
  const char* name;
  StateResetFn reset;
  StateIsInitialFn is_initial;
};

// Built on first use, so that registrations from the static initialisers of
// any unit find it whatever their order.
struct Register {
  std::mutex mutex;
  std::vector<Entry> entries;
};

Register& TheRegister() {
  static Register r;
  return r;
}

}  // namespace

bool register_process_state(const char* name, StateResetFn reset, StateIsInitialFn is_initial) {
  Register& r = TheRegister();
  const std::lock_guard lock(r.mutex);
  r.entries.push_back({name, reset, is_initial});
  return true;
}

void reset_process_state() {
  Register& r = TheRegister();
  std::vector<Entry> entries;
  {
    const std::lock_guard lock(r.mutex);
    entries = r.entries;
  }
  // Later entries stand on earlier ones (a user's rights on the start
  // parameters): undo them in reverse order.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) it->reset();
}

std::vector<std::string> changed_process_state() {
  Register& r = TheRegister();
  std::vector<Entry> entries;
  {
    const std::lock_guard lock(r.mutex);
    entries = r.entries;
  }
  std::vector<std::string> changed;
  for (const Entry& e : entries)
    if (!e.is_initial()) changed.emplace_back(e.name);
  return changed;
}

}  // namespace platform
