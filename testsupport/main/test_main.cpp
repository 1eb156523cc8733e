// Test entry of every test executable. It takes the locale of the
// environment, as a program of the suite does at start, so that running the
// tests under a Czech locale shows whether any formatting follows it.  Every
// test starts and must end with the process-wide state as a process starts.
#include <gtest/gtest.h>

#include <clocale>

#include "testsupport/main/process_state_listener.h"

namespace {
// Registered with every suite as its skip code (cmake/PelGtestSuites.cmake).
constexpr int kAllSkipped = 77;
}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new pel::testsupport::ProcessStateListener);
  const int rc = RUN_ALL_TESTS();
  // ctest runs one suite a process and shows it skipped only by this exit
  // code: a suite whose cases all skipped, none failing.  Judging by the
  // printed summary instead took a suite whose only case failed for skipped.
  const auto* run = ::testing::UnitTest::GetInstance();
  if (rc == 0 && run->successful_test_count() == 0 && run->skipped_test_count() > 0) return kAllSkipped;
  return rc;
}
