#include "reportengine/richtext/FontName.h"

#include <mutex>
#include <set>

namespace pel::reportengine {

namespace {
// Constant-initialised, so that a name made before the program's statics
// are set up (a static report element) is already valid.
constinit const std::string kEmpty;

// The names kept for the program run. A set's nodes never move, so an
// address once handed out stays valid; the lock is taken only when a name
// differs from the one the thread kept last, which within a report it
// rarely does.
const std::string* Keep(std::string_view name) {
  if (name.empty()) return &kEmpty;
  thread_local const std::string* last = nullptr;
  if (last && *last == name) return last;
  static std::mutex lock;
  static std::set<std::string, std::less<>> names;
  std::lock_guard<std::mutex> guard(lock);
  auto it = names.find(name);
  if (it == names.end()) it = names.emplace(name).first;
  last = &*it;
  return last;
}
}  // namespace

TFontName::TFontName() noexcept : name_(&kEmpty) {}

TFontName::TFontName(std::string_view name) : name_(Keep(name)) {}

}  // namespace pel::reportengine
