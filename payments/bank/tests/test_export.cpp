// The whole export: the stored order file, the payment file and the
// accounting file copied to every target, the parameters that remember the
// run; and a failed run that leaves none of it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>

#include "core/protocol/ExtInfotext.h"
#include "platform/drives/drives.h"
#include "payments/bank/order_creation.h"
#include "payments/bank/tests/payment_file_fixture.h"
#include "testsupport/fixtures/file_tree.h"
#include "testsupport/fixtures/killed_child.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

using namespace pel;
using namespace pel::payments::bank;
using namespace pel::payments::bank::test;

namespace {

// Replaces the protocol viewer for the length of a test, so that what the export would show on
// screen can be inspected. The cast in the constructor holds only because viewer_scope is
// initialised before the body runs and has already put the recording viewer in place; the pointer
// owns nothing and must not outlive the scope.
struct BankExport : PaymentFileTest {
  BankExport() : viewer_scope(std::make_unique<core::RecordingProtocolViewer>()) {
    viewer = static_cast<core::RecordingProtocolViewer*>(&core::ProtocolViewer());
  }
  // The first folder receives the stored order set (.DTA), the second the working files (.IMP and
  // .UCE). The tests below look for leftovers in both.
  ExportFolders Folders() const { return {dir.path() + "data/", dir.path() + "ses/"}; }
  // No test here creates this folder beforehand; the export has to manage with a target that is
  // only named.
  std::string Medium() const { return out_parent.path() + "medium/"; }
  core::ScopedProtocolViewer viewer_scope;
  core::RecordingProtocolViewer* viewer = nullptr;
};

}  // namespace

TEST_F(BankExport, ASuccessfulRunStoresTheOrdersAndCopiesEveryFileToEveryTarget) {
  // UB090 ticks the other medium and UB091 names its folder, so this run has two targets: the
  // bank's folder and Medium() with kb below it.
  TKonkrB& p = Params(5, {{"UB004", "KB"}, {"UB016", "999"}, {"UB090", "A"}, {"UB091", Medium() + "kb"}});
  TExtObjectListObecB& l = List(5, {OrderSpec{}, OrderSpec{.amount = 2500, .recipient = 2}}, 56);
  ASSERT_TRUE(ExportOrders(l, p, ctx, Folders(), 100)) << testing::PrintToString(ErrorLines());

  const std::vector<std::string> expected{"KB2603_S_20260305_20260305__S.KPC", "MZBANK03.CSV"};
  EXPECT_EQ(OutFiles(), expected);
  // The medium must hold the same bytes as the bank's folder. The content itself is spelled out
  // only for the accounting file.
  for (const std::string& name : expected)
    EXPECT_EQ(ReadText(Medium() + "kb/" + name), ReadText(Out() + name)) << name;
  EXPECT_EQ(ReadText(Out() + "MZBANK03.CSV"),
            "2026;03;19-1234562;0100;2000123456;0800;123;0558;;1000,00;0\r\n"
            "2026;03;19-1234562;0100;2000123456;0800;123;0558;;2500,00;0\r\n");

  // The set is read back from disk and not taken from the list, which proves that amounts and both
  // dates survive storing.
  const auto stored = ReadOrderSetFile(dir.path() + "data/B05xSxxx.DTA", kKindAllDeductions);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1]->Amount(), 2500);
  EXPECT_EQ(stored[1]->IssueDate(), (TYPDATUM{5, 3, 2026}));
  EXPECT_EQ(stored[1]->DueDate(), (TYPDATUM{10, 3, 2026}));

  // A fresh object loads the parameters from the file, so the checks see what was saved and not
  // what p still holds in memory.
  TKonkrB again(5, dir.path(), dir.path());
  EXPECT_EQ(again.ItemText("UB072"), "05.03.2026");
  EXPECT_EQ(again.ItemText("UB073"), "10.03.2026");
  EXPECT_EQ(again.ItemText("UB124"), "05.03.2026");
  // The file number rises with a successful creation, here from 0 to 1; the failed run below
  // leaves it at 0.
  EXPECT_EQ(again.ItemValue("UB125"), 1);
  EXPECT_EQ(again.ItemValue("UB085"), 2);  // all deductions, by sort number 2
  EXPECT_EQ(again.ItemValue("UB084"), 0);
  // A clean run opens no protocol window; the clerk only gets the closing message.
  EXPECT_TRUE(viewer->shown.empty());
  EXPECT_EQ(host->entries().back().message.text, "Vaše data byla v pořádku vytvořena");
}

TEST_F(BankExport, AFailedRunLeavesNoFileAndTheParametersAsTheyWere) {
  // UB072 starts with a date no run here would write: a successful run would turn it into
  // 05.03.2026, so an unwanted save is visible.
  TKonkrB& p = Params(5, {{"UB004", "KB"}, {"UB016", "999"}, {"UB072", "01.02.2026"}});
  // The orderer's bank is not the bank of the format.
  TExtObjectListObecB& l = List(5, {OrderSpec{}, OrderSpec{.orderer_bank = 800, .recipient = 2}}, 56);
  // The first order is valid and only the second is refused, yet nothing of the run may remain: no
  // stored set, no working payment or accounting file, no output.
  EXPECT_FALSE(ExportOrders(l, p, ctx, Folders(), 100));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "data/B05xSxxx.DTA"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "ses/B05xSxxx.IMP"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "ses/B05xSxxx.UCE"));
  EXPECT_TRUE(OutFiles().empty());
  TKonkrB again(5, dir.path(), dir.path());
  EXPECT_EQ(again.ItemText("UB072"), "01.02.2026");
  EXPECT_EQ(again.ItemValue("UB125"), 0);

  // One window for the whole run; the assertion also guards the index used in the next lines.
  ASSERT_EQ(viewer->shown.size(), 1u);
  EXPECT_TRUE(viewer->shown[0].settings.show_error_filter);
  EXPECT_EQ(viewer->shown[0].settings.caption, "Protokol chyb");
  std::vector<std::string> errors;
  // The protocol may hold lines of other kinds, so only the error lines are compared. The message
  // names recipient 2 and orderer 1, which leads the clerk to the order at fault.
  for (const auto& line : viewer->shown[0].lines)
    if (line.Kind == core::kLineError) errors.push_back(line.Text);
  EXPECT_EQ(errors, std::vector<std::string>{"Směrový kód příkazce není 0100. Kód příjemce: 2, a v něm kód příkazce: 1"});
  EXPECT_EQ(host->entries().back().message.text,
            "Vaše data nebyla vytvořena\rv protokolu chyb klikněte na \"Zobraz pouze chybné\"");
}

TEST_F(BankExport, TheDisketteIsAskedForOnceForAllFilesOfARun) {
  const std::string floppy = dir.make_dir("floppy");
  platform::DriveMap drives;
  // Drive A is mapped to a plain folder, so the diskette path runs without a real drive. The
  // mapping ends with the ScopedDriveMap.
  drives.set_drive('A', floppy);
  platform::ScopedDriveMap mapped(drives);
  // UB001 alone selects the diskette here; UB090 is left out, since a ticked other medium would
  // take its place.
  TKonkrB& p = Params(5, {{"UB004", "KB"}, {"UB016", "999"}, {"UB001", "A"}});
  TExtObjectListObecB& l = List(5, {OrderSpec{}}, 56);
  // A second look at the diskette would ask about its content: give it up.
  host->queue_answer(platform::Answer::Cancel);
  ASSERT_TRUE(ExportOrders(l, p, ctx, Folders(), 100)) << testing::PrintToString(ErrorLines());
  const std::vector<std::string> names{"KB2603_S_20260305_20260305__S.KPC", "MZBANK03.CSV"};
  for (const std::string& name : names) EXPECT_TRUE(std::filesystem::exists(floppy + name)) << name;
  // The diskette is an extra target: the bank's folder still receives both files.
  EXPECT_EQ(OutFiles(), names);
  // The diskette held the payment file when the accounting file came: had it
  // been checked again it would have been found not empty and asked about.
  for (const auto& e : host->entries()) EXPECT_EQ(e.message.text.find("disket"), std::string::npos) << e.message.text;
}

TEST_F(BankExport, AnotherMediumWithItsFolderTakesTheDiskettesPlace) {
  // The diskette drive holds nothing: a look at it would ask for a diskette.
  const std::string floppy = dir.make_dir("floppy");
  platform::DriveMap drives;
  // The mapped folder is never created, which makes the drive look empty.
  drives.set_drive('A', floppy + "none/");
  platform::ScopedDriveMap mapped(drives);
  // Both the diskette (UB001) and the other medium (UB090 with UB091) are set. The two predicates
  // below must not both be true, or the run would still go looking for a diskette.
  TKonkrB& p = Params(5, {{"UB004", "KB"}, {"UB016", "999"}, {"UB001", "A"}, {"UB090", "A"}, {"UB091", Medium()}});
  EXPECT_TRUE(OtherMediumChosen(p));
  EXPECT_FALSE(DisketteChosen(p));
  TExtObjectListObecB& l = List(5, {OrderSpec{}}, 56);
  ASSERT_TRUE(ExportOrders(l, p, ctx, Folders(), 100)) << testing::PrintToString(ErrorLines());
  for (const char* name : {"KB2603_S_20260305_20260305__S.KPC", "MZBANK03.CSV"})
    EXPECT_TRUE(std::filesystem::exists(Medium() + name)) << name;
  // Every message of the run is searched, so even a question that was answered and had no effect
  // on the files would fail the test.
  for (const auto& e : host->entries()) EXPECT_EQ(e.message.text.find("disket"), std::string::npos) << e.message.text;
}

TEST_F(BankExport, TheOtherMediumTickedWithoutItsFolderEndsTheExportWithoutAskingForADiskette) {
  // What a refused folder leaves: the box ticked, the folder empty. The
  // diskette drive holds nothing, and every question is answered OK: asked
  // for, the diskette would be asked for again and again.
  const std::string floppy = dir.make_dir("floppy");
  platform::DriveMap drives;
  drives.set_drive('A', floppy + "none/");
  platform::ScopedDriveMap mapped(drives);
  TKonkrB& p = Params(5, {{"UB004", "KB"}, {"UB016", "999"}, {"UB001", "A"}, {"UB090", "A"}, {"UB091", ""}});
  // With the box ticked but no folder, neither medium counts as chosen. The export must notice
  // this state by itself: falling back to the diskette would ask for it, and ignoring it would
  // leave the clerk without the copy.
  EXPECT_FALSE(OtherMediumChosen(p));
  EXPECT_FALSE(DisketteChosen(p));
  TExtObjectListObecB& l = List(5, {OrderSpec{}}, 56);
  EXPECT_FALSE(ExportOrders(l, p, ctx, Folders(), 100));
  EXPECT_NE(testing::PrintToString(ErrorLines()).find("Jiné médium"), std::string::npos)
      << testing::PrintToString(ErrorLines());
  for (const auto& e : host->entries()) EXPECT_EQ(e.message.text.find("disket"), std::string::npos) << e.message.text;
  // The run ends before anything is written, so no payment file and no stored set exist
  // afterwards.
  EXPECT_TRUE(OutFiles().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "data/B05xSxxx.DTA"));
}

TEST_F(BankExport, RelativeFoldersLieBelowTheDataRootAtAnyDepth) {
  // An installation beyond 150 characters: its bank folders fit their
  // fields only named from the data root.
  ctx.data_root = dir.path() + std::string(150, 'k') + "/";
  // One folder is given with slashes and the other with backslashes; both must be found below
  // ctx.data_root. UB002 names the bank's folder here, which is why Out() stays empty at the end.
  TKonkrB& p = Params(5, {{"UB004", "KB"}, {"UB016", "999"}, {"UB090", "A"}, {"UB091", "KOVRA/DATA/BANKA/"},
                          {"UB002", "KOVRA\\DATA\\ZALOHA\\"}});
  TExtObjectListObecB& l = List(5, {OrderSpec{}}, 56);
  ASSERT_TRUE(ExportOrders(l, p, ctx, Folders(), 100)) << testing::PrintToString(ErrorLines());
  for (const char* folder : {"KOVRA/DATA/BANKA/", "KOVRA/DATA/ZALOHA/"})
    for (const char* name : {"KB2603_S_20260305_20260305__S.KPC", "MZBANK03.CSV"})
      EXPECT_TRUE(std::filesystem::exists(ctx.data_root + folder + name)) << folder << name;
  EXPECT_TRUE(OutFiles().empty());
}

TEST_F(BankExport, EachBankTypeAsksItsDatesAndNumbersInItsOrder) {
  // One row for each variant of a bank's format. The prompts are compared as a whole list, so a
  // missing, extra or swapped question fails. A sequence of 1 without a number prompt, as for EB,
  // means that the fixed key was set without asking.
  struct Case {
    const char* what;
    int format;
    std::vector<std::pair<const char*, std::string>> params;
    std::vector<std::string> prompts;  // in the order asked
    // Expected values of the list's two numbers once the questions are over. RFBZ and ČNB expect 4
    // and 3 because UB132 and UB134 hold these and the proposal is accepted.
    std::int32_t sequence, second;
    bool sent;  // the sending date asked (today)
  };
  const std::vector<Case> cases = {
      {"HSOF", 4, {}, {"Datum kódu", "Datum splatnosti", "Pořadové číslo", "Datum odeslání"}, 1, 0, true},
      {"ČSOB: the second number", 7, {}, {"Datum kódu", "Datum splatnosti", "Pořadové číslo", "Datum odeslání"}, 1, 0,
       true},
      {"EB: the fixed key", 8, {}, {"Datum kódu", "Datum splatnosti"}, 1, 0, false},
      {"RFB ABO: the fixed key", 9, {{"UB038", "3"}}, {"Datum kódu", "Datum splatnosti"}, 1, 0, false},
      {"SPB ABO: the key of the code date", 13, {{"UB076", "1"}},
       {"Datum kódu", "Datum splatnosti", "Klíč pro datum kódu 10.03.2026"}, 1, 0, false},
      {"SPB tagged", 13, {{"UB076", "2"}}, {"Datum kódu", "Datum splatnosti"}, 0, 0, false},
      {"CITI DTA", 10, {{"UB039", "1"}}, {"Datum splatnosti"}, 0, 0, false},
      {"Citi Online", 10, {{"UB039", "2"}}, {"Datum splatnosti", "Pořadové číslo", "Datum odeslání"}, 1, 0, true},
      {"KPB asks nothing", 12, {}, {}, 0, 0, false},
      {"DEUB semicolon file", 25, {{"UB135", "1"}}, {"Datum vystavení"}, 0, 0, false},
      {"DEUB SEPA", 25, {{"UB135", "2"}}, {"Datum vystavení", "Datum splatnosti"}, 0, 0, false},
      {"GECB", 14, {}, {"Datum vystavení", "Datum splatnosti", "Pořadové číslo"}, 1, 0, false},
      {"RFBZ keeps its number", 28, {{"UB132", "4"}}, {"Datum vystavení", "Datum splatnosti", "Rozlišující číslo"}, 4,
       0, false},
      {"ČNB keeps its number", 29, {{"UB134", "3"}}, {"Datum vystavení", "Datum splatnosti", "Pořadové číslo"}, 3, 0,
       false},
  };
  // The day is handed in, so the expected sending date does not depend on the clock.
  const TYPDATUM today{5, 3, 2026};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TKonkrB& p = Params(c.format, c.params);
    TExtObjectListObecB& l = List(c.format, {OrderSpec{}});
    std::vector<std::string> asked;
    TExportQuestions q;
    // Plays a clerk who accepts every proposal except the due date, which is always answered with
    // 10.03.2026. A date without a proposal comes back as no answer.
    q.date = [&](const std::string& prompt, std::optional<TYPDATUM> preset, bool) -> std::optional<TYPDATUM> {
      asked.push_back(prompt);
      return prompt == "Datum splatnosti" ? TYPDATUM{10, 3, 2026} : preset;
    };
    // Returns the proposal unchanged, so the sequence number checked below is the one the code
    // offered.
    q.number = [&](const std::string& prompt, int, std::int64_t preset) -> std::optional<std::int64_t> {
      asked.push_back(prompt);
      return preset;
    };
    // Clears whatever the list came with; values found afterwards can only come from the
    // questions.
    l.sequence_number = l.second_sequence_number = 0;
    l.send_date = TYPDATUM{};
    // The parameters are reopened before each round of questions, as also happens before the
    // creation in the kill test.
    p.ReopenForBankType();
    ASSERT_TRUE(AskExportParameters(l, p, q, today));
    EXPECT_EQ(asked, c.prompts);
    EXPECT_EQ(l.sequence_number, c.sequence);
    EXPECT_EQ(l.second_sequence_number, c.second);
    // Rows that do not ask for the sending date must leave it blank, not fill in today unasked.
    EXPECT_EQ(l.send_date, c.sent ? today : TYPDATUM{});
  }
}

// The number is saved as soon as it is confirmed: no export runs in this test, yet the parameter
// file already holds it. A cancelled question must leave the file alone.
TEST_F(BankExport, NcsProposesItsDueDayAndKeepsTheConfirmedNumberAtOnce) {
  struct Case {
    const char* what;
    std::int64_t number;  // -1: the question cancelled
    bool result;
    const char* kept;
  };
  // The confirmed number 8 differs from the stored 7, so a file holding 8 can only come from the
  // answer.
  for (const Case& c : {Case{"confirmed", 8, true, "8"}, Case{"cancelled", -1, false, "7"}}) {
    SCOPED_TRACE(c.what);
    TKonkrB& p = Params(11, {{"UB113", "20"}, {"UB104", "7"}});
    TExtObjectListObecB& l = List(11, {OrderSpec{}});
    std::optional<TYPDATUM> due_preset;
    std::int64_t number_preset = 0;
    TExportQuestions q;
    q.date = [&](const std::string& prompt, std::optional<TYPDATUM> preset, bool) -> std::optional<TYPDATUM> {
      // Only the proposal for the due date is kept: issue date 05.03.2026 and UB113 = 20 give
      // 20.03.2026.
      if (prompt == "Datum splatnosti") due_preset = preset;
      return preset;
    };
    q.number = [&](const std::string&, int digits, std::int64_t preset) -> std::optional<std::int64_t> {
      EXPECT_EQ(digits, 4);
      number_preset = preset;
      // An empty optional stands for Cancel and makes AskExportParameters return false.
      if (c.number < 0) return std::nullopt;
      return c.number;
    };
    p.ReopenForBankType();
    EXPECT_EQ(AskExportParameters(l, p, q, TYPDATUM{5, 3, 2026}), c.result);
    // The issue date with the day of UB113.
    EXPECT_EQ(due_preset, (std::optional<TYPDATUM>{TYPDATUM{20, 3, 2026}}));
    EXPECT_EQ(number_preset, 7);
    // Read back from the file, as a later run finds it.
    TKonkrB again(11, dir.path(), dir.path());
    EXPECT_EQ(again.ItemText("UB104"), c.kept);
  }
}

TEST_F(BankExport, TheSuitesInputsAskADateAgainUntilItIsOneAndACancelEndsTheQuestion) {
  const TExportQuestions q = DefaultExportQuestions();
  // The first answer has the form of a date, but February has no 31st day; it must be reported and
  // the question put again, which uses up the second answer.
  host->queue_text("31.02.2026");
  host->queue_text("10.03.2026");
  EXPECT_EQ(q.date("Datum splatnosti", std::nullopt, false), (std::optional<TYPDATUM>{TYPDATUM{10, 3, 2026}}));
  EXPECT_TRUE(host->saw("Chybně zadané datum: 31.02.2026")) << host->texts();
  // Two requests prove the repeat; the assertion also guards the indexes below.
  ASSERT_EQ(host->text_requests().size(), 2u);
  EXPECT_EQ(host->text_requests()[0].caption, "Zadejte datum");
  EXPECT_EQ(host->text_requests()[0].prompt, "Datum splatnosti");
  // The proposal stands in the field.
  host->queue_text(std::nullopt);
  EXPECT_EQ(q.date("Datum vystavení", TYPDATUM{5, 3, 2026}, false), std::nullopt);
  // Index 2 is the third request so far, after the two of the first question. The preset is shown
  // with leading zeros for day and month.
  EXPECT_EQ(host->text_requests()[2].initial, "05.03.2026");
  host->queue_number(42);
  EXPECT_EQ(q.number("Pořadové číslo", 4, 7), (std::optional<std::int64_t>{42}));
  // Only one number was queued, so the second call gets no input and must return nothing instead
  // of falling back to the proposal 7.
  EXPECT_EQ(q.number("Pořadové číslo", 4, 7), std::nullopt);
}

// A creation killed anywhere (kill -9 at each stage it reaches and at points
// spread over one run), then created again as the clerk does: the payment
// files in the bank's folder and on the medium, the stored set, the file
// number and the parameters are exactly those of one clean run, and no
// temporary file is left. A run killed after its set was complete is
// finished by the next creation, which then makes nothing new.
TEST_F(BankExport, ACreationKilledAnywhereAndCreatedAgainLeavesWhatOneCleanRunLeaves) {
  namespace fs = std::filesystem;
  using testsupport::FileTree;
  TKonkrB& p = Params(5, {{"UB004", "KB"}, {"UB016", "999"}, {"UB090", "A"}, {"UB091", Medium() + "kb"},
                          {"UB125", "1"}});
  TExtObjectListObecB& l = List(5, {OrderSpec{}, OrderSpec{.amount = 2500, .recipient = 2}}, 56);
  const std::string root = dir.path();
  // The state before any creation, with file number 1. Each round is put back to it, so rounds do
  // not depend on each other.
  const FileTree start = testsupport::ReadFileTree(root);
  // As the module creates: the parameters taken for the creation and read.
  const auto create = [&] {
    p.ReopenForBankType();
    // A creation runs in a child process, so its changes never reach p in this process. Reading
    // the file each time makes the run continue from what the disk holds, including what a killed
    // run left there.
    p.ReadParamsFromFile();
    return ExportOrders(l, p, ctx, Folders(), 100);
  };
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(testsupport::RunInChild(create), 0);
  // The duration of one clean run in microseconds sets the range of the random kill times further
  // down.
  const long span =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  const FileTree clean = testsupport::ReadFileTree(root);
  ASSERT_FALSE(ReadText(Out() + "KB2603_S_20260305_20260305__S.KPC").empty()) << "a payment file was made";
  // Shows that the reference run really counted: the number went from 1 to 2. Without this, a run
  // that did nothing could serve as the model for all rounds.
  ASSERT_EQ(TKonkrB(5, root, root).ItemValue("UB125"), 2);

  const std::string data = root + "data/", set = data + "B05xSxxx";
  // Uses the overload that reports through an error code, so that a path which changes while the
  // child is working cannot throw here.
  const auto exists = [](const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
  };
  const auto journal_says = [&](const char* text) { return ReadText(set + ".JRN").find(text) != std::string::npos; };
  // A point in the run, recognised from the files alone, because the creation happens in another
  // process whose memory cannot be seen.
  struct Stage {
    const char* what;
    std::function<bool()> reached;
  };
  const std::vector<Stage> stages = {
      {"the journal begun", [&] { return exists(set + ".JRN"); }},
      {"the working payment file", [&] { return exists(root + "ses/B05xSxxx.IMP"); }},
      {"a copy noted", [&] { return journal_says("output="); }},
      {"the copy on the medium", [&] { return exists(Medium() + "kb/KB2603_S_20260305_20260305__S.KPC"); }},
      {"the copy in the bank's folder", [&] { return exists(Out() + "KB2603_S_20260305_20260305__S.KPC"); }},
      {"the accounting file", [&] { return exists(Out() + "MZBANK03.CSV"); }},
      {"the set staged", [&] { return exists(set + ".NEW"); }},
      {"the journal complete", [&] { return journal_says("state=commit"); }},
      {"the set in place", [&] { return exists(set + ".DTA"); }},
  };
  int killed = 0, rounds = 0, differing = 0, finished = 0;
  // One round restores the start, runs and kills a creation, creates again and compares the whole
  // tree with the clean one.
  const auto round = [&](const std::string& what, const std::function<int()>& killed_run) {
    SCOPED_TRACE(what);
    testsupport::PutFileTree(root, start);
    ++rounds;
    // A run that ended before its kill came is not counted as killed, but the comparison below
    // still applies to it.
    if (killed_run() == -SIGKILL) ++killed;
    // A run that had put its set in place before the kill is done: the
    // module shows that set, and a creation now would be another one.
    if (testsupport::ReadFileTree(root) == clean) {
      // Creating again here would raise the file number from 2 to 3 and so differ from the clean
      // run for a good reason.
      ++finished;
      return;
    }
    // The assertion leaves only this lambda, so one failed round does not keep the later ones from
    // running.
    ASSERT_EQ(testsupport::RunInChild(create), 0) << "the creation after the kill";
    const FileTree after = testsupport::ReadFileTree(root);
    if (after != clean) ++differing;
    EXPECT_EQ(after, clean) << testsupport::FileTreeDifference(clean, after);
  };
  for (const Stage& stage : stages)
    round(stage.what, [&] { return testsupport::RunInChildUntil(create, stage.reached); });
  // A fixed seed repeats the same choice of kill times for the same span; the span itself is
  // measured anew on each run.
  std::mt19937 random(125u);
  // The range goes a tenth beyond the clean run: a span of 20000 us gives 0 to 22000, so some
  // kills fall around or after the end.
  std::uniform_int_distribution<long> at(0, span + span / 10);
  for (int i = 0; i < 48; ++i) {
    const long when = at(random);
    round("killed after " + std::to_string(when) + " us", [&] { return testsupport::RunInChild(create, when); });
  }
  std::cout << "bank export: kill -9 in " << rounds << " rounds (" << killed << " killed before their exit, "
            << finished << " with their set in place at the kill): " << differing
            << " differed from one clean run after the next creation\n";
  // Guards against a test that passes without killing anything: with nine stages, at least 5 of
  // the 57 rounds must have ended by the signal.
  EXPECT_GT(killed, static_cast<int>(stages.size()) / 2);
}
