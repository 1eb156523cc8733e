// Loads the built Tostrel by file name as the sick-leave client does, calls
// its export and frees it again.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <libnotify/notify.h>

#include <string>
#include <vector>

namespace {

using DoNotificationFn = void (*)(const char*, const char*, const char*);

}  // namespace

TEST(Tostrel, EveryCallStartsAfreshAndSwallowsFailures) {
  struct Case {
    const char* what;
    const char* name;
    const char* title;
    const char* body;
  };
  const std::vector<Case> cases = {
      {"the sick-leave client's texts", "Kovra e-neschopenky klient", "Upozornění e-neschopenky klient Stav",
       "Nová zpráva"},
      {"null texts are empty", nullptr, nullptr, nullptr},
      {"empty name", "", "Titulek", ""},
      {"bytes that are not UTF-8", "Kovra", "\xC8\xE1st", "\xFF\xFE"},
  };
  // Twice in a row, loaded and freed for each call as the caller does.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      void* library = dlopen(TOSTREL_PATH, RTLD_NOW | RTLD_LOCAL);
      ASSERT_NE(library, nullptr) << dlerror();
      auto notify = reinterpret_cast<DoNotificationFn>(dlsym(library, "DoNotification"));
      ASSERT_NE(notify, nullptr);
      notify(c.name, c.title, c.body);
      // No notification server here: the call returned, and the library
      // left no initialisation behind for the next call.
      EXPECT_FALSE(notify_is_initted());
      dlclose(library);
    }
  }
}
