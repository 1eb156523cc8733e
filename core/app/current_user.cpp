#include "core/app/current_user.h"
#include "platform/state/process_state.h"

namespace pel::core {

namespace {
// Not owned: the users unit's global user object (or a test's user).
const ICurrentUser* g_user = nullptr;
}  // namespace

ICurrentUser::~ICurrentUser() {
  if (g_user == this) g_user = nullptr;
}

const ICurrentUser* CurrentUser() { return g_user; }

const ICurrentUser* SetCurrentUser(const ICurrentUser* user) {
  const ICurrentUser* previous = g_user;
  g_user = user;
  return previous;
}

std::optional<TCurrentUserFacts> CurrentUserFacts() {
  if (g_user == nullptr) return std::nullopt;
  try {
    return g_user->CurrentUserFacts();
  } catch (...) {
    return std::nullopt;  // a user record that cannot be read counts as no user
  }
}

}  // namespace pel::core

namespace pel::core {
namespace {
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the current user", [] { (void)SetCurrentUser(nullptr); }, [] { return g_user == nullptr; });
}  // namespace
}  // namespace pel::core
