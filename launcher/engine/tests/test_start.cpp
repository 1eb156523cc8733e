// The packed start code and the start of a task: what the started program
// parses back, the locks that keep two runs apart, the log events.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "launcher/engine/KovraStart.h"
#include "launcher/engine/tests/launcher_test_support.h"
#include "base/files/S_Soubor.h"
#include "base/sessions/session_locks.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "params/users/login_records.h"
#include "records/logs/event_log.h"
#include "samples/sample_users.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace {

using namespace pel::launcher;
using pel::base::TParamSpust_obj;

TEST(KovraStartCode, IsWhatTheStartedProgramParsesBack) {
  struct Case {
    int company, user, kind;
    std::int16_t rights;
    int month, state;
    std::uint16_t year;
    std::string code;
    std::uint16_t parsed_rights;
  };
  const std::vector<Case> cases = {
      {7, 12, 15, 127, 3, 1, 2026, "F007@012#00127*03100", 127},
      {0, 1, 15, -1, 12, 2, 2026, "F000@001#65535*12200", 65535},  // no rights record
      {149, 255, 5, 32767, 13, 3, 2026, "F149@255#32767*13300", 32767},
      {0, 3, 15, 1, 1, 1, 2009, "F0@003#00001*01100", 1},   // company 0 written as "0"
      {0, 3, 14, 1, 1, 1, 2009, "F@003#00001*01100", 1},    // ... or left out
      {5, 3, 14, 1, 1, 1, 2009, "F5@003#00001*01100", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto sp = TParamSpust_obj::CreateForCompanyAndYear("F/", "F/", static_cast<std::uint8_t>(c.company), c.year);
    sp->SetPeriod(static_cast<std::uint8_t>(c.month), static_cast<std::uint8_t>(c.state));
    const std::string code = BuildKovraStartCode(*sp, c.kind, c.user, c.rights);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(code.find(' '), std::string::npos);
    if (c.year != 2026) continue;
    TParamSpust_obj parsed;
    parsed.ParseStartArgument(code);
    EXPECT_EQ(parsed.GetDriveLetterText(), "F");
    EXPECT_EQ(parsed.GetCompanyNumber(), c.company);
    EXPECT_EQ(parsed.GetUserNumber(), c.user);
    EXPECT_EQ(parsed.GetTaskRightsWord(), c.parsed_rights);
    EXPECT_EQ(parsed.GetMonth(), c.month);
    EXPECT_EQ(parsed.GetState(), c.state);
    EXPECT_EQ(parsed.GetRunMode(), 0);
    EXPECT_EQ(parsed.GetKindDigit(), 0);
  }
}

TEST(KovraStartCode, CarriesADataRootOfItsOwnToTheStartedProgram) {
  pel::samples::TempDir programs;
  pel::samples::TempDir data;
  auto sp = TParamSpust_obj::CreateForCompanyAndYear(programs.path(), data.path(), 7, 2026);
  sp->SetDriveLetter('C');
  sp->SetPeriod(3, 1);
  const std::string code = BuildKovraStartCode(*sp, 15, 12, 127);
  EXPECT_EQ(code, "C007@012#00127*03100" + sp->QuotedDataRootArgument());
  pel::base::SetGlobalRoots({programs.path(), programs.path()});
  TParamSpust_obj parsed;
  parsed.ParseStartArgument(code);
  EXPECT_EQ(parsed.GetDataRoot(), data.path());
  pel::base::ResetStartContext();
}

TEST(KovraLaunch, BuildsTheArgumentVectorOfEveryKindOfProgram) {
  launcher_test::Suite s;
  const std::string rec = launcher_test::ParamRecord("Firma", 11, 2, false);
  s.Company(3, 2, "IN", &rec);
  s.dir.write_file("KOVRA/2026/GLOBAL/EXE/KICKRUN", "");  // installed without ".EXE"
  TEOL_KovraDisk disks(2026);
  ASSERT_TRUE(disks.AddDisk(s.root, s.root));
  Type_KovraInstUloha_obj* task = disks.FindDisk(s.root)->FindYear(2026)->FindTask("MZDY", 3);
  ASSERT_NE(task, nullptr);
  task->SetRights(-1);
  TLaunchUser user{4, "novak", "Jan", "Novák", "", 0};
  TLaunchCommand command;
  ASSERT_TRUE(BuildLaunchCommand(*task, user, command));
  EXPECT_EQ(command.program, s.root + "KOVRA/2026/MZDY/Win/Pelmora");
  EXPECT_EQ(command.arguments, (std::vector<std::string>{"C003@004#65535*02100"}));
  EXPECT_TRUE(command.wait);

  // The funds task starts the payroll program with its task number.
  Type_KovraInstUloha_obj funds(task->SharedStartParams(), task->GetRecord(), 5);
  ASSERT_TRUE(BuildLaunchCommand(funds, user, command));
  EXPECT_EQ(command.arguments, (std::vector<std::string>{"C003@004#65535*02100", "4151"}));

  // A console task goes through the console starter with its own line.
  Type_KovraInstUloha_obj console(task->SharedStartParams(), task->GetRecord(), 2);
  ASSERT_TRUE(BuildLaunchCommand(console, user, command));
  EXPECT_EQ(command.program, s.root + "KOVRA/2026/GLOBAL/EXE/KICKRUN");
  EXPECT_EQ(command.arguments,
            (std::vector<std::string>{"2026", "C", "003", "2", "PERS\\EXE\\", "Staffrun.exe", "4", "02", "1"}));

  auto* host = new platform::RecordingDialogHost;
  const platform::ScopedDialogHost scoped{std::unique_ptr<platform::RecordingDialogHost>(host)};
  Type_KovraInstUloha_obj missing(task->SharedStartParams(), task->GetRecord(), 17);
  EXPECT_FALSE(BuildLaunchCommand(missing, user, command));
  EXPECT_EQ(host->texts(), "Nenašli jsme program - " + s.root + "KOVRA/2026/DAZUD/WIN/Grovix.exe");
}

}  // namespace

namespace {

TEST(KovraLaunch, ACommunicationClientRunsOncePerCompany) {
  launcher_test::Suite s;
  const std::string rec = launcher_test::ParamRecord("Firma", 11, 2, false);
  s.Company(3, 2, "IN", &rec);
  TEOL_KovraDisk disks(2026);
  ASSERT_TRUE(disks.AddDisk(s.root, s.root));
  Type_KovraInstUloha_obj* payroll = disks.FindDisk(s.root)->FindYear(2026)->FindTask("MZDY", 3);
  ASSERT_NE(payroll, nullptr);
  auto* host = new platform::RecordingDialogHost;
  const platform::ScopedDialogHost scoped{std::unique_ptr<platform::RecordingDialogHost>(host)};
  struct Case {
    int kind;
    const char* lock;
    const char* told;
  };
  for (const Case& c : {Case{16, "KOVRA/DATA/003/Kovrawire/QVX.lck", "Qvx je již na tomto multi spuštěn."},
                        Case{19, "KOVRA/DATA/003/Febrix/Febrix.lck", "KEK je již na tomto multi spuštěn."}}) {
    SCOPED_TRACE(c.kind);
    host->clear();
    Type_KovraInstUloha_obj client(payroll->SharedStartParams(), payroll->GetRecord(), c.kind);
    EXPECT_TRUE(ClientMayStart(client));
    // A stale lock file of an ended client goes; a held one means it runs.
    const std::string lock = s.dir.write_file(c.lock, "");
    EXPECT_TRUE(ClientMayStart(client));
    EXPECT_FALSE(std::filesystem::exists(lock));
    s.dir.write_file(c.lock, "");
    auto held = pel::base::TCommonFileStream::CreateNew(lock, 1);
    EXPECT_FALSE(ClientMayStart(client));
    EXPECT_EQ(host->texts(), c.told);
  }
}

}  // namespace

namespace {

TEST(KovraLaunch, TheFundsTablesAreMarkedForReloadBeforeTheFundsStart) {
  pel::samples::TempDir dir;
  auto sp = TParamSpust_obj::CreateForCompanyAndYear(dir.path(), dir.path(), 2, 2026);
  sp->SetPeriod(4, 1);
  const std::string folder = sp->GetModuleTabDir(5, false);
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  };
  const std::vector<Case> cases = {{"FONDY.TAB", "abc", "\xff" "bc"},  {"X_F.TAB", "\x01", "\xff"},
                                   {"y_nf.tab", "q", "\xff"},           {"Z_F.TAB", "\xff" "z", "\xff" "z"},
                                   {"OTHER.TAB", "abc", "abc"},         {"EMPTY_F.TAB", "", ""}};
  for (const Case& c : cases) pel::samples::write_file_at(folder + c.name, c.before);
  EXPECT_EQ(MarkFundTablesForReload(*sp), 3);
  for (const Case& c : cases) EXPECT_EQ(launcher_test::ReadFile(folder + c.name), c.after) << c.name;
}

}  // namespace

namespace {

TEST(KovraLaunch, AnOlderYearGetsTheUserFilesItLacks) {
  pel::samples::TempDir dir;
  const std::string root = dir.path();
  auto now = TParamSpust_obj::CreateForCompanyAndYear(root, root, 1, 2026);
  std::string users(3 * 300, '\0');
  users[300 * 2 + 4] = 2;  // user 3 in use ("UTyp" of the record)
  pel::samples::write_file_at(now->GetUserLoginFilePath(), users);
  pel::samples::write_file_at(now->GetUserRightsFilePath(), "rights");

  auto old = TParamSpust_obj::CreateForCompanyAndYear(root, root, 1, 2009);
  const std::string folder = old->GetDataGlobalDir();  // GLOBAL/EXE of the year's programs
  EXPECT_EQ(EnsureUserFilesForYear(*old, 3), -1);       // the year is not installed
  (void)dir.make_dir("KOVRA/2009/GLOBAL/EXE");
  pel::samples::write_file_at(folder + "ZUQ.EXE", "old");  // too short for user 3
  EXPECT_EQ(EnsureUserFilesForYear(*old, 3), 3);
  EXPECT_EQ(launcher_test::ReadFile(folder + "ZUQ.EXE"), users);
  EXPECT_EQ(launcher_test::ReadFile(folder + "ZRQ.EXE"), "rights");
  EXPECT_EQ(launcher_test::ReadFile(folder + "ZUQ.B10"), "old");

  auto older = TParamSpust_obj::CreateForCompanyAndYear(root, root, 1, 2006);
  (void)dir.make_dir("KOVRA/2006/GLOBAL/EXE");
  EXPECT_EQ(EnsureUserFilesForYear(*older, 12), 2);
  EXPECT_EQ(EnsureUserFilesForYear(*older, 3), 3);
  EXPECT_EQ(EnsureUserFilesForYear(*now, 7), 7);
  auto ancient = TParamSpust_obj::CreateForCompanyAndYear(root, root, 1, 2002);
  EXPECT_EQ(EnsureUserFilesForYear(*ancient, 3), -3);
}

// A year with users files of its own (before 2011) is checked by its
// programs against its own users file: the launcher puts the proof of its
// log-in there too, or the year's program refuses the session.
TEST(KovraLaunch, AnOlderYearsUsersFileGetsTheProofOfTheLogIn) {
  pel::samples::TempDir dir;
  const std::string root = dir.path();
  auto now = TParamSpust_obj::CreateForCompanyAndYear(root, root, 1, 2026);
  const std::string& token = pel::samples::ProcessSessionToken();
  pel::samples::WriteUsers(*now, {{.id = 3, .type = 2, .login = "novak"}});
  pel::samples::write_file_at(now->GetUserRightsFilePath(), "");
  auto old = TParamSpust_obj::CreateForCompanyAndYear(root, root, 1, 2009);
  (void)dir.make_dir("KOVRA/2009/GLOBAL/EXE");
  // The year holds the user already, from a log-in of long ago.
  pel::samples::WriteUsers(*old, {{.id = 3, .type = 2, .login = "novak", .logged_in = false}});
  auto proof_of_year = [&] {
    pel::params::TWPassStream stream(old->GetUserLoginFilePath());
    pel::params::TWPassRecord r;
    EXPECT_EQ(stream.ReadRecord(r, 2, false), 0);
    return pel::params::SessionProofState(r, token);
  };
  ASSERT_EQ(proof_of_year(), platform::SessionFileState::NotProved);
  EXPECT_EQ(EnsureUserFilesForYear(*old, 3), 3);
  EXPECT_EQ(proof_of_year(), platform::SessionFileState::Live);
}

}  // namespace
