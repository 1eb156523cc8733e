/*
 * The tests feed command texts to TCommandParser and check what reaches a recording host, which
 * dialogs appear and what remains in the start parameters. A text ends in a built-in action of the
 * host, in one of its action functions or in a program started from its folder, and a leading "R0"
 * makes the parser run it without the exclusive lock. After a command the tests expect the lock
 * released and JeSpustenaUlohaMenu clear, because a command that finds the flag set is ignored.
 * The last tests cover the menu history list, the command table and clients that are already
 * running.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "mainwindow/engine/CommandParser.h"
#include "mainwindow/engine/tests/engine_test_support.h"
#include "base/sessions/session_locks.h"
#include "platform/files/shared_file.h"

using namespace pel::mainwindow;
using namespace pel::mainwindow::test;
using pel::params::CompanyParamsOrNull;

namespace {

// Stands in for the main window: it notes what the parser asks for instead of doing it. The lock
// is sampled inside the action, since by the time the parser returns it has been released and
// could no longer be observed.
class RecordingHost : public ICommandHost {
 public:
  explicit RecordingHost(std::function<bool()> lock_held) : lock_held_(std::move(lock_held)) {}
  std::vector<std::string> actions;
  // Runs parallel to actions: entry i tells whether the lock was held while action i ran. The two
  // lists must be cleared together, or the indexes no longer match.
  std::vector<bool> held_during;
  bool service_code_passes = false;
  int service_code_asked = 0;
  bool throw_in_action = false;
  std::int32_t answer = 0;
  RecordingFunctions functions;

  std::int32_t RunBuiltInAction(BuiltInAction action, const RunnerCommand& cmd) override {
    // The entry is the enum's numeric value and the number as text, so "CALCORA.EXE 0" becomes "2
    // 0". Reordering BuiltInAction therefore changes the strings the tests expect.
    actions.push_back(std::to_string(static_cast<int>(action)) + " " + cmd.number_text);
    held_during.push_back(lock_held_());
    // Thrown only after both lists are filled, so a failing action still leaves its trace to be
    // checked.
    if (throw_in_action) throw std::runtime_error("porucha akce");
    return answer;
  }
  IActionFunctions& ActionFunctions() override { return functions; }
  bool CheckServiceAccessCode() override {
    ++service_code_asked;
    return service_code_passes;
  }
  bool RestoreRunningClient(ModuleKind) override { return false; }

 private:
  std::function<bool()> lock_held_;
};

class ParserTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Set after the base SetUp so that nothing done there can override it.
    pel::base::SetNetworkLockingOn(true);
  }
  // The name "ROOT" and the letter 'M' must match those in ALockHeldByAnotherUserStopsTheAction,
  // which takes the same lock from outside the parser.
  std::string lock_path() { return pel::base::ExclusiveLockFilePath(sp(), "ROOT", 'M'); }
  bool lock_held() { return platform::is_file_held(lock_path()); }
  // Start code, state, run mode and kind of the run.
  void restart(int state, int run_mode, int kind = 0) {
    // Each value must be a single digit, because the argument is read by position: restart(3, 0)
    // gives "C001@005*11300", state 3, run mode 0, kind 0.
    sp().ParseStartArgument("C001@005*11" + std::to_string(state) + std::to_string(run_mode) + std::to_string(kind));
  }
  // A program of the suite that writes its arguments beside itself.
  std::string install_probe(const std::string& folder, const std::string& name, int exit_code) {
    // The folder must end with a separator, as the name is simply appended to it.
    std::filesystem::create_directories(folder);
    const std::string path = folder + name;
    // The stream is a temporary, so the script is written and closed by the end of this statement,
    // before anything can start it. The script writes one argument per line, which lets the tests
    // see exactly where the parser split the text.
    std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\nexit " << exit_code << "\n";
    ::chmod(path.c_str(), 0755);
    return path;
  }
  static std::vector<std::string> lines_of(const std::string& path) {
    // A file that does not exist gives an empty list, so a probe that never ran shows up as
    // missing arguments.
    std::ifstream in(path);
    std::vector<std::string> r;
    for (std::string l; std::getline(in, l);) r.push_back(l);
    return r;
  }

  // Must stay declared before parser_, which is built from it; members are constructed in
  // declaration order and destroyed in reverse.
  RecordingHost host_{[this] { return lock_held(); }};
  TCommandParser parser_{host_};
};

}  // namespace

TEST(BuiltInActions, NamesInTheCommandTextSelectTheAction) {
  struct Case {
    const char* text;
    BuiltInAction action;
    std::int32_t number;
    // Tells a missing number from a zero: "CALCORA.EXE 0" and "ANTEVAL.EXE" both give number 0,
    // but only the first has one.
    bool has_number;
  };
  // Names match in either letter case. A name that is not built in gives Program and its number is
  // not read: "ADVELKA.EXE 3" yields 0 and has_number false, leaving the text for the later start
  // of the program.
  const Case cases[] = {
      {"CALCORA.EXE 0", BuiltInAction::Computation, 0, true},
      {"CALCORA.EXE 8", BuiltInAction::Computation, 8, true},
      {"calcora.exe 6", BuiltInAction::Computation, 6, true},
      {"ANTEVAL.EXE", BuiltInAction::BackToIn, 0, false},
      {"REPFORGE.EXE", BuiltInAction::SettlementReports, 0, false},
      {"MONTIVO.EXE 1", BuiltInAction::NewMonth, 1, true},
      {"SHIFTOW.EXE 2102", BuiltInAction::DataMaintenance, 2102, true},
      {"SHIFTOR.EXE", BuiltInAction::AnnualSettlementBackup, 0, false},
      {"SHIFTOR.EXE 2152", BuiltInAction::AnnualSettlementBackup, 2152, true},
      {"VOIDAMP.EXE 14", BuiltInAction::BulkCancellation, 14, true},
      {"VOIDELK.EXE 2", BuiltInAction::ArchiveCancelled, 2, true},
      {"REWINDA.EXE 4", BuiltInAction::MonthBack, 4, true},
      {"REINDAR.EXE 1", BuiltInAction::RestoreInputTables, 1, true},
      {"DOSKOVRA.EXE", BuiltInAction::FreeOutputs, 0, false},
      {"ADVELKA.EXE 3", BuiltInAction::Program, 0, false},
      {"", BuiltInAction::Program, 0, false},
  };
  for (const Case& c : cases) {
    const RunnerCommand r = FindBuiltInAction(c.text);
    EXPECT_EQ(r.action, c.action) << c.text;
    EXPECT_EQ(r.number, c.number) << c.text;
    EXPECT_EQ(r.has_number, c.has_number) << c.text;
  }
}

// An exception in the action must not escape the parser: the command still returns 0, and the
// lock, the running flag, the recursion count and the company parameters are cleaned up as after a
// success.
TEST_F(ParserTest, BuiltInActionsTakeTheLockUnlessMarkedR0AndReleaseItOnEveryPath) {
  struct Case {
    const char* text;
    bool throws;
    const char* action;
    bool lock_during;
  };
  const Case cases[] = {
      {"CALCORA.EXE 0", false, "2 0", true},
      {"R0 CALCORA.EXE 1", false, "2 1", false},
      {"VOIDAMP.EXE 3", true, "8 3", true},  // the action fails: the lock goes all the same
      {"REWINDA.EXE 2", false, "10 2", true},
      {"R0 SHIFTOW.EXE 2002", false, "5 2002", false},
      {"SHIFTOW.EXE 2104", true, "5 2104", true},
  };
  for (const Case& c : cases) {
    host_.actions.clear();
    host_.held_during.clear();
    host_.throw_in_action = c.throws;
    EXPECT_EQ(parser_.UkazExeSestavu("LAUNVIX.EXE", c.text, true), 0) << c.text;
    // Must stop the test here when nothing ran, since the next lines index the first entry.
    ASSERT_EQ(host_.actions.size(), 1u) << c.text;
    EXPECT_EQ(host_.actions[0], c.action);
    EXPECT_EQ(host_.held_during[0], c.lock_during) << c.text;
    EXPECT_FALSE(lock_held()) << c.text;
    EXPECT_FALSE(parser_.JeSpustenaUlohaMenu) << c.text;
    EXPECT_EQ(parser_.RekurzeChodu, 0) << c.text;
    EXPECT_EQ(CompanyParamsOrNull(), nullptr) << c.text;
  }
}

// The flag is set by hand to imitate a command in progress. The ignored commands must leave it
// set, because it belongs to the outer command; clearing it would let a third command in.
TEST_F(ParserTest, ACommandWhileAnotherRunsIsIgnored) {
  parser_.JeSpustenaUlohaMenu = true;
  EXPECT_EQ(parser_.UkazExeSestavu("LAUNVIX.EXE", "CALCORA.EXE 0", true), 0);
  EXPECT_EQ(parser_.UkazExeSestavu("Tallyhub.exe", "R0 1008", true), 0);
  EXPECT_TRUE(host_.actions.empty());
  EXPECT_TRUE(host_.functions.calls.empty());
  EXPECT_TRUE(parser_.JeSpustenaUlohaMenu);
  EXPECT_EQ(parser_.RekurzeChodu, 0);
}

TEST_F(ParserTest, ALockHeldByAnotherUserStopsTheAction) {
  std::unique_ptr<pel::base::TCommonFileStream> other;
  // 0 means the lock was obtained. The stream in other holds it until it is released at the end,
  // so the parser finds it taken.
  ASSERT_EQ(pel::base::TryCreateExclusiveLock(sp(), "ROOT", other, 'M'), 0);
  EXPECT_EQ(parser_.UkazExeSestavu("LAUNVIX.EXE", "CALCORA.EXE 0", true), 0);
  EXPECT_TRUE(host_.actions.empty());
  // A command that fails to get the lock must still clear the flag, or every later command would
  // be ignored.
  EXPECT_FALSE(parser_.JeSpustenaUlohaMenu);
  pel::base::ReleaseLockStream(other, "");
}

// A refusal is not an error to the caller: the command returns 0 whether or not the action ran, so
// only the host's list tells the two apart.
TEST_F(ParserTest, RefusalsByStateAndRunMode) {
  struct Case {
    int state, run_mode;
    const char* text;
    std::vector<platform::Answer> answers;
    bool service_code;
    const char* message;  // first message or question
    bool runs;
    int service_asked;
  };
  // In run mode 1 a restore passes two gates in order: the question, then the service code. With
  // "SHIFTOW.EXE 2103", No ends it with the code asked 0 times, Yes with a failing code ends it
  // after 1, and Yes with a passing code runs it. In run mode 0 the same text runs with neither.
  const Case cases[] = {
      {3, 0, "MONTIVO.EXE 0", {}, false, "Ve stavu IPE již nelze zahájit nový měsíc", false, 0},
      {2, 0, "REINDAR.EXE 1", {}, false, "Nelze spouštět ve stavu po výpočtu", false, 0},
      {1, 2, "SHIFTOW.EXE 2103", {}, false, "V režimu pomocné editace nelze provádět obnovu dat", false, 0},
      {1, 2, "R0 SHIFTOW.EXE 2003", {}, false, "V režimu pomocné editace nelze provádět kopii dat", false, 0},
      {1, 1, "SHIFTOW.EXE 2103", {platform::Answer::No}, false, "Jste v režimu: Změna období", false, 0},
      {1, 1, "SHIFTOW.EXE 2103", {platform::Answer::Yes}, false, "Jste v režimu: Změna období", false, 1},
      {1, 1, "SHIFTOW.EXE 2103", {platform::Answer::Yes}, true, "Jste v režimu: Změna období", true, 1},
      {1, 1, "R0 SHIFTOW.EXE 2003", {platform::Answer::No}, false, "Chcete skutečně archivovat soubory?", false, 0},
      {1, 0, "SHIFTOW.EXE 2103", {}, false, "", true, 0},
  };
  for (const Case& c : cases) {
    restart(c.state, c.run_mode);
    // Cleared for each row, so that the first entry checked below belongs to this row's command.
    dialogs().clear();
    for (auto a : c.answers) dialogs().queue_answer(a);
    host_.actions.clear();
    host_.service_code_passes = c.service_code;
    host_.service_code_asked = 0;
    EXPECT_EQ(parser_.UkazExeSestavu("LAUNVIX.EXE", c.text, true), 0) << c.text;
    EXPECT_EQ(!host_.actions.empty(), c.runs) << c.text << " " << c.run_mode;
    EXPECT_EQ(host_.service_code_asked, c.service_asked) << c.text;
    if (*c.message != '\0') {
      ASSERT_FALSE(dialogs().entries().empty()) << c.text;
      EXPECT_NE(dialogs().entries()[0].message.text.find(c.message), std::string::npos)
          << dialogs().entries()[0].message.text;
    } else {
      // An empty message in the table means that no dialog may appear at all, not that its text is
      // left unchecked.
      EXPECT_TRUE(dialogs().entries().empty()) << dialogs().texts();
    }
    EXPECT_FALSE(lock_held()) << c.text;
    EXPECT_FALSE(parser_.JeSpustenaUlohaMenu);
  }
}

TEST_F(ParserTest, RouterCommandsReachTheRouterWithTheMenuNumber) {
  parser_.AktualAkNum = 121;
  // After "R0" the first number becomes the action parameter and the second selects the report: "2
  // 78" gives parameter 2 and "report 78". The menu number does not come from the text but from
  // AktualAkNum, set beforehand.
  EXPECT_EQ(parser_.UkazExeSestavu("Tallyhub.exe", "R0 2 78", true), 0);
  EXPECT_EQ(host_.functions.calls, std::vector<std::string>{"report 78"});
  EXPECT_EQ(sp().GetActionParameter(), 2);
  EXPECT_EQ(sp().GetMenuActionNumber(), 121);
  // Without "R0" the router runs under the exclusive lock.
  host_.functions.calls.clear();
  host_.functions.fail = [this] { EXPECT_TRUE(lock_held()); };
  parser_.AktualAkNum = 39;
  EXPECT_EQ(parser_.UkazExeSestavu("TALLYHUB.EXE", "2501", true), 0);
  EXPECT_EQ(host_.functions.calls, std::vector<std::string>{"optimise"});
  EXPECT_FALSE(lock_held());
  EXPECT_EQ(CompanyParamsOrNull(), nullptr);
  EXPECT_TRUE(dialogs().entries().empty()) << dialogs().texts();
  // A function that fails is reported with the program's folder and name.
  host_.functions.answer = 1;
  // A nonzero answer is both returned and reported. The message repeats the program name as the
  // command spelled it, behind the program folder.
  EXPECT_EQ(parser_.UkazExeSestavu("Tallyhub.exe", "R0 1008", true), 1);
  ASSERT_EQ(dialogs().entries().size(), 1u);
  EXPECT_EQ(dialogs().entries()[0].message.text,
            "Nepodařilo se najít NEBO spustit NEBO\rpři běhu došlo k chybě NEBO zrušení akce: \r" +
                sp().GetGlobalWinDir() + "Tallyhub.exe");
}

TEST_F(ParserTest, AnnualSettlementBeforeDecemberTellsAndRunsWithoutTheMarker) {
  // Without the marker file the user is only informed and the report still runs; with it the same
  // situation becomes a question that can stop the command.
  EXPECT_EQ(parser_.UkazExeSestavu("Tallyhub.exe", "R0 6", true), 0);
  ASSERT_FALSE(dialogs().entries().empty());
  EXPECT_EQ(dialogs().entries()[0].message.caption, "INFO");
  EXPECT_TRUE(dialogs().entries()[0].message.text.starts_with("Vyúčtování za rok 2025 spustíte ve verzi Kovra 2025\r"));
  EXPECT_EQ(host_.functions.calls, std::vector<std::string>{"report 6"});
  // With the marker a No ends it.
  run_->company().write_file(sp().GetTestsDir().substr(run_->company().root().size()) + "Vyuct.txt", "");
  dialogs().clear();
  dialogs().queue_answer(platform::Answer::No);
  EXPECT_EQ(parser_.UkazExeSestavu("Tallyhub.exe", "R0 1129", true), 0);
  // The list was not cleared, so the count of 1 is the first command's report and shows that the
  // second added none.
  EXPECT_EQ(host_.functions.calls.size(), 1u);
  EXPECT_EQ(dialogs().entries().back().message.text, "Vyúčtování za rok 2025 spustíte ve verzi Kovra 2025");
}

TEST_F(ParserTest, OutsideProgramsStartFromTheirFolderWithAnArgumentVector) {
  // The file is named "Probe" without an extension, yet both "PROBE.EXE" and "Probe.exe" below
  // must find it: the extension is dropped and letter case ignored.
  const std::string probe = install_probe(sp().GetGlobalWinDir(), "Probe", 3);
  parser_.AktualAkNum = 77;
  EXPECT_EQ(parser_.UkazExeSestavu("PROBE.EXE", "R0 a  b;c", false), 3);
  // The start argument comes first, then the text split at runs of spaces, so the double space
  // makes no empty argument. "TT" and the menu number are glued to the last one: the adjacent
  // literals form the single argument "b;cTT77", and a comma between them would change the
  // expectation.
  EXPECT_EQ(lines_of(probe + ".args"), (std::vector<std::string>{"C001@005*11200", "a", "b;c" "TT77"}));
  EXPECT_TRUE(dialogs().entries().empty()) << dialogs().texts();
  EXPECT_EQ(CompanyParamsOrNull(), nullptr);
  // Without "R0" the lock is held while the program runs and released after.
  std::filesystem::remove(probe + ".args");
  EXPECT_EQ(parser_.UkazExeSestavu("Probe.exe", "$(touch x)", true), 3);
  // The text arrives literally, split only at the space. If a shell took part, the substitution
  // would have been carried out and these two pieces would not appear.
  EXPECT_EQ(lines_of(probe + ".args"), (std::vector<std::string>{"C001@005*11200", "$(touch" , "x)TT77"}));
  EXPECT_FALSE(lock_held());
  // Both runs return 3, but the first passed false as the last argument and left no message, while
  // this one passed true and is reported.
  ASSERT_EQ(dialogs().entries().size(), 1u);
  EXPECT_NE(dialogs().entries()[0].message.text.find(sp().GetGlobalWinDir() + "Probe.exe"), std::string::npos);
  // A name with a folder part never leaves the program folder.
  dialogs().clear();
  EXPECT_EQ(parser_.UkazExeSestavu("../WIN/Probe", "R0 1", false), 0);
  ASSERT_EQ(dialogs().entries().size(), 1u);
  EXPECT_NE(dialogs().entries()[0].message.text.find("nepřípustný název programu"), std::string::npos);
  // A rejected name must clear the flag too, even though no program was started.
  EXPECT_FALSE(parser_.JeSpustenaUlohaMenu);
}

TEST_F(ParserTest, GrossWageProgramGetsTheRightsWordAndModuleFolder) {
  rights_for_tasks({1});
  const std::string probe = install_probe(sp().GetModuleProgramDir(17), "Grovix", 0);
  EXPECT_EQ(parser_.UkazExeSestavu("GROVIX.EXE", "R0", true), 0);
  const std::vector<std::string> args = lines_of(probe + ".args");
  // With nothing after "R0" the start argument stands alone. The rights word lies between '#' and
  // '*', so only the two ends are compared.
  ASSERT_EQ(args.size(), 1u);
  EXPECT_TRUE(args[0].starts_with("C001@005#")) << args[0];
  EXPECT_TRUE(args[0].ends_with("*11200")) << args[0];
  // Without the task right nothing starts and nothing is said.
  std::filesystem::remove(probe + ".args");
  // The missing right is silent here, unlike for the clients in
  // RunningClientsAreRestoredOrReported, where the user gets a message. The old .args file had to
  // go first, or its presence would look like a start.
  rights_for_tasks({});
  EXPECT_EQ(parser_.UkazExeSestavu("GROVIX.EXE", "R0", true), 0);
  EXPECT_FALSE(std::filesystem::exists(probe + ".args"));
  EXPECT_TRUE(dialogs().entries().empty()) << dialogs().texts();
}

TEST(MenuLists, HistoryInsertionMovesAndDropsEntries) {
  std::vector<TMenuListEntry> list;
  // New entries go to the front, so the list now reads 15, 14, 13 down to 1, and 13 is the third
  // entry.
  for (int a = 1; a <= 15; ++a) AddToMenuList(list, {.action = a}, kHistoryEntries);
  ASSERT_EQ(list.size(), 15u);
  // Re-using the third entry moves it to the top without changing the count.
  AddToMenuList(list, {.action = 13}, kHistoryEntries);
  EXPECT_EQ(list.size(), 15u);
  EXPECT_EQ(list[0].action, 13);
  EXPECT_EQ(list[1].action, 15);
  // The 16th distinct item pushes the oldest out.
  AddToMenuList(list, {.action = 99}, kHistoryEntries);
  EXPECT_EQ(list.size(), 15u);
  EXPECT_EQ(list.front().action, 99);
  // Entry 1 was the oldest and fell out when 99 came in, which leaves 2 at the end.
  EXPECT_EQ(list.back().action, 2);
  // Items without a number are the same item by their hint.
  AddToMenuList(list, {.action = -1, .hint = "a"}, kHistoryEntries);
  AddToMenuList(list, {.action = -1, .hint = "b"}, kHistoryEntries);
  AddToMenuList(list, {.action = -1, .hint = "a"}, kHistoryEntries);
  EXPECT_EQ(list[0].hint, "a");
  EXPECT_EQ(list[1].hint, "b");
  // Exactly two: comparing by number alone would have merged "a" and "b" into one entry, and
  // ignoring the hint match would have left "a" in the list twice.
  EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const TMenuListEntry& e) { return e.action == -1; }), 2);
}

TEST_F(ParserTest, TableRowsRunThroughTheParser) {
  // A value no command here returns, so that an untouched result can be recognised when there is
  // no row.
  std::int32_t result = -5;
  EXPECT_FALSE(RunCommandTableRow(parser_, 3, &result));  // no row: nothing runs
  EXPECT_EQ(result, -5);
  // The menu number is stored even when the row does not exist, so it cannot be taken as a sign
  // that something ran.
  EXPECT_EQ(parser_.AktualAkNum, 3);
  ASSERT_TRUE(RunCommandTableRow(parser_, 45, &result));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(host_.functions.calls, std::vector<std::string>{"report 182"});
  EXPECT_EQ(sp().GetActionParameter(), 1);
  EXPECT_EQ(sp().GetMenuActionNumber(), 45);
  // The day-column wage-item documents have a row of their own: table form 200 ("W201T").
  host_.functions.calls.clear();
  ASSERT_TRUE(RunCommandTableRow(parser_, 724, &result));
  EXPECT_EQ(host_.functions.calls, std::vector<std::string>{"table 201 flag 0"});
  EXPECT_EQ(sp().GetMenuActionNumber(), 724);
  // So has the change-code list of the collective health-insurer notice: table form 85 ("W86T").
  host_.functions.calls.clear();
  ASSERT_TRUE(RunCommandTableRow(parser_, 725, &result));
  EXPECT_EQ(host_.functions.calls, std::vector<std::string>{"table 86 flag 0"});
  ASSERT_TRUE(RunCommandTableRow(parser_, 141, &result));
  EXPECT_EQ(host_.actions, std::vector<std::string>{"2 0"});
  EXPECT_FALSE(lock_held());
}

namespace {

// Adds to the recording host a settable answer for restoring a client and a list of the kinds
// asked for; the base host refuses without noting the request.
class ClientHost : public RecordingHost {
 public:
  using RecordingHost::RecordingHost;
  bool answers = false;
  std::vector<ModuleKind> restored;
  bool RestoreRunningClient(ModuleKind kind) override {
    restored.push_back(kind);
    return answers;
  }
};

}  // namespace

TEST_F(ParserTest, RunningClientsAreRestoredOrReported) {
  // The test needs its own host and parser, because the fixture's parser_ is bound to the plain
  // recording host.
  ClientHost host{[this] { return lock_held(); }};
  TCommandParser parser{host};
  // Without the task right the client is refused.
  EXPECT_EQ(parser.UkazExeSestavu("KOVRALINK.EXE", "R0 4200", true), 0);
  ASSERT_EQ(dialogs().entries().size(), 1u);
  EXPECT_EQ(dialogs().entries()[0].message.text, "Nemáte práva pro spuštění tohoto modulu");
  // Granted only after the refusal above has been seen; from here on the commands get past the
  // rights check and reach the lock files.
  rights_for_tasks({16, 19});
  struct Case {
    const char* program;
    std::string lock_file;
    ModuleKind kind;
    bool answers;
    const char* message;
  };
  // The first two rows differ only in the host's answer: a client that could be restored needs no
  // message, while one that could not is reported as already running.
  const Case cases[] = {
      {"KOVRALINK.EXE", sp().GetSubmissionClientDir(false) + "QVX.lck", ModuleKind::Kovralink, true, ""},
      {"KOVRALINK.EXE", sp().GetSubmissionClientDir(false) + "QVX.lck", ModuleKind::Kovralink, false,
       "Qvx je již na tomto multi spuštěn."},
      {"ZORVIK.EXE", sp().GetSickLeaveClientDir() + "Febrix.lck", ModuleKind::Zorvik, false,
       "KeNK je již na tomto multi spuštěn."},
  };
  for (const Case& c : cases) {
    // The folder must exist before the lock file can be created in it. The stream that holds the
    // file lives for one pass of the loop, which lets the second row create the same QVX.lck
    // again.
    std::filesystem::create_directories(std::filesystem::path(c.lock_file).parent_path());
    // The running client holds its lock file.
    auto held = pel::base::TCommonFileStream::CreateNew(c.lock_file, 1);
    dialogs().clear();
    host.restored.clear();
    host.answers = c.answers;
    EXPECT_EQ(parser.UkazExeSestavu(c.program, "R0 4200", true), 0) << c.program;
    // Compared as a whole list, so a second request or one for the wrong kind fails as well.
    EXPECT_EQ(host.restored, std::vector<ModuleKind>{c.kind}) << c.program;
    if (*c.message == '\0') {
      EXPECT_TRUE(dialogs().entries().empty()) << dialogs().texts();
    } else {
      ASSERT_EQ(dialogs().entries().size(), 1u) << dialogs().texts();
      EXPECT_EQ(dialogs().entries()[0].message.text, c.message);
    }
    EXPECT_FALSE(parser.JeSpustenaUlohaMenu);
  }
}
