/*
 * Checks how the program finds, starts and signals its client programs, without the real ones. A
 * fixture builds a private directory tree and points the start parameters at it. A running client
 * is played by a held lock file, with or without a listening stub; an installed one by a shell
 * script that writes down its arguments. The lock decides between starting a program and sending a
 * command to a window, and the dialog recorder shows whether the user would have been told of a
 * failure.
 */
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "client_stub.h"
#include "core/app/client_commands.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/TempDir.h"

namespace fs = std::filesystem;
using pel::core::ClientStartParams;
using pel::core::testing::ClientStub;
using pel::core::testing::HeldLock;

namespace {

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The started program runs on its own, so its output has to be waited for: up to 1000 rounds of 20
// ms, about 20 seconds. False means it did not appear, and the tests assert on that before reading
// the file.
bool wait_for_file(const fs::path& p) {
  for (int i = 0; i < 1000; ++i) {
    if (fs::exists(p)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The parameters, the directories and the dialog recorder are made afresh for each test, so locks,
// logs and installed scripts do not carry over from one to the next.
class ClientCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sockets below it fit their 107 bytes whatever TMPDIR is.
    std::string templ = (pel::samples::ShortTempBase() / "pel-clients-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, which is why root_ is taken from templ after
    // the call.
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    root_ = templ;
    // These values make up the start argument the tests expect, "D007@005*0121": drive D, company
    // 007, user 005, month 01, state 2 and run mode 1.
    p_.drive_letter = 'D';
    p_.company_number = 7;
    p_.user_id = 5;
    p_.month = 1;
    p_.state = 2;
    p_.run_mode = 1;
    p_.year = 2026;
    // The blank in the root is deliberate test data: it has to come through the text commands
    // unchanged, since the stub compares the whole root.
    p_.program_root = (root_ / "Kovra root").string();
    p_.submission_client_exe_dir = root_ / "2026" / "QXKLIENT" / "WIN";
    p_.sick_leave_client_exe_dir = root_ / "2026" / "ZORVIK" / "WIN";
    p_.submission_client_dir = root_ / "firma007" / "QVX";
    p_.sick_leave_client_dir = root_ / "firma007" / "FEBRIX";
    p_.sick_leave_log_dir = root_ / "firma007" / "2026" / "DZDPN";
    p_.sftp_client_exe_path = root_ / "SFTPKlient" / "sftp.exe";
    // The stubs listen under the same root the commands are sent to, which keeps the tests apart
    // from clients running on the machine.
    p_.ipc_runtime_root = root_ / "run" / "kovra";
    // The directories exist from the start, but no program does; until a test installs a recorder,
    // starting a client fails.
    for (const auto& d : {p_.submission_client_exe_dir, p_.sick_leave_client_exe_dir,
                          p_.submission_client_dir, p_.sick_leave_client_dir,
                          p_.sick_leave_log_dir, root_ / "SFTPKlient", root_ / "out"})
      fs::create_directories(d);
    auto host = std::make_unique<platform::RecordingDialogHost>();
    dialogs_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
  }
  void TearDown() override {
    // After this dialogs_ points to nothing. The stubs and held locks are locals of the test
    // bodies and have already ended, so the tree can be removed.
    scoped_.reset();
    fs::remove_all(root_);
  }

  // A stand-in program that writes its arguments, one a line, to out/<name>.
  fs::path install_recorder(const fs::path& program, const std::string& name) {
    fs::create_directories(program.parent_path());
    const fs::path out = root_ / "out" / name;
    // The script writes to a .tmp file and then renames it, so once the output exists under its
    // final name it is complete; wait_for_file relies on that. The stream is a temporary and
    // closes at the end of the statement, before the program is made executable and run.
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                           << out.string() << ".tmp\" && mv \"" << out.string() << ".tmp\" \""
                           << out.string() << "\"\n";
    fs::permissions(program, fs::perms::owner_all);
    return out;
  }

  // With lock false the stub has a window but leaves the lock file alone. A second stub for the
  // same client needs this, because locking the file twice throws.
  std::unique_ptr<ClientStub> submission_client(int company, int answer = 666,
                                                 bool lock = true) {
    return std::make_unique<ClientStub>(
        pel::core::kSubmissionClientClass, p_.ipc_runtime_root,
        lock ? p_.submission_client_dir / "QVX.lck" : fs::path(), p_.program_root, company,
        answer);
  }
  // As above for the other client, with its own class, lock file and accepting answer.
  std::unique_ptr<ClientStub> sick_leave_client(int company, bool lock = true) {
    return std::make_unique<ClientStub>(
        pel::core::kSickLeaveClientClass, p_.ipc_runtime_root,
        lock ? p_.sick_leave_client_dir / "Febrix.lck" : fs::path(), p_.program_root, company,
        777);
  }

  fs::path root_;
  ClientStartParams p_;
  platform::RecordingDialogHost* dialogs_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

}  // namespace

TEST_F(ClientCommands, StartLinesAndTextCommandsAreExact) {
  const std::string file = "/data/Firma s.r.o./podání;1.xml";
  // The path goes behind "TT" as one argument, with its blanks and semicolon neither quoted nor
  // escaped.
  EXPECT_EQ(pel::core::ClientStartArguments(p_, file),
            (std::vector<std::string>{"D007@005*0121", "TT" + file}));
  ClientStartParams q = p_;
  q.company_number = 123;
  q.user_id = 42;
  q.month = 12;
  q.state = 3;
  q.run_mode = 0;
  q.drive_letter = 'F';

  struct Case {
    const char* name;
    const char* data;
    const char* text;
  };
  // The data is the last field, so a semicolon in it needs no escaping. With empty data the
  // separator before it is left out too.
  const std::vector<Case> cases = {
      {"QVX_SENDFILE", "/data/a;b.xml", "QVX_SENDFILE;/opt/Kovra;7;/data/a;b.xml"},
      {"FEBRIX_REFRESH", "F", "FEBRIX_REFRESH;/opt/Kovra;7;F"},
      {"FEBRIX_RESTOREUH", "D", "FEBRIX_RESTOREUH;/opt/Kovra;7;D"},
      {"FEBRIX_CLOSE", "", "FEBRIX_CLOSE;/opt/Kovra;7"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pel::core::ClientTextCommand(c.name, "/opt/Kovra", 7, c.data), c.text);
}

TEST_F(ClientCommands, ModeLetters) {
  // Modes outside 1 to 3 have no letter and give an empty text.
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "S"}, {2, "D"}, {3, "F"}, {0, ""}, {4, ""}, {-1, ""}};
  for (const auto& [mode, letter] : cases) EXPECT_EQ(pel::core::SickLeaveClientModeLetter(mode), letter);
}

TEST_F(ClientCommands, RunningIsALockProbeThatDeletesNothing) {
  const fs::path lock = p_.submission_client_dir / "QVX.lck";
  EXPECT_FALSE(pel::core::IsSubmissionClientRunning(p_.submission_client_dir, false));
  // A lock file left behind by an ended client: it exists, but nobody holds it, so the client does
  // not count as running, and the probe must leave the file in place.
  std::ofstream(lock) << "";
  EXPECT_FALSE(pel::core::IsSubmissionClientRunning(p_.submission_client_dir, false));
  EXPECT_TRUE(fs::exists(lock));
  {
    // The lock belongs to the open file and not to the process, so the probe sees it although both
    // run in this process. The flag picks the other file name: true looks at "A_QVX.lck", which is
    // free here.
    HeldLock held(lock);
    EXPECT_TRUE(pel::core::IsSubmissionClientRunning(p_.submission_client_dir, false));
    EXPECT_FALSE(pel::core::IsSubmissionClientRunning(p_.submission_client_dir, true));
  }
  // The file is still there, but the lock ended with the block above.
  EXPECT_FALSE(pel::core::IsSubmissionClientRunning(p_.submission_client_dir, false));
  {
    HeldLock held(p_.submission_client_dir / "A_QVX.lck");
    EXPECT_TRUE(pel::core::IsSubmissionClientRunning(p_.submission_client_dir, true));
  }
  HeldLock febrix(p_.sick_leave_client_dir / "Febrix.lck");
  EXPECT_TRUE(pel::core::IsSickLeaveClientRunning(p_.sick_leave_client_dir));
}

TEST_F(ClientCommands, SubmissionClientNotRunningIsStartedWithTheFile) {
  const std::string file = "/data/Firma s.r.o./podání;1.xml";
  // A missing program is reported by the return value alone, without a box.
  EXPECT_FALSE(pel::core::SendFileToSubmissionClient(p_, file));  // no program file
  EXPECT_TRUE(dialogs_->entries().empty());

  const fs::path out =
      install_recorder(p_.submission_client_exe_dir / "KOVRALINK.EXE", "kovralink");
  EXPECT_TRUE(pel::core::SendFileToSubmissionClient(p_, file));
  ASSERT_TRUE(wait_for_file(out));
  // The recorder writes one argument a line, so the path with its blanks on a single line shows
  // that it arrived as one argument.
  EXPECT_EQ(read_file(out), "D007@005*0121\nTT" + file + "\n");
  EXPECT_TRUE(dialogs_->entries().empty());
}

TEST_F(ClientCommands, RunningSubmissionClientOfTheRightCompanyTakesTheFile) {
  const std::string file = "/data/Firma; s.r.o./podání.xml";
  // The stranger has a window of the same class but answers -1 for company 7, so the sender has to
  // go on to the next window.
  auto other_company = submission_client(8, 666, false);
  auto ours = submission_client(7);
  EXPECT_TRUE(pel::core::SendFileToSubmissionClient(p_, file));
  const std::string command = "QVX_SENDFILE;" + p_.program_root + ";7;" + file;
  ASSERT_EQ(ours->commands(), std::vector<std::string>{command});
  EXPECT_EQ(ours->activations(), 1);
  EXPECT_EQ(other_company->activations(), 0);
  // The order in which the windows are asked is left open: the stranger may have been asked first
  // or not at all, but it must not be activated.
  EXPECT_LE(other_company->commands().size(), 1u);
  EXPECT_TRUE(dialogs_->entries().empty());
}

TEST_F(ClientCommands, RunningSubmissionClientThatDoesNotTakeItGivesTheMessage) {
  struct Case {
    const char* name;
    bool window;
  };
  // Both cases hold the lock, so no second client may be started, and in neither does a window
  // accept the command.
  for (const Case c : {Case{"lock held, no window", false}, Case{"other company only", true}}) {
    SCOPED_TRACE(c.name);
    dialogs_->clear();
    // Ends with each round; a lock kept from the first round would make the second one throw here.
    HeldLock held(p_.submission_client_dir / "QVX.lck");
    std::unique_ptr<ClientStub> stranger;
    if (c.window) stranger = submission_client(9, 666, false);
    EXPECT_FALSE(pel::core::SendFileToSubmissionClient(p_, "/data/x.xml"));
    ASSERT_EQ(dialogs_->entries().size(), 1u);
    EXPECT_EQ(dialogs_->entries()[0].message.caption, "Kovra info :");
    EXPECT_EQ(dialogs_->entries()[0].message.text,
              "Qvx je již na tomto multi spuštěn a nelze přepnout.");
    EXPECT_EQ(dialogs_->entries()[0].message.kind, 'I');
  }
}

TEST_F(ClientCommands, RunningSickLeaveClientByMode) {
  auto ours = sick_leave_client(7);
  const std::string root = p_.program_root;

  // Mode 1 asks for a start, and with a client already running it does nothing: no command and no
  // box.
  EXPECT_FALSE(pel::core::SignalSickLeaveDownloader(p_, 1));
  EXPECT_TRUE(ours->commands().empty());

  // The refresh is sent, yet the result is false and the window is not brought forward; the caller
  // cannot tell from the result whether the command arrived.
  EXPECT_FALSE(pel::core::SignalSickLeaveDownloader(p_, 3));
  EXPECT_EQ(ours->commands(), std::vector<std::string>{"FEBRIX_REFRESH;" + root + ";7;F"});
  EXPECT_EQ(ours->activations(), 0);

  // Mode 2 is the one that shows the client: it is activated once its answer is the expected one,
  // and the call gives true.
  EXPECT_TRUE(pel::core::SignalSickLeaveDownloader(p_, 2));
  EXPECT_EQ(ours->commands().back(), "FEBRIX_RESTOREUH;" + root + ";7;D");
  EXPECT_EQ(ours->activations(), 1);
  EXPECT_TRUE(dialogs_->entries().empty());

  // Without the lock, which the first stub already holds.
  auto second = sick_leave_client(8, false);
  // Closing goes to both windows, even the one of company 8, which refuses it, and gives false
  // although the command was sent.
  EXPECT_FALSE(pel::core::CloseSickLeaveClient(p_));
  EXPECT_EQ(ours->commands().back(), "FEBRIX_CLOSE;" + root + ";7");
  ASSERT_EQ(second->commands().size(), 1u);  // every window of the class
  EXPECT_EQ(second->commands()[0], "FEBRIX_CLOSE;" + root + ";7");
  EXPECT_TRUE(dialogs_->entries().empty());
}

TEST_F(ClientCommands, SickLeaveClientShowWithoutWindowGivesTheMessage) {
  // Locked but without a window: the client counts as running and cannot be reached. Asking to
  // show it is what the user waits for, so that alone gives the message.
  HeldLock held(p_.sick_leave_client_dir / "Febrix.lck");
  EXPECT_FALSE(pel::core::SignalSickLeaveDownloader(p_, 2));
  EXPECT_TRUE(dialogs_->saw("Qvx je již na tomto multi spuštěn a nelze přepnout."));
  dialogs_->clear();
  EXPECT_FALSE(pel::core::SignalSickLeaveDownloader(p_, 3));  // refresh reports nothing
  EXPECT_FALSE(pel::core::CloseSickLeaveClient(p_));
  EXPECT_TRUE(dialogs_->entries().empty());
}

TEST_F(ClientCommands, SickLeaveClientStartAndNextYearsClient) {
  EXPECT_FALSE(pel::core::SignalSickLeaveDownloader(p_, 1));  // no program file, no message
  EXPECT_TRUE(dialogs_->entries().empty());

  const fs::path out = install_recorder(p_.sick_leave_client_exe_dir / "ZORVIK.EXE", "zorvik");
  EXPECT_TRUE(pel::core::SignalSickLeaveDownloader(p_, 1));
  ASSERT_TRUE(wait_for_file(out));
  EXPECT_EQ(read_file(out), "D007@005*0121\nTTS\n");
  // Removed so that the next wait cannot be satisfied by the output of this start.
  fs::remove(out);

  // Next year's client installed: modes 1 and 3 leave the company to it.
  (void)install_recorder(root_ / "2027" / "ZORVIK" / "WIN" / "ZORVIK.EXE", "next");
  // The year of the parameters is 2026, so a program under 2027 is what holds modes 1 and 3 back.
  EXPECT_FALSE(pel::core::SignalSickLeaveDownloader(p_, 1));
  EXPECT_FALSE(pel::core::SignalSickLeaveDownloader(p_, 3));
  // Mode 2 still starts the 2026 client, now with the letter D behind "TT".
  EXPECT_TRUE(pel::core::SignalSickLeaveDownloader(p_, 2));
  ASSERT_TRUE(wait_for_file(out));
  EXPECT_EQ(read_file(out), "D007@005*0121\nTTD\n");
  // Finding next year's program must not start it; its recorder would have left this file.
  EXPECT_FALSE(fs::exists(root_ / "out" / "next"));
  EXPECT_FALSE(pel::core::SignalSickLeaveDownloader(p_, 4));
}

TEST_F(ClientCommands, SftpClientStartsOnlyWhenInstalled) {
  EXPECT_FALSE(pel::core::StartSftpClient(p_, {"-upload"}));
  const fs::path out = install_recorder(p_.sftp_client_exe_path, "sftp");
  // "a b.zip" has to arrive as one argument, not split at its blank.
  EXPECT_TRUE(pel::core::StartSftpClient(p_, {"-upload", "a b.zip"}));
  ASSERT_TRUE(wait_for_file(out));
  EXPECT_EQ(read_file(out), "-upload\na b.zip\n");
}

TEST_F(ClientCommands, SickLeaveLog) {
  struct Case {
    const char* name;
    const char* content;  // nullptr: no file
    double second;
  };
  // The value is the number on the second line, with a comma or a point. A missing file, a missing
  // second line and a text such as "12x" give 0. The lines after it do not matter, even with bytes
  // that are not valid UTF-8.
  const std::vector<Case> cases = {
      {"missing", nullptr, 0},
      {"empty", "", 0},
      {"one line", "46012,5\r\n", 0},
      {"two lines", "46012,5\r\n46013.25\r\n", 46013.25},
      {"not numbers", "abc\r\n12x\r\n", 0},
      {"failure", "0\r\n46013,75\r\nChyba spojen\xed\r\nZkuste pozd\xec" "ji", 46013.75},
  };
  const fs::path log = p_.sick_leave_log_dir / "Fbrx.Log";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the log of the case before, which the "missing" case depends on.
    fs::remove(log);
    if (c.content != nullptr) std::ofstream(log, std::ios::binary) << c.content;
    // A new list for each case, since a filled one would keep the file from being read.
    std::vector<std::string> lines;
    EXPECT_DOUBLE_EQ(pel::core::SickLeaveLogSecondValue(p_.sick_leave_log_dir, lines), c.second);
  }
  // The caller's list is read once: a loaded list is not read again.
  std::ofstream(log, std::ios::binary) << "1\r\n2\r\n";
  std::vector<std::string> lines;
  EXPECT_DOUBLE_EQ(pel::core::SickLeaveLogSecondValue(p_.sick_leave_log_dir, lines), 2);
  // The file now says 6 on its second line, but the list loaded above still gives 2.
  std::ofstream(log, std::ios::binary) << "5\r\n6\r\n";
  EXPECT_DOUBLE_EQ(pel::core::SickLeaveLogSecondValue(p_.sick_leave_log_dir, lines), 2);
}
