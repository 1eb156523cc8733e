#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/files/update_lock.h"

using namespace platform;
namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

class UpdateLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("pel_update_lock_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string file() const { return (dir_ / "RM.CSV").string(); }
  fs::path dir_;
};

// A child that takes the lock, says so through the pipe and then sleeps
// until it is told to end (or killed).
pid_t holder_child(const std::string& path, int& ready_fd) {
  int p[2];
  if (::pipe(p) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(p[0]);
    UpdateLock lock(path, milliseconds(0));
    const char c = lock.locked() ? 'y' : 'n';
    (void)!::write(p[1], &c, 1);
    ::pause();
    ::_exit(0);
  }
  ::close(p[1]);
  ready_fd = p[0];
  return pid;
}

}  // namespace

// The lock lives on a companion that the file's replacement leaves alone:
// it holds across a rename over the file, between two opens of one process
// and between two processes, and the waiting form takes it the moment the
// holder lets go.
TEST_F(UpdateLockTest, TheLockHoldsAcrossReplacementsOpensAndProcesses) {
  UpdateLock first(file(), milliseconds(0));
  ASSERT_TRUE(first.locked());
  ASSERT_TRUE(write_file_atomically(file(), std::vector<std::uint8_t>{'x'}));  // the file is replaced

  UpdateLock second(file(), milliseconds(30));  // another open of this process
  EXPECT_FALSE(second.locked());
  const pid_t pid = ::fork();
  if (pid == 0) {
    UpdateLock other(file(), milliseconds(30));
    ::_exit(other.locked() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process took a held lock";

  first.unlock();
  EXPECT_TRUE(second.lock(file(), milliseconds(0)));
}

TEST_F(UpdateLockTest, AWaiterGetsTheLockWhenTheHolderEndsEvenByBeingKilled) {
  int ready = -1;
  const pid_t pid = holder_child(file(), ready);
  ASSERT_GT(pid, 0);
  char c = 0;
  ASSERT_EQ(::read(ready, &c, 1), 1);
  ::close(ready);
  ASSERT_EQ(c, 'y');
  EXPECT_FALSE(UpdateLock(file(), milliseconds(50)).locked());
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Had the killed holder left the lock behind, this would be refused.
  EXPECT_TRUE(UpdateLock(file(), milliseconds(5000)).locked());
}
