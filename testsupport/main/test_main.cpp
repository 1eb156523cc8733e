// Test entry of every test executable. It takes the locale of the
// environment, as a program of the suite does at start, so that running the
// tests under a Czech locale shows whether any formatting follows it.  Every
// test starts and must end with the process-wide state as a process starts.
#include <gtest/gtest.h>

#include <clocale>

#include "testsupport/main/process_state_listener.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new pel::testsupport::ProcessStateListener);
  return RUN_ALL_TESTS();
}
