#include "platform/dialogs/message_owner.h"

namespace platform {

namespace {
// Messages are shown on the window thread only.
const void*& current_owner() {
  static const void* owner = nullptr;
  return owner;
}
}  // namespace

const void* message_owner() { return current_owner(); }

ScopedMessageOwner::ScopedMessageOwner(const void* owner) : previous_(current_owner()) { current_owner() = owner; }

ScopedMessageOwner::~ScopedMessageOwner() { current_owner() = previous_; }

}  // namespace platform
