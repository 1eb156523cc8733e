#pragma once
// Small helpers of the file layer's tests: a temporary folder, files made
// from bytes, a child process, the multi-user switch for one test.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/TempDir.h"

namespace pel::base::test {

class FileLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The files' paths fit the fields that name them whatever TMPDIR is.
    dir_ = samples::ShortTempBase() /
           ("pel_files_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    saved_ = base::FileLayerSettings();
    saved_delay_ = base::FileCreationDelay();
    base::SetFileCreationDelay(0);
    auto host = std::make_unique<platform::RecordingDialogHost>();
    dialogs_ = host.get();
    guard_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
  }
  void TearDown() override {
    guard_.reset();
    base::FileLayerSettings() = saved_;
    base::SetFileCreationDelay(saved_delay_);
    std::filesystem::remove_all(dir_);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::string make(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return path(name);
  }
  static std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path dir_;
  platform::RecordingDialogHost* dialogs_ = nullptr;

 private:
  base::TFileLayerSettings saved_;
  int saved_delay_ = 1;
  std::unique_ptr<platform::ScopedDialogHost> guard_;
};

// Runs body() in a child process; its result (0-99) is the exit code.
template <class F>
int in_child(F body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Never let the child fall back into the test runner.
    int code = 99;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// A child that runs hold() and then keeps running until released; the
// parent goes on when hold() has finished.
class HeldByChild {
 public:
  template <class F>
  explicit HeldByChild(F hold) {
    int up[2];
    int down[2];
    if (::pipe(up) != 0 || ::pipe(down) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      char c = 'n';
      try {
        c = hold() ? 'y' : 'n';
      } catch (...) {
      }
      (void)!::write(up[1], &c, 1);
      (void)!::read(down[0], &c, 1);
      ::_exit(0);
    }
    char c = 0;
    ok_ = ::read(up[0], &c, 1) == 1 && c == 'y';
    release_fd_ = down[1];
    ::close(up[0]);
    ::close(up[1]);
    ::close(down[0]);
  }
  ~HeldByChild() { release(); }
  void release() {
    if (pid_ <= 0) return;
    (void)!::write(release_fd_, "x", 1);
    ::close(release_fd_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  [[nodiscard]] bool ok() const { return ok_; }

 private:
  pid_t pid_ = -1;
  int release_fd_ = -1;
  bool ok_ = false;
};

}  // namespace pel::base::test
