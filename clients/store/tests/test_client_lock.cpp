// The running client's hold on its lock file, as the other programs see it.
#include <gtest/gtest.h>

#include "clients/store/ClientLock.h"
#include "core/app/client_commands.h"
#include "samples/TempDir.h"

namespace pel::clients::store {
namespace {

TEST(SickLeaveClientInstanceLock, OtherProgramsSeeTheClientRunningWhileItHoldsTheLock) {
  samples::TempDir dir;
  const std::string client = dir.path() + "Febrix/";
  EXPECT_FALSE(core::IsSickLeaveClientRunning(client));
  ClientInstanceLock first;
  ASSERT_TRUE(first.Take(client));
  EXPECT_TRUE(core::IsSickLeaveClientRunning(client));
  ClientInstanceLock second;
  EXPECT_FALSE(second.Take(client));
  first.Release();
  EXPECT_FALSE(core::IsSickLeaveClientRunning(client));
  EXPECT_TRUE(second.Take(client));  // a lock file left behind is taken again
}

}  // namespace
}  // namespace pel::clients::store
