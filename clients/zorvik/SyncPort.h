#pragma once
// What the main window needs of the synchronization cycle: start a cycle
// over all items or one item, ask it to stop, whether one runs. The cycle
// tells the window through `items_changed` that the list is to be shown
// again.

#include <functional>

namespace pel::clients::zorvik {

class SyncPort {
 public:
  virtual ~SyncPort() = default;
  // `forced_passes` 1: every eligible item is sent, due or not; 0: only
  // due items.
  virtual void SynchronizeAll(int forced_passes) = 0;
  virtual void SynchronizeItem(int item_index) = 0;
  virtual void RequestStop() = 0;
  // The user's "Synchronizovat dotazy e-neschopenek"; a port that knows
  // nothing more runs a forced cycle.
  virtual void UserSynchronization() { SynchronizeAll(1); }
  // The automatic timer fired; a port that knows nothing more runs the
  // timed cycle.
  virtual void TimerExpired() { SynchronizeAll(0); }
  [[nodiscard]] virtual bool Running() const = 0;
  std::function<void()> items_changed;
};

}  // namespace pel::clients::zorvik
