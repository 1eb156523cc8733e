#include "platform/process/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/session/session_token.h"

extern char** environ;

namespace platform {

namespace {

// posix_spawn's attribute and file-action objects, released on every path.
class SpawnSetup {
 public:
  SpawnSetup() {
    attr_ok_ = posix_spawnattr_init(&attr_) == 0;
    actions_ok_ = posix_spawn_file_actions_init(&actions_) == 0;
  }
  ~SpawnSetup() {
    if (actions_ok_) posix_spawn_file_actions_destroy(&actions_);
    if (attr_ok_) posix_spawnattr_destroy(&attr_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  int prepare(bool own_session) {
    if (!attr_ok_ || !actions_ok_) return ENOMEM;
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (own_session) flags |= POSIX_SPAWN_SETSID;
    sigset_t empty;
    sigemptyset(&empty);
    sigset_t all;
    sigfillset(&all);
    int rc = posix_spawnattr_setflags(&attr_, flags);
    if (rc == 0) rc = posix_spawnattr_setsigmask(&attr_, &empty);
    if (rc == 0) rc = posix_spawnattr_setsigdefault(&attr_, &all);
    // Our sockets, lock files and data files stay ours: a lock held through an
    // inherited descriptor would outlive us for as long as the child runs.
    if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    return rc;
  }

  posix_spawnattr_t* attr() { return &attr_; }
  posix_spawn_file_actions_t* actions() { return &actions_; }

 private:
  posix_spawnattr_t attr_{};
  posix_spawn_file_actions_t actions_{};
  bool attr_ok_ = false;
  bool actions_ok_ = false;
};

void reap_in_background(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

// The caller's environment; the session token only when it is to be passed.
std::vector<char*> child_environment(bool pass_session_token) {
  const std::string prefix = std::string(kSessionTokenVariable) + "=";
  std::vector<char*> env;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    if (!pass_session_token && std::strncmp(*e, prefix.c_str(), prefix.size()) == 0) continue;
    env.push_back(*e);
  }
  env.push_back(nullptr);
  return env;
}

}  // namespace

ProcessResult run_process(const std::filesystem::path& program,
                          const std::vector<std::string>& args, const SpawnOptions& options) {
  ProcessResult result;
  const std::string path = program.string();

  struct stat st {};
  if (path.empty() || (stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))) {
    result.status = ProcessStatus::NotFound;
    result.error = ENOENT;
    return result;
  }

  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  std::vector<char*> env = child_environment(options.pass_session_token);
  SpawnSetup setup;
  int rc = setup.prepare(options.own_session);
  pid_t pid = -1;
  if (rc == 0) rc = posix_spawn(&pid, path.c_str(), setup.actions(), setup.attr(), argv.data(),
                                env.data());
  if (rc != 0) {
    result.status = ProcessStatus::StartFailed;
    result.error = rc;
    return result;
  }
  result.pid = pid;

  if (!options.wait) {
    reap_in_background(pid);
    result.status = ProcessStatus::Running;
    return result;
  }

  int status = 0;
  pid_t w;
  if (options.while_waiting) {
    for (;;) {
      w = waitpid(pid, &status, WNOHANG);
      if (w < 0 && errno == EINTR) continue;
      if (w != 0) break;
      options.while_waiting();
      ::usleep(20000);
    }
  } else {
    do {
      w = waitpid(pid, &status, 0);
    } while (w < 0 && errno == EINTR);
  }
  if (w < 0) {
    result.status = ProcessStatus::WaitFailed;
    result.error = errno;
  } else if (WIFEXITED(status)) {
    result.status = ProcessStatus::Exited;
    result.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.status = ProcessStatus::Signalled;
    result.signal = WTERMSIG(status);
  } else {
    result.status = ProcessStatus::WaitFailed;
  }
  return result;
}

std::filesystem::path own_program_path() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

}  // namespace platform
