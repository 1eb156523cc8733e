#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/state/process_state.h"
#include "testsupport/main/process_state_listener.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

int g_sample_setting = 0;
[[maybe_unused]] const bool kSampleRegistered = register_process_state(
    "sample setting", [] { g_sample_setting = 0; }, [] { return g_sample_setting == 0; });

bool Lists(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(ProcessState, NamesWhatIsChangedAndResetsAllOfIt) {
  EXPECT_TRUE(changed_process_state().empty());

  g_sample_setting = 7;
  const WallTime fixed = WallTime{} + 1'700'000'000s;
  set_wall_clock(fixed);
  const auto changed = changed_process_state();
  EXPECT_TRUE(Lists(changed, "sample setting"));
  EXPECT_TRUE(Lists(changed, "platform wall clock"));
  EXPECT_EQ(changed.size(), 2u);

  reset_process_state();
  EXPECT_EQ(g_sample_setting, 0);
  EXPECT_NE(wall_clock_now(), fixed);
  EXPECT_TRUE(changed_process_state().empty());
}

TEST(ProcessState, TheTestListenerFailsATestThatLeavesStateChanged) {
  pel::testsupport::ProcessStateListener listener;
  const ::testing::TestInfo& info = *::testing::UnitTest::GetInstance()->current_test_info();
  g_sample_setting = 3;
  EXPECT_NONFATAL_FAILURE(listener.OnTestEnd(info), "left process-wide state changed: sample setting");
  // The listener has put the state back for the next test.
  EXPECT_EQ(g_sample_setting, 0);
  // A test that leaves nothing changed passes.
  listener.OnTestEnd(info);
}

TEST(WallClock, GivesTheFixedTimeForItsScopeAndTheSystemsOutside) {
  const WallTime fixed = WallTime{} + 1'773'570'030s + 250ms;
  {
    const ScopedFixedClock clock(fixed);
    EXPECT_EQ(wall_clock_now(), fixed);
    {
      const ScopedFixedClock inner(fixed + 24h);
      EXPECT_EQ(wall_clock_now(), fixed + 24h);
    }
    EXPECT_EQ(wall_clock_now(), fixed);
  }
  const auto before = std::chrono::system_clock::now();
  const auto now = wall_clock_now();
  EXPECT_GE(now, before);
  EXPECT_TRUE(changed_process_state().empty());
}

}  // namespace
}  // namespace platform
