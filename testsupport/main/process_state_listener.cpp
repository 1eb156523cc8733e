#include "testsupport/main/process_state_listener.h"

#include <string>
#include <vector>

#include "platform/state/process_state.h"

namespace pel::testsupport {
namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

void ProcessStateListener::OnTestEnd(const ::testing::TestInfo& info) {
  const std::vector<std::string> changed = platform::changed_process_state();
  if (changed.empty()) return;
  platform::reset_process_state();
  // Reported as a failure of the test that left the state behind.
  ADD_FAILURE_AT(info.file() ? info.file() : "", info.line())
      << "the test left process-wide state changed: " << Joined(changed);
}

}  // namespace pel::testsupport
