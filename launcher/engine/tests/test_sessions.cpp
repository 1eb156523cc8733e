// Who may log in and start what at the same time: the session files of the
// launcher, the start locks of a task, and the launcher log they are told in.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/files/S_Soubor.h"
#include "base/sessions/session_locks.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "params/users/login_sessions.h"
#include "platform/session/session_token.h"
#include "records/logs/event_log.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/file_tree.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/sample_users.h"

namespace {

namespace fs = std::filesystem;
using namespace pel::params;

struct Suite {
  pel::samples::TempDir dir;
  std::unique_ptr<pel::base::TParamSpust_obj> sp;
  std::string token = platform::new_session_token();
  Suite() {
    (void)dir.make_dir("KOVRA/2026/GLOBAL/EXE");
    sp = pel::base::TParamSpust_obj::CreateForCompanyAndYear(dir.path(), dir.path(), 4, 2026);
    sp->SetDriveLetter('C');
  }
  bool exists(const std::string& relative) const { return fs::exists(dir.path() + relative); }
};

TEST(KovraLogin, OneSessionPerLoginAndTheAdministratorOnlyAlone) {
  Suite s;
  std::unique_ptr<TUserSession> novak;
  ASSERT_EQ(LoginOnlyOne(*s.sp, " novak ", s.token, novak), 0);
  EXPECT_TRUE(s.exists("KOVRA/NOVAK.USR"));

  struct Case {
    const char* what;
    std::function<int(std::unique_ptr<TUserSession>&)> login;
    int expected;
  };
  const std::vector<Case> refused = {
      {"the same login again", [&](auto& out) { return LoginOnlyOne(*s.sp, "NOVAK", s.token, out); }, 1},
      {"the administrator beside a user",
       [&](auto& out) { return LoginExclusive(*s.sp, s.token, out, "admin"); }, -3},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TUserSession> other;
    EXPECT_EQ(c.login(other), c.expected);
    EXPECT_EQ(other, nullptr);
  }
  EXPECT_FALSE(s.exists("KOVRA/ROOT.USR"));  // the refused administrator let it go again
  EXPECT_TRUE(s.exists("KOVRA/NOVAK.USR"));

  LogoutOnlyOne(novak);
  EXPECT_FALSE(s.exists("KOVRA/NOVAK.USR"));

  std::unique_ptr<TUserSession> admin;
  ASSERT_EQ(LoginExclusive(*s.sp, s.token, admin, "admin"), 0);
  std::unique_ptr<TUserSession> user;
  EXPECT_EQ(LoginOnlyOne(*s.sp, "novak", s.token, user), -2);
  LogoutOnlyOne(admin);
  EXPECT_EQ(LoginOnlyOne(*s.sp, "novak", s.token, user), 0);
  LogoutOnlyOne(user);

  auto nowhere = pel::base::TParamSpust_obj::CreateForCompanyAndYear(s.dir.path() + "none/", s.dir.path(), 4, 2026);
  EXPECT_EQ(LoginOnlyOne(*nowhere, "novak", s.token, user), 2);
}

TEST(KovraLogin, AStaleSessionFileOfAnEndedLauncherIsTakenOver) {
  Suite s;
  s.dir.write_file("KOVRA/ROOT.USR", "old");
  s.dir.write_file("KOVRA/NOVAK.USR", "old");
  std::unique_ptr<TUserSession> admin;
  EXPECT_EQ(LoginExclusive(*s.sp, s.token, admin, "admin"), 0);
  EXPECT_FALSE(s.exists("KOVRA/NOVAK.USR"));
  LogoutOnlyOne(admin);
}

// A file of another account of the computer under a login's session name
// (one it left, or one planted to keep the user out) neither keeps the
// user out nor counts as the user's session: the launcher holds the session
// under a name of its own, which the started programs find. Only a file of
// an account the users file maps to the user stands for her being logged
// in already.
TEST(KovraLogin, AnotherAccountsFileUnderTheLoginsNameNeitherBlocksNorCounts) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make another account's file";
  constexpr uid_t kOther = 65534;
  struct Case {
    const char* what;
    bool mapped;  // the other account may act as NOVAK
    int expected;
  };
  for (const Case c : {Case{"an account not mapped to the user", false, 0},
                       Case{"an account the users file maps to the user", true, 1}}) {
    SCOPED_TRACE(c.what);
    Suite s;
    pel::samples::WriteUsers(*s.sp, {{.id = 1, .type = kUserAdministrator, .login = "admin"},
                                         {.id = 5, .login = "novak",
                                          .more_accounts = c.mapped ? std::vector<std::uint32_t>{kOther}
                                                                    : std::vector<std::uint32_t>{}}});
    // After the users file: its writer gives the process its own token the
    // first time it runs.
    ::setenv(platform::kSessionTokenVariable, s.token.c_str(), 1);
    for (const char* name : {"KOVRA/NOVAK.USR", "KOVRA/ROOT.USR"}) {
      s.dir.write_file(name, "planted");
      ASSERT_EQ(::chown((s.dir.path() + name).c_str(), kOther, kOther), 0);
      ::chmod((s.dir.path() + name).c_str(), 0600);
    }
    std::unique_ptr<TUserSession> novak;
    ASSERT_EQ(LoginOnlyOne(*s.sp, "novak", s.token, novak), c.expected);
    EXPECT_EQ(pel::testsupport::ReadFileTree(s.dir.path() + "KOVRA/").at("NOVAK.USR"), "planted");
    if (!c.mapped) {
      ASSERT_NE(novak, nullptr);
      const std::string own = fs::path(novak->Path()).filename().string();
      EXPECT_NE(own, "NOVAK.USR");
      EXPECT_EQ(pel::base::SessionLoginOfFile(own), "NOVAK");
      EXPECT_EQ(UserSessionState(*s.sp, "novak"), platform::SessionFileState::Live) << "the started programs find it";
      std::unique_ptr<TUserSession> again;
      EXPECT_EQ(LoginOnlyOne(*s.sp, "NOVAK", s.token, again), 1) << "the user's own session still counts";
      std::unique_ptr<TUserSession> admin;
      EXPECT_EQ(LoginExclusive(*s.sp, s.token, admin, "admin"), -3);
      LogoutOnlyOne(novak);
      EXPECT_FALSE(fs::exists(s.dir.path() + "KOVRA/" + own));
      // Nor does the planted file keep the administrator out.
      ASSERT_EQ(LoginExclusive(*s.sp, s.token, admin, "admin"), 0);
      LogoutOnlyOne(admin);
    }
    EXPECT_NE(UserSessionState(*s.sp, "novak"), platform::SessionFileState::Live) << "the planted file is no session";
  }
}

TEST(KovraStartLocks, TwoStartsOfOneCompanyAreKeptApart) {
  Suite s;
  auto* host = new platform::RecordingDialogHost;
  const platform::ScopedDialogHost scoped{std::unique_ptr<platform::RecordingDialogHost>(host)};

  std::unique_ptr<pel::base::TCommonFileStream> user, super;
  ASSERT_EQ(pel::base::WinRunUserMulti(*s.sp, "novak", user, 'M', super), 0);
  EXPECT_TRUE(s.exists("KOVRA/2026/NOVAK.M004"));
  EXPECT_FALSE(s.exists("KOVRA/2026/ROOT.M004"));  // ROOT is let go at once
  EXPECT_NE(super, nullptr);                        // single-user: SUPEROOT stays

  std::unique_ptr<pel::base::TCommonFileStream> user2, super2;
  EXPECT_EQ(pel::base::WinRunUserMulti(*s.sp, "svoboda", user2, 'M', super2), 1);
  EXPECT_TRUE(host->saw("S firmou již pracuje uživatel: NOVAK")) << host->texts();
  EXPECT_EQ(user2, nullptr);
  pel::base::EndRunUserMulti(user, super);
  EXPECT_FALSE(s.exists("KOVRA/2026/NOVAK.M004"));
  EXPECT_EQ(pel::base::WinRunUserMulti(*s.sp, "svoboda", user2, 'M', super2), 0);
  pel::base::EndRunUserMulti(user2, super2);

  std::unique_ptr<pel::base::TCommonFileStream> console, console2;
  ASSERT_EQ(pel::base::LockConsoleTask(*s.sp, console, 'M'), 0);
  EXPECT_TRUE(s.exists("KOVRA/D2026M04.lck"));
  EXPECT_EQ(pel::base::LockConsoleTask(*s.sp, console2, 'M'), 1);
  EXPECT_EQ(pel::base::LockConsoleTask(*s.sp, console2, 'P'), 0);  // the personnel task's own lock
  pel::base::EndRunOnlyOneMulti(console);
  pel::base::EndRunOnlyOneMulti(console2);
  EXPECT_FALSE(s.exists("KOVRA/D2026M04.lck"));
}

TEST(KovraProgramLog, AppendsEventsThatTheLogReaderReadsBack) {
  Suite s;
  pel::records::TProgramLogEvent login{7, "novak", "Novák", "Jan", 1, 20, 0, 65535, ""};
  ASSERT_TRUE(pel::records::AddProgramLogEvent(*s.sp, login));
  pel::records::TProgramLogEvent start = login;
  start.event = 3;
  start.kind = 15;
  start.company = 4;
  start.text = "Účetní firma s.r.o.";
  ASSERT_TRUE(pel::records::AddProgramLogEvent(*s.sp, start));
  start.event = 4;
  start.kind = 0;  // written as 15
  ASSERT_TRUE(pel::records::AddProgramLogEvent(*s.sp, start));

  EXPECT_EQ(fs::file_size(s.sp->GetProgramLogFilePath(2026)), 3u * 199u);
  pel::base::SetStartParams(std::make_unique<pel::base::TParamSpust_obj>(*s.sp));
  pel::records::TExtObjectListKovraLog log;
  const auto loaded = log.LoadYear({}, 2026);
  pel::base::ResetStartContext();
  ASSERT_EQ(loaded, pel::core::LoadResult::Loaded);
  ASSERT_EQ(log.Count(), 3);
  struct Expected {
    int event;
    std::uint16_t company;
    std::string text;
  };
  const std::vector<Expected> expected = {
      {1, 65535, "Přihlášení"}, {3, 4, "Účetní firma s.r.o."}, {4, 4, "Účetní firma s.r.o."}};
  for (int i = 0; i < 3; ++i) {
    const auto* r = log.RecordAt(i);
    EXPECT_EQ(r->ActionCode(), expected[static_cast<std::size_t>(i)].event);
    EXPECT_EQ(r->UserId(), 7);
    EXPECT_EQ(r->UserLogin(), "novak");
    EXPECT_EQ(r->UserName(), "Novák Jan");
    EXPECT_EQ(r->Year(), 2026);
    EXPECT_EQ(r->CompanyNumber(), expected[static_cast<std::size_t>(i)].company);
    EXPECT_EQ(r->TaskText(), expected[static_cast<std::size_t>(i)].text);
  }
}

}  // namespace
