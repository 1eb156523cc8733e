#pragma once
// The test listener over the register of process-wide state: a test that
// ends with any of it changed (a user left logged in, start parameters left
// installed, a fixed clock left set ...) fails, naming what it left, and the
// state is reset so that the next test starts as a process does.

#include <gtest/gtest.h>

namespace pel::testsupport {

class ProcessStateListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const ::testing::TestInfo& info) override;
};

}  // namespace pel::testsupport
