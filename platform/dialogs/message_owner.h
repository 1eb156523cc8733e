#pragma once
// The window a message belongs to while it is shown. The engine names it
// as the windowing toolkit's widget (an opaque pointer); the host that
// draws the message shows it over that widget's window. Without one the
// host chooses, as before: the application's active window.

namespace platform {

[[nodiscard]] const void* message_owner();

// Sets the owner for the messages shown while it lives, and puts the one
// before back afterwards.
class ScopedMessageOwner {
 public:
  explicit ScopedMessageOwner(const void* owner);
  ~ScopedMessageOwner();
  ScopedMessageOwner(const ScopedMessageOwner&) = delete;
  ScopedMessageOwner& operator=(const ScopedMessageOwner&) = delete;

 private:
  const void* previous_;
};

}  // namespace platform
