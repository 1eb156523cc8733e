/*
 * Holds one discount-notice opener in the current application context's state, swapped by the
 * setter and lent out by pointer.
 */
#include "editors/master/engine/DiscountNoticeCommand.h"

#include <utility>

#include "base/app/AppContext.h"
#include "platform/state/process_state.h"

namespace pel::editors::master {

namespace {

TDiscountNoticeOpener& Slot() {
  struct TSlot {
    TDiscountNoticeOpener value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

[[maybe_unused]] const bool kRegistered = platform::register_process_state(
    "the master editor's discount-notice opener", [] { Slot() = nullptr; }, [] { return !Slot(); });

}  // namespace

TDiscountNoticeOpener SetDiscountNoticeOpener(TDiscountNoticeOpener opener) {
  // The parameter now holds the previous opener, empty if none was set.
  std::swap(opener, Slot());
  return opener;
}

// Points into the slot itself, so a later SetDiscountNoticeOpener changes what the caller sees.
const TDiscountNoticeOpener* DiscountNoticeOpener() { return Slot() ? &Slot() : nullptr; }

}  // namespace pel::editors::master
