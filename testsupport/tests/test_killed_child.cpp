#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "samples/TempDir.h"
#include "testsupport/fixtures/killed_child.h"

namespace pel::testsupport {
namespace {

namespace fs = std::filesystem;

// TMPDIR pointed at a folder of the test's for as long as it lives.
class TemporaryFolderAt {
 public:
  explicit TemporaryFolderAt(const std::string& path) {
    if (const char* was = std::getenv("TMPDIR")) was_ = was;
    ::setenv("TMPDIR", path.c_str(), 1);
  }
  ~TemporaryFolderAt() {
    if (was_) ::setenv("TMPDIR", was_->c_str(), 1);
    else ::unsetenv("TMPDIR");
  }
  TemporaryFolderAt(const TemporaryFolderAt&) = delete;
  TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

 private:
  std::optional<std::string> was_;
};

// The kill tests' children make their fixtures' folders below the temporary
// folder and are killed before their destructors run: whichever way the
// child ends, nothing of it may stay there.
TEST(KilledChild, LeavesNothingBelowTheTemporaryFolder) {
  const samples::TempDir outside(samples::TempDir::AtProcessStart{});
  const std::string made = outside.path() + "made";
  const auto fixture_then_wait = [&made](bool wait) {
    return [&made, wait] {
      const samples::TempDir fixture;
      fixture.write_file("company/MZ_KMEN.DTA", "records");
      samples::write_file_at(made, fixture.path());
      if (wait) std::this_thread::sleep_for(std::chrono::seconds(30));
      return true;
    };
  };
  struct Case {
    const char* how;
    std::function<int()> run;
    int status;
  };
  const Case cases[] = {
      {"killed once its fixture is made",
       [&] { return RunInChildUntil(fixture_then_wait(true), [&] { return fs::exists(made); }); }, -SIGKILL},
      {"killed after a while", [&] { return RunInChild(fixture_then_wait(true), 300'000); }, -SIGKILL},
      {"ending by itself", [&] { return RunInChild(fixture_then_wait(false)); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const samples::TempDir watched(samples::TempDir::AtProcessStart{});
    fs::remove(made);
    {
      const TemporaryFolderAt at(watched.path());
      EXPECT_EQ(c.run(), c.status);
    }
    ASSERT_TRUE(fs::exists(made)) << "the child made no fixture";
    EXPECT_TRUE(fs::is_empty(watched.path())) << fs::begin(fs::directory_iterator(watched.path()))->path();
  }
}

}  // namespace
}  // namespace pel::testsupport
