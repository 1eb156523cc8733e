#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/process/process.h"

namespace fs = std::filesystem;

namespace {

fs::path make_temp_dir() {
  std::string templ = (fs::temp_directory_path() / "pel-process-XXXXXX").string();
  const char* made = mkdtemp(templ.data());
  EXPECT_NE(made, nullptr);
  return fs::path(templ);
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Waits (without any limit a test would assert on) until a file shows up.
bool wait_for_file(const fs::path& p) {
  for (int i = 0; i < 1000; ++i) {
    if (fs::exists(p) && fs::file_size(p) > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace

TEST(RunProcess, ExitCodesAndFailuresAreToldApart) {
  const fs::path dir = make_temp_dir();
  const fs::path not_executable = dir / "plain.txt";
  std::ofstream(not_executable) << "no program\n";

  struct Case {
    const char* name;
    fs::path program;
    std::vector<std::string> args;
    platform::ProcessStatus status;
    int exit_code;
    int signal;
  };
  const std::vector<Case> cases = {
      {"exit 0", "/bin/sh", {"-c", "exit 0"}, platform::ProcessStatus::Exited, 0, 0},
      {"exit 1", "/bin/sh", {"-c", "exit 1"}, platform::ProcessStatus::Exited, 1, 0},
      {"exit 3", "/bin/sh", {"-c", "exit 3"}, platform::ProcessStatus::Exited, 3, 0},
      {"exit 252", "/bin/sh", {"-c", "exit 252"}, platform::ProcessStatus::Exited, 252, 0},
      {"killed", "/bin/sh", {"-c", "kill -9 $$"}, platform::ProcessStatus::Signalled, 0, SIGKILL},
      {"missing", dir / "no-such-program", {}, platform::ProcessStatus::NotFound, 0, 0},
      {"missing folder", dir / "nope" / "prog", {}, platform::ProcessStatus::NotFound, 0, 0},
      {"empty path", fs::path(), {}, platform::ProcessStatus::NotFound, 0, 0},
      {"a folder", dir, {}, platform::ProcessStatus::StartFailed, 0, 0},
      {"not executable", not_executable, {}, platform::ProcessStatus::StartFailed, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = platform::run_process(c.program, c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.exit_code, c.exit_code);
    EXPECT_EQ(r.signal, c.signal);
    if (c.status == platform::ProcessStatus::StartFailed) {
      EXPECT_NE(r.error, 0);
      EXPECT_FALSE(r.started());
    }
  }
  fs::remove_all(dir);
}

TEST(RunProcess, ArgumentsArriveExactlyAndNothingIsReadByAShell) {
  const fs::path dir = make_temp_dir();
  const fs::path out = dir / "args.txt";
  const std::vector<std::string> tricky = {
      "C:/with blank/file.xml", "a;b;c", "$(touch " + (dir / "pwned").string() + ")",
      "\"quoted\"", "", "čeština"};
  std::vector<std::string> args = {"-c", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$0\"",
                                   out.string()};
  args.insert(args.end(), tricky.begin(), tricky.end());
  const auto r = platform::run_process("/bin/sh", args);
  ASSERT_EQ(r.status, platform::ProcessStatus::Exited);
  EXPECT_EQ(r.exit_code, 0);
  std::string expected;
  for (const auto& a : tricky) expected += "[" + a + "]\n";
  EXPECT_EQ(read_file(out), expected);
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  fs::remove_all(dir);
}

TEST(RunProcess, ProgramPathWithBlankRuns) {
  const fs::path dir = make_temp_dir();
  fs::create_directories(dir / "Program Files");
  const fs::path prog = dir / "Program Files" / "my tool";
  std::ofstream(prog) << "#!/bin/sh\nexit 7\n";
  fs::permissions(prog, fs::perms::owner_all);
  const auto r = platform::run_process(prog, {"x y"});
  EXPECT_EQ(r.status, platform::ProcessStatus::Exited);
  EXPECT_EQ(r.exit_code, 7);
  fs::remove_all(dir);
}

TEST(RunProcess, OurDescriptorsDoNotReachTheProgram) {
  const fs::path dir = make_temp_dir();
  const int fd = open((dir / "held").c_str(), O_CREAT | O_RDWR, 0600);  // no O_CLOEXEC
  ASSERT_GE(fd, 3);
  const auto r = platform::run_process(
      "/bin/sh", {"-c", "test -e /dev/fd/" + std::to_string(fd) + " && exit 1; exit 0"});
  EXPECT_EQ(r.status, platform::ProcessStatus::Exited);
  EXPECT_EQ(r.exit_code, 0);
  close(fd);
  fs::remove_all(dir);
}

TEST(RunProcess, WithoutWaitReturnsAtOnceAndTheProgramRuns) {
  const fs::path dir = make_temp_dir();
  const fs::path out = dir / "done.txt";
  platform::SpawnOptions options;
  options.wait = false;
  options.own_session = true;
  const auto r = platform::run_process("/bin/sh", {"-c", "echo started > \"$0\"", out.string()},
                                       options);
  EXPECT_EQ(r.status, platform::ProcessStatus::Running);
  EXPECT_TRUE(r.started());
  EXPECT_GT(r.pid, 0);
  EXPECT_TRUE(wait_for_file(out));
  fs::remove_all(dir);
}

// A window program keeps serving its events while it waits: the callback
// runs during the wait and the exit status is the same as without it.
TEST(RunProcess, WaitingCallsBackUntilTheProgramEnds) {
  const fs::path dir = make_temp_dir();
  const fs::path go = dir / "go";
  int calls = 0;
  platform::SpawnOptions options;
  // The program ends only after the callback has run: it waits for a file
  // that only the callback writes.
  options.while_waiting = [&] {
    if (++calls == 3) std::ofstream(go) << "x";
  };
  const auto r = platform::run_process(
      "/bin/sh", {"-c", "while [ ! -e \"$0\" ]; do sleep 0.01; done; exit 7", go.string()}, options);
  EXPECT_EQ(r.status, platform::ProcessStatus::Exited);
  EXPECT_EQ(r.exit_code, 7);
  EXPECT_GE(calls, 3);

  calls = 0;
  const auto killed = platform::run_process("/bin/sh", {"-c", "kill -9 $$"}, options);
  EXPECT_EQ(killed.status, platform::ProcessStatus::Signalled);
  EXPECT_EQ(killed.signal, SIGKILL);
  fs::remove_all(dir);
}
