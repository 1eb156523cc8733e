#pragma once
// A program of the installed suite started for an end-to-end test, in a
// process group of its own with more variables in its environment, its
// output into a log; the group (the programs it started among them) is
// killed on the way out unless it ended.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace pel::e2e {

class Started {
 public:
  Started(const std::string& program, const std::vector<std::string>& env, const std::string& log) {
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setpgid(0, 0);
      for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
      const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
      }
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (pid_ > 0) ::setpgid(pid_, pid_);
  }
  ~Started() {
    if (pid_ <= 0 || ended_) return;
    ::kill(-pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  // Whether it has ended (a Wait saw it end).
  [[nodiscard]] bool ended() const { return ended_; }
  // Its exit code once it ends within `seconds`; -1 when it did not (it is
  // then killed with the programs it started).
  int Wait(int seconds) {
    if (ended_) return code_;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return code_;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
  int code_ = -1;
};

}  // namespace pel::e2e
