// Test entry of every test executable. It takes the locale of the
// environment, as a program of the suite does at start, so that running the
// tests under a Czech locale shows whether any formatting follows it.  Every
// test starts and must end with the process-wide state as a process starts.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "testsupport/main/process_state_listener.h"

namespace {
// Registered with every suite as its skip code (cmake/PelGtestSuites.cmake).
constexpr int kAllSkipped = 77;

// Many tests write their files under GoogleTest's temporary folder by fixed
// names; in the machine's shared temporary folder two runs at once (two
// build folders, two developers) wrote over each other's files. Each test
// process gets a folder of its own there, unless the caller gave one, and
// removes it at its end.
std::string OwnTemporaryFolder() {
  if (const char* given = std::getenv("TEST_TMPDIR"); given != nullptr && *given != '\0') return {};
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/pel-gtest-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  ::setenv("TEST_TMPDIR", (pattern + "/").c_str(), 1);
  return pattern;
}
}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const std::string own_temporary = OwnTemporaryFolder();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new pel::testsupport::ProcessStateListener);
  const int rc = RUN_ALL_TESTS();
  // ctest runs one suite a process and shows it skipped only by this exit
  // code: a suite whose cases all skipped, none failing.  Judging by the
  // printed summary instead took a suite whose only case failed for skipped.
  const auto* run = ::testing::UnitTest::GetInstance();
  if (!own_temporary.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(own_temporary, ignored);
  }
  if (rc == 0 && run->successful_test_count() == 0 && run->skipped_test_count() > 0) return kAllSkipped;
  return rc;
}
