#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "platform/process/process.h"
#include "platform/session/session_token.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

class SessionFileTest : public ::testing::Test {
 public:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("pel_session_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "NOVAK.USR").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
  std::string path_;
  const std::string token_ = new_session_token();
};

// Restores an environment variable when the test is done with it.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(SessionToken, RandomHexAndComparedWhole) {
  std::set<std::string> seen;
  for (int i = 0; i < 16; ++i) {
    const std::string t = new_session_token();
    EXPECT_EQ(t.size(), 64u);
    EXPECT_EQ(t.find_first_not_of("0123456789abcdef"), std::string::npos) << t;
    seen.insert(t);
  }
  EXPECT_EQ(seen.size(), 16u);
  const std::string t = *seen.begin();
  EXPECT_TRUE(session_tokens_equal(t, t));
  EXPECT_FALSE(session_tokens_equal(t, t.substr(0, 63)));
  EXPECT_FALSE(session_tokens_equal(t, t.substr(0, 63) + (t.back() == '0' ? "1" : "0")));
  EXPECT_FALSE(session_tokens_equal("", t));
}

TEST_F(SessionFileTest, HeldOwnerOnlyWithTheToken) {
  SharedFile hold;
  ASSERT_EQ(hold_session_file(hold, path_, token_), SessionFileState::Live);
  struct stat st {};
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_uid, ::geteuid());
  EXPECT_EQ(slurp(path_), token_);
  EXPECT_EQ(check_session_file(path_, token_), SessionFileState::Live);
  // The letter case of the name on the disk does not matter.
  EXPECT_EQ(check_session_file((dir_ / "novak.usr").string(), token_), SessionFileState::Live);
  // A second launcher of the same login finds it held.
  SharedFile second;
  EXPECT_EQ(hold_session_file(second, path_, new_session_token()), SessionFileState::Busy);
  EXPECT_EQ(slurp(path_), token_);
  hold.close();
  EXPECT_EQ(check_session_file(path_, token_), SessionFileState::NotHeld);
}

// Before, any file of the name that somebody held open counted as the user's
// live session; each of these is now refused.
TEST_F(SessionFileTest, RefusedSessionFiles) {
  struct Case {
    const char* what;
    std::function<void(SessionFileTest&)> arrange;
    std::string token;  // "-": the right one
    SessionFileState state;
    bool needs_root;
  };
  const std::vector<Case> cases = {
      {"no file", [](SessionFileTest& t) { fs::remove(t.path_); }, "-", SessionFileState::Missing, false},
      {"no token given", [](SessionFileTest&) {}, "", SessionFileState::NoToken, false},
      {"another token", [](SessionFileTest&) {}, new_session_token(), SessionFileState::WrongToken, false},
      {"group may read", [](SessionFileTest& t) { ::chmod(t.path_.c_str(), 0640); }, "-",
       SessionFileState::OpenToOthers, false},
      {"others may read", [](SessionFileTest& t) { ::chmod(t.path_.c_str(), 0604); }, "-",
       SessionFileState::OpenToOthers, false},
      {"a link to the real one",
       [](SessionFileTest& t) {
         fs::rename(t.path_, t.dir_ / "REAL");
         fs::create_symlink(t.dir_ / "REAL", t.path_);
       },
       "-", SessionFileState::NotPlain, false},
      {"a folder", [](SessionFileTest& t) {
         fs::rename(t.path_, t.dir_ / "REAL");
         fs::create_directory(t.path_);
       }, "-", SessionFileState::NotPlain, false},
      {"owned by another account", [](SessionFileTest& t) { (void)::chown(t.path_.c_str(), kNobody, kNobody); },
       "-", SessionFileState::ForeignOwner, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needs_root && ::geteuid() != 0) continue;
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    SharedFile hold;
    ASSERT_EQ(hold_session_file(hold, path_, token_), SessionFileState::Live);
    c.arrange(*this);
    EXPECT_EQ(check_session_file(path_, c.token == "-" ? token_ : c.token), c.state);
  }
}

TEST_F(SessionFileTest, LauncherRefusesFilesItCannotMakeItsOwn) {
  // A link planted under the name is never followed, whatever it points to.
  const fs::path target = dir_ / "target";
  std::ofstream(target) << "keep";
  fs::create_symlink(target, path_);
  SharedFile hold;
  EXPECT_EQ(hold_session_file(hold, path_, token_), SessionFileState::NotPlain);
  EXPECT_EQ(slurp(target.string()), "keep");
  fs::remove(path_);

  // A stale file of our own from before is narrowed and taken over.
  std::ofstream(path_) << "old";
  ::chmod(path_.c_str(), 0666);
  ASSERT_EQ(hold_session_file(hold, path_, token_), SessionFileState::Live);
  struct stat st {};
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(slurp(path_), token_);
  hold.close();

  if (::geteuid() == 0) {
    (void)::chown(path_.c_str(), kNobody, kNobody);
    EXPECT_EQ(hold_session_file(hold, path_, token_), SessionFileState::ForeignOwner);
  }
}

// The probe: another account opened the session file read-only and
// took a read lock to make it look held. Now it cannot even open it, and a
// program of that account finds the file foreign even with the token.
TEST_F(SessionFileTest, AnotherAccountCanNeitherHoldNorUseTheSession) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another account";
  fs::permissions(dir_, fs::perms::all, fs::perm_options::replace);
  SharedFile hold;
  ASSERT_EQ(hold_session_file(hold, path_, token_), SessionFileState::Live);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) _exit(3);
    if (::open(path_.c_str(), O_RDONLY) >= 0) _exit(4);
    if (check_session_file(path_, token_) != SessionFileState::ForeignOwner) _exit(5);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SessionTokenOfRun, PassedOnlyToProgramsThatAskForIt) {
  ScopedVariable token(kSessionTokenVariable, "abc123");
  EXPECT_EQ(session_token_of_run(), "abc123");
  struct Case {
    bool pass;
    const char* expected;
  };
  for (const Case c : {Case{true, "abc123"}, Case{false, "none"}}) {
    SpawnOptions options;
    options.pass_session_token = c.pass;
    std::vector<std::string> args = {"-c", "[ \"${KOVRA_SESSION_TOKEN-none}\" = \"$0\" ]", c.expected};
    const ProcessResult r = run_process("/bin/sh", args, options);
    ASSERT_EQ(r.status, ProcessStatus::Exited);
    EXPECT_EQ(r.exit_code, 0) << "pass " << c.pass;
  }
}
