#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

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

// A kill before a write lands at the same point every time: the writes
// before it are made, that one and the later ones are not; the console's
// output is no write, and neither is a file only read, nor what goes into
// a pipe or the null device (which the sanitizers write as they please).
TEST(KilledChild, KilledBeforeAWriteStopsExactlyThere) {
  const samples::TempDir dir;
  samples::write_file_at(dir.path() + "read", "bytes");
  // Each file made and written (two writes), a folder, a rename.
  const auto action = [&dir] {
    if (::write(STDOUT_FILENO, "", 0) != 0) return false;
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return false;
    const int null_device = ::open("/dev/null", O_WRONLY);
    for (const char* name : {"a", "b", "c"}) {
      if (!std::ifstream(dir.path() + "read")) return false;
      std::ofstream(dir.path() + name) << name;
      if (::write(pipe_ends[1], name, 1) != 1 || ::write(null_device, name, 1) != 1) return false;
    }
    fs::create_directory(dir.path() + "folder");
    fs::rename(dir.path() + "a", dir.path() + "folder/a");
    return true;
  };
  const auto made = [&dir] {
    std::string what;
    for (const char* name : {"a", "b", "c", "folder", "folder/a"}) what += fs::exists(dir.path() + name) ? name : "-";
    return what;
  };
  const auto clear = [&dir] {
    for (const char* name : {"a", "b", "c", "folder"}) fs::remove_all(dir.path() + name);
  };
  const ChildWrites whole = RunInChildCountingWrites(action);
  if (whole.writes < 0) GTEST_SKIP() << "the system lets no process watch its child's system calls";
  ASSERT_EQ(whole.status, 0);
  ASSERT_EQ(whole.writes, 8) << "three files made and written, a folder, a rename";
  ASSERT_EQ(made(), "-bcfolderfolder/a");
  const char* const left[] = {"-----", "a----", "a----", "ab---", "ab---", "abc--", "abc--", "abcfolder-"};
  for (long k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    clear();
    const ChildWrites killed = RunInChildCountingWrites(action, k);
    EXPECT_EQ(killed.status, -SIGKILL);
    EXPECT_EQ(killed.writes, k - 1);
    EXPECT_EQ(made(), left[k - 1]);
  }
  clear();
  EXPECT_EQ(RunInChildCountingWrites(action, 9).status, 0) << "a kill after the last write never comes";
}

}  // namespace
}  // namespace pel::testsupport
