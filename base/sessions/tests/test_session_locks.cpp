/*
 * Runs the lock functions against real files in a temporary folder, with child processes playing
 * the other running programs. Refusals go to a recording reporter, so tests check code and
 * sub-code without a dialog. A file that is merely touched stands for a program that has ended,
 * while one created through hold_elsewhere is live until its child object is destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "base/files/S_Soubor.h"
#include "base/files/tests/file_test_support.h"
#include "base/sessions/session_locks.h"
#include "base/start/TParamSpust_obj.h"

using namespace pel::base;
using pel::base::test::FileLayerTest;
using pel::base::test::HeldByChild;

namespace {

// One refusal as the reporter received it; the caption is not kept.
struct Refusal {
  std::int32_t code;
  std::int32_t sub_code;
  std::string text;
};

class SessionTest : public FileLayerTest {
 protected:
  void SetUp() override {
    FileLayerTest::SetUp();
    const std::string root = dir_.string() + "/";
    sp_ = TParamSpust_obj::CreateForCompanyAndYear(root, root, 1, 2026);
    // The lock functions return 3 or 4 for a missing folder, so the folders have to exist before
    // any lock is tried.
    for (const std::string& d :
         {sp_->GetSuiteProgramDir(), sp_->GetProgramYearDir(), sp_->GetSuiteDataDir()})
      std::filesystem::create_directories(d);
    report_ = [this](std::int32_t code, std::int32_t sub, const std::string&,
                     const std::string& text) { refusals_.push_back({code, sub, text}); };
    // Set for each test anew, because SingleUserModeTouchesNoFile switches it off.
    SetNetworkLockingOn(true);
  }
  void touch(const std::string& p) { std::ofstream(p) << ""; }
  std::string lock_path(const std::string& name, char kind) {
    return ExclusiveLockFilePath(*sp_, name, kind);
  }
  // Holds a lock file in another process, as a running program does.
  std::unique_ptr<HeldByChild> hold_elsewhere(const std::string& p) {
    auto child = std::make_unique<HeldByChild>([p] {
      // Static, so that the stream stays open after the function has returned; a local one would
      // close at once and the file would count as stale.
      static std::unique_ptr<TCommonFileStream> held;
      held = TCommonFileStream::CreateNew(p, 1);
      return true;
    });
    EXPECT_TRUE(child->ok());
    return child;
  }

  std::unique_ptr<TParamSpust_obj> sp_;
  TCheckErrorReporter report_;
  std::vector<Refusal> refusals_;
};

}  // namespace

TEST_F(SessionTest, SingleUserModeTouchesNoFile) {
  SetNetworkLockingOn(false);
  std::unique_ptr<TCommonFileStream> s;
  EXPECT_TRUE(RunExclusiveAction(report_, *sp_, "novak", s, 'M'));
  EndRunExclusiveAction(*sp_, s);
  EXPECT_TRUE(RunExclusiveUserMulti(report_, *sp_, "novak", s, 'M', true));
  EndRunExclusiveUserMulti(*sp_, s);
  // SEMIROOT and SUPEROOT would both have been created in this folder.
  EXPECT_TRUE(std::filesystem::is_empty(sp_->GetProgramYearDir()));
  EXPECT_TRUE(refusals_.empty());
}

TEST_F(SessionTest, AnExclusiveActionExcludesASecondOneAndAStaleLockIsTakenOver) {
  std::unique_ptr<TCommonFileStream> mine;
  ASSERT_TRUE(RunExclusiveAction(report_, *sp_, "novak", mine, 'M'));
  EXPECT_TRUE(std::filesystem::exists(lock_path("SEMIROOT", 'M')));
  EXPECT_FALSE(std::filesystem::exists(lock_path("ROOT", 'M')));  // held only while starting
  // a second user of this program (another stream) is refused
  std::unique_ptr<TCommonFileStream> second;
  // ROOT is free again, so the second attempt passes the gate and fails at SEMIROOT, hence
  // sub-code 2 below.
  EXPECT_FALSE(RunExclusiveAction(report_, *sp_, "svoboda", second, 'M'));
  ASSERT_EQ(refusals_.size(), 1u);
  EXPECT_EQ(refusals_[0].code, 10002);
  EXPECT_EQ(refusals_[0].sub_code, 2);
  EXPECT_EQ(second, nullptr);
  EXPECT_FALSE(std::filesystem::exists(lock_path("ROOT", 'M')));  // released again
  EndRunExclusiveAction(*sp_, mine);
  EXPECT_FALSE(std::filesystem::exists(lock_path("SEMIROOT", 'M')));

  // another program holds it: refused; once that program is gone the file
  // it left behind is stale and taken over
  {
    auto other = hold_elsewhere(lock_path("SEMIROOT", 'M'));
    EXPECT_FALSE(RunExclusiveAction(report_, *sp_, "svoboda", second, 'M'));
    EXPECT_EQ(refusals_.back().sub_code, 2);
    // Now both files are held. ROOT is tried first, so the sub-code changes from 2 to 1.
    auto root = hold_elsewhere(lock_path("ROOT", 'M'));
    EXPECT_FALSE(RunExclusiveAction(report_, *sp_, "svoboda", second, 'M'));
    EXPECT_EQ(refusals_.back().code, 10002);
    EXPECT_EQ(refusals_.back().sub_code, 1);
    EXPECT_EQ(refusals_.back().text.rfind("Výlučnou akci právě provádí další uživatel", 0), 0u);
  }
  // Both children are gone, but their file was not deleted; its mere existence must not refuse the
  // next action.
  EXPECT_TRUE(std::filesystem::exists(lock_path("SEMIROOT", 'M')));  // stale
  EXPECT_TRUE(RunExclusiveAction(report_, *sp_, "svoboda", second, 'M'));
  EndRunExclusiveAction(*sp_, second);
}

TEST_F(SessionTest, AnActionForOneUserAloneSeesOtherUsersOfTheCompany) {
  const std::string theirs = lock_path("SVOBODA", 'M');
  touch(theirs);                          // stale: its program has ended
  touch(lock_path("NOVAK", 'M'));         // my own session file
  std::unique_ptr<TCommonFileStream> s;
  ASSERT_TRUE(RunExclusiveUserMulti(report_, *sp_, "novak", s, 'M', false));
  EXPECT_FALSE(std::filesystem::exists(theirs));  // removed on the way
  // The user's own file is skipped before the held test, so it survives although nobody holds it.
  EXPECT_TRUE(std::filesystem::exists(lock_path("NOVAK", 'M')));
  EXPECT_FALSE(std::filesystem::exists(lock_path("SEMIROOT", 'M')));
  EndRunExclusiveUserMulti(*sp_, s);
  EXPECT_FALSE(std::filesystem::exists(lock_path("ROOT", 'M')));

  // a live session of another user refuses it, and no lock stays held
  auto other = hold_elsewhere(theirs);
  // ROOT itself is free here; the refusal comes from the folder scan after it was taken, hence
  // sub-code 3 and the check that ROOT was released again.
  EXPECT_FALSE(RunExclusiveUserMulti(report_, *sp_, "novak", s, 'M', false));
  ASSERT_FALSE(refusals_.empty());
  EXPECT_EQ(refusals_.back().code, 10001);
  EXPECT_EQ(refusals_.back().sub_code, 3);
  EXPECT_EQ(s, nullptr);
  EXPECT_FALSE(std::filesystem::exists(lock_path("ROOT", 'M')));
  // a session of another kind only counts in super mode
  other.reset();
  auto personnel = hold_elsewhere(lock_path("SVOBODA", 'P'));
  EXPECT_TRUE(RunExclusiveUserMulti(report_, *sp_, "novak", s, 'M', false));
  EndRunExclusiveUserMulti(*sp_, s);
  // The same 'P' file that was passed over a moment ago counts now, because super mode looks at
  // every kind.
  EXPECT_FALSE(RunExclusiveUserMulti(report_, *sp_, "novak", s, 'M', true));
  // Refused for its letter before any lock is tried. This goes straight to a dialog and not
  // through the reporter, so the dialog host is asked.
  EXPECT_FALSE(RunExclusiveUserMulti(report_, *sp_, "novak", s, 'P', true));
  EXPECT_TRUE(dialogs_->saw("Pokus o spuštění režimu SupeRoot a je \"notIPE\""));
}

TEST_F(SessionTest, LoggedInUsersAreTheHeldSessionFiles) {
  const std::string folder = sp_->GetSuiteProgramDir();
  EXPECT_EQ(ListLoggedInUsers(folder, "novak"), "Kromě Vás - žádný přihlášený uživatel");
  touch(folder + "NOVAK.USR");
  touch(folder + "ROOT.USR");
  touch(folder + "STALE.USR");
  auto a = hold_elsewhere(folder + "DVORAK.USR");
  auto b = hold_elsewhere(folder + "CERNY.USR");
  // A session under a name of its own (its login's name was another
  // account's file) is told by its login.
  auto c = hold_elsewhere(folder + "HORAK.0123456789abcdef.USR");
  // The own login is given with blanks and in lower case to show that it is trimmed and put in
  // upper case. ROOT is left out, the order is alphabetical, and the leading blank is part of the
  // result.
  EXPECT_EQ(ListLoggedInUsers(folder, " novak "), " CERNY, DVORAK, HORAK");
  EXPECT_FALSE(std::filesystem::exists(folder + "STALE.USR"));
  EXPECT_TRUE(std::filesystem::exists(folder + "NOVAK.USR"));
  EXPECT_EQ(GetLoggedInUsersText(*sp_, "novak"), " CERNY, DVORAK, HORAK");
}

TEST(SessionFileNames, TheLoginOfASessionFile) {
  struct Case {
    const char* file;
    const char* login;
  };
  // The near misses matter most: a 16-character part ending in 'g' is not hexadecimal and "0123"
  // is too short, so both stay part of the login.
  for (const Case c : {Case{"NOVAK.USR", "NOVAK"}, Case{"novak.usr", "NOVAK"}, Case{"J.NOVAK.USR", "J.NOVAK"},
                       Case{"NOVAK.0123456789abcdef.USR", "NOVAK"}, Case{"NOVAK.0123456789abcdeg.USR",
                                                                         "NOVAK.0123456789ABCDEG"},
                       Case{"NOVAK.0123.USR", "NOVAK.0123"}, Case{".USR", ""}, Case{"NOVAK.LCK", ""}}) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(SessionLoginOfFile(c.file), c.login);
  }
}

TEST_F(SessionTest, MarkersAndClientLockFiles) {
  int number = 0;
  EXPECT_FALSE(ReadUserFileNumber(*sp_, number));
  std::filesystem::create_directories(sp_->GetGlobalWinDir());
  // Lower case on purpose: the marker is recognised whatever its case, and its extension gives the
  // number 5.
  touch(sp_->GetGlobalWinDir() + "user.5");
  EXPECT_TRUE(ReadUserFileNumber(*sp_, number));
  EXPECT_EQ(number, 5);

  const std::string folder = dir_.string() + "/client/";
  std::filesystem::create_directories(folder);
  // No file is there yet, which counts as the client not running.
  EXPECT_TRUE(DeleteSubmissionClientLockFile(folder, false));
  touch(folder + "QVX.lck");
  EXPECT_TRUE(DeleteSubmissionClientLockFile(folder, false));
  EXPECT_FALSE(std::filesystem::exists(folder + "QVX.lck"));
  auto running = hold_elsewhere(folder + "Febrix.lck");
  // The held file has to survive this call; once the child is gone the same question removes it
  // and returns true.
  EXPECT_FALSE(DeleteSickLeaveClientLockFile(folder));
  running.reset();
  EXPECT_TRUE(DeleteSickLeaveClientLockFile(folder));
  touch(sp_->GetProgramYearDir() + "VYPOCET.m" + sp_->GetLockCompanySuffix());
}
